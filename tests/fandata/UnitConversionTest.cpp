// The one rule between display and base units, against values worked by hand.

#include "fandata/UnitConversion.h"
#include "fandata/QuantityType.h"
#include "fandata/UnitTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

TEST(UnitConversion, DisplayValuesReachBaseUnitsAndBack) {
    constexpr double kRho = 1.225;
    struct Case {
        const char* what;
        double value, factor, offset, base;
    };
    const Case cases[] = {
        {"59 F", 59, 1 / 1.8, 32, 15},
        {"-40 F", -40, 1 / 1.8, 32, -40},
        {"288.15 K", 288.15, 1, 273.15, 15},
        {"1 m3/s", 1, 3600, 0, 3600},
        {"1000 l/s", 1000, 3.6, 0, 3600},
        {"10 mmH2O", 10, 9.80665, 0, 98.0665},
        {"0.63 m", 0.63, 1000, 0, 630},
        {"24.8 in", 24.8, 25.4, 0, 629.92},
        // Mass flows through the density: 4410 kg/h of air at 1.225 kg/m3 is
        // 3600 m3/h; 1.225 kg/s is 3600 m3/h; 2.70066 lb/s is 1.225 kg/s.
        {"4410 kg/h", 4410, 9999999991, 0, 3600},
        {"1.225 kg/s", 1.225, 9999999992, 0, 3600},
        {"2.7006595 lb/s", 1.225 * 2.20462, 9999999993, 0, 3600},
        // The threshold itself (code 0) and an unknown code leave the value.
        {"mass code 0", 42, 9999999990, 0, 42},
        {"unknown mass code", 42, 9999999997, 0, 42},
        // A broken row with factor 0 reads as factor 1: only the offset
        // applies, in both directions (never 0, never infinite).
        {"factor 0", 20, 0, 0, 20},
        {"factor 0 with offset", 30, 0, 10, 20},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(UnitConversion::ToBase(c.value, c.factor, c.offset, kRho), c.base,
                    1e-6 * std::max(1.0, c.base))
            << c.what;
        EXPECT_NEAR(UnitConversion::ToDisplay(c.base, c.factor, c.offset, kRho), c.value,
                    1e-6 * std::max(1.0, c.value))
            << c.what;
    }
}

TEST(UnitConversion, DocumentTableUsesTheSameRule) {
    // Density 1.2: 3600 m3/h is 4320 kg/h; a factor-0 row with offset 10
    // shows 20 as 30 and takes 30 back to 20.
    UnitTable table;
    table.Unit(Quantity::Flow).dEquivalentValue = 9999999991;
    EXPECT_NEAR(table.ToDisplayUnit(3600, Quantity::Flow, false, 1.2), 4320, 1e-9);
    EXPECT_NEAR(table.FromDisplayUnit(4320, Quantity::Flow, 1.2), 3600, 1e-9);
    UnitInfo& broken = table.Unit(Quantity::Pressure);
    broken.dEquivalentValue = 0;
    broken.dOffset = 10;
    EXPECT_DOUBLE_EQ(table.ToDisplayUnit(20, Quantity::Pressure, false, 1.2), 30);
    EXPECT_DOUBLE_EQ(table.FromDisplayUnit(30, Quantity::Pressure, 1.2), 20);
}
