/*
 * Paints the print grid onto a paged device in 1/96-inch units. Paint first grows rows whose plain
 * text needs more height, then paginates, then paints each page under a scale from 1/96 inch to
 * device pixels. A single fit factor shrinks every section alike when the widest section exceeds
 * the printable width. Pagination and painting apply the same factor to row heights. Pages keep a
 * template together when it fits on one page, honour forced breaks, and reserve a footer band
 * whose two lines expand $P and $N to the page number and count.
 */
#include "report/ReportPainter.h"

#include "report/PrintFont.h"
#include "report/PrnGridView.h"
#include "report/RichText.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextDocument>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

namespace {

// Points as the painter's units are 1/96 inch while the device resolves
// fonts at its own resolution.
QFont MakeFont(const QString& family, double points, bool bold, bool italic, const QPaintDevice& device) {
    // Example: on a 300 dpi device a 9 pt font is asked for at 9 * 96 / 300 = 2.88 pt, and the
    // painter's 300/96 scale brings it back to 9 pt. A device reporting no dpi counts as 96, so no
    // correction.
    const int dpi = device.logicalDpiY() > 0 ? device.logicalDpiY() : 96;
    QFont font = PrintFont(family, points * 96.0 / dpi);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

// The text area of a plain-text cell inside its rectangle.
QRectF TextRect(const QRectF& cell) {
    return cell.adjusted(kCellPaddingX, kCellPaddingY, -kCellPaddingX, -kCellPaddingY);
}

int TextFlags(const CellStyle& style) {
    // Alignment and optional word wrap combine into the one flag word that drawText and
    // boundingRect take.
    return static_cast<int>(style.align) | (style.wrap ? Qt::TextWordWrap : 0);
}

// Each line of a text that is wider than `width` ends in "…".
QString ElideLines(const QString& text, const QFontMetricsF& metrics, double width) {
    QStringList lines = text.split(QLatin1Char('\n'));
    // Each line is elided on its own, so a multi-line value keeps its line breaks.
    for (QString& line : lines)
        line = metrics.elidedText(line, Qt::ElideRight, width);
    return lines.join(QLatin1Char('\n'));
}

QString ExpandFooter(QString text, int page, int pages) {
    // Example: "Page $P of $N" on page 2 of 5 gives "Page 2 of 5".
    text.replace(QLatin1String("$P"), QString::number(page));
    text.replace(QLatin1String("$N"), QString::number(pages));
    return text;
}

} // namespace

ReportPainter::ReportPainter(CPrnGridView& view) : m_view(view) {}

// Margins are distances on paper in 1/96 inch, whatever the screen.
double ReportPainter::Top() const {
    return m_view.Margins().top;
}
double ReportPainter::Left() const {
    return m_view.Margins().left;
}
double ReportPainter::Bottom() const {
    return m_view.Margins().bottom;
}
double ReportPainter::Right() const {
    return m_view.Margins().right;
}

QFont ReportPainter::CellFont(const GridCell& cell, const PrintSection& section,
                              const QPaintDevice& device) const {
    const CellStyle& st = cell.style;
    // The style's family and size win; an empty family or a size of 0 falls back to the section's.
    return MakeFont(st.fontFamily.isEmpty() ? section.fontFamily : st.fontFamily,
                    st.fontSize > 0 ? st.fontSize : section.fontSize, st.bold, st.italic, device);
}

void ReportPainter::FitTextRows(const QPaintDevice& device) {
    const auto& rows = m_view.Rows();
    for (size_t r = 0; r < rows.size(); ++r) {
        const GridRow& row = rows[r];
        const PrintSection& section = m_view.Sections().at(static_cast<size_t>(row.section));
        double needed = 0;
        for (size_t c = 0; c < row.cells.size(); ++c) {
            const GridCell& cell = row.cells[c];
            // Skipped: empty cells, pictures and rich text (fitted elsewhere), and anchors of
            // vertical ranges, whose height is shared by several rows.
            if (cell.value.isEmpty() || cell.style.control != 0 || cell.rowSpan > 1)
                continue;
            const QFontMetricsF metrics(CellFont(cell, section, device), &device);
            // A height of 1e6 leaves the bounding box free to grow, so only the width minus
            // padding limits wrapping.
            const QRectF room = TextRect(QRectF(0, 0, section.CellWidth(c, cell.colSpan), 1e6));
            const QRectF text = metrics.boundingRect(room, TextFlags(cell.style), cell.value);
            needed = std::max(needed, text.height() + 2 * kCellPaddingY);
        }
        // Rows only grow here: a row taller than its text keeps its height, and the new height is
        // stored in the view.
        if (needed > row.height)
            m_view.SetRowHeight(static_cast<int>(r), std::ceil(needed));
    }
}

double ReportPainter::FitFactor(QSizeF page) const {
    // Example: a page 794 wide with margins of 48 leaves 698; a widest section of 872 gives 698 /
    // 872 ≈ 0.80, applied to narrower sections too.
    const double available = page.width() - Left() - Right();
    double widest = 0;
    for (const PrintSection& s : m_view.Sections())
        widest = std::max(widest, s.Width());
    // No sections, a page narrower than its margins, or a grid that already fits all give 1, which
    // means no scaling.
    if (widest <= 0 || available <= 0 || widest <= available)
        return 1.0;
    return available / widest;
}

std::vector<ReportPage> ReportPainter::Paginate(QSizeF page) const {
    std::vector<ReportPage> pages;
    const auto& rows = m_view.Rows();
    const double k = FitFactor(page);
    // The footer band is kept free on every page, even when both footer texts are empty.
    const double available = page.height() - Top() - Bottom() - kFooterHeight;
    ReportPage current;
    double used = 0;
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const GridRow& row = rows[static_cast<size_t>(i)];
        const double h = row.height * k;
        // The first row of a page is always placed, even when taller than the page, so pagination
        // always moves on.
        const bool pageHasRows = current.endRow > current.firstRow;
        // A template that fits on a page is not split: its heading stays
        // with what follows it.
        bool keepTogether = false;
        // Only at a template boundary is the rest of that template measured. Example: with 1000
        // available and 700 used, a template of 400 fits a page but not the rest, so it starts a
        // new page; a template of 1200 is split instead.
        if (pageHasRows && rows[static_cast<size_t>(i) - 1].section != row.section) {
            double sectionHeight = 0;
            for (size_t j = static_cast<size_t>(i); j < rows.size() && rows[j].section == row.section; ++j)
                sectionHeight += rows[j].height * k;
            keepTogether = sectionHeight <= available && used + sectionHeight > available;
        }
        if (pageHasRows && (row.pageBreakBefore || keepTogether || used + h > available)) {
            pages.push_back(current);
            // The new page starts empty at row i; endRow is one past its last row.
            current = ReportPage{i, i};
            used = 0;
        }
        current.endRow = i + 1;
        used += h;
    }
    if (current.endRow > current.firstRow)
        pages.push_back(current);
    return pages;
}

int ReportPainter::Paint(QPagedPaintDevice& device) {
    FitTextRows(device);
    // Page size in 1/96 inch: device pixels divided by dpi/96.
    const std::vector<ReportPage> pages = [&] {
        const double sx = device.logicalDpiX() / 96.0;
        const double sy = device.logicalDpiY() / 96.0;
        return Paginate(QSizeF(device.width() / sx, device.height() / sy));
    }();
    // With no pages the painter is never begun, so nothing is drawn.
    if (pages.empty())
        return 0;
    QPainter painter;
    if (!painter.begin(&device))
        return 0;
    const double sx = device.logicalDpiX() / 96.0;
    const double sy = device.logicalDpiY() / 96.0;
    const QSizeF page(device.width() / sx, device.height() / sy);
    for (size_t p = 0; p < pages.size(); ++p) {
        // The first page exists once painting begins; each later page needs newPage, and a failed
        // one stops painting the pages after it.
        if (p > 0 && !device.newPage())
            break;
        painter.save();
        // Scaling by dpi/96 lets PaintPage work in 1/96 inch; save and restore keep the scale from
        // piling up across pages.
        painter.scale(sx, sy);
        PaintPage(painter, page, pages[p], static_cast<int>(p) + 1, static_cast<int>(pages.size()));
        painter.restore();
    }
    painter.end();
    return static_cast<int>(pages.size());
}

void ReportPainter::PaintPage(QPainter& painter, QSizeF page, const ReportPage& range, int pageNumber,
                              int pageCount) {
    const auto& rows = m_view.Rows();
    const auto& sections = m_view.Sections();
    const double k = FitFactor(page);
    const QPaintDevice& device = *painter.device();

    // Row tops on this page, in grid units before the fit factor.
    std::vector<double> top(static_cast<size_t>(range.endRow - range.firstRow) + 1, 0.0);
    for (int r = range.firstRow; r < range.endRow; ++r)
        top[static_cast<size_t>(r - range.firstRow) + 1] =
            top[static_cast<size_t>(r - range.firstRow)] + rows[static_cast<size_t>(r)].height;

    // Cells inside a covered range (from any row, also of an earlier page)
    // are not drawn on their own.
    std::set<std::pair<int, int>> covered;
    // Scanning from row 0 catches ranges anchored on earlier pages that reach onto this one; cells
    // are keyed by absolute row and column.
    for (int r = 0; r < range.endRow; ++r) {
        const GridRow& row = rows[static_cast<size_t>(r)];
        for (int c = 0; c < static_cast<int>(row.cells.size()); ++c) {
            const GridCell& cell = row.cells[static_cast<size_t>(c)];
            if (cell.rowSpan <= 1 && cell.colSpan <= 1)
                continue;
            for (int dr = 0; dr < cell.rowSpan; ++dr)
                for (int dc = 0; dc < cell.colSpan; ++dc)
                    if (dr || dc)
                        covered.insert({r + dr, c + dc});
        }
    }

    painter.save();
    painter.translate(Left(), Top());
    // Margins are applied unscaled; only the grid shrinks by the fit factor.
    painter.scale(k, k);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    for (int r = range.firstRow; r < range.endRow; ++r) {
        const GridRow& row = rows[static_cast<size_t>(r)];
        const PrintSection& section = sections.at(static_cast<size_t>(row.section));
        const double y = top[static_cast<size_t>(r - range.firstRow)];
        double x = 0;
        for (int c = 0; c < static_cast<int>(row.cells.size()); ++c) {
            const double cx = x;
            // x advances for covered cells too, so later columns stay aligned.
            x += section.columnWidths.at(static_cast<size_t>(c));
            if (covered.count({r, c}))
                continue;
            const GridCell& cell = row.cells[static_cast<size_t>(c)];
            double w = 0;
            for (int dc = 0; dc < cell.colSpan && c + dc < static_cast<int>(section.columnWidths.size());
                 ++dc)
                w += section.columnWidths[static_cast<size_t>(c + dc)];
            // A range running past the page is cut at the page's last row; e.g. an anchor on the
            // page's last row with rowSpan 3 gets only that row's height.
            const int lastRow = std::min(range.endRow, r + cell.rowSpan);
            const double h = top[static_cast<size_t>(lastRow - range.firstRow)] - y;
            const QRectF rect(cx, y, w, h);
            const CellStyle& st = cell.style;
            if (st.background.isValid())
                painter.fillRect(rect, st.background);
            if (st.control == kBitmapControlId) {
                // The cell value is the picture file path the bitmap control draws.
                m_view.BitmapControl().Draw(painter, rect, cell.value);
            } else if (st.control == kRichTextControlId) {
                // Rich text takes PrintFont directly, without MakeFont's dpi correction or the
                // style's bold and italic, the same font FitRichTextRows measured with.
                const QFont font = PrintFont(st.fontFamily.isEmpty() ? section.fontFamily : st.fontFamily,
                                             st.fontSize > 0 ? st.fontSize : section.fontSize);
                QTextDocument text;
                LayoutRichText(cell.value, font, rect.width() - 2 * kCellPaddingX, text);
                painter.save();
                painter.setClipRect(rect, Qt::IntersectClip);
                painter.translate(rect.left() + kCellPaddingX, rect.top() + kCellPaddingY);
                text.drawContents(&painter);
                painter.restore();
            } else if (!cell.value.isEmpty()) {
                const QFont font = CellFont(cell, section, device);
                painter.setFont(font);
                painter.setPen(st.textColor);
                const QRectF textRect = TextRect(rect);
                // A line that does not fit its cell ends visibly.
                const QString text =
                    st.wrap ? cell.value
                            : ElideLines(cell.value, QFontMetricsF(font, &device), textRect.width());
                painter.save();
                painter.setClipRect(rect, Qt::IntersectClip);
                painter.drawText(textRect, TextFlags(st), text);
                painter.restore();
            }
            if (st.borders) {
                // The pen width is in grid units, so borders thin with the fit factor as well.
                painter.setPen(QPen(QColor(60, 60, 60), 0.75));
                if (st.borders & kBorderLeft)
                    painter.drawLine(rect.topLeft(), rect.bottomLeft());
                if (st.borders & kBorderTop)
                    painter.drawLine(rect.topLeft(), rect.topRight());
                if (st.borders & kBorderRight)
                    painter.drawLine(rect.topRight(), rect.bottomRight());
                if (st.borders & kBorderBottom)
                    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
            }
        }
    }
    painter.restore();
    // The footer is drawn after the restore, outside the fit factor, so it keeps its size on every
    // page.
    PaintFooter(painter, page, pageNumber, pageCount);
}

void ReportPainter::PaintFooter(QPainter& painter, QSizeF page, int pageNumber, int pageCount) {
    const QString line1 = ExpandFooter(m_view.FooterText(1).trimmed(), pageNumber, pageCount);
    const QString line2 = ExpandFooter(m_view.FooterText(2).trimmed(), pageNumber, pageCount);
    // Both texts are trimmed first, so whitespace-only footers draw nothing.
    if (line1.isEmpty() && line2.isEmpty())
        return;
    // The band sits right above the bottom margin, in the height Paginate left free.
    const QRectF area(Left(), page.height() - Bottom() - kFooterHeight, page.width() - Left() - Right(),
                      kFooterHeight);
    painter.save();
    painter.setFont(MakeFont(m_view.FontFamily(), 7, false, false, *painter.device()));
    painter.setPen(QColor(90, 90, 90));
    // Each line gets half the band, centred horizontally and vertically.
    const QRectF half1(area.left(), area.top(), area.width(), area.height() / 2);
    const QRectF half2(area.left(), area.top() + area.height() / 2, area.width(), area.height() / 2);
    painter.drawText(half1, Qt::AlignHCenter | Qt::AlignVCenter, line1);
    painter.drawText(half2, Qt::AlignHCenter | Qt::AlignVCenter, line2);
    painter.restore();
}
