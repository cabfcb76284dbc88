/*
 * Splits semicolon-separated text one field at a time, moving a position the caller holds, and
 * reads a signed decimal prefix as an int.
 */
#include "report/TokenizeSemicolon.h"

#include <limits>

QString TokenizeSemicolon(const QString& text, qsizetype& position) {
    if (position < 0 || position >= text.size())
        return QString();
    const qsizetype semi = text.indexOf(QLatin1Char(';'), position);
    if (semi >= 0) {
        QString field = text.mid(position, semi - position);
        position = semi + 1;
        return field;
    }
    QString field = text.mid(position);
    // Both results lie past the end, so the next call returns empty; e.g. "a;b" from 2 gives "b"
    // and position 5, "abc" from 0 gives position 4.
    position = position == 0 ? text.size() + 1 : text.size() + 2;
    return field;
}

int LeadingInt(QStringView text) {
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    long long value = 0;
    for (; i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i) {
        value = value * 10 + (text[i].unicode() - '0');
        // Saturate rather than overflow on absurd digit runs.
        if (value > std::numeric_limits<int>::max())
            value = std::numeric_limits<int>::max();
    }
    // A huge negative run such as "-99999999999" saturates to -2147483647.
    return static_cast<int>(negative ? -value : value);
}
