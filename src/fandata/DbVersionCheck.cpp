/*
 * Opens each catalogue database a second time, read-only through SQLite, and binds a command
 * session to each one. It then reads the text of each database's VERSIONE table. Failures are
 * shown through the message sink as an error-record dump followed by a short "Unable to open"
 * line. Each CDataSource owns its handle and closes it when it is destroyed or reopened. The
 * command objects only borrow that handle.
 */
#include "fandata/DbVersionCheck.h"

#include "fandata/AdoError.h"
#include "fandata/DatabaseFiles.h"
#include "fandata/mradors.h"
#include "platform/Format.h"
#include "platform/MessageSink.h"
#include "platform/ProfileKeys.h"

#include <sqlite3.h>

CDataSource::~CDataSource() {
    // Closing in the destructor releases the handle even when no caller closed it.
    Close();
}

void CDataSource::Close() {
    if (m_db) {
        // Clearing the pointer afterwards makes a second Close, and IsOpen, see the source as
        // closed.
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
}

void ShowOleDbError(MessageSink* sink, const QString& text) {
    // Longer texts are cut at 2047 characters before they are shown.
    ShowMessageTo(sink, text.left(2047), QStringLiteral("OLE DB Error Message"));
}

void DumpOleDbErrorRecords(MessageSink* sink, int32_t hr, const QString& description, const QString& source) {
    // A zero code skips the code line, so only the record box appears.
    if (hr != 0)
        ShowOleDbError(sink, QFormat("OLE DB Error Record dump for hr = 0x%x\n", static_cast<uint32_t>(hr)));
    // Only source and description vary. The help file, help context and GUID are fixed
    // placeholders in the record layout.
    ShowOleDbError(sink,
                   QFormat("Source:\"%s\"\nDescription:\"%s\"\nHelp File:\"%s\"\nHelp Context:%4d\nGUID:%s\n",
                           qUtf8Printable(source), qUtf8Printable(description), "", 0,
                           "{00000000-0000-0000-0000-000000000000}"));
}

bool OpenJetDataSource(MessageSink* sink, const QString& path, const QString& /*provider*/,
                       const QString& /*password*/, CDataSource& dataSource) {
    // Closing first means a failed open leaves the data source closed, not holding the previous
    // file.
    dataSource.Close();
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        // A null handle only happens when SQLite could not allocate one. Otherwise the handle must
        // still be closed after a failed open, which the next line does.
        const QString message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
        sqlite3_close(db);
        DumpOleDbErrorRecords(sink, AdoCode::kFail, message + QStringLiteral(" (") + path + QLatin1Char(')'),
                              QStringLiteral("SQLite"));
        return false;
    }
    // The handle is stored only after both steps succeed.
    dataSource.m_db = db;
    return true;
}

bool CDBCmdBase::OpenSession(MessageSink* sink, CDataSource& dataSource) {
    if (!dataSource.IsOpen()) {
        DumpOleDbErrorRecords(sink, AdoCode::kFail, QStringLiteral("The data source is not open."),
                              QStringLiteral("SQLite"));
        return false;
    }
    // The session borrows the handle, so the data source must stay open for as long as the command
    // uses it.
    m_session = dataSource.Handle();
    // Each successful open increments the count; a failed open changes none of the three fields.
    ++m_nUseCount;
    m_bOpen = true;
    return true;
}

int32_t ExecuteVersionQuery(const CDBCmdBase& command, QString& version, bool& hasRow) {
    version.clear();
    hasRow = false;
    if (!command.m_session)
        return AdoCode::kFail;
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(command.m_session, "SELECT VERSIONE FROM VERSIONE", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) {
        // A failed prepare is turned into the layer's code from the SQLite result and its message.
        // Finalizing a null statement does nothing.
        const int32_t code = AdoCodeFromSqlite(rc, QString::fromUtf8(sqlite3_errmsg(command.m_session)));
        sqlite3_finalize(stmt);
        return code;
    }
    rc = sqlite3_step(stmt);
    // Only the first row is read; any further rows are ignored.
    if (rc == SQLITE_ROW) {
        hasRow = true;
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        // A NULL value gives a null pointer, so it becomes an empty string. The byte count makes
        // the length exact.
        version = QString::fromUtf8(text ? text : "", sqlite3_column_bytes(stmt, 0));
    }
    sqlite3_finalize(stmt);
    return AdoCode::kOk; // a fetch that finds no row is told by hasRow
}

QString ReadDbVersion(const CDBCmdBase* command) {
    // Each failure becomes a negative number in text form, so callers store it in the same string
    // as a real version.
    if (!command)
        return QStringLiteral("-23");
    QString version;
    bool hasRow = false;
    const int32_t hr = ExecuteVersionQuery(*command, version, hasRow);
    if (hr == AdoCode::kNoTable)
        return QStringLiteral("-21");
    if (hr == AdoCode::kPermissionDenied)
        return QStringLiteral("-24");
    if (hr != 0)
        return QStringLiteral("-221");
    if (!hasRow)
        return QStringLiteral("-22");
    return version;
}

int16_t DbVersionCheck::OpenDatabasesAndReadVersions(const QString& sharedFolderKey, const Settings& settings,
                                                     MessageSink* sink) {
    // The shared folder's key is the caller's; its section and default are
    // the shared folder's, so an unset value means the folder start-up uses.
    const QString shared = settings.GetProfilePath(ProfileKeys::kSharedFolder.Section(), sharedFolderKey,
                                                   ProfileKeys::kSharedFolder.Default());
    const QString provider = ProfileKeys::kProvider.Get(settings);
    const QString machinesFolder = ProfileKeys::kMachinesFolder.GetPath(settings, shared);
    const bool prices = ProfileKeys::kPrices.Get(settings) != 0;
    // An unset folder leaves a bare file name, which is resolved against the
    // data folder like every relative path, never the current folder.

    if (!OpenJetDataSource(sink,
                           settings.ResolvePath(machinesFolder + QLatin1String(DatabaseFiles::kMachines)),
                           provider, m_strPswMacchine, m_dsMacchine)) {
        ShowMessageTo(sink, QStringLiteral("Unable to open FanSelvadon MDB"));
        return -1;
    }
    if (prices) {
        // As start-up opens it: without a folder of its own, the machines'.
        const QString pricesFolder = ProfileKeys::kPricesFolder.GetPath(settings, machinesFolder);
        if (!OpenJetDataSource(sink,
                               settings.ResolvePath(pricesFolder + QLatin1String(DatabaseFiles::kPrices)),
                               provider, m_strPswPrezzi, m_dsPrezzi)) {
            ShowMessageTo(sink, QStringLiteral("Unable to open przinfo1 MDB"));
            return -1;
        }
    }
    if (!OpenJetDataSource(sink, settings.ResolvePath(shared + QLatin1String(DatabaseFiles::kLanguage)),
                           provider, QString(), m_dsLanguage)) {
        ShowMessageTo(sink, QStringLiteral("Unable to open language MDB"));
        return -1;
    }
    // Sessions are bound only after every file has opened. The || stops at the first failing
    // session, so the language session is not opened when the machines one fails.
    if (!m_cmdMacchine.OpenSession(sink, m_dsMacchine) || !m_cmdLanguage.OpenSession(sink, m_dsLanguage))
        return -1;
    if (prices && !m_cmdPrezzi.OpenSession(sink, m_dsPrezzi))
        return -1;
    // A failed version read does not fail the check. Its negative code is kept as the version
    // text.
    m_strVerDbMacchine = ReadDbVersion(&m_cmdMacchine);
    if (prices)
        m_strVerDbPrezzi = ReadDbVersion(&m_cmdPrezzi);
    m_strVerDbLanguage = ReadDbVersion(&m_cmdLanguage);
    return 1;
}
