/*
 * Converts values between a display unit and base units. An ordinary unit subtracts its offset and
 * multiplies by its factor. A mass-flow unit, marked by a factor at or above
 * UnitTable::kMassFlowThreshold, goes through the density instead, with an hour or pound scale.
 * ConvertToNewUnit chains the two conversions through base units.
 */
#include "document/UnitConversion.h"

#include "fandata/UnitTable.h"

#include <cmath>

namespace {

constexpr double kSecondsPerHour = 3600.0;
constexpr double kPoundsPerKilogram = 2.20462;

// 0 for an ordinary unit, 1..3 for the mass-flow units, -1 for an unknown code.
int MassFlowCode(double factor) {
    // The negated comparison also sends a NaN factor down the ordinary path.
    if (!(factor >= UnitTable::kMassFlowThreshold))
        return 0;
    // A factor of threshold + 2.0 yields code 2. A factor of threshold + 4.0 yields -1, and the
    // value then passes through unchanged.
    const double code = std::trunc(factor - UnitTable::kMassFlowThreshold);
    return code >= 1 && code <= 3 ? static_cast<int>(code) : -1;
}

} // namespace

double ToBaseUnit(double value, double factor, double offset, double density) {
    switch (MassFlowCode(factor)) {
    case 0:
        return (value - offset) * factor;
    case 1:
        return value / density;
    case 2:
        return value / (density / kSecondsPerHour);
    case 3:
        return value / (density / kSecondsPerHour * kPoundsPerKilogram);
    default:
        return value;
    }
}

double FromBaseUnit(double base, double factor, double offset, double density) {
    switch (MassFlowCode(factor)) {
    case 0:
        // Inverse of (value - offset) * factor. For example, factor 1 and offset -273.15 take 20
        // to 293.15 and back to 20.
        return factor == 0 ? base + offset : base / factor + offset;
    case 1:
        return density * base;
    case 2:
        return base * density / kSecondsPerHour;
    case 3:
        return base * density / kSecondsPerHour * kPoundsPerKilogram;
    default:
        return base;
    }
}

double ConvertToNewUnit(double value, const RememberedUnit& old, double newFactor, double newOffset,
                        double density) {
    if (!old.IsSet())
        return value;
    return FromBaseUnit(ToBaseUnit(value, old.factor, old.offset, density), newFactor, newOffset, density);
}
