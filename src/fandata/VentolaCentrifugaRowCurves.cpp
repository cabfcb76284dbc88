// Keeping a row's corrected characteristics between evaluations.
#include "fandata/VentolaCentrifuga.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr size_t kKeptScans = 4;

} // namespace

bool CVentolaCentrifuga::PressureFalls(const CDatFan& c) {
    // Point 0 has the highest flow: along the points the flow falls and the
    // total pressure must not.
    for (int j = 0; j + 1 < CDatFan::kPoints; ++j) {
        if (!(c.table[j][CDatFan::Flow] > c.table[j + 1][CDatFan::Flow]) ||
            !(c.table[j][CDatFan::TotalPressure] <= c.table[j + 1][CDatFan::TotalPressure]))
            return false;
    }
    return true;
}

void CVentolaCentrifuga::KeepRowCurves(bool on) {
    m_bKeepRowCurves = on;
    m_rowCurves = RowCurves{};
    m_scanReadings.clear();
    m_scaleMemo = ScaleMemo{};
    m_cubeMemo = CubeMemo{};
}

bool CVentolaCentrifuga::LoadRow(int32_t row, int tip, int32_t inlet) {
    if (!m_bKeepRowCurves)
        return SetKey(GetRowKey(row), row, tip, inlet);
    const RowCurves& c = CurvesOf(row, tip, inlet);
    if (!c.present)
        return SetKey(Row(row).strKey, row, tip, inlet);
    if (!c.inCurve) {
        m_curve = c.own;
        m_rowCurves.inCurve = true;
    }
    m_dQMax = c.qMax;
    m_dQMin = c.qMin;
    m_dTestRpm = c.testRpm;
    return true;
}

const CVentolaCentrifuga::RowCurves& CVentolaCentrifuga::CurvesOf(int32_t row, int tip, int32_t inlet) {
    RowCurves& c = m_rowCurves;
    if (c.row == row && c.tip == tip && c.inlet == inlet)
        return c;
    const ParametriSerie& param = Row(row);
    c.row = row;
    c.tip = tip;
    c.inlet = inlet;
    c.inCurve = false;
    // As SetKey and LoadNeighbour would load them.
    c.present = CorrectedCurve(param.strKey, row, tip, inlet, c.own);
    if (c.present) {
        c.qMax = c.own.table[0][CDatFan::Flow] * 3600;
        c.qMin = c.own.table[CDatFan::kPoints - 1][CDatFan::Flow] * 3600;
        c.testRpm = c.own.TestRpm();
        c.ownFalls = PressureFalls(c.own);
    }
    c.dPrev = PreviousDiameter(row);
    c.haveNeighbour = c.dPrev != param.dDiametro &&
                      CorrectedCurve(NeighbourKey(row, c.dPrev), row, tip, inlet, c.neighbour) &&
                      c.neighbour.TestRpm() > 0;
    c.neighbourFalls = c.haveNeighbour && PressureFalls(c.neighbour);
    return c;
}

std::pair<double, double> CVentolaCentrifuga::ScalesAt(double d, int32_t variantKey) {
    ScaleMemo& m = m_scaleMemo;
    if (m_bKeepRowCurves && m.valid && m.d == d && m.variantKey == variantKey)
        return {m.a, m.b};
    const ParametriSerie* p = FindRowByDiameter(d, variantKey);
    const double a = p ? p->dScaleA : 1.0;
    const double b = p ? p->dScaleB : 1.0;
    if (m_bKeepRowCurves)
        m = ScaleMemo{true, d, variantKey, a, b};
    return {a, b};
}

double CVentolaCentrifuga::DiameterCube(double ratio) {
    CubeMemo& m = m_cubeMemo;
    if (m_bKeepRowCurves && m.valid && m.ratio == ratio)
        return m.cube;
    const double cube = std::pow(ratio, 3);
    if (m_bKeepRowCurves)
        m = CubeMemo{true, ratio, cube};
    return cube;
}

CVentolaCentrifuga::ScanReadings& CVentolaCentrifuga::ReadingsFor(int32_t row, double lo, double hi, double d,
                                                                  double r, double tip, int32_t inlet,
                                                                  int points) {
    for (ScanReadings& s : m_scanReadings) {
        if (s.row == row && s.lo == lo && s.hi == hi && s.d == d && s.densityRatio == r && s.tip == tip &&
            s.inlet == inlet && s.testRpm == m_dTestRpm)
            return s;
    }
    if (m_scanReadings.size() >= kKeptScans)
        m_scanReadings.erase(m_scanReadings.begin());
    ScanReadings& s = m_scanReadings.emplace_back();
    s.row = row;
    s.lo = lo;
    s.hi = hi;
    s.d = d;
    s.densityRatio = r;
    s.tip = tip;
    s.inlet = inlet;
    s.testRpm = m_dTestRpm;
    s.pressure.assign(static_cast<size_t>(points) + 1, 0.0);
    s.known.assign(static_cast<size_t>(points) + 1, 0);
    return s;
}
