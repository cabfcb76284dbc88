#pragma once

#include <QColor>
#include <QString>
#include <Qt>

// Control id of a picture cell: its value is the path of the picture file.
constexpr int kBitmapControlId = 59144;
// Control id of a rich-text cell: its value is RTF, drawn formatted.
constexpr int kRichTextControlId = 59145;

// Border sides of a cell, combinable.
enum CellBorder : int { kBorderLeft = 1, kBorderTop = 2, kBorderRight = 4, kBorderBottom = 8, kBorderAll = 15 };

// How one cell looks. Sizes are in 1/96 inch, font sizes in points.
struct CellStyle {
    QColor background;  // invalid: no fill
    QColor textColor = Qt::black;
    QString fontFamily; // empty: the template's font
    double fontSize = 0; // 0: the template's size
    bool bold = false;
    bool italic = false;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    bool wrap = false;
    int borders = 0;     // CellBorder flags
    int control = 0;     // 0 text, kBitmapControlId picture, kRichTextControlId RTF
};

// One cell. rowSpan/colSpan > 1 on the top-left cell of a covered range.
struct GridCell {
    QString value;
    CellStyle style;
    int rowSpan = 1;
    int colSpan = 1;
};
