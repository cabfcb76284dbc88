// Start-up reading of COEFF, COEFFICIENTIVENT and RELPORTATE.

#include "fandata/CoefficientTables.h"
#include "TempDatabase.h"
#include "fandata/EngineCoefficients.h"
#include "fandata/mradors.h"
#include "platform/RecordingMessageSink.h"

#include <gtest/gtest.h>

namespace {

// COEFFICIENTIVENT with 48 columns: IDCOEFF, two texts, V03..V47.
std::string VentTable() {
    // The loop appends V3 through V47 (std::to_string writes no leading zero), 45 REAL columns
    // after the three leading ones, 48 in all.
    std::string sql = "CREATE TABLE COEFFICIENTIVENT (IDCOEFF INTEGER, DESCRIZIONE TEXT, NOTE TEXT";
    for (int f = 3; f < 48; ++f)
        sql += ", V" + std::to_string(f) + " REAL";
    return sql + ");";
}

// One record whose field f holds base + f.
std::string VentRow(int id, double base) {
    // Field f holds base + f, so the row of id 1 written with base 100 reads 110 at field 10. This
    // lets each assertion tell which record and which field a value came from.
    std::string sql = "INSERT INTO COEFFICIENTIVENT VALUES (" + std::to_string(id) + ", 'x', NULL";
    for (int f = 3; f < 48; ++f)
        sql += ", " + std::to_string(base + f);
    return sql + ");";
}

struct Loaded {
    // The constructor body runs after every member is built, so the connection already reports to
    // sink when Open is called.
    explicit Loaded(const std::string& sql) : db(sql.c_str()) { EXPECT_TRUE(conn.Open(db.Path())); }
    TempDatabase db;
    RecordingMessageSink sink;
    CAdoConnection conn{&sink};
    EngineCoefficients coeffs;
};

} // namespace

TEST(CoefficientTables, CoeffRowsSetTheirMembersAndMissingRowsKeepDefaults) {
    // Id 23 missing, id 24 has no member, id 1 twice (the later one wins).
    Loaded l("CREATE TABLE COEFF (VALORE REAL, DESCRIZIONE TEXT, IDCOEFF INTEGER);"
             "INSERT INTO COEFF VALUES (5.0, 'a', 1), (3.0, 'b', 20), (1.5, 'c', 21), (2.5, 'd', 22),"
             " (99.0, 'e', 24), (7.5, 'f', 1);");
    // No COEFF row has id 23, so reading 12.0 afterwards shows the load put back a default instead
    // of leaving the 55.
    l.coeffs.m_dPressureTolerance = 55; // stale value: reset to the default first
    LoadCoefficientTables(l.conn, l.coeffs);
    // Id 1 is stored first as 5.0 and later as 7.5, so rows are applied in stored order, each
    // overwriting the member.
    EXPECT_DOUBLE_EQ(l.coeffs.m_dFlowTolerance, 7.5);
    EXPECT_DOUBLE_EQ(l.coeffs.m_dCoeff20, 3.0);
    EXPECT_DOUBLE_EQ(l.coeffs.m_dCoeff21, 1.5);
    EXPECT_DOUBLE_EQ(l.coeffs.m_dCoeff22, 2.5);
    EXPECT_DOUBLE_EQ(l.coeffs.m_dPressureTolerance, 12.0);
    // This database has no RELPORTATE table, so the list stays empty rather than keeping anything.
    EXPECT_TRUE(l.coeffs.m_arrRelPortate.empty());
    // The two missing tables fail to open silently.
    EXPECT_TRUE(l.sink.Messages().empty());
}

TEST(CoefficientTables, CoefficientiVentFillsTheAddressedValuesAndZeroesRecordsTwoAndThree) {
    // Only two records (given in reverse id order): records 2 and 3 end at 0.
    Loaded l(VentTable() + VentRow(2, 200) + VentRow(1, 100));
    // These presets are 9 so the load's effect is visible. Record 1 field 5 is overwritten with
    // 205, while records 2 and 3 are reset to 0 because their rows are absent.
    l.coeffs.SetCoeffVent(2, 3, 9);
    l.coeffs.SetCoeffVent(3, 12, 9);
    l.coeffs.SetCoeffVent(1, 5, 9);
    LoadCoefficientiVentTable(l.conn, l.coeffs);
    // Index 0 holds the id-1 row (base 100) although that row was inserted last, so records are
    // not taken in insertion order.
    EXPECT_DOUBLE_EQ(l.coeffs.CoeffVent(0, 3), 103);
    EXPECT_DOUBLE_EQ(l.coeffs.CoeffVent(0, 10), 110);
    EXPECT_DOUBLE_EQ(l.coeffs.CoeffVent(0, 13), 113);
    EXPECT_DOUBLE_EQ(l.coeffs.CoeffVent(0, 47), 147);
    // Fields 10 and 13 are filled but 11 is not, so only the fields the loader addresses for each
    // record change.
    EXPECT_DOUBLE_EQ(l.coeffs.CoeffVent(0, 11), 0); // not a value of the block
    EXPECT_DOUBLE_EQ(l.coeffs.CoeffVent(1, 5), 205);
    // Record 1 takes field 5 but not 13, so the set of addressed fields differs from record to
    // record.
    EXPECT_DOUBLE_EQ(l.coeffs.CoeffVent(1, 13), 0);
    EXPECT_DOUBLE_EQ(l.coeffs.CoeffVent(2, 3), 0);
    EXPECT_DOUBLE_EQ(l.coeffs.CoeffVent(3, 12), 0);
    EXPECT_TRUE(l.sink.Messages().empty());
}

TEST(CoefficientTables, CoefficientiVentReadsFourRecordsAndIgnoresTheRest) {
    // Five rows, ids 5 down to 1. Ids 3 and 4 fill indexes 2 and 3, and the row of id 5 lands
    // nowhere.
    Loaded l(VentTable() + VentRow(5, 500) + VentRow(4, 400) + VentRow(3, 300) + VentRow(2, 200) +
             VentRow(1, 100));
    LoadCoefficientiVentTable(l.conn, l.coeffs);
    EXPECT_DOUBLE_EQ(l.coeffs.CoeffVent(2, 3), 303);
    // Index 2 takes field 3 but not field 4, while index 3 also takes field 12.
    EXPECT_DOUBLE_EQ(l.coeffs.CoeffVent(2, 4), 0);
    EXPECT_DOUBLE_EQ(l.coeffs.CoeffVent(3, 3), 403);
    EXPECT_DOUBLE_EQ(l.coeffs.CoeffVent(3, 12), 412);
}

TEST(CoefficientTables, RelPortateKeepsStoredOrderAndDuplicates) {
    Loaded l("CREATE TABLE RELPORTATE (IDTIPOPALA INTEGER, IDANGOLO INTEGER, CODICE INTEGER, FATTORE REAL);"
             "INSERT INTO RELPORTATE VALUES (3, 4, 12, 0.93), (1, 2, 2, 0.97), (3, 4, 12, 0.91), (1, 1, 11, "
             "0.96);");
    // The rows come back in stored order, including two that share blade type 3, angle 4 and code
    // 12 with different factors.
    LoadRelPortateTable(l.conn, l.coeffs);
    ASSERT_EQ(l.coeffs.m_arrRelPortate.size(), 4u);
    const double factors[] = {0.93, 0.97, 0.91, 0.96};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_DOUBLE_EQ(l.coeffs.m_arrRelPortate[i].dFactor, factors[i]) << i;
    EXPECT_EQ(l.coeffs.m_arrRelPortate[0].nIdTipoPala, 3);
    EXPECT_EQ(l.coeffs.m_arrRelPortate[0].nIdAngolo, 4);
    EXPECT_EQ(l.coeffs.m_arrRelPortate[0].nCode, 12);
    // Loading again gives the same four, not eight.
    LoadRelPortateTable(l.conn, l.coeffs);
    EXPECT_EQ(l.coeffs.m_arrRelPortate.size(), 4u);
}

TEST(CoefficientTables, RelPortateAsAViewIsStillRead) {
    Loaded l("CREATE TABLE R (A INTEGER, B INTEGER, C INTEGER, F REAL);"
             "INSERT INTO R VALUES (2, 3, 2, 0.5);"
             "CREATE VIEW RELPORTATE AS SELECT A, B, C, F FROM R;");
    // The view renames every column (A, B, C, F) and the row is still read, so the loader depends
    // neither on the column names nor on RELPORTATE being a table.
    LoadRelPortateTable(l.conn, l.coeffs);
    ASSERT_EQ(l.coeffs.m_arrRelPortate.size(), 1u);
    EXPECT_DOUBLE_EQ(l.coeffs.m_arrRelPortate[0].dFactor, 0.5);
}
