#pragma once

#include <array>

// Standard motor tables by pole index (1 = 2 poles, 2 = 4, 3 = 6, 4 = 8).
namespace MotorTables {

constexpr int kPowers = 67;
constexpr int kFrames = 24;

// Rated powers in kW, ascending, 67 per pole index (trailing zeros pad the
// shorter lists).
const std::array<double, kPowers>& Powers(int poleIndex);
// Frame designations paired with the first 24 powers.
const std::array<const char*, kFrames>& Frames(int poleIndex);

// Highest speed (rpm) that still belongs to a pole index, and the nominal
// motor speed used for the drive frequency.
double SpeedThreshold(int poleIndex, bool mains60Hz);
double NominalSpeed(int poleIndex, bool mains60Hz);

} // namespace MotorTables
