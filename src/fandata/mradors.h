#pragma once

#include "fandata/AdoError.h"
#include "platform/Variant.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

class MessageSink;
struct sqlite3;

// Open options as the readers pass them (the values they always had).
enum CursorTypeEnum { adOpenForwardOnly = 0, adOpenKeyset = 1, adOpenDynamic = 2, adOpenStatic = 3 };
enum LockTypeEnum { adLockReadOnly = 1, adLockPessimistic = 2, adLockOptimistic = 3 };
enum CommandTypeEnum { adCmdText = 1, adCmdTable = 2, adCmdStoredProc = 4, adCmdTableDirect = 512 };
enum CursorLocationEnum { adUseServer = 2, adUseClient = 3 };
enum ObjectStateEnum { adStateClosed = 0, adStateOpen = 1 };

// One read-only connection to a catalogue database (an SQLite file), opened
// once at start-up and kept for the whole run. Errors are shown through the
// message sink given at construction.
class CAdoConnection {
public:
    explicit CAdoConnection(MessageSink* sink = nullptr);
    ~CAdoConnection();
    CAdoConnection(const CAdoConnection&) = delete;
    CAdoConnection& operator=(const CAdoConnection&) = delete;

    // Opens the database file at path. The password, provider and extra
    // texts belong to the old file format and are ignored; noRefresh too
    // (stored queries are read when used). A file that does not exist or is
    // no database gives an error box and false.
    bool Open(const QString& path, const QString& password = QString(), const QString& provider = QString(),
              const QString& extra = QString(), bool noRefresh = false);
    void Close();

    int State() const { return m_pConnection ? adStateOpen : adStateClosed; }
    bool IsOpen() const { return m_pConnection != nullptr; }
    const QString& Path() const { return m_strPath; }

    MessageSink* Sink() const { return m_pSink; }
    void SetMessageSink(MessageSink* sink) { m_pSink = sink; }

    sqlite3* Handle() const { return m_pConnection; }

private:
    sqlite3* m_pConnection = nullptr;
    MessageSink* m_pSink = nullptr;
    QString m_strPath;
};

// One query, table or stored query read from a connection. The records are
// read whole at Open (the catalogue tables are small), so the reader can move
// through them, filter them and find records in them.
class CAdoRecordset {
public:
    explicit CAdoRecordset(CAdoConnection* connection);
    ~CAdoRecordset();
    CAdoRecordset(const CAdoRecordset&) = delete;
    CAdoRecordset& operator=(const CAdoRecordset&) = delete;

    // source is SQL text (adCmdText), a table name (adCmdTable,
    // adCmdTableDirect) or a stored query name (adCmdStoredProc). True only
    // when the whole source was read; a failure shows nothing and leaves the
    // recordset closed and empty (LastError tells why).
    bool Open(int cursorType, const QString& source, int lockType, int options);

    // SQL text with ? placeholders and their values, bound in order: the
    // way to read with a value that came from outside the program (a name
    // typed by the user, a text from a project file).
    bool OpenWithValues(const QString& sql, const std::vector<Variant>& values);

    // Runs the stored query of that name (table QUERIES, NAME and SQL with ?
    // placeholders) with the values bound in order. Without a parameter list
    // the query runs as it is. A name the database does not hold throws
    // CAdoComError, as the old stored-procedure lookup did.
    bool OpenWithParameters(const QString& name);
    bool OpenWithParameters(const QString& name, const std::vector<Variant>& parameters);

    // Field index (0-based) of the current record. An index past the last
    // field (or negative) shows "Field %d not found, incorrect database
    // version.\n\n" and gives the integer 0; a NULL gives a null whose
    // number reads 0. Without a current record it shows the COM error box
    // and gives an empty value (number 0).
    Variant GetFieldValue(int index);
    // The name of field index; an index outside the fields gives an empty name.
    QString GetFieldName(int index, QString& name) const;

    // Makes the first record matching criteria current: a criteria holding
    // "AND" or "OR" becomes the recordset's filter, any other is searched
    // for from the first record. True when a record is current afterwards.
    bool Locate(const QString& criteria);

    void Close();

    // Moving through the records (what the readers did on the recordset).
    bool IsOpen() const { return m_bOpen; }
    int State() const { return m_bOpen ? adStateOpen : adStateClosed; }
    bool IsBOF() const;
    bool IsEOF() const;
    void MoveFirst();
    void MoveNext();
    long GetRecordCount() const { return static_cast<long>(m_visible.size()); }
    int FieldCount() const { return m_nFieldCount; }
    // Kept for the readers that ask for a client cursor; every cursor here is one.
    void SetCursorLocation(int location) { m_nCursorLocation = location; }

    // A filter on the records (ADO criteria syntax); false when refused.
    bool SetFilter(const QString& criteria);
    void ClearFilter();

    CAdoConnection* Owner() const { return m_pOwner; }
    int32_t LastError() const { return m_nLastError; }
    const QString& LastErrorText() const { return m_strLastError; }

private:
    bool RunStatement(const QString& sql, const std::vector<Variant>* parameters);
    void Reset();
    MessageSink* Sink() const;

    CAdoConnection* m_pOwner = nullptr;
    int m_nFieldCount = 0;
    bool m_bOpen = false;
    int m_nCursorLocation = adUseServer;
    QStringList m_fieldNames;
    std::vector<std::vector<Variant>> m_records;
    std::vector<size_t> m_visible; // records passing the filter, in order
    long m_nPos = 0;               // index into m_visible; -1 before the first, size() after the last
    int32_t m_nLastError = 0;
    QString m_strLastError;
};

// The error report of a provider failure: one box per error record.
void ReportAdoError(MessageSink* sink, int32_t hr, const QString& description,
                    const QString& source = QStringLiteral("SQLite"));

// Maps an SQLite result code and message to the layer's codes.
int32_t AdoCodeFromSqlite(int sqliteCode, const QString& message);

// An SQL text literal of any text: quoted, with every quote doubled.
QString SqlQuote(const QString& text);
// An SQL identifier of any text (a table name from the settings).
QString SqlQuoteIdentifier(const QString& name);
