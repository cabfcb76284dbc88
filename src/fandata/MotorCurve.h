#pragma once

#include <optional>
#include <vector>

// One row of a motor curve as the user types it: shaft power (kW),
// efficiency (%) and speed (rpm). A value left empty is absent.
struct MotorCurveRow {
    std::optional<double> power;
    std::optional<double> efficiency;
    std::optional<double> rpm;
};

// A point of the curve taken for interpolation; all zero when none was found.
struct MotorCurvePoint {
    double power = 0;
    double efficiency = 0;
    double rpm = 0;
};

// The points on either side of a required motor power.
struct MotorCurveBracket {
    MotorCurvePoint lower;
    MotorCurvePoint upper;
    // Rows that took part in the search (complete rows), in row order.
    std::vector<int> usedRows;

    // True when both points were found with a positive power and efficiency,
    // and, when speeds count, a positive speed.
    bool IsComplete(bool withRpm) const;
};

namespace MotorCurve {

// Looks for the points around the power pm, taking the rows in their order
// (they are not sorted): a row whose power is at most pm becomes the lower
// point (the last such row wins), the first row whose power is at least pm
// the upper one. Rows without power or efficiency, or without speed when
// withRpm, are skipped.
MotorCurveBracket FindBracket(const std::vector<MotorCurveRow>& rows, double pm, bool withRpm);

// The value at pm on the straight line through (pLower, vLower) and
// (pUpper, vUpper). Points of the same power (pm on a row's own power) give
// that point's value instead of dividing by zero.
double Interpolate(double pm, double pLower, double vLower, double pUpper, double vUpper);

inline double EfficiencyAt(const MotorCurveBracket& b, double pm) {
    return Interpolate(pm, b.lower.power, b.lower.efficiency, b.upper.power, b.upper.efficiency);
}
inline double RpmAt(const MotorCurveBracket& b, double pm) {
    return Interpolate(pm, b.lower.power, b.lower.rpm, b.upper.power, b.upper.rpm);
}

} // namespace MotorCurve
