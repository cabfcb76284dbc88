/*
 * Keeps a template grid as rows of cells, addressed 1-based with bounds checked through
 * CheckIndex, and edits rows while keeping covered ranges consistent. Removing a row shortens
 * ranges that pass through it and moves ranges anchored in it down one row. Inserting a row copies
 * styles and column spans but not values or row spans.
 */
#include "report/GridTemplate.h"

#include "platform/InvalidArg.h"

#include <numeric>

double CGridTemplate::Width() const {
    return std::accumulate(m_columnWidths.begin(), m_columnWidths.end(), 0.0);
}

GridRow& CGridTemplate::Row(int row) {
    // CheckIndex gets the 0-based index, so row 1 is m_rows[0] and row 0 becomes -1, which is
    // outside the range.
    CheckIndex(row - 1, m_rows.size());
    return m_rows[static_cast<size_t>(row - 1)];
}

const GridRow& CGridTemplate::Row(int row) const {
    CheckIndex(row - 1, m_rows.size());
    return m_rows[static_cast<size_t>(row - 1)];
}

GridCell& CGridTemplate::Cell(int row, int col) {
    GridRow& r = Row(row);
    CheckIndex(col - 1, r.cells.size());
    return r.cells[static_cast<size_t>(col - 1)];
}

const GridCell& CGridTemplate::Cell(int row, int col) const {
    const GridRow& r = Row(row);
    CheckIndex(col - 1, r.cells.size());
    return r.cells[static_cast<size_t>(col - 1)];
}

GridRow& CGridTemplate::AddRow(double height) {
    GridRow r;
    r.height = height;
    // A new row gets one cell per column, so Cell(row, col) is valid up to ColCount(); a grid
    // without columns gives rows with no cells.
    r.cells.resize(m_columnWidths.size());
    m_rows.push_back(std::move(r));
    return m_rows.back();
}

void CGridTemplate::RemoveRow(int row) {
    Row(row); // bounds check
    // Ranges anchored above that reach into this row lose one row.
    for (int r = 1; r < row; ++r) {
        for (GridCell& c : m_rows[static_cast<size_t>(r - 1)].cells) {
            // Example: a range anchored at row 2 with rowSpan 3 covers rows 2 to 4; removing row 4
            // gives 2 + 3 - 1 = 4 >= 4, so rowSpan becomes 2.
            if (c.rowSpan > 1 && r + c.rowSpan - 1 >= row)
                --c.rowSpan;
        }
    }
    // A range anchored in the removed row moves its anchor down when it
    // covers more rows, so the cells below are not left uncovered.
    auto& removed = m_rows[static_cast<size_t>(row - 1)].cells;
    // Only when a next row exists; removing the last row drops its ranges with it. The next row's
    // own spans are overwritten column by column.
    if (row < RowCount()) {
        auto& next = m_rows[static_cast<size_t>(row)].cells;
        for (size_t c = 0; c < removed.size() && c < next.size(); ++c) {
            if (removed[c].rowSpan > 1) {
                next[c].rowSpan = removed[c].rowSpan - 1;
                next[c].colSpan = removed[c].colSpan;
            }
        }
    }
    // The erase comes last because `removed` refers into the row being erased.
    m_rows.erase(m_rows.begin() + (row - 1));
}

void CGridTemplate::InsertRowCopyingStyles(int row) {
    const GridRow& src = Row(row);
    GridRow copy;
    copy.height = src.height;
    copy.section = src.section;
    copy.cells.resize(src.cells.size());
    for (size_t c = 0; c < src.cells.size(); ++c) {
        copy.cells[c].style = src.cells[c].style;
        copy.cells[c].colSpan = src.cells[c].colSpan;
    }
    // Index `row` places the copy directly below the 1-based row `row`; its cells keep empty
    // values and rowSpan 1.
    m_rows.insert(m_rows.begin() + row, std::move(copy));
}

void CGridTemplate::Clear() {
    m_columnWidths.clear();
    m_rows.clear();
}
