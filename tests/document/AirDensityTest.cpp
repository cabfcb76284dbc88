// Operating density of the main form's air data against outside values: the
// ICAO standard atmosphere table, the ideal-gas law worked by hand and
// psychrometric tables of moist air.

#include "document/AirDensity.h"
#include "document/RememberedUnit.h"
#include "fandata/Gas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// Density of dry air by the ideal-gas law, R = 287.05 J/(kg K).
double IdealDryAir(double pa, double celsius) {
    return pa / (287.05 * (celsius + 273.15));
}

} // namespace

TEST(AirDensity, StandardAtmospherePressureFollowsTheIcaoTable) {
    EXPECT_NEAR(StandardAtmospherePressure(0), 101325.0, 0.01);
    // 101325 x (288.15 / 281.65) ^ -5.25588, worked by hand.
    EXPECT_NEAR(StandardAtmospherePressure(1000), 89874.56, 0.05);
    // ICAO table: 2000 m 79495 Pa, 3000 m 70108 Pa.
    EXPECT_NEAR(StandardAtmospherePressure(2000), 79495.0, 5.0);
    EXPECT_NEAR(StandardAtmospherePressure(3000), 70108.0, 5.0);
}

TEST(AirDensity, DryAirMatchesTheStandardAtmosphereAndTheGasLaw) {
    const CGas gas;
    struct Case {
        double t, altitude, depression, expected;
    };
    const Case cases[] = {
        {15.0, 0, 0, 1.225},   // ICAO sea level
        {8.5, 1000, 0, 1.112}, // ICAO 1000 m with its own temperature (281.65 K)
        {2.0, 2000, 0, 1.007}, // ICAO 2000 m (275.15 K)
        // The form's temperature, not the atmosphere's: 15 degrees C at 1000 m.
        {15.0, 1000, 0, IdealDryAir(89874.56, 15.0)},
        // 1000 Pa of inlet depression at sea level.
        {15.0, 0, 1000, IdealDryAir(100325.0, 15.0)},
        {40.0, 500, 0, IdealDryAir(95461.0, 40.0)},
    };
    for (const Case& c : cases) {
        const double rho = OperatingAirDensity(gas, c.t, 0, c.altitude, c.depression);
        EXPECT_NEAR(rho, c.expected, 0.0015) << c.t << " C at " << c.altitude << " m";
        // Three decimals, as the form shows it.
        EXPECT_DOUBLE_EQ(rho, std::round(rho * 1000) / 1000);
    }
}

TEST(AirDensity, HumidAirFollowsPsychrometricTables) {
    const CGas gas;
    // Moist air at 101.325 kPa: pv = phi x saturation pressure (IAPWS: 2.3389
    // kPa at 20 C, 4.2470 kPa at 30 C, 0.6112 kPa at 0 C), density
    // pd / (Rd T) + pv / (Rv T) with Rd 287.05 and Rv 461.5.
    struct Case {
        double t, phi, pv;
    };
    const Case cases[] = {{20, 50, 0.5 * 2338.9}, {30, 80, 0.8 * 4247.0}, {0, 100, 611.2}, {20, 100, 2338.9}};
    for (const Case& c : cases) {
        const double T = c.t + 273.15;
        const double expected = (101325.0 - c.pv) / (287.05 * T) + c.pv / (461.5 * T);
        EXPECT_NEAR(OperatingAirDensity(gas, c.t, c.phi, 0, 0), expected, 0.002)
            << c.t << " C " << c.phi << " %";
    }
    // Humid air is lighter than dry air at the same state.
    EXPECT_LT(OperatingAirDensity(gas, 30, 80, 0, 0), OperatingAirDensity(gas, 30, 0, 0, 0));
}

// Humid air holds less water vapour than its pressure. Hot humid air whose
// vapour would reach it became pure steam (0.4640 kg/m3 at 200 C, 50 %, 0 m)
// and the selection ran on that.
TEST(AirDensity, HumidityStopsWhereTheVapourReachesThePressure) {
    const CGas gas;
    // Worked by hand with the steam table's saturation pressures: at 200 C
    // (1554.9 kPa) and sea level (101.325 kPa), 100 x 101.325 / 1554.9 =
    // 6.516 %; at 100 C (101.325 kPa) and 1000 m (89.875 kPa), 88.70 %.
    EXPECT_NEAR(AirLimits::VapourHumidity(gas, 200, 0, 0), 6.516, 0.01);
    EXPECT_NEAR(AirLimits::VapourHumidity(gas, 100, 1000, 0), 88.70, 0.05);
    // Named rounded down to what the user can type, itself air.
    EXPECT_NEAR(AirLimits::HighestHumidity(gas, 200, 0, 0), 6.51, 1e-9);
    EXPECT_NEAR(AirLimits::HighestHumidity(gas, 100, 1000, 0), 88.69, 0.011);
    // Where the vapour cannot reach the pressure, the gas's 100 %: water
    // boils at 100 C under one atmosphere, so saturated air there is air.
    EXPECT_EQ(AirLimits::HighestHumidity(gas, 100, 0, 0), 100);
    EXPECT_EQ(AirLimits::HighestHumidity(gas, 40, 0, 0), 100);
    // 1000 Pa of inlet depression leaves less room for the vapour.
    EXPECT_LT(AirLimits::HighestHumidity(gas, 200, 0, 1000), AirLimits::HighestHumidity(gas, 200, 0, 0));

    struct Case {
        double t, phi, altitude;
        AirInput expected;
    };
    const Case cases[] = {
        {200, 50, 0, AirInput::Humidity},    {200, 6.52, 0, AirInput::Humidity},
        {200, 6.51, 0, AirInput::None},      {100, 100, 0, AirInput::None},
        {100, 89, 1000, AirInput::Humidity}, {100, 88.69, 1000, AirInput::None},
        {20, 100, 0, AirInput::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ImpossibleAirInput(gas, c.t, c.phi, c.altitude, 0), c.expected)
            << c.t << " C " << c.phi << " % " << c.altitude << " m";
        EXPECT_EQ(AirLimits::IsPossibleHumidity(gas, c.phi, c.t, c.altitude, 0),
                  c.expected == AirInput::None);
        if (c.expected == AirInput::None) {
            const double rho = OperatingAirDensity(gas, c.t, c.phi, c.altitude, 0);
            EXPECT_GT(rho, 0);
            EXPECT_LT(rho, OperatingAirDensity(gas, c.t, 0, c.altitude, 0));
        }
    }
}

TEST(UnitConversion, ReExpressionRoundTripsAndNeedsARememberedUnit) {
    constexpr double kRho = 1.2;
    const double cfm = 1.6990107955, kgh = 9999999991, fahrenheit = 1 / 1.8;
    // 3600 m3/h in cfm: 3600 / (60 x 0.028316846592) = 2118.88 cfm.
    const double inCfm = ConvertToNewUnit(3600, RememberedUnit{1, 0}, cfm, 0, kRho);
    EXPECT_NEAR(inCfm, 2118.88, 0.01);
    EXPECT_NEAR(ConvertToNewUnit(inCfm, RememberedUnit{cfm, 0}, 1, 0, kRho), 3600, 1e-9);
    // m3/h to kg/h and back, through the given density.
    const double inKgh = ConvertToNewUnit(3600, RememberedUnit{1, 0}, kgh, 0, kRho);
    EXPECT_NEAR(inKgh, 4320, 1e-9);
    EXPECT_NEAR(ConvertToNewUnit(inKgh, RememberedUnit{kgh, 0}, 1, 0, kRho), 3600, 1e-9);
    // 0 C is 32 F; 15 C is 59 F and back.
    EXPECT_NEAR(ConvertToNewUnit(0, RememberedUnit{1, 0}, fahrenheit, 32, kRho), 32, 1e-9);
    EXPECT_NEAR(ConvertToNewUnit(59, RememberedUnit{fahrenheit, 32}, 1, 0, kRho), 15, 1e-9);
    // A unit chosen without opening the list: nothing remembered, no change.
    EXPECT_DOUBLE_EQ(ConvertToNewUnit(3600, RememberedUnit{}, cfm, 0, kRho), 3600);
}
