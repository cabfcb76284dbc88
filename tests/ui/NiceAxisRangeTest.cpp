// Axis ranges of the comparison charts: four round intervals above the data.
#include "ui/NiceAxisRange.h"

#include <gtest/gtest.h>

TEST(NiceAxisRange, FourRoundIntervalsAboveTheHighestValue) {
    struct Case {
        double lo, hi, expectedLo, expectedHi;
    } cases[] = {
        {0, 96, 0, 120},       // sound: steps of 30
        {0, 866, 0, 1000},     // pressure: steps of 250
        {0, 28379, 0, 32000},  // flow: steps of 8000
        {0, 0.8, 0, 1},        // small values: steps of 0.25
        {-30, 500, -200, 600}, // negative static pressure: whole steps below 0
        {0, 0, 0, 1.2},        // nothing to show
    };
    for (const Case& c : cases) {
        double lo = c.lo, hi = c.hi;
        NiceAxisRange(lo, hi);
        EXPECT_DOUBLE_EQ(lo, c.expectedLo) << c.hi;
        EXPECT_NEAR(hi, c.expectedHi, 1e-9) << c.hi;
        EXPECT_GE(hi, c.hi * 1.05 - 1e-9);
    }
}
