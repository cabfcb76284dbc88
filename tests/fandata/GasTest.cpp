#include "fandata/Gas.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(HumidAir, AgainstPsychrometricTables) {
    CGas gas;
    // Dry air at 20 °C and 1.01325 bar: 1.204 kg/m3 (tables); the formula's
    // gas constant gives 101.325 x 3.485 / 293.15 = 1.2046.
    EXPECT_NEAR(gas.Density(20, 0, 1.01325), 1.2046, 5e-4);
    EXPECT_NEAR(gas.Density(20, 0, 1.01325), 1.204, 2e-3);
    // Saturation pressure of water: 2.339 kPa at 20 °C, 7.384 kPa at 40 °C,
    // 0.6112 kPa at 0 °C.
    EXPECT_NEAR(gas.SaturationPressure(20), 2.339, 0.02);
    EXPECT_NEAR(gas.SaturationPressure(40), 7.384, 0.05);
    EXPECT_NEAR(gas.SaturationPressure(0), 0.6112, 0.01);
    // Saturated air at 20 °C: humidity ratio about 14.7 g/kg.
    EXPECT_NEAR(gas.HumidityRatio(20, 100, 1.01325), 14.7, 0.3);
    // Humid air is lighter than dry air: 50 % at 20 °C about 1.199 kg/m3.
    const double humid = gas.Density(20, 50, 1.01325);
    EXPECT_LT(humid, gas.Density(20, 0, 1.01325));
    EXPECT_NEAR(humid, 1.199, 3e-3);
    // Specific heat of dry air near 1005 J/(kg K), viscosity near 1.8e-5 Pa s,
    // conductivity near 0.0257 W/(m K) at 20 °C.
    EXPECT_NEAR(gas.SpecificHeat(20, 0, 1.01325), 1005, 10);
    EXPECT_NEAR(gas.DynamicViscosity(20), 1.81e-5, 0.05e-5);
    EXPECT_NEAR(gas.ThermalConductivity(20), 0.0257, 0.001);
}

TEST(HumidAir, HumidityLimitsAndInputErrors) {
    CGas gas;
    EXPECT_EQ(gas.HumidityRatio(20, 150, 1.01325), gas.HumidityRatio(20, 100, 1.01325));
    EXPECT_EQ(gas.HumidityRatio(20, 0, 1.01325), 0);
    EXPECT_EQ(gas.HumidityRatio(20, -5, 1.01325), -99);
    // A negative humidity is an error, not some density.
    EXPECT_EQ(gas.Density(20, -5, 1.01325), CGas::kInputError);
    EXPECT_EQ(gas.SpecificHeat(20, -5, 1.01325), CGas::kInputError);
}

TEST(HumidAir, SaturationPressureFollowsTheSteamTable) {
    CGas gas;
    // Water boils at 100 °C under one standard atmosphere, 101.325 kPa;
    // steam tables: 476.2 kPa at 150 °C, 1554.9 kPa at 200 °C.
    EXPECT_NEAR(gas.SaturationPressure(100), 101.325, 0.1);
    EXPECT_NEAR(gas.SaturationPressure(150), 476.2, 2);
    EXPECT_NEAR(gas.SaturationPressure(200), 1554.9, 3);
}

TEST(HumidAir, VapourAtOrAboveThePressureIsAnInputError) {
    CGas gas;
    // At 200 °C and 50 % the vapour would be at 0.5 x 1554.9 = 777 kPa in air
    // of 101.325 kPa: no air has that, and pure steam's density is not its.
    // Every property that needs the humidity says so instead.
    struct Case {
        double t, phi, bar;
    };
    const Case cases[] = {{200, 50, 1.01325}, {120, 100, 1.0}, {20, 50, 0.0}, {150, 30, 1.01325}};
    for (const Case& c : cases) {
        EXPECT_EQ(gas.HumidityRatio(c.t, c.phi, c.bar), CGas::kInputError) << c.t << " " << c.phi;
        EXPECT_EQ(gas.Density(c.t, c.phi, c.bar), CGas::kInputError) << c.t << " " << c.phi;
        EXPECT_EQ(gas.SpecificHeat(c.t, c.phi, c.bar), CGas::kInputError) << c.t << " " << c.phi;
    }
    // Below the pressure it is still air: 6 % at 200 °C puts 0.06 x 1554.9 =
    // 93.29 kPa of vapour into 101.325 kPa, x = 0.622 x 93.29 / 8.03 kg/kg.
    const double x = gas.HumidityRatio(200, 6, 1.01325);
    EXPECT_NEAR(x, 0.622 * 93.294 / (101.325 - 93.294) * 1000, 10);
    EXPECT_GT(gas.Density(200, 6, 1.01325), 0);
}

TEST(HumidAir, FormulaSwitchPoints) {
    CGas gas;
    const double t450 = 450 - 273.15;
    EXPECT_NEAR(gas.SpecificHeat(t450 + 0.01, 0, 1), ((t450 + 0.01 - 200) * 0.00022 + 1) * 1022, 1e-9);
    const double T = 450;
    EXPECT_NEAR(gas.SpecificHeat(t450, 0, 1), 0.00417 * T * T - 3.798e-6 * T * T * T - 1.45 * T + 1168.8,
                1e-9);
    EXPECT_NEAR(gas.DynamicViscosity(600 - 273.15 + 0.01), 2.717e-8 * 600.01 + 1.4277e-5, 1e-12);
    EXPECT_NEAR(gas.ThermalConductivity(600 - 273.16 + 0.01), (0.05227 * 600.01 + 15.27) * 0.001, 1e-9);
}

TEST(HumidAir, DewPointsInvertTheHumidity) {
    CGas gas;
    // Air at 20 °C, 50 %: dew point about 9.3 °C.
    const double x = gas.HumidityRatio(20, 50, 1.01325);
    EXPECT_NEAR(gas.DewPointFromHumidityRatio(x, 1.01325), 9.3, 0.2);
    const double h = gas.Enthalpy(20, x / 1000, 1.01325);
    EXPECT_NEAR(gas.DewPointFromEnthalpy(20, h, 1.01325), 9.3, 0.2);
    EXPECT_NEAR(gas.RelativeHumidityFromEnthalpy(h, 20, 1.01325), 50, 0.5);
    // Dry air: vapour pressure below 0.00001 Pa.
    EXPECT_EQ(gas.DewPointFromEnthalpy(20, gas.Enthalpy(20, 0, 1.01325), 1.01325), -50);
}

} // namespace
