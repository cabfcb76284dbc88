// The selection a CALCOLA command starts: the request slots of a filled
// project worked by hand, the conversion of the form's values, the duty
// check with bad input, and whole runs over the demo catalogue.

#include "document/SelectionStart.h"
#include "DemoData.h"
#include "TempDatabase.h"
#include "document/SoundOption.h"
#include "document/TARVIKDoc.h"
#include "fandata/CoefficientTables.h"
#include "fandata/DatabaseFiles.h"
#include "fandata/EngineCoefficients.h"
#include "fandata/FanCurveMap.h"
#include "fandata/FanDataWorkbook.h"
#include "fandata/Gas.h"
#include "fandata/UnitTable.h"
#include "fandata/mradors.h"
#include "platform/RecordingMessageSink.h"
#include "platform/Settings.h"
#include <cmath>

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace {

UnitInfo Unit(double id, double factor, double offset = 0) {
    UnitInfo u;
    u.dUnitId = id;
    u.dEquivalentValue = factor;
    u.dOffset = offset;
    return u;
}

// The form's inputs in the base units themselves.
SelectionInputs BaseInputs(const QString& flow, const QString& pressure, const QString& diameter = QString(),
                           const QString& speed = QString()) {
    SelectionInputs in;
    in.flowText = flow;
    in.pressureText = pressure;
    in.diameterText = diameter;
    in.speedText = speed;
    in.flowUnit = Unit(8, 1);
    in.pressureUnit = Unit(45, 1);
    in.diameterUnit = Unit(88, 1);
    in.speedUnit = Unit(122, 1);
    in.temperatureUnit = Unit(1, 1);
    in.altitudeUnit = Unit(84, 1);
    in.depressionUnit = Unit(45, 1);
    in.materialId = 2;
    in.materialText = QStringLiteral("PAG");
    return in;
}

} // namespace

TEST(SelectionRequestSlots, FilledProjectGivesEverySlotWorkedByHand) {
    CTARVIKDoc doc;
    doc.m_dFlow = 3600;
    doc.m_dPressure = 80;
    doc.m_dPerditeAggiuntive = 20;
    doc.m_dDiameter = 630;
    doc.m_dRpm = 1450;
    doc.m_dOperatingDensity = 1.087;
    doc.m_dTemperature = 15.4;
    doc.m_nDuctKind = 2;
    doc.m_nFrequency = 1;
    doc.m_nTransmission = 1;
    doc.m_nPressureKind = 1;
    doc.m_nRequest23 = 7;
    const double limits[7] = {60, 5500, 900, 40, 1500, 300, 85};
    std::copy(limits, limits + 7, doc.m_dLimits);
    doc.m_wTipClearance = 2;
    doc.m_dNoiseDistance = 1.5;
    doc.m_dWalls = 2;
    doc.m_dDensityRatio = 1.087 / 1.2;
    doc.m_nInletKind = 1;
    doc.m_dAltitude = 1000;
    EngineCoefficients coeffs; // COEFF defaults: tolerances 6 and 12 %

    const SelectionRequest r = CSelectionStart(doc, nullptr, &coeffs).BuildRequest();
    const double expected[SelectionRequest::kSlots] = {
        3600, 100,         630, 1450, 1.087, 15.4, 1,  0, 1, 2,   // 0-9: pressure 80 + 20 of extra losses
        0,    1,           0,   220,  1,     1,    0,  0, 0, 0,   // 10-19
        1,    0,           0,   7,    6,     1,    1,  1, 0, 0,   // 20-29: flow kind 0 keeps the factors at 1
        60,   5500,        900, 40,   1500,  300,  85, 2, 0, 1.5, // 30-39
        2,    1.087 / 1.2, 1,   0,    12,    1000, 0,  0, 0, 0,   // 40-49: no settings, sound option 0
    };
    for (int i = 0; i < SelectionRequest::kSlots; ++i)
        EXPECT_DOUBLE_EQ(r[i], expected[i]) << "slot " << i;
    // A walls value that no walls entry stands for asks for none.
    for (double walls : {7.0, -1.0, std::nan("")}) {
        doc.m_dWalls = walls;
        EXPECT_DOUBLE_EQ(CSelectionStart(doc, nullptr, &coeffs).BuildRequest()[REQ_REFLECTING_FACES], 0);
    }
    doc.m_dWalls = 2;

    // Flow kind 1: the flow is divided by COEFF 20 and slots 25-27 carry COEFF 20-22.
    doc.m_nFlowKind = 1;
    doc.m_wTipClearance = 0xFFFF; // read as a signed 16-bit number
    const SelectionRequest k = CSelectionStart(doc, nullptr, &coeffs).BuildRequest();
    EXPECT_DOUBLE_EQ(k[REQ_FLOW], 1800);
    EXPECT_DOUBLE_EQ(k[REQ_FLOW_FACTOR], 2.0);
    EXPECT_DOUBLE_EQ(k[26], 1.8);
    EXPECT_DOUBLE_EQ(k[REQ_EFFICIENCY_DIVISOR], 2.05);
    EXPECT_DOUBLE_EQ(k[REQ_FLOW_KIND], 1);
    EXPECT_DOUBLE_EQ(k[REQ_TIP_CLEARANCE], -1);
}

TEST(SelectionRequestSlots, SoundOptionFromTheSettings) {
    QTemporaryDir dir;
    Settings settings(dir.path(), dir.path());
    struct Case {
        int soundP, db, expected;
    };
    for (const Case& c :
         {Case{0, 0, 0}, Case{1, 0, 1}, Case{0, 1, 10}, Case{1, 1, 11}, Case{2, 1, 11}, Case{0, 2, 0}}) {
        settings.WriteProfileInt(QStringLiteral("Options"), QStringLiteral("SoundP"), c.soundP);
        settings.WriteProfileInt(QStringLiteral("Options"), QStringLiteral("DB"), c.db);
        EXPECT_EQ(SoundOption(&settings), c.expected) << c.soundP << "/" << c.db;
        DocumentContext context;
        context.settings = &settings;
        CTARVIKDoc doc(context);
        EXPECT_DOUBLE_EQ(CSelectionStart(doc, nullptr, nullptr).BuildRequest()[REQ_SOUND_OPTION], c.expected);
    }
}

TEST(SelectionInputsConversion, FormValuesBecomeBaseUnits) {
    CTARVIKDoc doc;
    CSelectionStart start(doc, nullptr, nullptr);
    SelectionInputs in = BaseInputs(QStringLiteral("3600.4"), QStringLiteral("80.6"), QStringLiteral("0.63"),
                                    QStringLiteral("24.17"));
    in.temperature = 15.4;
    in.altitude = 3280.84; // ft
    in.diameterUnit = Unit(89, 1000);
    in.speedUnit = Unit(123, 60);
    in.altitudeUnit = Unit(85, 0.3048);
    start.ConvertInputs(in);
    EXPECT_DOUBLE_EQ(doc.m_dFlow, 3600);        // whole m3/h
    EXPECT_DOUBLE_EQ(doc.m_dPressure, 81);      // whole Pa
    EXPECT_DOUBLE_EQ(doc.m_dDiameter, 630);     // 0.63 m
    EXPECT_DOUBLE_EQ(doc.m_dRpm, 1450);         // 24.17 1/s = 1450.2 rpm
    EXPECT_DOUBLE_EQ(doc.m_dTemperature, 15.4); // not rounded
    EXPECT_NEAR(doc.m_dAltitude, 1000, 0.001);

    // A mass flow goes through the set density, not the operating one.
    doc.m_dDensity = 1.225;
    doc.m_dOperatingDensity = 1.0;
    in.flowText = QStringLiteral("4410");
    in.flowUnit = Unit(13, 9999999991);
    start.ConvertInputs(in);
    EXPECT_DOUBLE_EQ(doc.m_dFlow, 3600);
}

// A field still showing the text a read project was shown with is saved as
// the project's own value; a run reads the text as it always does.
TEST(SelectionInputsConversion, ASaveKeepsTheValuesAFieldStillShowsAsSaved) {
    CTARVIKDoc doc;
    CSelectionStart start(doc, nullptr, nullptr);
    // 3600.034 m3/h shown as 2119 cfm, 400.5 Pa as 1.608 inH2O.
    SelectionInputs in = BaseInputs(QStringLiteral("2119"), QStringLiteral("1.608"));
    in.flowUnit = Unit(12, 1.699011);
    in.pressureUnit = Unit(49, 249.0889);
    in.temperature = 72; // F, shown for 22.3 C
    in.temperatureUnit = Unit(2, 1.8, 32);
    in.kept.flow = 3600.034;
    in.kept.pressure = 400.5;
    in.kept.temperature = 22.3;
    start.ConvertInputs(in, CSelectionStart::DutyRounding::Exact);
    EXPECT_EQ(doc.m_dFlow, 3600.034);
    EXPECT_EQ(doc.m_dPressure, 400.5);
    EXPECT_EQ(doc.m_dTemperature, 22.3);
    // A run reads what the fields show, in whole base units for the duty.
    start.ConvertInputs(in);
    EXPECT_DOUBLE_EQ(doc.m_dFlow, 3600);  // 2119 cfm = 3600.2 m3/h
    EXPECT_DOUBLE_EQ(doc.m_dPressure, 401); // 1.608 inH2O = 400.5 Pa
    // A field typed anew is read, whatever was saved before.
    in.kept = {};
    in.flowText = QStringLiteral("2000");
    start.ConvertInputs(in, CSelectionStart::DutyRounding::Exact);
    EXPECT_NEAR(doc.m_dFlow, 3398.022, 1e-9);
}

TEST(SelectionInputsConversion, DensityModeDepressionAndUnits) {
    CTARVIKDoc doc;
    CSelectionStart start(doc, nullptr, nullptr);
    const CGas gas;
    SelectionInputs in = BaseInputs(QStringLiteral("3600"), QStringLiteral("80"));
    in.temperature = 59; // F
    in.temperatureUnit = Unit(2, 1 / 1.8, 32);
    ASSERT_EQ(start.ComputeDensity(in, gas), AirInput::None);
    EXPECT_DOUBLE_EQ(doc.m_dOperatingDensity, 1.225); // 15 C at sea level

    // 10 mbar of depression in a mbar unit: 1000 Pa less absolute pressure.
    doc.m_dDepressione = 10;
    in.depressionUnit = Unit(47, 100);
    ASSERT_EQ(start.ComputeDensity(in, gas), AirInput::None);
    EXPECT_DOUBLE_EQ(doc.m_dOperatingDensity, 1.213); // 100325 / (286.94 x 288.15)

    // Density modes 2 and 3 keep the density as it is.
    doc.m_nDensityMode = 2;
    doc.m_dOperatingDensity = 0.9;
    EXPECT_EQ(start.ComputeDensity(in, gas), AirInput::None);
    EXPECT_DOUBLE_EQ(doc.m_dOperatingDensity, 0.9);
    // but the selection runs at the temperature and altitude, which no air
    // may be without.
    in.temperature = -500; // F
    EXPECT_EQ(start.ComputeDensity(in, gas), AirInput::Temperature);
    in.temperature = 59;
    in.altitude = 12000;
    EXPECT_EQ(start.ComputeDensity(in, gas), AirInput::Altitude);
    EXPECT_DOUBLE_EQ(doc.m_dOperatingDensity, 0.9);
}

// Air no density can be worked out from is named, and the density before
// is not passed off as its own: a humidity of -20 %, an altitude above the
// standard atmosphere's lowest layer or a temperature at or below -273 C
// were dropped without a word and the selection ran at the old density.
TEST(SelectionInputsConversion, ImpossibleAirIsNamedAndKeepsNoDensity) {
    struct Case {
        double temperature, altitude, humidity, depressionPa;
        AirInput refused;
    };
    const Case cases[] = {
        {15, 0, -20, 0, AirInput::Humidity},
        {15, 0, 100.5, 0, AirInput::Humidity},
        {15, 50000, 0, 0, AirInput::Altitude},
        {15, 11000.5, 0, 0, AirInput::Altitude},
        {15, -5000.5, 0, 0, AirInput::Altitude},
        {-273, 0, 0, 0, AirInput::Temperature},
        {-300, 0, 0, 0, AirInput::Temperature},
        {std::nan(""), 0, 0, 0, AirInput::Temperature},
        // A depression of the whole atmosphere leaves no pressure.
        {15, 0, 0, 101325, AirInput::Pressure},
        // Vapour at 778 kPa in air of 101 kPa: steam, not humid air.
        {200, 0, 50, 0, AirInput::Humidity},
        {100, 1000, 95, 0, AirInput::Humidity},
        // The first field in the form's order is named.
        {-300, 50000, -20, 0, AirInput::Temperature},
    };
    const CGas gas;
    for (const Case& c : cases) {
        CTARVIKDoc doc;
        CSelectionStart start(doc, nullptr, nullptr);
        SelectionInputs in = BaseInputs(QStringLiteral("3600"), QStringLiteral("80"));
        in.temperature = c.temperature;
        in.altitude = c.altitude;
        doc.m_dHumidity = c.humidity;
        doc.m_dDepressione = c.depressionPa;
        doc.m_dOperatingDensity = 0.9;
        EXPECT_EQ(start.ComputeDensity(in, gas), c.refused)
            << c.temperature << " " << c.altitude << " " << c.humidity;
        EXPECT_DOUBLE_EQ(doc.m_dOperatingDensity, 0.9);
    }
    // The edges are air: 11000 m at -56.5 C (ICAO: 22632 Pa, 0.3639 kg/m3),
    // 100 % humidity, -5000 m.
    CTARVIKDoc doc;
    CSelectionStart start(doc, nullptr, nullptr);
    SelectionInputs in = BaseInputs(QStringLiteral("3600"), QStringLiteral("80"));
    in.temperature = -56.5;
    in.altitude = 11000;
    ASSERT_EQ(start.ComputeDensity(in, gas), AirInput::None);
    EXPECT_NEAR(doc.m_dOperatingDensity, 0.364, 0.0015);
    doc.m_dHumidity = 100;
    in.temperature = 15;
    in.altitude = -5000;
    EXPECT_EQ(start.ComputeDensity(in, gas), AirInput::None);
}

TEST(SelectionDutyCheck, IncompleteOrBadDutiesAreRefused) {
    struct Case {
        const char *flow, *pressure, *diameter, *speed;
        int expected;
    };
    const Case cases[] = {
        {"3600", "80", "", "", 0},       // duty point
        {"", "", "630", "1450", 0},      // duty by size and speed
        {"0", "0", "630", "1450", 0},    // explicit zero duty with size and speed
        {"3600", "", "", "", 533},       // no pressure
        {"", "80", "", "", 533},         // no flow
        {"", "", "", "", 533},           // nothing at all
        {"0", "80", "630", "1450", 533}, // a pressure without flow
        {"3600", "", "630", "1450", 533},
        {"-3600", "80", "", "", 533}, // negative flow
        {"abc", "80", "", "", 533},   // no number
        {"12a", "80", "", "", 533},
        {"3600", "-80", "", "", 533},
        {"3600", "80", "-630", "", 533},
        {"3600", "80", "", "1e999", 533}, // not finite
    };
    for (const Case& c : cases) {
        CTARVIKDoc doc;
        CSelectionStart start(doc, nullptr, nullptr);
        const SelectionInputs in = BaseInputs(QString::fromUtf8(c.flow), QString::fromUtf8(c.pressure),
                                              QString::fromUtf8(c.diameter), QString::fromUtf8(c.speed));
        start.ConvertInputs(in);
        EXPECT_EQ(start.ValidateDuty(in), c.expected)
            << c.flow << " / " << c.pressure << " / " << c.diameter << " / " << c.speed;
    }
    CTARVIKDoc doc;
    CSelectionStart start(doc, nullptr, nullptr);
    SelectionInputs in = BaseInputs(QStringLiteral("3600"), QStringLiteral("80"));
    in.materialListEmpty = true;
    start.ConvertInputs(in);
    EXPECT_EQ(start.ValidateDuty(in), 2520);
}

namespace {

// The demo catalogue opened once: machines database, coefficient tables and
// the fan curves of the workbook.
class DemoSelection : public DemoSuite<false> {
protected:
    void TearDown() override {
        EXPECT_TRUE(sink->Messages().empty()) << sink->Texts().join("|").toStdString();
        sink->Clear();
    }

    // The blade-type list as the form fills it: PALA in stored order, then "all".
    static std::vector<BladeTypeEntry> BladeTypes() {
        std::vector<BladeTypeEntry> out;
        CAdoRecordset rs(machines);
        rs.Open(adOpenStatic, "SELECT * FROM PALA", adLockReadOnly, adCmdText);
        for (; !rs.IsEOF(); rs.MoveNext())
            out.push_back({rs.GetFieldValue(0).ToInt32(), rs.GetFieldValue(1).ToString(),
                           rs.GetFieldValue(5).ToDouble()});
        out.push_back({CSelectionStart::kAllItems, QStringLiteral("All"), 0});
        return out;
    }

    DocumentContext Context() const {
        DocumentContext c;
        c.machines = machines;
        c.messages = sink;
        return c;
    }
};

} // namespace

TEST_F(DemoSelection, AllBladeTypesRunInListOrder) {
    CTARVIKDoc doc(Context());
    SelectionInputs in = BaseInputs(QStringLiteral("3600"), QStringLiteral("80"));
    in.bladeTypes = BladeTypes();
    in.selectedBladeType = static_cast<int>(in.bladeTypes.size()) - 1;
    doc.m_nIdTipoPala = -1;
    CSelectionStart start(doc, machines, coeffs);
    ASSERT_EQ(start.Run(in), 0);

    // Material 2 (PAG) is made for blade types 1, 2 and 5 only; each has one
    // PALA record, so one series per run, and the last type's series stays.
    EXPECT_EQ(doc.m_arrIdPala, (std::vector<int32_t>{1, 2, 5}));
    ASSERT_EQ(doc.m_arrSerie.size(), 1u);
    EXPECT_EQ(doc.m_arrSerie[0].m_strSerie, QStringLiteral("AXR"));
    EXPECT_EQ(doc.m_nIdTipoPala, -1);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.m_shown.Current(), ShownFans::kNone);

    const auto& results = doc.m_ventilatore.m_arrSelection;
    ASSERT_FALSE(results.empty());
    EXPECT_EQ(doc.m_ventilatore.m_nResultCount, static_cast<int32_t>(results.size()));
    // Results in run order: blade types never go backwards.
    std::set<int32_t> types;
    for (size_t i = 0; i < results.size(); ++i) {
        types.insert(results[i].nIdTipoPala);
        if (i > 0) {
            EXPECT_LE(results[i - 1].nIdTipoPala, results[i].nIdTipoPala);
        }
        EXPECT_NEAR(results[i].dRequestedFlow, 3600, 1e-9);
    }
    for (int32_t t : types)
        EXPECT_TRUE(t == 1 || t == 2 || t == 5) << t;
    // The request carries the demo series' curve density 1.2.
    EXPECT_DOUBLE_EQ(doc.m_dDensDef, 1.2);
    EXPECT_DOUBLE_EQ(doc.m_dDensityRatio, doc.m_dOperatingDensity / 1.2);
    EXPECT_DOUBLE_EQ(doc.m_ventilatore.Request()[REQ_DENSITY_RATIO], doc.m_dOperatingDensity / 1.2);
}

TEST_F(DemoSelection, OneBladeTypeAndARefusedDutyLeavesTheResults) {
    CTARVIKDoc doc(Context());
    SelectionInputs in = BaseInputs(QStringLiteral("3600"), QStringLiteral("80"));
    in.bladeTypes = BladeTypes();
    in.selectedBladeType = 1; // AXP
    doc.m_nIdTipoPala = 2;
    CSelectionStart start(doc, machines, coeffs);
    ASSERT_EQ(start.Run(in), 0);
    EXPECT_EQ(doc.m_arrIdPala, (std::vector<int32_t>{2}));
    EXPECT_EQ(doc.m_nIdTipoPala, 2);
    const size_t count = doc.m_ventilatore.m_arrSelection.size();
    ASSERT_GT(count, 0u);
    for (const selectionResult& r : doc.m_ventilatore.m_arrSelection)
        EXPECT_EQ(r.nIdTipoPala, 2);
    EXPECT_EQ(start.SeriesName(), QStringLiteral("AXP profiled blade"));

    // An incomplete duty stops before anything is emptied.
    in.pressureText.clear();
    EXPECT_EQ(start.Run(in), 533);
    EXPECT_EQ(doc.m_ventilatore.m_arrSelection.size(), count);

    // A material the blade type is not made of skips it silently.
    in = BaseInputs(QStringLiteral("3600"), QStringLiteral("80"));
    in.bladeTypes = BladeTypes();
    in.selectedBladeType = 1;
    in.materialId = 4; // ALUHT: blade type 4 only
    ASSERT_EQ(start.Run(in), 0);
    EXPECT_TRUE(doc.m_ventilatore.m_arrSelection.empty());
    EXPECT_TRUE(doc.m_arrIdPala.empty());
}

TEST_F(DemoSelection, DutyBySizeAndSpeedRuns) {
    CTARVIKDoc doc(Context());
    SelectionInputs in = BaseInputs(QString(), QString(), QStringLiteral("630"), QStringLiteral("1450"));
    in.bladeTypes = BladeTypes();
    in.selectedBladeType = 1;
    doc.m_nIdTipoPala = 2;
    CSelectionStart start(doc, machines, coeffs);
    ASSERT_EQ(start.Run(in), 0);
    EXPECT_DOUBLE_EQ(doc.m_ventilatore.Request()[REQ_DIAMETER], 630);
    EXPECT_DOUBLE_EQ(doc.m_ventilatore.Request()[REQ_SPEED], 1450);
    for (const selectionResult& r : doc.m_ventilatore.m_arrSelection) {
        EXPECT_DOUBLE_EQ(r.dSpeed, 1450);
    }
}

TEST_F(DemoSelection, ABladeTypeWithoutASeriesRecordSelectsNothing) {
    // A copy of the catalogue whose blade type 6 is made of material 2 but
    // has no PALA record.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("machines.sqlite"));
    ASSERT_TRUE(QFile::copy(DemoData::Archivi() + DatabaseFiles::kMachines, path));
    TempDatabase::Write(path, "INSERT INTO SUBCATEGORIA VALUES (6, 'no series', 6, 2, NULL);");
    CAdoConnection copy(sink);
    ASSERT_TRUE(copy.Open(path));

    DocumentContext context = Context();
    context.machines = &copy;
    CTARVIKDoc doc(context);
    SelectionInputs in = BaseInputs(QStringLiteral("3600"), QStringLiteral("80"));
    CSelectionStart start(doc, &copy, coeffs);
    start.ConvertInputs(in);
    ASSERT_TRUE(start.RunBladeType(2, 1.2, 2, QStringLiteral("PAG")));
    const size_t count = doc.m_ventilatore.m_arrSelection.size();
    ASSERT_GT(count, 0u);
    // A result page replaces the series array the candidates pointed into.
    doc.m_arrSerie.assign(1, PLXFan(coeffs));

    EXPECT_TRUE(start.RunBladeType(6, 1.2, 2, QStringLiteral("PAG")));
    EXPECT_TRUE(doc.m_ventilatore.m_arrCandidates.empty());
    EXPECT_EQ(doc.m_ventilatore.m_arrSelection.size(), count);
}

TEST_F(DemoSelection, ABrokenCurveDensityRunsAtTheCurvesOwnDensity) {
    // A DENSDEF of 0 or less would give an infinite or negative ratio: the
    // curves are then read at ratio 1 and the duty still finds fans.
    for (const double densDef : {0.0, -1.2}) {
        CTARVIKDoc doc(Context());
        CSelectionStart start(doc, machines, coeffs);
        start.ConvertInputs(BaseInputs(QStringLiteral("3600"), QStringLiteral("80")));
        ASSERT_TRUE(start.RunBladeType(2, densDef, 2, QStringLiteral("PAG"))) << densDef;
        EXPECT_DOUBLE_EQ(doc.m_dDensityRatio, 1.0) << densDef;
        EXPECT_DOUBLE_EQ(doc.m_ventilatore.Request()[REQ_DENSITY_RATIO], 1.0) << densDef;
        EXPECT_FALSE(doc.m_ventilatore.m_arrSelection.empty()) << densDef;
    }
}
