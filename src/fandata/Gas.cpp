/*
 * Works out moist-air properties from empirical fits. Each humid property goes through
 * HumidityRatio, so its input-error sentinel passes unchanged to Density and SpecificHeat. The
 * dew-point functions either invert the saturation fit or bisect over HumidityRatio at 100 %.
 */
#include "fandata/Gas.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kKelvin = 273.15;
constexpr double kMolarRatio = 0.622;

} // namespace

double CGas::SaturationPressure(double t) const {
    return std::exp(16.826686 * t / (t + 228.73733) + 6.4075) / 1000;
}

double CGas::HumidityRatio(double t, double phi, double p) const {
    if (phi < 0)
        return kInputError;
    if (phi == 0)
        return 0;
    phi = std::min(phi, MaxRelativeHumidity());
    // p is in bar, so 100 × p is kPa, the unit SaturationPressure returns.
    const double total = 100 * p; // kPa
    const double pv = SaturationPressure(t) * phi / 100;
    // Vapour at or above the whole pressure is no humid air (200 degrees C
    // at 50 % puts 778 kPa of vapour into 101 kPa): an input error, never
    // the steam it tends to.
    if (!(pv < total))
        return kInputError;
    // Multiplying by 1000 gives g/kg: 1 kPa of vapour at 101.325 kPa gives 0.622 × 1 / 100.325 ×
    // 1000 ≈ 6.2 g/kg.
    return kMolarRatio * pv / (total - pv) * 1000;
}

double CGas::Density(double t, double phi, double p) const {
    if (phi < 0)
        return kInputError;
    // Dry density: 1.01325 bar at 20 °C gives 101.325 × 3.485 / 293.15 ≈ 1.205 kg/m3.
    const double rho0 = 100 * p * 3.485 / (t + kKelvin);
    if (phi == 0)
        return rho0;
    const double ratio = HumidityRatio(t, phi, p);
    // Exact comparison works because HumidityRatio returns the sentinel itself, never a computed
    // value.
    if (ratio == kInputError)
        return kInputError;
    const double x = ratio / 1000;
    return kMolarRatio * rho0 * (1 + x) / (kMolarRatio + x);
}

double CGas::SpecificHeat(double t, double phi, double p) const {
    if (phi < 0)
        return kInputError;
    const double T = t + kKelvin;
    // Above 450 K (about 177 °C) a linear formula replaces the cubic one.
    const double cp = T > 450 ? ((t - 200) * 0.00022 + 1) * 1022
                              : 0.00417 * T * T - 3.798e-6 * T * T * T - 1.45 * T + 1168.8;
    if (phi == 0)
        return cp;
    const double ratio = HumidityRatio(t, phi, p);
    if (ratio == kInputError)
        return kInputError;
    const double x = ratio / 1000;
    return ((1835 - 3.67e-7 * t) * x + cp) / (x + 1);
}

double CGas::ThermalConductivity(double t) const {
    const double T = t + 273.16;
    if (T > 600)
        return (0.05227 * T + 15.27) * 0.001;
    return 9.814e-5 * T - 3.381e-8 * T * T - 1.308e-4;
}

double CGas::DynamicViscosity(double t, double) const {
    const double T = t + kKelvin;
    if (T < 600)
        return 6.605e-8 * T - 2.858e-11 * T * T + 1.2e-6;
    return 2.717e-8 * T + 1.4277e-5;
}

double CGas::Enthalpy(double t, double x, double p) const {
    return SpecificHeat(t, 0, p) * t + (0.46 * t + 595) * x * 4185;
}

double CGas::HumidityRatioFromEnthalpy(double t, double h, double p) const {
    return (h - SpecificHeat(t, 0, p) * t) / ((0.46 * t + 595) * 4185);
}

double CGas::DewPointFromEnthalpy(double t, double h, double p) const {
    const double x = HumidityRatioFromEnthalpy(t, h, p);
    const double pv = x * 100 * p / (kMolarRatio + x) * 1000; // Pa
    if (pv < 0.00001)
        return -50;
    const double lnPv = std::log(pv);
    // Solves the SaturationPressure fit for t given ln of pv in Pa, giving the temperature at
    // which this vapour saturates.
    const double td = (6.4075 - lnPv) * 228.73733 / (lnPv - 23.234186);
    // A dew point within 0.001 of t is reported as t itself.
    return std::fabs(td - t) < 0.001 ? t : td;
}

double CGas::DewPointFromHumidityRatio(double x, double p) const {
    // Bisects between -50 and 80 °C, as saturated humidity ratio rises with t. It stops within
    // 0.01 g/kg or once the interval is under 0.001, so an x beyond the range ends at one end of
    // it.
    double lo = -50, hi = 80, t = 15;
    double c = HumidityRatio(t, 100, p);
    while (std::fabs(c - x) >= 0.01 && hi - lo >= 0.001) {
        if (c > x)
            hi = t;
        else
            lo = t;
        t = (lo + hi) / 2;
        c = HumidityRatio(t, 100, p);
    }
    return t;
}

double CGas::RelativeHumidityFromEnthalpy(double h, double t, double p) const {
    const double x = HumidityRatioFromEnthalpy(t, h, p);
    return 100 * (x * 100 * p / (kMolarRatio + x)) / SaturationPressure(t);
}
