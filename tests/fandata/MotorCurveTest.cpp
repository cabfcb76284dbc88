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
        // Rows in grid order, not sorted: the last row at or below Pm is the
        // lower point, the first at or above it the upper one.
        {"out of order", {Row(3, 86), Row(1, 80), Row(2, 84)}, 1.5, true, 1, 3, 81.5},
        {"later lower row wins", {Row(1, 80), Row(1.2, 81), Row(2, 84)}, 1.5, true, 1.2, 2, 82.125},
        {"first upper row wins", {Row(1, 80), Row(2, 84), Row(1.8, 83)}, 1.5, true, 1, 2, 82},
        {"zero efficiency is missing", {Row(1, 0), Row(2, 84)}, 1.5, false, 1, 2, 0},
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
