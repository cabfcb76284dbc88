/*
 * A byte-buffer archive that is either storing (appending) or loading (reading from a position),
 * with the mode fixed by the constructor and checked by the read and write calls. Numbers are
 * stored little-endian. Strings and counts use escaped length prefixes, where 0xFF, 0xFFFF and
 * 0xFFFFFFFF each announce a wider field. Any read that would run past the buffer throws
 * CArchiveException with endOfFile, so a truncated archive fails instead of reading beyond its
 * bytes.
 */
#include "platform/Archive.h"

#include "platform/Windows1252.h"

#include <QtEndian>

#include <cmath>
#include <cstring>
#include <limits>

CArchive::CArchive() : m_mode(store) {}

CArchive::CArchive(QByteArray bytes) : m_mode(load), m_buffer(std::move(bytes)) {}

CArchive::CArchive(const char* bytes, qsizetype size) : m_mode(load), m_buffer(bytes, size) {}

void CArchive::RequireLoading() const {
    if (m_mode != load)
        throw CArchiveException(CArchiveException::writeOnly, "archive is storing");
}

void CArchive::RequireStoring() const {
    if (m_mode != store)
        throw CArchiveException(CArchiveException::readOnly, "archive is loading");
}

void CArchive::Require(qsizetype size) const {
    if (size < 0 || size > BytesLeft())
        throw CArchiveException(CArchiveException::endOfFile, "unexpected end of archive");
}

void CArchive::Write(const void* data, qsizetype size) {
    RequireStoring();
    m_buffer.append(static_cast<const char*>(data), size);
    // While storing, the position always follows the end of the buffer.
    m_pos = m_buffer.size();
}

void CArchive::Read(void* data, qsizetype size) {
    RequireLoading();
    Require(size);
    // memcpy is skipped for a zero size.
    if (size > 0)
        std::memcpy(data, m_buffer.constData() + m_pos, static_cast<size_t>(size));
    m_pos += size;
}

void CArchive::WriteLittleEndian(const void* value, qsizetype size) {
    // size must not exceed 8, the size of this buffer.
    unsigned char bytes[8];
    std::memcpy(bytes, value, static_cast<size_t>(size));
    if constexpr (Q_BYTE_ORDER == Q_BIG_ENDIAN) {
        for (qsizetype i = 0; i < size / 2; ++i)
            std::swap(bytes[i], bytes[size - 1 - i]);
    }
    Write(bytes, size);
}

void CArchive::ReadLittleEndian(void* value, qsizetype size) {
    unsigned char bytes[8];
    Read(bytes, size);
    if constexpr (Q_BYTE_ORDER == Q_BIG_ENDIAN) {
        for (qsizetype i = 0; i < size / 2; ++i)
            std::swap(bytes[i], bytes[size - 1 - i]);
    }
    std::memcpy(value, bytes, static_cast<size_t>(size));
}

// A length of 0xFFFE is written in the 32-bit form, because as a 16-bit value it would read back
// as the Unicode tag.
void CArchive::WriteStringLength(uint64_t length, bool unicode) {
    if (unicode)
        *this << uint8_t(0xFF) << uint16_t(0xFFFE);
    // Example: length 300 is above 0xFE, so it is written as 0xFF and then the 16-bit 300. A
    // Unicode string puts 0xFF and 0xFFFE before that.
    if (length < 0xFF) {
        *this << static_cast<uint8_t>(length);
    } else if (length < 0xFFFE) {
        *this << uint8_t(0xFF) << static_cast<uint16_t>(length);
    } else if (length < 0xFFFFFFFFull) {
        *this << uint8_t(0xFF) << uint16_t(0xFFFF) << static_cast<uint32_t>(length);
    } else {
        *this << uint8_t(0xFF) << uint16_t(0xFFFF) << uint32_t(0xFFFFFFFF) << length;
    }
}

uint64_t CArchive::ReadStringLength(bool& unicode) {
    unicode = false;
    uint8_t b = 0;
    *this >> b;
    if (b < 0xFF)
        return b;
    uint16_t w = 0;
    *this >> w;
    // Example: the bytes FF, FE FF, 03 read as a Unicode string of length 3.
    if (w == 0xFFFE) {
        // Unicode tag: the length follows in the same escaped form.
        unicode = true;
        *this >> b;
        if (b < 0xFF)
            return b;
        *this >> w;
    }
    if (w < 0xFFFF)
        return w;
    uint32_t dw = 0;
    *this >> dw;
    if (dw < 0xFFFFFFFFu)
        return dw;
    uint64_t qw = 0;
    *this >> qw;
    return qw;
}

CArchive& CArchive::operator<<(const QString& text) {
    RequireStoring();
    WriteStringLength(static_cast<uint64_t>(text.size()), true);
    for (QChar c : text)
        *this << static_cast<uint16_t>(c.unicode());
    return *this;
}

void CArchive::WriteAnsiString(const QString& text) {
    RequireStoring();
    const QByteArray bytes = EncodeWindows1252(text);
    WriteStringLength(static_cast<uint64_t>(bytes.size()), false);
    Write(bytes.constData(), bytes.size());
}

CArchive& CArchive::operator>>(QString& text) {
    RequireLoading();
    bool unicode = false;
    const uint64_t length = ReadStringLength(unicode);
    const uint64_t charSize = unicode ? 2 : 1;
    // Dividing the bytes left instead of multiplying the length keeps a huge length from
    // overflowing the check.
    if (length > static_cast<uint64_t>(BytesLeft()) / charSize)
        throw CArchiveException(CArchiveException::endOfFile, "string runs past the end of the archive");
    const auto n = static_cast<qsizetype>(length);
    const char* src = m_buffer.constData() + m_pos;
    if (unicode) {
        QString s(n, Qt::Uninitialized);
        for (qsizetype i = 0; i < n; ++i)
            s[i] = QChar(qFromLittleEndian<quint16>(src + 2 * i));
        text = std::move(s);
    } else {
        text = DecodeWindows1252(src, n);
    }
    // The position moves by the byte count, which is twice the length for Unicode.
    m_pos += n * static_cast<qsizetype>(charSize);
    return *this;
}

QString CArchive::ReadString() {
    QString s;
    *this >> s;
    return s;
}

void CArchive::WriteCount(uint64_t count) {
    // Example: 70000 is written as 0xFFFF and then the 32-bit 70000. The value 0xFFFF itself also
    // takes the wider form.
    if (count < 0xFFFF) {
        *this << static_cast<uint16_t>(count);
    } else {
        *this << uint16_t(0xFFFF);
        if (count < 0xFFFFFFFFull)
            *this << static_cast<uint32_t>(count);
        else
            *this << uint32_t(0xFFFFFFFF) << count;
    }
}

uint64_t CArchive::ReadCount() {
    uint16_t w = 0;
    *this >> w;
    if (w != 0xFFFF)
        return w;
    uint32_t dw = 0;
    *this >> dw;
    if (dw != 0xFFFFFFFFu)
        return dw;
    uint64_t qw = 0;
    *this >> qw;
    return qw;
}

uint64_t CArchive::ReadCount(qsizetype minElementBytes) {
    const uint64_t count = ReadCount();
    // Example: with 10 bytes left and at least 4 bytes per element, any count above 2 throws.
    if (minElementBytes > 0 &&
        count > static_cast<uint64_t>(BytesLeft()) / static_cast<uint64_t>(minElementBytes))
        throw CArchiveException(CArchiveException::endOfFile, "count runs past the end of the archive");
    return count;
}

CArchive& CArchive::operator<<(const COleDateTime& date) {
    return *this << date.m_status << date.m_dt;
}

CArchive& CArchive::operator>>(COleDateTime& date) {
    // Reading into a temporary leaves date unchanged if the second read throws.
    COleDateTime d;
    *this >> d.m_status >> d.m_dt;
    date = d;
    return *this;
}
