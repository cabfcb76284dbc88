#pragma once

#include <cmath>

// The distance from the fan at which sound pressure is worked out: a
// listener stands somewhere, so the distance is above 0. Every place that
// takes one (the selection limits, the comparison page, a project file)
// refuses the others with the same words.
namespace NoiseDistance {

constexpr int kTextNotPositive = 190500; // "The distance must be greater than 0."

inline bool IsPossible(double metres) {
    return std::isfinite(metres) && metres > 0;
}

} // namespace NoiseDistance
