#pragma once

#include <QString>

// A value as display text with four significant digits (at most four
// decimals, none from 1000 up). With exponentAllowed, values closer to zero
// than 0.001 are written as 1.2346e-04, and those closer than 1e-8 as "0".
// NaN and infinities are written as "nan", "inf" and "-inf".
QString FormatNumber(double value, bool exponentAllowed);

// value rounded to decimals decimals (negative decimals count as 0; more
// than 300 leave the value as it is).
// Negative values round like their magnitude: RoundTo(-x, n) ==
// -RoundTo(x, n). NaN and infinities come back unchanged.
double RoundTo(double value, int decimals);
