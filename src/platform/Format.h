#pragma once

#include <QString>
#include <string>

// printf-style formatting into a string of any length. Numbers are written
// with the C locale whatever the user's locale is, so "%.2f" always gives a
// point as decimal separator.
std::string StrFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The same, as a QString; %s arguments are UTF-8 text.
QString QFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
