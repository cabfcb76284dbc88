#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstring>

// Builds archive bytes by hand, value by value, following the MFC layout
// (little-endian numbers, tagged UTF-16 strings with the one/three/seven-byte
// length forms, WORD/DWORD counts, OLE dates), independently of CArchive.
class MfcBytes {
public:
    MfcBytes& Byte(int b) {
        m_bytes.append(static_cast<char>(b & 0xFF));
        return *this;
    }
    MfcBytes& Word(uint32_t w) { return Byte(w).Byte(w >> 8); }
    MfcBytes& Dword(uint32_t d) { return Word(d & 0xFFFF).Word(d >> 16); }
    MfcBytes& Int(int32_t i) { return Dword(static_cast<uint32_t>(i)); }
    MfcBytes& Qword(uint64_t q) {
        return Dword(static_cast<uint32_t>(q)).Dword(static_cast<uint32_t>(q >> 32));
    }
    MfcBytes& Double(double d) {
        uint64_t bits = 0;
        std::memcpy(&bits, &d, sizeof bits);
        return Qword(bits);
    }
    // Length in the escaped form that follows the string tag.
    MfcBytes& Length(uint64_t n) {
        if (n < 0xFF)
            return Byte(static_cast<int>(n));
        Byte(0xFF);
        if (n < 0xFFFE)
            return Word(static_cast<uint32_t>(n));
        Word(0xFFFF);
        return Dword(static_cast<uint32_t>(n));
    }
    MfcBytes& String(const QString& s) {
        Byte(0xFF).Word(0xFFFE).Length(static_cast<uint64_t>(s.size()));
        for (QChar c : s)
            Word(c.unicode());
        return *this;
    }
    // The untagged form of older files: bytes of the Windows code page.
    MfcBytes& AnsiString(const QByteArray& s) {
        Length(static_cast<uint64_t>(s.size()));
        m_bytes.append(s);
        return *this;
    }
    MfcBytes& Count(uint32_t n) {
        if (n < 0xFFFF)
            return Word(n);
        return Word(0xFFFF).Dword(n);
    }
    MfcBytes& Date(int32_t status, double days) { return Int(status).Double(days); }
    MfcBytes& Raw(const QByteArray& b) {
        m_bytes.append(b);
        return *this;
    }

    const QByteArray& Bytes() const { return m_bytes; }
    qsizetype Size() const { return m_bytes.size(); }

private:
    QByteArray m_bytes;
};
