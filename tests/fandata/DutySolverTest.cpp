#include "ParabolicFixture.h"

#include "platform/TraceLog.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class ParabolicSeries : public ::testing::Test {
protected:
    void SetUp() override {
        fan.m_strSerie = "AX";
        fan.m_arrParam.push_back(MakeRow("AX", 500));
        g_mapDatFan.insert(fan.m_arrParam[0].strKey, parabola::MakeCurve());
        ASSERT_TRUE(fan.SetKey(fan.GetRowKey(0), 0, 0, 0));
        fan.m_dMarginFactor = 1.0;
    }
    ParametriSerie& row() { return fan.m_arrParam[0]; }
    CurveMapGuard guard;
    PLXFan fan;
};

// Duties on the parabola's affinity curves through a curve point, and one
// between points (where the curve is read linearly between its points).
TEST_F(ParabolicSeries, SolveSpeedMeetsTheExactDutySpeed) {
    struct Case {
        const char* what;
        double q, p; // m3/h, Pa
        double relTolerance;
    } cases[] = {
        {"point 5 at 1300 rpm", 1.3 * 1.7 * 3600, 1.69 * parabola::Total(1.7), 2e-3},
        {"point 0 at 1450 rpm", 1.45 * 2.2 * 3600, 1.45 * 1.45 * parabola::Total(2.2), 2e-3},
        {"point 11 at 900 rpm", 0.9 * 1.1 * 3600, 0.81 * parabola::Total(1.1), 2e-3},
        {"at the test speed", 1.5 * 3600, parabola::Total(1.5), 2e-3},
        {"between points", 1.2 * 1.73 * 3600, 1.44 * parabola::Total(1.73), 5e-3},
    };
    for (const Case& c : cases) {
        const double exact = parabola::ExactSpeed(c.q, c.p);
        const double n = fan.SolveSpeed(0, 500, c.q, c.p, 1.0, 0, 0);
        EXPECT_NEAR(n, exact, exact * c.relTolerance) << c.what;
        EXPECT_NEAR(fan.m_dDutyFlow, c.q, std::max(c.q / 2000, 1.0) * 1.0001) << c.what;
    }
}

TEST_F(ParabolicSeries, SolveSpeedCodes) {
    const double q = 1.3 * 1.7 * 3600, p = 1.69 * parabola::Total(1.7); // 1300 rpm
    row().dRpmMin = 1400;
    EXPECT_EQ(fan.SolveSpeed(0, 500, q, p, 1.0, 0, 0), -4);
    row().dRpmMin = 0;
    row().dRpmMax = 1200;
    EXPECT_EQ(fan.SolveSpeed(0, 500, q, p, 1.0, 0, 0), -5);
    fan.m_dMarginFactor = 1.1; // the margin widens the speed limit to 1320 rpm
    EXPECT_GT(fan.SolveSpeed(0, 500, q, p, 1.0, 0, 0), 1290);
}

TEST_F(ParabolicSeries, SolveSpeedNeverReturnsAnUnusableSpeed) {
    // Duties off the usable part of the curve and a margin that reaches past
    // the last curve point (where the curve has no pressure) give codes,
    // never a NaN or a positive speed.
    fan.m_dMarginFactor = 1.2;
    struct Case {
        const char* what;
        double q, p;
    } cases[] = {
        {"flow far above the curve at any sensible pressure", 50000, 1},
        {"flow below the curve", 100, 5000},
        {"no pressure", 5000, 0},
    };
    for (const Case& c : cases) {
        const double n = fan.SolveSpeed(0, 500, c.q, c.p, 1.0, 0, 0);
        EXPECT_FALSE(std::isnan(n)) << c.what;
        EXPECT_TRUE(n == -2 || n == -3) << c.what << " gave " << n;
    }
}

TEST_F(ParabolicSeries, SolveSpeedWithAFlowScaleOfTheRow) {
    // A = 1.2 stretches the curve's flows by 1.2 and its pressures by 1.44,
    // so the lowest 20 % of the search bracket lies below the curve.
    row().dScaleA = 1.2;
    const double q = 1.2 * 1.3 * 1.7 * 3600, p = 1.44 * 1.69 * parabola::Total(1.7);
    EXPECT_NEAR(fan.SolveSpeed(0, 500, q, p, 1.0, 0, 0), 1300, 1300 * 2e-3);
    // A duty left of the curve, past it already at its first usable point:
    // a code, and the search ends.
    const double n = fan.SolveSpeed(0, 500, 100, 5000, 1.0, 0, 0);
    EXPECT_TRUE(n == -2 || n == -3) << n;
}

TEST_F(ParabolicSeries, SpeedClassFollowsTheRowLimits) {
    const double q = 1.3 * 1.7 * 3600, p = 1.69 * parabola::Total(1.7); // 1300 rpm
    struct Case {
        double limits[3];
        int expected;
    } cases[] = {
        {{2000, 3000, 4000}, 1},
        {{1000, 3000, 4000}, 2},
        {{1000, 1200, 4000}, 3},
        {{0, 0, 0}, 4},
    };
    for (const Case& c : cases) {
        std::copy(std::begin(c.limits), std::end(c.limits), row().dSpeedClass);
        ASSERT_GT(fan.SolveSpeed(0, 500, q, p, 1.0, 0, 0), 0);
        EXPECT_EQ(fan.m_nSpeedClass, c.expected);
    }
}

TEST_F(ParabolicSeries, CheckDutyWalksTheSystemCurveOntoTheCharacteristic) {
    // The system curve through the duty meets the 1300 rpm characteristic at
    // point 5 moved to 1300 rpm.
    const double qExact = 1.3 * 1.7 * 3600, pExact = 1.69 * parabola::Total(1.7);
    struct Case {
        const char* what;
        double factor;
    } cases[] = {{"duty 2 % beyond", 1.02}, {"duty 3 % short", 0.97}, {"duty on the curve", 1.0}};
    for (const Case& c : cases) {
        double q = qExact * c.factor, p = pExact * c.factor * c.factor;
        ASSERT_TRUE(fan.CheckDutyAtSpeed(0, 500, q, p, 1.0, 1300, 6, true, 0, 0, 12)) << c.what;
        EXPECT_NEAR(q, qExact, qExact * 1e-3) << c.what;
        EXPECT_NEAR(p, pExact, 0.2) << c.what;
    }
}

TEST_F(ParabolicSeries, CheckDutyRejections) {
    const double qExact = 1.3 * 1.7 * 3600, pExact = 1.69 * parabola::Total(1.7);
    struct Case {
        const char* what;
        double q, p, n, flowTol, pressureTol;
    } cases[] = {
        {"flow above the highest usable flow", 1.3 * 2.3 * 3600, 500, 1300, 6, 12},
        {"flow below the lowest usable flow", 1.3 * 1.0 * 3600, 1200, 1300, 6, 12},
        {"pressure far above the curve", qExact, pExact * 1.5, 1300, 6, 12},
        {"pressure far below the curve", qExact, pExact * 0.5, 1300, 6, 12},
        {"a flow tolerance of 0 cannot move off the duty", qExact, pExact * 1.01, 1300, 0, 12},
    };
    for (const Case& c : cases) {
        double q = c.q, p = c.p;
        EXPECT_FALSE(fan.CheckDutyAtSpeed(0, 500, q, p, 1.0, c.n, c.flowTol, true, 0, 0, c.pressureTol))
            << c.what;
    }
    row().dRpmMax = 1200;
    double q = qExact, p = pExact;
    EXPECT_FALSE(fan.CheckDutyAtSpeed(0, 500, q, p, 1.0, 1300, 6, true, 0, 0, 12)) << "above the row's speed";
}

TEST_F(ParabolicSeries, MarginsAgainstTheCurveLimits) {
    // Highest usable flow at 1300 rpm: 2.2 m3/s x 3600 x 1.3 = 10296 m3/h.
    EXPECT_NEAR(fan.GetFlowMargin(0, 500, 1300, 7956), 10296.0 / 7956 * 100, 1e-9);
    // Lowest usable flow at 1300 rpm is point 11: Pt = 1.69 x (1000 - 121) = 1485.51 Pa.
    EXPECT_NEAR(fan.GetStallMargin(0, 500, 1300, 1201.59, 1.0, 0, 0), 1485.51 / 1201.59 * 100, 1e-6);
}

// A curve whose pressure rises again towards higher flow between points 5
// and 8 (a stall dip at lower flows): duties there are unstable.
TEST(CheckDutyStability, RejectsARisingStretchOfTheCurve) {
    CurveMapGuard guard;
    PLXFan fan;
    fan.m_arrParam.push_back(MakeRow("AX", 500));
    CDatFan c = parabola::MakeCurve();
    for (int i = 6; i < CDatFan::kPoints; ++i) {
        c.table[i][CDatFan::TotalPressure] = c.table[5][CDatFan::TotalPressure] - 40 * (i - 5);
        c.table[i][CDatFan::StaticPressure] = c.table[i][CDatFan::TotalPressure] - 50;
    }
    g_mapDatFan.insert(fan.m_arrParam[0].strKey, c);
    ASSERT_TRUE(fan.SetKey(fan.GetRowKey(0), 0, 0, 0));
    fan.m_dMarginFactor = 1;

    QStringList log;
    SetTraceSink([&](const QString& line) { log << line; });
    // On the rising stretch at the test speed: point 8 is 1.4 m3/s.
    double q = 1.4 * 3600, p = c.table[8][CDatFan::TotalPressure];
    const bool ok = fan.CheckDutyAtSpeed(0, 500, q, p, 1.0, 1000, 6, true, 0, 0, 12);
    SetTraceSink(nullptr);
    EXPECT_FALSE(ok);
    ASSERT_FALSE(log.isEmpty());
    EXPECT_EQ(log.front(), "TEST PORTATE LIMITE 3960 - 7920");
    EXPECT_EQ(log.back(), "ok press");
    EXPECT_FALSE(log.contains("ok press2"));
}

TEST(CheckDutyTrace, WritesTheStepsOfAnAcceptedDuty) {
    CurveMapGuard guard;
    PLXFan fan;
    fan.m_arrParam.push_back(MakeRow("AX", 500));
    g_mapDatFan.insert(fan.m_arrParam[0].strKey, parabola::MakeCurve());
    ASSERT_TRUE(fan.SetKey(fan.GetRowKey(0), 0, 0, 0));
    fan.m_dMarginFactor = 1;
    QStringList log;
    SetTraceSink([&](const QString& line) { log << line; });
    double q = 1.7 * 3600, p = parabola::Total(1.7);
    const bool ok = fan.CheckDutyAtSpeed(0, 500, q, p, 1.0, 1000, 6, true, 0, 0, 12);
    SetTraceSink(nullptr);
    EXPECT_TRUE(ok);
    EXPECT_EQ(log, QStringList({"TEST PORTATE LIMITE 3960 - 7920", "ok portmax - ok port min", "1000 - 1000",
                                "ok giri", "ok margine1", "ok margine2", "ok press", "ok press2"}));
}

} // namespace

namespace {

TEST(NewObjects, StartWithoutValues) {
    PLXFan fan;
    EXPECT_EQ(fan.m_dDutyFlow, 0);
    EXPECT_EQ(fan.m_dMarginFactor, 0);
    EXPECT_EQ(fan.m_nSpeedClass, 0);
    EXPECT_EQ(fan.m_dQMax, 0);
    EXPECT_EQ(fan.m_dTestRpm, 0);
    EXPECT_EQ(fan.m_nIdTipoPala, -1);
    EXPECT_EQ(fan.GetRowCount(), 0);
}

} // namespace

// Between two catalogue diameters a curve below its lowest usable flow is
// read as its first point, a flat line no fan follows. A duty just inside
// the usable flows whose system curve meets that line below them has no
// working point on the curve.
TEST(CheckDutyRange, RefusesAWorkingPointBelowTheUsableFlows) {
    CurveMapGuard guard;
    PLXFan fan;
    fan.m_arrParam.push_back(MakeRow("AX", 450));
    fan.m_arrParam.push_back(MakeRow("AX", 500));
    for (const ParametriSerie& row : fan.m_arrParam)
        g_mapDatFan.insert(row.strKey, parabola::MakeCurve());
    ASSERT_TRUE(fan.SetKey(fan.GetRowKey(1), 1, 0, 0));
    fan.m_dMarginFactor = 1.0;
    // Row 1 at its own diameter and 1000 rpm: lowest usable flow 1.1 m3/s =
    // 3960 m3/h at Pt = 879 Pa. The system curve through (4000 m3/h, 950 Pa)
    // falls to 879 Pa at 4000 x sqrt(879 / 950) = 3847.6 m3/h, within the
    // 6 % flow and 12 % pressure tolerances.
    ASSERT_NEAR(fan.GetMinFlowAtSpeed(1, 0, 0, 1000, 500), 3960, 1e-6);
    double q = 4000, p = 950;
    EXPECT_FALSE(fan.CheckDutyAtSpeed(1, 500, q, p, 1.0, 1000, 6, true, 0, 0, 12)) << "working flow " << q;
    // A duty whose system curve meets the curve inside its flows keeps its point.
    q = 4400, p = 1000 - 100 * (4400 / 3600.0) * (4400 / 3600.0) + 20;
    ASSERT_TRUE(fan.CheckDutyAtSpeed(1, 500, q, p, 1.0, 1000, 6, true, 0, 0, 12));
    EXPECT_GE(q, 3960);
}
