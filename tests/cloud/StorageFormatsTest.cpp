/*
 * Tests the pure format helpers used by the cloud code, with fixed inputs and expected outputs and
 * no network. The cases cover shared-key signing of table and blob requests, escaping of three
 * characters in stored text, and UTF-8 conversions into a bounded buffer. They also cover
 * C-runtime-style leading-number parsing, dates converted to OLE dates and to stored text, JSON
 * entity lists read and written with OData type annotations, and the service's error documents in
 * XML and JSON.
 */
#include "cloud/CloudText.h"
#include "cloud/MyTable.h"
#include "cloud/SharedKey.h"
#include "cloud/StorageError.h"
#include "cloud/TableJson.h"

#include <QDate>
#include <QTime>
#include <gtest/gtest.h>

namespace {

// The key is decoded from base64 once at startup. Every expected signature in this file was
// computed with it, so changing it changes them all.
const QByteArray kDevKey = QByteArray::fromBase64(
    "Eby8vdM02xNOcqFlqUwJPLlmEtlCDXJ1OUzFT50uSRZ6IFsuFq2UVErCz4I6tq/K1SZFPTOtr/KBHBeksoGMGw==");
// A fixed UTC moment keeps HttpDate and every signature reproducible.
const QDateTime kWhen(QDate(2026, 12, 16), QTime(14, 1, 46), Qt::UTC);

// Expected signatures computed apart with `openssl dgst -sha256 -mac HMAC`.
TEST(SharedKeyTest, TableSignatureMatchesAnIndependentHmac) {
    const QByteArray date = SharedKey::HttpDate(kWhen);
    EXPECT_EQ(date, "Wed, 16 Dec 2026 14:01:46 GMT");
    // The table string to sign is the verb, two empty fields, the date and the canonical resource,
    // joined by newlines. No headers or query take part in it.
    const QByteArray s = SharedKey::TableStringToSign("GET", {}, date, "/devstoreaccount1/devstoreaccount1/Tables");
    EXPECT_EQ(s, "GET\n\n\nWed, 16 Dec 2026 14:01:46 GMT\n/devstoreaccount1/devstoreaccount1/Tables");
    // The signature is the base64 HMAC-SHA256 of the string, keyed with the decoded key bytes.
    EXPECT_EQ(SharedKey::Signature(kDevKey, s), "oU7ru4UNmC5mSYWtjkmuVZsE8I++7sZZ12tW0SAq/0I=");
}

// Headers are passed in mixed case and order. The expected signature holds only if
// BlobStringToSign lowercases the x-ms- names and sorts them itself.
TEST(SharedKeyTest, BlobSignatureCanonicalizesHeadersAndQuery) {
    const QByteArray date = SharedKey::HttpDate(kWhen);
    // Headers in any order and case; x-ms- headers sorted; length 0 is blank.
    const QByteArray put = SharedKey::BlobStringToSign(
        "PUT",
        {{"X-MS-Version", "2021-12-02"}, {"Content-Type", "application/octet-stream"}, {"x-ms-date", date},
         {"Content-Length", "5"}, {"x-ms-blob-type", "BlockBlob"}},
        "/devstoreaccount1/devstoreaccount1/txp00012/blob1", {});
    EXPECT_EQ(SharedKey::Signature(kDevKey, put), "iFs/fBHKGrWHY2CK1/wX7SwlBHlBuLFKB7dhp4LBSss=");
    // The restype=container query joins the canonical resource, and the Content-Length of 0 is
    // left blank in the string to sign.
    const QByteArray container = SharedKey::BlobStringToSign(
        "PUT", {{"x-ms-date", date}, {"x-ms-version", "2021-12-02"}, {"Content-Length", "0"}},
        "/devstoreaccount1/devstoreaccount1/txp00012", {{"restype", "container"}});
    EXPECT_EQ(SharedKey::Signature(kDevKey, container), "huu02eECGE/jIeKfvj5VpE6hVJtglw/JKpMto+k+sEU=");
}

TEST(CloudTextTest, TheThreeCharactersRoundTrip) {
    const QString text = QStringLiteral("a&b?c=d && ?? == Ünïcødé 日本");
    const QString stored = EscapeCloudText(text);
    EXPECT_EQ(stored, QStringLiteral("a\u3236b\u3346c\u3344d \u3236\u3236 \u3346\u3346 \u3344\u3344 Ünïcødé 日本"));
    EXPECT_EQ(UnescapeCloudText(stored), text);
}

TEST(CloudTextTest, Utf8ConversionsAndTheBoundedBuffer) {
    EXPECT_EQ(ToUtf8(QStringLiteral("Müller")), std::string("M\xC3\xBCller"));
    // A character outside the BMP arrives as a surrogate pair and must come out as one four-byte
    // sequence, not two three-byte ones.
    EXPECT_EQ(ToUtf8(QString::fromUcs4(U"\U0001F600")), std::string("\xF0\x9F\x98\x80")) << "outside the BMP";
    QString out = QStringLiteral("old");
    // A result of 0 means success, and the output string is replaced, not appended to.
    EXPECT_EQ(Utf8ToCString(QByteArray("caf\xC3\xA9"), out), 0);
    EXPECT_EQ(out, QStringLiteral("café"));
    Utf8ToCString(QByteArray("bad\xC3"), out);
    EXPECT_EQ(out, QStringLiteral("bad\uFFFD")) << "a cut sequence becomes the replacement character";

    // ToUtf8Buffer always leaves the buffer NUL-terminated. The expected lengths below treat 1023
    // bytes as the room before the terminator.
    char buffer[kCloudTextBuffer];
    ToUtf8Buffer(QStringLiteral("short"), buffer);
    EXPECT_STREQ(buffer, "short");
    // 1022 ASCII bytes then a two-byte character: it does not fit whole and
    // is left out rather than cut.
    ToUtf8Buffer(QString(1022, QLatin1Char('x')) + QStringLiteral("é"), buffer);
    // The text needs 1022 + 2 = 1024 bytes, one more than fits, so the two-byte "é" is dropped
    // whole.
    EXPECT_EQ(std::strlen(buffer), 1022u);
    ToUtf8Buffer(QString(5000, QChar(0x65E5)), buffer);
    // Each U+65E5 takes three bytes, and 1023 % 3 is 0, so 341 whole characters fill exactly 1023
    // bytes.
    EXPECT_EQ(std::strlen(buffer), 1023u - 1023u % 3);
}

// Both readers skip leading spaces, take an optional sign and stop at the first character they
// cannot use. No digits gives 0. LeadingInt stops at "." or "e" and clamps to the 32-bit range, so
// "99999999999" gives 2147483647. LeadingDouble reads fractions and exponents.
TEST(CloudValueTest, LeadingNumbersAsTheCRuntimeReadsThem) {
    struct Case {
        const char* text;
        int32_t asInt;
        double asDouble;
    } cases[] = {
        {"42", 42, 42},         {"  -17abc", -17, -17},   {"+8", 8, 8},          {"", 0, 0},
        {"abc", 0, 0},          {"12.75", 12, 12.75},     {"1e3", 1, 1000},      {".5", 0, 0.5},
        {"99999999999", 2147483647, 99999999999.0},       {"-99999999999", -2147483647 - 1, -99999999999.0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LeadingInt(c.text), c.asInt) << c.text;
        EXPECT_DOUBLE_EQ(LeadingDouble(c.text), c.asDouble) << c.text;
    }
}

TEST(CloudValueTest, StoredDatesAsOleDates) {
    // 5 March 2024 is day 45356 after 30 December 1899; 10:20:30 is 37230 s.
    COleDateTime d = ParseCloudDate(QStringLiteral("2024-03-05T10:20:30Z"));
    EXPECT_EQ(d.m_status, COleDateTime::valid);
    // The expected value is 45356 + 37230 / 86400, that is 45356.430902..., with 1e-9 allowed for
    // rounding.
    EXPECT_NEAR(d.m_dt, 45356 + 37230.0 / 86400, 1e-9);
    d = ParseCloudDate(QStringLiteral("2024-03-05T10:20:30.0000000Z"));
    EXPECT_NEAR(d.m_dt, 45356 + 37230.0 / 86400, 1e-9) << "the service's seven-digit fraction";
    // Before day 0 the time of day counts away from zero: 29 Dec 1899 12:00 is -1.5.
    d = ParseCloudDate(QStringLiteral("1899-12-29T12:00:00Z"));
    // Day -1 plus half a day gives -1.5, not -0.5, because the fraction is counted away from zero.
    EXPECT_DOUBLE_EQ(d.m_dt, -1.5);
    d = ParseCloudDate(QStringLiteral("not a date"));
    EXPECT_EQ(d.m_status, COleDateTime::invalid);
    EXPECT_EQ(d.m_dt, 0.0);
    // Text that does not parse gives 0.0 with invalid status, while well-formed text with an
    // impossible month and day gives -1.0, also invalid.
    d = ParseCloudDate(QStringLiteral("2024-13-45T10:00:00Z"));
    EXPECT_EQ(d.m_status, COleDateTime::invalid);
    EXPECT_EQ(d.m_dt, -1.0);
}

// A date is stored with the date and time of day its time holds, whatever
// the zone (no shift to UTC), in whole seconds (cut, not rounded).
TEST(CloudValueTest, DatesAreStoredAsTheirWallClockFields) {
    struct Case {
        QDateTime time;
        const char* stored;
    };
    // Milliseconds are cut (999 does not round up) and any offset is ignored before "Z" is
    // appended. The year is zero-padded to four digits, so 987 becomes "0987".
    const Case cases[] = {
        {QDateTime(QDate(2024, 3, 5), QTime(10, 20, 30, 999), Qt::UTC), "2024-03-05T10:20:30Z"},
        {QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59), Qt::OffsetFromUTC, 5 * 3600 + 1800),
         "2024-12-31T23:59:59Z"},
        {QDateTime(QDate(2025, 1, 1), QTime(0, 0), Qt::OffsetFromUTC, -8 * 3600), "2025-01-01T00:00:00Z"},
        {QDateTime(QDate(987, 6, 7), QTime(3, 4, 5), Qt::UTC), "0987-06-07T03:04:05Z"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CloudDateText(c.time), c.stored) << c.stored;
}

TEST(TableJsonTest, TypesFollowAnnotationsAndNumberForms) {
    // An "@odata.type" member sets its property's type. Otherwise the JSON form decides: a plain
    // integer that fits 32 bits is Edm.Int32, and one with a point or exponent, or too big, is
    // Edm.Double. Values are kept as normalized text, so 5.0 becomes "5" and 1e2 becomes "100".
    const QByteArray json = R"({"value":[{"PartitionKey":"00012","RowKey":"A","odata.etag":"W/1",
        "Timestamp":"2024-01-01T00:00:00Z","n":5,"d":5.0,"e":1e2,"big":3000000000,
        "when@odata.type":"Edm.DateTime","when":"2024-03-05T10:20:30Z","s":"x\"y","b":true,
        "l@odata.type":"Edm.Int64","l":"9000000000"},{"PartitionKey":"00012","RowKey":"B","d":7}]})";
    std::vector<TableEntity> list;
    ASSERT_TRUE(TableJson::ParseEntityList(json, list));
    ASSERT_EQ(list.size(), 2u);
    const TableEntity& a = list[0];
    EXPECT_EQ(a.rowKey, QStringLiteral("A"));
    // Timestamp is not kept as an ordinary property, so Find returns null for it.
    EXPECT_EQ(a.Find(QStringLiteral("Timestamp")), nullptr);
    auto check = [&](const TableEntity& e, const char* name, const char* type, const QByteArray& value) {
        const TableProperty* p = e.Find(QLatin1String(name));
        ASSERT_NE(p, nullptr) << name;
        EXPECT_EQ(p->type, QLatin1String(type)) << name;
        EXPECT_EQ(p->value, value) << name;
    };
    check(a, "n", "Edm.Int32", "5");
    check(a, "d", "Edm.Double", "5");
    check(a, "e", "Edm.Double", "100");
    check(a, "big", "Edm.Double", "3000000000");
    check(a, "when", "Edm.DateTime", "2024-03-05T10:20:30Z");
    check(a, "s", "Edm.String", "x\"y");
    check(a, "b", "Edm.Boolean", "true");
    check(a, "l", "Edm.Int64", "9000000000");
    // Types are decided per entity. "d" is Edm.Double in the first entity but Edm.Int32 here,
    // because it is written 7.
    check(list[1], "d", "Edm.Int32", "7"); // the second entity has its own number forms
}

TEST(TableJsonTest, HostileRepliesAreRefused) {
    std::vector<TableEntity> list;
    // The bad bodies include empty input, cut JSON, a non-object value, a non-array "value", a bad
    // member value, invalid UTF-8 and an unclosed list. Each one must fail.
    for (const char* bad : {"", "{", "[]", "{\"value\":3}", "{\"value\":[1]}", "{\"value\":[{\"a\":}]}",
                            "\xFF\xFE", "{\"value\":[{\"PartitionKey\":\"x\"}"}) {
        EXPECT_FALSE(TableJson::ParseEntityList(QByteArray(bad), list)) << bad;
        // A failure leaves the list empty: no entities parsed before the fault are kept.
        EXPECT_TRUE(list.empty());
    }
    std::vector<QString> names;
    // A TableName that is not a string fails the whole table list.
    EXPECT_FALSE(TableJson::ParseTableNames("{\"value\":[{\"TableName\":5}]}", names));
}

// WriteEntity adds an "@odata.type" member for the Edm.Double property and writes the Int32 value
// unquoted. Setting a name already present replaces its value instead of adding a second entry.
TEST(TableJsonTest, WrittenEntityCarriesTypes) {
    TableEntity e;
    e.partitionKey = QStringLiteral("00012");
    e.rowKey = QStringLiteral("R");
    e.Set({QStringLiteral("totale"), QStringLiteral("Edm.Double"), "12.00"});
    e.Set({QStringLiteral("n"), QStringLiteral("Edm.Int32"), "3"});
    e.Set({QStringLiteral("n"), QStringLiteral("Edm.Int32"), "4"});
    const QByteArray json = TableJson::WriteEntity(e);
    EXPECT_TRUE(json.contains("\"totale@odata.type\":\"Edm.Double\"")) << json.constData();
    EXPECT_TRUE(json.contains("\"n\":4")) << "a property set twice keeps the last value";
    EXPECT_FALSE(json.contains("\"n\":3"));
    // IsValidValue checks the text against the named type, and refuses a type it does not know.
    EXPECT_TRUE(TableJson::IsValidValue(QStringLiteral("Edm.Int32"), "-5"));
    EXPECT_FALSE(TableJson::IsValidValue(QStringLiteral("Edm.Int32"), "5.5"));
    EXPECT_FALSE(TableJson::IsValidValue(QStringLiteral("Edm.DateTime"), "yesterday"));
    EXPECT_FALSE(TableJson::IsValidValue(QStringLiteral("Edm.Unknown"), "x"));
}

TEST(StorageErrorTest, ServiceErrorDocuments) {
    // For both the XML and the JSON document, FromBody keeps the code and only the message's first
    // line, so the RequestId and Time lines are dropped.
    StorageError e = StorageError::FromBody(
        "<?xml version=\"1.0\" encoding=\"utf-8\"?><Error><Code>BlobNotFound</Code><Message>The specified blob does "
        "not exist.\nRequestId:1\nTime:2024</Message></Error>");
    EXPECT_EQ(e.code, QStringLiteral("BlobNotFound"));
    EXPECT_EQ(e.message, QStringLiteral("The specified blob does not exist."));
    e = StorageError::FromBody(R"({"odata.error":{"code":"ResourceNotFound","message":{"lang":"en-US",
        "value":"The specified resource does not exist.\nRequestId:2"}}})");
    EXPECT_EQ(e.code, QStringLiteral("ResourceNotFound"));
    EXPECT_EQ(e.message, QStringLiteral("The specified resource does not exist."));
    // Text falls back to the code when the body gives none, and to "HTTP status" plus the number
    // when there is no code either.
    EXPECT_EQ(StorageError::Text("", "AuthorizationFailure", 403), QStringLiteral("AuthorizationFailure"));
    EXPECT_EQ(StorageError::Text("<<<", "", 500), QStringLiteral("HTTP status 500"));
}

} // namespace
