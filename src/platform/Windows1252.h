#pragma once

#include <QByteArray>
#include <QString>

// Windows-1252, the 8-bit code page of old project files and of the fan-file
// export. Bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D have no character and map to
// the C1 control of the same value, so every byte decodes and round-trips.
QString DecodeWindows1252(const char* bytes, qsizetype size);
inline QString DecodeWindows1252(const QByteArray& bytes) {
    return DecodeWindows1252(bytes.constData(), bytes.size());
}

// Characters without a Windows-1252 byte become '?'.
QByteArray EncodeWindows1252(const QString& text);
