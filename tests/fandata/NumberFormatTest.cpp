/*
 * Checks FormatNumber, which writes a double with four significant digits and, on request,
 * exponent form for small values, and RoundTo, which rounds to a count of decimals with negative
 * values mirroring positive ones. The cases include zeros, tiny values, values past the 32-bit
 * range, NaN and infinities, and decimal counts far beyond what a double holds.
 */
#include "fandata/NumberFormat.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

TEST(FormatNumber, FourSignificantDigits) {
    struct Case {
        double v;
        bool exponent;
        const char* text;
    } cases[] = {
        {0.0, false, "0"},
        {0.0, true, "0"},
        {-0.0, true, "0"},
        {5e-9, true, "0"},
        {-5e-9, true, "0"},
        {-0.0004, true, "-4.0000e-04"},
        {0.000123456, true, "1.2346e-04"},
        {0.0004, false, "0.0004000"},
        {0.001, true, "0.001000"}, // 0.001 itself is not written as an exponent
        {0.5, false, "0.5000"},
        {12.35, false, "12.35"},
        {-12.35, true, "-12.35"},
        {1500.7, false, "1501"},
        {250.0, false, "250"},
        {7.0, false, "7"},
        {2500000.25, false, "2500000"},
        {1234.4, false, "1234"},
        {99.99, false, "99.99"},
    };
    // Exponent form appears only when asked and only below 0.001; values as small as 5e-9 print as
    // 0 and -0.0 loses its sign. Integer parts longer than four digits are kept whole, rounded to
    // units: 1500.7 gives 1501, 2500000.25 gives 2500000.
    for (const auto& c : cases)
        EXPECT_EQ(FormatNumber(c.v, c.exponent), c.text) << c.v;
}

TEST(FormatNumber, LargeAndNonFiniteValuesAreSafe) {
    EXPECT_EQ(FormatNumber(3e9, false), "3000000000");
    EXPECT_EQ(FormatNumber(-5e9 - 0.25, false), "-5000000000");
    EXPECT_EQ(FormatNumber(1e20, true), "100000000000000000000");
    EXPECT_EQ(FormatNumber(std::numeric_limits<double>::quiet_NaN(), true), "nan");
    EXPECT_EQ(FormatNumber(std::numeric_limits<double>::infinity(), false), "inf");
    EXPECT_EQ(FormatNumber(-std::numeric_limits<double>::infinity(), false), "-inf");
}

TEST(RoundTo, RoundsToTheGivenDecimals) {
    struct Case {
        double v;
        int n;
        double expected;
    } cases[] = {
        {12.34, 1, 12.3},       {1234.5678, 2, 1234.57},
        {1234.5678, 0, 1235.0}, {2.675, 2, 2.67},
        {9.999, 2, 10.0},       {0.04, 1, 0.0},
        {0.06, 1, 0.1},         {12.7, -2, 13.0},
        {1.0005, 3, 1.0},       {3e9 + 0.375, 1, 3000000000.4},
        {123.456, 5, 123.456},
    };
    for (const auto& c : cases) {
        // Every case is checked mirrored as well; 2.675 gives 2.67 because the stored double lies
        // just below 2.675.
        EXPECT_DOUBLE_EQ(RoundTo(c.v, c.n), c.expected) << c.v << " " << c.n;
        EXPECT_DOUBLE_EQ(RoundTo(-c.v, c.n), -c.expected) << -c.v << " " << c.n;
    }
    // Rounding to 0 decimals leaves a whole number.
    EXPECT_EQ(RoundTo(1234.5678, 0), std::trunc(RoundTo(1234.5678, 0)));
}

TEST(RoundTo, NegativeValuesRoundLikeTheirMagnitude) {
    for (double v : {0.15, 0.25, 1.005, 2.5, 12.345, 99.995, 1e-7, 123456.789})
        for (int n = 0; n <= 6; ++n)
            EXPECT_EQ(RoundTo(-v, n), -RoundTo(v, n)) << v << " " << n;
}

TEST(RoundTo, LargeAndNonFiniteValuesAreSafe) {
    EXPECT_TRUE(std::isnan(RoundTo(std::numeric_limits<double>::quiet_NaN(), 2)));
    EXPECT_EQ(RoundTo(std::numeric_limits<double>::infinity(), 2), std::numeric_limits<double>::infinity());
    EXPECT_EQ(RoundTo(-std::numeric_limits<double>::infinity(), 0), -std::numeric_limits<double>::infinity());
    // Values past the 32-bit integer range still round to the nearest unit: 2147483648.4 to
    // 2147483648, -2147483649.6 to -2147483650.
    EXPECT_EQ(RoundTo(2147483648.4, 0), 2147483648.0);
    EXPECT_EQ(RoundTo(-2147483649.6, 0), -2147483650.0);
    EXPECT_EQ(RoundTo(1e300, 3), 1e300);
    EXPECT_EQ(RoundTo(-1e18, 2), -1e18);
}

TEST(RoundTo, DecimalsBeyondWhatADoubleHoldsLeaveTheValue) {
    // A damaged DECIMAL column of a unit row may ask for any count.
    EXPECT_DOUBLE_EQ(RoundTo(0.125, 300), 0.125);
    EXPECT_EQ(RoundTo(1.25, 301), 1.25);
    EXPECT_EQ(RoundTo(1.25, 400), 1.25);
    EXPECT_EQ(RoundTo(-2.5, 100000), -2.5);
    // Even INT_MAX decimals return the value unchanged.
    EXPECT_EQ(RoundTo(12.34, std::numeric_limits<int>::max()), 12.34);
}
