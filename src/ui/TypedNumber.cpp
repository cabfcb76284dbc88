/*
 * Checks the typed text character by character against the decimals and negative switches while
 * copying it into a form with a point as the separator. It then converts that copy in the C
 * locale, so the user's locale cannot read it a second way. PlainText writes a value back in the
 * same point form.
 */
#include "ui/TypedNumber.h"

#include <cmath>

std::optional<double> TypedNumber::Read(const QString& text, const QLocale& locale) const {
    const QString t = text.trimmed();
    const QString separator = locale.decimalPoint();
    QString plain; // the text with a point for its decimal separator
    plain.reserve(t.size());
    bool digit = false, point = false;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c >= u'0' && c <= u'9') {
            digit = true;
            plain += c;
        } else if (c == u'-' && i == 0 && negative) {
            plain += c;
        } else if ((c == u'.' || QString(c) == separator) && decimals && !point) {
            point = true;
            plain += u'.';
        } else {
            return std::nullopt;
        }
    }
    // A lone "-" or decimal separator has no digit and is refused.
    if (!digit)
        return std::nullopt;
    bool ok = false;
    // In an Italian locale "1,5" arrives here as "1.5" and reads as 1.5.
    const double v = QLocale::c().toDouble(plain, &ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

QString TypedNumber::PlainText(double value) {
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}
