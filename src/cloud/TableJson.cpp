/*
 * Converts between the table service's JSON and TableEntity: it parses entity lists and single
 * entities, lists table names, checks typed values and writes an entity back. Parsing goes through
 * QJsonDocument plus a separate raw scan, FractionalNumbers, whose per-object results are matched
 * to entities by position. ToEntity and ToProperty then turn each member into a typed property.
 * Writing reverses this, sending Int32, Double and Boolean as JSON numbers and booleans and every
 * other type as a string, each non-string property with its "@odata.type" annotation.
 */
#include "cloud/TableJson.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QSet>
#include <QVariant>
#include <cmath>
#include <limits>

namespace {

const QString kTypeSuffix = QStringLiteral("@odata.type");

// The service writes a whole-number Edm.Double as "1234.0" without a type
// annotation, and a JSON parser keeps no trace of the ".0". So the raw text is
// scanned once: for every object at `entityDepth` (1 for a single entity, 2
// for the members of "value"), the names whose number has a fraction or an
// exponent.
std::vector<QSet<QString>> FractionalNumbers(const QByteArray& json, int entityDepth) {
    std::vector<QSet<QString>> out;
    int depth = 0;
    QString key;
    const qsizetype n = json.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = json[i];
        // A string is skipped whole, stepping over each escaped character, and it is taken as a
        // member name only when a colon follows it.
        if (c == '"') {
            const qsizetype start = i;
            for (++i; i < n && json[i] != '"'; ++i)
                if (json[i] == '\\')
                    ++i;
            qsizetype j = i + 1;
            while (j < n && (json[j] == ' ' || json[j] == '\t' || json[j] == '\n' || json[j] == '\r'))
                ++j;
            if (j < n && json[j] == ':' && i < n) {
                // The raw quoted text is parsed as a one-element JSON array so that escapes such
                // as \" in the name are decoded.
                const QJsonDocument d = QJsonDocument::fromJson("[" + json.mid(start, i - start + 1) + "]");
                key = d.array().at(0).toString();
            }
        } else if (c == '{') {
            // A new set starts at each object that opens at entityDepth, so the n-th set belongs
            // to the n-th object at that depth.
            if (++depth == entityDepth)
                out.emplace_back();
        } else if (c == '}') {
            --depth;
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            bool fractional = false;
            // The number's characters are consumed; any '.', 'e' or 'E' marks it fractional, so
            // 1234.0 and 1e3 are fractional and 1234 is not.
            for (; i < n && (json[i] == '-' || json[i] == '+' || json[i] == '.' || json[i] == 'e' ||
                             json[i] == 'E' || (json[i] >= '0' && json[i] <= '9'));
                 ++i)
                fractional = fractional || json[i] == '.' || json[i] == 'e' || json[i] == 'E';
            // Steps back so that the loop's increment lands on the first character after the
            // number.
            --i;
            // The name recorded is the last member name seen, which at entity depth is the name of
            // this number's own member.
            if (fractional && depth == entityDepth && !out.empty())
                out.back().insert(key);
        }
    }
    return out;
}

QByteArray DoubleText(double v) {
    if (std::isnan(v))
        return "NaN";
    if (std::isinf(v))
        return v > 0 ? "Infinity" : "-Infinity";
    // Whole values print without decimals or exponent, so 1234.0 gives "1234"; other values print
    // in their shortest form, e.g. 0.1 gives "0.1".
    if (v == std::trunc(v) && std::fabs(v) < 9007199254740992.0) // whole and exact: no exponent
        return QByteArray::number(static_cast<qint64>(v));
    return QByteArray::number(v, 'g', QLocale::FloatingPointShortest);
}

// One property from its JSON value and its type annotation (may be empty).
bool ToProperty(const QString& name, const QJsonValue& v, QString type, bool fractional, TableProperty& p) {
    p.name = name;
    switch (v.type()) {
    case QJsonValue::String:
        if (type.isEmpty())
            type = QStringLiteral("Edm.String");
        p.value = v.toString().toUtf8();
        break;
    case QJsonValue::Bool:
        if (type.isEmpty())
            type = QStringLiteral("Edm.Boolean");
        p.value = v.toBool() ? "true" : "false";
        break;
    case QJsonValue::Double: {
        // An integer literal stays an integer; a fraction or exponent, or an
        // annotation, makes it a double.
        const QVariant var = v.toVariant();
        // A number whose raw text had a fraction is never integral, even when its value is whole,
        // so 1234.0 becomes Edm.Double with the value "1234".
        const bool integral =
            !fractional && (var.typeId() == QMetaType::LongLong || var.typeId() == QMetaType::Int);
        // Without an annotation, integers within the qint32 range become Edm.Int32, and larger
        // ones such as 5000000000 become Edm.Double.
        if (type.isEmpty()) {
            if (integral && var.toLongLong() >= std::numeric_limits<qint32>::min() &&
                var.toLongLong() <= std::numeric_limits<qint32>::max())
                type = QStringLiteral("Edm.Int32");
            else
                type = QStringLiteral("Edm.Double");
        }
        // Integral values keep their exact digits under any annotation except Edm.Double;
        // everything else goes through DoubleText.
        if (integral && type != QLatin1String("Edm.Double"))
            p.value = QByteArray::number(var.toLongLong());
        else
            p.value = DoubleText(v.toDouble());
        break;
    }
    case QJsonValue::Null:
        // The service never sends nulls; a property without a value is skipped.
        return false;
    default:
        // Arrays and objects yield no property.
        return false;
    }
    // A string with an annotation keeps the annotated type, e.g. "5" annotated Edm.Int64 stays
    // Edm.Int64 with the value "5".
    p.type = type;
    return true;
}

bool ToEntity(const QJsonObject& o, const QSet<QString>& fractional, TableEntity& e) {
    // The entity is reset first, so nothing from an earlier parse survives.
    e = TableEntity();
    for (auto it = o.begin(); it != o.end(); ++it) {
        const QString key = it.key();
        if (key == QLatin1String("PartitionKey")) {
            e.partitionKey = it.value().toString();
        } else if (key == QLatin1String("RowKey")) {
            e.rowKey = it.value().toString();
        } else if (key == QLatin1String("odata.etag")) {
            e.etag = it.value().toString().toUtf8();
        } else if (key == QLatin1String("Timestamp") || key.startsWith(QLatin1String("odata.")) ||
                   key.endsWith(kTypeSuffix) || key.contains(QLatin1Char('@'))) {
            continue;
        } else {
            TableProperty p;
            if (ToProperty(key, it.value(), o.value(key + kTypeSuffix).toString(), fractional.contains(key),
                           p))
                e.properties.push_back(std::move(p));
        }
    }
    // Always true: a member that cannot become a property is dropped rather than failing the
    // entity.
    return true;
}

} // namespace

const TableProperty* TableEntity::Find(const QString& name) const {
    // Names are compared exactly, case included.
    for (const auto& p : properties)
        if (p.name == name)
            return &p;
    return nullptr;
}

void TableEntity::Set(const TableProperty& property) {
    for (auto& p : properties)
        if (p.name == property.name) {
            p = property;
            return;
        }
    properties.push_back(property);
}

namespace {

// The "value" array of a service reply listing entities or tables.
bool ValueArray(const QByteArray& json, QJsonArray& items) {
    QJsonParseError err;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &err);
    // Parse errors, a root that is not an object, and a missing or non-array "value" all fail.
    if (err.error != QJsonParseError::NoError || !doc.isObject())
        return false;
    const QJsonValue value = doc.object().value(QStringLiteral("value"));
    if (!value.isArray())
        return false;
    items = value.toArray();
    return true;
}

} // namespace

namespace TableJson {

bool ParseEntityList(const QByteArray& json, std::vector<TableEntity>& out) {
    out.clear();
    QJsonArray items;
    if (!ValueArray(json, items))
        return false;
    // Depth 2 finds each object inside "value"; sets are matched to items by index, and an item
    // without a set gets an empty one.
    const std::vector<QSet<QString>> fractional = FractionalNumbers(json, 2);
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QJsonValue item = items.at(i);
        // A single non-object item fails the whole page and leaves out empty.
        if (!item.isObject()) {
            out.clear();
            return false;
        }
        TableEntity e;
        ToEntity(item.toObject(), size_t(i) < fractional.size() ? fractional[size_t(i)] : QSet<QString>(), e);
        out.push_back(std::move(e));
    }
    return true;
}

bool ParseEntity(const QByteArray& json, TableEntity& out) {
    QJsonParseError err;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &err);
    if (err.error != QJsonParseError::NoError || !doc.isObject())
        return false;
    const std::vector<QSet<QString>> fractional = FractionalNumbers(json, 1);
    // Depth 1 is the root object, whose set is the first one.
    return ToEntity(doc.object(), fractional.empty() ? QSet<QString>() : fractional.front(), out);
}

bool ParseTableNames(const QByteArray& json, std::vector<QString>& out) {
    out.clear();
    QJsonArray items;
    if (!ValueArray(json, items))
        return false;
    for (const QJsonValue& item : items) {
        const QJsonValue name = item.toObject().value(QStringLiteral("TableName"));
        // An item that is not an object or has no string TableName fails the page, leaving out
        // empty.
        if (!name.isString()) {
            out.clear();
            return false;
        }
        out.push_back(name.toString());
    }
    return true;
}

bool IsValidValue(const QString& type, const QByteArray& value) {
    // String, Guid and Binary accept any bytes.
    if (type == QLatin1String("Edm.String") || type == QLatin1String("Edm.Guid") ||
        type == QLatin1String("Edm.Binary"))
        return true;
    if (type == QLatin1String("Edm.Int32")) {
        bool ok = false;
        // Surrounding blanks are allowed: " 12 " is a valid Int32, while "12abc" and "3000000000"
        // are not.
        value.trimmed().toInt(&ok);
        return ok;
    }
    if (type == QLatin1String("Edm.Int64")) {
        bool ok = false;
        value.trimmed().toLongLong(&ok);
        return ok;
    }
    if (type == QLatin1String("Edm.Double")) {
        const QByteArray v = value.trimmed();
        // The three special words are accepted only exactly as written; WriteEntity sends them as
        // strings.
        if (v == "NaN" || v == "Infinity" || v == "-Infinity")
            return true;
        bool ok = false;
        v.toDouble(&ok);
        return ok;
    }
    if (type == QLatin1String("Edm.Boolean")) {
        const QByteArray v = value.trimmed().toLower();
        // Case is ignored and 1 and 0 are accepted, so "TRUE" is valid.
        return v == "true" || v == "false" || v == "1" || v == "0";
    }
    if (type == QLatin1String("Edm.DateTime"))
        return QDateTime::fromString(QString::fromLatin1(value.trimmed()), Qt::ISODateWithMs).isValid();
    // Other type names, including case variants such as "edm.int32", are refused.
    return false;
}

QByteArray WriteEntity(const TableEntity& entity) {
    QJsonObject o;
    o.insert(QStringLiteral("PartitionKey"), entity.partitionKey);
    o.insert(QStringLiteral("RowKey"), entity.rowKey);
    for (const auto& p : entity.properties) {
        // Values are trimmed for every type except Edm.String, whose text is sent exactly as
        // stored.
        const QByteArray v = p.value.trimmed();
        if (p.type == QLatin1String("Edm.String")) {
            o.insert(p.name, QString::fromUtf8(p.value));
            continue;
        }
        if (p.type == QLatin1String("Edm.Int32")) {
            o.insert(p.name, v.toInt());
        } else if (p.type == QLatin1String("Edm.Double")) {
            if (v == "NaN" || v == "Infinity" || v == "-Infinity")
                o.insert(p.name, QString::fromLatin1(v));
            else
                o.insert(p.name, v.toDouble());
        } else if (p.type == QLatin1String("Edm.Boolean")) {
            // Matches IsValidValue: "TRUE" and "1" write true, and any other text writes false.
            o.insert(p.name, v.toLower() == "true" || v == "1");
        } else {
            // Int64, DateTime, Guid, Binary travel as strings.
            o.insert(p.name, QString::fromUtf8(v));
        }
        // Edm.String properties skip this line and so go without an annotation.
        o.insert(p.name + kTypeSuffix, p.type);
    }
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

} // namespace TableJson
