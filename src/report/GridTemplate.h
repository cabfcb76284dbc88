#pragma once

#include "report/GridCell.h"

#include <QString>
#include <vector>

struct GridRow {
    double height = 20; // 1/96 inch
    std::vector<GridCell> cells; // one per column
    bool pageBreakBefore = false;
    int section = 0; // which appended template the row came from (print grid)
};

// A grid of rows and columns as a template file describes it: column widths,
// row heights, cells with value and style, covered ranges. Rows and columns
// are numbered from 1 as in the templates; an index outside throws
// CInvalidArgException.
class CGridTemplate {
public:
    std::vector<double> m_columnWidths; // 1/96 inch
    std::vector<GridRow> m_rows;
    QString m_fontFamily = QStringLiteral("DejaVu Sans");
    double m_fontSize = 9;

    int RowCount() const { return static_cast<int>(m_rows.size()); }
    int ColCount() const { return static_cast<int>(m_columnWidths.size()); }
    double Width() const;

    GridCell& Cell(int row, int col);
    const GridCell& Cell(int row, int col) const;
    GridRow& Row(int row);
    const GridRow& Row(int row) const;

    // Appends an empty row of the given height.
    GridRow& AddRow(double height);
    // Removes a row; covered ranges running through it shrink by one row.
    void RemoveRow(int row);
    // Inserts a row below `row` whose cells take the styles (not the values)
    // of that row; column spans of the row are repeated in the new one.
    void InsertRowCopyingStyles(int row);
    // Empties the grid.
    void Clear();
};
