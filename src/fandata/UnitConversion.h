#pragma once

#include "fandata/UnitInfo.h"

// The one rule between a display unit and the base unit of its quantity.
// factor and offset are the unit row's EquivalentValue (base units per
// display unit) and OFFSET: display = base / factor + offset. A factor of
// 9999999990 + code is a mass flow converted through density (kg/m3): code 1
// kg/h, 2 kg/s, 3 lb/s; any other code leaves the value as it is.
//
// A factor of 0 is a broken unit row: it is read as 1 (only the offset
// applies) in both directions, so a typed value never collapses to 0 and a
// shown value never becomes infinite, and the two stay each other's inverse.
namespace UnitConversion {

constexpr double kMassFlowThreshold = 9999999990.0;
constexpr double kSecondsPerHour = 3600.0;
constexpr double kPoundsPerKilogram = 2.20462;

// 0 for an ordinary unit, 1..3 for the mass-flow units, -1 for an unknown code.
int MassFlowCode(double factor);

// A value shown in the unit, in base units.
double ToBase(double display, double factor, double offset, double density);
// A base value, in the unit.
double ToDisplay(double base, double factor, double offset, double density);

inline double ToBase(double display, const UnitInfo& unit, double density) {
    return ToBase(display, unit.dEquivalentValue, unit.dOffset, density);
}
inline double ToDisplay(double base, const UnitInfo& unit, double density) {
    return ToDisplay(base, unit.dEquivalentValue, unit.dOffset, density);
}

} // namespace UnitConversion
