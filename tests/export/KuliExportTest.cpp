#include "TestCurve.h"

#include "document/ProjectFile.h"
#include "document/TARVIKDoc.h"
#include "export/ExportKuliFanFile.h"
#include "export/KuliFanFile.h"
#include "export/KuliFilePrompt.h"
#include "fandata/FanCurveMap.h"
#include "fandata/PerformanceTable.h"
#include "platform/Windows1252.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

// Answers the save dialog with a fixed path and remembers what it was offered.
class FixedPrompt : public KuliFilePrompt {
public:
    explicit FixedPrompt(QString answer) : m_answer(std::move(answer)) {}
    QString AskSaveFileName(const QString& proposed, const QString& ext, const QString& filter) override {
        ++asked;
        proposedName = proposed;
        extension = ext;
        this->filter = filter;
        return m_answer;
    }
    int asked = 0;
    QString proposedName, extension, filter;

private:
    QString m_answer;
};

// One fan of diameter 300.6 mm (the row's own diameter) on hub geometry 6-8
// at blade angle 25, compared at 2000 rpm, altitude 0, 20 °C, 40 % humidity.
class KuliExport : public ::testing::Test {
protected:
    void SetUp() override {
        g_mapDatFan.clear();
        ASSERT_TRUE(dir.isValid());
        ParametriSerie row = TestCurveRow();
        row.nIdAngolo = 7;
        row.nIdGeometria = 1;
        g_mapDatFan.insert(row.strKey, TestCurve());

        PLXFan series;
        series.m_strSerie = "AX";
        series.m_nIdTipoPala = 5;
        series.m_arrParam.push_back(row);
        doc.m_arrSerie.push_back(series);
        ASSERT_TRUE(doc.m_arrSerie[0].SetKey(row.strKey, 0, 0, 0));
        doc.m_nSerieIndex = 0;
        doc.m_nParamIndex = 0;

        FANMULTIRESULT fan;
        fan[FMR_SPEED] = 2000.0;
        fan[FMR_DIAMETER] = 300.6;
        fan[FMR_DENSITY_RATIO] = 1.0;
        fan[FMR_TIP_CLEARANCE] = 0;
        fan[FMR_INLET_KIND] = 0;
        fan[FMR_ALTITUDE] = 0.0;
        fan[FMR_TEMPERATURE] = 20.0;
        fan[FMR_HUMIDITY] = 40.0;
        doc.m_arrResults.push_back(fan);
        doc.m_arrResultNames.push_back("AX / 300.6 / 25 / 6-8 / Alluminio");
        doc.m_shown.SetCurrent(0);

        // Display units: m3/s, Pa, kW, °C.
        doc.m_unitsB.Unit(2).dEquivalentValue = 3600;
        doc.m_unitsB.Label(2) = "m3/s";
        doc.m_unitsB.Label(9) = "Pa";
        doc.m_unitsB.Unit(10).dEquivalentValue = 1000;
        doc.m_unitsB.Label(10) = "kW";
        doc.m_unitsB.Label(1) = QString::fromUtf8("°C");
    }
    void TearDown() override { g_mapDatFan.clear(); }

    QStringList ExportLines(FixedPrompt& prompt) {
        ExportKuliFanFile(doc, 0, prompt, QDateTime(QDate(2026, 12, 16), QTime(14, 5, 9)));
        QFile f(prompt.asked ? path() : QString());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        bytes = f.readAll();
        return DecodeWindows1252(bytes).split("\r\n");
    }
    QString path() const { return dir.filePath("fan.kuliMfan"); }

    QTemporaryDir dir;
    CTARVIKDoc doc;
    QByteArray bytes;
};

// The table lines' numbers: flow, pressure, power, speed.
std::vector<std::array<double, 4>> TableNumbers(const QStringList& lines) {
    std::vector<std::array<double, 4>> rows;
    const qsizetype header = lines.indexOf("{LUFTDURCHSATZ DRUCKDIFFERENZ ANTR_LEISTUNG LUEFTERDRZ_PROT}");
    if (header < 0)
        return rows;
    for (qsizetype i = header + 1; i < lines.size(); ++i) {
        const QStringList f = lines[i].split(' ', Qt::SkipEmptyParts);
        if (f.size() != 4 || f[0].startsWith('\''))
            break;
        rows.push_back({f[0].toDouble(), f[1].toDouble(), f[2].toDouble(), f[3].toDouble()});
    }
    return rows;
}

TEST_F(KuliExport, TableFollowsTheFanLawsAtTheFansSpeed) {
    FixedPrompt prompt(path());
    const QStringList lines = ExportLines(prompt);
    const auto rows = TableNumbers(lines);
    ASSERT_EQ(rows.size(), 15u);
    // At twice the test speed: flow x2, pressure x4, power x8 (0.5 kW -> 4 kW).
    // Rows 4..15 are curve points 11..0; midpoints follow rows 12, 13, 14.
    struct Expected {
        double flow, ps;
    };
    const Expected expected[15] = {{2.2, 1280}, {2.4, 1200}, {2.6, 1120}, {2.8, 1040}, {3.0, 960},
                                   {3.2, 880},  {3.4, 800},  {3.6, 720},  {3.8, 640},  {3.9, 600},
                                   {4.0, 560},  {4.1, 520},  {4.2, 480},  {4.3, 440},  {4.4, 400}};
    for (size_t i = 0; i < 15; ++i) {
        EXPECT_NEAR(rows[i][0], expected[i].flow, 1e-9) << "line " << i;
        EXPECT_NEAR(rows[i][1], expected[i].ps, 1e-6) << "line " << i;
        EXPECT_NEAR(rows[i][2], 4.0, 1e-9) << "line " << i;
        EXPECT_EQ(rows[i][3], 2000) << "line " << i;
    }
    EXPECT_TRUE(lines.contains("EH_KL_DURCHS                 = 'm3/s'"));
    EXPECT_TRUE(lines.contains("EH_DRUCKDIFF                 = 'Pa'"));
    EXPECT_TRUE(lines.contains("EH_LEISTUNG                  = 'kW'"));
    EXPECT_TRUE(lines.contains("LUEFTERDREHZAHL              = 2000"));
}

TEST_F(KuliExport, AFanWithoutANameStillExports) {
    // A project file may carry fewer fan names than fans: the fan exports
    // with blade angle 0 instead of being refused or read past the names.
    doc.m_arrResultNames.clear();
    FixedPrompt prompt(path());
    const QStringList lines = ExportLines(prompt);
    EXPECT_EQ(prompt.proposedName, "301 6 8 0 Selvadon.kuliMfan");
    EXPECT_EQ(TableNumbers(lines).size(), 15u);
}

TEST_F(KuliExport, NameRoundsTheDiameterWhileTheKeyLineTruncatesIt) {
    FixedPrompt prompt(path());
    const QStringList lines = ExportLines(prompt);
    EXPECT_EQ(prompt.proposedName, "301 6 8 25 Selvadon.kuliMfan");
    EXPECT_EQ(prompt.extension, "kuliMfan");
    EXPECT_EQ(prompt.filter, "Text Files (*.kuliMfan)|*.kuliMfan|");
    EXPECT_TRUE(lines.contains("AUSSENDURCHM                 = '300'"));
    EXPECT_TRUE(lines.contains("BLATTANZAHL                  = 8"));
    // Sea level: 1013.25 hPa.
    EXPECT_TRUE(lines.contains("K_LUFT_EIN_DRUCK             = 1013"));
    EXPECT_TRUE(lines.contains(QString::fromUtf8(
        "AUSSEN_MEDIUM                = '{K:air_b};{p=1013 [hPa];t=20 [°C];Humidity=40 [%]}'")));
    EXPECT_TRUE(lines.contains("K_LUFT_EIN_TEMP              = 20"));
    EXPECT_TRUE(lines.contains("_THIS_FILE                   = '" + path() + "'"));
    EXPECT_TRUE(lines.contains("$ Build : Wed Dec 16 14:05:09 2026"));
    // The degree sign is one Windows-1252 byte.
    EXPECT_TRUE(bytes.contains("t=20 [\xB0"
                               "C]"));
    EXPECT_FALSE(bytes.endsWith("\n"));
}

TEST_F(KuliExport, NonAsciiNamesAreWrittenInWindows1252) {
    // A series folder and file name with accented letters and the euro sign.
    const QString name = dir.filePath(QString::fromUtf8("Séries Œ €.kuliMfan"));
    FixedPrompt prompt(name);
    ExportKuliFanFile(doc, 0, prompt);
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray written = f.readAll();
    EXPECT_TRUE(written.contains("S\xE9ries \x8C \x80.kuliMfan'\r\n"));
    EXPECT_FALSE(written.contains("\xC3")); // no UTF-8 sequence
}

TEST_F(KuliExport, MassFlowUnitGoesThroughTheDensity) {
    doc.m_unitsB.Unit(2).dEquivalentValue = 9999999991; // kg/h
    doc.m_unitsB.Label(2) = "kg/h";
    doc.m_dDensity = 1.2;
    FixedPrompt prompt(path());
    const auto rows = TableNumbers(ExportLines(prompt));
    ASSERT_EQ(rows.size(), 15u);
    EXPECT_NEAR(rows[0][0], 2.2 * 3600 * 1.2, 0.5); // 9504 kg/h
}

TEST_F(KuliExport, ProjectValuesNoFanHasAreWrittenEmpty) {
    // A damaged project: the file is read as it is, the export writes no
    // number it would have to invent, and saving keeps the stored values.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        int slot;
        double stored;
        const char* name;     // proposed file name
        const char* diameter; // AUSSENDURCHM value
        const char* speed;    // LUEFTERDREHZAHL value, also the table's last column
        bool table;           // the table holds the fan's characteristic
    } cases[] = {
        {"diameter 1e300", FMR_DIAMETER, 1e300, "6 8 25 Selvadon.kuliMfan", "''", "2000", false},
        {"diameter -1", FMR_DIAMETER, -1, "6 8 25 Selvadon.kuliMfan", "''", "2000", false},
        {"diameter inf", FMR_DIAMETER, HUGE_VAL, "6 8 25 Selvadon.kuliMfan", "''", "2000", false},
        {"tip clearance NaN", FMR_TIP_CLEARANCE, nan, "301 6 8 25 Selvadon.kuliMfan", "'300'", "2000", false},
        {"tip clearance 1e9", FMR_TIP_CLEARANCE, 1e9, "301 6 8 25 Selvadon.kuliMfan", "'300'", "2000", false},
        {"inlet kind 1000", FMR_INLET_KIND, 1000, "301 6 8 25 Selvadon.kuliMfan", "'300'", "2000", false},
        {"speed -1e30", FMR_SPEED, -1e30, "301 6 8 25 Selvadon.kuliMfan", "'300'", "", false},
        {"speed NaN", FMR_SPEED, nan, "301 6 8 25 Selvadon.kuliMfan", "'300'", "", false},
        {"diameter 99999.4", FMR_DIAMETER, 99999.4, "99999 6 8 25 Selvadon.kuliMfan", "'99999'", "2000",
         true},
    };
    const FANMULTIRESULT good = doc.m_arrResults[0];
    for (const Case& c : cases) {
        doc.m_arrResults[0] = good;
        doc.m_arrResults[0][c.slot] = c.stored;
        const QByteArray file = ProjectFile::ToBytes(doc);
        QString reason;
        ASSERT_TRUE(ProjectFile::FromBytes(file, doc, reason)) << c.what << ": " << reason.toStdString();
        FixedPrompt prompt(path());
        const QStringList lines = ExportLines(prompt);
        EXPECT_EQ(prompt.proposedName, c.name) << c.what;
        EXPECT_TRUE(lines.contains(QStringLiteral("AUSSENDURCHM                 = ") + c.diameter)) << c.what;
        EXPECT_TRUE(lines.contains(QStringLiteral("LUEFTERDREHZAHL              = ") + c.speed)) << c.what;
        const qsizetype header =
            lines.indexOf("{LUFTDURCHSATZ DRUCKDIFFERENZ ANTR_LEISTUNG LUEFTERDRZ_PROT}");
        ASSERT_GT(header, 0) << c.what;
        const QString first = lines[header + 1];
        EXPECT_EQ(first.startsWith(QStringLiteral("0 ")), !c.table) << c.what << ": " << first.toStdString();
        EXPECT_EQ(first.endsWith(QStringLiteral(" ") + c.speed), true)
            << c.what << ": " << first.toStdString();
        // Saved again, the project holds what it was read with.
        EXPECT_EQ(ProjectFile::ToBytes(doc), file) << c.what;
        const double kept = doc.m_arrResults[0][c.slot].toDouble();
        EXPECT_TRUE(std::isnan(c.stored) ? std::isnan(kept) : kept == c.stored) << c.what;
        QFile::remove(path());
    }
}

TEST_F(KuliExport, BadIndexesOrCancelWriteNothing) {
    struct Case {
        const char* what;
        int fan, serie, param;
        bool cancel;
    } cases[] = {
        {"fan past the list", 1, 0, 0, false},     {"negative fan", -1, 0, 0, false},
        {"series past the array", 0, 1, 0, false}, {"negative row", 0, 0, -1, false},
        {"row past the series", 0, 0, 1, false},   {"cancel", 0, 0, 0, true},
    };
    for (const Case& c : cases) {
        doc.m_nSerieIndex = c.serie;
        doc.m_nParamIndex = c.param;
        FixedPrompt prompt(c.cancel ? QString() : path());
        ExportKuliFanFile(doc, c.fan, prompt);
        EXPECT_FALSE(QFile::exists(path())) << c.what;
        EXPECT_EQ(prompt.asked, c.cancel ? 1 : 0) << c.what;
    }
}

TEST_F(KuliExport, PerformanceTableCellsOutsideTheTableAreZero) {
    PLXFan& series = doc.m_arrSerie[0];
    const FANMULTIRESULT& fan = doc.m_arrResults[0];
    using PerformanceTable::Column;
    double v = -1;
    EXPECT_FALSE(PerformanceTable::Value(series, 0, fan, Column::Flow, 3, v));
    EXPECT_EQ(v, 0);
    EXPECT_FALSE(PerformanceTable::Value(series, 0, fan, Column::Flow, 16, v));
    for (int outside : {0, 8, 11})
        EXPECT_FALSE(PerformanceTable::Value(series, 0, fan, static_cast<Column>(outside), 4, v)) << outside;
    EXPECT_FALSE(PerformanceTable::Value(series, 1, fan, Column::Flow, 4, v));
    EXPECT_FALSE(PerformanceTable::Value(series, -1, fan, Column::Flow, 4, v));
    // Efficiency at point 11: 81 %; static efficiency 81 x 320 / 370.
    EXPECT_TRUE(PerformanceTable::Value(series, 0, fan, Column::Efficiency, 4, v));
    EXPECT_NEAR(v, 81, 1e-9);
    EXPECT_TRUE(PerformanceTable::Value(series, 0, fan, Column::StaticEfficiency, 4, v));
    EXPECT_NEAR(v, 81.0 * 320 / 370, 1e-9);
}

TEST(KuliFanFileText, LayoutOfTheNdfFile) {
    KuliFanValues v;
    v.diameter = 800;
    v.bladeCount = 6;
    v.speed = 1450;
    v.pressureHpa = 1000.4;
    v.humidity = 50;
    v.temperatureText = "15";
    v.temperatureUnit = "C";
    v.flowUnit = "m3/h";
    v.pressureUnit = "Pa";
    v.powerUnit = "W";
    for (auto& line : v.table)
        line = {"1", "2", "3"};
    const QString sep = "$ " + QString(72, '-');
    const QStringList l = KuliFanFile::Text(v, "DATE", "/p/f.kuliMfan").split('\n');
    const QStringList head = {
        sep,
        sep,
        "$ NDFWrite Generated Data File, Format Version 2.00",
        "$ --- DO NOT EDIT --",
        "$ Build : DATE",
        "[_NDF_CREATE_DATE]",
        "_CREATE_DATE_0               = \"DATE\"",
        "_THIS_FILE                   = '/p/f.kuliMfan'",
        sep,
        sep,
        "$",
        sep,
        "[DATEN_INFO]",
        "SCS_VERSION_ID               = 70002",
        "DATEN_VOLLSTAENDIG           = 1",
        sep,
        "[MECHLUEFTER]",
        "BEARBEITER                   = ''",
        "DATUM                        = 'DATE'",
        "BEMERKUNG                    = ''",
        "MEMO                         = ''",
        "TYP                          = ''",
        "HERSTELLER                   = ''",
        "BAUREIHE                     = ''",
        "SACHNUMMER                   = ''",
        "MESSDATENFILE                = ''",
        "AUSSENDURCHM                 = '800'",
        "BLATTBREITE                  = null",
        "BLATTANZAHL                  = 6",
        "AUSSEN_MEDIUM                = '{K:air_b};{p=1000 [hPa];t=15 [C];Humidity=50 [%]}'",
        "NABENDURCHM                  = null"};
    ASSERT_GE(l.size(), head.size());
    for (qsizetype i = 0; i < head.size(); ++i)
        EXPECT_EQ(l[i], head[i]) << "line " << i;
    const qsizetype kennl = l.indexOf("(LUEFTER_DREHZAHL_KENNL)");
    ASSERT_GT(kennl, 0);
    EXPECT_EQ(l[kennl - 2], "REGRESSION_EXISTIERT         = null");
    EXPECT_EQ(l[kennl - 1], sep);
    const QStringList tail = {"K_LUFT_EIN_TEMP              = 15",
                              "K_LUFT_EIN_DRUCK             = 1000",
                              "MISCHVERH_AUSSEN             = null",
                              "EH_KL_DURCHS                 = 'm3/h'",
                              "EH_DRUCKDIFF                 = 'Pa'",
                              "EH_LEISTUNG                  = 'W'",
                              "LUEFTERDREHZAHL              = 1450",
                              "{LUFTDURCHSATZ DRUCKDIFFERENZ ANTR_LEISTUNG LUEFTERDRZ_PROT}"};
    for (qsizetype i = 0; i < tail.size(); ++i)
        EXPECT_EQ(l[kennl + 1 + i], tail[i]);
    const qsizetype table = kennl + 1 + tail.size();
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(l[table + i], "1        2       3         1450");
    ASSERT_EQ(l.size(), table + 15 + 4);
    EXPECT_EQ(l[table + 15], QString::fromUtf8(KuliFanFile::kHistorySample1));
    EXPECT_EQ(l[table + 16], sep);
    EXPECT_EQ(l[table + 17], "'DATE'   ''   '/p/f.kuliMfan'");
    EXPECT_EQ(l[table + 18], QString::fromUtf8(KuliFanFile::kHistorySample2));
    // 21 null keys between the medium and the characteristic.
    EXPECT_EQ(kennl - 2 - l.indexOf("NABENDURCHM                  = null"), 20);
}

TEST(KuliFanFileText, NonAsciiSeriesNameIsWrittenInWindows1252) {
    const QByteArray b = KuliFanFile::FileBytes(QString::fromUtf8("'Séries Œ €'\nx"));
    EXPECT_EQ(b, QByteArray("'S\xE9ries \x8C \x80'\r\nx"));
}

TEST(KuliFanFileText, ParsesGeometryAngleAndPressure) {
    int a = -1, b = -1;
    KuliFanFile::ParseGeometry("6-8", a, b);
    EXPECT_EQ(a, 6);
    EXPECT_EQ(b, 8);
    KuliFanFile::ParseGeometry("H3-8", a, b);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 8);
    KuliFanFile::ParseGeometry("12", a, b);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 12);
    EXPECT_EQ(KuliFanFile::ParseBladeAngle("AX / 800 / 35 / 6-8"), 35);
    EXPECT_EQ(KuliFanFile::ParseBladeAngle("AX / 800 / 5 / 6-8"), 5);
    EXPECT_EQ(KuliFanFile::ParseBladeAngle("no slash"), 0);
    // Standard atmosphere: 1013.25 hPa at sea level, about 898.7 hPa at 1000 m.
    EXPECT_NEAR(KuliFanFile::AmbientPressureHpa(0), 1013.25, 1e-9);
    EXPECT_NEAR(KuliFanFile::AmbientPressureHpa(1000), 898.75, 0.1);
}

} // namespace
