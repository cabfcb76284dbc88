#pragma once

#include "fandata/UnitConversion.h"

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
