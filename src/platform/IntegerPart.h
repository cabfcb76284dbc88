#pragma once

#include <cmath>
#include <optional>

// The integer part of a stored double, when the value is finite and that
// part lies within [lowest, highest]; nothing otherwise. Casting a double
// outside int's range (or NaN) is undefined in C++, so every double read from
// a file or a result record reaches an integer through here.
inline std::optional<int> IntegerPart(double value, int lowest, int highest) {
    if (!std::isfinite(value))
        return std::nullopt;
    const double whole = std::trunc(value);
    if (whole < lowest || whole > highest)
        return std::nullopt;
    return static_cast<int>(whole);
}
