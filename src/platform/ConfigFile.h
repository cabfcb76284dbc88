#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// Reader of the configuration file format: 8-bit (Windows-1252) or UTF-16LE
// text without signature, told apart by the first line; "[NAME]" section
// headers and KEY=VALUE lines. Results go into the maps of ConfigMaps.h.

// Reads the decrypted file at `path`; false only when it cannot be opened.
bool ParseConfigFile(const QString& path);

// Parses configuration text held in memory (the usual way: the decrypted
// bytes never touch the disk).
void ParseConfigText(QByteArrayView bytes);

// True when `bytes` reads as configuration text: no control characters other
// than tab, carriage return and line feed, no bytes undefined in
// Windows-1252, and well-formed UTF-16 in the UTF-16 form. Decrypting with the
// wrong pass phrase or a damaged file gives random bytes, which fail this.
bool LooksLikeConfigText(QByteArrayView bytes);

// The file split into lines the way the parser sees them (before trimming).
QStringList ConfigTextLines(QByteArrayView bytes);

// Decimal integer in the manner of C's atoi: leading blanks, an optional sign,
// digits up to the first other character; no digits gives 0. Values outside
// the 32-bit range saturate.
qint32 ConfigAtoi(const QString& text);
