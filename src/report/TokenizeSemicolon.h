#pragma once

#include <QString>

// The next semicolon-separated field of text from position. At or beyond the
// end: empty. Otherwise the field runs to the next ';' (position moves just
// after it) or to the end; with no ';' left, position becomes the length plus
// two, or, when it started at 0 (the whole text is the field), the length
// plus one.
QString TokenizeSemicolon(const QString& text, qsizetype& position);

// A decimal integer at the start of text: optional sign, then digits up to
// the first other character; none gives 0.
int LeadingInt(QStringView text);
