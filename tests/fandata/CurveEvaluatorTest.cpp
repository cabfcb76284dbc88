/*
 * Covers evaluation of one series' stored characteristic. SetKey looks up a curve in g_mapDatFan
 * by row key, copies it into m_curve, and sets the flow limits and test speed from it.
 * InterpolateCurve reads one column at a flow in m3/h and returns -1 outside the curve's flow
 * range, allowing a small margin at each end. GetPressure, GetDynamicPressure, GetPower and
 * GetEfficiency read the same curve point after scaling it with the fan laws for speed, diameter
 * and density. Row indexes are validated by throwing CInvalidArgException, and MakeCurveKey builds
 * the quoted map keys.
 */
#include "SeriesFixture.h"

#include "platform/InvalidArg.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class SingleRowSeries : public ::testing::Test {
protected:
    // The curve has to be in the map under the row's key before SetKey, which fails for a key it
    // cannot find.
    void SetUp() override {
        fan.m_strSerie = "AX";
        fan.m_nIdTipoPala = 5;
        fan.m_arrParam.push_back(MakeRow("AX", 500));
        g_mapDatFan.insert(fan.m_arrParam[0].strKey, MakeTestCurve());
        ASSERT_TRUE(fan.SetKey(fan.GetRowKey(0), 0, 0, 0));
    }
    CurveMapGuard guard;
    PLXFan fan;
};

TEST_F(SingleRowSeries, InterpolatesTheLoadedCurve) {
    struct Case {
        const char* what;
        double flowM3s;
        int column;
        double expected;
    } cases[] = {
        {"exactly at point 0", 2.2, CDatFan::StaticPressure, 100},
        {"slightly above point 0 still reads point 0", 2.2 + 0.000009, CDatFan::StaticPressure, 100},
        {"too far above point 0 is outside", 2.2 + 0.00002, CDatFan::StaticPressure, -1},
        {"half way between points 0 and 1", 2.15, CDatFan::StaticPressure, 110},
        {"a quarter of the way from point 4 to point 3", 1.775, CDatFan::StaticPressure, 185},
        {"exactly at point 11", 1.1, CDatFan::StaticPressure, 320},
        {"slightly below point 11 still reads point 11", 1.1 - 0.000009, CDatFan::StaticPressure, 320},
        {"too far below point 11 is outside", 1.1 - 0.00002, CDatFan::StaticPressure, -1},
        {"below point 11 is outside", 1.09, CDatFan::StaticPressure, -1},
        {"efficiency comes back as a fraction", 2.2, CDatFan::Efficiency, 0.70},
        {"efficiency between points", 2.15, CDatFan::Efficiency, 0.705},
        {"shaft power in kW", 1.5, CDatFan::Power, 0.5},
    };
    // Flows are written in m3/s and multiplied by 3600 because InterpolateCurve takes m3/h. Point
    // 0 is the highest flow (2.2) and point 11 the lowest (1.1). An overshoot of 9e-6 m3/s (0.0324
    // m3/h) still reads the end point, while 2e-5 m3/s (0.072 m3/h) gives -1.
    for (const Case& c : cases)
        EXPECT_NEAR(CVentolaCentrifuga::InterpolateCurve(fan.m_curve, c.flowM3s * 3600, c.column), c.expected,
                    1e-9)
            << c.what;
}

TEST_F(SingleRowSeries, SetKeyReadsTheLimitsOfTheCurve) {
    // The limits are in m3/h: point 0 gives 2.2 × 3600 = 7920 and point 11 gives 1.1 × 3600 =
    // 3960.
    EXPECT_DOUBLE_EQ(fan.m_dQMax, 2.2 * 3600);
    EXPECT_DOUBLE_EQ(fan.m_dQMin, 1.1 * 3600);
    EXPECT_DOUBLE_EQ(fan.m_dTestRpm, 1000);
}

TEST_F(SingleRowSeries, MissingKeyFailsAndClearsPointZeroFlow) {
    // A failed SetKey still alters m_curve: point 0's flow and m_dQMax become 0. A caller must not
    // treat the earlier curve as still loaded.
    EXPECT_FALSE(fan.SetKey("\"no such curve\"", 0, 0, 0));
    EXPECT_EQ(fan.m_curve.table[0][CDatFan::Flow], 0);
    EXPECT_EQ(fan.m_dQMax, 0);
    EXPECT_EQ(fan.m_curve.table[1][CDatFan::StaticPressure], 120); // the rest is left as it was
}

// The fan laws worked by hand on the test curve at its point half way
// between points 0 and 1 (2.15 m3/s, Ps 110 Pa, Pd 50 Pa, 0.5 kW, 70.5 %),
// for the row diameter 500 mm at 1000 rpm.
TEST_F(SingleRowSeries, FollowsTheFanLaws) {
    struct Case {
        const char* what;
        // n is in rpm, d in mm and r scales pressures and power linearly. The ratio 600 / 500 =
        // 1.2 gives a flow factor of 1.2³ = 1.728, a pressure factor of 1.2² = 1.44 and a power
        // factor of 1.2⁵ = 2.48832.
        double n, d, r;
        double flowM3h;    // the same curve point at n, d
        double ps, pd, pw; // Pa, Pa, W
    } cases[] = {
        {"test conditions", 1000, 500, 1.0, 2.15 * 3600, 110, 50, 500},
        {"double speed: Q x2, p x4, P x8", 2000, 500, 1.0, 2 * 2.15 * 3600, 440, 200, 4000},
        {"diameter 600: Q x1.728, p x1.44, P x2.48832", 1000, 600, 1.0, 1.728 * 2.15 * 3600, 158.4, 72,
         1244.16},
        {"denser air: p and P x1.2, Q unchanged", 1000, 500, 1.2, 2.15 * 3600, 132, 60, 600},
        {"all three", 1500, 600, 0.9, 1.5 * 1.728 * 2.15 * 3600, 110 * 2.25 * 1.44 * 0.9,
         50 * 2.25 * 1.44 * 0.9, 500 * 3.375 * 2.48832 * 0.9},
    };
    for (const Case& c : cases) {
        // The second argument selects the pressure: 1 gives static, and 3 gives static plus
        // dynamic. Efficiency comes out at 0.705 in every case because it is not scaled.
        EXPECT_NEAR(fan.GetPressure(0, 1, 0, c.flowM3h, c.r, c.d, c.n, 0), c.ps, 1e-6) << c.what;
        EXPECT_NEAR(fan.GetPressure(0, 3, 0, c.flowM3h, c.r, c.d, c.n, 0), c.ps + c.pd, 1e-6) << c.what;
        EXPECT_NEAR(fan.GetDynamicPressure(0, 0, c.flowM3h, c.r, c.d, c.n, 0), c.pd, 1e-6) << c.what;
        EXPECT_NEAR(fan.GetPower(0, 0, c.flowM3h, c.r, c.d, c.n, 0), c.pw, 1e-6) << c.what;
        EXPECT_NEAR(fan.GetEfficiency(0, 0, c.flowM3h, c.r, c.d, c.n, 0), 0.705, 1e-9) << c.what;
    }
}

TEST_F(SingleRowSeries, FlowOutsideTheCurveIsNegative) {
    // The flow of 3.0 m3/s is above point 0's 2.2 and 1.0 m3/s is below point 11's 1.1.
    EXPECT_LT(fan.GetPressure(0, 1, 0, 3.0 * 3600, 1.0, 500, 1000, 0), 0);
    EXPECT_LT(fan.GetPressure(0, 1, 0, 1.0 * 3600, 1.0, 500, 1000, 0), 0);
}

TEST_F(SingleRowSeries, FlowLimitsFollowSpeedAndDiameterCubed) {
    // At 2000 rpm and 600 mm the limits scale by 2 × 1.728 = 3.456, so the maximum is 7920 ×
    // 3.456.
    EXPECT_NEAR(fan.GetMaxFlowAtSpeed(0, 0, 0, 2000, 600), 2.2 * 3600 * 2 * 1.728, 1e-6);
    EXPECT_NEAR(fan.GetMinFlowAtSpeed(0, 0, 0, 2000, 600), 1.1 * 3600 * 2 * 1.728, 1e-6);
    // Unlike the limits, this flow is passed as 2.2 and comes back in the same unit, scaled by 1.5
    // × 1.728.
    EXPECT_NEAR(fan.ScaleFlowToSpeed(0, 600, 0, 0, 2.2, 1500), 2.2 * 1.5 * 1.728, 1e-9);
}

TEST_F(SingleRowSeries, BadRowIndexesThrow) {
    // With one row, only index 0 is valid, and column 10 is rejected by InterpolateCurve.
    EXPECT_THROW(fan.GetRowKey(-1), CInvalidArgException);
    EXPECT_THROW(fan.GetRowKey(1), CInvalidArgException);
    EXPECT_THROW(fan.GetValue(1, 1, 0, 7000, 1, 500, 1000, 0), CInvalidArgException);
    EXPECT_THROW(fan.GetMaxFlowAtSpeed(-1, 0, 0, 1000, 500), CInvalidArgException);
    EXPECT_THROW(CVentolaCentrifuga::InterpolateCurve(fan.m_curve, 7000, 10), CInvalidArgException);
}

TEST(Series, NewSeriesIsEmpty) {
    PLXFan fan;
    EXPECT_EQ(fan.GetRowCount(), 0);
    // A new series has no blade type, marked by -1.
    EXPECT_EQ(fan.m_nIdTipoPala, -1);
    EXPECT_EQ(fan.m_dDutyFlow, 0);
    EXPECT_THROW(fan.GetRowKey(0), CInvalidArgException);
}

TEST(CurveKey, IsQuotedWithTheDiameterWithoutDecimals) {
    // The key is quoted with " / " separators and the diameter rounded to the nearest whole
    // number, so 499.6 and 500.2 both give 500. The fallback form has no space before its last
    // part.
    EXPECT_EQ(MakeCurveKey("AX", 500.4, "H1-6", "25"), "\"AX / 500 / H1-6 / 25\"");
    EXPECT_EQ(MakeCurveKey("AX", 499.6, "H1-6", "25"), MakeCurveKey("AX", 500.2, "H1-6", "25"));
    EXPECT_EQ(MakeCurveKeyFallback("AX", 500, "H1-6", "25"), "\"AX / 500 / H1-6 /25\"");
}

} // namespace
