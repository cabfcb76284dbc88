#pragma once

#include "fandata/FanValueLimits.h"

#include <array>

// What each selection limit (the project's m_dLimits, the limits dialog)
// may be, in base units. 0 switches a limit off; above the highest no fan
// comes. Every door a limit comes in by takes it under these ranges: the
// limits dialog and a project file.
namespace SelectionLimits {

struct Range {
    double lowest;
    double highest;
};

constexpr int kCount = 7;

// By slot: minimum efficiency %, maximum shaft power W, maximum diameter mm,
// maximum tip speed m/s, maximum and minimum speed rpm, maximum sound level dB.
constexpr std::array<Range, kCount> kRanges = {{
    {0, 100},
    {0, FanValueLimits::kMaxShaftPowerW},
    {0, FanValueLimits::kMaxDiameterMm},
    {0, FanValueLimits::kMaxTipSpeedMs},
    {0, FanValueLimits::kMaxSpeedRpm},
    {0, FanValueLimits::kMaxSpeedRpm},
    {0, FanValueLimits::kMaxSoundDb},
}};

// Written so that a NaN fails.
constexpr bool IsPossible(int slot, double value) {
    const Range& r = kRanges[static_cast<size_t>(slot)];
    return value >= r.lowest && value <= r.highest;
}

} // namespace SelectionLimits
