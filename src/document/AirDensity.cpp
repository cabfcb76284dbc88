/*
 * Turns temperature, humidity, altitude and inlet depression into an operating air density, and
 * names the input that makes no air. The absolute pressure always comes from the standard
 * atmosphere at the altitude less the depression. The density and the vapour limit both use it,
 * one in bar and one in kPa. ImpossibleAirInput runs its checks in a fixed order, so the input it
 * names is the first one at fault.
 */
#include "document/AirDensity.h"

#include "fandata/Gas.h"
#include "fandata/NumberFormat.h"

#include <algorithm>
#include <cmath>

double StandardAtmospherePressure(double altitudeM) {
    // At 0 m the ratio is 1 and the result is 101325 Pa; at 1000 m the ratio is 1.0231, and
    // raising it to -5.25588 gives about 0.887, so about 89870 Pa.
    return 101325.0 * std::pow(288.15 / (288.15 - 0.0065 * altitudeM), -5.25588);
}

double OperatingAirDensity(const CGas& gas, double t, double phi, double altitudeM, double depressionPa) {
    // Pa divided by 100000 gives the bar that the gas's Density takes.
    const double bar = (StandardAtmospherePressure(altitudeM) - depressionPa) / 100000.0;
    return RoundTo(gas.Density(t, phi, bar), 3);
}

// Written so that a NaN fails each test.
bool AirLimits::IsPossibleTemperature(double t) {
    return t > kLowestTemperatureC && std::isfinite(t);
}

bool AirLimits::IsPossibleAltitude(double altitudeM) {
    return altitudeM >= kLowestAltitudeM && altitudeM <= kHighestAltitudeM;
}

bool AirLimits::IsPossibleDensity(double rho) {
    return rho > 0 && std::isfinite(rho);
}

double AirLimits::VapourHumidity(const CGas& gas, double t, double altitudeM, double depressionPa) {
    const double pressureKPa = (StandardAtmospherePressure(altitudeM) - depressionPa) / 1000;
    return 100 * pressureKPa / gas.SaturationPressure(t);
}

bool AirLimits::IsPossibleHumidity(const CGas& gas, double phi, double t, double altitudeM,
                                   double depressionPa) {
    return phi >= kLowestHumidity && phi <= gas.MaxRelativeHumidity() &&
           phi < VapourHumidity(gas, t, altitudeM, depressionPa);
}

double AirLimits::HighestHumidity(const CGas& gas, double t, double altitudeM, double depressionPa) {
    const double vapour = VapourHumidity(gas, t, altitudeM, depressionPa);
    if (vapour > gas.MaxRelativeHumidity())
        return gas.MaxRelativeHumidity();
    // A vapour limit of 6.537 gives 6.53; a limit that lies exactly on a step gives the step
    // below, because the humidity must stay under the limit.
    const double named = std::floor(vapour / kHumidityStep) * kHumidityStep;
    return std::max(named < vapour ? named : named - kHumidityStep, kLowestHumidity);
}

AirInput ImpossibleAirInput(const CGas& gas, double t, double phi, double altitudeM, double depressionPa) {
    using namespace AirLimits;
    if (!IsPossibleTemperature(t))
        return AirInput::Temperature;
    if (!IsPossibleAltitude(altitudeM))
        return AirInput::Altitude;
    if (!(phi >= kLowestHumidity && phi <= gas.MaxRelativeHumidity()))
        return AirInput::Humidity;
    // This is checked before the vapour test: with no absolute pressure VapourHumidity is 0 or
    // less, so every humidity would be named instead. The negated form also catches a NaN.
    if (!(StandardAtmospherePressure(altitudeM) - depressionPa > 0))
        return AirInput::Pressure;
    // The vapour must leave room for the air: at 200 degrees C and 50 % it
    // would be at 778 kPa in air of 101 kPa.
    if (!IsPossibleHumidity(gas, phi, t, altitudeM, depressionPa))
        return AirInput::Humidity;
    if (!IsPossibleDensity(OperatingAirDensity(gas, t, phi, altitudeM, depressionPa)))
        return AirInput::Pressure;
    return AirInput::None;
}
