// A stored double becomes an integer only when it is one within the range
// asked for; everything else (not finite, out of range) is nothing.
#include "platform/IntegerPart.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(IntegerPart, TruncatesWithinTheRangeAndRefusesTheRest) {
    constexpr int kMin = std::numeric_limits<int>::min();
    constexpr int kMax = std::numeric_limits<int>::max();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double value;
        int lowest, highest;
        std::optional<int> expected;
    } cases[] = {
        {300.6, 0, 100000, 300},
        {-0.5, 0, 9, 0}, // the integer part of -0.5 is 0
        {-1.0, 0, 9, std::nullopt},
        {9.99, 0, 9, 9},
        {10.0, 0, 9, std::nullopt},
        {-7.9, -10, 10, -7},
        {nan, kMin, kMax, std::nullopt},
        {HUGE_VAL, kMin, kMax, std::nullopt},
        {-HUGE_VAL, kMin, kMax, std::nullopt},
        {1e300, kMin, kMax, std::nullopt},
        {-1e30, kMin, kMax, std::nullopt},
        {2147483647.0, kMin, kMax, kMax},
        {2147483648.0, kMin, kMax, std::nullopt},
        {-2147483648.0, kMin, kMax, kMin},
        {-2147483649.0, kMin, kMax, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IntegerPart(c.value, c.lowest, c.highest), c.expected)
            << c.value << " in [" << c.lowest << ", " << c.highest << "]";
}

} // namespace
