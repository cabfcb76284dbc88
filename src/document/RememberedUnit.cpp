/*
 * Re-expresses a value from a remembered unit in a new one by passing through the base unit.
 */
#include "document/RememberedUnit.h"

double ConvertToNewUnit(double value, const RememberedUnit& old, double newFactor, double newOffset,
                        double density) {
    if (!old.IsSet())
        return value;
    return UnitConversion::ToDisplay(UnitConversion::ToBase(value, old.factor, old.offset, density),
                                     newFactor, newOffset, density);
}
