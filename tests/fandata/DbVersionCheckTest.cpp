/*
 * Covers reading and checking the databases' versions. ReadDbVersion returns the first VERSIONE
 * row's text, or a negative code as text: -21 when there is no table, -22 when it is empty, -221
 * when there is no VERSIONE column or no opened session, -23 for a null command and -24 when
 * reading is refused. ShowOleDbError cuts long texts for the message sink.
 * DbVersionCheck::OpenDatabasesAndReadVersions finds the machines, prices and language files
 * through the "Path" settings and the data folder, opens them and stores each version. It returns
 * 1 on success and -1 after naming the file it could not open; the prices database is read only
 * when the Prezzi option is set.
 */
#include "TempDatabase.h"

#include "fandata/DbVersionCheck.h"
#include "platform/RecordingMessageSink.h"
#include "platform/Settings.h"

#include <gtest/gtest.h>

namespace {

// Opening is checked to report nothing, so whatever this returns comes from ReadDbVersion alone.
QString VersionOf(const char* sql) {
    TempDatabase db(sql);
    RecordingMessageSink sink;
    CDataSource ds;
    EXPECT_TRUE(OpenJetDataSource(&sink, db.Path(), QString(), QString(), ds));
    CDBMacchine cmd;
    EXPECT_TRUE(cmd.OpenSession(&sink, ds));
    EXPECT_TRUE(sink.Messages().empty());
    return ReadDbVersion(&cmd);
}

} // namespace

TEST(ReadDbVersion, CodesAndTexts) {
    EXPECT_EQ(VersionOf("CREATE TABLE VERSIONE (VERSIONE TEXT); INSERT INTO VERSIONE VALUES ('2.3.1');"),
              "2.3.1");
    EXPECT_EQ(VersionOf("CREATE TABLE OTHER (A TEXT);"), "-21");
    EXPECT_EQ(VersionOf("CREATE TABLE VERSIONE (VERSIONE TEXT);"), "-22");
    EXPECT_EQ(VersionOf("CREATE TABLE VERSIONE (NUMERO TEXT); INSERT INTO VERSIONE VALUES ('1');"), "-221");
    // The first row's text, whole.
    EXPECT_EQ(
        VersionOf("CREATE TABLE VERSIONE (VERSIONE TEXT); INSERT INTO VERSIONE VALUES ('1.0.0 build 7');"
                  "INSERT INTO VERSIONE VALUES ('9');"),
        "1.0.0 build 7");
    // Passing no command at all gives -23.
    EXPECT_EQ(ReadDbVersion(nullptr), "-23");
    CDBLanguage neverOpened;
    // A command whose session was never opened gives -221, the same code as a missing column, so
    // the two cases are not told apart.
    EXPECT_EQ(ReadDbVersion(&neverOpened), "-221");
}

TEST(ReadDbVersion, NoRightToReadGivesItsCode) {
    TempDatabase db("CREATE TABLE VERSIONE (VERSIONE TEXT); INSERT INTO VERSIONE VALUES ('1');");
    RecordingMessageSink sink;
    CDataSource ds;
    ASSERT_TRUE(OpenJetDataSource(&sink, db.Path(), QString(), QString(), ds));
    CDBPrezzi cmd;
    ASSERT_TRUE(cmd.OpenSession(&sink, ds));
    // An authorizer that refuses every read stands in for a file without read rights.
    sqlite3_set_authorizer(
        ds.Handle(),
        [](void*, int action, const char*, const char*, const char*, const char*) {
            // Every column read is denied while the table still exists, so -24 is kept distinct
            // from the -21 of a missing table.
            return action == SQLITE_READ ? SQLITE_DENY : SQLITE_OK;
        },
        nullptr);
    EXPECT_EQ(ReadDbVersion(&cmd), "-24");
}

TEST(ShowOleDbError, CutsLongTextsTo2047Characters) {
    RecordingMessageSink sink;
    // 3000 characters are cut to 2047, and the text comes out as a single message with a fixed
    // caption.
    ShowOleDbError(&sink, QString(3000, QLatin1Char('x')));
    ASSERT_EQ(sink.Messages().size(), 1u);
    EXPECT_EQ(sink.Messages()[0].text.size(), 2047);
    EXPECT_EQ(sink.Messages()[0].caption, "OLE DB Error Message");
}

class OpenDatabases : public ::testing::Test {
protected:
    void SetUp() override {
        // The three files hold versions 1.1, 1.2 and 1.3 so each test can tell which file was
        // read. IF NOT EXISTS and DELETE let SetUp run again over files that already exist, as
        // AMissingDatabaseIsNamed does.
        const char* version = "CREATE TABLE IF NOT EXISTS VERSIONE (VERSIONE TEXT); DELETE FROM VERSIONE;"
                              "INSERT INTO VERSIONE VALUES ('%1');";
        TempDatabase::Write(shared.filePath("FanSelvadon.sqlite"),
                            QString(version).arg("1.1").toUtf8().constData());
        TempDatabase::Write(shared.filePath("przinfo1.sqlite"),
                            QString(version).arg("1.2").toUtf8().constData());
        TempDatabase::Write(shared.filePath("language.sqlite"),
                            QString(version).arg("1.3").toUtf8().constData());
        settings.WriteProfileString("Path", "SharedMDBPath", shared.path() + "/");
    }

    QTemporaryDir config, shared;
    // The data folder given here does not exist, so only the "Path" settings can lead to the
    // databases.
    Settings settings{config.path(), "/nonexistent"};
    RecordingMessageSink sink;
    DbVersionCheck check;
};

TEST_F(OpenDatabases, ReadsTheThreeVersions) {
    // The prices database is read only with this option set to 1; without it, that version is left
    // alone.
    settings.WriteProfileInt("Options", "Prezzi", 1);
    EXPECT_EQ(check.OpenDatabasesAndReadVersions("SharedMDBPath", settings, &sink), 1);
    EXPECT_EQ(check.m_strVerDbMacchine, "1.1");
    EXPECT_EQ(check.m_strVerDbPrezzi, "1.2");
    EXPECT_EQ(check.m_strVerDbLanguage, "1.3");
    EXPECT_TRUE(sink.Messages().empty());
}

TEST_F(OpenDatabases, WithoutPricesTheirVersionStaysUntouched) {
    // The prices file is gone and the option is unset, yet the result is 1 with no message, so
    // nothing tried to open it.
    QFile::remove(shared.filePath("przinfo1.sqlite"));
    check.m_strVerDbPrezzi = "unchanged";
    EXPECT_EQ(check.OpenDatabasesAndReadVersions("SharedMDBPath", settings, &sink), 1);
    EXPECT_EQ(check.m_strVerDbPrezzi, "unchanged");
    EXPECT_FALSE(check.m_dsPrezzi.IsOpen());
    EXPECT_TRUE(sink.Messages().empty());
}

TEST_F(OpenDatabases, AMissingDatabaseIsNamed) {
    struct Case {
        const char* file;
        const char* message;
    } cases[] = {{"FanSelvadon.sqlite", "Unable to open FanSelvadon MDB"},
                 {"przinfo1.sqlite", "Unable to open przinfo1 MDB"},
                 {"language.sqlite", "Unable to open language MDB"}};
    settings.WriteProfileInt("Options", "Prezzi", 1);
    for (const auto& c : cases) {
        // SetUp is rerun so the files removed by earlier cases are back. A fresh check and sink
        // keep earlier messages and state out of this case.
        SetUp();
        QFile::remove(shared.filePath(c.file));
        RecordingMessageSink messages;
        DbVersionCheck fresh;
        EXPECT_EQ(fresh.OpenDatabasesAndReadVersions("SharedMDBPath", settings, &messages), -1) << c.file;
        ASSERT_FALSE(messages.Messages().empty());
        // The last message names the file that failed, and the first one is the data-source
        // layer's error dump.
        EXPECT_EQ(messages.Messages().back().text, c.message);
        // The error record dump comes first, in the data-source layer's boxes.
        EXPECT_TRUE(
            messages.Messages().front().text.startsWith("OLE DB Error Record dump for hr = 0x80004005"));
    }
}

TEST_F(OpenDatabases, MachinesFolderOfItsOwn) {
    QTemporaryDir machines;
    TempDatabase::Write(machines.filePath("FanSelvadon.sqlite"),
                        "CREATE TABLE VERSIONE (VERSIONE TEXT); INSERT INTO VERSIONE VALUES ('7');");
    // FanMDBPath takes precedence for the machines file: the shared folder still holds 1.1, but 7
    // is read.
    settings.WriteProfileString("Path", "FanMDBPath", machines.path() + "/");
    EXPECT_EQ(check.OpenDatabasesAndReadVersions("SharedMDBPath", settings, &sink), 1);
    EXPECT_EQ(check.m_strVerDbMacchine, "7");
}

// Without a prices folder of its own the prices database is the one in the
// machines folder, as start-up opens it, not the shared folder's.
TEST_F(OpenDatabases, PricesFolderDefaultsToTheMachinesFolder) {
    QTemporaryDir machines;
    TempDatabase::Write(machines.filePath("FanSelvadon.sqlite"),
                        "CREATE TABLE VERSIONE (VERSIONE TEXT); INSERT INTO VERSIONE VALUES ('7');");
    TempDatabase::Write(machines.filePath("przinfo1.sqlite"),
                        "CREATE TABLE VERSIONE (VERSIONE TEXT); INSERT INTO VERSIONE VALUES ('8');");
    settings.WriteProfileString("Path", "FanMDBPath", machines.path() + "/");
    settings.WriteProfileInt("Options", "Prezzi", 1);
    EXPECT_EQ(check.OpenDatabasesAndReadVersions("SharedMDBPath", settings, &sink), 1);
    // Version 8 comes from the machines folder even though the shared folder's prices file holds
    // 1.2.
    EXPECT_EQ(check.m_strVerDbPrezzi, "8");
}

// Unset, the shared folder is its declared default, "ARCHIVI" in the data
// folder, as start-up and the catalogue take it; never the current folder.
TEST_F(OpenDatabases, UnsetFoldersMeanTheDeclaredSharedFolderNotTheCurrentOne) {
    QTemporaryDir otherConfig, data, elsewhere;
    ASSERT_TRUE(QDir(data.path()).mkdir("ARCHIVI"));
    for (const QString file : {"FanSelvadon.sqlite", "przinfo1.sqlite", "language.sqlite"})
        ASSERT_TRUE(QFile::copy(shared.filePath(file), data.filePath("ARCHIVI/" + file)));
    // These settings have no "Path" values, so the lookup falls back to ARCHIVI inside this data
    // folder, where the three files were copied.
    Settings fresh{otherConfig.path(), data.path()}; // no "Path" values at all
    fresh.WriteProfileInt("Options", "Prezzi", 1);
    // A stray database in the current folder must not be the one opened.
    TempDatabase::Write(QDir(elsewhere.path()).filePath("FanSelvadon.sqlite"),
                        "CREATE TABLE VERSIONE (VERSIONE TEXT); INSERT INTO VERSIONE VALUES ('stray');");
    const QString cwd = QDir::currentPath();
    QDir::setCurrent(elsewhere.path());
    const int16_t result = check.OpenDatabasesAndReadVersions("SharedMDBPath", fresh, &sink);
    // The current folder is restored before any expectation is checked, so a failure cannot leave
    // later tests running in the wrong folder.
    QDir::setCurrent(cwd);
    EXPECT_EQ(result, 1);
    // 1.1 rather than "stray" shows the file in the current folder was not the one opened.
    EXPECT_EQ(check.m_strVerDbMacchine, "1.1");
    EXPECT_EQ(check.m_strVerDbPrezzi, "1.2");
    EXPECT_EQ(check.m_strVerDbLanguage, "1.3");
    EXPECT_TRUE(sink.Messages().empty());
}
