// The motor-curve calculation of the ErP check against a fake fan that
// answers the speed hints as the comparison page does: it recomputes the
// best-point power of the current result at the speed written into it.

#include "document/MotorCurveSolver.h"
#include "document/TARVIKDoc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace {

MotorCurveRow Row(double p, double e, double n) {
    return {p, e, n};
}

// A motor whose speed falls with the load, as an induction motor's does.
const std::vector<MotorCurveRow> kMotor = {Row(2, 80, 1480), Row(4, 84, 1460), Row(6, 86, 1440),
                                           Row(8, 86.5, 1420)};

class FakeFan : public ::testing::Test {
protected:
    void SetUp() override {
        doc.m_arrResults.resize(2);
        doc.m_arrResults[1][FMR_SPEED] = nStart;
        doc.m_shown.SetCurrent(1);
        doc.m_erp.m_dErpBestPower = p0;
        doc.m_erp.m_nErpSpeedDrive = 0;
        doc.m_erp.m_nErpTransmission = 0;
        QObject::connect(&doc, &CTARVIKDoc::UpdateHint, [this](int hint) {
            hints.push_back(hint);
            if (hint == HINT_MOTOR_RPM)
                respond();
        });
        // Fan law: shaft power grows with the cube of the speed.
        respond = [this] {
            const double n = doc.m_arrResults[1][FMR_SPEED].toDouble();
            doc.m_erp.m_dErpBestPower = p0 * std::pow(n / nStart, 3);
        };
    }
    int Count(int hint) const { return static_cast<int>(std::count(hints.begin(), hints.end(), hint)); }

    CTARVIKDoc doc;
    double nStart = 1400; // rpm
    double p0 = 4;        // kW at nStart
    std::vector<int> hints;
    std::function<void()> respond;
};

TEST_F(FakeFan, SpeedIterationConvergesOnTheMotorCurve) {
    const MotorCurveSolution s = MotorCurveSolver::Solve(doc, kMotor);
    ASSERT_TRUE(s.ok);
    // Worked by hand: on the stretch (4 kW, 1460 rpm)-(6 kW, 1440 rpm) the
    // motor runs at n = 1460 - 10 (P - 4) and the fan needs
    // P = 4 (n / 1400)^3; they meet at n = 1455.09 rpm, P = 4.4910 kW, where
    // the motor efficiency is 84 + (4.4910 - 4) = 84.491 %.
    EXPECT_NEAR(s.rpm, 1455.09, 0.02);
    EXPECT_NEAR(s.pm, 4.4910, 0.0005);
    EXPECT_NEAR(s.motorEfficiency, 0.84491, 0.00001);
    EXPECT_EQ(doc.m_erp.m_dErpMotorEfficiency, s.motorEfficiency);
    EXPECT_GE(s.steps, 2);
    EXPECT_LT(s.steps, MotorCurveSolver::kMaxSteps);
    // The result's speed is put back; the best point keeps its last step.
    EXPECT_EQ(doc.m_arrResults[1][FMR_SPEED].toDouble(), nStart);
    EXPECT_NEAR(doc.m_erp.m_dErpBestPower, 4.4910, 0.0005);
    // One speed hint per step, then the final hint once, last.
    EXPECT_EQ(Count(HINT_MOTOR_RPM), s.steps);
    EXPECT_EQ(Count(HINT_MOTOR_RPM_FINAL), 1);
    EXPECT_EQ(hints.back(), HINT_MOTOR_RPM_FINAL);
    // The first search (the rows drawn) took every complete row.
    EXPECT_EQ(s.firstSearch.usedRows, (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(FakeFan, FanAlreadyAtTheMotorSpeedMakesNoStep) {
    // At 4 kW the curve gives 1460 rpm, the speed the fan already has.
    doc.m_arrResults[1][FMR_SPEED] = 1460.0;
    nStart = 1460;
    const MotorCurveSolution s = MotorCurveSolver::Solve(doc, kMotor);
    ASSERT_TRUE(s.ok);
    EXPECT_EQ(s.steps, 0);
    EXPECT_EQ(hints, (std::vector<int>{HINT_MOTOR_RPM_FINAL}));
    EXPECT_EQ(doc.m_arrResults[1][FMR_SPEED].toDouble(), 1460.0);
    EXPECT_NEAR(s.motorEfficiency, 0.84, 1e-12);
    EXPECT_EQ(s.rpm, 1460);
}

TEST_F(FakeFan, FanWithoutPowerEndsWithoutEfficiency) {
    respond = [this] { doc.m_erp.m_dErpBestPower = 0; };
    const MotorCurveSolution s = MotorCurveSolver::Solve(doc, kMotor);
    EXPECT_FALSE(s.ok);
    EXPECT_EQ(s.pm, 0);
    EXPECT_EQ(doc.m_erp.m_dErpMotorEfficiency, 0);
    EXPECT_EQ(doc.m_arrResults[1][FMR_SPEED].toDouble(), nStart);
    // No final-speed hint: the last hint asks for a plain recomputation.
    EXPECT_EQ(hints, (std::vector<int>{HINT_MOTOR_RPM, HINT_MOTOR_RPM}));
}

TEST_F(FakeFan, IterationStopsAfterTheMostSteps) {
    // A fan that never settles: its power swings between the curve's ends.
    bool high = false;
    respond = [this, &high] {
        high = !high;
        doc.m_erp.m_dErpBestPower = high ? 7 : 3;
    };
    const MotorCurveSolution s = MotorCurveSolver::Solve(doc, kMotor);
    EXPECT_EQ(s.steps, MotorCurveSolver::kMaxSteps);
    EXPECT_EQ(Count(HINT_MOTOR_RPM), MotorCurveSolver::kMaxSteps);
    EXPECT_EQ(Count(HINT_MOTOR_RPM_FINAL), 1);
    EXPECT_EQ(doc.m_arrResults[1][FMR_SPEED].toDouble(), nStart);
}

TEST_F(FakeFan, SpeedLeavingTheCurveStopsTheIteration) {
    // The fan's power at the motor's speed lies beyond the last point.
    respond = [this] { doc.m_erp.m_dErpBestPower = 9; };
    const MotorCurveSolution s = MotorCurveSolver::Solve(doc, kMotor);
    EXPECT_FALSE(s.ok);
    EXPECT_EQ(s.steps, 1);
    EXPECT_EQ(doc.m_erp.m_dErpMotorEfficiency, 0);
    EXPECT_EQ(doc.m_arrResults[1][FMR_SPEED].toDouble(), nStart);
    EXPECT_EQ(hints, (std::vector<int>{HINT_MOTOR_RPM, HINT_MOTOR_RPM_FINAL}));
}

TEST_F(FakeFan, WithASpeedDriveNothingIterates) {
    // Rows (1, 80), (2, 84), (3, 86) at 1.5 kW: 82 %.
    doc.m_erp.m_nErpSpeedDrive = 1;
    doc.m_erp.m_dErpBestPower = 1.5;
    const std::vector<MotorCurveRow> rows = {
        {1.0, 80.0, std::nullopt}, {2.0, 84.0, std::nullopt}, {3.0, 86.0, std::nullopt}};
    const MotorCurveSolution s = MotorCurveSolver::Solve(doc, rows);
    ASSERT_TRUE(s.ok);
    EXPECT_NEAR(s.motorEfficiency, 0.82, 1e-12);
    EXPECT_EQ(s.rpm, 0);
    EXPECT_TRUE(hints.empty());
}

TEST_F(FakeFan, TransmissionRaisesTheMotorPower) {
    // A high-efficiency transmission at 4 kW: 0.01 x 4 + 0.93 = 0.97, so the
    // motor gives 4 / 0.97 = 4.1237 kW (with a speed drive, no iteration).
    doc.m_erp.m_nErpSpeedDrive = 1;
    doc.m_erp.m_nErpTransmission = 2;
    const MotorCurveSolution s = MotorCurveSolver::Solve(doc, kMotor);
    ASSERT_TRUE(s.ok);
    EXPECT_NEAR(doc.m_erp.m_dErpTransmissionEfficiency, 0.97, 1e-12);
    EXPECT_NEAR(s.pm, 4.1237, 0.0001);
    EXPECT_NEAR(s.motorEfficiency, (84 + (4.1237 - 4)) / 100, 1e-6);
}

TEST_F(FakeFan, MissingPointsOrResultGiveNoEfficiency) {
    doc.m_erp.m_dErpMotorEfficiency = 0.9;
    // All rows above the power.
    EXPECT_FALSE(MotorCurveSolver::Solve(doc, {Row(5, 85, 1450), Row(6, 86, 1440)}).ok);
    EXPECT_EQ(doc.m_erp.m_dErpMotorEfficiency, 0);
    EXPECT_TRUE(hints.empty());
    // No current result to iterate on: refused, not read past the list.
    doc.m_erp.m_dErpMotorEfficiency = 0.9;
    doc.m_shown.SetCurrent(7);
    EXPECT_FALSE(MotorCurveSolver::Solve(doc, kMotor).ok);
    EXPECT_EQ(doc.m_erp.m_dErpMotorEfficiency, 0);
    EXPECT_TRUE(hints.empty());
}

} // namespace
