// Loading a characteristic into a series and evaluating it under the fan laws.
#include "fandata/VentolaCentrifuga.h"

#include "fandata/FanCurveMap.h"
#include "fandata/FanValueLimits.h"
#include "platform/Format.h"
#include "platform/InvalidArg.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

namespace {

constexpr double kDefaultDensity = 1.225; // kg/m3, standard air
// m3/s above point 0 still read as point 0, and below point 11 as point 11:
// a flow worked out at an end point (the stall margin, the speed scan) can
// land a few ulps outside the curve after the trip through m3/h.
constexpr double kFlowSlack = 0.00001;

// Room for the digits of a whole number of millimetres.
using DigitBuffer = std::array<char, 24>;

// The digits of a whole number of millimetres (the text "%.0f" writes), or
// nothing for any other diameter.
std::string_view WholeDigits(double d, DigitBuffer& buffer) {
    constexpr double kExactWhole = 1e15;
    if (!(d > 0 && d < kExactWhole && d == std::floor(d)))
        return {};
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), static_cast<int64_t>(d)).ptr;
    return {buffer.data(), static_cast<size_t>(end - buffer.data())};
}

QString DiameterText(double d) {
    // A whole number of millimetres writes as its digits without the
    // formatting machinery (neighbour keys are made for every row of a
    // selection).
    DigitBuffer buffer;
    const std::string_view digits = WholeDigits(d, buffer);
    if (!digits.empty())
        return QString::fromLatin1(digits.data(), static_cast<qsizetype>(digits.size()));
    return QFormat("%.0f", d);
}

bool DigitsAt(QStringView text, qsizetype at, std::string_view digits) {
    if (text.size() - at < static_cast<qsizetype>(digits.size()))
        return false;
    for (size_t k = 0; k < digits.size(); ++k) {
        if (text[at + static_cast<qsizetype>(k)] != QLatin1Char(digits[k]))
            return false;
    }
    return true;
}

// Relative-flow polynomial of the tip-clearance correction.
double TipClearanceFactor(const EngineCoefficients& c, int tip, double x) {
    auto k = [&](int i) { return c.CoeffVent(3, 3 + i); };
    if (tip == 1)
        return k(3) * x * x * x - k(2) * x * x + k(1) * x + k(0);
    if (tip == 2)
        return k(7) * x * x * x - k(6) * x * x + k(5) * x + k(4);
    return 1.0;
}

double SpeedScale(int16_t k, double v, double speedRatio) {
    if (k >= 1 && k <= 3)
        return v * speedRatio * speedRatio;
    if (k == 4)
        return v * speedRatio * speedRatio * speedRatio;
    return v;
}

// The diameters between which a reading is interpolated: the row's own, the
// neighbour's (smaller) and the one asked for.
struct DiameterStep {
    double dRow, dPrev, d;

    double Blend(double atRow, double atPrev) const {
        return atRow - (atRow - atPrev) / (dRow - dPrev) * (dRow - d);
    }
};

// The neighbour's side of a reading between diameters: the relative position
// s of the flow qt (at the row's test speed nt) and the neighbour's value vP
// there, scaled to nt. False when the neighbour has no flow.
bool ReadNeighbour(const CDatFan& neighbour, int16_t k, double qt, double nt, double qMaxR,
                   const DiameterStep& step, double& s, double& vP) {
    const double ntP = neighbour.TestRpm();
    const double sn = nt / ntP;
    const double qMaxP = neighbour.table[0][CDatFan::Flow] * 3600 * sn;
    const double qMinP = neighbour.table[CDatFan::kPoints - 1][CDatFan::Flow] * 3600 * sn;
    if (qMaxP == 0)
        return false;
    const double qMaxD = step.Blend(qMaxR, qMaxP);
    s = qMaxD != 0 ? qt / qMaxD : 0.0;
    const double qP = std::max(s * qMaxP, qMinP) * ntP / nt;
    vP = SpeedScale(k, CVentolaCentrifuga::InterpolateCurve(neighbour, qP, k), sn);
    return true;
}

// The row's side at the same relative position, blended with the
// neighbour's value and scaled to speed n and density ratio r.
double ReadBetweenDiameters(const CDatFan& own, int16_t k, double s, double vP, double qMaxR, double qMinR,
                            const DiameterStep& step, double n, double nt, double r) {
    const double qR = std::max(s * qMaxR, qMinR);
    const double vR = CVentolaCentrifuga::InterpolateCurve(own, qR, k);
    double v = SpeedScale(k, step.Blend(vR, vP), n / nt);
    if (k >= 1 && k <= 4)
        v *= r;
    return std::max(v, 0.0);
}

// A reading of the row's own characteristic moved by the fan laws to
// diameter d (with scale factors a and b), speed n and density ratio r.
double ReadByFanLaws(const CDatFan& own, int16_t k, double qt, double d, double dRow, double a, double b,
                     double n, double nt, double r) {
    const double dr = d / dRow;
    const double qc = qt / (dr * dr * dr) / a / b;
    double v = CVentolaCentrifuga::InterpolateCurve(own, qc, k);
    if (k >= 1 && k <= 3)
        v *= dr * dr * (n / nt) * (n / nt);
    else if (k == 4)
        v *= std::pow(dr, 5) * std::pow(n / nt, 3);
    v *= a * a * b * b;
    if (k >= 1 && k <= 4)
        v *= r;
    return v;
}

// A flow limit between diameters: the row's limit qn blended with the
// neighbour's end point at speed n; `fallback` when that point has no flow.
double NeighbourFlowLimit(const CDatFan& neighbour, bool highest, double qn, double n,
                          const DiameterStep& step, double fallback) {
    const int point = highest ? 0 : CDatFan::kPoints - 1;
    const double qp = neighbour.table[point][CDatFan::Flow] * 3600 * n / neighbour.TestRpm();
    return qp != 0 ? step.Blend(qn, qp) : fallback;
}

} // namespace

bool CVentolaCentrifuga::SetKey(const QString& key, int32_t row, int tip, int32_t inlet) {
    m_curve.table[0][CDatFan::Flow] = 0;
    m_dQMax = 0;
    if (!CorrectedCurve(key, row, tip, inlet, m_curve))
        return false;
    m_dQMax = m_curve.table[0][CDatFan::Flow] * 3600;
    m_dQMin = m_curve.table[CDatFan::kPoints - 1][CDatFan::Flow] * 3600;
    m_dTestRpm = m_curve.TestRpm();
    return true;
}

bool CVentolaCentrifuga::CorrectedCurve(const QString& key, int32_t row, int tip, int32_t inlet,
                                        CDatFan& curve) const {
    auto found = g_mapDatFan.constFind(key);
    if (found == g_mapDatFan.constEnd())
        return false;
    curve = found.value();
    const double f = FlowFactor(row, tip, inlet);
    if (f != 1.0)
        ApplyFlowFactor(curve, f, row, tip, inlet);
    return true;
}

double CVentolaCentrifuga::FlowFactor(int32_t row, int tip, int32_t inlet) const {
    // Flow factor of the row being loaded, for its blade angle and the
    // configured inlet and tip clearance.
    const int16_t code = static_cast<int16_t>(inlet * 10 + tip + 1);
    if (code <= 1)
        return 1.0;
    const ParametriSerie& param = Row(row);
    for (const relPortate& rp : Coefficients().m_arrRelPortate) {
        if (rp.nCode == code && rp.nIdTipoPala == m_nIdTipoPala && rp.nIdAngolo == param.nIdAngolo)
            return rp.dFactor;
    }
    return 1.0;
}

void CVentolaCentrifuga::ApplyFlowFactor(CDatFan& curve, double f, int32_t row, int tip,
                                         int32_t inlet) const {
    // A curve density that was never stored reads as standard air.
    const ParametriSerie& param = Row(row);
    const double rho = param.dDensDef > 0 ? param.dDensDef : kDefaultDensity;

    auto& t = curve.table;
    const double q0 = t[0][CDatFan::Flow];
    for (int i = 0; i < CDatFan::kPoints; ++i) {
        double* p = t[i];
        const double q = p[CDatFan::Flow];
        const double x = q0 != 0 ? q / q0 : 0.0;
        const double qNew = f * q;

        double ps = p[CDatFan::StaticPressure] * TipClearanceFactor(Coefficients(), tip, x);
        if (inlet == 1)
            ps *= Coefficients().CoeffVent(3, 11);

        double pd = p[CDatFan::DynamicPressure];
        if (pd > 0 && q > 0) {
            // Same outlet area, new flow: the dynamic pressure follows the
            // square of the velocity.
            const double d = std::sqrt((4 * q / kEnginePi) * std::sqrt(rho / (2 * pd)));
            const double v = 4 * qNew / (kEnginePi * d * d);
            pd = rho / 2 * v * v;
        }

        const double pt = ps + pd;
        const double power = p[CDatFan::Power];
        p[CDatFan::Flow] = qNew;
        p[CDatFan::StaticPressure] = ps;
        p[CDatFan::DynamicPressure] = pd;
        p[CDatFan::TotalPressure] = pt;
        // Without a curve power the stored efficiency is the best we have.
        if (power != 0)
            p[CDatFan::Efficiency] = pt * qNew / (power * 10);
    }
}

double CVentolaCentrifuga::InterpolateCurve(const CDatFan& curve, double qh, int column) {
    CheckIndex(column, CDatFan::kColumns);
    const auto& t = curve.table;
    const double q = qh / 3600;
    const double q0 = t[0][CDatFan::Flow];
    if (q - q0 > kFlowSlack)
        return -1;

    double y;
    if (q >= q0) {
        y = t[0][column];
    } else {
        constexpr int last = CDatFan::kPoints - 1;
        int i = 1;
        while (i < CDatFan::kPoints && t[i][CDatFan::Flow] > q)
            ++i;
        if (i == CDatFan::kPoints) {
            if (t[last][CDatFan::Flow] - q > kFlowSlack)
                return -1;
            y = t[last][column];
        } else if (const double qi = t[i][CDatFan::Flow]; q == qi) {
            y = t[i][column];
        } else {
            const double qPrev = t[i - 1][CDatFan::Flow];
            y = t[i][column] + (q - qi) / (qPrev - qi) * (t[i - 1][column] - t[i][column]);
        }
    }
    return column == CDatFan::Efficiency ? y / 100 : y;
}

double CVentolaCentrifuga::PreviousDiameter(int32_t row) const {
    const double dRow = Row(row).dDiametro;
    for (int32_t r = row - 1; r >= 0; --r) {
        if (Rows()[static_cast<size_t>(r)].dDiametro != dRow)
            return Rows()[static_cast<size_t>(r)].dDiametro;
    }
    return dRow;
}

QString CVentolaCentrifuga::NeighbourKey(int32_t row, double dPrev) {
    const ParametriSerie& param = Row(row);
    if (!m_bNeighbourKeyCache)
        return QString(param.strKey).replace(DiameterText(param.dDiametro), DiameterText(dPrev));
    if (m_neighbourKeys.size() < Rows().size())
        m_neighbourKeys.resize(Rows().size());
    NeighbourKeyEntry& entry = m_neighbourKeys[static_cast<size_t>(row)];
    if (entry.key.isEmpty() || entry.dPrev != dPrev || entry.rowKey != param.strKey) {
        entry.rowKey = param.strKey;
        entry.dPrev = dPrev;
        entry.key = param.strKey;
        entry.key.replace(DiameterText(param.dDiametro), DiameterText(dPrev));
    }
    return entry.key;
}

bool CVentolaCentrifuga::IsKeyWithDiameter(QStringView key, double dRow, double dPrev, QStringView expected) {
    DigitBuffer fromBuffer, toBuffer;
    const std::string_view from = WholeDigits(dRow, fromBuffer);
    const std::string_view to = WholeDigits(dPrev, toBuffer);
    if (from.empty() || to.empty())
        return false;
    // QString::replace's walk: every match from the left, not overlapping.
    qsizetype j = 0;
    for (qsizetype i = 0; i < key.size();) {
        if (DigitsAt(key, i, from)) {
            if (!DigitsAt(expected, j, to))
                return false;
            i += static_cast<qsizetype>(from.size());
            j += static_cast<qsizetype>(to.size());
        } else {
            if (j >= expected.size() || expected[j] != key[i])
                return false;
            ++i;
            ++j;
        }
    }
    return j == expected.size();
}

bool CVentolaCentrifuga::LoadNeighbour(int32_t row, double dPrev, int tip, int32_t inlet) {
    const QString key = NeighbourKey(row, dPrev);
    return SetKey(key, row, tip, inlet) && m_dTestRpm > 0;
}

double CVentolaCentrifuga::GetValue(int32_t row, int16_t k, int32_t inlet, double q, double r, double d,
                                    double n, double tipValue) {
    const std::optional<int> tipIndex = FanValueLimits::TipClearanceIndex(tipValue);
    const ParametriSerie& param = Row(row);
    const double nt = m_dTestRpm;
    const double dRow = param.dDiametro;
    // Without a loaded characteristic, a speed or a tip-clearance index there
    // is no point to scale.
    if (nt <= 0 || n <= 0 || dRow <= 0 || !tipIndex)
        return -1;
    const int tip = *tipIndex;
    if (m_bKeepRowCurves)
        return KeptValue(row, k, tip, inlet, q, r, d, n);
    const double qt = q * nt / n;

    if (row > 0 && d <= dRow) {
        const double qMaxR = m_dQMax;
        const double qMinR = m_dQMin;
        const double dPrev = PreviousDiameter(row);
        const DiameterStep step{dRow, dPrev, d};
        double s = 0, vP = 0;
        if (dPrev != dRow && LoadNeighbour(row, dPrev, tip, inlet) &&
            ReadNeighbour(m_curve, k, qt, nt, qMaxR, step, s, vP)) {
            SetKey(param.strKey, row, tip, inlet);
            return ReadBetweenDiameters(m_curve, k, s, vP, qMaxR, qMinR, step, n, nt, r);
        }
        if (dPrev != dRow)
            SetKey(param.strKey, row, tip, inlet);
    }

    const double a = GetScaleA(d, param.nDirectDriveOnly);
    const double b = GetScaleB(d, param.nDirectDriveOnly);
    return ReadByFanLaws(m_curve, k, qt, d, dRow, a, b, n, nt, r);
}

double CVentolaCentrifuga::KeptValue(int32_t row, int16_t k, int tip, int32_t inlet, double q, double r,
                                     double d, double n) {
    const ParametriSerie& param = Row(row);
    const RowCurves& c = CurvesOf(row, tip, inlet);
    const double nt = m_dTestRpm;
    const double dRow = param.dDiametro;
    const double qt = q * nt / n;
    if (row > 0 && d <= dRow && c.haveNeighbour) {
        const DiameterStep step{dRow, c.dPrev, d};
        double s = 0, vP = 0;
        if (ReadNeighbour(c.neighbour.Get(), k, qt, nt, m_dQMax, step, s, vP))
            return ReadBetweenDiameters(c.own.Get(), k, s, vP, m_dQMax, m_dQMin, step, n, nt, r);
    }
    const auto [a, b] = ScalesAt(d, param.nDirectDriveOnly);
    return ReadByFanLaws(c.own.Get(), k, qt, d, dRow, a, b, n, nt, r);
}

double CVentolaCentrifuga::GetPressure(int32_t row, int16_t quantity, int32_t inlet, double q, double r,
                                       double d, double n, double tip) {
    return GetValue(row, quantity, inlet, q, r, d, n, tip);
}

double CVentolaCentrifuga::GetDynamicPressure(int32_t row, int32_t inlet, double q, double r, double d,
                                              double n, double tip) {
    return GetValue(row, CDatFan::DynamicPressure, inlet, q, r, d, n, tip);
}

double CVentolaCentrifuga::GetEfficiency(int32_t row, int32_t inlet, double q, double r, double d, double n,
                                         double tip) {
    return GetValue(row, CDatFan::Efficiency, inlet, q, r, d, n, tip);
}

double CVentolaCentrifuga::GetPower(int32_t row, int32_t inlet, double q, double r, double d, double n,
                                    double tip) {
    return GetValue(row, CDatFan::Power, inlet, q, r, d, n, tip) * 1000;
}

const ParametriSerie* CVentolaCentrifuga::FindRowByDiameter(double d, int32_t variantKey) const {
    for (const ParametriSerie& p : Rows()) {
        if (p.dDiametro == d && p.nDirectDriveOnly == variantKey)
            return &p;
    }
    return nullptr;
}

double CVentolaCentrifuga::GetScaleA(double d, int32_t variantKey) const {
    const ParametriSerie* p = FindRowByDiameter(d, variantKey);
    return p ? p->dScaleA : 1.0;
}

double CVentolaCentrifuga::GetScaleB(double d, int32_t variantKey) const {
    const ParametriSerie* p = FindRowByDiameter(d, variantKey);
    return p ? p->dScaleB : 1.0;
}

double CVentolaCentrifuga::GetOutletSideA(double d, int32_t variantKey) const {
    const ParametriSerie* p = FindRowByDiameter(d, variantKey);
    return p ? p->dOutletSideA : 1.0;
}

double CVentolaCentrifuga::GetOutletSideB(double d, int32_t variantKey) const {
    const ParametriSerie* p = FindRowByDiameter(d, variantKey);
    return p ? p->dOutletSideB : 1.0;
}

double CVentolaCentrifuga::FlowLimitAtSpeed(int32_t row, int tip, int32_t inlet, double n, double d,
                                            bool highest) {
    const ParametriSerie& param = Row(row);
    const double nt = m_dTestRpm;
    const double dRow = param.dDiametro;
    if (nt <= 0 || dRow <= 0)
        return 0;
    const double qn = (highest ? m_dQMax : m_dQMin) * n / nt;
    const double k = DiameterCube(d / dRow);
    const double result = k * qn;
    if (row == 0 || d > dRow)
        return result;

    if (m_bKeepRowCurves) {
        const RowCurves& c = CurvesOf(row, tip, inlet);
        return c.haveNeighbour ? NeighbourFlowLimit(c.neighbour.Get(), highest, qn, n,
                                                    DiameterStep{dRow, c.dPrev, d}, result)
                               : result;
    }
    const double dPrev = PreviousDiameter(row);
    if (dPrev == dRow)
        return result;
    const double limit =
        LoadNeighbour(row, dPrev, tip, inlet)
            ? NeighbourFlowLimit(m_curve, highest, qn, n, DiameterStep{dRow, dPrev, d}, result)
            : result;
    SetKey(param.strKey, row, tip, inlet);
    return limit;
}

double CVentolaCentrifuga::GetMaxFlowAtSpeed(int32_t row, int tip, int32_t inlet, double n, double d) {
    return FlowLimitAtSpeed(row, tip, inlet, n, d, true);
}

double CVentolaCentrifuga::GetMinFlowAtSpeed(int32_t row, int tip, int32_t inlet, double n, double d) {
    return FlowLimitAtSpeed(row, tip, inlet, n, d, false);
}

double CVentolaCentrifuga::ScaleFlowToSpeed(int32_t row, double d, int tip, int32_t inlet, double qc,
                                            double n) {
    const ParametriSerie& param = Row(row);
    const double nt = m_dTestRpm;
    const double dRow = param.dDiametro;
    if (nt <= 0 || dRow <= 0)
        return 0;
    const double scaled = qc * n / nt * std::pow(d / dRow, 3);
    if (row == 0 || d > dRow)
        return scaled;
    const double dPrev = PreviousDiameter(row);
    if (dPrev == dRow)
        return scaled;

    // The flow is one point of the loaded characteristic, in m3/s or m3/h:
    // find that point and pair it with the same point of the neighbour.
    const auto& t = m_curve.table;
    int point = -1;
    double unit = 1, best = 0;
    for (double u : {1.0, 3600.0}) {
        for (int i = 0; i < CDatFan::kPoints; ++i) {
            const double diff = std::fabs(qc - u * t[i][CDatFan::Flow]);
            if (point < 0 || diff < best) {
                point = i;
                unit = u;
                best = diff;
            }
        }
    }

    double result = scaled;
    if (LoadNeighbour(row, dPrev, tip, inlet)) {
        const double qRow = qc * n / nt;
        const double qNb = m_curve.table[point][CDatFan::Flow] * unit * n / m_dTestRpm;
        if (qNb != 0)
            result = qRow - (qRow - qNb) / (dRow - dPrev) * (dRow - d);
    }
    SetKey(param.strKey, row, tip, inlet);
    return result;
}
