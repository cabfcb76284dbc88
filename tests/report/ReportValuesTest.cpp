// What the report prints for a compared fan: every value code in ordinary,
// offset and mass-flow units against values worked by hand, the curve-table
// rows under the fan laws, and the choice of sheets.
#include "report/ReportValues.h"
#include "DemoData.h"
#include "TestCurve.h"
#include "document/FormatResultValue.h"
#include "document/ProjectFile.h"
#include "document/TARVIKDoc.h"
#include "fandata/FanCurveMap.h"
#include "platform/Settings.h"
#include "report/ValueCodes.h"

#include <QDate>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>

namespace {

// Unit rows of the demo catalogue.
enum UnitId : int {
    kCelsius = 1,
    kFahrenheit = 2,
    kKelvin = 3,
    kM3h = 8,
    kM3s = 9,
    kKgh = 13,
    kKgs = 14,
    kLbs = 15,
    kKmh = 38,
    kPa = 45,
    kMbar = 47,
    kKW = 62,
    kFeet = 85,
    kMetre = 89,
    kLbFt3 = 109,
    kPerSecond = 123,
    kKN = 135,
    kKgfm = 137,
    kDistanceMetre = 138,
    kDistanceFeet = 139,
};

class ReportValuesTest : public DemoSuite<true> {
protected:
    void SetUp() override {
        ASSERT_TRUE(settingsDir.isValid());
        settings = std::make_unique<Settings>(settingsDir.path(), settingsDir.path());
        DocumentContext context;
        context.machines = machines;
        context.printLanguage = language;
        context.settings = settings.get();
        doc = std::make_unique<CTARVIKDoc>(context);
        doc->m_dDensity = 1.2;
        doc->m_strTexts[ProjectFields::m_strCliente] = "Acme Cooling Ltd.";
        doc->m_strTexts[ProjectFields::m_strTelefono] = "+44 20 7946 0000";
        doc->m_strTexts[ProjectFields::m_strNote] = "Delivery in 6 weeks.";
        doc->m_dWalls = 2;
        doc->m_dNoiseDistance = 1.0;

        FANMULTIRESULT fan;
        fan[FMR_SPEED] = 1450.0;
        fan[FMR_EFFICIENCY] = 0.8;
        fan[FMR_FLOW] = 36000.0; // m3/h
        fan[FMR_TOTAL_PRESSURE] = 500.0;
        fan[FMR_SHAFT_POWER] = 6250.0; // W
        fan[FMR_DYNAMIC_PRESSURE] = 100.0;
        fan[FMR_SOUND_LEVEL] = 92.5;
        fan[FMR_DIAMETER] = 1000.0;
        fan[FMR_DENSITY] = 1.2;
        fan[FMR_ALTITUDE] = 500.0;
        fan[FMR_TEMPERATURE] = 20.0;
        fan[FMR_TIP_CLEARANCE] = 1.0;
        fan[FMR_INLET_KIND] = 1;
        fan[FMR_AXIAL_THRUST] = 2000.0;
        fan[FMR_TORQUE] = 41.2;
        fan[FMR_AXIAL_VELOCITY] = 12.7;
        fan[FMR_PERIPHERAL_SPEED] = 75.9;
        fan[FMR_THRUST_PER_BLADE] = 333.3;
        fan[FMR_POWER_PER_BLADE] = 1041.7;
        fan[FMR_MAX_DIAMETER] = 1250.0;
        fan[FMR_MAX_POWER] = 30000.0;
        fan[FMR_PERIPHERAL_SPEED_LIMIT] = 100.0;
        fan[FMR_MATERIAL_TEMPERATURES] = QString("-20 / 80");
        fan[FMR_PLOTTED] = 1;
        fan[FMR_LIMIT] = 2520.0;
        doc->m_arrResults = {fan, fan};
        doc->m_arrResults[1][FMR_SPEED] = 960.0;
        doc->m_arrResultNames = {"AXP / H4-6 / 32 / 1000 / Die-cast aluminium",
                                 "AXL / H6-8 / 28 / 1250 / Alu"};
        doc->m_shown.SetCurrent(0);

        DocErp& erp = doc->m_erp;
        erp.m_dErpEfficiency = 45.678;
        erp.m_strErpCategory = "A";
        erp.m_dErpGrade = 62.5;
        erp.m_dErpBestFlow = 36000;
        erp.m_dErpBestPressure = 480;
        erp.m_dErpBestPower = 6.1;
        erp.m_wErpYear = 2026;
        erp.m_strErpManufacturer = "Selvadon";
        erp.m_strErpModel = "AXP 1000";
        erp.m_nErpSpeedDrive = 0;
        erp.m_bErpPass = 1;
    }

    void Units(std::initializer_list<std::pair<int, int>> typeAndId) {
        for (auto [type, id] : typeAndId)
            doc->m_unitsB.SetUnit(machines, type, id);
    }
    // A unit of every printed type, none of them the base unit.
    void OrdinaryUnits() {
        Units({{1, kFahrenheit},
               {2, kM3s},
               {7, kKmh},
               {9, kMbar},
               {10, kKW},
               {13, kMetre},
               {17, kLbFt3},
               {19, kFeet},
               {20, kPerSecond},
               {21, kKN},
               {22, kKgfm},
               {24, kDistanceFeet}});
    }
    QString Value(int code) {
        QString text;
        return GetTemplateValue(*doc, code, text);
    }

    QTemporaryDir settingsDir;
    std::unique_ptr<Settings> settings;
    std::unique_ptr<CTARVIKDoc> doc;
};

TEST_F(ReportValuesTest, EveryCodeInOrdinaryUnits) {
    OrdinaryUnits();
    // Worked by hand from the fan above and the unit rows.
    const std::map<int, QString> expected = {
        {1, "Fan: AXP / H4-6 / 32 / 1000 / Die-cast aluminium"},
        {3, "Customer: Acme Cooling Ltd."},
        {4, "Phone: +44 20 7946 0000"},
        {5, "0.07491"}, // 1.2 / 16.018463 lb/ft3
        {6, "68"},      // 20 °C = 68 °F
        {7, "1640"},    // 500 m / 0.3048
        {8, "1"},       // 1000 mm = 1 m
        {9, "1.0"},
        {10, " 1000 "},
        {11, QString::fromUtf8(" 32 °")},
        {12, "24.17"}, // 1450 rpm / 60
        {13, " Die-cast aluminium"},
        {14, " H4-6 "},
        {15, "Air flow [m3/s]"},
        {16, "10"}, // 36000 m3/h / 3600
        {17, "Static pressure [mbar]"},
        {18, "4"}, // (500 - 100) Pa / 100
        {19, "Dynamic pressure [mbar]"},
        {20, "1"},
        {21, "Total pressure [mbar]"},
        {22, "5"},
        {23, "Shaft power [kW]"},
        {24, "6.250"},
        {25, "Total efficiency [%]"},
        {26, "80"},
        {27, "Sound power level [dB]"},
        {28, "92.50"},
        {29, "Static efficiency [%]"},
        {30, "64.00"}, // 400 / 500 x 80 %
        {31, "2"},     // 2000 N in kN
        {32, "4.201"}, // 41.2 N m / 9.80665
        {33, "273.2"}, // 75.9 m/s x 3.6
        {34, "45.72"},
        {35, "0.3333"},
        {36, "1.042"},
        {37, "1.250"},
        {38, "30"},
        {39, "360"},
        {40, "-20 / 80"},
        {41, "1.0"},
        {51, "Ducted inlet"},
        {100, "The temperature is outside the limits of the blade material."},
        {150, "2"},
        {151, "3.281 [ft]"}, // 1 m = 3.281 ft: the distance the levels are worked out at
        {560, "m3/s"},
        {561, "mbar"},
        {562, "kW"},
        {563, "[km/h]"},
        {564, "[kgf m]"},
        {565, "[kN]"},
        {566, "[kN/blade]"},
        {567, "[kW/blade]"},
        {568, "[kW]"},
        {569, QString::fromUtf8("[°F]")},
        {570, "[m]"},
        {1005, "[lb/ft3]"},
        {1006, QString::fromUtf8("[°F]")},
        {1007, "[ft]"},
        {1008, "[m]"},
        {1009, "[1/s]"},
        {5000, "Delivery in 6 weeks.\nThe temperature is outside the limits of the blade material."},
        {8000, "45.68"},
        {8001, "A"},
        {8002, "Overall efficiency"},
        {8003, "62.50"},
        {8004, "10"}, // 36000 m3/h in m3/s
        {8005, "480"},
        {8006, "6.100"},
        {8007, "1450"},
        {8008, "2026"},
        {8009, "Selvadon"},
        {8010, "AXP 1000"},
        {8043, "Without variable speed drive"},
        {8047, "COMPLIANT"},
        {8048, "The fan meets EU regulation 327/2011."},
        {15620, "Working point"},
        {15621, "Distance"},
        {80031, "Axial thrust [kN]"},
        {80032, "Torque [kgf m]"},
        {80033, "Peripheral speed [km/h]"},
        {80034, "Axial velocity [km/h]"},
        {42, ""},
        {99999, ""},
    };
    for (const auto& [code, text] : expected)
        EXPECT_EQ(Value(code), text) << "code " << code;
    EXPECT_EQ(Value(2), "Date: " + QDate::currentDate().toString("dd.MM.yyyy"));
    EXPECT_EQ(doc->m_shown.Current(), 0);
}

TEST_F(ReportValuesTest, OffsetAndMassFlowUnits) {
    struct Case {
        int type, unit, code;
        QString text;
    };
    const Case cases[] = {
        {1, kKelvin, 6, "293.1"}, // 20 + 273.15, four digits
        {1, kCelsius, 6, "20"},
        {2, kM3h, 16, "36000"},
        {2, kKgh, 16, "43200"}, // 36000 m3/h x 1.2 kg/m3
        {2, kKgs, 16, "12"},    // / 3600
        {2, kLbs, 16, "26.46"}, // x 2.20462
        {2, kKgs, 15, "Air flow [kg/s]"},
        {9, kPa, 18, "400"},
    };
    for (const Case& c : cases) {
        Units({{c.type, c.unit}});
        EXPECT_EQ(Value(c.code), c.text) << "code " << c.code << " unit " << c.unit;
    }
    // The fan-file export's temperature goes through the same formatting.
    Units({{1, kFahrenheit}});
    QString text;
    EXPECT_EQ(FormatResultValue(*doc, text, 1, FMR_TEMPERATURE, 1), "68");
    EXPECT_EQ(FormatResultValue(*doc, text, 2, FMR_TEMPERATURE, 1), "");
}

TEST_F(ReportValuesTest, EdgeCases) {
    // No total pressure: no static efficiency, no working point.
    doc->m_arrResults[0][FMR_TOTAL_PRESSURE] = 0.0;
    EXPECT_EQ(Value(30), "");
    EXPECT_EQ(Value(150), "");
    EXPECT_EQ(Value(15620), "");
    // Tip clearance index 3: nothing for code 9, 1.0 for code 41.
    doc->m_arrResults[0][FMR_TIP_CLEARANCE] = 3.0;
    EXPECT_EQ(Value(9), "");
    EXPECT_EQ(Value(41), "1.0");
    doc->m_arrResults[0][FMR_TIP_CLEARANCE] = 2.0;
    EXPECT_EQ(Value(9), "1.5");
    EXPECT_EQ(Value(41), "1.5");
    // Sound pressure in dB(A).
    settings->WriteProfileInt("Options", "SoundP", 1);
    settings->WriteProfileInt("Options", "DB", 1);
    EXPECT_EQ(Value(27), "Sound pressure level [dB(A)]");
    // A short description leaves the missing fields empty.
    doc->m_arrResultNames[0] = "AXP / H4-6";
    EXPECT_EQ(Value(14), "");
    EXPECT_EQ(Value(13), "");
    EXPECT_EQ(Value(11), "");
    // Without a current fan every code is empty.
    doc->m_shown.SetCurrent(ShownFans::kNone);
    for (int code : {1, 2, 15, 16, 560, 8000, 10001})
        EXPECT_EQ(Value(code), "") << code;
    doc->m_shown.SetCurrent(2);
    EXPECT_EQ(Value(1), "");
}

// A value the data sheet has not got prints nothing, as the screen shows
// nothing: a blade material without its catalogue row has no allowed
// peripheral speed, which printed as 0 m/s.
TEST_F(ReportValuesTest, SlotsWithoutAValuePrintNothing) {
    EXPECT_FALSE(Value(39).isEmpty());
    doc->m_arrResults[0][FMR_PERIPHERAL_SPEED_LIMIT] = QVariant();
    EXPECT_EQ(Value(39), "");
    // A value of 0 is a value.
    doc->m_arrResults[0][FMR_PERIPHERAL_SPEED_LIMIT] = 0.0;
    EXPECT_EQ(Value(39), "0");
}

// A caption that names its unit in brackets takes the printing unit's
// label; while that unit has none (never loaded, so its values print in the
// unit the text names) the caption keeps its own unit, as the screen's
// titles do, instead of empty brackets.
TEST_F(ReportValuesTest, CaptionsKeepTheirUnitWhileThePrintingUnitHasNoLabel) {
    const std::pair<int, const char*> expected[] = {{80031, "Axial thrust [N]"},
                                                    {80032, "Torque [N*m]"},
                                                    {80033, "Peripheral speed [m/s]"},
                                                    {80034, "Axial velocity [m/s]"}};
    for (const auto& [code, text] : expected)
        EXPECT_EQ(Value(code), text) << "code " << code;
    Units({{21, kKN}});
    EXPECT_EQ(Value(80031), "Axial thrust [kN]");
}

// The sound caption names sound power or pressure and dB(A) only for "DB" 1.
TEST_F(ReportValuesTest, SoundCaptionFollowsTheSoundOptions) {
    const struct {
        int soundP, db;
        const char* text;
    } cases[] = {{0, 0, "Sound power level [dB]"},
                 {1, 0, "Sound pressure level [dB]"},
                 {0, 1, "Sound power level [dB(A)]"},
                 {1, 1, "Sound pressure level [dB(A)]"},
                 {0, 2, "Sound power level [dB]"}};
    for (const auto& c : cases) {
        settings->WriteProfileInt("Options", "SoundP", c.soundP);
        settings->WriteProfileInt("Options", "DB", c.db);
        EXPECT_EQ(Value(27), c.text) << "SoundP " << c.soundP << " DB " << c.db;
    }
}

// The sound-pressure distance prints as it is used, not rounded to the
// unit's decimals: 1.55 m printed as 1.600 under levels worked out at 1.55.
TEST_F(ReportValuesTest, NoiseDistancePrintsAsItIsUsed) {
    Units({{24, kDistanceMetre}});
    doc->m_dNoiseDistance = 1.55;
    EXPECT_EQ(Value(151), "1.550 [m]");
}

// Stores the values in the current fan's record and reads the project back
// from its file, as a damaged project would arrive.
void ReadBackWith(CTARVIKDoc& doc, std::initializer_list<std::pair<int, double>> values) {
    for (auto [slot, value] : values)
        doc.m_arrResults[static_cast<size_t>(doc.m_shown.Current())][slot] = value;
    QString reason;
    ASSERT_TRUE(ProjectFile::FromBytes(ProjectFile::ToBytes(doc), doc, reason)) << reason.toStdString();
}

TEST_F(ReportValuesTest, ProjectValuesNoFanHasPrintEmpty) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    ReadBackWith(*doc,
                 {{FMR_DIAMETER, 1e300}, {FMR_TIP_CLEARANCE, nan}, {FMR_SPEED, -1e30}, {FMR_LIMIT, 1e300}});
    for (int code : {8, 9, 12, 41, 100, 8007})
        EXPECT_EQ(Value(code), "") << code;
    EXPECT_EQ(Value(5000), "Delivery in 6 weeks.");
    // The other values of the fan still print.
    EXPECT_EQ(Value(28), "92.50");
    ReadBackWith(*doc, {{FMR_DIAMETER, -1}, {FMR_TIP_CLEARANCE, -1e30}, {FMR_SPEED, HUGE_VAL}});
    for (int code : {8, 9, 12, 41, 8007})
        EXPECT_EQ(Value(code), "") << code;
    // The largest values a fan may have still print.
    ReadBackWith(*doc, {{FMR_DIAMETER, 99999.0}, {FMR_TIP_CLEARANCE, 9.0}, {FMR_SPEED, 99999.0}});
    EXPECT_EQ(Value(8007), "99999");
    EXPECT_EQ(Value(41), "1.0");
    EXPECT_FALSE(Value(8).isEmpty());
}

TEST_F(ReportValuesTest, FanCodesMakeAPlottedFanCurrent) {
    EXPECT_EQ(Value(10002), "AXL / H6-8 / 28 / 1250 / Alu");
    EXPECT_EQ(doc->m_shown.Current(), 1);
    EXPECT_EQ(Value(12), "960");
    // Not plotted, or not in the list: empty, the current fan stays.
    doc->m_arrResults[0][FMR_PLOTTED] = 0;
    EXPECT_EQ(Value(10001), "");
    EXPECT_EQ(Value(10003), "");
    EXPECT_EQ(Value(10015), "");
    EXPECT_EQ(doc->m_shown.Current(), 1);
}

// The list of codes and what the values answer agree: every listed code
// prints for a fan with every value set (the fan codes for the fans there
// are), and a code left off the list prints nothing.
TEST_F(ReportValuesTest, EveryListedCodePrints) {
    OrdinaryUnits();
    for (ValueCode code : kValueCodes) {
        if (code == ValueCode::LastFan)
            continue; // two fans compared here
        doc->m_shown.SetCurrent(0);
        EXPECT_NE(Value(static_cast<int>(code)), "") << static_cast<int>(code);
    }
    doc->m_shown.SetCurrent(0);
    for (int code : {0, 42, 571, 4999, 8011, 8049, 15622, 80035})
        EXPECT_EQ(Value(code), "") << code;
}

// The curve table on a hand-made characteristic: at twice the test speed
// flow doubles, pressures go x4 and power x8.
class CurveTable : public ReportValuesTest {
protected:
    void SetUp() override {
        ReportValuesTest::SetUp();
        g_mapDatFan.clear();
        const ParametriSerie row = TestCurveRow();
        g_mapDatFan.insert(row.strKey, TestCurve());
        PLXFan series;
        series.m_strSerie = "AX";
        series.m_arrParam.push_back(row);
        doc->m_arrSerie.push_back(series);
        ASSERT_TRUE(doc->m_arrSerie[0].SetKey(row.strKey, 0, 0, 0));
        doc->m_nParamIndex = 0;
        FANMULTIRESULT& fan = doc->m_arrResults[0];
        fan[FMR_SPEED] = 2000.0;
        fan[FMR_DIAMETER] = 300.6;
        fan[FMR_DENSITY_RATIO] = 1.0;
        fan[FMR_TIP_CLEARANCE] = 0;
        fan[FMR_INLET_KIND] = 0;
        Units({{2, kM3s}, {9, kPa}, {10, kKW}});
    }
    void TearDown() override { g_mapDatFan.clear(); }
    QString Cell(int q, int row, double* value = nullptr) {
        QString text;
        const double v = GetTableCell(*doc, q, row, text);
        if (value)
            *value = v;
        return text;
    }
};

TEST_F(CurveTable, RowsFollowTheFanLaws) {
    // Row 4 is curve point 11 (lowest flow), row 15 point 0.
    const QString row4[] = {"2.200", "1280", "200", "1480", "4", "81", "70.05"};
    for (int q = 1; q <= 7; ++q)
        EXPECT_EQ(Cell(q, 4), row4[q - 1]) << "quantity " << q;
    const QString row15[] = {"4.400", "400", "200", "600", "4", "70", "46.67"};
    for (int q = 1; q <= 7; ++q)
        EXPECT_EQ(Cell(q, 15), row15[q - 1]) << "quantity " << q;
    // The returned value is before conversion: the flow in m3/h.
    double v = 0;
    Cell(1, 4, &v);
    EXPECT_NEAR(v, 7920, 1e-6);
    Cell(5, 4, &v);
    EXPECT_NEAR(v, 4000, 1e-6);
    // Every row's flow lies between its neighbours'.
    double previous = 0;
    for (int r = 4; r <= 15; ++r) {
        Cell(1, r, &v);
        EXPECT_GT(v, previous) << "row " << r;
        previous = v;
    }
}

TEST_F(CurveTable, EmptyCellsOutsideTheTable) {
    for (int q : {8, 9, 10, 0, 11})
        EXPECT_EQ(Cell(q, 4), "") << "quantity " << q;
    double v = -1;
    EXPECT_EQ(Cell(1, 3, &v), "");
    EXPECT_EQ(v, 0);
    EXPECT_EQ(Cell(1, 16), "");
    doc->m_shown.SetCurrent(5);
    EXPECT_EQ(Cell(1, 4), "");
    doc->m_shown.SetCurrent(0);
    doc->m_arrSerie.clear();
    EXPECT_EQ(Cell(1, 4), "");
}

TEST_F(CurveTable, NoTableForValuesNoFanHas) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::pair<int, double> cases[] = {{FMR_DIAMETER, 1e300},     {FMR_TIP_CLEARANCE, nan},
                                            {FMR_SPEED, -1e30},        {FMR_INLET_KIND, 1000},
                                            {FMR_TIP_CLEARANCE, 1e10}, {FMR_DIAMETER, -HUGE_VAL}};
    const FANMULTIRESULT good = doc->m_arrResults[0];
    for (auto [slot, value] : cases) {
        doc->m_arrResults[0] = good;
        ReadBackWith(*doc, {{slot, value}});
        for (int q = 1; q <= 7; ++q)
            for (int row : {4, 15})
                EXPECT_EQ(Cell(q, row), "") << "slot " << slot << " value " << value << " quantity " << q;
    }
}

TEST_F(CurveTable, MassFlowUnitGoesThroughTheDensity) {
    Units({{2, kKgs}});
    // 7920 m3/h x 1.2 kg/m3 / 3600 s.
    EXPECT_EQ(Cell(1, 4), "2.640");
}

} // namespace
