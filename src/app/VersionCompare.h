#pragma once

#include <QString>

// Compares two dotted version texts number by number ("1.10.0" is above
// "1.9.3"); missing parts count as 0, so "1.2" equals "1.2.0.0". A part that
// is not a number counts as 0, and a leading minus sign (the databases'
// error codes such as "-22") is kept. Negative when a < b, 0 when equal,
// positive when a > b.
int CompareVersions(const QString& a, const QString& b);
