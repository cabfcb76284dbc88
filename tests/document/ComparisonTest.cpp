// The kept results of the comparison page as the engine sees them: deleting
// with the plotted list, resetting a working point, the data-sheet formulas
// and limits worked by hand, the ErP best point, the noise total, and a
// result added at a point against the evaluator on the demo catalogue.

#include "../fandata/SeriesFixture.h"
#include "DemoData.h"
#include "document/ComparisonList.h"
#include "document/Datasheet.h"
#include "document/ErpBestPoint.h"
#include "document/KeptResult.h"
#include "document/NoiseSpectrum.h"
#include "document/SelectionStart.h"
#include "document/TARVIKDoc.h"
#include "fandata/ErpBlock.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Builds a kept result holding only the slots the list tests read: speed, a 630 mm diameter, the
// given flow and a fixed working point. The delete test passes speed 1000 + i as a tag of each
// record's starting place.
FANMULTIRESULT Kept(double speed, double flow) {
    FANMULTIRESULT r;
    r[FMR_SPEED] = speed;
    r[FMR_DIAMETER] = 630.0;
    r[FMR_FLOW] = flow;
    r[FMR_TOTAL_PRESSURE] = 450.0;
    r[FMR_DYNAMIC_PRESSURE] = 50.0;
    r[FMR_EFFICIENCY] = 0.7;
    r[FMR_SHAFT_POWER] = 3500.0;
    r[FMR_SOUND_LEVEL] = 82.0;
    return r;
}

} // namespace

// Delete must drop the plotted entry equal to the removed index and lower every larger one by one,
// keeping their order. Removing 2 from {1, 2, 4} drops 2, keeps 1 and turns 4 into 3, giving {1,
// 3}.
TEST(ComparisonListDelete, PlottedIndicesFollowTheRemovedResult) {
    struct Case {
        const char* what;
        int removed;
        std::vector<uint16_t> plotted, expected;
    } cases[] = {
        {"record 2 of 5 with 1, 2 and 4 plotted", 2, {1, 2, 4}, {1, 3}},
        {"the only plotted record", 0, {0}, {}},
        {"the last record, others plotted", 4, {1, 3}, {1, 3}},
        {"the first record, every later one moves down", 0, {3, 1, 4}, {2, 0, 3}},
    };
    for (const Case& c : cases) {
        ProjectFields doc;
        for (int i = 0; i < 5; ++i) {
            doc.m_arrResults.push_back(Kept(1000 + i, 100));
            doc.m_arrResultNames.push_back(QStringLiteral("fan %1").arg(i));
        }
        std::vector<uint16_t> plotted = c.plotted;
        ASSERT_TRUE(ComparisonList::Delete(doc, c.removed, plotted)) << c.what;
        EXPECT_EQ(plotted, c.expected) << c.what;
        ASSERT_EQ(doc.m_arrResults.size(), 4u) << c.what;
        ASSERT_EQ(doc.m_arrResultNames.size(), 4u) << c.what;
        // Results and names stay side by side.
        for (size_t i = 0; i < 4; ++i) {
            // Speed minus 1000 gives the record's starting place. After record 2 is removed, slot
            // 2 holds speed 1003 and must therefore be named fan 3.
            const int original = static_cast<int>(doc.m_arrResults[i][FMR_SPEED].toDouble()) - 1000;
            EXPECT_EQ(doc.m_arrResultNames[i], QStringLiteral("fan %1").arg(original)) << c.what;
        }
    }
}

TEST(ComparisonListDelete, OutOfRangeAndShortNameListsAreSafe) {
    ProjectFields doc;
    doc.m_arrResults = {Kept(1000, 1), Kept(1001, 1), Kept(1002, 1)};
    doc.m_arrResultNames = {QStringLiteral("a")}; // an old project with fewer names
    std::vector<uint16_t> plotted = {2};
    // Indices outside 0 to size − 1 return false and leave plotted alone.
    EXPECT_FALSE(ComparisonList::Delete(doc, 3, plotted));
    EXPECT_FALSE(ComparisonList::Delete(doc, -1, plotted));
    EXPECT_EQ(plotted, std::vector<uint16_t>{2});
    // The last of three results goes while only one name exists: the results shrink and the single
    // name stays. Record 2 was the one plotted, so no plotted entry remains.
    ASSERT_TRUE(ComparisonList::Delete(doc, 2, plotted));
    EXPECT_TRUE(plotted.empty());
    EXPECT_EQ(doc.m_arrResults.size(), 2u);
    EXPECT_EQ(doc.m_arrResultNames.size(), 1u);

    // Empties results and names alike, whatever their lengths.
    ComparisonList::DeleteAll(doc, plotted);
    EXPECT_TRUE(doc.m_arrResults.empty());
    EXPECT_TRUE(doc.m_arrResultNames.empty());
}

TEST(ComparisonListReset, ZeroesTheWorkingPointAndKeepsSpeedAndDiameter) {
    FANMULTIRESULT r = Kept(1450, 20000);
    r[FMR_TOTAL_PRESSURE_COPY] = 450.0;
    // The six working-point slots must become zero, while speed, diameter and the total-pressure
    // copy slot keep their values.
    ComparisonList::ResetPoint(r);
    for (int slot : {FMR_FLOW, FMR_TOTAL_PRESSURE, FMR_DYNAMIC_PRESSURE, FMR_EFFICIENCY, FMR_SHAFT_POWER,
                     FMR_SOUND_LEVEL})
        EXPECT_EQ(r[slot].toDouble(), 0.0) << slot;
    EXPECT_EQ(r[FMR_SPEED].toDouble(), 1450.0);
    EXPECT_EQ(r[FMR_DIAMETER].toDouble(), 630.0);
    EXPECT_EQ(r[FMR_TOTAL_PRESSURE_COPY].toDouble(), 450.0);
}

TEST(DatasheetFormulas, MechanicalValuesWorkedByHand) {
    // 630 mm at 1450 rpm, 20000 m3/h, 400 Pa total, 5 kW, six blades.
    const Datasheet::Mechanical m = Datasheet::ComputeMechanical(630, 1450, 20000, 400, 5000, 6);
    // u = π D n / 60 = π × 0.63 × 1450 / 60
    EXPECT_NEAR(m.peripheralSpeed, 47.83, 0.005);
    // c = Q / (π D² / 4) = 5.5556 / 0.31172
    EXPECT_NEAR(m.axialVelocity, 17.822, 0.001);
    // M = P / ω, ω = 2π × 1450 / 60 = 151.84 rad/s
    EXPECT_NEAR(m.torque, 32.929, 0.001);
    // F = pt × π D² / 4 = 400 × 0.31172
    EXPECT_NEAR(m.axialThrust, 124.69, 0.01);
    // 124.69 N over six blades is 20.78 N, and 5000 W over six blades is 833.33 W.
    EXPECT_NEAR(m.thrustPerBlade, 124.69 / 6, 0.01);
    EXPECT_NEAR(m.powerPerBlade, 833.33, 0.01);

    // Zero speed, flow and blade count must give zero torque and zero per-blade values, not a
    // division by zero.
    const Datasheet::Mechanical none = Datasheet::ComputeMechanical(630, 0, 0, 0, 0, 0);
    EXPECT_EQ(none.torque, 0.0);
    EXPECT_EQ(none.thrustPerBlade, 0.0);
    EXPECT_EQ(none.powerPerBlade, 0.0);
}

TEST(DatasheetLimits, AllowedPeripheralSpeedFollowsTheTemperature) {
    Datasheet::MaterialLimits ppg; // the demo catalogue's PPG row
    ppg.found = true;
    ppg.minTemperature = -20;
    ppg.maxTemperature = 80;
    ppg.tipSpeed15 = 60;
    ppg.tipSpeedMax = 45;
    struct Case {
        const char* what;
        double t, f8, f9, expected;
    } cases[] = {
        {"cold: the 15 °C value", -10, 1.0, 1.0, 60},
        {"at 15 °C", 15, 0.9, 1.0, 54},
        {"above T4: the T4 value", 95, 1.0, 0.8, 36},
        {"at T4 still on the line", 80, 1.0, 1.0, 45},
        {"half way between 15 °C and T4: the mean", 47.5, 1.0, 1.0, 52.5},
        {"a quarter of the way, factors apart", 31.25, 1.0, 0.8, 60 - (60 - 36) * 0.25},
    };
    // Below 15 °C the allowed speed is tipSpeed15 × f8, and from T4 (80 °C) up it is tipSpeedMax ×
    // f9, with a straight line between. For example, 31.25 °C lies (31.25 − 15) / (80 − 15) = 0.25
    // of the way from 60 × 1.0 to 45 × 0.8 = 36, which gives 54.
    for (const Case& c : cases)
        EXPECT_NEAR(Datasheet::AllowedPeripheralSpeed(c.t, ppg, c.f8, c.f9), c.expected, 1e-9) << c.what;
}

TEST(NoiseTotal, EnergySumOfTheBandsWorkedByHand) {
    const double eight[8] = {80, 80, 80, 80, 80, 80, 80, 80};
    EXPECT_NEAR(EnergySum(eight, 8), 80 + 10 * std::log10(8.0), 1e-9); // 89.03 dB
    const double two[2] = {90, 80};
    // 10 log10(10^9 + 10^8) = 90 + 10 log10(1.1) = 90.414 dB.
    EXPECT_NEAR(EnergySum(two, 2), 90.414, 0.001);
    // A band count of zero must give 0 dB.
    EXPECT_EQ(EnergySum(two, 0), 0.0);
}

namespace {

// One synthetic row whose static efficiency the test chooses point by point.
class ErpCurve : public ::testing::Test {
protected:
    // Installs curve as the data of a single row keyed "AX" 500 and selects it. Speed 1000,
    // diameter 500 and density ratio 1 make the tests read back the tabulated pressures and
    // powers.
    void Load(const CDatFan& curve) {
        fan.m_arrParam.clear();
        fan.m_arrParam.push_back(MakeRow("AX", 500));
        g_mapDatFan.insert(fan.m_arrParam[0].strKey, curve);
        // An ASSERT inside a void helper returns only from Load, so the calling test carries on
        // after a failure here.
        ASSERT_TRUE(fan.SetKey(fan.GetRowKey(0), 0, 0, 0));
        p.row = 0;
        p.speed = 1000; // the curve's test speed
        p.diameter = 500;
        p.densityRatio = 1.0;
    }
    // Every point has 400 Pa static of 500 Pa total, 80 % efficiency and power 1.0, with flow
    // falling by 0.1 from 2.2 per point. Static efficiency is therefore 400 / 500 × 0.80 = 0.64
    // along the whole curve.
    static CDatFan Flat() {
        CDatFan c;
        for (int i = 0; i < CDatFan::kPoints; ++i) {
            double* v = c.table[i];
            v[CDatFan::Flow] = 2.2 - 0.1 * i;
            v[CDatFan::StaticPressure] = 400;
            v[CDatFan::DynamicPressure] = 100;
            v[CDatFan::TotalPressure] = 500;
            v[CDatFan::Power] = 1.0;
            v[CDatFan::Efficiency] = 80;
            v[CDatFan::TestSpeed] = 1000;
        }
        return c;
    }
    CurveMapGuard guard;
    PLXFan fan;
    KeptResultParams p;
    ErpBlock erp;
};

} // namespace

TEST_F(ErpCurve, EqualStaticEfficienciesKeepTheLowestFlow) {
    Load(Flat());
    ComputeErpBestPoint(fan, p, 1.0, erp);
    const double qmin = fan.GetMinFlowAtSpeed(0, 0, 0, 1000, 500);
    const double qmax = fan.GetMaxFlowAtSpeed(0, 0, 0, 1000, 500);
    // The search samples flow in steps of a 2000th of the largest flow. A best flow below qmin +
    // step means a tie kept the first, lowest-flow sample.
    const double step = qmax / 2000;
    // 400 / 500 × 0.80 everywhere.
    EXPECT_NEAR(erp.m_dErpBestEfficiency, 0.64, 1e-9);
    EXPECT_GE(erp.m_dErpBestFlow, qmin);
    EXPECT_LT(erp.m_dErpBestFlow, qmin + step);
    EXPECT_NEAR(erp.m_dErpBestPressure, 400, 1e-6);
    EXPECT_NEAR(erp.m_dErpBestPower, 1.0, 1e-6);
    EXPECT_DOUBLE_EQ(erp.m_dErpRpm, 1000);
}

TEST_F(ErpCurve, BestPointIsThePeakAndPowerTakesTheFactor) {
    CDatFan c = Flat();
    // Efficiency peaks at point 5 (1.7 m3/s); power grows towards low flow.
    for (int i = 0; i < CDatFan::kPoints; ++i) {
        // Efficiency is 85 % at point 5, where flow is 2.2 − 0.5 = 1.7 m3/s or 6120 m3/h, and two
        // points lower for each point away. Power there is 1.0 + 0.5 = 1.5, and the factor 2
        // passed below makes it 3.0.
        c.table[i][CDatFan::Efficiency] = 85 - 2.0 * std::abs(i - 5);
        c.table[i][CDatFan::Power] = 1.0 + 0.1 * i;
    }
    Load(c);
    ComputeErpBestPoint(fan, p, 2.0, erp);
    // The samples fall within one step (3.96 m3/h) of the peak.
    EXPECT_NEAR(erp.m_dErpBestEfficiency, 0.8 * 0.85, 2e-4);
    EXPECT_NEAR(erp.m_dErpBestFlow, 1.7 * 3600, fan.GetMaxFlowAtSpeed(0, 0, 0, 1000, 500) / 2000);
    EXPECT_NEAR(erp.m_dErpBestPower, 2.0 * 1.5, 0.01);
    // The largest power on the curve: 2.1 kW at its lowest flow, times 2.
    EXPECT_NEAR(erp.m_dErpMaxPower, 4.2, 0.01);
}

TEST_F(ErpCurve, NoRowLeavesEveryFieldZero) {
    // Preset so the test can see the call clear it. Load is not called, so row 3 does not exist.
    erp.m_dErpBestFlow = 123;
    p.row = 3;
    p.speed = 980;
    ComputeErpBestPoint(fan, p, 1.0, erp);
    EXPECT_EQ(erp.m_dErpBestFlow, 0.0);
    EXPECT_EQ(erp.m_dErpBestEfficiency, 0.0);
    // The rpm field still takes the requested speed even with no curve.
    EXPECT_EQ(erp.m_dErpRpm, 980.0);
}

// Parts are counted from zero between " / " separators, and a part past the end is empty. The
// material is the last part, or the whole text when there is no slash. The blade count is the
// number after the geometry's dash, as 12 from H4-12, and 0 without a dash.
TEST(KeptResultText, DescriptionPartsAndMaterial) {
    const QString d = QStringLiteral("AXR 630 / H4-6 / 25 / AXR / PPG");
    EXPECT_EQ(DescriptionPart(d, 1), QStringLiteral("H4-6"));
    EXPECT_EQ(DescriptionPart(d, 2), QStringLiteral("25"));
    EXPECT_EQ(DescriptionPart(d, 4), QStringLiteral("PPG"));
    EXPECT_EQ(DescriptionPart(d, 7), QString());
    EXPECT_EQ(DescriptionMaterial(d), QStringLiteral("PPG"));
    EXPECT_EQ(DescriptionMaterial(QStringLiteral("no slash")), QStringLiteral("no slash"));
    EXPECT_EQ(BladeCountOfGeometry(QStringLiteral("H4-12")), 12);
    EXPECT_EQ(BladeCountOfGeometry(QStringLiteral("H4")), 0);
}

namespace {

// Kept results of a real selection on the demo catalogue.
class DemoKept : public DemoSuite<false> {
protected:
    // Runs a real selection on the demo catalogue for flow 20000 and pressure 400, with every unit
    // at EquivalentValue 1 so the texts reach the engine unchanged. Blade types come from the PALA
    // table with an All entry appended and chosen. At least three fans must come back.
    void SetUp() override {
        sink->Clear();
        DocumentContext c;
        c.machines = machines;
        c.messages = sink;
        doc = std::make_unique<CTARVIKDoc>(c);
        SelectionInputs in;
        in.flowText = QStringLiteral("20000");
        in.pressureText = QStringLiteral("400");
        UnitInfo one;
        one.dEquivalentValue = 1;
        in.flowUnit = in.pressureUnit = in.diameterUnit = in.speedUnit = in.temperatureUnit =
            in.altitudeUnit = in.depressionUnit = one;
        in.materialId = 2;
        in.materialText = QStringLiteral("PAG");
        CAdoRecordset rs(machines);
        rs.Open(adOpenStatic, "SELECT * FROM PALA", adLockReadOnly, adCmdText);
        for (; !rs.IsEOF(); rs.MoveNext())
            in.bladeTypes.push_back({rs.GetFieldValue(0).ToInt32(), rs.GetFieldValue(1).ToString(),
                                     rs.GetFieldValue(5).ToDouble()});
        in.bladeTypes.push_back({CSelectionStart::kAllItems, QStringLiteral("All"), 0});
        in.selectedBladeType = static_cast<int>(in.bladeTypes.size()) - 1;
        doc->m_nIdTipoPala = -1;
        CSelectionStart start(*doc, machines, coeffs);
        ASSERT_EQ(start.Run(in), 0);
        ASSERT_GE(doc->m_ventilatore.m_arrSelection.size(), 3u);
        // Keep three results as the results page does.
        for (int i = 0; i < 3; ++i) {
            FANMULTIRESULT r;
            // Stores the engine's values for fan i and the selection's diameter, then keeps the
            // description as the result's name.
            doc->m_ventilatore.GetResultValues(i, r.m_var);
            r[FMR_SELECTION_DIAMETER] = doc->m_dDiameter;
            doc->m_arrResults.push_back(r);
            doc->m_arrResultNames.push_back(r[FMR_DESCRIPTION].toString());
        }
    }
    // The kept result's series loaded on its own, outside the document.
    PLXFan LoadOwn(const FANMULTIRESULT& r) {
        // Built from the record's slots alone, apart from doc->m_arrSerie, so AddAtPoint's values
        // are checked against a separately loaded evaluator.
        PLXFan fan(coeffs);
        fan.LoadSeries(*machines, r[FMR_BLADE_TYPE_ID].toInt(), r[FMR_GEOMETRY_SELECT].toInt(),
                       r[FMR_ANGLE_SELECT].toInt(), r[FMR_SELECTION_DIAMETER].toDouble());
        const int row = r[FMR_ROW_INDEX].toInt();
        EXPECT_TRUE(fan.SetKey(fan.GetRowKey(row), row, static_cast<int>(r[FMR_TIP_CLEARANCE].toDouble()),
                               r[FMR_INLET_KIND].toInt()));
        return fan;
    }
    std::unique_ptr<CTARVIKDoc> doc;
};

} // namespace

TEST_F(DemoKept, ReloadGivesTheRecordsOwnFanAndWorkingPoint) {
    KeptResultParams p;
    // Reloading record 1 leaves exactly one series in the document, at index 0, and fills p from
    // the record's own slots.
    ASSERT_TRUE(ReloadKeptResultFan(*doc, 1, coeffs, p));
    const FANMULTIRESULT& r = doc->m_arrResults[1];
    EXPECT_EQ(doc->m_arrSerie.size(), 1u);
    EXPECT_EQ(doc->m_nSerieIndex, 0);
    EXPECT_EQ(p.row, r[FMR_ROW_INDEX].toInt());
    EXPECT_DOUBLE_EQ(p.speed, r[FMR_SPEED].toDouble());
    EXPECT_DOUBLE_EQ(p.diameter, r[FMR_DIAMETER].toDouble());
    EXPECT_GT(p.bladeCount, 0);
    // The record's own total pressure at its own flow.
    const double total = doc->m_arrSerie.front().GetPressure(p.row, 3, p.inlet, p.flow, p.densityRatio,
                                                             p.diameter, p.speed, p.tip);
    EXPECT_NEAR(total, r[FMR_TOTAL_PRESSURE].toDouble(), r[FMR_TOTAL_PRESSURE].toDouble() * 0.02);
    // Only three results are kept, so index 3 fails.
    EXPECT_FALSE(ReloadKeptResultFan(*doc, 3, coeffs, p));

    // A cache hands the second reload the same series without the database.
    KeptFanCache cache;
    ASSERT_TRUE(ReloadKeptResultFan(*doc, 0, coeffs, p, &cache));
    ASSERT_TRUE(ReloadKeptResultFan(*doc, 0, coeffs, p, &cache));
    EXPECT_EQ(cache.Size(), 1u);
}

TEST_F(DemoKept, AddAtPointMatchesTheEvaluator) {
    const FANMULTIRESULT original = doc->m_arrResults[1];
    const double speed = original[FMR_SPEED].toDouble() * 0.95;
    const double flow = original[FMR_FLOW].toDouble() * 0.9;
    // Appends a copy of record 1 evaluated at 95 % of its speed and 90 % of its flow. It returns
    // the new index, 3 here, and appends record 1's name as well.
    const int n = ComparisonList::AddAtPoint(*doc, 1, speed, flow, coeffs, 0);
    ASSERT_EQ(n, 3);
    ASSERT_EQ(doc->m_arrResultNames.size(), 4u);
    EXPECT_EQ(doc->m_arrResultNames[3], doc->m_arrResultNames[1]);

    PLXFan fan = LoadOwn(original);
    const int row = original[FMR_ROW_INDEX].toInt();
    const int tip = static_cast<int>(original[FMR_TIP_CLEARANCE].toDouble());
    const int inlet = original[FMR_INLET_KIND].toInt();
    const double d = original[FMR_DIAMETER].toDouble(), ratio = original[FMR_DENSITY_RATIO].toDouble();
    // Pressure kind 3 is taken as total and 1 as static, and their difference is the dynamic
    // pressure the added record must hold.
    const double total = fan.GetPressure(row, 3, inlet, flow, ratio, d, speed, tip);
    const double stat = fan.GetPressure(row, 1, inlet, flow, ratio, d, speed, tip);
    const double eff = fan.GetEfficiency(row, inlet, flow, ratio, d, speed, tip);
    const double power = fan.GetPower(row, inlet, flow, ratio, d, speed, tip);
    const FANMULTIRESULT& added = doc->m_arrResults[3];
    EXPECT_DOUBLE_EQ(added[FMR_SPEED].toDouble(), speed);
    EXPECT_DOUBLE_EQ(added[FMR_FLOW].toDouble(), flow);
    EXPECT_DOUBLE_EQ(added[FMR_TOTAL_PRESSURE].toDouble(), total);
    EXPECT_DOUBLE_EQ(added[FMR_TOTAL_PRESSURE_COPY].toDouble(), total);
    EXPECT_DOUBLE_EQ(added[FMR_DYNAMIC_PRESSURE].toDouble(), total - stat);
    EXPECT_DOUBLE_EQ(added[FMR_EFFICIENCY].toDouble(), eff);
    EXPECT_DOUBLE_EQ(added[FMR_SHAFT_POWER].toDouble(), power);
    EXPECT_DOUBLE_EQ(added[FMR_SHAFT_POWER_COPY].toDouble(), power);
    EXPECT_GT(added[FMR_SOUND_LEVEL].toDouble(), 0.0);
    // Everything else is the copy's.
    EXPECT_EQ(added[FMR_DESCRIPTION], original[FMR_DESCRIPTION]);
    EXPECT_EQ(added[FMR_DIAMETER], original[FMR_DIAMETER]);
    // The original is untouched.
    EXPECT_EQ(doc->m_arrResults[1][FMR_FLOW], original[FMR_FLOW]);

    // An index past the kept results returns -1 and appends nothing.
    EXPECT_EQ(ComparisonList::AddAtPoint(*doc, 9, speed, flow, coeffs, 0), -1);
    EXPECT_EQ(doc->m_arrResults.size(), 4u);
}

TEST_F(DemoKept, NoiseTotalIsTheEnergySumOfItsBands) {
    KeptResultParams p;
    ASSERT_TRUE(ReloadKeptResultFan(*doc, 0, coeffs, p));
    for (int option : {0, 1, 10, 11}) {
        const NoiseSpectrum s = ComputeNoiseSpectrum(doc->m_arrSerie.front(), p, p.flow, option, 1.0, 0);
        ASSERT_GT(s.total, 0.0) << option;
        EXPECT_NEAR(s.total, EnergySum(s.bands.data(), NoiseSpectrum::kBands), 1e-9) << option;
    }
}

TEST_F(DemoKept, DatasheetWritesItsSlotsAndClearsLimitsWithoutAMaterialRow) {
    KeptResultParams p;
    ASSERT_TRUE(ReloadKeptResultFan(*doc, 0, coeffs, p));
    Datasheet::Values v;
    ASSERT_TRUE(Datasheet::Compute(*doc, p, p.flow, QStringLiteral("PAG"), v));
    const FANMULTIRESULT& r = doc->m_arrResults[0];
    // The peripheral speed is D in mm over 1000, times speed, times π over 60. For example, 630 mm
    // at 1450 rpm would give 47.83 m/s.
    EXPECT_NEAR(v.mechanical.peripheralSpeed, p.diameter / 1000 * p.speed * 3.1415928 / 60, 1e-9);
    EXPECT_DOUBLE_EQ(r[FMR_PERIPHERAL_SPEED].toDouble(), v.mechanical.peripheralSpeed);
    EXPECT_TRUE(v.material.found);
    // 15 °C air: the 15 °C value of PAG (75 m/s) times the row's factor.
    EXPECT_NEAR(v.allowedPeripheralSpeed, doc->m_arrSerie.front().Row(p.row).dPala8 * 75, 1e-9);
    // PAG's temperature range, as the datasheet writes it into the record.
    EXPECT_EQ(r[FMR_MATERIAL_TEMPERATURES].toString(), QStringLiteral("-40 / 120"));
    EXPECT_GT(v.maxPower, 0.0);
    EXPECT_DOUBLE_EQ(r[FMR_MAX_POWER].toDouble(), v.maxPower);
    // The maximum power must be at least the record's working power, allowing 1 %.
    EXPECT_GE(v.maxPower, r[FMR_SHAFT_POWER].toDouble() * 0.99);
    EXPECT_GT(v.maxDiameter, 0.0);

    // A material the catalogue does not hold (a quote in it stays text).
    ASSERT_TRUE(Datasheet::Compute(*doc, p, p.flow, QStringLiteral("O'Brien"), v));
    EXPECT_FALSE(v.material.found);
    EXPECT_EQ(v.allowedPeripheralSpeed, 0.0);
    // No allowed speed at all, not one of 0 m/s: the slot holds no value.
    EXPECT_FALSE(r[FMR_PERIPHERAL_SPEED_LIMIT].isValid());
    // The temperature text is emptied as well. No message reaches the sink for either material.
    EXPECT_EQ(r[FMR_MATERIAL_TEMPERATURES].toString(), QString());
    EXPECT_TRUE(sink->Messages().empty()) << sink->Texts().join('|').toStdString();
}

namespace {

// Reflecting walls: each adds 10 log10(2) = 3.0103 dB to the sound pressure.
// A stored value no walls list holds (a damaged project) counts as none:
// walls 7 raised the comparison page's levels by 21 dB while the results
// page used 0, and NaN went through an unchecked conversion.
TEST_F(DemoKept, WallsOutsideTheListCountAsNone) {
    KeptResultParams p;
    ASSERT_TRUE(ReloadKeptResultFan(*doc, 0, coeffs, p));
    PLXFan& fan = doc->m_arrSerie.front();
    constexpr int kPressure = 1;
    // The level with stored walls 0 is the free-field reference for every case.
    const double free = EvaluateKeptResult(fan, p, p.flow, kPressure, 1.0, 0).sound;
    ASSERT_GT(free, 0.0);
    const struct {
        double stored;
        int walls;
    } cases[] = {{1, 1}, {3, 3}, {7, 0}, {4, 0}, {-1, 0}, {2.5, 0}, {std::nan(""), 0}, {1e300, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // Of the stored values tried, only 1 and 3 count as walls: 1 gives +3.01 dB and 3 gives
        // +9.03 dB. The values 7, 4, −1, 2.5, NaN and 1e300 all give the free level, in both
        // EvaluateKeptResult and ComputeNoiseSpectrum.
        const double expected = free + c.walls * 3.0103;
        EXPECT_NEAR(EvaluateKeptResult(fan, p, p.flow, kPressure, 1.0, c.stored).sound, expected, 1e-4);
        EXPECT_NEAR(ComputeNoiseSpectrum(fan, p, p.flow, kPressure, 1.0, c.stored).total, expected, 1e-4);
    }
}

} // namespace
