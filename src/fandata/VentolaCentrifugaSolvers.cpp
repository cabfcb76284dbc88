// Duty-point solvers: the speed at which a row meets a duty (free speed) and
// the check of a duty at a fixed motor speed.
#include "fandata/VentolaCentrifuga.h"

#include "platform/Format.h"
#include "platform/TraceLog.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr int kScanPoints = 300;
constexpr double kMinBracket = 0.2; // m3/h
constexpr int kMaxWalkSteps = 10000;
constexpr double kStabilityStep = 30; // m3/h

void Trace(const char* text) {
    if (TraceEnabled())
        WriteLog(QString::fromLatin1(text));
}

// One point of a speed search's scan: the curve point at flow qCurve (test
// speed) moved by the fan laws to the speed n at which its pressure is the
// duty's, where it delivers qAtSpeed. Outside the curve (or at a point
// without pressure) there is no such speed.
struct ScanPoint {
    bool valid = false;
    double n = 0, qCurve = 0, qAtSpeed = 0;
};

// The first scan index past a whose point delivers more than q, where the
// point at a (lowEnd) does not and the one at b (highEnd) does, and the
// points deliver more the higher their index: the index a bisection finds,
// with its point. A hint, the crossing of an earlier search, is tried first
// and then its neighbour on the side the crossing lies; every other guess
// interpolates between the ends known so far, and one that leaves more than
// half the stretch is followed by a halving step.
template <typename PointAt>
std::pair<int, ScanPoint> FirstPointAbove(int a, ScanPoint lowEnd, int b, ScanPoint highEnd, double q,
                                          int hint, PointAt&& pointAt) {
    bool halve = false;
    // The hint and then its neighbour on the side the crossing lies.
    int hintsLeft = 2;
    while (b - a > 1) {
        int m = a + (b - a) / 2;
        const bool hinted = hintsLeft > 0 && hint > a && hint < b;
        if (hinted) {
            m = hint;
            --hintsLeft;
        } else if (!halve && lowEnd.valid) {
            const double share = (q - lowEnd.qAtSpeed) / (highEnd.qAtSpeed - lowEnd.qAtSpeed);
            if (share >= 0 && share < 1)
                m = std::clamp(a + static_cast<int>(std::ceil(share * (b - a))), a + 1, b - 1);
        }
        const int width = b - a;
        const ScanPoint pm = pointAt(m);
        const bool above = pm.valid && pm.qAtSpeed > q;
        if (above) {
            b = m;
            highEnd = pm;
        } else {
            a = m;
            lowEnd = pm;
        }
        hint = hinted ? (above ? m - 1 : m + 1) : -1;
        halve = !hinted && !halve && 2 * (b - a) > width;
    }
    return {b, highEnd};
}

} // namespace

int32_t CVentolaCentrifuga::SpeedClassOf(int32_t row, double n) const {
    const ParametriSerie& param = Row(row);
    int32_t cls = 1;
    if (n > param.dSpeedClass[0])
        cls = 2;
    if (n > param.dSpeedClass[1])
        cls = 3;
    if (n > param.dSpeedClass[2])
        cls = 4;
    return cls;
}

double CVentolaCentrifuga::SolveSpeed(int32_t row, double d, double q, double p, double r, double tip,
                                      int32_t inlet) {
    m_nSpeedClass = 1;
    const ParametriSerie& param = Row(row);
    const double nt = m_dTestRpm;
    const double k = DiameterCube(d / param.dDiametro);
    const double a = ScalesAt(d, param.nDirectDriveOnly).first;

    const double qLo = a * k * m_dQMin;
    const double qHi = a * k * m_dQMax * m_dMarginFactor;

    double lo = k * m_dQMin;
    double hi = k * m_dQMax * m_dMarginFactor;
    double prev = lo;
    const double tol = std::max(q / 2000, 1.0);

    using Point = ScanPoint;
    // With the row's curves kept, the pressures read at a bracket's points
    // are kept too: they do not depend on p, and the rounds of a search for
    // a static duty scan the same brackets again.
    ScanReadings* readings = nullptr;
    auto pressureAt = [&](int i, double qi) {
        if (!readings)
            return GetPressure(row, CDatFan::TotalPressure, inlet, qi, r, d, nt, tip);
        const auto at = static_cast<size_t>(i);
        if (!readings->known[at]) {
            readings->pressure[at] = GetPressure(row, CDatFan::TotalPressure, inlet, qi, r, d, nt, tip);
            readings->known[at] = 1;
        }
        return readings->pressure[at];
    };
    auto pointAt = [&](int i, double qi) {
        Point pt;
        pt.qCurve = qi;
        const double pi = pressureAt(i, qi);
        if (pi > 0) {
            pt.valid = true;
            pt.n = nt * std::sqrt(p / pi);
            pt.qAtSpeed = qi * pt.n / nt;
        }
        return pt;
    };
    // Where the total pressure never rises with the flow, a scan point's
    // flow at speed grows with its index, so the first point past q can be
    // found by bisection: the same point the scan reaches one by one.
    const bool bisect = m_bFastScan && PressureFallsWithFlow(row, d, static_cast<int16_t>(tip), inlet);

    // Pressures known at the ends of the next bracket.
    struct Seeds {
        bool lowKnown = false;
        double low = 0;
        bool highKnown = false;
        double high = 0;
    } seeds;
    double n = 0, qCurve = 0, qAtSpeed = 0;
    for (;;) {
        auto flowAt = [&](int i) { return i == kScanPoints ? hi : lo + i * (hi - lo) / kScanPoints; };
        if (m_bKeepRowCurves) {
            readings = &ReadingsFor(row, lo, hi, d, r, tip, inlet, kScanPoints);
            // The ends of a narrowed bracket are the points of the bracket
            // before that it lies between.
            if (seeds.lowKnown && !readings->known[0]) {
                readings->pressure[0] = seeds.low;
                readings->known[0] = 1;
            }
            if (seeds.highKnown && !readings->known[kScanPoints]) {
                readings->pressure[kScanPoints] = seeds.high;
                readings->known[kScanPoints] = 1;
            }
            seeds = {};
        }
        auto scanPoint = [&](int i) { return pointAt(i, flowAt(i)); };
        // Scan the bracket for the first curve point that, moved by the fan
        // laws to the speed matching p, delivers more than q. The bracket's
        // upper end is scanned too, so a crossing in the last step is found.
        bool crossed = false, evaluated = false, scanned = false;
        double qi = lo;
        auto take = [&](const Point& pt) {
            evaluated = true;
            n = pt.n;
            qCurve = pt.qCurve;
            qAtSpeed = pt.qAtSpeed;
        };
        if (bisect) {
            // Valid points form one stretch from index 0 (the pressure
            // falls, so it drops below zero only past the curve's end).
            const Point first = scanPoint(0);
            if (first.valid) {
                scanned = true;
                int valid = kScanPoints;
                Point last = scanPoint(kScanPoints);
                if (!last.valid) {
                    int a = 0, b = kScanPoints;
                    last = first;
                    while (b - a > 1) {
                        const int m = (a + b) / 2;
                        const Point pm = scanPoint(m);
                        if (pm.valid) {
                            a = m;
                            last = pm;
                        } else {
                            b = m;
                        }
                    }
                    valid = a;
                }
                if (!(last.qAtSpeed > q)) {
                    take(last);
                    prev = qi = hi;
                } else if (first.qAtSpeed > q) {
                    take(first);
                    crossed = true;
                    qi = flowAt(0);
                } else {
                    const auto [b, at] = FirstPointAbove(0, first, valid, last, q,
                                                         readings ? readings->crossing : -1, scanPoint);
                    if (readings) {
                        readings->crossing = b;
                        seeds = {readings->known[static_cast<size_t>(b - 1)] != 0,
                                 readings->pressure[static_cast<size_t>(b - 1)],
                                 readings->known[static_cast<size_t>(b)] != 0,
                                 readings->pressure[static_cast<size_t>(b)]};
                    }
                    take(at);
                    crossed = true;
                    qi = flowAt(b);
                    prev = flowAt(b - 1);
                }
            }
        }
        if (!scanned) {
            for (int i = 0; i <= kScanPoints; ++i) {
                qi = flowAt(i);
                const Point pt = pointAt(i, qi);
                // A point outside the curve counts as not yet past the duty,
                // so the bracket still narrows past it.
                if (!pt.valid) {
                    prev = qi;
                    continue;
                }
                take(pt);
                if (pt.qAtSpeed > q) {
                    crossed = true;
                    break;
                }
                prev = qi;
            }
        }
        if (!evaluated)
            return kSolveNoConvergence;
        if (std::fabs(q - qAtSpeed) <= tol)
            break;
        if (!crossed || std::fabs(prev - qi) < kMinBracket)
            return kSolveNoConvergence;
        lo = prev;
        hi = qi;
    }
    if (!std::isfinite(n))
        return kSolveNoConvergence;

    m_dDutyFlow = qAtSpeed;
    if (qCurve < qLo || qCurve > qHi)
        return kSolveOutsideRange;

    double result = n;
    if (n < param.dRpmMin)
        result = kSolveBelowMinSpeed;
    if (result > param.dRpmMax * m_dMarginFactor)
        return kSolveAboveMaxSpeed;
    m_nSpeedClass = SpeedClassOf(row, result);
    return result;
}

bool CVentolaCentrifuga::CheckDutyAtSpeed(int32_t row, double d, double& q, double& p, double r, double n,
                                          double flowTolerance, bool totalPressure, double tip, int32_t inlet,
                                          double pressureTolerance) {
    m_nSpeedClass = 1;
    const ParametriSerie& param = Row(row);
    const int tipIndex = static_cast<int16_t>(tip);

    const double qLo = GetMinFlowAtSpeed(row, tipIndex, inlet, n, d);
    const double qHi = GetMaxFlowAtSpeed(row, tipIndex, inlet, n, d);
    if (TraceEnabled())
        WriteLog(QFormat("TEST PORTATE LIMITE %.0f - %.0f", qLo, qHi));
    if (q < qLo || q > qHi)
        return false;
    Trace("ok portmax - ok port min");
    if (TraceEnabled())
        WriteLog(QFormat("%.0f - %.0f", n, m_dTestRpm));
    Trace("ok giri");

    if (n > param.dRpmMax * m_dMarginFactor)
        return false;
    m_nSpeedClass = SpeedClassOf(row, n);

    const int16_t kind = totalPressure ? CDatFan::TotalPressure : CDatFan::StaticPressure;
    auto pressureAt = [&](double flow) { return GetPressure(row, kind, inlet, flow, r, d, n, tip); };

    const double dQ = q * flowTolerance / 100;
    const double qUp = q + dQ;
    const double qDown = q - dQ;
    double step = dQ / 2;
    const double dP = p * pressureTolerance / 100;
    const double eps = dP == 0 ? 0.0 : 0.1;

    if (pressureAt(qUp) > p + dP)
        return false;
    Trace("ok margine1");
    if (pressureAt(qDown) < p - dP)
        return false;
    Trace("ok margine2");

    // Move along the system curve p ~ Q^2 until it meets the characteristic.
    const double q0 = q;
    double pSys = p;
    double pCurve = pressureAt(q);
    bool below = pCurve <= p;
    for (int steps = 0; std::fabs(pCurve - pSys) > eps && steps < kMaxWalkSteps; ++steps) {
        if (pCurve > pSys) {
            if (below)
                step /= 2;
            q += step;
            below = false;
        } else {
            if (!below)
                step /= 2;
            q -= step;
            below = true;
        }
        pSys = p * (q / q0) * (q / q0);
        pCurve = pressureAt(q);
    }
    Trace("ok press");
    if (std::fabs(pCurve - pSys) > eps || std::fabs(pCurve - p) > dP || q < qDown || q > qUp)
        return false;
    // Outside its usable flows the curve is only its end point repeated: a
    // walk that ends there met no curve.
    if (q < qLo || q > qHi)
        return false;

    // A curve still rising towards higher flow is unstable there.
    if (pressureAt(q + kStabilityStep) > pCurve)
        return false;
    Trace("ok press2");
    p = pCurve;
    return true;
}

bool CVentolaCentrifuga::PressureFallsWithFlow(int32_t row, double d, int tip, int32_t inlet) {
    RowCurves* kept = m_bKeepRowCurves ? &m_rowCurves : nullptr;
    if (kept)
        CurvesOf(row, tip, inlet);
    if (kept ? !KeptCurveFalls(kept->own, kept->ownFalls) : !PressureFalls(m_curve))
        return false;
    const ParametriSerie& param = Row(row);
    if (row == 0 || d > param.dDiametro)
        return true;
    const double dPrev = kept ? kept->dPrev : PreviousDiameter(row);
    if (dPrev == param.dDiametro)
        return true;
    // Below the neighbour's diameter the reading extrapolates between the
    // two curves and may rise.
    if (d < dPrev)
        return false;
    // Between the diameters the reading mixes both curves with fixed
    // weights: it falls where both fall.
    if (kept)
        return !kept->haveNeighbour || KeptCurveFalls(kept->neighbour, kept->neighbourFalls);
    const bool neighbourFalls = !LoadNeighbour(row, dPrev, tip, inlet) || PressureFalls(m_curve);
    SetKey(param.strKey, row, tip, inlet);
    return neighbourFalls;
}

double CVentolaCentrifuga::GetStallMargin(int32_t row, double d, double n, double p, double r, double tip,
                                          int32_t inlet) {
    const double q1 = DiameterCube(d / Row(row).dDiametro) * m_dQMin * n / m_dTestRpm;
    return GetValue(row, CDatFan::TotalPressure, inlet, q1, r, d, n, tip) / p * 100;
}

double CVentolaCentrifuga::GetFlowMargin(int32_t row, double d, double n, double q) {
    return DiameterCube(d / Row(row).dDiametro) * m_dQMax * n / m_dTestRpm / q * 100;
}
