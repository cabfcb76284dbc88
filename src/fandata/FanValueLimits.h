#pragma once

#include "platform/IntegerPart.h"

#include <optional>

// Bounds that no catalogued fan comes near. A result value outside them comes
// from a damaged or hand-edited project, not from a selection: it is printed
// empty and never converted to an integer.
namespace FanValueLimits {

constexpr int kMaxDiameterMm = 100000; // 100 m
constexpr int kMaxSpeedRpm = 100000;
// No fan draws a gigawatt, no blade tip runs at three times the speed of
// sound, and 200 dB is beyond any sound in air.
constexpr double kMaxShaftPowerW = 1e9;
constexpr double kMaxTipSpeedMs = 1000;
constexpr double kMaxSoundDb = 200;
// Tip clearance and inlet kind are one decimal digit each of the flow-factor
// code (inlet × 10 + tip + 1).
constexpr int kMaxTipClearanceIndex = 9;
constexpr int kMaxInletKind = 9;

// The diameter in whole mm (truncated).
inline std::optional<int> DiameterMm(double mm) {
    return IntegerPart(mm, 0, kMaxDiameterMm);
}

inline std::optional<int> TipClearanceIndex(double stored) {
    return IntegerPart(stored, 0, kMaxTipClearanceIndex);
}

inline std::optional<int> InletKind(double stored) {
    return IntegerPart(stored, 0, kMaxInletKind);
}

// A speed a fan can turn at (rpm), as it is printed with no decimals.
inline bool IsFanSpeed(double rpm) {
    return IntegerPart(rpm, 0, kMaxSpeedRpm).has_value();
}

} // namespace FanValueLimits
