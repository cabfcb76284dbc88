#include "ParabolicFixture.h"

#include "fandata/Ventilatore.h"
#include "platform/TraceLog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

// A series with rows of the given diameters, one group, every row carrying
// the parabolic characteristic (scaled by the fan laws from 500 mm).
class SelectionEngine : public ::testing::Test {
protected:
    PLXFan& AddSeries(const QString& name, std::initializer_list<double> diameters,
                      const QString& geometry = "H6-9", const QString& angle = "30") {
        auto fan = std::make_unique<PLXFan>();
        fan->m_strSerie = name;
        fan->m_nIdTipoPala = 3;
        for (double d : diameters) {
            ParametriSerie p = MakeRow(name, d, 7, angle);
            p.strGeometria = geometry;
            p.nIdGeometriaSel = -1;
            p.nIdAngoloSel = -1;
            p.strKey = MakeCurveKey(name, d, geometry, angle);
            const double s = d / 500;
            CDatFan c = parabola::MakeCurve();
            for (auto& pt : c.table) {
                pt[CDatFan::Flow] *= s * s * s;
                for (int k = 1; k <= 3; ++k)
                    pt[k] *= s * s;
                pt[CDatFan::Power] *= std::pow(s, 5);
            }
            g_mapDatFan.insert(p.strKey, c);
            fan->m_arrParam.push_back(p);
            double& maxD = fan->m_mapMaxDiameter[p.GroupKey()];
            maxD = std::max(maxD, d);
        }
        series.push_back(std::move(fan));
        engine.m_arrCandidates.push_back(series.back().get());
        return *series.back();
    }

    static SelectionRequest BaseRequest() {
        SelectionRequest r;
        r[REQ_DENSITY] = 1.2;
        r[REQ_DENSITY_RATIO] = 1.0;
        r[REQ_FLOW_TOLERANCE] = 6;
        r[REQ_PRESSURE_TOLERANCE] = 12;
        r[REQ_FLOW_FACTOR] = 1;
        r[REQ_EFFICIENCY_DIVISOR] = 1;
        r[REQ_SOUND_DISTANCE] = 1;
        r[REQ_PRESSURE_IS_TOTAL] = 1;
        return r;
    }

    std::set<double> SpeedsTried() const {
        std::set<double> s;
        for (const auto& r : engine.m_arrSelection)
            s.insert(r.dSpeed);
        return s;
    }

    CurveMapGuard guard;
    std::vector<std::unique_ptr<PLXFan>> series;
    CVentilatore engine;
};

TEST(SpeedTable, MotorSpeedsAt50And60Hz) {
    double s[5];
    CVentilatore::SpeedTable(false, s);
    EXPECT_EQ(std::vector<double>(s, s + 5), std::vector<double>({2800, 1440, 920, 700, 560}));
    CVentilatore::SpeedTable(true, s);
    EXPECT_EQ(std::vector<double>(s, s + 5), std::vector<double>({3360, 1728, 1104, 840, 672}));
}

// Without a duty flow the check at speed is not run, so every row is listed
// at every speed tried: that shows the loop's ranges.
TEST_F(SelectionEngine, SpeedsTriedOnTheMotorSpeeds) {
    AddSeries("AX", {630});
    struct Case {
        const char* what;
        double mains60, poleChoice, speed;
        std::set<double> expected;
    } cases[] = {
        {"all speeds at 50 Hz", 0, 0, 0, {2800, 1440, 920, 700, 560}},
        {"all speeds at 60 Hz", 1, 0, 0, {3360, 1728, 1104, 840, 672}},
        {"pole choice 2", 0, 2, 0, {920}},
        {"pole choice outside 0..4", 0, 7, 0, {2800}},
        {"a fixed speed", 0, 0, 1500, {1500}},
    };
    for (const Case& c : cases) {
        SelectionRequest r = BaseRequest();
        r[REQ_MAINS_60HZ] = c.mains60;
        r[REQ_POLE_CHOICE] = c.poleChoice;
        r[REQ_SPEED] = c.speed;
        engine.m_arrSelection.clear();
        engine.SetRequest(r, "ALU");
        engine.Select();
        EXPECT_EQ(SpeedsTried(), c.expected) << c.what;
        EXPECT_EQ(engine.m_arrSelection.size(), c.expected.size()) << c.what;
    }
}

TEST_F(SelectionEngine, FixedDiameterUsesTheFirstCatalogueDiameterReachingIt) {
    AddSeries("AX", {630, 800, 800, 900});
    struct Case {
        double fixed;
        std::vector<int> rows;
    } cases[] = {{710, {1, 2}}, {800, {1, 2}}, {1000, {3}}, {500, {0}}, {0, {0, 1, 2, 3}}};
    for (const Case& c : cases) {
        SelectionRequest r = BaseRequest();
        r[REQ_DIAMETER] = c.fixed;
        r[REQ_SPEED] = 1500;
        engine.m_arrSelection.clear();
        engine.SetRequest(r, "ALU");
        engine.Select();
        std::vector<int> rows;
        for (const auto& rec : engine.m_arrSelection) {
            rows.push_back(rec.nRow);
            EXPECT_EQ(rec.dDiameter, c.fixed > 0 ? c.fixed : series[0]->m_arrParam[rec.nRow].dDiametro);
        }
        EXPECT_EQ(rows, c.rows) << "fixed diameter " << c.fixed;
    }
}

TEST_F(SelectionEngine, FixedDiameterAppliesToEverySeriesAndTheDescription) {
    AddSeries("AX", {630, 800, 900});
    AddSeries("BX", {710, 900});
    SelectionRequest r = BaseRequest();
    r[REQ_DIAMETER] = 710;
    r[REQ_SPEED] = 1500;
    engine.SetRequest(r, "ALU");
    engine.Select();
    ASSERT_EQ(engine.m_arrSelection.size(), 2u);
    EXPECT_EQ(engine.m_arrSelection[0].nSeriesIndex, 0);
    EXPECT_EQ(engine.m_arrSelection[0].strDescription, " 710 / H6-9 / 30 / AX / ALU");
    EXPECT_EQ(engine.m_arrSelection[1].nSeriesIndex, 1);
    EXPECT_EQ(engine.m_arrSelection[1].nRow, 0);
}

TEST_F(SelectionEngine, DirectDriveRowsOnlyOnMotorSpeedsAndMissingCurvesSkipped) {
    PLXFan& fan = AddSeries("AX", {630, 800, 900});
    fan.m_arrParam[1].nDirectDriveOnly = 1;
    g_mapDatFan.remove(fan.m_arrParam[2].strKey);

    SelectionRequest r = BaseRequest();
    r[REQ_SPEED] = 1500;
    engine.SetRequest(r, "ALU");
    engine.Select();
    ASSERT_EQ(engine.m_arrSelection.size(), 2u);
    EXPECT_EQ(engine.m_arrSelection[1].nRow, 1);

    // On free speed the direct-drive row is left out (and with no duty flow
    // no row can be solved, so nothing is found).
    QStringList log;
    SetTraceSink([&](const QString& line) { log << line; });
    r[REQ_DRIVE] = 1;
    engine.m_arrSelection.clear();
    engine.SetRequest(r, "ALU");
    engine.Select();
    SetTraceSink(nullptr);
    EXPECT_TRUE(engine.m_arrSelection.empty());
    EXPECT_EQ(log.count("ciclo diametro"), 3);
    EXPECT_EQ(log.filter("set key").size(), 2);
}

TEST_F(SelectionEngine, FreeSpeedSolvesTheDutyOnTheCharacteristic) {
    AddSeries("AX", {800});
    // Point 5 of the 800 mm curve moved to 1300 rpm.
    const double s = 800.0 / 500;
    const double q = 1.3 * 1.7 * s * s * s * 3600, p = 1.69 * parabola::Total(1.7) * s * s;
    SelectionRequest r = BaseRequest();
    r[REQ_DRIVE] = 1;
    r[REQ_FLOW] = q;
    r[REQ_PRESSURE] = p;
    r[REQ_TEMPERATURE] = 25;
    r[REQ_ALTITUDE] = 300;
    engine.SetRequest(r, "ALU");
    engine.Select();
    ASSERT_EQ(engine.m_arrSelection.size(), 1u);
    const selectionResult& rec = engine.m_arrSelection[0];
    EXPECT_NEAR(rec.dSpeed, 1300, 1300 * 2e-3);
    EXPECT_NEAR(rec.dFlow, q, q / 2000 + 1e-9);
    EXPECT_EQ(rec.dTotalPressure, p);
    EXPECT_NEAR(rec.dEfficiency, 0.80, 1e-9);
    EXPECT_NEAR(rec.dDynamicPressure, 50 * s * s * 1.69, 0.5);
    // P = Q·Pt/η at the duty.
    EXPECT_NEAR(rec.dShaftPower, rec.dFlow / 3600 * p / 0.8, rec.dShaftPower * 2e-3);
    EXPECT_EQ(rec.strDescription, " 800 / H6-9 / 30 / tAX / ALU");
    EXPECT_EQ(rec.dRequestedFlow, q);
    EXPECT_EQ(rec.dRequestedPressure, p);
    EXPECT_EQ(rec.nSpeedClass, 4); // row limits all 0
    EXPECT_GT(rec.dMotorPower, rec.dShaftPower / 1000);

    FANMULTIRESULT res;
    ASSERT_TRUE(engine.GetResultValues(0, res));
    EXPECT_EQ(res[FMR_TOTAL_PRESSURE], res[FMR_TOTAL_PRESSURE_COPY]);
    EXPECT_EQ(res[FMR_SHAFT_POWER], res[FMR_SHAFT_POWER_COPY]);
    EXPECT_EQ(res[FMR_DESCRIPTION].toString(), rec.strDescription);
    EXPECT_EQ(res[FMR_RESULT_INDEX].typeId(), QMetaType::Int);
    EXPECT_EQ(res[FMR_SPEED].typeId(), QMetaType::Double);
    EXPECT_EQ(res[FMR_TEMPERATURE].toDouble(), 25);
    EXPECT_EQ(res[FMR_ALTITUDE].toDouble(), 300);
    EXPECT_FALSE(res[14].isValid());
    EXPECT_FALSE(res[24].isValid());
    EXPECT_FALSE(engine.GetResultValues(1, res));
    EXPECT_FALSE(engine.GetResultValues(-1, res));
}

TEST_F(SelectionEngine, FreeSpeedOnALargerRowReadsItsOwnCurve) {
    // The 800 mm row follows the 630 mm row, so its evaluations take the
    // path between catalogue diameters; at its own diameter that is its own
    // curve, and the fan laws still give the exact speed.
    AddSeries("AX", {630, 800});
    const double s = 800.0 / 500;
    const double q = 1.3 * 1.7 * s * s * s * 3600, p = 1.69 * parabola::Total(1.7) * s * s;
    SelectionRequest r = BaseRequest();
    r[REQ_DRIVE] = 1;
    r[REQ_FLOW] = q;
    r[REQ_PRESSURE] = p;
    engine.SetRequest(r, "ALU");
    engine.Select();
    const selectionResult* rec800 = nullptr;
    for (const auto& rec : engine.m_arrSelection) {
        if (rec.nRow == 1)
            rec800 = &rec;
    }
    ASSERT_NE(rec800, nullptr);
    EXPECT_NEAR(rec800->dSpeed, 1300, 1300 * 2e-3);
    EXPECT_NEAR(rec800->dEfficiency, 0.80, 1e-9);
    // On the 630 mm fan the duty lies beyond the curve's highest flow.
    EXPECT_EQ(engine.m_arrSelection.size(), 1u);
}

TEST_F(SelectionEngine, FreeSpeedWithAStaticDutyAddsDynamicPressureAndDuctLoss) {
    AddSeries("AX", {800});
    const double s = 800.0 / 500;
    const double q = 1.3 * 1.7 * s * s * s * 3600;
    const double ps = 2790; // about point 5 at 1300 rpm less its dynamic pressure and the loss
    SelectionRequest r = BaseRequest();
    r[REQ_DRIVE] = 2;
    r[REQ_FLOW] = q;
    r[REQ_PRESSURE] = ps;
    r[REQ_PRESSURE_IS_TOTAL] = 0;
    r[REQ_DUCT_KIND] = 1; // circular duct, outlet diameter 1000 mm
    engine.SetRequest(r, "ALU");
    engine.Select();
    ASSERT_EQ(engine.m_arrSelection.size(), 1u);
    const selectionResult& rec = engine.m_arrSelection[0];
    // Loss 0.425 ρ v² with v = Q / (π/4 · 1 m²).
    const double v = q / 3600 / (3.1415928 / 4);
    EXPECT_NEAR(rec.dAccessoryLoss, 0.425 * 1.2 * v * v, 1e-9);
    // The curve's 50 Pa of dynamic pressure by the fan laws: x (D/500)^2 x (n/1000)^2.
    EXPECT_NEAR(rec.dDynamicPressure, 50 * s * s * (rec.dSpeed / 1000) * (rec.dSpeed / 1000), 0.1);
    EXPECT_NEAR(rec.dTotalPressure - rec.dDynamicPressure - rec.dAccessoryLoss, ps, 0.5);
    EXPECT_NEAR(rec.dSpeed, parabola::ExactSpeed(q / (s * s * s), rec.dTotalPressure / (s * s)),
                rec.dSpeed * 2e-3);
    EXPECT_EQ(rec.dRequestedPressure, ps);
}

// A curve whose dynamic pressure is an outlet's velocity pressure, growing
// with Q² (at 500 mm and 1000 rpm, Q in m3/s): Pt = 1000 − 100·Q²,
// Pd = 100·Q², so Ps = 1000 − 200·Q², flows 2.2 down to 1.1 m3/s. At speed
// ratio s = n/1000 and flow Q: Ps = 1000·s² − 200·Q² (Pd does not depend on
// the speed), valid while Q/s lies within the curve.
class VelocityPressureSeries : public SelectionEngine {
protected:
    void SetUp() override {
        // Two rows: the 500 mm row reads its curve on the path between
        // catalogue diameters, where a flow below the curve reads its lowest
        // point.
        PLXFan& fan = AddSeries("AX", {400, 500});
        for (const ParametriSerie& p : fan.m_arrParam) {
            const double s = p.dDiametro / 500;
            CDatFan& c = g_mapDatFan[p.strKey];
            for (int i = 0; i < CDatFan::kPoints; ++i) {
                const double q = parabola::Flow(i);
                double* pt = c.table[i];
                pt[CDatFan::TotalPressure] = (1000 - 100 * q * q) * s * s;
                pt[CDatFan::DynamicPressure] = 100 * q * q * s * s;
                pt[CDatFan::StaticPressure] = pt[CDatFan::TotalPressure] - pt[CDatFan::DynamicPressure];
            }
        }
    }
    const selectionResult* SolveStatic(double qM3h, double ps) {
        SelectionRequest r = BaseRequest();
        r[REQ_DRIVE] = 1;
        r[REQ_FLOW] = qM3h;
        r[REQ_PRESSURE] = ps;
        r[REQ_PRESSURE_IS_TOTAL] = 0;
        engine.m_arrSelection.clear();
        engine.SetRequest(r, "ALU");
        engine.Select();
        for (const selectionResult& rec : engine.m_arrSelection)
            if (rec.nRow == 1)
                return &rec;
        return nullptr;
    }
};

TEST_F(VelocityPressureSeries, FreeSpeedStaticDutiesBeyondEitherEndOfTheTestSpeedCurve) {
    struct Case {
        const char* what;
        double q;     // m3/s
        double ratio; // hand-worked n/1000
    } cases[] = {
        // 0.9 m3/s lies left of the test-speed curve (lowest flow 1.1 m3/s);
        // at 815 rpm it sits at Q/s = 1.1043, just right of the last point.
        // Read at its lowest point, the start's dynamic pressure would be
        // 121 Pa instead of 81 Pa and push the duty off the curve.
        {"left of the test-speed curve, near the stall end", 0.9, 0.815},
        // 3.0 m3/s lies beyond the test-speed curve's free delivery
        // (2.2 m3/s): at 1370 rpm Q/s = 2.1898. Without its 900 Pa of
        // dynamic pressure the static duty alone lands past free delivery.
        {"a low pressure near free delivery", 3.0, 1.37},
        // Inside the curve at the test speed, for comparison.
        {"inside the test-speed curve", 1.5, 0.9},
    };
    for (const Case& c : cases) {
        const double ps = 1000 * c.ratio * c.ratio - 200 * c.q * c.q;
        const selectionResult* rec = SolveStatic(c.q * 3600, ps);
        ASSERT_NE(rec, nullptr) << c.what;
        EXPECT_NEAR(rec->dSpeed, 1000 * c.ratio, 1000 * c.ratio * 1e-3) << c.what;
        EXPECT_NEAR(rec->dFlow, c.q * 3600, c.q * 3600 * 1e-3) << c.what;
        EXPECT_NEAR(rec->dDynamicPressure, 100 * c.q * c.q, 100 * c.q * c.q * 1e-3) << c.what;
        EXPECT_NEAR(rec->dTotalPressure - rec->dDynamicPressure, ps, ps * 1e-3) << c.what;
    }
}

TEST_F(SelectionEngine, StallMarginDoesNotDependOnTheLastBitOfTheSpeed) {
    // The margin reads the curve at its lowest usable flow, worked out from
    // the speed and converted to and from m3/h: on either path of the
    // evaluator it must read point 11 whichever way the rounding falls.
    PLXFan& fan = AddSeries("AX", {400, 500});
    fan.m_dMarginFactor = 1;
    const double p = 700;
    for (int32_t row : {0, 1}) {
        ASSERT_TRUE(fan.SetKey(fan.GetRowKey(row), row, 0, 0));
        const double s = fan.Row(row).dDiametro / 500;
        const double pt11 = 879 * s * s; // 1000 − 100 × 1.1² at 1000 rpm, by the fan laws
        int outside = 0;
        for (int k = 0; k < 3000; ++k) {
            const double n0 = 800 + k * 0.3719;
            for (double n : {std::nextafter(n0, 0.0), n0, std::nextafter(n0, 1e9)}) {
                const double expected = pt11 * (n / 1000) * (n / 1000) / p * 100;
                const double margin = fan.GetStallMargin(row, fan.Row(row).dDiametro, n, p, 1.0, 0, 0);
                if (std::fabs(margin - expected) > expected * 1e-9)
                    ++outside;
            }
        }
        EXPECT_EQ(outside, 0) << "row " << row;
    }
}

TEST_F(SelectionEngine, MotorSpeedAcceptsADutyOnTheCurveAtThatSpeed) {
    AddSeries("AX", {500});
    // Point 5 at 1440 rpm, asked as a static pressure.
    const double q = 1.44 * 1.7 * 3600, pt = 1.44 * 1.44 * parabola::Total(1.7);
    const double pd = 50 * 1.44 * 1.44;
    SelectionRequest r = BaseRequest();
    r[REQ_FLOW] = q;
    r[REQ_PRESSURE] = pt - pd;
    r[REQ_PRESSURE_IS_TOTAL] = 0;
    r[REQ_MOTOR_MARGIN] = 12;
    engine.SetRequest(r, "ALU");
    engine.Select();
    ASSERT_EQ(engine.m_arrSelection.size(), 1u);
    const selectionResult& rec = engine.m_arrSelection[0];
    EXPECT_EQ(rec.dSpeed, 1440);
    EXPECT_NEAR(rec.dFlow, q, q * 1e-3);
    EXPECT_NEAR(rec.dTotalPressure, pt, 0.5);
    EXPECT_NEAR(rec.dDynamicPressure, pd, 0.5);
    EXPECT_EQ(rec.strDescription, " 500 / H6-9 / 30 / AX / ALU");
    EXPECT_EQ(rec.dMotorPoles, 4);
}

TEST_F(SelectionEngine, LimitsDropResults) {
    AddSeries("AX", {800});
    const double s = 800.0 / 500;
    const double q = 1.3 * 1.7 * s * s * s * 3600, p = 1.69 * parabola::Total(1.7) * s * s;
    SelectionRequest base = BaseRequest();
    base[REQ_DRIVE] = 1;
    base[REQ_FLOW] = q;
    base[REQ_PRESSURE] = p;
    struct Case {
        const char* what;
        int slot;
        double value;
        bool kept;
    } cases[] = {
        {"no limits", REQ_MAX_POWER, 0, true},
        {"max speed below", REQ_MAX_SPEED, 1200, false},
        {"max speed above", REQ_MAX_SPEED, 1400, true},
        {"min speed above", REQ_MIN_SPEED, 1400, false},
        {"min efficiency 81 %", REQ_MIN_EFFICIENCY, 81, false},
        {"min efficiency 79 %", REQ_MIN_EFFICIENCY, 79, true},
        {"max diameter", REQ_MAX_DIAMETER, 710, false},
        {"max power", REQ_MAX_POWER, 100, false},
        {"max tip speed: 54.5 m/s at 800 mm, 1300 rpm", REQ_MAX_TIP_SPEED, 50, false},
        {"max tip speed above", REQ_MAX_TIP_SPEED, 60, true},
        {"max sound", REQ_MAX_SOUND, -1000, true}, // a negative limit is no limit
        {"efficiency divisor 0: no efficiency", REQ_EFFICIENCY_DIVISOR, 0, false},
    };
    for (const Case& c : cases) {
        SelectionRequest r = base;
        r[c.slot] = c.value;
        engine.m_arrSelection.clear();
        engine.SetRequest(r, "ALU");
        engine.Select();
        EXPECT_EQ(engine.m_arrSelection.size(), c.kept ? 1u : 0u) << c.what;
    }
}

TEST_F(SelectionEngine, ProgressIsReportedAndCancelKeepsTheEarlierResults) {
    AddSeries("AX", {630, 800, 900});
    SelectionRequest r = BaseRequest();
    r[REQ_SPEED] = 1500; // no duty flow: every row is listed
    engine.SetRequest(r, "ALU");
    for (bool literal : {true, false}) {
        SCOPED_TRACE(literal ? "literal" : "fast");
        engine.m_bLiteralSelection = literal;
        engine.m_arrSelection.clear();
        engine.m_nResultCount = 0;
        std::vector<std::pair<int64_t, int64_t>> calls;
        engine.m_progress = [&](int64_t done, int64_t total) {
            calls.emplace_back(done, total);
            return true;
        };
        engine.Select();
        ASSERT_EQ(engine.m_arrSelection.size(), 3u);
        ASSERT_GE(calls.size(), 2u);
        EXPECT_EQ(calls.front(), std::make_pair(int64_t(0), int64_t(3)));
        EXPECT_EQ(calls.back().first, calls.back().second); // ends complete
        EXPECT_FALSE(engine.m_bCancelled);

        // A cancelled run appends nothing and leaves what was there.
        engine.m_progress = [](int64_t, int64_t) { return false; };
        engine.Select();
        EXPECT_TRUE(engine.m_bCancelled);
        EXPECT_EQ(engine.m_arrSelection.size(), 3u);
        EXPECT_EQ(engine.m_nResultCount, 3);
        engine.m_progress = nullptr;
    }
}

TEST_F(SelectionEngine, RepeatedSelectAppendsAndCounts) {
    AddSeries("AX", {630, 800});
    SelectionRequest r = BaseRequest();
    r[REQ_SPEED] = 1500;
    engine.SetRequest(r, "ALU");
    engine.Select();
    engine.Select();
    EXPECT_EQ(engine.m_arrSelection.size(), 4u);
    EXPECT_EQ(engine.m_nResultCount, 4);
}

TEST(SelectionRequestRules, SetRequestNormalisesTheRequest) {
    CVentilatore v;
    SelectionRequest r;
    r[REQ_MOTOR_MARGIN] = -3;
    r[REQ_DUCT_KIND] = 2;
    v.SetRequest(r, "ALU");
    EXPECT_EQ(v.Request()[REQ_MOTOR_MARGIN], 12);
    EXPECT_EQ(v.Request()[REQ_DUCT_KIND], 2);
    EXPECT_TRUE(v.RunsOnMotorSpeeds());
    r[REQ_DUCT_KIND] = 7; // keeps the previous duct kind
    r[REQ_DRIVE] = 2;
    v.SetRequest(r, "ALU");
    EXPECT_EQ(v.Request()[REQ_DUCT_KIND], 2);
    EXPECT_FALSE(v.RunsOnMotorSpeeds());
    EXPECT_THROW(r[50], CInvalidArgException);
}

TEST(SelectionRequestRules, BladeCountFromTheGeometryText) {
    EXPECT_EQ(CVentilatore::BladeCount("H6-9"), 9);
    EXPECT_EQ(CVentilatore::BladeCount("H12-10-x"), 10);
    EXPECT_EQ(CVentilatore::BladeCount("H6"), 0);
}

} // namespace

// The workers keep each row's corrected curves, its neighbour diameter's and
// their scan readings between evaluations; the records must be exactly those
// of the literal way, including where a curve is corrected for the tip
// clearance, a neighbour curve is missing, a curve has a stall dip (no
// bisection), a fixed diameter lies between or beyond the rows, and a series
// name repeats a diameter's digits, so that the neighbour key rewrites the
// name too and names no row of the series.
TEST(SelectionPaths, FastWayGivesExactlyTheLiteralRecords) {
    CurveMapGuard guard;
    EngineCoefficients coeffs;
    coeffs.m_arrRelPortate = {{3, 7, 2, 1.1}}; // angle 7, tip clearance 1
    coeffs.SetCoeffVent(3, 3, 0.9);
    coeffs.SetCoeffVent(3, 4, 0.1);

    // Rows in the loader's order: diameter outside, angle inside. Angle 7 is
    // the parabola, angle 8 the parabola with a dip below the top flow;
    // `pressureScale` scales the pressures.
    auto curveOf = [](double d, int angle, double pressureScale) {
        const double s = d / 500;
        CDatFan c = parabola::MakeCurve();
        for (int i = 0; i < CDatFan::kPoints; ++i) {
            auto& pt = c.table[i];
            if (angle == 8 && i == 1)
                pt[CDatFan::TotalPressure] -= 80;
            pt[CDatFan::Flow] *= s * s * s;
            for (int k = 1; k <= 3; ++k)
                pt[k] *= s * s * pressureScale;
            pt[CDatFan::Power] *= std::pow(s, 5);
        }
        return c;
    };
    auto fill = [&](PLXFan& fan, const QString& name) {
        fan.m_strSerie = name;
        fan.m_nIdTipoPala = 3;
        for (double d : {400.0, 500.0, 630.0, 800.0}) {
            for (int angle : {7, 8}) {
                ParametriSerie p = MakeRow(name, d, angle, QString::number(angle * 4));
                p.nIdGeometriaSel = p.nIdAngoloSel = -1;
                g_mapDatFan.insert(p.strKey, curveOf(d, angle, 1));
                fan.m_arrParam.push_back(p);
                double& maxD = fan.m_mapMaxDiameter[p.GroupKey()];
                maxD = std::max(maxD, d);
            }
        }
    };
    PLXFan fan(&coeffs);
    fill(fan, "AX");
    // The 500 mm rows of angle 8 have no neighbour curve.
    g_mapDatFan.remove(MakeCurveKey("AX", 400, "H1-6", "32"));
    // The 630 mm rows of "A630" read "A500 / 500" as their neighbour, a
    // curve of no row here and unlike their 500 mm rows'.
    PLXFan repeating(&coeffs);
    fill(repeating, "A630");
    for (int angle : {7, 8})
        g_mapDatFan.insert(MakeCurveKey("A500", 500, "H1-6", QString::number(angle * 4)),
                           curveOf(500, angle, 0.8));

    struct Case {
        const char* what;
        double drive, totalPressure, diameter, tip, mains60, flow, pressure;
    } cases[] = {
        // 630 mm at 700 rpm passes 8065 m3/h at 579 Pa total, 540 Pa static;
        // at 840 rpm at 921 Pa total; 900 mm at 560 rpm 18812 m3/h at 756 Pa.
        {"motor speeds, static", 0, 0, 0, 0, 0, 8065, 540},
        {"motor speeds 60 Hz, total", 0, 1, 0, 0, 1, 8065, 921},
        {"free speed, total", 1, 1, 0, 0, 0, 8065, 579},
        {"frequency drive, static", 2, 0, 0, 0, 0, 8065, 540},
        {"fixed diameter between rows", 1, 0, 560, 0, 0, 8065, 540},
        {"fixed diameter beyond the rows", 0, 1, 900, 0, 0, 18812, 756},
        {"tip clearance with a flow factor", 2, 0, 0, 1, 0, 8065, 540},
    };
    for (const Case& c : cases) {
        SelectionRequest r;
        r[REQ_FLOW] = c.flow;
        r[REQ_PRESSURE] = c.pressure;
        r[REQ_PRESSURE_IS_TOTAL] = c.totalPressure;
        r[REQ_DRIVE] = c.drive;
        r[REQ_DIAMETER] = c.diameter;
        r[REQ_TIP_CLEARANCE] = c.tip;
        r[REQ_MAINS_60HZ] = c.mains60;
        r[REQ_DENSITY] = 1.2;
        r[REQ_DENSITY_RATIO] = 1;
        r[REQ_FLOW_TOLERANCE] = 6;
        r[REQ_PRESSURE_TOLERANCE] = 12;
        r[REQ_FLOW_FACTOR] = 1;
        r[REQ_EFFICIENCY_DIVISOR] = 1;
        r[REQ_SOUND_DISTANCE] = 1;
        r[REQ_SOUND_OPTION] = 11;
        r[REQ_DUCT_KIND] = 1;
        auto run = [&](bool literal, int threads) {
            CVentilatore engine;
            engine.m_bLiteralSelection = literal;
            engine.m_nThreads = threads;
            engine.m_arrCandidates = {&fan, &fan, &repeating};
            engine.SetRequest(r, "ALU");
            engine.Select();
            return engine.m_arrSelection;
        };
        const auto literal = run(true, 1);
        ASSERT_FALSE(literal.empty()) << c.what;
        for (int threads : {1, 3}) {
            const auto fast = run(false, threads);
            ASSERT_EQ(fast.size(), literal.size()) << c.what << ", " << threads << " threads";
            for (size_t i = 0; i < fast.size(); ++i) {
                SCOPED_TRACE(testing::Message() << c.what << ", " << threads << " threads, record " << i);
                const selectionResult &a = fast[i], &b = literal[i];
                EXPECT_EQ(a.nSeriesIndex, b.nSeriesIndex);
                EXPECT_EQ(a.nRow, b.nRow);
                EXPECT_EQ(a.strDescription, b.strDescription);
                EXPECT_EQ(a.nSpeedClass, b.nSpeedClass);
                const double fa[] = {
                    a.dSpeed,      a.dDiameter,        a.dFlow,          a.dTotalPressure, a.dShaftPower,
                    a.dEfficiency, a.dDynamicPressure, a.dAccessoryLoss, a.dSoundLevel,    a.dMotorPower,
                    a.dFlowMargin, a.dStallMargin,     a.dMotorPoles};
                const double fb[] = {
                    b.dSpeed,      b.dDiameter,        b.dFlow,          b.dTotalPressure, b.dShaftPower,
                    b.dEfficiency, b.dDynamicPressure, b.dAccessoryLoss, b.dSoundLevel,    b.dMotorPower,
                    b.dFlowMargin, b.dStallMargin,     b.dMotorPoles};
                for (size_t k = 0; k < std::size(fa); ++k)
                    EXPECT_EQ(fa[k], fb[k]) << "field " << k;
            }
        }
    }
}
