#pragma once

#include "platform/OleDateTime.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <stdexcept>
#include <type_traits>

// Failure of an archive: a stream that ends early or holds an impossible
// count or length, or use of an archive in the wrong direction.
class CArchiveException : public std::runtime_error {
public:
    enum Cause { none = 0, genericException = 1, readOnly = 2, endOfFile = 3, writeOnly = 4, badIndex = 5 };
    CArchiveException(Cause cause, const char* what) : std::runtime_error(what), m_cause(cause) {}
    Cause m_cause;
};

// Binary archive in the byte layout of the MFC class library: little-endian
// integers and IEEE doubles, strings with their length escapes and Unicode
// tag, array counts, OLE dates. A storing archive appends to a memory buffer;
// a loading archive reads a buffer and throws CArchiveException (endOfFile)
// when a value, count or length runs past its end, before allocating.
class CArchive {
public:
    enum Mode { store = 0, load = 1 };

    CArchive();                                  // storing
    explicit CArchive(QByteArray bytes);         // loading
    CArchive(const char* bytes, qsizetype size); // loading, copies the bytes

    bool IsStoring() const { return m_mode == store; }
    bool IsLoading() const { return m_mode == load; }

    // Everything stored so far (storing) or the whole input (loading).
    const QByteArray& Buffer() const { return m_buffer; }
    qsizetype Position() const { return m_pos; }
    qsizetype BytesLeft() const { return m_buffer.size() - m_pos; }
    bool AtEnd() const { return BytesLeft() == 0; }

    // Raw bytes.
    void Write(const void* data, qsizetype size);
    void Read(void* data, qsizetype size);

    // Fixed-size numbers.
    template <class T> CArchive& operator<<(T value) requires std::is_arithmetic_v<T> {
        WriteLittleEndian(&value, sizeof(T));
        return *this;
    }
    template <class T> CArchive& operator>>(T& value) requires std::is_arithmetic_v<T> {
        ReadLittleEndian(&value, sizeof(T));
        return *this;
    }

    // Strings: always written in the Unicode form (tag 0xFF 0xFFFE, length in
    // UTF-16 code units, UTF-16LE). Reading also takes untagged 8-bit strings,
    // decoded as Windows-1252.
    CArchive& operator<<(const QString& text);
    CArchive& operator>>(QString& text);
    void WriteString(const QString& text) { *this << text; }
    QString ReadString();
    // The untagged 8-bit form, for tests and old-format output.
    void WriteAnsiString(const QString& text);

    // Array counts: WORD, or 0xFFFF and a DWORD, or 0xFFFFFFFF and a QWORD.
    void WriteCount(uint64_t count);
    uint64_t ReadCount();
    // A count of elements that take at least `minElementBytes` each: fails
    // (endOfFile) when the bytes left cannot hold that many.
    uint64_t ReadCount(qsizetype minElementBytes);

    CArchive& operator<<(const COleDateTime& date);
    CArchive& operator>>(COleDateTime& date);

private:
    void Require(qsizetype size) const;
    void RequireLoading() const;
    void RequireStoring() const;
    void WriteLittleEndian(const void* value, qsizetype size);
    void ReadLittleEndian(void* value, qsizetype size);
    void WriteStringLength(uint64_t length, bool unicode);
    uint64_t ReadStringLength(bool& unicode);

    Mode m_mode;
    QByteArray m_buffer;
    qsizetype m_pos = 0;
};
