/*
 * Checks the byte layout that CArchive writes and reads against hand-written expected bytes:
 * little-endian numbers, length-prefixed strings in a Unicode and a Windows-1252 form, escaped
 * counts and COleDateTime records. A default-constructed archive stores; one built from a byte
 * array loads. Each layout test writes into a storing archive, compares Buffer() with the expected
 * bytes, then reads them back through a loading archive built from them. The reading tests check
 * that truncated or oversized lengths throw CArchiveException, that a failed number read leaves
 * Position() unchanged, and that using an archive in the wrong direction throws.
 */
#include "platform/Archive.h"
#include "platform/Windows1252.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Each int is truncated to char, so values such as 0xFF can be written as unsigned numbers and
// still give the byte 0xFF.
QByteArray Bytes(std::initializer_list<int> bytes) {
    QByteArray b;
    for (int v : bytes)
        b.append(static_cast<char>(v));
    return b;
}

// Golden bytes written by hand from the MFC archive layout.
TEST(ArchiveLayout, NumbersAreLittleEndian) {
    CArchive ar;
    // Trace: int32 -2 is 0xFFFFFFFE, so its bytes run FE FF FF FF. The double 1.0 has only its top
    // two bytes set, giving six zeros then F0 3F. That makes 2+4+8+1+8 = 23 bytes in all.
    ar << uint16_t(0x1234) << int32_t(-2) << 1.0 << uint8_t(7) << int64_t(0x0102030405060708);
    EXPECT_EQ(ar.Buffer(), Bytes({0x34, 0x12, 0xFE, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                                  0xF0, 0x3F, 0x07, 0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01}));
}

TEST(ArchiveLayout, UnicodeStringsWithTheirLengthEscapes) {
    struct Case {
        const char* what;
        QString text;
        QByteArray prefix;
    } cases[] = {
        {"empty", "", Bytes({0xFF, 0xFE, 0xFF, 0x00})},
        {"short", "Ab", Bytes({0xFF, 0xFE, 0xFF, 0x02})},
        {"254 units: still one byte", QString(254, 'x'), Bytes({0xFF, 0xFE, 0xFF, 0xFE})},
        {"255 units: escape and WORD", QString(255, 'x'), Bytes({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0x00})},
        {"0xFFFD units: WORD", QString(0xFFFD, 'x'), Bytes({0xFF, 0xFE, 0xFF, 0xFF, 0xFD, 0xFF})},
        {"0xFFFE units: DWORD", QString(0xFFFE, 'x'),
         Bytes({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00})},
    };
    // Every Unicode string opens with FF FE FF and then a one-byte length below 0xFF. A length of
    // 0xFF escapes to a WORD, and lengths from 0xFFFE up escape again to a DWORD. The body takes
    // two bytes per UTF-16 unit, which the size check confirms, and reading must consume every
    // byte.
    for (const Case& c : cases) {
        CArchive ar;
        ar << c.text;
        const QByteArray& b = ar.Buffer();
        EXPECT_EQ(b.left(c.prefix.size()), c.prefix) << c.what;
        EXPECT_EQ(b.size(), c.prefix.size() + 2 * c.text.size()) << c.what;
        CArchive in(b);
        EXPECT_EQ(in.ReadString(), c.text) << c.what;
        EXPECT_TRUE(in.AtEnd()) << c.what;
    }
    CArchive ar;
    ar << QString::fromUtf8("€ü");
    // Units are stored low byte first: U+20AC gives AC 20 and U+00FC gives FC 00, after a length
    // of 2 units.
    EXPECT_EQ(ar.Buffer(), Bytes({0xFF, 0xFE, 0xFF, 0x02, 0xAC, 0x20, 0xFC, 0x00}));
}

TEST(ArchiveLayout, UntaggedStringsReadAsWindows1252) {
    struct Case {
        const char* what;
        QByteArray bytes;
        QString text;
    } cases[] = {
        {"short", Bytes({0x03, 'a', 0x80, 0xE9}), QString::fromUtf8("a€é")},
        {"WORD length", Bytes({0xFF, 0x02, 0x00, 0x93, 0x94}), QString::fromUtf8("“”")},
        {"DWORD length", Bytes({0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00, 0x9F}), QString::fromUtf8("Ÿ")},
        {"undefined bytes stay C1 controls", Bytes({0x01, 0x81}), QString(QChar(0x81))},
    };
    // Without the FF FE FF tag the length counts single bytes and is escaped the same way, and
    // each byte maps through Windows-1252. A byte with no Windows-1252 character, such as 0x81,
    // becomes the C1 control of the same value.
    for (const Case& c : cases) {
        CArchive in(c.bytes);
        EXPECT_EQ(in.ReadString(), c.text) << c.what;
        EXPECT_TRUE(in.AtEnd()) << c.what;
    }
    CArchive out;
    // A character outside Windows-1252, such as the check mark, is written as '?', so the length
    // byte 4 counts one byte per character.
    out.WriteAnsiString(QString::fromUtf8("a€é✓"));
    EXPECT_EQ(out.Buffer(), Bytes({0x04, 'a', 0x80, 0xE9, '?'}));
    // Decoding and re-encoding each of the 256 single bytes must return the same byte, which holds
    // because undefined bytes round-trip through their C1 controls.
    for (int b = 0; b < 256; ++b) {
        const QByteArray one(1, static_cast<char>(b));
        EXPECT_EQ(EncodeWindows1252(DecodeWindows1252(one)), one) << b;
    }
}

TEST(ArchiveLayout, Counts) {
    struct Case {
        uint64_t count;
        QByteArray bytes;
    } cases[] = {
        {0, Bytes({0x00, 0x00})},
        {0xFFFE, Bytes({0xFE, 0xFF})},
        {0xFFFF, Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00})},
        {0x12345678, Bytes({0xFF, 0xFF, 0x78, 0x56, 0x34, 0x12})},
        {0x100000000ull, Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 1, 0, 0, 0})},
    };
    // Counts below 0xFFFF take one WORD. 0xFFFF escapes to a DWORD, and a DWORD of 0xFFFFFFFF
    // escapes to a QWORD, so 2^32 needs 2+4+8 = 14 bytes.
    for (const Case& c : cases) {
        CArchive ar;
        ar.WriteCount(c.count);
        EXPECT_EQ(ar.Buffer(), c.bytes) << c.count;
        CArchive in(c.bytes);
        EXPECT_EQ(in.ReadCount(), c.count);
    }
}

TEST(ArchiveLayout, OleDateIsStatusThenDays) {
    COleDateTime d;
    d.m_dt = 2.5; // 1 January 1900, 12:00
    d.m_status = COleDateTime::valid;
    CArchive ar;
    ar << d;
    // Four zero bytes hold the status valid; then comes the double 2.5, whose only nonzero bytes
    // are its top two, 04 40.
    EXPECT_EQ(ar.Buffer(), Bytes({0, 0, 0, 0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x04, 0x40}));
    EXPECT_EQ(d.ToQDateTime(), QDateTime(QDate(1900, 1, 1), QTime(12, 0)));
    CArchive in(ar.Buffer());
    COleDateTime back;
    in >> back;
    EXPECT_EQ(back, d);

    // 5 March 2024 10:20:30 is day 45356 (days since 30 December 1899).
    const QDateTime t(QDate(2024, 3, 5), QTime(10, 20, 30));
    const COleDateTime o = COleDateTime::FromQDateTime(t);
    // 10:20:30 is 37230 seconds, about 0.43090 of a day, added to the whole day count.
    EXPECT_NEAR(o.m_dt, 45356 + (10 * 3600 + 20 * 60 + 30) / 86400.0, 1e-9);
    EXPECT_EQ(o.ToQDateTime(), t);
    // Before the epoch the fraction still counts forward in the day.
    COleDateTime early;
    early.m_dt = -1.25;
    // -1.25 splits into day -1 (29 December 1899) plus a quarter day forward, giving 06:00 rather
    // than one day and six hours back.
    EXPECT_EQ(early.ToQDateTime(), QDateTime(QDate(1899, 12, 29), QTime(6, 0)));
    early.m_status = COleDateTime::null;
    // With a null status the conversion yields an invalid QDateTime, even though m_dt still holds
    // -1.25.
    EXPECT_FALSE(early.ToQDateTime().isValid());
}

TEST(ArchiveReading, ShortAndHostileInputFailsBeforeAllocating) {
    struct Case {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"empty", QByteArray()},
        {"half a WORD length", Bytes({0xFF, 0x05})},
        {"Unicode tag without a length", Bytes({0xFF, 0xFE, 0xFF})},
        {"Unicode text shorter than its length", Bytes({0xFF, 0xFE, 0xFF, 0x03, 'a', 0, 'b', 0})},
        {"odd byte of a UTF-16 unit", Bytes({0xFF, 0xFE, 0xFF, 0x01, 'a'})},
        {"huge DWORD length", Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F})},
        {"huge QWORD length", Bytes({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                     0xFF, 0xFF, 0xFF, 0xFF, 0xFF})},
    };
    // Each input states a length larger than the bytes left, or ends inside the length itself, and
    // must throw rather than reserve the claimed size.
    for (const Case& c : cases) {
        CArchive in(c.bytes);
        EXPECT_THROW(in.ReadString(), CArchiveException) << c.what;
    }

    // ReadCount(n) weighs the count by n bytes per item. A DWORD count of 0x7FFFFFFF one-byte
    // items cannot fit in the four bytes that remain, so it throws.
    CArchive count(Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 1, 2, 3, 4}));
    EXPECT_THROW(count.ReadCount(1), CArchiveException);
    CArchive fits(Bytes({0x02, 0x00, 1, 2, 3, 4, 5, 6, 7, 8}));
    // Two 4-byte items need 8 bytes and 8 remain; the next case's three items would need 12, so it
    // throws.
    EXPECT_EQ(fits.ReadCount(4), 2u);
    CArchive tooMany(Bytes({0x03, 0x00, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_THROW(tooMany.ReadCount(4), CArchiveException);

    CArchive shortNumber(Bytes({1, 2, 3}));
    int32_t i = 0;
    try {
        // Three bytes cannot supply an int32, so the read must report endOfFile and consume
        // nothing, which leaves Position() at 0.
        shortNumber >> i;
        FAIL() << "read past the end";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
    }
    EXPECT_EQ(shortNumber.Position(), 0);
}

TEST(ArchiveReading, DirectionIsChecked) {
    CArchive out;
    int32_t i = 0;
    // Reading from a storing archive throws, and the next check shows writing to a loading archive
    // throws too.
    EXPECT_THROW(out >> i, CArchiveException);
    CArchive in(Bytes({1, 0, 0, 0}));
    EXPECT_THROW(in << i, CArchiveException);
    EXPECT_TRUE(out.IsStoring());
    EXPECT_TRUE(in.IsLoading());
}

TEST(ArchiveReading, MixedRecordRoundTrips) {
    CArchive out;
    // Fields must be read back in the order and types they were written, since each read starts
    // where the previous one ended.
    out << uint16_t(1) << int32_t(-7) << QString::fromUtf8("Projekt Ä") << 3.25;
    // 70000 exceeds 0xFFFE, so this takes the FF FF escape and a DWORD.
    out.WriteCount(70000);
    COleDateTime d = COleDateTime::FromQDateTime(QDateTime(QDate(2026, 12, 16), QTime(9, 30)));
    out << d;
    CArchive in(out.Buffer());
    uint16_t w;
    int32_t i;
    QString s;
    double x;
    in >> w >> i >> s >> x;
    EXPECT_EQ(w, 1);
    EXPECT_EQ(i, -7);
    EXPECT_EQ(s, QString::fromUtf8("Projekt Ä"));
    EXPECT_EQ(x, 3.25);
    EXPECT_EQ(in.ReadCount(), 70000u);
    COleDateTime back;
    in >> back;
    EXPECT_EQ(back, d);
    // AtEnd confirms the reader consumed exactly what the writer produced.
    EXPECT_TRUE(in.AtEnd());
}

} // namespace
