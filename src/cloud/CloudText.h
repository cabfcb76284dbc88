#pragma once

#include <QByteArray>
#include <QString>
#include <string>

// Text conversions of every cloud call. Qt's UTF-8 codec keeps no shared
// state, so these are safe on any thread at once.

// Wide text to UTF-8; characters outside the Basic Multilingual Plane (a
// surrogate pair) become their 4-byte form, a lone surrogate becomes U+FFFD.
std::string ToUtf8(const QString& text);
// ToUtf8 copied into a caller's buffer of kCloudTextBuffer bytes, always
// terminated; a longer text is cut at a character boundary, never mid-way.
inline constexpr size_t kCloudTextBuffer = 1024;
void ToUtf8Buffer(const QString& text, char (&buffer)[kCloudTextBuffer]);
// UTF-8 to wide text; a malformed sequence becomes U+FFFD. Returns 0.
int Utf8ToCString(const QByteArray& utf8, QString& out);

// The three characters that stored string properties do not hold as such:
// "&" is kept as U+3236, "?" as U+3346 and "=" as U+3344.
QString EscapeCloudText(const QString& text);
QString UnescapeCloudText(const QString& text);
