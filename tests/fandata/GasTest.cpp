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

TEST(HumidAir, VapourAtOrAboveThePressureStaysFinite) {
    CGas gas;
    // At 120 °C saturation (198.5 kPa) exceeds 1 bar: the vapour is held just
    // below the total pressure; the density tends to that of steam, 0.622
    // times the dry value.
    const double x = gas.HumidityRatio(120, 100, 1.0);
    EXPECT_TRUE(std::isfinite(x));
    EXPECT_GT(x, 0);
    const double rho = gas.Density(120, 100, 1.0);
    EXPECT_TRUE(std::isfinite(rho));
    EXPECT_NEAR(rho, 0.622 * gas.Density(120, 0, 1.0), 1e-3);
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
