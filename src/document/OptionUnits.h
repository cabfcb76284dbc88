#pragma once

#include "fandata/QuantityType.h"

#include <array>

// The display units chosen in the preferences rather than on the form: the
// quantity type, its "Options" setting and the unit id used without one.
struct OptionUnit {
    Quantity::Type type;
    const char* key;
    int defaultId;
};
inline constexpr std::array<OptionUnit, 6> kOptionUnits = {{
    {Quantity::Power, "POWERUM", 62},
    {Quantity::Density, "DENSITYUM", 108},
    {Quantity::Force, "FORZAUM", 134},
    {Quantity::Torque, "TORQUEUM", 136},
    {Quantity::Velocity, "SPEEDUM", 36},
    {Quantity::Distance, "DISTANCEUM", 138},
}};
