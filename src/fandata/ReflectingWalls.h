#pragma once

#include "platform/IntegerPart.h"

// The reflecting walls near a fan, which raise its sound pressure by 3 dB
// each: a choice of 0 to 3 kept as a double in the project. Every reader of
// that double goes through here, so a value from a damaged project (7, -1,
// NaN) can neither raise a level nor reach an unchecked conversion.
namespace ReflectingWalls {

constexpr int kMax = 3;

// The walls of a value the walls list can hold (a whole number from 0 to
// kMax); nothing for any other value.
inline std::optional<int> Choice(double stored) {
    const std::optional<int> walls = IntegerPart(stored, 0, kMax);
    return walls && *walls == stored ? walls : std::nullopt;
}

// The walls a stored value stands for; any other value counts as none.
inline int Count(double stored) {
    return Choice(stored).value_or(0);
}

} // namespace ReflectingWalls
