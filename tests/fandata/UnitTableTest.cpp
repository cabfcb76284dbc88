/*
 * These tests check UnitTable's per-quantity display units as SetUnit loads them from [UNITA DI
 * MISURA - DETAIL] through a CAdoConnection. SetUnit(conn, type, id) takes the row with that ID,
 * or with id 0 the first row of the type flagged PREDEFINITA. It copies the row's factor, offset
 * and decimals into the entry, and ToDisplayUnit and FromDisplayUnit then convert through that
 * entry; mass-flow codes go through the density passed in. Entries that were never loaded convert
 * nothing. Unknown ids and missing tables leave an entry as it was, while a bad row or a missing
 * flag column is reported through the sink.
 */
#include "TempDatabase.h"

#include "fandata/UnitTable.h"
#include "fandata/mradors.h"
#include "platform/RecordingMessageSink.h"

#include <gtest/gtest.h>

namespace {

// Row 50 has NULL offset and decimals. Rows 46 and 47 are both flagged as default for type 9. The
// text ID 'x' comes before row 134 of type 21.
const char* kUnits = R"sql(
CREATE TABLE [UNITA DI MISURA - DETAIL] (ID INTEGER, UNIT TEXT, EquivalentValue REAL, OFFSET REAL,
                                         DECIMAL INTEGER, TYPE INTEGER, UK INTEGER, PREDEFINITA INTEGER);
INSERT INTO [UNITA DI MISURA - DETAIL] VALUES
  (1, '°C', 1, 0, 1, 1, 0, 1),
  (2, '°F', 0.5555555555555556, 32, 1, 1, 0, 0),
  (8, 'm3/h', 1, 0, 0, 2, 0, 1),
  (9, 'm3/s', 3600, 0, 3, 2, 0, 0),
  (13, 'kg/h', 9999999991, 0, 0, 2, 0, 0),
  (14, 'kg/s', 9999999992, 0, 3, 2, 0, 0),
  (15, 'lb/s', 9999999993, 0, 3, 2, 0, 0),
  (16, 'raw', 9999999990, 0, 0, 2, 0, 0),
  (45, 'Pa', 1, 0, 0, 9, 0, 0),
  (46, 'kPa', 1000, 0, 3, 9, 0, 1),
  (47, 'Pa first default', 1, 0, 0, 9, 0, 1),
  (50, 'scaled', 0.001, NULL, NULL, 9, 0, 0),
  (51, 'shifted', 1, 10, 1, 9, 0, 0),
  (52, 'broken', 0, 5, 0, 9, 0, 0),
  ('x', 'bad id', 1, 0, 0, 21, 0, 0),
  (134, 'N', 1, 0, 0, 21, 0, 1);
)sql";

class Units : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(conn.Open(db.Path())); }
    TempDatabase db{kUnits};
    RecordingMessageSink sink;
    CAdoConnection conn{&sink};
    UnitTable units;
};

} // namespace

TEST_F(Units, EntriesNeverLoadedAreIdentityUnits) {
    for (int type : {0, 1, 2, 9, 17, 49}) {
        // EXPECT_EQ rather than NEAR: an unloaded entry returns the value bit for bit.
        EXPECT_EQ(units.ToDisplayUnit(123.456, type, false, 1.2), 123.456);
        EXPECT_EQ(units.FromDisplayUnit(123.456, type, 1.2), 123.456);
    }
    // Type 50 and type -1 both fall outside the table and throw.
    EXPECT_THROW(units.ToDisplayUnit(1, 50, false, 1.2), std::out_of_range);
    EXPECT_THROW(units.SetUnit(&conn, -1, 0), std::out_of_range);
}

TEST_F(Units, MassFlowUnitsGoThroughTheDensity) {
    // 3600 m3/h of air at 1.2 kg/m3 is 4320 kg/h, 1.2 kg/s, and with
    // 1 lb = 0.45359237 kg, 2.6455 lb/s.
    struct Case {
        int id;
        double expected;
        double tolerance;
    } cases[] = {
        {13, 4320.0, 1e-9}, {14, 1.2, 1e-12}, {15, 1.2 / 0.45359237, 1e-4}, {16, 3600.0, 0}, {9, 1.0, 1e-12}};
    for (const auto& c : cases) {
        units.SetUnit(&conn, 2, c.id);
        ASSERT_EQ(units.Unit(2).dUnitId, c.id);
        const double shown = units.ToDisplayUnit(3600.0, 2, false, 1.2);
        EXPECT_NEAR(shown, c.expected, c.tolerance) << c.id;
        EXPECT_NEAR(units.FromDisplayUnit(shown, 2, 1.2), 3600.0, 1e-9) << c.id;
    }
    // The label follows the last SetUnit, which was id 9.
    EXPECT_EQ(units.Label(2), "m3/s");
    EXPECT_TRUE(sink.Messages().empty());
}

TEST_F(Units, FahrenheitAgainstTheTextbookConversion) {
    units.SetUnit(&conn, 1, 2);
    EXPECT_EQ(units.Label(1), "°F");
    struct Case {
        double celsius, fahrenheit;
    } cases[] = {{0, 32}, {100, 212}, {-40, -40}, {37, 98.6}, {15, 59}};
    for (const auto& c : cases) {
        // The display value is the base value divided by the factor, plus the offset. For example,
        // 100/0.5555… + 32 = 212.
        EXPECT_NEAR(units.ToDisplayUnit(c.celsius, 1, false, 1.2), c.fahrenheit, 1e-9);
        EXPECT_NEAR(units.FromDisplayUnit(c.fahrenheit, 1, 1.2), c.celsius, 1e-9);
    }
    EXPECT_DOUBLE_EQ(units.ToDisplayUnit(37.0, 1, true, 1.2), 98.6);
}

TEST_F(Units, OrdinaryUnitsScaleShiftAndRound) {
    units.SetUnit(&conn, 9, 50);
    // 2.5/0.001 = 2500.
    EXPECT_DOUBLE_EQ(units.ToDisplayUnit(2.5, 9, false, 1.2), 2500.0);
    EXPECT_EQ(units.Unit(9).dOffset, 0.0); // NULL reads 0
    EXPECT_EQ(units.Unit(9).dDecimals, 0.0);
    units.SetUnit(&conn, 9, 51);
    EXPECT_EQ(units.ToDisplayUnit(20.0, 9, false, 1.2), 30.0);
    // With rounding on, 2.34 + 10 = 12.34 is cut to row 51's one decimal, giving 12.3.
    EXPECT_DOUBLE_EQ(units.ToDisplayUnit(2.34, 9, true, 1.2), 12.3);
    EXPECT_EQ(units.FromDisplayUnit(30.0, 9, 1.2), 20.0);
    // A zero factor never divides: the offset alone applies.
    units.SetUnit(&conn, 9, 52);
    // Factor 0 acts as 1, so only the offset of 5 applies: 20 becomes 25.
    EXPECT_EQ(units.ToDisplayUnit(20.0, 9, false, 1.2), 25.0);
    EXPECT_EQ(units.FromDisplayUnit(25.0, 9, 1.2), 20.0);
}

TEST_F(Units, DefaultUnitIsTheFirstFlaggedRow) {
    // Rows 46 and 47 are both flagged, and 46 wins because it comes first in the table.
    units.SetUnit(&conn, 9, 0);
    EXPECT_EQ(units.Unit(9).dUnitId, 46);
    EXPECT_EQ(units.Label(9), "kPa");
    units.SetUnit(&conn, 2, 0);
    EXPECT_EQ(units.Unit(2).dUnitId, 8);
}

TEST_F(Units, UnknownIdsAndMissingTablesLeaveTheEntry) {
    units.SetUnit(&conn, 9, 46);
    // No row has ID 999, so the kPa entry from the previous call stays.
    units.SetUnit(&conn, 9, 999);
    EXPECT_EQ(units.Unit(9).dUnitId, 46);
    EXPECT_EQ(units.Label(9), "kPa");
    units.SetUnit(&conn, 17, 108); // no rows of type 17
    EXPECT_EQ(units.Unit(17).dEquivalentValue, 1.0);
    CAdoConnection empty;
    // The connection was never opened; the entry keeps kPa and nothing is reported.
    units.SetUnit(&empty, 9, 45);
    EXPECT_EQ(units.Unit(9).dUnitId, 46);
    EXPECT_TRUE(sink.Messages().empty());
}

TEST_F(Units, AnIdThatIsNoNumberShowsTheComErrorBox) {
    // The scan stops at the text ID before it reaches row 134, so the entry stays unloaded and a
    // single type-mismatch message is reported.
    units.SetUnit(&conn, 21, 134);
    EXPECT_EQ(units.Unit(21).dUnitId, 0.0); // the scan stopped at the bad row
    ASSERT_EQ(sink.Messages().size(), 1u);
    EXPECT_TRUE(sink.Messages()[0].text.startsWith(" Error: -2147352571 Msg: Type mismatch."));
}

TEST(UnitsShortTable, DefaultFlagMissingShowsTheFieldMessagePerRecord) {
    TempDatabase db(R"sql(
CREATE TABLE [UNITA DI MISURA - DETAIL] (ID INTEGER, UNIT TEXT, EquivalentValue REAL, OFFSET REAL,
                                         DECIMAL INTEGER, TYPE INTEGER, UK INTEGER);
INSERT INTO [UNITA DI MISURA - DETAIL] VALUES (45, 'Pa', 1, 0, 0, 9, 0), (46, 'kPa', 1000, 0, 3, 9, 0);
)sql");
    RecordingMessageSink sink;
    CAdoConnection conn(&sink);
    ASSERT_TRUE(conn.Open(db.Path()));
    UnitTable units;
    // Without PREDEFINITA, the default search asks each record for field 7. The two rows give two
    // messages, and no unit is chosen.
    units.SetUnit(&conn, 9, 0);
    EXPECT_EQ(units.Unit(9).dUnitId, 0.0);
    EXPECT_EQ(sink.Texts(), QStringList(2, "Field 7 not found, incorrect database version.\n\n"));
    // Loading by id never reads the flag, so the short table still serves id 46.
    units.SetUnit(&conn, 9, 46); // by id the short table still works
    EXPECT_EQ(units.Unit(9).dEquivalentValue, 1000.0);
}
