/*
 * Checks how CLanguage looks texts up by IDDESCR in a per-language table of a temporary SQLite
 * database read through CAdoConnection, with a RecordingMessageSink catching any message. The
 * fixture builds Italiano and English tables, then adds two long texts through a second sqlite3
 * handle. Each test opens a CLanguage on a table and calls GetText, which returns the text and can
 * also fill an out parameter. The cases cover a missing or closed table, NULL, empty and too-long
 * texts, names that match no table, and reopening on another connection.
 */
#include "TempDatabase.h"

#include "fandata/Language.h"
#include "fandata/mradors.h"
#include "platform/RecordingMessageSink.h"

#include <gtest/gtest.h>

namespace {

class LanguageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // conn is opened first; the rows written afterwards through the second handle are still
        // visible to it, since both open the same file.
        ASSERT_TRUE(conn.Open(db.Path()));
        // 19999 and 20000 characters sit on either side of the length at which GetText stops
        // returning the stored text.
        const QString long19999(19999, QLatin1Char('a'));
        const QString long20000(20000, QLatin1Char('b'));
        // The long texts are written through a second, writable handle.
        sqlite3* w = nullptr;
        ASSERT_EQ(sqlite3_open(db.Path().toUtf8().constData(), &w), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(w, "INSERT INTO Italiano VALUES (?, 'x', ?)", -1, &st, nullptr),
                  SQLITE_OK);
        for (auto [id, text] : {std::pair{19999, long19999}, std::pair{20000, long20000}}) {
            sqlite3_bind_int(st, 1, id);
            const QByteArray utf8 = text.toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, so utf8 may go out of scope at the end
            // of each loop pass.
            sqlite3_bind_text(st, 2, utf8.constData(), utf8.size(), SQLITE_TRANSIENT);
            ASSERT_EQ(sqlite3_step(st), SQLITE_DONE);
            // Reset lets the same prepared statement be stepped again with the next pair's
            // bindings.
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        sqlite3_close(w);
    }

    // Row 534 exists in both languages; -5, 7 and 8 give a negative id, a NULL text and an empty
    // text.
    TempDatabase db{R"sql(
CREATE TABLE Italiano (IDDESCR INTEGER PRIMARY KEY, AREA TEXT, TESTO TEXT);
INSERT INTO Italiano VALUES (534, 'form', 'Tutti'), (-5, 'x', 'negativo'), (7, 'x', NULL), (8, 'x', '');
CREATE TABLE English (IDDESCR INTEGER PRIMARY KEY, AREA TEXT, TESTO TEXT);
INSERT INTO English VALUES (534, 'form', 'All');
)sql"};
    RecordingMessageSink sink;
    CAdoConnection conn{&sink};
};

} // namespace

TEST_F(LanguageTest, ClosedTableAnswersABlankBothWays) {
    CLanguage lang;
    QString text = "previous";
    // With no table opened, GetText returns a single blank and also overwrites the out parameter
    // with it.
    EXPECT_EQ(lang.GetText(534, text), " ");
    EXPECT_EQ(text, " ");
    CAdoConnection closed;
    // Opening on a connection that was never opened fails and leaves the blank answer unchanged.
    EXPECT_FALSE(lang.Open("Italiano", &closed));
    EXPECT_EQ(lang.GetText(534, text), " ");
}

TEST_F(LanguageTest, LooksTextsUpById) {
    CLanguage it, en;
    ASSERT_TRUE(it.Open("Italiano", &conn));
    ASSERT_TRUE(en.Open("English", &conn));
    QString text;
    EXPECT_EQ(it.GetText(534, text), "Tutti");
    EXPECT_EQ(text, "Tutti");
    EXPECT_EQ(en.GetText(534), "All");
    EXPECT_EQ(it.GetText(-5), "negativo");
    // An empty stored text comes back empty in both places, unlike a missing row, which gives a
    // blank.
    EXPECT_EQ(it.GetText(8, text), "");
    EXPECT_EQ(text, "");
    EXPECT_TRUE(sink.Messages().empty());
}

TEST_F(LanguageTest, MissingNullAndOversizedTextsGiveEmptyAndABlank) {
    CLanguage lang;
    ASSERT_TRUE(lang.Open("Italiano", &conn));
    QString text;
    // A missing id, a NULL text and a 20000-character text all return empty while the out
    // parameter gets a blank.
    for (int id : {12345, 7, 20000}) {
        EXPECT_EQ(lang.GetText(id, text), "") << id;
        EXPECT_EQ(text, " ") << id;
    }
    // One character shorter, the full text comes back.
    EXPECT_EQ(lang.GetText(19999, text).size(), 19999);
    EXPECT_EQ(text.size(), 19999);
}

TEST_F(LanguageTest, UnknownOrHostileTableNamesOpenEmpty) {
    for (const char* name :
         {"Deutsch", "Italiano; DROP TABLE Italiano; --", "Italiano\" --", "x' OR '1'='1"}) {
        CLanguage lang;
        // Open still reports true for these names, and every lookup afterwards misses as for a
        // missing row.
        EXPECT_TRUE(lang.Open(name, &conn)) << name;
        QString text;
        EXPECT_EQ(lang.GetText(534, text), "") << name;
        EXPECT_EQ(text, " ");
    }
    CLanguage it;
    // Italiano is still intact and readable after those names were tried, and nothing was
    // reported.
    ASSERT_TRUE(it.Open("Italiano", &conn));
    EXPECT_EQ(it.GetText(534), "Tutti");
    EXPECT_TRUE(sink.Messages().empty());
}

TEST_F(LanguageTest, ReopenedOnAnotherConnectionReadsThroughTheNewOne) {
    CLanguage lang;
    {
        CAdoConnection first{&sink};
        ASSERT_TRUE(first.Open(db.Path()));
        ASSERT_TRUE(lang.Open("English", &first));
        EXPECT_EQ(lang.GetText(534), "All");
    } // the first connection is gone, as after a restart of the start-up
    // Reopening binds the object to conn; the lookup must not touch the destroyed first
    // connection.
    ASSERT_TRUE(lang.Open("Italiano", &conn));
    EXPECT_EQ(lang.GetText(534), "Tutti");
}
