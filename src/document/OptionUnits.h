#pragma once

#include "fandata/QuantityType.h"
#include "platform/ProfileKeys.h"

#include <array>

// The display units chosen in the preferences rather than on the form: the
// quantity type and the setting that holds its unit id (with the unit used
// without one).
struct OptionUnit {
    Quantity::Type type;
    IntOption option;
};
inline constexpr std::array<OptionUnit, 6> kOptionUnits = {{
    {Quantity::Power, ProfileKeys::kPowerUnit},
    {Quantity::Density, ProfileKeys::kDensityUnit},
    {Quantity::Force, ProfileKeys::kForceUnit},
    {Quantity::Torque, ProfileKeys::kTorqueUnit},
    {Quantity::Velocity, ProfileKeys::kVelocityUnit},
    {Quantity::Distance, ProfileKeys::kDistanceUnit},
}};
