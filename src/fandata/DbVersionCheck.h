#pragma once

#include <QString>
#include <cstdint>

class MessageSink;
class Settings;
struct sqlite3;

// A second, private handle on a catalogue database, opened at start-up only to
// prove the file opens and to read its one-row table VERSIONE.
class CDataSource {
public:
    CDataSource() = default;
    ~CDataSource();
    CDataSource(const CDataSource&) = delete;
    CDataSource& operator=(const CDataSource&) = delete;

    bool IsOpen() const { return m_db != nullptr; }
    sqlite3* Handle() const { return m_db; }
    void Close();

private:
    friend bool OpenJetDataSource(MessageSink*, const QString&, const QString&, const QString&, CDataSource&);
    sqlite3* m_db = nullptr;
};

// The command object of one database: a session on its data source.
class CDBCmdBase {
public:
    virtual ~CDBCmdBase() = default;
    virtual bool OpenSession(MessageSink* sink, CDataSource& dataSource);

    sqlite3* m_session = nullptr;
    int32_t m_nUseCount = 0;
    bool m_bOpen = false;
};
class CDBMacchine : public CDBCmdBase {};
class CDBPrezzi : public CDBCmdBase {};
class CDBLanguage : public CDBCmdBase {};

// Opens the database file at path read-only and proves it is a database. The
// provider and password belong to the old file format and are ignored.
// Failure shows the error record boxes and gives false.
bool OpenJetDataSource(MessageSink* sink, const QString& path, const QString& provider,
                       const QString& password, CDataSource& dataSource);

// Runs "SELECT VERSIONE FROM VERSIONE" on the command's session; 0 or the
// failure code. On success version holds the first row's text and hasRow
// whether there was one.
int32_t ExecuteVersionQuery(const CDBCmdBase& command, QString& version, bool& hasRow);

// The version text of a database, or its code: "-23" no command, "-21" no
// VERSIONE table, "-24" no permission, "-221" any other query failure, "-22"
// no row.
QString ReadDbVersion(const CDBCmdBase* command);

// A message box of the data-source layer (caption "OLE DB Error Message"),
// cut to 2047 characters.
void ShowOleDbError(MessageSink* sink, const QString& text);
// The dump of one failure: the code line, then the error record.
void DumpOleDbErrorRecords(MessageSink* sink, int32_t hr, const QString& description, const QString& source);

// The start-up check of the three databases: opens each a second time and
// reads its version text. The application owns one.
class DbVersionCheck {
public:
    // 1 on success, -1 on any failure (after its message). sharedFolderKey
    // names the "Path" value of the shared database folder (unset: the
    // shared folder's declared default); the prices database is opened only
    // when "Options" "Prezzi" is non-zero.
    int16_t OpenDatabasesAndReadVersions(const QString& sharedFolderKey, const Settings& settings,
                                         MessageSink* sink);

    CDataSource m_dsMacchine, m_dsPrezzi, m_dsLanguage;
    CDBMacchine m_cmdMacchine;
    CDBPrezzi m_cmdPrezzi;
    CDBLanguage m_cmdLanguage;

    QString m_strPswMacchine; // kept for the brand file; the files have no password
    QString m_strPswPrezzi;

    QString m_strVerDbMacchine;
    QString m_strVerDbPrezzi;
    QString m_strVerDbLanguage;
};
