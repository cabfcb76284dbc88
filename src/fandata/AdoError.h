#pragma once

#include <QString>
#include <cstdint>
#include <stdexcept>

class MessageSink;

// Result codes of the database layer. They keep the values the program has
// always shown in its error boxes, so a code in a user's report still means
// the same thing.
namespace AdoCode {
constexpr int32_t kOk = 0;
constexpr int32_t kFail = static_cast<int32_t>(0x80004005);             // unspecified error
constexpr int32_t kTypeMismatch = static_cast<int32_t>(0x80020005);     // value does not convert
constexpr int32_t kPermissionDenied = static_cast<int32_t>(0x80040E09); // no right to read
constexpr int32_t kErrorsInCommand = static_cast<int32_t>(0x80040E14);  // bad SQL text
constexpr int32_t kNoTable = static_cast<int32_t>(0x80040E37);          // table does not exist
constexpr int32_t kBadArguments = static_cast<int32_t>(0x800A0BB9);     // criteria refused
constexpr int32_t kNoCurrentRecord = static_cast<int32_t>(0x800A0BCD);  // BOF or EOF
constexpr int32_t kItemNotFound = static_cast<int32_t>(0x800A0CC1);     // no such stored query
} // namespace AdoCode

// The system's message text for a code (what the " Msg: " part shows).
QString AdoCodeMessage(int32_t code);

// A database error raised by an operation: the code, the error's source and
// its description. Readers that catch it show the COM error box and go on.
class CAdoComError : public std::runtime_error {
public:
    CAdoComError(int32_t code, const QString& description, const QString& source = QStringLiteral("SQLite"));
    int32_t Code() const { return m_code; }
    const QString& Source() const { return m_source; }
    const QString& Description() const { return m_description; }

private:
    int32_t m_code;
    QString m_description;
    QString m_source;
};

// The COM error box: caption the error's source, text " Error: <code> Msg:
// <system text> Description: <description>".
QString ComErrorText(const CAdoComError& error);
void ShowComErrorBox(MessageSink* sink, const CAdoComError& error);
