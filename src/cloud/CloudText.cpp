/*
 * Converts text between QString and UTF-8 for cloud calls, and swaps the three characters "&", "?"
 * and "=" with their stored forms and back.
 */
#include "cloud/CloudText.h"

#include <cstring>

namespace {

constexpr char16_t kAmp = 0x3236;
constexpr char16_t kQuestion = 0x3346;
constexpr char16_t kEquals = 0x3344;

} // namespace

std::string ToUtf8(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return std::string(utf8.constData(), static_cast<size_t>(utf8.size()));
}

void ToUtf8Buffer(const QString& text, char (&buffer)[kCloudTextBuffer]) {
    const std::string utf8 = ToUtf8(text);
    size_t n = utf8.size();
    // Example: 1022 ASCII bytes, then a three-byte character at bytes 1022 to 1024. n starts at
    // 1023, byte 1023 continues a character, so n falls to 1022 and that character is left out
    // whole.
    if (n > kCloudTextBuffer - 1) {
        n = kCloudTextBuffer - 1;
        // Step back over continuation bytes so no character is split.
        while (n > 0 && (static_cast<unsigned char>(utf8[n]) & 0xC0) == 0x80)
            --n;
    }
    std::memcpy(buffer, utf8.data(), n);
    buffer[n] = '\0';
}

int Utf8ToCString(const QByteArray& utf8, QString& out) {
    out = QString::fromUtf8(utf8);
    return 0;
}

QString EscapeCloudText(const QString& text) {
    QString s = text;
    s.replace(QLatin1Char('&'), QChar(kAmp));
    s.replace(QLatin1Char('?'), QChar(kQuestion));
    s.replace(QLatin1Char('='), QChar(kEquals));
    return s;
}

QString UnescapeCloudText(const QString& text) {
    QString s = text;
    s.replace(QChar(kAmp), QLatin1Char('&'));
    s.replace(QChar(kQuestion), QLatin1Char('?'));
    s.replace(QChar(kEquals), QLatin1Char('='));
    return s;
}
