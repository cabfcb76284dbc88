#pragma once

#include <QString>

class QTextDocument;
class QFont;

// Rich-text cells: a cell value holding "{\" is RTF, drawn as formatted
// text. The reader keeps what a report cell uses: bold, italic, underline,
// font size, text colour, paragraph alignment, paragraphs and line breaks,
// tabs, 8-bit (\'hh, Windows-1252) and Unicode (\uN) characters; font,
// colour and style tables, pictures and other destinations are skipped.
bool IsRichText(const QString& value);

// Fills doc (cleared first) with the text of rtf in defaultFont; sizes in
// the RTF are in points like the font's.
void ReadRichText(const QString& rtf, QTextDocument& doc, const QFont& defaultFont);

// Padding between a cell's border and its text, 1/96 inch.
constexpr double kCellPaddingX = 3;
constexpr double kCellPaddingY = 1;

// Lays rtf out for a text width in 1/96 inch, as on a 96 dpi device; the
// height of the text in 1/96 inch. doc then draws in those units.
double LayoutRichText(const QString& rtf, const QFont& font, double width, QTextDocument& doc);

// The plain text of rtf (paragraphs separated by '\n').
QString RichTextPlain(const QString& rtf);
