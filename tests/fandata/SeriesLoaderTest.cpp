// Loading a series' rows from a small machines database.

#include "SeriesFixture.h"
#include "TempDatabase.h"
#include "fandata/VentolaCentrifuga.h"
#include "fandata/mradors.h"
#include "platform/RecordingMessageSink.h"

#include <gtest/gtest.h>

namespace {

// Blade type 3 ("AXT"): diameters 500, 560, 630 and 710 of its own plus 800
// shared by every type (IDPALA -1); hub 3 covers 500-630, hub 4 covers
// 560-800; angles 7 and 9 (ANGOLIPERPALA), angle 12 only in ANGOLO.
// Blade type 4 has a NULL name and hub text.
const char* kMachines = R"sql(
CREATE TABLE PALA (IDTIPOPALA INTEGER, DESCR TEXT, IDDESCR INTEGER, BMP TEXT, LINK TEXT, DENSDEF REAL,
                   NPUNTI INTEGER, DBSERIE REAL, MOLTVELPER1 REAL, MOLTVELPER2 REAL);
INSERT INTO PALA VALUES (3, 'AXT', 0, '', NULL, 1.18, 12, 2.5, 0.9, 0.8),
                        (4, NULL, 0, '', NULL, NULL, 12, 0, 1, 1);
CREATE TABLE DIAMETRO (IDDIAMETRO INTEGER PRIMARY KEY, DIAMETRO INTEGER, IDPALA INTEGER, RIF INTEGER);
INSERT INTO DIAMETRO (DIAMETRO, IDPALA, RIF) VALUES (630, 3, 1), (800, -1, 2), (500, 3, 1), (710, 3, 1),
                                                    (560, 3, 1), (500, 4, 1);
CREATE TABLE GEOMETRIEPERPALA (IDINFOPALA INTEGER, IDGEOMETRIA INTEGER, DESCRGEOMETRIA TEXT,
                               DIAMMIN INTEGER, DIAMMAX INTEGER);
INSERT INTO GEOMETRIEPERPALA VALUES (3, 3, 'H3-8', 500, 630), (3, 4, 'H4-6', 560, 800),
                                    (4, 1, NULL, 400, 600);
CREATE TABLE ANGOLO (IDANGOLO INTEGER PRIMARY KEY, ANGOLO TEXT);
INSERT INTO ANGOLO VALUES (7, '25'), (9, '35'), (12, '45');
CREATE TABLE ANGOLIPERPALA (IDPALA INTEGER, IDANGOLO INTEGER, ANGOLO TEXT);
INSERT INTO ANGOLIPERPALA VALUES (3, 7, '25'), (3, 9, '35'), (4, 7, '25');
)sql";

// Every test gets a fresh temporary database built from kMachines, a connection that reports to a
// recording sink, and an empty PLXFan to load into.
class SeriesLoader : public ::testing::Test {
protected:
    // ASSERT_TRUE stops the test if the file cannot be opened, so no test body runs against a
    // closed connection.
    void SetUp() override { ASSERT_TRUE(conn.Open(db.Path())); }

    // "diameter/hub/angle" of every row, in order.
    static std::vector<std::string> Rows(const CVentolaCentrifuga& s) {
        std::vector<std::string> out;
        // The diameter is cast to int before std::to_string, which would otherwise print a double
        // as "500.000000" and break the string comparisons.
        for (const ParametriSerie& p : s.m_arrParam)
            out.push_back(std::to_string(static_cast<int>(p.dDiametro)) + "/" + p.strGeometria.toStdString() +
                          "/" + p.strAngolo.toStdString());
        return out;
    }

    // Members are built in declaration order: db exists before conn opens it in SetUp, and sink is
    // built before conn stores its address. Reordering them would hand conn a pointer to an
    // unbuilt sink.
    TempDatabase db{kMachines};
    RecordingMessageSink sink;
    CAdoConnection conn{&sink};
    CurveMapGuard guard;
    PLXFan fan;
};

} // namespace

// DIAMETRO is inserted as 630, 800, 500, 710, 560, yet the rows come out by ascending diameter.
// Within each diameter come the hubs whose DIAMMIN..DIAMMAX covers it, and within each hub the
// blade type's two angles. 500 is in hub 3 only, 560 and 630 in both hubs, and 710 and 800 in hub
// 4 only. That gives 2+4+4+2+2 = 14 rows.
TEST_F(SeriesLoader, RowsAreDiameterTimesHubTimesAngleInNestedOrder) {
    // A hub and angle of 99999 narrow nothing, and a filter diameter of 0 keeps every hub.
    ASSERT_TRUE(fan.LoadSeries(conn, 3, 99999, 99999, 0));
    EXPECT_EQ(Rows(fan), (std::vector<std::string>{"500/H3-8/25", "500/H3-8/35", "560/H3-8/25", "560/H3-8/35",
                                                   "560/H4-6/25", "560/H4-6/35", "630/H3-8/25", "630/H3-8/35",
                                                   "630/H4-6/25", "630/H4-6/35", "710/H4-6/25", "710/H4-6/35",
                                                   "800/H4-6/25", "800/H4-6/35"}));
    EXPECT_EQ(fan.m_nIdTipoPala, 3);
    EXPECT_EQ(fan.m_strSerie, "AXT");
    // The range spans the rows actually produced, including the 800 that DIAMETRO shares with
    // every blade type through IDPALA -1.
    EXPECT_DOUBLE_EQ(fan.m_dDiamMin, 500);
    EXPECT_DOUBLE_EQ(fan.m_dDiamMax, 800);
    // Index 4 is the first 560/H4-6 row: indexes 0-1 are 500/H3-8 and 2-3 are 560/H3-8, so this
    // row carries hub 4 and angle 7.
    const ParametriSerie& r = fan.m_arrParam[4];
    EXPECT_EQ(r.nIdGeometria, 4);
    EXPECT_EQ(r.nIdAngolo, 7);
    // Both choices were 99999, which is stored as -1.
    EXPECT_EQ(r.nIdGeometriaSel, -1);
    EXPECT_EQ(r.nIdAngoloSel, -1);
    // These four values come from blade type 3's PALA row: DENSDEF 1.18, DBSERIE 2.5, MOLTVELPER1
    // 0.9 and MOLTVELPER2 0.8.
    EXPECT_DOUBLE_EQ(r.dDensDef, 1.18);
    EXPECT_DOUBLE_EQ(r.dPala7, 2.5);
    EXPECT_DOUBLE_EQ(r.dPala8, 0.9);
    EXPECT_DOUBLE_EQ(r.dPala9, 0.8);
    // None of these four values is in the database, so the loader sets them itself.
    EXPECT_DOUBLE_EQ(r.dRpmMin, 0);
    EXPECT_DOUBLE_EQ(r.dRpmMax, 100000);
    EXPECT_DOUBLE_EQ(r.dScaleA, 1.0);
    EXPECT_DOUBLE_EQ(r.dOutletSideA, 1000);
    // Hub 3 with angle 7 at 500, 560 and 630: group 3007 holds 630.
    EXPECT_DOUBLE_EQ(fan.m_mapMaxDiameter.value(3007), 630);
    // Hub 4 with angle 9 runs from 560 to the shared 800, so group 4009 holds 800.
    EXPECT_DOUBLE_EQ(fan.m_mapMaxDiameter.value(4009), 800);
    // Two hubs times two angles gives four groups.
    EXPECT_EQ(fan.m_mapMaxDiameter.size(), 4);
    EXPECT_TRUE(sink.Messages().empty());
}

// 99999, 0 and -1 all give the reference rows, but the stored choice differs. 99999 is stored as
// -1, while 0 and -1 are kept as given, and each field is mapped on its own.
TEST_F(SeriesLoader, AllChoicesGiveTheSameRowsAndStoreTheirChoice) {
    struct Case {
        int32_t geometry, angle, storedGeometry, storedAngle;
    };
    PLXFan reference;
    ASSERT_TRUE(reference.LoadSeries(conn, 3, 99999, 99999, 0));
    for (const Case c :
         {Case{99999, 99999, -1, -1}, Case{0, 0, 0, 0}, Case{-1, -1, -1, -1}, Case{0, 99999, 0, -1}}) {
        // A new PLXFan for each case keeps one case's rows out of the next.
        PLXFan s;
        ASSERT_TRUE(s.LoadSeries(conn, 3, c.geometry, c.angle, 0));
        EXPECT_EQ(Rows(s), Rows(reference)) << c.geometry << " " << c.angle;
        EXPECT_EQ(s.m_arrParam[0].nIdGeometriaSel, c.storedGeometry);
        EXPECT_EQ(s.m_arrParam[0].nIdAngoloSel, c.storedAngle);
    }
}

// Hub 4 alone keeps its diameters 560-800, and angle 9 alone leaves one row per diameter.
TEST_F(SeriesLoader, OneHubAndOneAngleNarrowTheRows) {
    ASSERT_TRUE(fan.LoadSeries(conn, 3, 4, 9, 0));
    EXPECT_EQ(Rows(fan),
              (std::vector<std::string>{"560/H4-6/35", "630/H4-6/35", "710/H4-6/35", "800/H4-6/35"}));
    EXPECT_EQ(fan.m_arrParam[0].nIdGeometriaSel, 4);
    EXPECT_EQ(fan.m_arrParam[0].nIdAngoloSel, 9);
    // Angle 12 comes from ANGOLO although the blade type does not list it.
    PLXFan s;
    // The angle text '45' is read from ANGOLO, because ANGOLIPERPALA has no row for blade type 3
    // with angle 12.
    ASSERT_TRUE(s.LoadSeries(conn, 3, 3, 12, 0));
    EXPECT_EQ(Rows(s), (std::vector<std::string>{"500/H3-8/45", "560/H3-8/45", "630/H3-8/45"}));
}

TEST_F(SeriesLoader, FilterDiameterKeepsOnlyHubsThatCoverIt) {
    // 710 is covered by hub 4 only; rows of every diameter of hub 4 stay.
    ASSERT_TRUE(fan.LoadSeries(conn, 3, 99999, 7, 710));
    // Hub 3 ends at 630, so it is dropped; angle 7 leaves one row for each of hub 4's four
    // diameters.
    EXPECT_EQ(Rows(fan),
              (std::vector<std::string>{"560/H4-6/25", "630/H4-6/25", "710/H4-6/25", "800/H4-6/25"}));
    PLXFan none;
    // 900 lies beyond every DIAMMAX (630 and 800). LoadSeries still succeeds, with no rows and a
    // diameter range of 0 to 0.
    ASSERT_TRUE(none.LoadSeries(conn, 3, 99999, 7, 900));
    EXPECT_TRUE(none.m_arrParam.empty());
    EXPECT_DOUBLE_EQ(none.m_dDiamMin, 0);
    EXPECT_DOUBLE_EQ(none.m_dDiamMax, 0);
}

TEST_F(SeriesLoader, KeysFallBackAndTheTestSpeedComesFromTheFirstStoredCurve) {
    // 500/H3-8/25 has no curve; 500/H3-8/35 is stored under the fallback key
    // only; 560/H3-8/25 under the main key.
    g_mapDatFan.insert(MakeCurveKeyFallback("AXT", 500, "H3-8", "35"), MakeTestCurve(1, 1, 1450));
    g_mapDatFan.insert(MakeCurveKey("AXT", 560, "H3-8", "25"), MakeTestCurve(1, 1, 960));
    ASSERT_TRUE(fan.LoadSeries(conn, 3, 3, 99999, 0));
    // Row 0 has no curve under either key, and it carries the fallback form: no space before the
    // angle.
    EXPECT_EQ(fan.m_arrParam[0].strKey, "\"AXT / 500 / H3-8 /25\"");
    EXPECT_EQ(fan.m_arrParam[1].strKey, "\"AXT / 500 / H3-8 /35\"");
    EXPECT_EQ(fan.m_arrParam[2].strKey, "\"AXT / 560 / H3-8 / 25\"");
    // Row 1's 1450 wins over row 2's 960 because row 1 comes first, even though its curve sits
    // only under the fallback key.
    EXPECT_DOUBLE_EQ(fan.m_dTestRpm, 1450);

    PLXFan none;
    // With the global map emptied, no row finds a curve and the test speed stays 0.
    g_mapDatFan.clear();
    ASSERT_TRUE(none.LoadSeries(conn, 3, 3, 99999, 0));
    EXPECT_DOUBLE_EQ(none.m_dTestRpm, 0);
}

TEST_F(SeriesLoader, MissingBladeTypeIsReportedAndLeavesTheSeriesEmpty) {
    // Blade type 42 is not in PALA. The call returns false, reports once, and still records the
    // requested id.
    EXPECT_FALSE(fan.LoadSeries(conn, 42, 99999, 99999, 0));
    ASSERT_EQ(sink.Messages().size(), 1u);
    EXPECT_EQ(sink.Messages()[0].text, "Serie non selezionata o serie non trovata");
    EXPECT_EQ(fan.m_nIdTipoPala, 42);
    EXPECT_TRUE(fan.m_arrParam.empty());
    EXPECT_TRUE(fan.m_strSerie.isEmpty());
}

TEST_F(SeriesLoader, MissingTablesGiveNoRowsWithoutMessages) {
    // This database has only PALA, with its ten columns in place. The missing DIAMETRO and other
    // tables yield no rows, and LoadSeries still returns true without a message.
    TempDatabase other(
        "CREATE TABLE PALA (IDTIPOPALA INTEGER, DESCR TEXT, A, B, C, DENSDEF REAL, D, E, F, G);"
        "INSERT INTO PALA VALUES (3, 'AXT', 0, 0, 0, 1.2, 0, 0, 1, 1);");
    CAdoConnection c(&sink);
    ASSERT_TRUE(c.Open(other.Path()));
    EXPECT_TRUE(fan.LoadSeries(c, 3, 99999, 99999, 0));
    EXPECT_TRUE(fan.m_arrParam.empty());
    EXPECT_TRUE(sink.Messages().empty());
}

TEST_F(SeriesLoader, NullTextsReadAsEmptyAndNullDensityAsZero) {
    // NULL DESCR reads as an empty series name, the NULL hub description as an empty hub, and the
    // NULL DENSDEF as 0.
    ASSERT_TRUE(fan.LoadSeries(conn, 4, 99999, 99999, 0));
    // Only 500 mm: its hub does not cover the shared 800 mm.
    ASSERT_EQ(fan.m_arrParam.size(), 1u);
    EXPECT_TRUE(fan.m_strSerie.isEmpty());
    EXPECT_TRUE(fan.m_arrParam[0].strGeometria.isEmpty());
    EXPECT_DOUBLE_EQ(fan.m_arrParam[0].dDensDef, 0);
    // The empty name and hub still fill their places in the key, which leaves double spaces around
    // them.
    EXPECT_EQ(fan.m_arrParam[0].strKey, "\" / 500 /  /25\"");
}

TEST_F(SeriesLoader, ReloadReplacesRowsAndGroupMaxima) {
    ASSERT_TRUE(fan.LoadSeries(conn, 3, 99999, 99999, 0));
    // The second load replaces the first: rows, group maxima and the diameter range describe only
    // hub 3 with angle 7.
    ASSERT_TRUE(fan.LoadSeries(conn, 3, 3, 7, 0));
    EXPECT_EQ(Rows(fan), (std::vector<std::string>{"500/H3-8/25", "560/H3-8/25", "630/H3-8/25"}));
    EXPECT_EQ(fan.m_mapMaxDiameter.size(), 1);
    EXPECT_DOUBLE_EQ(fan.m_mapMaxDiameter.value(3007), 630);
    EXPECT_DOUBLE_EQ(fan.m_dDiamMax, 630);
}

TEST_F(SeriesLoader, MissingPalaColumnsAreReportedAndReadAsZero) {
    // This PALA stops at DENSDEF, its sixth column. Fields 7, 8 and 9 are each reported once and
    // read as 0, while DENSDEF is still read. ANGOLO is absent, so the angle text comes from
    // ANGOLIPERPALA.
    TempDatabase old(
        "CREATE TABLE PALA (IDTIPOPALA INTEGER, DESCR TEXT, X INTEGER, Y INTEGER, Z INTEGER, "
        "DENSDEF REAL);"
        "INSERT INTO PALA VALUES (3, 'AXT', 0, 0, 0, 1.15);"
        "CREATE TABLE DIAMETRO (IDDIAMETRO INTEGER, DIAMETRO INTEGER, IDPALA INTEGER, RIF INTEGER);"
        "INSERT INTO DIAMETRO VALUES (1, 500, 3, 1);"
        "CREATE TABLE GEOMETRIEPERPALA (IDINFOPALA, IDGEOMETRIA, DESCRGEOMETRIA, DIAMMIN, DIAMMAX);"
        "INSERT INTO GEOMETRIEPERPALA VALUES (3, 1, 'H1-5', 400, 600);"
        "CREATE TABLE ANGOLIPERPALA (IDPALA, IDANGOLO, ANGOLO);"
        "INSERT INTO ANGOLIPERPALA VALUES (3, 2, '20');");
    CAdoConnection c(&sink);
    ASSERT_TRUE(c.Open(old.Path()));
    ASSERT_TRUE(fan.LoadSeries(c, 3, 99999, 99999, 0));
    EXPECT_EQ(sink.Texts(), (QStringList{"Field 7 not found, incorrect database version.\n\n",
                                         "Field 8 not found, incorrect database version.\n\n",
                                         "Field 9 not found, incorrect database version.\n\n"}));
    ASSERT_EQ(fan.m_arrParam.size(), 1u);
    EXPECT_DOUBLE_EQ(fan.m_arrParam[0].dDensDef, 1.15);
    EXPECT_DOUBLE_EQ(fan.m_arrParam[0].dPala7, 0);
    EXPECT_DOUBLE_EQ(fan.m_arrParam[0].dPala8, 0);
    EXPECT_EQ(fan.m_arrParam[0].strKey, "\"AXT / 500 / H1-5 /20\"");
}
