/*
 * Adds text-to-number and date conversions to the table client, and a property layer on top of it.
 * OnEntitySelected maps each property name of the current entity to its index. The typed getters
 * look names up there and convert the stored text, leaving the output untouched when the name is
 * absent. Setters escape and encode values before adding them as typed properties, and failures of
 * Query and the setters leave a formatted error in m_strError.
 */
#include "cloud/MyTable.h"

#include "cloud/CloudText.h"
#include "platform/Format.h"

#include <QDate>
#include <QRegularExpression>
#include <QTime>
#include <limits>

namespace {

QString KitError(int code, const QString& text) {
    return QFormat("Error [%i]: %s\n", code, text.toUtf8().constData());
}

} // namespace

int32_t LeadingInt(const QByteArray& text) {
    // Reads like strtol in base 10 with clamping: leading whitespace, an optional sign and digits;
    // "  42abc" gives 42, "abc" gives 0, and "99999999999" gives the int32 maximum.
    static const QRegularExpression re(QStringLiteral("^[ \\t\\n\\v\\f\\r]*([+-]?[0-9]+)"));
    const auto m = re.match(QString::fromLatin1(text));
    if (!m.hasMatch())
        return 0;
    bool ok = false;
    const qlonglong v = m.captured(1).toLongLong(&ok);
    if (!ok) // more digits than 64 bits hold
        return m.captured(1).startsWith(QLatin1Char('-')) ? std::numeric_limits<int32_t>::min()
                                                          : std::numeric_limits<int32_t>::max();
    if (v > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

double LeadingDouble(const QByteArray& text) {
    // A leading decimal number with optional exponent: "3.5kg" gives 3.5, ".5" gives 0.5 and "1e3"
    // gives 1000; no match, or a text the conversion rejects, gives 0.
    static const QRegularExpression re(
        QStringLiteral("^[ \\t\\n\\v\\f\\r]*([+-]?(?:[0-9]+\\.?[0-9]*|\\.[0-9]+)(?:[eE][+-]?[0-9]+)?)"));
    const auto m = re.match(QString::fromLatin1(text));
    if (!m.hasMatch())
        return 0;
    bool ok = false;
    const double v = m.captured(1).toDouble(&ok);
    return ok ? v : 0;
}

QByteArray CloudDateText(const QDateTime& time) {
    const QDate d = time.date();
    const QTime h = time.time();
    return StrFormat("%04d-%02d-%02dT%02d:%02d:%02dZ", d.year(), d.month(), d.day(), h.hour(), h.minute(),
                     h.second())
        .c_str();
}

COleDateTime ParseCloudDate(const QString& stored) {
    QString text = stored;
    // Every "T" becomes a blank and every "Z" goes, so both the stored "dateTtimeZ" form and a
    // plain "date time" match the pattern below.
    text.replace(QLatin1Char('T'), QLatin1Char(' '));
    text.remove(QLatin1Char('Z'));
    static const QRegularExpression re(
        QStringLiteral("^\\s*([0-9]{1,4})-([0-9]{1,2})-([0-9]{1,2})(?:\\s+([0-9]{1,2}):([0-9]{1,2})(?::([0-9]"
                       "{1,2})(?:\\.([0-9]+))?)?)?\\s*$"));
    COleDateTime out;
    const auto m = re.match(text);
    // Text that does not match gives an invalid date with value 0; a match with impossible fields
    // or a year below 100 gives an invalid date with value -1.
    if (!m.hasMatch()) {
        out.m_dt = 0;
        out.m_status = COleDateTime::invalid;
        return out;
    }
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    const int hour = m.captured(4).toInt();
    const int minute = m.captured(5).toInt();
    const int second = m.captured(6).toInt();
    // Only the first three fraction digits count, padded to milliseconds: ".5" gives 500 ms and
    // ".1234" gives 123 ms.
    const int ms =
        m.captured(7).isEmpty() ? 0 : m.captured(7).left(3).leftJustified(3, QLatin1Char('0')).toInt();
    const QTime time(hour, minute, second, ms);
    if (!date.isValid() || !time.isValid() || date.year() < 100) {
        out.m_dt = -1.0;
        out.m_status = COleDateTime::invalid;
        return out;
    }
    // Wall-clock fields as stored, no time-zone shift; OLE dates before day 0
    // count the time of day away from zero.
    const qint64 days = QDate(1899, 12, 30).daysTo(date);
    const double fraction = time.msecsSinceStartOfDay() / 86400000.0;
    out.m_dt = days >= 0 ? double(days) + fraction : double(days) - fraction;
    out.m_status = COleDateTime::valid;
    return out;
}

MyTable::MyTable() {
    SetSecureTransport(true);
    TableClient::Config(QStringLiteral("SSLEnabledProtocols=TLS1.2"));
}

MyTable::MyTable(const QString& account, const QString& key) {
    SetSecureTransport(true);
    SetAccount(account);
    SetAccessKey(key);
    TableClient::Config(QStringLiteral("SSLEnabledProtocols=TLS1.2"));
}

int MyTable::Query(const QString& filter) {
    m_strError.clear();
    // Without a partition key no query is sent, and -1 comes back with m_strError left empty.
    if (m_strPartitionKey.isEmpty())
        return -1;
    // Blanks travel as "%20"; a percent sign of the text itself as "%25",
    // so a typed "%20" stays what it was.
    QString query = filter;
    // The percent sign is escaped first, since the other order would turn the "%" of each "%20"
    // into "%25" too: "a b%" becomes "a%20b%25".
    query.replace(QLatin1Char('%'), QStringLiteral("%25"));
    query.replace(QLatin1Char(' '), QStringLiteral("%20"));
    if (const int err = Config(query)) {
        m_strError = KitError(err, LastError());
        return -1;
    }
    if (const int err = QueryEntities()) {
        m_strError = KitError(err, LastError());
        return -1;
    }
    return EntityCount();
}

int MyTable::SelectEntity(short i) {
    return TableClient::SelectEntity(i);
}

void MyTable::OnEntitySelected() {
    m_propertyIndex.clear();
    const int count = PropertyCount();
    // Indices above the int16 range are left out, so every stored index fits in a short; a
    // repeated name keeps the later index.
    for (int p = 0; p < count && p <= std::numeric_limits<int16_t>::max(); ++p)
        m_propertyIndex[PropertyName(p).toUtf8()] = static_cast<int16_t>(p);
}

bool MyTable::HasProperty(const QByteArray& name) const {
    return m_propertyIndex.count(name) != 0;
}

short MyTable::GetPropertyIndex(const QByteArray& name) const {
    const auto it = m_propertyIndex.find(name);
    return it == m_propertyIndex.end() ? short(-1) : it->second;
}

bool MyTable::ValueOf(const QByteArray& name, QByteArray& value) const {
    if (!HasProperty(name))
        return false;
    value = PropertyValue(GetPropertyIndex(name));
    return true;
}

void MyTable::GetString(const QByteArray& name, QString& out) const {
    QByteArray value;
    if (!ValueOf(name, value))
        return;
    QString text;
    // Stored text is decoded from UTF-8 first and only then unescaped, the reverse of SetString.
    Utf8ToCString(value, text);
    out = UnescapeCloudText(text);
}

void MyTable::GetLong(const QByteArray& name, int32_t& out) const {
    QByteArray value;
    if (ValueOf(name, value))
        out = LeadingInt(value);
}

void MyTable::GetShort(const QByteArray& name, int16_t& out) const {
    QByteArray value;
    if (ValueOf(name, value))
        out = static_cast<int16_t>(LeadingInt(value));
}

void MyTable::GetDouble(const QByteArray& name, double& out) const {
    QByteArray value;
    if (ValueOf(name, value))
        out = LeadingDouble(value);
}

void MyTable::GetBool(const QByteArray& name, bool& out) const {
    QByteArray value;
    if (!ValueOf(name, value))
        return;
    // A property stored as Edm.Boolean reads "true"/"false".
    const QByteArray v = value.trimmed().toLower();
    // Any other text reads as a number, so "1" is true, and "0" or text without digits is false.
    out = v == "true" ? true : v == "false" ? false : LeadingInt(value) != 0;
}

void MyTable::GetDate(const QByteArray& name, COleDateTime& out) const {
    QByteArray value;
    if (ValueOf(name, value))
        out = ParseCloudDate(QString::fromUtf8(value));
}

int MyTable::SetString(const QByteArray& name, const QString& text) {
    // Empty text adds no property and reports success.
    if (text.isEmpty())
        return 0;
    // The whole text is written: the service takes far more than a fixed
    // buffer would, so nothing is cut.
    const std::string utf8 = ToUtf8(EscapeCloudText(text));
    const int err = AddProperty(QString::fromUtf8(name), QStringLiteral("Edm.String"),
                                QByteArray(utf8.data(), static_cast<qsizetype>(utf8.size())));
    if (err)
        m_strError = KitError(err, LastError());
    return err;
}

int MyTable::SetInt(const QByteArray& name, int32_t value) {
    const int err =
        AddProperty(QString::fromUtf8(name), QStringLiteral("Edm.Int32"), QFormat("%d", value).toUtf8());
    if (err)
        m_strError = KitError(err, LastError());
    return err;
}

int MyTable::OnTableListed(const QString& name) {
    // Only the projects table sets the flag, and nothing here clears it; every name returns 0.
    if (name == QLatin1String("REMOTEOFFERCTA"))
        m_bListed = true;
    return 0;
}
