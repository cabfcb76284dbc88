#include "document/AirDensity.h"

#include "fandata/Gas.h"
#include "fandata/NumberFormat.h"

#include <cmath>

double StandardAtmospherePressure(double altitudeM) {
    return 101325.0 * std::pow(288.15 / (288.15 - 0.0065 * altitudeM), -5.25588);
}

double OperatingAirDensity(const CGas& gas, double t, double phi, double altitudeM, double depressionPa) {
    const double bar = (StandardAtmospherePressure(altitudeM) - depressionPa) / 100000.0;
    return RoundTo(gas.Density(t, phi, bar), 3);
}

AirInput ImpossibleAirInput(const CGas& gas, double t, double phi, double altitudeM, double depressionPa) {
    using namespace AirLimits;
    // Written so that a NaN fails each test.
    if (!(t > kLowestTemperatureC) || !std::isfinite(t))
        return AirInput::Temperature;
    if (!(altitudeM >= kLowestAltitudeM && altitudeM <= kHighestAltitudeM))
        return AirInput::Altitude;
    if (!(phi >= kLowestHumidity && phi <= gas.MaxRelativeHumidity()))
        return AirInput::Humidity;
    const double rho = OperatingAirDensity(gas, t, phi, altitudeM, depressionPa);
    if (!(StandardAtmospherePressure(altitudeM) - depressionPa > 0) || !(rho > 0) || !std::isfinite(rho))
        return AirInput::Pressure;
    return AirInput::None;
}
