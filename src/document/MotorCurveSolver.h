#pragma once

#include "fandata/MotorCurve.h"

#include <vector>

class CTARVIKDoc;

// What a typed motor curve gives for the fan under the ErP check.
struct MotorCurveSolution {
    bool ok = false;               // a motor efficiency was found
    double pm = 0;                 // motor power the fan needs, kW
    double rpm = 0;                // motor (and fan) speed at pm; 0 with a speed drive
    double motorEfficiency = 0;    // fraction
    int steps = 0;                 // speed-iteration steps (hints HINT_MOTOR_RPM sent in the loop)
    MotorCurveBracket firstSearch; // the search at the starting power: its rows are the ones drawn
};

namespace MotorCurveSolver {

// The most speed-iteration steps, and the speed change (rpm) below which the
// speeds of motor and fan agree.
constexpr int kMaxSteps = 100;
constexpr double kSpeedTolerance = 0.01;

// Works out the motor efficiency of the document's ErP block from a motor
// curve at the power the fan needs at its best point (shaft power over the
// transmission efficiency), and stores it (0 when the curve gives none, or
// when its rows are no motor curve: MotorCurve::FirstFault).
//
// Without a speed drive the fan runs at the motor's speed, which depends on
// the load: the current result's speed is set to the motor speed the curve
// gives at that power, HINT_MOTOR_RPM asks the comparison page to recompute
// the best point at that speed, and so on until the speed changes by less
// than kSpeedTolerance. The result's speed is then put back and
// HINT_MOTOR_RPM_FINAL (or HINT_MOTOR_RPM when the fan gave no power) sent
// once. The best-point fields keep the values of the last step.
MotorCurveSolution Solve(CTARVIKDoc& doc, const std::vector<MotorCurveRow>& rows);

} // namespace MotorCurveSolver
