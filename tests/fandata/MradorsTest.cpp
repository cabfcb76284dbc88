/*
 * Checks the ADO-style CAdoConnection and CAdoRecordset layer over a temporary SQLite database:
 * opening SQL text, tables and stored queries, reading fields by position, moving through records,
 * Locate with simple criteria or filters, and bound values. The fixture opens conn on a schema
 * with PALA, COLORI and CLIENTI plus a QUERIES table whose SQL texts back the stored-query calls.
 * Messages the layer shows go to a RecordingMessageSink, so each test can count them. A recordset
 * is opened before its fields are read; reading past the end or a missing field posts a message
 * and returns a default value.
 */
#include "TempDatabase.h"

#include "fandata/mradors.h"
#include "platform/RecordingMessageSink.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// QUERIES maps a name to SQL text with ? placeholders. COLORI holds both Blue and blue to test
// text matching without case, and CLIENTI holds a name with an apostrophe.
const char* kSchema = R"sql(
CREATE TABLE PALA (IDTIPOPALA INTEGER, DESCR TEXT, DENSDEF REAL, NOTE TEXT);
INSERT INTO PALA VALUES (1, 'AXN', 1.2, NULL), (2, 'AXP', 1.225, 'x'), (3, 'AXH', NULL, 'y');
CREATE TABLE COLORI (ID INTEGER, COLORE TEXT, ORDINE INTEGER);
INSERT INTO COLORI VALUES (1, 'Red', 3), (2, 'Blue', 1), (3, 'Green', 2), (4, 'blue', 4);
CREATE TABLE CLIENTI (NOME TEXT);
INSERT INTO CLIENTI VALUES ('Rossi'), ('O''Brien');
CREATE TABLE QUERIES (NAME TEXT PRIMARY KEY, SQL TEXT);
INSERT INTO QUERIES VALUES
  ('qryPala', 'SELECT IDTIPOPALA, DESCR FROM PALA WHERE IDTIPOPALA = ? OR IDTIPOPALA = ? ORDER BY IDTIPOPALA'),
  ('qryTutte', 'SELECT DESCR FROM PALA ORDER BY IDTIPOPALA'),
  ('qryCliente', 'SELECT NOME FROM CLIENTI WHERE NOME = ?');
)sql";

class Mradors : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(conn.Open(db.Path())); }

    TempDatabase db{kSchema};
    RecordingMessageSink sink;
    CAdoConnection conn{&sink};
};

// Rewinds with MoveFirst, so the position before the call does not matter, and leaves the
// recordset at EOF.
std::vector<QString> Column(CAdoRecordset& rs, int field) {
    std::vector<QString> out;
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext())
        out.push_back(rs.GetFieldValue(field).ToString());
    return out;
}

} // namespace

TEST_F(Mradors, ReadsFieldsByPositionWithTheirTypes) {
    CAdoRecordset rs(&conn);
    ASSERT_TRUE(
        rs.Open(adOpenKeyset, "select * from PALA where IDTIPOPALA = 2", adLockOptimistic, adCmdText));
    EXPECT_EQ(rs.FieldCount(), 4);
    ASSERT_FALSE(rs.IsEOF());
    // Types follow the stored values: an INTEGER column reads as Int32, a REAL one as Double.
    EXPECT_EQ(rs.GetFieldValue(0).GetType(), Variant::Type::Int32);
    EXPECT_EQ(rs.GetFieldValue(0).ToInt32(), 2);
    EXPECT_EQ(rs.GetFieldValue(1).ToString(), "AXP");
    EXPECT_EQ(rs.GetFieldValue(2).GetType(), Variant::Type::Double);
    EXPECT_DOUBLE_EQ(rs.GetFieldValue(2).ToDouble(), 1.225);
    QString name;
    // GetFieldName both returns the name and writes it to the out parameter.
    EXPECT_EQ(rs.GetFieldName(2, name), "DENSDEF");
    EXPECT_EQ(name, "DENSDEF");
    EXPECT_TRUE(sink.Messages().empty());
}

TEST_F(Mradors, NullReadsZeroAndAFieldPastTheLastShowsTheMessage) {
    CAdoRecordset rs(&conn);
    ASSERT_TRUE(
        rs.Open(adOpenKeyset, "select * from PALA where IDTIPOPALA = 3", adLockOptimistic, adCmdText));
    // A NULL column gives a null Variant that converts to 0 without posting a message.
    const Variant null = rs.GetFieldValue(2);
    EXPECT_TRUE(null.IsNull());
    EXPECT_EQ(null.ToDouble(), 0.0);
    EXPECT_TRUE(sink.Messages().empty());

    // FieldCount is one past the last valid index; reading there yields an Int32 zero and one
    // message that names the index.
    const Variant past = rs.GetFieldValue(rs.FieldCount());
    EXPECT_EQ(past.GetType(), Variant::Type::Int32);
    EXPECT_EQ(past.ToInt32(), 0);
    ASSERT_EQ(sink.Messages().size(), 1u);
    EXPECT_EQ(sink.Messages()[0].text, "Field 4 not found, incorrect database version.\n\n");

    // A negative index is never read either.
    EXPECT_EQ(rs.GetFieldValue(-1).ToInt32(), 0);
    EXPECT_EQ(sink.Messages().size(), 2u);
}

TEST_F(Mradors, MovesThroughTheRecords) {
    CAdoRecordset rs(&conn);
    ASSERT_TRUE(
        rs.Open(adOpenKeyset, "select DESCR from PALA order by IDTIPOPALA", adLockOptimistic, adCmdText));
    EXPECT_FALSE(rs.IsBOF());
    EXPECT_EQ(Column(rs, 0), (std::vector<QString>{"AXN", "AXP", "AXH"}));
    EXPECT_TRUE(rs.IsEOF());
    // After Column the recordset sits at EOF; a read there returns an empty Variant and posts the
    // BOF/EOF message.
    EXPECT_TRUE(rs.GetFieldValue(0).IsEmpty());
    ASSERT_EQ(sink.Messages().size(), 1u);
    EXPECT_TRUE(sink.Messages()[0].text.startsWith(" Error: -2146825267 Msg: Either BOF or EOF is True"));

    // Open can be called again on the same recordset; a query with no rows is both BOF and EOF yet
    // still reports its four columns.
    ASSERT_TRUE(
        rs.Open(adOpenKeyset, "select * from PALA where IDTIPOPALA = 99", adLockOptimistic, adCmdText));
    EXPECT_TRUE(rs.IsBOF());
    EXPECT_TRUE(rs.IsEOF());
    EXPECT_EQ(rs.FieldCount(), 4);
}

TEST_F(Mradors, AFailedOpenGivesFalseWithoutAMessage) {
    // A missing table, a missing column, text that is no SQL and an empty string all fail quietly:
    // no message, not open, no fields, EOF.
    const char* sources[] = {"select * from NOSUCHTABLE", "select NOSUCHCOLUMN from PALA", "this is no sql",
                             ""};
    for (const char* source : sources) {
        CAdoRecordset rs(&conn);
        EXPECT_FALSE(rs.Open(adOpenKeyset, source, adLockOptimistic, adCmdText)) << source;
        EXPECT_FALSE(rs.IsOpen());
        EXPECT_EQ(rs.FieldCount(), 0);
        EXPECT_TRUE(rs.IsEOF());
    }
    EXPECT_TRUE(sink.Messages().empty());

    CAdoRecordset rs(&conn);
    EXPECT_FALSE(rs.Open(adOpenKeyset, "select * from NOSUCHTABLE", adLockOptimistic, adCmdText));
    // The reason for the failed open is kept and read back through LastError.
    EXPECT_EQ(rs.LastError(), AdoCode::kNoTable);
    // Reading it anyway: the field message and 0, as for any missing field.
    EXPECT_EQ(rs.GetFieldValue(0).ToInt32(), 0);
    EXPECT_EQ(sink.Messages().size(), 1u);
}

TEST_F(Mradors, OpensTablesByNameQuotedNeverPasted) {
    CAdoRecordset rs(&conn);
    // adCmdTableDirect and adCmdTable open a whole table by name, and the bracketed form [COLORI]
    // is accepted as that table.
    EXPECT_TRUE(rs.Open(adOpenDynamic, "PALA", adLockReadOnly, adCmdTableDirect));
    EXPECT_EQ(rs.GetRecordCount(), 3);
    EXPECT_TRUE(rs.Open(adOpenDynamic, "[COLORI]", adLockReadOnly, adCmdTable));
    EXPECT_EQ(rs.GetRecordCount(), 4);
    // A table name holding SQL is only a name that does not exist.
    EXPECT_FALSE(rs.Open(adOpenDynamic, "PALA; DROP TABLE PALA; --", adLockReadOnly, adCmdTableDirect));
    EXPECT_FALSE(rs.Open(adOpenDynamic, "PALA\" WHERE 1=0 --", adLockReadOnly, adCmdTableDirect));
    // The refused names left PALA and its three rows in place.
    EXPECT_TRUE(rs.Open(adOpenDynamic, "PALA", adLockReadOnly, adCmdTableDirect));
    EXPECT_EQ(rs.GetRecordCount(), 3);
}

TEST_F(Mradors, RunsOneReadingStatementOnly) {
    CAdoRecordset rs(&conn);
    // A single trailing semicolon is accepted; a second statement or a statement that changes data
    // makes Open fail.
    EXPECT_TRUE(rs.Open(adOpenKeyset, "select * from PALA;", adLockOptimistic, adCmdText));
    EXPECT_FALSE(
        rs.Open(adOpenKeyset, "select * from PALA; select * from COLORI", adLockOptimistic, adCmdText));
    EXPECT_FALSE(rs.Open(adOpenKeyset, "delete from PALA", adLockOptimistic, adCmdText));
    EXPECT_TRUE(rs.Open(adOpenKeyset, "select count(*) from PALA", adLockOptimistic, adCmdText));
    EXPECT_EQ(rs.GetFieldValue(0).ToInt32(), 3);
}

TEST_F(Mradors, LocateFindsFromTheFirstRecord) {
    CAdoRecordset rs(&conn);
    ASSERT_TRUE(rs.Open(adOpenKeyset, "select * from COLORI order by ID", adLockOptimistic, adCmdText));
    rs.MoveNext();
    rs.MoveNext();
    // Locate searches from the first record, not the current one, so after two MoveNext calls ID =
    // 1 is still found.
    EXPECT_TRUE(rs.Locate("ID = 1"));
    EXPECT_EQ(rs.GetFieldValue(1).ToString(), "Red");
    EXPECT_TRUE(rs.Locate("ORDINE = 4"));
    EXPECT_EQ(rs.GetFieldValue(0).ToInt32(), 4);
    EXPECT_TRUE(rs.Locate("COLORE = 'Green'"));
    EXPECT_EQ(rs.GetFieldValue(0).ToInt32(), 3);
    // A failed Locate leaves no current record.
    EXPECT_FALSE(rs.Locate("ID = 99"));
    EXPECT_TRUE(rs.IsEOF());
    EXPECT_EQ(rs.GetRecordCount(), 4); // the search path sets no filter
    // A criteria that cannot be read finds nothing.
    EXPECT_FALSE(rs.Locate("NOSUCH = 1"));
    // Unreadable criteria fail without a message, unlike the filter that cannot be applied further
    // down.
    EXPECT_FALSE(rs.Locate("ID ="));
    EXPECT_TRUE(sink.Messages().empty());
}

TEST_F(Mradors, LocateWithAndOrFilters) {
    CAdoRecordset rs(&conn);
    ASSERT_TRUE(rs.Open(adOpenKeyset, "select * from COLORI order by ID", adLockOptimistic, adCmdText));
    // "OR" inside a column name (COLORE, ORDINE) already takes the filter path.
    EXPECT_TRUE(rs.Locate("COLORE = 'blue'"));
    EXPECT_EQ(rs.GetRecordCount(), 2); // text compares without case: Blue and blue
    EXPECT_EQ(rs.GetFieldValue(0).ToInt32(), 2);
    // Criteria with OR or AND are applied as a filter, so GetRecordCount and Column see only the
    // matching rows.
    EXPECT_TRUE(rs.Locate("ID = 1 OR ID = 3"));
    EXPECT_EQ(Column(rs, 1), (std::vector<QString>{"Red", "Green"}));
    EXPECT_TRUE(rs.Locate("(ID > 1 AND ID < 4) AND COLORE <> 'Green'"));
    EXPECT_EQ(Column(rs, 0), (std::vector<QString>{"2"}));
    // LIKE takes * as the wildcard: 'B*' matches Blue and blue, and OR ID = 1 adds Red, 3 rows.
    EXPECT_TRUE(rs.Locate("COLORE LIKE 'B*' OR ID = 1"));
    EXPECT_EQ(rs.GetRecordCount(), 3);
    EXPECT_TRUE(sink.Messages().empty());

    // A filter that cannot be applied: the error box, false and nothing current.
    EXPECT_FALSE(rs.Locate("ID = 1 OR NOSUCH = 2"));
    EXPECT_TRUE(rs.IsEOF());
    ASSERT_EQ(sink.Messages().size(), 1u);
    EXPECT_TRUE(sink.Messages()[0].text.startsWith("\nErrorRecord:  HResult: 0x800a0bb9\n"));
    EXPECT_TRUE(sink.Messages()[0].text.endsWith("File: mradors.cpp, Line: 243\n"));

    // Close and Open clear the filter.
    rs.Close();
    ASSERT_TRUE(rs.Open(adOpenKeyset, "select * from COLORI", adLockOptimistic, adCmdText));
    // All four rows are back, so the filter did not outlive Close and Open.
    EXPECT_EQ(rs.GetRecordCount(), 4);
}

TEST_F(Mradors, HostileTextInACriteriaChangesNothing) {
    CAdoRecordset rs(&conn);
    ASSERT_TRUE(rs.Open(adOpenKeyset, "select * from CLIENTI", adLockOptimistic, adCmdText));
    // SqlQuote turns the name into a quoted text literal, so the apostrophe stays part of the
    // value.
    EXPECT_TRUE(rs.Locate("NOME = " + SqlQuote("O'Brien")));
    EXPECT_EQ(rs.GetFieldValue(0).ToString(), "O'Brien");
    EXPECT_FALSE(rs.Locate("NOME = " + SqlQuote("x'; DROP TABLE CLIENTI; --")));
    // A criteria ending in an always-true test and a comment finds nothing rather than every row.
    EXPECT_FALSE(rs.Locate("NOME = 'x' OR 1 = 1 --"));
    // The count of 2 shows CLIENTI was not changed by any of the criteria.
    ASSERT_TRUE(rs.Open(adOpenKeyset, "select count(*) from CLIENTI", adLockOptimistic, adCmdText));
    EXPECT_EQ(rs.GetFieldValue(0).ToInt32(), 2);
}

TEST_F(Mradors, SqlTextWithBoundValues) {
    CAdoRecordset rs(&conn);
    for (const char* hostile : {"x'; DELETE FROM CLIENTI; --", "' OR 1=1 --", "Rossi' --"}) {
        // Each ? takes a bound Variant, so these strings are compared as whole names and match no
        // row.
        EXPECT_TRUE(rs.OpenWithValues("select NOME from CLIENTI where NOME = ?", {Variant(hostile)}));
        EXPECT_EQ(rs.GetRecordCount(), 0) << hostile;
    }
    EXPECT_TRUE(rs.OpenWithValues("select NOME from CLIENTI where NOME = ?", {Variant("O'Brien")}));
    EXPECT_EQ(rs.GetRecordCount(), 1);
    // An Int32 and a double bind in order: IDTIPOPALA 1 matches AXN and DENSDEF 1.225 matches AXP,
    // 2 rows.
    EXPECT_TRUE(rs.OpenWithValues("select DESCR from PALA where IDTIPOPALA = ? or DENSDEF = ?",
                                  {Variant(int32_t{1}), Variant(1.225)}));
    EXPECT_EQ(rs.GetRecordCount(), 2);
    ASSERT_TRUE(rs.Open(adOpenKeyset, "select count(*) from CLIENTI", adLockOptimistic, adCmdText));
    EXPECT_EQ(rs.GetFieldValue(0).ToInt32(), 2);
}

TEST_F(Mradors, StoredQueriesWithBoundParameters) {
    CAdoRecordset rs(&conn);
    // qryPala has two placeholders; 3 and 1 select AXH and AXN, which come back ordered by
    // IDTIPOPALA.
    EXPECT_TRUE(rs.OpenWithParameters("qryPala", {Variant(int32_t{3}), Variant(int32_t{1})}));
    EXPECT_EQ(Column(rs, 1), (std::vector<QString>{"AXN", "AXH"}));
    EXPECT_TRUE(rs.OpenWithParameters("qryTutte"));
    EXPECT_EQ(rs.GetRecordCount(), 3);
    EXPECT_TRUE(rs.Open(adOpenKeyset, "qryTutte", adLockOptimistic, adCmdStoredProc));
    EXPECT_EQ(rs.GetRecordCount(), 3);
    // An unknown stored query through Open returns false with kItemNotFound, while
    // OpenWithParameters throws CAdoComError for an unknown name.
    EXPECT_FALSE(rs.Open(adOpenKeyset, "qryNone", adLockOptimistic, adCmdStoredProc));
    EXPECT_EQ(rs.LastError(), AdoCode::kItemNotFound);

    // A text parameter with a quote, a semicolon and "--" is a value, nothing more.
    EXPECT_TRUE(rs.OpenWithParameters("qryCliente", {Variant("O'Brien")}));
    EXPECT_EQ(rs.GetRecordCount(), 1);
    EXPECT_TRUE(rs.OpenWithParameters("qryCliente", {Variant("x' OR '1'='1'; DELETE FROM CLIENTI; --")}));
    EXPECT_EQ(rs.GetRecordCount(), 0);

    // Unknown names reach the caller as errors, whatever they hold.
    EXPECT_THROW(rs.OpenWithParameters("qryNone"), CAdoComError);
    EXPECT_THROW(rs.OpenWithParameters("qryTutte' OR '1'='1", {}), CAdoComError);
    EXPECT_THROW(rs.OpenWithParameters("x'; DROP TABLE QUERIES; --", {Variant(int32_t{1})}), CAdoComError);

    // A value the query has no place for is reported; reading goes on.
    EXPECT_TRUE(rs.OpenWithParameters("qryCliente", {Variant("Rossi"), Variant(int32_t{2})}));
    EXPECT_EQ(rs.GetRecordCount(), 1);
    EXPECT_EQ(sink.Messages().size(), 1u);
}

TEST(MradorsConnection, OpenFailureShowsTheErrorAndGivesFalse) {
    RecordingMessageSink sink;
    CAdoConnection conn(&sink);
    // A path in a missing folder fails, leaves the connection closed and posts one error message.
    EXPECT_FALSE(conn.Open("/nonexistent/folder/FanSelvadon.sqlite", "password"));
    EXPECT_FALSE(conn.IsOpen());
    EXPECT_EQ(conn.State(), adStateClosed);
    ASSERT_EQ(sink.Messages().size(), 1u);
    EXPECT_TRUE(sink.Messages()[0].text.startsWith("\nErrorRecord:  HResult: 0x80004005\nDescription: "));

    QTemporaryDir dir;
    const QString junk = dir.filePath("junk.sqlite");
    QFile f(junk);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // 4096 bytes of 'x' make a file that is not a database, so Open fails again and posts a second
    // message.
    f.write(QByteArray(4096, 'x'));
    f.close();
    EXPECT_FALSE(conn.Open(junk));
    EXPECT_EQ(sink.Messages().size(), 2u);

    CAdoRecordset rs(&conn);
    // A recordset on the closed connection cannot open.
    EXPECT_FALSE(rs.Open(adOpenKeyset, "select 1", adLockOptimistic, adCmdText));
    conn.Close(); // harmless on a closed connection
}

TEST(MradorsConnection, TheLayerNeverWrites) {
    TempDatabase db("CREATE TABLE T (A INTEGER); INSERT INTO T VALUES (1);");
    CAdoConnection conn;
    ASSERT_TRUE(conn.Open(db.Path()));
    CAdoRecordset rs(&conn);
    // Even a write statement that returns rows is refused, and the count stays 1.
    EXPECT_FALSE(rs.Open(adOpenKeyset, "insert into T values (2) returning A", adLockOptimistic, adCmdText));
    ASSERT_TRUE(rs.Open(adOpenKeyset, "select count(*) from T", adLockOptimistic, adCmdText));
    EXPECT_EQ(rs.GetFieldValue(0).ToInt32(), 1);
}

TEST(ComErrorBox, TextAndCaption) {
    RecordingMessageSink sink;
    // The text joins the numeric code, its fixed message and the description; the source string
    // becomes the caption.
    ShowComErrorBox(&sink, CAdoComError(AdoCode::kNoTable, "no such table: X", "SQLite"));
    ASSERT_EQ(sink.Messages().size(), 1u);
    EXPECT_EQ(sink.Messages()[0].caption, "SQLite");
    EXPECT_EQ(sink.Messages()[0].text,
              " Error: -2147217865 Msg: The table does not exist. Description: no such table: X");
}
