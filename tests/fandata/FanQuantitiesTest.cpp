// The quantities the grids, data sheet, curves and reports all work out from
// a fan's values, against values worked by hand.
#include "fandata/FanQuantities.h"

#include <gtest/gtest.h>

namespace {

// Tip speed = pi x D x n / 60 with D in metres and n in rpm.
TEST(FanQuantities, TipSpeedOfAnImpeller) {
    struct Case {
        double diameterMm, rpm, metresPerSecond;
    };
    const Case cases[] = {
        {1000, 1450, 75.922}, // 3.14159 m per turn x 24.167 turns/s
        {630, 1450, 47.831},  // 1.97920 m x 24.167 turns/s
        {315, 2900, 47.831},  // half the diameter at twice the speed
        {1600, 960, 80.425},  // 5.02655 m x 16 turns/s
        {800, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(TipSpeed(c.diameterMm, c.rpm), c.metresPerSecond, 0.0005)
            << c.diameterMm << " mm at " << c.rpm << " rpm";
}

// Static efficiency = total efficiency x static / total pressure.
TEST(FanQuantities, StaticEfficiencyFromTheTotal) {
    struct Case {
        double efficiency, staticPa, totalPa, expected;
    };
    const Case cases[] = {
        {0.8, 400, 500, 0.64},  // a fifth of the pressure is dynamic
        {0.75, 250, 250, 0.75}, // no dynamic pressure: the same
        {0.70, 0, 180, 0},      // free delivery: no static pressure
        {0.82, 120, 0, 0},      // no total pressure: nothing to divide by
        {0.6, -30, 120, -0.15}, // below free delivery the static side is negative
    };
    for (const Case& c : cases)
        EXPECT_NEAR(StaticEfficiency(c.efficiency, c.staticPa, c.totalPa), c.expected, 1e-12)
            << c.efficiency << " " << c.staticPa << "/" << c.totalPa;
}

} // namespace
