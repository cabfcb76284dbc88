#pragma once

#include <QFont>
#include <QSizeF>
#include <vector>

class CPrnGridView;
struct GridCell;
struct PrintSection;
class QPagedPaintDevice;
class QPaintDevice;
class QPainter;

// The rows [firstRow, endRow) of the print grid (0-based) on one page.
struct ReportPage {
    int firstRow = 0;
    int endRow = 0;
};

// Lays the print grid out on pages and paints them. Lengths are in 1/96 inch;
// a report wider than the page between its margins is shrunk to fit.
class ReportPainter {
public:
    explicit ReportPainter(CPrnGridView& view);

    // The page breaks for a page of the given size (1/96 inch).
    std::vector<ReportPage> Paginate(QSizeF page) const;
    // The factor by which the grid is drawn (1, or less for a wide grid).
    double FitFactor(QSizeF page) const;
    // Height kept free above the bottom margin for the footer.
    static constexpr double kFooterHeight = 30;

    // Grows each row to the plain text of its cells as the device sets it: a
    // wrapping cell to its wrapped lines, any other to its lines. Rows only
    // grow; cells spanning several rows leave them as they are.
    void FitTextRows(const QPaintDevice& device);
    // Paints every page; the number of pages, 0 when nothing could be painted.
    int Paint(QPagedPaintDevice& device);
    void PaintPage(QPainter& painter, QSizeF page, const ReportPage& range, int pageNumber, int pageCount);

private:
    // The font a plain-text cell of a section is painted with.
    QFont CellFont(const GridCell& cell, const PrintSection& section, const QPaintDevice& device) const;
    double Top() const;
    double Left() const;
    double Bottom() const;
    double Right() const;
    void PaintFooter(QPainter& painter, QSizeF page, int pageNumber, int pageCount);

    CPrnGridView& m_view;
};
