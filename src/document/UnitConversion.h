#pragma once

#include "fandata/UnitInfo.h"

// The one rule by which a value typed in a display unit reaches base units,
// and back. factor and offset are the unit row's EquivalentValue and OFFSET;
// a factor of 9999999990 + code (1 kg/h, 2 kg/s, 3 lb/s) is a mass flow,
// converted through density (kg/m3). Any other mass-flow code leaves the
// value as it is.
double ToBaseUnit(double value, double factor, double offset, double density);
inline double ToBaseUnit(double value, const UnitInfo& unit, double density) {
    return ToBaseUnit(value, unit.dEquivalentValue, unit.dOffset, density);
}
// The inverse; a factor of 0 (a broken row) only adds the offset.
double FromBaseUnit(double base, double factor, double offset, double density);

// A unit choice remembered when a unit list opens: factor -1 means nothing
// is remembered.
struct RememberedUnit {
    double factor = -1.0;
    double offset = -1.0;
    bool IsSet() const { return factor != -1.0; }
};

// A value shown in the remembered unit, re-expressed in the new unit
// (newFactor, newOffset). Without a remembered unit the value is unchanged.
double ConvertToNewUnit(double value, const RememberedUnit& old, double newFactor, double newOffset,
                        double density);
