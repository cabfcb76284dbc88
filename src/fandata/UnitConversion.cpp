/*
 * Converts between display and base units, with the factor and offset for ordinary units and
 * through the density for the three mass-flow codes.
 */
#include "fandata/UnitConversion.h"

#include <cmath>

namespace UnitConversion {

int MassFlowCode(double factor) {
    // A NaN factor fails this test and is treated as an ordinary unit.
    if (!(factor >= kMassFlowThreshold))
        return 0;
    // A factor of 9999999992 gives code 2 (kg/s); a fraction above the code is dropped.
    const double code = std::trunc(factor - kMassFlowThreshold);
    return code >= 1 && code <= 3 ? static_cast<int>(code) : -1;
}

double ToBase(double display, double factor, double offset, double density) {
    switch (MassFlowCode(factor)) {
    case 0:
        return (display - offset) * (factor == 0 ? 1.0 : factor);
    case 1:
        return display / density;
    case 2:
        // 1 kg/s at 1.2 kg/m3 gives 1 / (1.2 / 3600) = 3000 m3/h.
        return display / (density / kSecondsPerHour);
    case 3:
        return display / (density / kSecondsPerHour * kPoundsPerKilogram);
    default:
        return display;
    }
}

double ToDisplay(double base, double factor, double offset, double density) {
    switch (MassFlowCode(factor)) {
    case 0:
        return base / (factor == 0 ? 1.0 : factor) + offset;
    case 1:
        return base * density;
    case 2:
        return base * (density / kSecondsPerHour);
    case 3:
        return base * (density / kSecondsPerHour * kPoundsPerKilogram);
    default:
        return base;
    }
}

} // namespace UnitConversion
