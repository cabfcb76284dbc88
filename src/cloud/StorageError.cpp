/*
 * Turns the body of a failed storage reply into a code and a one-line message, then picks the text
 * to show the user. FromBody chooses JSON or XML parsing by the first non-blank byte of the body.
 * Text falls back from the message to the code, then to the code header, then to the HTTP status.
 */
#include "cloud/StorageError.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QXmlStreamReader>

namespace {

// Keeps the text up to the first newline, trimmed, so "a\nb" gives "a"; text without a newline is
// trimmed whole.
QString FirstLine(const QString& text) {
    const qsizetype nl = text.indexOf(QLatin1Char('\n'));
    return (nl < 0 ? text : text.left(nl)).trimmed();
}

} // namespace

StorageError StorageError::FromBody(const QByteArray& body) {
    StorageError e;
    const QByteArray trimmed = body.trimmed();
    if (trimmed.startsWith('{')) {
        const QJsonObject root = QJsonDocument::fromJson(trimmed).object();
        // The "odata.error" object is tried first, and "error" only when that one is missing or
        // empty; unparsable JSON yields empty objects, so both fields stay empty.
        QJsonObject err = root.value(QStringLiteral("odata.error")).toObject();
        if (err.isEmpty())
            err = root.value(QStringLiteral("error")).toObject();
        e.code = err.value(QStringLiteral("code")).toString();
        const QJsonValue message = err.value(QStringLiteral("message"));
        // The message may be an object whose "value" member holds the text, or a plain string.
        e.message =
            FirstLine(message.isObject() ? message.toObject().value(QStringLiteral("value")).toString()
                                         : message.toString());
    } else if (trimmed.startsWith('<')) {
        QXmlStreamReader xml(trimmed);
        while (!xml.atEnd() && !xml.hasError()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == QLatin1String("Code"))
                e.code = xml.readElementText().trimmed();
            else if (xml.name() == QLatin1String("Message"))
                e.message = FirstLine(xml.readElementText());
        }
    }
    return e;
}

QString StorageError::Text(const QByteArray& body, const QByteArray& codeHeader, long status) {
    const StorageError e = FromBody(body);
    if (!e.message.isEmpty())
        return e.message;
    if (!e.code.isEmpty())
        return e.code;
    if (!codeHeader.isEmpty())
        return QString::fromUtf8(codeHeader);
    return QStringLiteral("HTTP status %1").arg(status);
}
