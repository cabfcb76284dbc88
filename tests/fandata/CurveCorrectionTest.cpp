#include "SeriesFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Two rows of one blade type (id 5): row 0 at blade angle 7, row 1 at angle 8,
// each with its own flow factor for tip-clearance index 1 (code 2).
class CorrectedSeries : public ::testing::Test {
protected:
    void SetUp() override {
        coeffs.m_arrRelPortate = {{5, 7, 2, 1.1}, {5, 8, 2, 1.0}, {5, 7, 13, 1.1}, {5, 8, 13, 1.0}};
        // Tip-clearance index 1: factor 0.9 + 0.1·x (1 at point 0, 0.95 at x = 0.5).
        coeffs.SetCoeffVent(3, 3, 0.9);
        coeffs.SetCoeffVent(3, 4, 0.1);
        // Tip-clearance index 2: factor 0.8 + 0.2·x.
        coeffs.SetCoeffVent(3, 7, 0.8);
        coeffs.SetCoeffVent(3, 8, 0.2);
        // Inlet kind 1 multiplies the static pressure by 0.8.
        coeffs.SetCoeffVent(3, 11, 0.8);

        fan.SetCoefficients(&coeffs);
        fan.m_strSerie = "AX";
        fan.m_nIdTipoPala = 5;
        fan.m_arrParam.push_back(MakeRow("AX", 500, 7, "25"));
        fan.m_arrParam.push_back(MakeRow("AX", 500, 8, "30"));
        for (const ParametriSerie& p : fan.m_arrParam)
            g_mapDatFan.insert(p.strKey, MakeTestCurve());
    }
    CurveMapGuard guard;
    EngineCoefficients coeffs;
    PLXFan fan;
};

TEST_F(CorrectedSeries, FlowFactorScalesFlowsAndDynamicPressures) {
    // Row 0 is the one loaded: its angle's factor 1.1 applies, not the last row's 1.0.
    ASSERT_TRUE(fan.SetKey(fan.GetRowKey(0), 0, 1, 0));
    const auto& t = fan.m_curve.table;
    // Point 0 (x = 1): Ps unchanged, Pd 50·1.21, Pt = 100 + 60.5, η = 160.5·2.42/(0.5·10).
    EXPECT_NEAR(t[0][CDatFan::Flow], 2.42, 1e-12);
    EXPECT_NEAR(t[0][CDatFan::StaticPressure], 100, 1e-9);
    EXPECT_NEAR(t[0][CDatFan::DynamicPressure], 60.5, 1e-9);
    EXPECT_NEAR(t[0][CDatFan::TotalPressure], 160.5, 1e-9);
    EXPECT_NEAR(t[0][CDatFan::Power], 0.5, 1e-12);
    EXPECT_NEAR(t[0][CDatFan::Efficiency], 77.682, 1e-9);
    // Point 11 (x = 0.5): Ps 320·0.95 = 304, Pt = 364.5, η = 364.5·1.21/5.
    EXPECT_NEAR(t[11][CDatFan::Flow], 1.21, 1e-12);
    EXPECT_NEAR(t[11][CDatFan::StaticPressure], 304, 1e-9);
    EXPECT_NEAR(t[11][CDatFan::DynamicPressure], 60.5, 1e-9);
    EXPECT_NEAR(t[11][CDatFan::Efficiency], 88.209, 1e-9);
    EXPECT_EQ(t[11][CDatFan::TestSpeed], 1000);
    EXPECT_NEAR(fan.m_dQMax, 2.42 * 3600, 1e-9);
    EXPECT_NEAR(fan.m_dQMin, 1.21 * 3600, 1e-9);
}

TEST_F(CorrectedSeries, InletKindCorrectsStaticPressure) {
    // Code 13 = inlet 1, tip index 2: Ps·(0.8 + 0.2·x)·0.8.
    ASSERT_TRUE(fan.SetKey(fan.GetRowKey(0), 0, 2, 1));
    EXPECT_NEAR(fan.m_curve.table[0][CDatFan::StaticPressure], 100 * 1.0 * 0.8, 1e-9);
    EXPECT_NEAR(fan.m_curve.table[11][CDatFan::StaticPressure], 320 * 0.9 * 0.8, 1e-9);
}

TEST_F(CorrectedSeries, FactorOfExactlyOneLeavesTheCurveAsStored) {
    const CDatFan stored = MakeTestCurve();
    for (auto [tip, inlet] : {std::pair{1, 0}, std::pair{2, 1}}) {
        ASSERT_TRUE(fan.SetKey(fan.GetRowKey(1), 1, tip, inlet));
        for (int i = 0; i < CDatFan::kPoints; ++i)
            for (int c = 0; c < CDatFan::kColumns; ++c)
                EXPECT_EQ(fan.m_curve.table[i][c], stored.table[i][c]) << "tip " << tip << " inlet " << inlet;
    }
}

TEST_F(CorrectedSeries, NoMatchingFactorLeavesTheCurveAsStored) {
    fan.m_nIdTipoPala = 6; // no RELPORTATE rows for this blade type
    ASSERT_TRUE(fan.SetKey(fan.GetRowKey(0), 0, 2, 1));
    EXPECT_EQ(fan.m_curve.table[11][CDatFan::StaticPressure], 320);
}

TEST_F(CorrectedSeries, ZeroCurvePowerKeepsTheStoredEfficiency) {
    CDatFan curve = MakeTestCurve();
    for (auto& p : curve.table)
        p[CDatFan::Power] = 0;
    g_mapDatFan.insert(fan.GetRowKey(0), curve);
    ASSERT_TRUE(fan.SetKey(fan.GetRowKey(0), 0, 1, 0));
    EXPECT_EQ(fan.m_curve.table[0][CDatFan::Efficiency], 70);
    EXPECT_TRUE(std::isfinite(fan.m_curve.table[5][CDatFan::Efficiency]));
}

TEST_F(CorrectedSeries, MissingCurveDensityReadsAsStandardAir) {
    fan.m_arrParam[0].dDensDef = 0;
    ASSERT_TRUE(fan.SetKey(fan.GetRowKey(0), 0, 1, 0));
    for (const auto& p : fan.m_curve.table) {
        EXPECT_NEAR(p[CDatFan::DynamicPressure], 60.5, 1e-9);
        EXPECT_TRUE(std::isfinite(p[CDatFan::Efficiency]));
    }
}

// Row 0 of 400 mm and row 1 of 500 mm. The 400 mm curve has half the flows
// and half the static pressures of the 500 mm one, at the same test speed.
class TwoDiameterSeries : public ::testing::Test {
protected:
    void SetUp() override {
        fan.m_strSerie = "AX";
        fan.m_nIdTipoPala = 5;
        fan.m_arrParam.push_back(MakeRow("AX", 400));
        fan.m_arrParam.push_back(MakeRow("AX", 500));
        g_mapDatFan.insert(fan.GetRowKey(0), MakeTestCurve(0.5, 0.5));
        g_mapDatFan.insert(fan.GetRowKey(1), MakeTestCurve());
        ASSERT_TRUE(fan.SetKey(fan.GetRowKey(1), 1, 0, 0));
    }
    CurveMapGuard guard;
    PLXFan fan;
};

TEST_F(TwoDiameterSeries, InterpolatesBetweenCatalogueDiameters) {
    // At 450 mm the highest flow is 7920 − (7920 − 3960)/100·50 = 5940 m3/h.
    // 5805 m3/h is 2.15/2.2 of it: 110 Pa on the 500 mm curve, 55 Pa on the
    // 400 mm one, and half way between them 82.5 Pa.
    EXPECT_NEAR(fan.GetPressure(1, 1, 0, 5805, 1.0, 450, 1000, 0), 82.5, 1e-9);
    // Afterwards the row's own characteristic is loaded again.
    EXPECT_DOUBLE_EQ(fan.m_dQMax, 2.2 * 3600);
    EXPECT_NEAR(fan.GetMaxFlowAtSpeed(1, 0, 0, 1000, 450), 5940, 1e-9);
    EXPECT_NEAR(fan.GetMinFlowAtSpeed(1, 0, 0, 1000, 450), 2970, 1e-9);
    // The same curve point of both diameters, half way: 2.2 and 1.1 m3/s.
    EXPECT_NEAR(fan.ScaleFlowToSpeed(1, 450, 0, 0, 2.2, 1000), 1.65, 1e-9);
    EXPECT_NEAR(fan.ScaleFlowToSpeed(1, 450, 0, 0, 1.9 * 3600, 2000), 2 * 0.75 * 1.9 * 3600, 1e-6);
    EXPECT_DOUBLE_EQ(fan.m_dQMax, 2.2 * 3600);
}

TEST_F(TwoDiameterSeries, RowDiameterTakesTheInterpolationPath) {
    EXPECT_NEAR(fan.GetPressure(1, 1, 0, 2.15 * 3600, 1.0, 500, 1000, 0), 110, 1e-9);
    // Below the lowest flow the row is read at its lowest flow, not outside.
    EXPECT_NEAR(fan.GetPressure(1, 1, 0, 1000, 1.0, 500, 1000, 0), 320, 1e-9);
}

TEST_F(TwoDiameterSeries, MissingNeighbourFallsBackToTheFanLaws) {
    g_mapDatFan.remove(fan.GetRowKey(0));
    // (450/500)^3 = 0.729 of the flow, (450/500)^2 = 0.81 of the pressure.
    EXPECT_NEAR(fan.GetPressure(1, 1, 0, 0.729 * 2.15 * 3600, 1.0, 450, 1000, 0), 110 * 0.81, 1e-9);
    EXPECT_DOUBLE_EQ(fan.m_dQMax, 2.2 * 3600);
    EXPECT_NEAR(fan.GetMaxFlowAtSpeed(1, 0, 0, 1000, 450), 0.729 * 2.2 * 3600, 1e-9);
}

TEST_F(TwoDiameterSeries, RowZeroNeverInterpolates) {
    ASSERT_TRUE(fan.SetKey(fan.GetRowKey(0), 0, 0, 0));
    // 320 mm on the 400 mm curve by the fan laws: (0.8)^3 flow, (0.8)^2 pressure.
    EXPECT_NEAR(fan.GetPressure(0, 1, 0, 0.512 * 1.075 * 3600, 1.0, 320, 1000, 0), 55 * 0.64, 1e-9);
}

TEST_F(TwoDiameterSeries, ChangedRowsAreNotReadThroughAnEarlierNeighbour) {
    EXPECT_NEAR(fan.GetPressure(1, 1, 0, 5805, 1.0, 450, 1000, 0), 82.5, 1e-9);
    // Row 0 becomes 450 mm with a curve of 0.75 the flow and pressure:
    // at 450 mm row 1 now reads the neighbour itself.
    fan.m_arrParam[0] = MakeRow("AX", 450);
    g_mapDatFan.insert(fan.GetRowKey(0), MakeTestCurve(0.75, 0.75));
    EXPECT_NEAR(fan.GetPressure(1, 1, 0, 0.75 * 2.0 * 3600, 1.0, 450, 1000, 0), 0.75 * 140, 1e-9);
}

TEST_F(TwoDiameterSeries, RowsSharingTheirDiameterDoNotInterpolate) {
    fan.m_arrParam[0] = MakeRow("AX", 500, 8, "30");
    g_mapDatFan.insert(fan.GetRowKey(0), MakeTestCurve(0.5, 0.5));
    EXPECT_NEAR(fan.GetPressure(1, 1, 0, 0.729 * 2.15 * 3600, 1.0, 450, 1000, 0), 110 * 0.81, 1e-9);
}

} // namespace
