#include "report/TemplateFiller.h"

#include "report/ReportContent.h"
#include "report/TokenizeSemicolon.h"

#include <limits>
#include <utility>

namespace {

// Removes the first occurrence of code from text; true when it was there.
bool TakeCode(QString& text, QLatin1String code) {
    const qsizetype i = text.indexOf(code);
    if (i < 0)
        return false;
    text.remove(i, code.size());
    return true;
}

// The integer that follows code in text (code known to be there).
int NumberAfter(const QString& text, qsizetype codeAt, qsizetype codeLength) {
    return LeadingInt(QStringView(text).mid(codeAt + codeLength));
}

// The text before a code followed by the text from two characters after the
// position a tokenizer left (the character after the last ';' is dropped).
QString CutCode(const QString& text, qsizetype codeAt, qsizetype afterFields) {
    return text.left(codeAt) + text.mid(afterFields + 1);
}

const QLatin1String kChartNames[] = {QLatin1String("Graph"), QLatin1String("Compare"), QLatin1String("Noise1"),
                                     QLatin1String("Noise2")};

} // namespace

TemplateFiller::TemplateFiller(ReportContent& content, QString bmpPath, QStringList& chartImages)
    : m_content(content), m_bmpPath(std::move(bmpPath)), m_chartImages(chartImages) {}

void TemplateFiller::Fill(CGridTemplate& grid) {
    m_tableMode = false;
    m_insertRequested = false;
    m_colorPairDistance = 15;
    const int colCount = grid.ColCount();
    int row = 1;
    while (row <= grid.RowCount()) {
        m_rowFlagged = false;
        m_flaggedValueWritten = false;
        m_unflaggedValueWritten = false;
        int nextRow = row + 1;
        bool removed = false;
        int col = 1;
        while (col <= colCount) {
            if (!FillCell(grid, row, col)) {
                removed = true;
                break;
            }
            const GridCell& cell = grid.Cell(row, col);
            if (cell.colSpan > 1) {
                // A range across the whole width also skips the rows it covers.
                if (col == 1 && cell.colSpan >= colCount)
                    nextRow = row + cell.rowSpan;
                col += cell.colSpan;
            } else {
                ++col;
            }
        }
        if (removed)
            continue; // the row that followed now has this number
        if (m_rowFlagged && !m_flaggedValueWritten && !m_unflaggedValueWritten) {
            grid.RemoveRow(row);
            continue;
        }
        row = nextRow;
    }
}

bool TemplateFiller::FillCell(CGridTemplate& grid, int row, int col) {
    GridCell* cell = &grid.Cell(row, col);
    if (cell->value.isEmpty())
        return true;
    QString text = cell->value;
    const QString original = text;

    // 1. Background colour.
    if (const qsizetype at = text.indexOf(QLatin1String("/p")); at >= 0) {
        qsizetype pos = at + 2;
        const int r = TokenizeSemicolon(text, pos).toInt();
        const int g = TokenizeSemicolon(text, pos).toInt();
        const int b = TokenizeSemicolon(text, pos).toInt();
        cell->style.background = QColor(qBound(0, r, 255), qBound(0, g, 255), qBound(0, b, 255));
        text = CutCode(text, at, pos);
        cell->value = text;
    }
    // 2. A fan's curve colour; a fan that is not there takes its row pair away.
    if (const qsizetype at = text.indexOf(QLatin1String("/color")); at >= 0) {
        qsizetype pos = at + 6;
        const int fan = TokenizeSemicolon(text, pos).toInt();
        if (fan >= 0 && fan < m_content.FanCount() && m_content.IsPlotted(fan)) {
            cell->style.background = m_content.CurveColor(fan);
            text = CutCode(text, at, pos);
            cell->value = text;
        } else {
            cell->value.clear();
            RemoveColorRowPair(grid, row);
            return false;
        }
    }
    // 3.-5. Markers.
    TakeCode(text, QLatin1String("/e"));
    bool flagged = false;
    if (TakeCode(text, QLatin1String("/n"))) {
        flagged = true;
        m_rowFlagged = true;
    }
    if (TakeCode(text, QLatin1String("/t"))) {
        m_tableMode = true;
        m_insertRequested = true;
    }
    if (text != original)
        cell->value = text;

    auto wrote = [&](const QString& value) {
        cell->value = value;
        if (flagged) {
            if (!value.isEmpty())
                m_flaggedValueWritten = true;
        } else {
            m_unflaggedValueWritten = true;
        }
    };
    // 6. Print label.
    if (const qsizetype at = text.indexOf(QLatin1String("/d")); at >= 0)
        wrote(m_content.PrintLabel(NumberAfter(text, at, 2)));
    // 7. Curve table.
    if (const qsizetype at = text.indexOf(QLatin1String("/c")); at >= 0)
        cell->value = m_content.TableCell(NumberAfter(text, at, 2), row);
    // 8. Document value, and the rows of a table.
    if (const qsizetype at = text.indexOf(QLatin1String("/v")); at >= 0) {
        const int code = NumberAfter(text, at, 2);
        const QString value = m_content.DocumentValue(code);
        wrote(value);
        if (m_tableMode) {
            if (value.isEmpty() || grid.RowCount() >= kMaxFilledRows ||
                code == std::numeric_limits<int>::max()) {
                // Content that never runs dry must not grow the grid forever,
                // and the largest code has no next one.
                m_tableMode = false;
            } else if (m_insertRequested) {
                grid.InsertRowCopyingStyles(row);
                m_insertRequested = false;
                cell = &grid.Cell(row, col); // rows moved
                grid.Cell(row + 1, col).value = QString::asprintf("/v%d/t", code + 1);
            } else if (row < grid.RowCount()) {
                grid.Cell(row + 1, col).value = QString::asprintf("/v%d", code + 1);
            }
        }
    }
    // 9. Picture.
    if (const qsizetype at = text.indexOf(QLatin1String("/b")); at >= 0) {
        cell->style.control = kBitmapControlId;
        cell->value = PicturePath(text.mid(at + 2));
    }
    return true;
}

void TemplateFiller::RemoveColorRowPair(CGridTemplate& grid, int row) {
    grid.RemoveRow(row);
    // The twin row lay m_colorPairDistance rows below; one row above it now.
    const int twin = row + m_colorPairDistance - 1;
    if (m_colorPairDistance >= 1 && twin >= row && twin <= grid.RowCount())
        grid.RemoveRow(twin);
    --m_colorPairDistance;
}

QString TemplateFiller::PicturePath(const QString& name) {
    // "#N" (natural size) rides along on the path; the chart names are
    // matched without it.
    QString base = name;
    QString suffix;
    if (base.endsWith(QLatin1String("#N"))) {
        base.chop(2);
        suffix = QStringLiteral("#N");
    }
    for (const QLatin1String chart : kChartNames) {
        if (base == chart) {
            const QString path = m_content.ChartImage(base);
            if (!path.isEmpty())
                m_chartImages.append(path);
            return path.isEmpty() ? QString() : path + suffix;
        }
    }
    return m_bmpPath + name;
}
