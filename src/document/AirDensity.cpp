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
