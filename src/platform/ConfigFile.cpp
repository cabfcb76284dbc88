/*
 * Turns configuration bytes into the global maps. ConfigTextLines picks the 8-bit or UTF-16LE
 * reading from the first bytes and splits the text into lines. ParseConfigText trims each line,
 * tracks the current section header and sends each KEY=VALUE pair to a map chosen by that section,
 * converting numbers with ConfigAtoi. ParseConfigFile only reads a whole file into memory first.
 * LooksLikeConfigText uses the same form test as the reader, so it judges the bytes in the form
 * they would be parsed in.
 */
#include "platform/ConfigFile.h"

#include "platform/ConfigMaps.h"

#include <QFile>
#include <QStringDecoder>
#include <limits>
#include <string>

namespace {

// A file saved as UTF-16LE without signature whose first line is a section
// header reads as a single "[" in 8-bit mode: the high byte of the first
// character ends the string.
bool IsUtf16Form(QByteArrayView bytes) {
    if (bytes.isEmpty() || bytes[0] != '[')
        return false;
    // A one-byte "[" also counts as UTF-16; it then holds no whole unit and yields no lines.
    return bytes.size() == 1 || bytes[1] == '\0' || bytes[1] == '\n';
}

// Lines end at a line feed; a line is cut at its first NUL as a C string
// would be. A final line feed does not start another line.
template <class Unit, class Decode> QStringList SplitLines(const Unit* p, qsizetype n, Decode decode) {
    QStringList lines;
    qsizetype start = 0;
    while (start < n) {
        qsizetype end = start;
        while (end < n && p[end] != Unit('\n'))
            ++end;
        // Bytes after a NUL up to the line feed are dropped, e.g. "A\0B\n" gives the line "A".
        qsizetype stop = start;
        while (stop < end && p[stop] != Unit(0))
            ++stop;
        lines.append(decode(p + start, stop - start));
        // Steps over the line feed. A carriage return from CRLF endings stays in the line until
        // TrimAscii removes it.
        start = end + 1;
    }
    return lines;
}

bool IsAsciiSpace(QChar c) {
    const char16_t u = c.unicode();
    // Tab, line feed, vertical tab, form feed and carriage return are 9 to 13, the range
    // '\t'..'\r'. Non-ASCII spaces do not count as blanks.
    return u == ' ' || (u >= '\t' && u <= '\r');
}

QString TrimAscii(const QString& s) {
    qsizetype b = 0, e = s.size();
    while (b < e && IsAsciiSpace(s[b]))
        ++b;
    while (e > b && IsAsciiSpace(s[e - 1]))
        --e;
    return s.mid(b, e - b);
}

bool IsAllowedControl(char16_t u) {
    // The only controls below 0x20 that LooksLikeConfigText accepts in text.
    return u == '\t' || u == '\r' || u == '\n';
}

} // namespace

QStringList ConfigTextLines(QByteArrayView bytes) {
    if (IsUtf16Form(bytes)) {
        // Halving rounds down, so the reader ignores an odd trailing byte.
        const qsizetype units = bytes.size() / 2;
        std::u16string text(static_cast<std::size_t>(units), u'\0');
        // Each unit is built low byte first by hand, so the result does not depend on host byte
        // order or alignment.
        for (qsizetype i = 0; i < units; ++i)
            text[static_cast<std::size_t>(i)] =
                static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                      (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
        return SplitLines(text.data(), units, [](const char16_t* p, qsizetype n) {
            return QString(reinterpret_cast<const QChar*>(p), n);
        });
    }
    QStringDecoder decoder("windows-1252");
    return SplitLines(bytes.data(), bytes.size(), [&decoder](const char* p, qsizetype n) {
        // Without a Windows-1252 codec, lines fall back to Latin-1, which differs from it only in
        // 0x80 to 0x9F.
        if (!decoder.isValid())
            return QString::fromLatin1(p, n);
        return QString(decoder.decode(QByteArrayView(p, n)));
    });
}

qint32 ConfigAtoi(const QString& text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && IsAsciiSpace(text[i]))
        ++i;
    bool negative = false;
    // Only one sign is taken: "+-5" stops at the '-' and gives 0.
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    qint64 value = 0;
    for (; i < n && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        value = value * 10 + (text[i].unicode() - u'0');
        // Capping at 2^31 while reading keeps the accumulator from overflowing on long digit runs
        // and still lets "-2147483648" come out exact. "99999999999" caps at 2147483648 and
        // returns 2147483647; its negative returns -2147483648.
        if (value > qint64(std::numeric_limits<qint32>::max()) + 1)
            value = qint64(std::numeric_limits<qint32>::max()) + 1;
    }
    if (negative)
        value = -value;
    if (value > std::numeric_limits<qint32>::max())
        return std::numeric_limits<qint32>::max();
    if (value < std::numeric_limits<qint32>::min())
        return std::numeric_limits<qint32>::min();
    return static_cast<qint32>(value);
}

void ParseConfigText(QByteArrayView bytes) {
    g_cfgStrings.clear();
    g_cfgPrintOffer.clear();
    g_cfgCtrlsToHide.clear();

    const QString kBrand = QStringLiteral("CFGBRAND");
    QString section;
    for (const QString& raw : ConfigTextLines(bytes)) {
        const QString line = TrimAscii(raw);
        // Lines before any header have an empty section and fall to the last branch, g_cfgNumbers.
        if (line.startsWith(u'[')) {
            const qsizetype close = line.indexOf(u']', 1);
            // A header without "]" takes the rest of the line as its name, e.g. "[CLOUD" selects
            // CLOUD. Text after "]" is ignored.
            section = close < 0 ? line.mid(1) : line.mid(1, close - 1);
            // Seeing the [CFGBRAND] header alone sets the brand number to 1; a BRANDCOMPANY line
            // in that section then replaces it.
            if (section == kBrand)
                g_cfgNumbers[kBrand] = 1;
            continue;
        }
        // The key keeps any blanks before the "="; the value is trimmed.
        const qsizetype eq = line.indexOf(u'=');
        // A line without "=" uses the whole trimmed line as its key, with an empty value.
        const QString key = eq < 0 ? line : line.left(eq);
        const QString value = eq < 0 ? QString() : TrimAscii(line.mid(eq + 1));

        if (section == kBrand) {
            if (key == QLatin1String("BRANDCOMPANY"))
                g_cfgNumbers[kBrand] = ConfigAtoi(value);
            else
                g_cfgStrings[QStringLiteral("CFGBRAND_") + key] = value;
        } else if (section == QLatin1String("CLOUD") || section == QLatin1String("REMOTE")) {
            g_cfgStrings[key] = value;
        } else if (section == QLatin1String("MENUITEMTODELETE")) {
            // In these two list sections keys are ignored and only values are appended, in file
            // order, duplicates included.
            g_cfgMenuItemsToDelete.append(ConfigAtoi(value));
        } else if (section == QLatin1String("SETAHU_CTRLSTOHIDE")) {
            g_cfgCtrlsToHide.append(ConfigAtoi(value));
        } else if (section == QLatin1String("PRINTOFFER")) {
            g_cfgPrintOffer[key] = ConfigAtoi(value);
        } else {
            // Any other section, known or not, feeds g_cfgNumbers. The section is not part of the
            // key, so the same key in two sections keeps the later value. Values pass through
            // ConfigAtoi, so "1.5" is stored as 1.
            g_cfgNumbers[key] = ConfigAtoi(value);
        }
    }
}

// An empty file still returns true and, like every parse, empties the string, print-offer and
// hidden-control tables.
bool ParseConfigFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    ParseConfigText(bytes);
    return true;
}

bool LooksLikeConfigText(QByteArrayView bytes) {
    if (IsUtf16Form(bytes)) {
        // The reader drops an odd trailing byte, but this check refuses it.
        if (bytes.size() % 2 != 0)
            return false;
        const qsizetype units = bytes.size() / 2;
        for (qsizetype i = 0; i < units; ++i) {
            const char16_t u = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                                     (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
            // Rejects C0 controls other than tab, CR and LF (NUL included), the C1 range 0x7F to
            // 0x9F, and the noncharacters U+FFFE and U+FFFF.
            if ((u < 0x20 && !IsAllowedControl(u)) || (u >= 0x7F && u <= 0x9F) || u == 0xFFFE || u == 0xFFFF)
                return false;
            // A high surrogate must be followed by a low one, and the pair is consumed as one
            // character. A low surrogate on its own fails.
            if (QChar::isHighSurrogate(u)) {
                if (i + 1 >= units)
                    return false;
                const char16_t next =
                    static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i + 2]) |
                                          (static_cast<unsigned char>(bytes[2 * i + 3]) << 8));
                if (!QChar::isLowSurrogate(next))
                    return false;
                ++i;
            } else if (QChar::isLowSurrogate(u)) {
                return false;
            }
        }
        return true;
    }
    // In the 8-bit form each byte is judged alone. 0x7F is DEL, and 0x81, 0x8D, 0x8F, 0x90 and
    // 0x9D have no character in Windows-1252.
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        if (b < 0x20 && !IsAllowedControl(b))
            return false;
        if (b == 0x7F || b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D)
            return false;
    }
    return true;
}
