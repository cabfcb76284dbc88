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
    // Rows that took part in the search (complete rows within the rules),
    // in order of power.
    std::vector<int> usedRows;

    // True when both points were found with a positive power and efficiency,
    // and, when speeds count, a positive speed.
    bool IsComplete(bool withRpm) const;
};

// What keeps typed rows from being a motor curve: a value outside its rule,
// or a power an earlier row already has.
struct MotorCurveFault {
    enum Kind { None, Power, Efficiency, Rpm, RepeatedPower };
    Kind kind = None;
    int row = -1;
};

namespace MotorCurve {

// The rules of a point's values: power and speed above 0, the efficiency a
// motor efficiency (ErpBlock::IsMotorEfficiency, as a typed one).
bool IsPower(double kw);
bool IsEfficiency(double percent);
bool IsRpm(double rpm);

// The first fault in grid order: a value given outside its rule (speeds
// only when withRpm), then a row that would take part in the search with
// the power of an earlier such row. Kind None when there is none.
MotorCurveFault FirstFault(const std::vector<MotorCurveRow>& rows, bool withRpm);

// Looks for the points around the power pm among the rows that take part,
// taken in order of power whatever their order in the grid: the row of the
// highest power at most pm is the lower point, the row of the lowest power
// at least pm the upper one. Rows without power or efficiency, without
// speed when withRpm, or with a value outside its rule take no part.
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
