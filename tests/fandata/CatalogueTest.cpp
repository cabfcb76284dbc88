// Checks of the demo catalogue built from catalogue/*.sql: the three
// databases open and give their versions, and the tables hold what the
// program's readers expect, by position and type.

#include "fandata/DatabaseFiles.h"
#include "fandata/DbVersionCheck.h"
#include "fandata/Language.h"
#include "fandata/UnitTable.h"
#include "fandata/mradors.h"
#include "platform/Format.h"
#include "platform/RecordingMessageSink.h"
#include "platform/Settings.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <utility>

#include <map>
#include <set>

namespace {

// Returns the staged ARCHIVI folder with a trailing slash, so a database file name from
// DatabaseFiles can be appended directly to form a full path.
QString Archivi() {
    return QStringLiteral(BRISANTO_STAGE_DIR "/ARCHIVI/");
}

// Opens the machines and language databases before each test and, in TearDown, fails the test if
// the shared sink recorded any message. A database error the library reports while a test runs
// therefore fails that test even when its own checks pass. The sink is declared before both
// connections because members are built in declaration order and each connection takes the sink's
// address.
class Catalogue : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(machines.Open(Archivi() + DatabaseFiles::kMachines));
        ASSERT_TRUE(language.Open(Archivi() + DatabaseFiles::kLanguage));
    }
    // All recorded texts are joined with "|" so a failure shows every message at once, not only
    // the first.
    void TearDown() override { EXPECT_TRUE(sink.Messages().empty()) << sink.Texts().join("|").toStdString(); }

    // Every record of a query, all fields.
    std::vector<std::vector<Variant>> Rows(CAdoConnection& conn, const QString& sql) {
        // Opens the SQL as a text command and copies every field of every record by index, so
        // tests can check columns by position, as the program's readers do. An open that fails is
        // reported together with its SQL.
        CAdoRecordset rs(&conn);
        EXPECT_TRUE(rs.Open(adOpenKeyset, sql, adLockOptimistic, adCmdText)) << sql.toStdString();
        std::vector<std::vector<Variant>> out;
        for (; !rs.IsEOF(); rs.MoveNext()) {
            std::vector<Variant> row;
            for (int i = 0; i < rs.FieldCount(); ++i)
                row.push_back(rs.GetFieldValue(i));
            out.push_back(row);
        }
        return out;
    }

    RecordingMessageSink sink;
    CAdoConnection machines{&sink};
    CAdoConnection language{&sink};
};

} // namespace

// A temporary config folder with the stage folder as base gets a relative SharedMDBPath and Prezzi
// set to 1 before the check. The test then expects a version for the prices database as well as
// for the machines and language databases.
TEST_F(Catalogue, AllThreeDatabasesOpenAndGiveTheirVersions) {
    QTemporaryDir config;
    Settings settings(config.path(), QStringLiteral(BRISANTO_STAGE_DIR));
    settings.WriteProfileString("Path", "SharedMDBPath", ".\\ARCHIVI\\");
    settings.WriteProfileInt("Options", "Prezzi", 1);
    DbVersionCheck check;
    ASSERT_EQ(check.OpenDatabasesAndReadVersions("SharedMDBPath", settings, &sink), 1);
    EXPECT_EQ(check.m_strVerDbMacchine, "1.0.0");
    EXPECT_EQ(check.m_strVerDbPrezzi, "1.0.0");
    EXPECT_EQ(check.m_strVerDbLanguage, "1.0.0");
    // The prices database is not opened by the fixture, so its file is opened here separately, on
    // the same sink.
    CAdoConnection prices(&sink);
    EXPECT_TRUE(prices.Open(Archivi() + DatabaseFiles::kPrices));
}

// Each PALA row needs at least ten fields: an Int32 id at 0, a text name at 1, and doubles at 5,
// 7, 8 and 9. Field 5 must lie strictly between 1.1 and 1.3.
TEST_F(Catalogue, SeriesTablesByPosition) {
    const auto pala = Rows(machines, "select * from PALA");
    ASSERT_GE(pala.size(), 4u);
    for (const auto& r : pala) {
        ASSERT_GE(r.size(), 10u);
        EXPECT_EQ(r[0].GetType(), Variant::Type::Int32);
        EXPECT_TRUE(r[1].IsText());
        // Series names carry no digits, so a diameter in a curve key is never part of one.
        EXPECT_FALSE(r[1].ToString().contains(QRegularExpression("[0-9]")));
        for (int f : {5, 7, 8, 9})
            EXPECT_EQ(r[static_cast<size_t>(f)].GetType(), Variant::Type::Double) << f;
        EXPECT_GT(r[5].ToDouble(), 1.1);
        EXPECT_LT(r[5].ToDouble(), 1.3);
    }
    std::set<int> diameters;
    for (const auto& p : pala) {
        const int id = p[0].ToInt32();
        // Rows with IDPALA = -1 are shared by every blade type, so each type sees its own
        // diameters plus the shared ones, and needs at least five.
        const auto rows = Rows(
            machines,
            QFormat("select * from DIAMETRO where IDPALA = %d or IDPALA = -1 order by RIF, diametro", id));
        EXPECT_GE(rows.size(), 5u);
        for (const auto& d : rows) {
            EXPECT_EQ(d[1].GetType(), Variant::Type::Int32);
            diameters.insert(d[1].ToInt32());
            // Every catalogue diameter has at least one hub and one angle.
            const auto hubs =
                Rows(machines, QFormat("select DESCRGEOMETRIA, IDGEOMETRIA from GEOMETRIEPERPALA where "
                                       "IDINFOPALA = %d and DIAMMIN <= %.0f and DIAMMAX >= %.0f",
                                       id, d[1].ToDouble(), d[1].ToDouble()));
            EXPECT_FALSE(hubs.empty()) << id << " " << d[1].ToInt32();
            for (const auto& h : hubs) {
                EXPECT_TRUE(h[0].IsText());
                EXPECT_EQ(h[1].GetType(), Variant::Type::Int32);
            }
        }
        const auto angles =
            Rows(machines, QFormat("select ANGOLO, IDANGOLO from ANGOLIPERPALA where IDPALA = %d", id));
        EXPECT_GE(angles.size(), 3u);
        for (const auto& a : angles) {
            EXPECT_TRUE(a[0].IsText());
            EXPECT_EQ(a[1].GetType(), Variant::Type::Int32);
            // The text an angle has in ANGOLIPERPALA must equal the text of its id in ANGOLO, and
            // that id must match exactly one row there.
            const auto one = Rows(
                machines, QFormat("select ANGOLO, IDANGOLO from ANGOLO where IDANGOLO = %d", a[1].ToInt32()));
            ASSERT_EQ(one.size(), 1u);
            EXPECT_EQ(one[0][0].ToString(), a[0].ToString());
        }
    }
    // The std::set is sorted, so its ends give the smallest and largest diameter over all blade
    // types: 315 and 1600.
    EXPECT_EQ(*diameters.begin(), 315);
    EXPECT_EQ(*diameters.rbegin(), 1600);
}

TEST_F(Catalogue, HubTextsNameTheirBladeCount) {
    // Hub texts take the form H<a>-<b>. The second number must equal field 3 of the GEOMETRIA row;
    // for "H2-6", field 3 must be 6.
    const QRegularExpression form("^H([0-9]+)-([0-9]+)$");
    for (const auto& g : Rows(machines, "SELECT * FROM GEOMETRIA")) {
        const auto m = form.match(g[1].ToString());
        ASSERT_TRUE(m.hasMatch()) << g[1].ToString().toStdString();
        EXPECT_EQ(m.captured(2).toInt(), g[3].ToInt32());
    }
    // Geometry and angle texts hold no catalogue diameter (the neighbour-key
    // replacement would change them).
    for (const auto& d : Rows(machines, "select distinct DIAMETRO from DIAMETRO")) {
        // Each distinct diameter is written as a decimal, such as 630 as "630". That text must not
        // occur in any hub or angle text.
        const QString text = QString::number(d[0].ToInt32());
        for (const auto& g : Rows(machines, "select DESCRGEOMETRIA from GEOMETRIA"))
            EXPECT_FALSE(g[0].ToString().contains(text));
        for (const auto& a : Rows(machines, "select ANGOLO from ANGOLO"))
            EXPECT_FALSE(a[0].ToString().contains(text));
    }
    // The hub of a blade type's row matches the geometry table.
    EXPECT_TRUE(
        Rows(machines,
             "select * from GEOMETRIEPERPALA G left join GEOMETRIA X on X.IDGEOMETRIA = G.IDGEOMETRIA "
             "where X.DESCRGEOMETRIA is null or X.DESCRGEOMETRIA <> G.DESCRGEOMETRIA")
            .empty());
}

TEST_F(Catalogue, HubsAndMotorsArePlausible) {
    // Axial impellers have hub-to-tip ratios of about 0.2 to 0.5.
    for (const auto& r : Rows(machines, "select X.MOZZO, G.DIAMMIN, G.DIAMMAX from GEOMETRIEPERPALA G "
                                        "join GEOMETRIA X on X.IDGEOMETRIA = G.IDGEOMETRIA")) {
        // MOZZO is divided by the smallest diameter to get the largest ratio, and by the largest
        // diameter to get the smallest ratio. A 200 mm hub over 400 to 1000 mm gives 0.5 and 0.2,
        // just inside both limits.
        EXPECT_LE(r[0].ToDouble() / r[1].ToDouble(), 0.5);
        EXPECT_GE(r[0].ToDouble() / r[2].ToDouble(), 0.2);
    }
    // Motor efficiency grows with the rated power within a class and pole
    // count, and each IE class beats the one below it. MOTORE.EFF is the
    // class id + 1: IE2, IE3, IE4 at 50 Hz and IE3 at 60 Hz.
    constexpr int kIE2 = 1, kIE3 = 2, kIE4 = 6, kIE3at60 = 7;
    // Four classes times four pole counts make sixteen queries. Each must return at least twenty
    // motors ordered by kW, from 0.12 to 200 kW, with REND strictly rising from one row to the
    // next.
    for (int eff : {kIE2, kIE3, kIE4, kIE3at60})
        for (int poles : {2, 4, 6, 8}) {
            const auto motors =
                Rows(machines, QFormat("select kW, REND from MOTORE where EFF = %d and POLI = %d order by kW",
                                       eff, poles));
            ASSERT_GE(motors.size(), 20u);
            // Standard rated powers from 0.12 kW to 200 kW.
            EXPECT_EQ(motors.front()[0].ToDouble(), 0.12);
            EXPECT_EQ(motors.back()[0].ToDouble(), 200.0);
            for (size_t i = 1; i < motors.size(); ++i)
                EXPECT_GT(motors[i][1].ToDouble(), motors[i - 1][1].ToDouble());
        }
    // The self-join pairs motors of equal kW and poles from a lower and a higher class. Any pair
    // where the higher class is not strictly more efficient shows up as a row. The 60 Hz class
    // takes part in neither pair.
    for (auto [lower, higher] : {std::pair{kIE2, kIE3}, std::pair{kIE3, kIE4}})
        EXPECT_TRUE(Rows(machines, QFormat("select * from MOTORE A join MOTORE B on A.kW = B.kW and A.POLI = "
                                           "B.POLI where A.EFF = %d and B.EFF = %d and B.REND <= A.REND",
                                           lower, higher))
                        .empty());
    // The classes that are no rated motors have none.
    for (int notRated : {3, 4, 5})
        EXPECT_TRUE(Rows(machines, QFormat("select * from MOTORE where EFF = %d", notRated)).empty());
    // Every class id the ErP dialog treats specially is present.
    EXPECT_EQ(Rows(machines, "select IDEFF from EFFICIENZAMOTORE where IDEFF in (2, 3, 4)").size(), 3u);
}

TEST_F(Catalogue, CoefficientTablesHaveTheirTypes) {
    // Field 2 of COEFF is used as the key and field 0 as the value. std::map::operator[] inserts 0
    // for a missing key, so a missing id 1 or 23 also fails its equality check.
    std::map<int, double> coeff;
    for (const auto& r : Rows(machines, "select * from COEFF order by IDCOEFF")) {
        EXPECT_EQ(r[0].GetType(), Variant::Type::Double);
        EXPECT_EQ(r[2].GetType(), Variant::Type::Int32);
        coeff[r[2].ToInt32()] = r[0].ToDouble();
    }
    EXPECT_EQ(coeff[1], 6.0);
    EXPECT_EQ(coeff[23], 12.0);
    const auto vent = Rows(machines, "select * from COEFFICIENTIVENT order by IDCOEFF");
    ASSERT_GE(vent.size(), 4u);
    for (const auto& r : vent) {
        // Every COEFFICIENTIVENT row must have exactly 48 fields, with doubles from field 3 on.
        // The checks on vent[0] and vent[3] rely on the order by IDCOEFF.
        ASSERT_EQ(r.size(), 48u);
        for (size_t f = 3; f < 48; ++f)
            EXPECT_EQ(r[f].GetType(), Variant::Type::Double) << f;
    }
    EXPECT_EQ(vent[0][5].ToDouble(), 84.0);  // 250 Hz band term, D <= 1000 mm
    EXPECT_EQ(vent[3][11].ToDouble(), 0.93); // ducted-inlet factor c8
    const auto rel = Rows(machines, "select * from RELPORTATE");
    ASSERT_FALSE(rel.empty());
    // The first three RELPORTATE fields must be Int32, with the third above 1. The fourth must be
    // a double strictly between 0.8 and 1.0.
    for (const auto& r : rel) {
        for (size_t f = 0; f < 3; ++f)
            EXPECT_EQ(r[f].GetType(), Variant::Type::Int32);
        EXPECT_EQ(r[3].GetType(), Variant::Type::Double);
        EXPECT_GT(r[2].ToInt32(), 1);
        EXPECT_GT(r[3].ToDouble(), 0.8);
        EXPECT_LT(r[3].ToDouble(), 1.0);
    }
}

TEST_F(Catalogue, EveryQuantityTypeHasItsDefaultUnits) {
    UnitTable units;
    // The unit ids the program loads by default, with the base unit's label.
    const struct {
        int type, id;
        const char* label;
    } defaults[] = {{1, 1, "°C"},     {2, 8, "m3/h"}, {7, 36, "m/s"},     {9, 45, "Pa"},
                    {10, 62, "kW"},   {13, 88, "mm"}, {17, 108, "kg/m3"}, {19, 84, "m"},
                    {20, 122, "rpm"}, {21, 134, "N"}, {22, 136, "Nm"},    {24, 138, "m"}};
    // For each type, SetUnit loads the unit, and the loaded id and label are checked. Exactly one
    // detail row of the type must have field 7 equal to 1. The type must also have at least one
    // row with UK = 0.
    for (const auto& d : defaults) {
        units.SetUnit(&machines, d.type, d.id);
        EXPECT_EQ(units.Unit(d.type).dUnitId, d.id);
        EXPECT_EQ(units.Label(d.type), QString::fromUtf8(d.label));
        const auto flagged =
            Rows(machines, QFormat("select * from [UNITA DI MISURA - DETAIL] where TYPE = %d", d.type));
        int count = 0;
        for (const auto& r : flagged)
            count += r[7].ToInt32() == 1;
        EXPECT_EQ(count, 1) << d.type;
        EXPECT_FALSE(Rows(machines, QFormat("SELECT ID, UNIT, EquivalentValue,OFFSET,DECIMAL,TYPE FROM "
                                            "[UNITA DI MISURA - DETAIL] WHERE TYPE = %d and UK = %d",
                                            d.type, 0))
                         .empty());
    }
    // Power is held in W and shown in kW by default: 2500 W shows 2.5.
    EXPECT_EQ(units.ToDisplayUnit(2500, 10, true, 1.2), 2.5);
    // After type 2 switches to unit 13, a value of 3600 shows as 4320, a factor of 1.2, which is
    // also the last argument passed.
    units.SetUnit(&machines, 2, 13);
    EXPECT_EQ(units.ToDisplayUnit(3600, 2, false, 1.2), 4320.0);
}

TEST_F(Catalogue, EveryQueryOfTheFormsRuns) {
    // The form inputs used to fill the queries: blade type 2, diameter 630, temperature 20 and
    // speed 1450.
    const int B = 2;
    const double D = 630, T = 20, N = 1450;
    const QString queries[] = {
        "SELECT * FROM GEOMETRIA",
        "SELECT * FROM MATERIALI",
        "SELECT * FROM ANGOLO",
        "SELECT * FROM PALA",
        QFormat("select * from PALA where idTIPOPALA = %d", B),
        QFormat("select DISTINCT(IDGEOMETRIA), DESCRGEOMETRIA from GEOMETRIEPERPALA where IDINFOPALA = %d "
                "and DIAMMIN <= %.0f and DIAMMAX >= %.0f",
                B, D, D),
        QFormat("select DISTINCT(IDGEOMETRIA), DESCRGEOMETRIA from GEOMETRIEPERPALA where IDINFOPALA = %d",
                B),
        QFormat("select DISTINCT(IDGEOMETRIA), DESCRGEOMETRIA from GEOMETRIEPERPALA where DIAMMIN <= %.0f "
                "and DIAMMAX >= %.0f",
                D, D),
        QFormat("select IDANGOLO, ANGOLO from ANGOLIPERPALA where IDPALA = %d", B),
        QFormat("SELECT DISTINCT(MATERIALI.IDCATEGORIA), MATERIALI.DESCR, MATERIALI.IDDESCR, MINTEMP, "
                "MAXTEMP, TIPSPEED15, TIPSPEEDMAX, TEMP15  FROM MATERIALI INNER JOIN SUBCATEGORIA ON "
                "MATERIALI.IDCATEGORIA = SUBCATEGORIA.IDMATERIALE WHERE SUBCATEGORIA.IDPALA = %d and MINTEMP "
                "<= %.0f and MAXTEMP >= %.0f",
                B, T, T),
        QFormat("SELECT DISTINCT(MATERIALI.IDCATEGORIA), MATERIALI.DESCR, MATERIALI.IDDESCR, MINTEMP, "
                "MAXTEMP, TIPSPEED15, TIPSPEEDMAX, TEMP15  FROM MATERIALI INNER JOIN SUBCATEGORIA ON "
                "MATERIALI.IDCATEGORIA = SUBCATEGORIA.IDMATERIALE WHERE MINTEMP <= %.0f and MAXTEMP >= %.0f",
                T, T),
        QFormat("SELECT DISTINCT PALA.[IDTIPOPALA] AS Espr1, PALA.DESCR, PALA.IDDESCR, BMP, LINK, DENSDEF, "
                "NPUNTI, MOLTVELPER1, MOLTVELPER2 FROM PALA INNER JOIN GEOMETRIEPERPALA ON PALA.IDTIPOPALA = "
                "GEOMETRIEPERPALA.IDINFOPALA WHERE(((GEOMETRIEPERPALA.DIAMMIN) <= %.0f) "
                "AND((GEOMETRIEPERPALA.DIAMMAX) >= %.0f));",
                D, D),
        QFormat("select * from CATEGORIA where IDCATEGORIA = %d", 1),
        QFormat("select * from SUBCATEGORIA where IDSUBCAT = %d", B),
        QFormat("SELECT DISTINCT(MATERIALI.IDCATEGORIA)  FROM MATERIALI INNER JOIN SUBCATEGORIA ON "
                "MATERIALI.IDCATEGORIA = SUBCATEGORIA.IDMATERIALE WHERE SUBCATEGORIA.IDPALA = %d and "
                "MATERIALI.IDCATEGORIA = %d",
                B, 2),
        QFormat("select * from MATERIALi where descr = %s", qUtf8Printable(SqlQuote("PAG"))),
        QFormat("select DIAMMAX from GEOMETRIEPERPALA where IDGEOMETRIA = %d AND IDINFOPALA = %d order by "
                "DIAMMAX desc",
                3, B),
        "SELECT IDEFF, IDDESCR, RPMPOLIMOLT FROM EFFICIENZAMOTORE order by ORDEREFF",
        "SELECT IDPOLI, POLI FROM POLI order by POLI",
        QFormat("SELECT IDMOTORE, kW, REND FROM MOTORE where EFF = %d and POLI = %d and kW >= %.2f", 2, 4,
                7.3),
        QFormat("SELECT IDPOLI, POLI FROM POLI where GIRIMIN50 <= %0f and GIRIMAX50 > %.0f order by POLI", N,
                N),
        QFormat("SELECT IDPOLI, POLI FROM POLI where GIRIMIN60 <= %0f and GIRIMAX60 > %.0f order by POLI", N,
                N),
    };
    // Every query must return at least one row on the demo catalogue, and the failing SQL is
    // printed.
    for (const QString& sql : queries)
        EXPECT_FALSE(Rows(machines, sql).empty()) << sql.toStdString();

    // The material limits read by position.
    const auto pag = Rows(machines, "select * from MATERIALi where descr = 'PAG'");
    // Exactly one material is named PAG, and its id must be 2. Field 3 must be below field 4, and
    // field 5 above field 6.
    ASSERT_EQ(pag.size(), 1u);
    EXPECT_EQ(pag[0][0].ToInt32(), 2); // the form's default material
    EXPECT_LT(pag[0][3].ToDouble(), pag[0][4].ToDouble());
    EXPECT_GT(pag[0][5].ToDouble(), pag[0][6].ToDouble());
    // A 7.5 kW 4-pole IE3 motor.
    const auto motor =
        Rows(machines, "SELECT IDMOTORE, kW, REND FROM MOTORE where EFF = 2 and POLI = 4 and kW >= 7.30");
    // The check reads the first row that the query for kW >= 7.30 returns, with EFF 2 and 4 poles,
    // and expects 7.5 kW at 90.4.
    EXPECT_EQ(motor[0][1].ToDouble(), 7.5);
    EXPECT_EQ(motor[0][2].ToDouble(), 90.4);
    // 1450 rpm at 50 Hz is a 4-pole speed.
    EXPECT_EQ(
        Rows(machines, "SELECT IDPOLI, POLI FROM POLI where GIRIMIN50 <= 1440 and GIRIMAX50 > 1440")[0][1]
            .ToInt32(),
        4);
}

TEST_F(Catalogue, StoredQueriesRun) {
    // One recordset is reused for each stored query. Each OpenWithParameters call replaces the
    // result of the one before, so every record count refers only to the last open.
    CAdoRecordset rs(&machines);
    EXPECT_TRUE(rs.OpenWithParameters("qryPale"));
    EXPECT_GE(rs.GetRecordCount(), 4);
    EXPECT_TRUE(rs.OpenWithParameters("qryAngoliPerPala", {Variant(int32_t{2})}));
    EXPECT_GE(rs.GetRecordCount(), 3);
    // With blade type 4, the second parameter changes the result: -1 gives three hubs and 1 gives
    // five.
    EXPECT_TRUE(rs.OpenWithParameters("qryGeometriePerPala", {Variant(int32_t{4}), Variant(int32_t{-1})}));
    EXPECT_EQ(rs.GetRecordCount(), 3);
    EXPECT_TRUE(rs.OpenWithParameters("qryGeometriePerPala", {Variant(int32_t{4}), Variant(int32_t{1})}));
    EXPECT_EQ(rs.GetRecordCount(), 5);
    EXPECT_TRUE(rs.OpenWithParameters("qryUnitaPerTipo", {Variant(int32_t{9})}));
    EXPECT_GE(rs.GetRecordCount(), 3);
    EXPECT_TRUE(rs.OpenWithParameters("qryMaterialiPerPala", {Variant(int32_t{1}), Variant(int32_t{-1})}));
    EXPECT_EQ(rs.GetRecordCount(), 2);
}

// Both languages are listed in order, Italiano then English. Each CLanguage is opened by name on
// the language connection, and id 534 must give "Tutti" and "All".
TEST_F(Catalogue, LanguageTablesHoldTheProgramsTexts) {
    const auto languages = Rows(language, "SELECT * FROM LINGUAGGI");
    ASSERT_EQ(languages.size(), 2u);
    EXPECT_EQ(languages[0][1].ToString(), "Italiano");
    EXPECT_EQ(languages[1][1].ToString(), "English");
    CLanguage it, en;
    ASSERT_TRUE(it.Open("Italiano", &language));
    ASSERT_TRUE(en.Open("English", &language));
    EXPECT_EQ(it.GetText(534), "Tutti");
    EXPECT_EQ(en.GetText(534), "All");
    EXPECT_FALSE(en.GetText(9502).isEmpty());

    // Both tables hold the same ids, each with a text.
    const auto itIds = Rows(language, "select IDDESCR from Italiano order by IDDESCR");
    const auto enIds = Rows(language, "select IDDESCR from English order by IDDESCR");
    // The ordered id lists are compared position by position, so the two tables must hold the same
    // count and the same ids, each with a non-empty text in both languages.
    ASSERT_EQ(itIds.size(), enIds.size());
    for (size_t i = 0; i < itIds.size(); ++i) {
        EXPECT_EQ(itIds[i][0], enIds[i][0]);
        EXPECT_FALSE(it.GetText(itIds[i][0].ToInt32()).isEmpty());
        EXPECT_FALSE(en.GetText(itIds[i][0].ToInt32()).isEmpty());
    }
    // Every description id of the catalogue has its text.
    for (const char* sql : {"select IDDESCR from PALA", "select IDDESCR from MATERIALI",
                            "select IDDESCR from EFFICIENZAMOTORE"})
        for (const auto& r : Rows(machines, sql)) {
            EXPECT_FALSE(it.GetText(r[0].ToInt32()).isEmpty()) << sql;
            EXPECT_FALSE(en.GetText(r[0].ToInt32()).isEmpty()) << sql;
        }
}
