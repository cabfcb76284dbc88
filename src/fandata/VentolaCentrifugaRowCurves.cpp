// Keeping a row's corrected characteristics between evaluations.
#include "fandata/VentolaCentrifuga.h"

#include "fandata/FanCurveMap.h"

#include <algorithm>
#include <cmath>

namespace {

// Number of scan slots ReadingsFor keeps before it reuses the one used longest ago.
constexpr size_t kKeptScans = 4;
constexpr size_t kEntriesLookedUpTogether = 16;
constexpr size_t kEntriesLookedUpAhead = 8;

} // namespace

// Written with negations so that a NaN flow or pressure makes the curve count as not falling.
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

// Switching either way drops every memo, so nothing computed under one setting is used under the
// other. RowEntry resets its slots by itself only when the row count changes.
void CVentolaCentrifuga::KeepRowCurves(bool on) {
    m_bKeepRowCurves = on;
    m_rowCurves = RowCurves{};
    m_rowEntries.clear();
    m_scanReadings.clear();
    m_scaleMemo = ScaleMemo{};
    m_cubeMemo = CubeMemo{};
}

// With curves kept and an entry found, only the flow limits and test speed are set here. SetKey is
// not called in that case.
bool CVentolaCentrifuga::LoadRow(int32_t row, int tip, int32_t inlet) {
    if (!m_bKeepRowCurves)
        return SetKey(GetRowKey(row), row, tip, inlet);
    const RowCurves& c = CurvesOf(row, tip, inlet);
    if (!c.present)
        return SetKey(Row(row).strKey, row, tip, inlet);
    m_dQMax = c.qMax;
    m_dQMin = c.qMin;
    m_dTestRpm = c.testRpm;
    return true;
}

const CDatFan* CVentolaCentrifuga::CurveEntry(const QString& key) {
    const auto found = g_mapDatFan.constFind(key);
    return found == g_mapDatFan.constEnd() ? nullptr : &found.value();
}

// A missing key is remembered as a known null entry, so it is not looked up again.
const CDatFan* CVentolaCentrifuga::RowEntry(int32_t row) {
    const size_t rows = Rows().size();
    if (m_rowEntries.size() != rows)
        m_rowEntries.assign(rows, RowEntrySlot{});
    // The rows that follow are evaluated next: their entries are looked up a
    // few rows ahead and several together, so the map's memory is fetched
    // for several at once, and the ends of their characteristics, which every
    // evaluation reads first, are on their way before they are read.
    auto lookUp = [&](size_t from) {
        for (size_t r = from; r < std::min(rows, from + kEntriesLookedUpTogether); ++r) {
            RowEntrySlot& slot = m_rowEntries[r];
            if (slot.known)
                continue;
            slot = RowEntrySlot{true, CurveEntry(Rows()[r].strKey)};
            if (slot.entry) {
                __builtin_prefetch(&slot.entry->table[0][CDatFan::Flow]);
                __builtin_prefetch(&slot.entry->table[0][CDatFan::TestSpeed]);
                __builtin_prefetch(&slot.entry->table[CDatFan::kPoints - 1][CDatFan::Flow]);
            }
        }
    };
    // The row must lie in 0..rows-1. From row 0, rows 0–15 are looked up. At row 8, row 16 is
    // still unknown, so rows 16–31 are looked up, which keeps lookups at least 8 rows ahead.
    const auto at = static_cast<size_t>(row);
    if (!m_rowEntries[at].known)
        lookUp(at);
    if (const size_t ahead = at + kEntriesLookedUpAhead; ahead < rows && !m_rowEntries[ahead].known)
        lookUp(ahead);
    return m_rowEntries[at].entry;
}

// Rows of one diameter are taken to be consecutive. Returns the row at the same offset in the run
// just before, which must have diameter dPrev, or -1. For diameters 500,500,500,560,560 and row 4,
// start is 3, prevStart is 0 and the result is 1. For 500,560,560 and row 2, the candidate equals
// start, so the result is -1.
int32_t CVentolaCentrifuga::RowAtSamePlace(int32_t row, double dPrev) const {
    const std::vector<ParametriSerie>& rows = Rows();
    const double dRow = Row(row).dDiametro;
    auto diameter = [&](int32_t r) { return rows[static_cast<size_t>(r)].dDiametro; };
    int32_t start = row;
    while (start > 0 && diameter(start - 1) == dRow)
        --start;
    if (start == 0 || diameter(start - 1) != dPrev)
        return -1;
    int32_t prevStart = start - 1;
    while (prevStart > 0 && diameter(prevStart - 1) == dPrev)
        --prevStart;
    const int32_t candidate = prevStart + (row - start);
    return candidate < start ? candidate : -1;
}

// The candidate's cached entry is used only when m_bNeighbourKeyCache is on and IsKeyWithDiameter
// accepts the two keys. Otherwise NeighbourKey is looked up in the map.
const CDatFan* CVentolaCentrifuga::NeighbourEntry(int32_t row, double dPrev) {
    const ParametriSerie& param = Row(row);
    const int32_t candidate = RowAtSamePlace(row, dPrev);
    if (candidate >= 0 && m_bNeighbourKeyCache &&
        IsKeyWithDiameter(param.strKey, param.dDiametro, dPrev, Row(candidate).strKey))
        return RowEntry(candidate);
    return CurveEntry(NeighbourKey(row, dPrev));
}

// A factor of exactly 1.0 keeps only the map entry. Any other factor makes a corrected copy.
bool CVentolaCentrifuga::KeepCurve(const CDatFan* entry, int32_t row, int tip, int32_t inlet,
                                   KeptCurve& kept) const {
    if (!entry)
        return false;
    const double f = FlowFactor(row, tip, inlet);
    kept.entry = entry;
    kept.corrected = f != 1.0;
    if (kept.corrected) {
        kept.copy = *entry;
        ApplyFlowFactor(kept.copy, f, row, tip, inlet);
    }
    return true;
}

// A one-entry memo keyed by row, tip and inlet. A new triple recomputes everything and marks both
// fall tests unknown.
const CVentolaCentrifuga::RowCurves& CVentolaCentrifuga::CurvesOf(int32_t row, int tip, int32_t inlet) {
    RowCurves& c = m_rowCurves;
    if (c.row == row && c.tip == tip && c.inlet == inlet)
        return c;
    const ParametriSerie& param = Row(row);
    c.row = row;
    c.tip = tip;
    c.inlet = inlet;
    c.ownFalls = c.neighbourFalls = Falls::Unknown;
    // As SetKey and LoadNeighbour would load them.
    c.present = KeepCurve(RowEntry(row), row, tip, inlet, c.own);
    if (c.present) {
        const CDatFan& own = c.own.Get();
        // A point-0 flow of 0.5 gives a qMax of 1800.
        c.qMax = own.table[0][CDatFan::Flow] * 3600;
        c.qMin = own.table[CDatFan::kPoints - 1][CDatFan::Flow] * 3600;
        c.testRpm = own.TestRpm();
    }
    c.dPrev = PreviousDiameter(row);
    // NeighbourEntry is not called when dPrev equals the row's diameter. A neighbour whose test
    // speed is not positive counts as absent.
    c.haveNeighbour = c.dPrev != param.dDiametro &&
                      KeepCurve(NeighbourEntry(row, c.dPrev), row, tip, inlet, c.neighbour) &&
                      c.neighbour.Get().TestRpm() > 0;
    return c;
}

// The curve is tested once and the answer is stored in known until CurvesOf moves to another row.
bool CVentolaCentrifuga::KeptCurveFalls(const KeptCurve& curve, Falls& known) {
    if (known == Falls::Unknown)
        known = PressureFalls(curve.Get()) ? Falls::Yes : Falls::No;
    return known == Falls::Yes;
}

// With no row found, both scales are 1.0. Only the last d and variantKey are memoised, and only
// while curves are kept.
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

// Slots match only on exact equality of every argument and of the current test speed. The clock
// gives each use a rising stamp, so the least recently used slot is reused.
CVentolaCentrifuga::ScanReadings& CVentolaCentrifuga::ReadingsFor(int32_t row, double lo, double hi, double d,
                                                                  double r, double tip, int32_t inlet,
                                                                  int points) {
    ++m_nScanClock;
    for (ScanReadings& s : m_scanReadings) {
        if (s.row == row && s.lo == lo && s.hi == hi && s.d == d && s.densityRatio == r && s.tip == tip &&
            s.inlet == inlet && s.testRpm == m_dTestRpm) {
            s.used = m_nScanClock;
            return s;
        }
    }
    // The slot used longest ago makes room (the first bracket of a search
    // is scanned again by every round of a static search), its storage used
    // again.
    if (m_scanReadings.size() < kKeptScans)
        m_scanReadings.emplace_back();
    ScanReadings& s =
        *std::min_element(m_scanReadings.begin(), m_scanReadings.end(),
                          [](const ScanReadings& x, const ScanReadings& y) { return x.used < y.used; });
    s.used = m_nScanClock;
    s.row = row;
    s.lo = lo;
    s.hi = hi;
    s.d = d;
    s.densityRatio = r;
    s.tip = tip;
    s.inlet = inlet;
    s.testRpm = m_dTestRpm;
    // A reused slot keeps its storage, but all its points become unknown and its crossing hint is
    // cleared.
    s.pressure.resize(static_cast<size_t>(points) + 1);
    s.known.assign(static_cast<size_t>(points) + 1, 0);
    s.crossing = -1;
    return s;
}
