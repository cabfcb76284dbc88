#pragma once

#include "SeriesFixture.h"

// A characteristic whose total pressure is the parabola Pt = a - b·Q² through
// all 12 points (Q in m3/s, a = 1000 Pa, b = 100 Pa/(m3/s)²), flows 2.2 down
// to 1.1 m3/s, dynamic pressure 50 Pa, efficiency 80 %, test speed 1000 rpm.
// At speed n its points follow Pt = a·(n/nt)² − b·Q², so a duty (Q, p)
// lies on it at n = nt·√((p + b·Q²)/a).
namespace parabola {
constexpr double kA = 1000;
constexpr double kB = 100;
constexpr double kTestRpm = 1000;

inline double Flow(int i) {
    return 2.2 - 0.1 * i;
}
inline double Total(double qM3s) {
    return kA - kB * qM3s * qM3s;
}

inline CDatFan MakeCurve(double pd = 50) {
    CDatFan c;
    for (int i = 0; i < CDatFan::kPoints; ++i) {
        double* p = c.table[i];
        p[CDatFan::Flow] = Flow(i);
        p[CDatFan::TotalPressure] = Total(Flow(i));
        p[CDatFan::DynamicPressure] = pd;
        p[CDatFan::StaticPressure] = p[CDatFan::TotalPressure] - pd;
        p[CDatFan::Power] = p[CDatFan::TotalPressure] * Flow(i) / 800; // kW at 80 %
        p[CDatFan::Efficiency] = 80;
        p[CDatFan::TestSpeed] = kTestRpm;
    }
    return c;
}

// The exact duty speed of a point given in m3/h and Pa.
inline double ExactSpeed(double qM3h, double p) {
    const double q = qM3h / 3600;
    return kTestRpm * std::sqrt((p + kB * q * q) / kA);
}
} // namespace parabola
