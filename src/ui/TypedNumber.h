#pragma once

#include <QLocale>
#include <QString>
#include <optional>

// How a number field reads what the user typed: an optional leading minus,
// digits and at most one decimal separator, which may be the point or the
// interface language's own (the comma in Italian). Nothing else passes: no
// group separators, exponents, plus signs, "nan" or "inf". So a text is
// either read as the number it shows or refused, never read as another one.
struct TypedNumber {
    bool decimals = true; // a decimal separator may be typed
    bool negative = true; // a leading minus may be typed

    // The number of the text (blanks around it ignored); nothing for an empty
    // text and for text these rules refuse.
    std::optional<double> Read(const QString& text, const QLocale& locale) const;
    // True for text that is neither empty nor a number.
    bool Refuses(const QString& text, const QLocale& locale) const {
        return !text.trimmed().isEmpty() && !Read(text, locale);
    }

    // The shortest text of a finite value that Read gives back as the same
    // value: digits and a point, never an exponent (which Read refuses).
    static QString PlainText(double value);
};
