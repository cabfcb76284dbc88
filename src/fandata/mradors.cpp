/*
 * Presents an SQLite file through an ADO-like connection and recordset. CAdoConnection opens the
 * file read-only and holds the handle, and each CAdoRecordset keeps a pointer to its connection,
 * which must be open before the recordset's Open. RunStatement prepares one read-only statement,
 * binds any values and copies every row into memory as Variants. The current record is m_nPos into
 * m_visible, a list of record indices that a filter narrows. Failures of a run go into LastError
 * and LastErrorText, while connection, parameter and field errors are shown through the
 * connection's message sink.
 */
#include "fandata/mradors.h"

#include "fandata/RecordCriteria.h"
#include "platform/Format.h"
#include "platform/MessageSink.h"

#include <sqlite3.h>

namespace {

// The source-file text and line the error boxes have always named.
const char* kLayerFile = "mradors.cpp";
// Both are fixed texts printed in every error box, whichever code reports the error.
constexpr int kLayerLine = 243;

// A null tail counts as empty, and any character other than these separators means a second
// statement follows.
bool OnlyWhitespaceOrSemicolons(const char* tail) {
    for (; tail && *tail; ++tail)
        if (*tail != ';' && *tail != ' ' && *tail != '\t' && *tail != '\r' && *tail != '\n')
            return false;
    return true;
}

Variant ColumnValue(sqlite3_stmt* stmt, int i) {
    switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_NULL:
        return Variant::Null();
    case SQLITE_INTEGER: {
        const sqlite3_int64 v = sqlite3_column_int64(stmt, i);
        // Integers outside the 32-bit range, such as 3000000000, come back as doubles.
        if (v >= INT32_MIN && v <= INT32_MAX)
            return Variant(static_cast<int32_t>(v));
        return Variant(static_cast<double>(v));
    }
    case SQLITE_FLOAT:
        return Variant(sqlite3_column_double(stmt, i));
    default: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
        // Text and any other column type are read as UTF-8 of the column's byte length, which is
        // asked for after the text so the count matches it.
        return Variant(QString::fromUtf8(text ? text : "", sqlite3_column_bytes(stmt, i)));
    }
    }
}

// Returns SQLite's bind result, and null or any type not listed binds as NULL. SQLITE_TRANSIENT
// makes SQLite copy the text, because utf8 is gone when the case ends.
int Bind(sqlite3_stmt* stmt, int index, const Variant& v) {
    switch (v.GetType()) {
    case Variant::Type::Int32:
        return sqlite3_bind_int(stmt, index, v.ToInt32());
    case Variant::Type::Double:
        return sqlite3_bind_double(stmt, index, v.ToDouble());
    case Variant::Type::Text: {
        const QByteArray utf8 = v.ToString().toUtf8();
        return sqlite3_bind_text(stmt, index, utf8.constData(), utf8.size(), SQLITE_TRANSIENT);
    }
    default:
        return sqlite3_bind_null(stmt, index);
    }
}

QString StripBrackets(const QString& name) {
    QString n = name.trimmed();
    // "[Fan data]" becomes "Fan data", while a lone "[" is kept as it is.
    if (n.size() >= 2 && n.startsWith(QLatin1Char('[')) && n.endsWith(QLatin1Char(']')))
        n = n.mid(1, n.size() - 2);
    return n;
}

} // namespace

int32_t AdoCodeFromSqlite(int sqliteCode, const QString& message) {
    // The mask drops the extended part of a code, so every read-only variant maps the same way as
    // SQLITE_READONLY.
    switch (sqliteCode & 0xff) {
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE:
        return AdoCode::kOk;
    case SQLITE_PERM:
    case SQLITE_AUTH:
    case SQLITE_READONLY:
        return AdoCode::kPermissionDenied;
    case SQLITE_ERROR:
        if (message.contains(QLatin1String("no such table")))
            return AdoCode::kNoTable;
        return AdoCode::kErrorsInCommand;
    default:
        return AdoCode::kFail;
    }
}

QString SqlQuote(const QString& text) {
    QString t = text;
    // For example, it's becomes 'it''s'.
    t.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

QString SqlQuoteIdentifier(const QString& name) {
    QString t = name;
    t.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + t + QLatin1Char('"');
}

void ReportAdoError(MessageSink* sink, int32_t hr, const QString& description, const QString& source) {
    // Non-negative codes are successes and show nothing, and a negative code prints as eight hex
    // digits.
    if (hr >= 0)
        return;
    const QString text =
        QFormat("\nErrorRecord:  HResult: 0x%08x\nDescription: %s\nSource: %s\nFile: %s, Line: %d\n",
                static_cast<uint32_t>(hr), qUtf8Printable(description), qUtf8Printable(source), kLayerFile,
                kLayerLine);
    ShowMessageTo(sink, text, QString());
}

// ---------------------------------------------------------------- connection

CAdoConnection::CAdoConnection(MessageSink* sink) : m_pSink(sink) {}

CAdoConnection::~CAdoConnection() {
    Close();
}

bool CAdoConnection::Open(const QString& path, const QString& /*password*/, const QString& /*provider*/,
                          const QString& /*extra*/, bool /*noRefresh*/) {
    // Closing first means a failed Open leaves no connection rather than the previous one.
    Close();
    sqlite3* db = nullptr;
    // Read-only: the program never writes to its catalogue. No URI names, so a
    // path is only ever a file name.
    int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    if (rc == SQLITE_OK) {
        // Opening is lazy; reading the schema proves the file is a database.
        rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    }
    if (rc != SQLITE_OK) {
        // db is null only when SQLite could not allocate a handle, and sqlite3_close accepts null.
        const QString message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
        sqlite3_close(db);
        ReportAdoError(m_pSink,
                       rc == SQLITE_CANTOPEN || rc == SQLITE_NOTADB ? AdoCode::kFail
                                                                    : AdoCodeFromSqlite(rc, message),
                       message + QStringLiteral(" (") + path + QLatin1Char(')'));
        return false;
    }
    // The handle and path are stored only after the schema read has succeeded.
    m_pConnection = db;
    m_strPath = path;
    return true;
}

void CAdoConnection::Close() {
    if (m_pConnection) {
        // sqlite3_close_v2 defers the close while statements are unfinalized, and RunStatement
        // finalizes each statement it prepares.
        sqlite3_close_v2(m_pConnection);
        m_pConnection = nullptr;
    }
}

// ----------------------------------------------------------------- recordset

CAdoRecordset::CAdoRecordset(CAdoConnection* connection) : m_pOwner(connection) {}

CAdoRecordset::~CAdoRecordset() {
    Close();
}

MessageSink* CAdoRecordset::Sink() const {
    return m_pOwner ? m_pOwner->Sink() : nullptr;
}

// The last error is kept, so a failed Open can still report why after Close and Reset.
void CAdoRecordset::Reset() {
    m_bOpen = false;
    m_nFieldCount = 0;
    m_fieldNames.clear();
    m_records.clear();
    m_visible.clear();
    m_nPos = 0;
}

// Members change only after every row has been read, so a failure leaves the recordset as Reset
// left it, closed and empty.
bool CAdoRecordset::RunStatement(const QString& sql, const std::vector<Variant>* parameters) {
    m_nLastError = 0;
    m_strLastError.clear();
    if (!m_pOwner || !m_pOwner->IsOpen()) {
        m_nLastError = AdoCode::kFail;
        m_strLastError = QStringLiteral("The connection is closed.");
        return false;
    }
    sqlite3* db = m_pOwner->Handle();
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    // The length includes the terminating NUL byte, which SQLite documents as a small speed-up.
    int rc = sqlite3_prepare_v2(db, utf8.constData(), utf8.size() + 1, &stmt, &tail);
    // Every failure after prepare goes through here so the statement is finalized, and finalizing
    // a null statement does nothing.
    auto fail = [&](int32_t code, const QString& text) {
        m_nLastError = code;
        m_strLastError = text;
        sqlite3_finalize(stmt);
        return false;
    };
    if (rc != SQLITE_OK) {
        const QString message = QString::fromUtf8(sqlite3_errmsg(db));
        return fail(AdoCodeFromSqlite(rc, message), message);
    }
    // A text of only whitespace or comments prepares to no statement.
    if (!stmt)
        return fail(AdoCode::kErrorsInCommand, QStringLiteral("Empty command text."));
    // One reading statement only: a second statement appended to the text
    // never runs.
    if (!OnlyWhitespaceOrSemicolons(tail) || !sqlite3_stmt_readonly(stmt))
        return fail(AdoCode::kErrorsInCommand, QStringLiteral("Only one reading statement is allowed."));
    // Values past the last placeholder are reported with their 0-based index and skipped, and
    // placeholders left without a value read as NULL.
    if (parameters) {
        const int count = sqlite3_bind_parameter_count(stmt);
        for (size_t i = 0; i < parameters->size(); ++i) {
            if (static_cast<int>(i) >= count) {
                ReportAdoError(Sink(), AdoCode::kItemNotFound,
                               QStringLiteral("Parameter %1 is not used by the query.").arg(i));
                continue;
            }
            Bind(stmt, static_cast<int>(i) + 1, (*parameters)[i]);
        }
    }
    const int columns = sqlite3_column_count(stmt);
    QStringList names;
    for (int i = 0; i < columns; ++i)
        names << QString::fromUtf8(sqlite3_column_name(stmt, i));
    std::vector<std::vector<Variant>> records;
    // A step error part way through discards the rows read so far.
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        std::vector<Variant> record;
        record.reserve(static_cast<size_t>(columns));
        for (int i = 0; i < columns; ++i)
            record.push_back(ColumnValue(stmt, i));
        records.push_back(std::move(record));
    }
    if (rc != SQLITE_DONE) {
        const QString message = QString::fromUtf8(sqlite3_errmsg(db));
        return fail(AdoCodeFromSqlite(rc, message), message);
    }
    sqlite3_finalize(stmt);
    m_fieldNames = names;
    m_records = std::move(records);
    // Without a filter, m_visible maps each position to itself, so three records give 0, 1, 2.
    m_visible.resize(m_records.size());
    for (size_t i = 0; i < m_visible.size(); ++i)
        m_visible[i] = i;
    m_nPos = 0;
    m_nFieldCount = columns;
    m_bOpen = true;
    return true;
}

bool CAdoRecordset::Open(int /*cursorType*/, const QString& source, int /*lockType*/, int options) {
    Close();
    Reset();
    // cursorType and lockType are ignored. options alone picks how source is read, and any value
    // not named here is run as SQL text.
    if (options == adCmdStoredProc) {
        // Open reports failures by its result only; an unknown name is one.
        try {
            return OpenWithParameters(source);
        } catch (const CAdoComError& e) {
            m_nLastError = e.Code();
            m_strLastError = e.Description();
            return false;
        }
    }
    if (options == adCmdTable || options == adCmdTableDirect)
        return RunStatement(QStringLiteral("SELECT * FROM ") + SqlQuoteIdentifier(StripBrackets(source)),
                            nullptr);
    return RunStatement(source, nullptr);
}

bool CAdoRecordset::OpenWithValues(const QString& sql, const std::vector<Variant>& values) {
    Close();
    Reset();
    return RunStatement(sql, &values);
}

bool CAdoRecordset::OpenWithParameters(const QString& name) { return OpenWithParameters(name, {}); }

bool CAdoRecordset::OpenWithParameters(const QString& name, const std::vector<Variant>& parameters) {
    Close();
    Reset();
    // Look the stored query up with the name bound, never pasted.
    CAdoRecordset lookup(m_pOwner);
    const std::vector<Variant> key{Variant(StripBrackets(name))};
    if (!lookup.RunStatement(QStringLiteral("SELECT SQL FROM QUERIES WHERE NAME = ?"), &key) ||
        lookup.IsEOF())
        throw CAdoComError(AdoCode::kItemNotFound, QStringLiteral("No stored query named '%1'.").arg(name));
    // Only the SQL of the first matching row is used.
    const QString sql = lookup.GetFieldValue(0).ToString();
    return RunStatement(sql, &parameters);
}

Variant CAdoRecordset::GetFieldValue(int index) {
    // The index is checked against the field count, so every bad index shows the message again on
    // each call.
    if (index < 0 || index >= m_nFieldCount) {
        ShowMessageTo(Sink(), QFormat("Field %d not found, incorrect database version.\n\n", index));
        return Variant(int32_t{0});
    }
    if (IsBOF() || IsEOF()) {
        // Reading past the records is a reader's slip: report it and go on
        // with an empty value rather than end the program.
        ShowComErrorBox(Sink(), CAdoComError(AdoCode::kNoCurrentRecord, QStringLiteral("No current record.")));
        return Variant();
    }
    return m_records[m_visible[static_cast<size_t>(m_nPos)]][static_cast<size_t>(index)];
}

// Writes the name into name and returns the same text.
QString CAdoRecordset::GetFieldName(int index, QString& name) const {
    name = (index >= 0 && index < m_fieldNames.size()) ? m_fieldNames[index] : QString();
    return name;
}

bool CAdoRecordset::IsBOF() const {
    return !m_bOpen || m_visible.empty() || m_nPos < 0;
}

bool CAdoRecordset::IsEOF() const {
    return !m_bOpen || m_visible.empty() || m_nPos >= static_cast<long>(m_visible.size());
}

void CAdoRecordset::MoveFirst() {
    m_nPos = 0;
}

void CAdoRecordset::MoveNext() {
    // Stops at size(), the end position, so further calls leave IsEOF true.
    if (m_nPos < static_cast<long>(m_visible.size()))
        ++m_nPos;
}

bool CAdoRecordset::SetFilter(const QString& criteria) {
    if (!m_bOpen)
        return false;
    // A criteria that does not parse leaves the old filter and position in place.
    auto parsed = RecordCriteria::Parse(criteria, m_fieldNames, true);
    if (!parsed)
        return false;
    m_visible.clear();
    // Each filter starts from all records, so filters replace each other rather than narrowing
    // further.
    for (size_t i = 0; i < m_records.size(); ++i)
        if (parsed->Matches(m_records[i]))
            m_visible.push_back(i);
    m_nPos = 0;
    return true;
}

void CAdoRecordset::ClearFilter() {
    m_visible.resize(m_records.size());
    for (size_t i = 0; i < m_visible.size(); ++i)
        m_visible[i] = i;
    m_nPos = 0;
}

bool CAdoRecordset::Locate(const QString& criteria) {
    if (!m_bOpen)
        return false;
    // Any earlier filter is dropped first, so the search covers all records.
    ClearFilter();
    MoveFirst();
    // This is a plain case-sensitive substring test, so a criteria holding a value such as ORANGE
    // also takes this path.
    if (criteria.contains(QLatin1String("AND")) || criteria.contains(QLatin1String("OR"))) {
        if (!SetFilter(criteria)) {
            ReportAdoError(Sink(), AdoCode::kBadArguments,
                           QStringLiteral("The filter \"%1\" cannot be applied.").arg(criteria));
            m_nPos = static_cast<long>(m_visible.size()); // nothing current
            return false;
        }
        return !IsEOF();
    }
    // A search from the first record forward. A criteria that cannot be read
    // finds nothing (rather than leaving the first record current).
    auto parsed = RecordCriteria::Parse(criteria, m_fieldNames, false);
    long pos = 0;
    const long count = static_cast<long>(m_visible.size());
    if (parsed) {
        while (pos < count && !parsed->Matches(m_records[m_visible[static_cast<size_t>(pos)]]))
            ++pos;
    } else {
        pos = count;
    }
    m_nPos = pos;
    return !IsEOF();
}

void CAdoRecordset::Close() {
    // A closed recordset is left alone, so its last error stays readable.
    if (m_bOpen)
        Reset();
}
