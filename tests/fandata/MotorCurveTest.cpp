#include "fandata/MotorCurve.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

MotorCurveRow Row(double p, double e) {
    return {p, e, std::nullopt};
}
MotorCurveRow Row(double p, double e, double n) {
    return {p, e, n};
}

const std::vector<MotorCurveRow> kThreePoints = {Row(1, 80), Row(2, 84), Row(3, 86)};

TEST(MotorCurve, BracketAroundTheRequiredPower) {
    struct Case {
        const char* what;
        std::vector<MotorCurveRow> rows;
        double pm;
        bool complete;
        double pLower, pUpper, efficiency; // efficiency in % when complete
    } cases[] = {
        // Halfway between (1, 80) and (2, 84).
        {"between two rows", kThreePoints, 1.5, true, 1, 2, 82},
        // On a row's own power: both points are that row, no 0/0.
        {"on a row", kThreePoints, 2, true, 2, 2, 84},
        {"on the first row", kThreePoints, 1, true, 1, 1, 80},
        {"on the last row", kThreePoints, 3, true, 3, 3, 86},
        // 2.5 kW: 84 + 0.5 x (86 - 84) / 1.
        {"upper half", kThreePoints, 2.5, true, 2, 3, 85},
        {"all rows above", kThreePoints, 0.5, false, 0, 1, 0},
        {"all rows below", kThreePoints, 3.5, false, 3, 0, 0},
        // The row without efficiency is skipped: (1, 80) to (3, 86) at 2 kW.
        {"empty efficiency", {Row(1, 80), {2.0, std::nullopt, std::nullopt}, Row(3, 86)}, 2, true, 1, 3, 83},
        {"empty power", {Row(1, 80), {std::nullopt, 84.0, std::nullopt}, Row(3, 86)}, 2, true, 1, 3, 83},
        // Rows are taken in order of power, whatever their order in the
        // grid: the points around Pm are its neighbours in power. In grid
        // order (3, 1, 2, 0.5 kW) the search took 0.5 and 3 kW:
        // 70 + 1 x 16 / 2.5 = 76.4 %, against 82 % between 1 and 2 kW.
        {"out of order", {Row(3, 86), Row(1, 80), Row(2, 84)}, 1.5, true, 1, 2, 82},
        {"out of order, far rows last",
         {Row(3, 86), Row(1, 80), Row(2, 84), Row(0.5, 70)},
         1.5,
         true,
         1,
         2,
         82},
        // 1.2 kW lies between 1 and 2 kW: 81 + 0.3 x 3 / 0.8 = 82.125 %.
        {"nearest lower row", {Row(1, 80), Row(1.2, 81), Row(2, 84)}, 1.5, true, 1.2, 2, 82.125},
        // 1.8 kW lies between 1.5 and 2 kW, typed last: 80 + 0.5 x 3 / 0.8 = 81.875 %.
        {"nearest upper row typed last", {Row(1, 80), Row(2, 84), Row(1.8, 83)}, 1.5, true, 1, 1.8, 81.875},
        // A row outside the rules of a motor point takes no part.
        {"zero efficiency", {Row(1, 0), Row(2, 84)}, 1.5, false, 0, 2, 0},
        {"efficiency 150 %", {Row(1, 150), Row(2, 84)}, 1.5, false, 0, 2, 0},
        {"no rows", {}, 1.5, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const MotorCurveBracket b = MotorCurve::FindBracket(c.rows, c.pm, false);
        EXPECT_EQ(b.IsComplete(false), c.complete) << c.what;
        EXPECT_EQ(b.lower.power, c.pLower) << c.what;
        EXPECT_EQ(b.upper.power, c.pUpper) << c.what;
        if (c.complete) {
            const double e = MotorCurve::EfficiencyAt(b, c.pm);
            EXPECT_FALSE(std::isnan(e)) << c.what;
            EXPECT_NEAR(e, c.efficiency, 1e-12) << c.what;
        }
    }
}

// The rules of a curve point: power and speed above 0, the efficiency a
// motor efficiency (1 to 99 %), and one point per power among the rows
// that take part. The first fault in grid order is named with its row.
TEST(MotorCurve, FirstFaultNamesTheRowOutsideTheRules) {
    using F = MotorCurveFault;
    const MotorCurveRow noEfficiency{2.0, std::nullopt, std::nullopt};
    struct Case {
        const char* what;
        std::vector<MotorCurveRow> rows;
        bool withRpm;
        F::Kind kind;
        int row;
    } cases[] = {
        {"a curve", {Row(1, 80), Row(2, 84), Row(3, 86)}, false, F::None, -1},
        {"the edges", {Row(0.01, 1), Row(2, 99)}, false, F::None, -1},
        {"efficiency 150 %", {Row(1, 80), Row(2, 150)}, false, F::Efficiency, 1},
        {"efficiency 99.01 %", {Row(1, 99.01)}, false, F::Efficiency, 0},
        {"efficiency 0.99 %", {Row(1, 0.99)}, false, F::Efficiency, 0},
        {"power 0", {Row(1, 80), Row(0, 70)}, false, F::Power, 1},
        {"speed 0 counts with speeds", {Row(1, 80, 1450), Row(2, 84, 0)}, true, F::Rpm, 1},
        {"speed 0 without speeds", {Row(1, 80, 1450), Row(2, 84, 0)}, false, F::None, -1},
        {"a value fault before a repeated power",
         {Row(1, 80), Row(1, 81), Row(3, 150)},
         false,
         F::Efficiency,
         2},
        {"repeated power", {Row(1, 80), Row(2, 84), Row(3, 86), Row(2, 85)}, false, F::RepeatedPower, 3},
        // A row that takes no part repeats no power.
        {"repeated power without efficiency", {Row(1, 80), noEfficiency, Row(2, 84)}, false, F::None, -1},
    };
    for (const Case& c : cases) {
        const MotorCurveFault f = MotorCurve::FirstFault(c.rows, c.withRpm);
        EXPECT_EQ(f.kind, c.kind) << c.what;
        EXPECT_EQ(f.row, c.row) << c.what;
    }
}

TEST(MotorCurve, SkippedRowsAreNotUsed) {
    const std::vector<MotorCurveRow> rows = {
        Row(1, 80, 1480), {2.0, std::nullopt, 1470.0}, Row(3, 86), Row(4, 88, 1450)};
    // Without speeds the row lacking one counts; with speeds it does not.
    EXPECT_EQ(MotorCurve::FindBracket(rows, 2.5, false).usedRows, (std::vector<int>{0, 2, 3}));
    const MotorCurveBracket b = MotorCurve::FindBracket(rows, 2.5, true);
    EXPECT_EQ(b.usedRows, (std::vector<int>{0, 3}));
    ASSERT_TRUE(b.IsComplete(true));
    // 2.5 kW between (1, 1480) and (4, 1450): 1480 - 1.5 x 10.
    EXPECT_NEAR(MotorCurve::RpmAt(b, 2.5), 1465, 1e-9);
    // 80 + 1.5 x 8 / 3.
    EXPECT_NEAR(MotorCurve::EfficiencyAt(b, 2.5), 84, 1e-9);
}

TEST(MotorCurve, SpeedsMustBePositiveWhenTheyCount) {
    const std::vector<MotorCurveRow> rows = {Row(1, 80, 0), Row(2, 84, 1460)};
    EXPECT_FALSE(MotorCurve::FindBracket(rows, 1.5, true).IsComplete(true));
    EXPECT_TRUE(MotorCurve::FindBracket(rows, 1.5, false).IsComplete(false));
}

TEST(MotorCurve, InterpolationOfFlatAndCoincidentPoints) {
    // A flat stretch gives its value (the old form divided by v_up - v_lo).
    EXPECT_EQ(MotorCurve::Interpolate(1.5, 1, 85, 2, 85), 85);
    // Two rows of the same power: the lower row's value.
    EXPECT_EQ(MotorCurve::Interpolate(2, 2, 83, 2, 84), 84);
    EXPECT_EQ(MotorCurve::Interpolate(1.9, 2, 83, 2, 84), 83);
    // A falling speed line: 1460 at 4 kW to 1440 at 6 kW, 1455 at 4.5 kW.
    EXPECT_NEAR(MotorCurve::Interpolate(4.5, 4, 1460, 6, 1440), 1455, 1e-9);
}

} // namespace
