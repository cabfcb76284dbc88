/*
 * Builds the print grid. Each appended template is loaded from the report folder and filled from
 * the report content. It is then copied row by row into m_rows, with a PrintSection recording its
 * columns and font. EndSection arms a page break, and the first row of the next copied template
 * takes it. Rich-text rows are remembered so Print can fit their heights before ReportPainter
 * paginates and paints. The view owns the chart image files gathered while filling and deletes
 * them when it is destroyed.
 */
#include "report/PrnGridView.h"

#include "platform/TraceLog.h"
#include "report/PrintFont.h"
#include "report/ReportContent.h"
#include "report/ReportPainter.h"
#include "report/RichText.h"
#include "report/TemplateFiller.h"
#include "report/TemplateReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {
QString WithSeparator(const QString& folder) {
    // An empty folder stays empty, so template paths built from it stay relative to the working
    // directory instead of starting at the root.
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')))
        return folder;
    return folder + QLatin1Char('/');
}
} // namespace

double PrintSection::Width() const {
    return std::accumulate(columnWidths.begin(), columnWidths.end(), 0.0);
}

double PrintSection::CellWidth(size_t column, int colSpan) const {
    double width = 0;
    for (size_t k = column; k < column + static_cast<size_t>(std::max(1, colSpan)) && k < columnWidths.size();
         ++k)
        width += columnWidths[k];
    return width;
}

CPrnGridView::CPrnGridView(ReportContent& content, const QString& reportPath, const QString& bmpPath)
    : m_content(content), m_reportPath(WithSeparator(reportPath)), m_bmpPath(WithSeparator(bmpPath)) {}

CPrnGridView::~CPrnGridView() {
    // The paths come from TemplateFiller while it fills picture cells; empty entries are skipped.
    for (const QString& path : std::as_const(m_chartImages)) {
        if (!path.isEmpty())
            QFile::remove(path);
    }
}

void CPrnGridView::OnInitialUpdate(const PrintMargins& margins) {
    CGridTemplate empty;
    // On failure the member defaults stay, m_defaultColumns stays empty, and the error is only
    // logged.
    if (LoadGridTemplate(TemplatePath(QStringLiteral("empty")), empty, &m_lastError)) {
        m_fontFamily = empty.m_fontFamily;
        m_fontSize = empty.m_fontSize;
        m_defaultColumns = empty.m_columnWidths;
    } else {
        WriteLog(m_lastError);
    }
    m_margins = margins;
    m_footer1 = m_content.PrintLabel(kFooterText1);
    m_footer2 = m_content.PrintLabel(kFooterText2);
}

QString CPrnGridView::TemplatePath(const QString& name) const {
    // Only the base name counts: templates always come from the report folder.
    return m_reportPath + QFileInfo(name).completeBaseName() + QStringLiteral(".json");
}

bool CPrnGridView::AppendTemplate(const QString& name, bool rowScaling) {
    if (name.isEmpty()) {
        m_lastError = QStringLiteral("no template name");
        return false;
    }
    CGridTemplate grid;
    if (!LoadGridTemplate(TemplatePath(name), grid, &m_lastError)) {
        WriteLog(m_lastError);
        return false;
    }
    m_lastError.clear();
    // Fill resolves the codes in the template's cells before CopySection takes its rows.
    TemplateFiller(m_content, m_bmpPath, m_chartImages).Fill(grid);
    CopySection(grid, rowScaling);
    return true;
}

void CPrnGridView::CopySection(const CGridTemplate& grid, bool rowScaling) {
    // An empty template adds no section and leaves a pending break armed for the next template.
    if (grid.RowCount() == 0 || grid.ColCount() == 0)
        return;
    PrintSection section;
    section.columnWidths = grid.m_columnWidths;
    section.fontFamily = grid.m_fontFamily;
    section.fontSize = grid.m_fontSize;
    m_sections.push_back(std::move(section));
    const int index = static_cast<int>(m_sections.size()) - 1;
    // Scaled rows were drawn for a 90 dpi screen.
    const double factor = rowScaling ? m_displayResolution / 90.0 : 1.0;
    for (const GridRow& src : grid.m_rows) {
        GridRow row = src;
        row.height = std::round(src.height / factor);
        row.section = index;
        // A break stored in the template is dropped; only EndSection sets one.
        row.pageBreakBefore = false;
        bool rich = false;
        for (GridCell& cell : row.cells) {
            // Only plain-text cells are checked, so a picture cell keeps its control even if its
            // value looks like RTF.
            if (cell.style.control == 0 && IsRichText(cell.value)) {
                cell.style.control = kRichTextControlId;
                rich = true;
            }
        }
        // The recorded index is the row's 0-based position in m_rows, taken before the push.
        if (rich)
            m_richTextRows.push_back(static_cast<int>(m_rows.size()));
        m_rows.push_back(std::move(row));
    }
    if (m_breakPending) {
        // The first row of the template just copied is at the size minus its row count.
        m_rows[m_rows.size() - static_cast<size_t>(grid.RowCount())].pageBreakBefore = true;
        m_breakPending = false;
    }
}

void CPrnGridView::AppendResultSheets(int mode) {
    // Without a positive flow, only the head sheet is appended in either mode.
    const bool flow = m_content.CurrentFanFlow() > 0;
    // Any mode other than 1 takes the normal set.
    if (mode == 1) {
        AppendTemplate(QStringLiteral("headsinglepanoramica"));
        if (flow)
            AppendTemplate(QStringLiteral("workppanoramica"));
        if (flow &&
            (m_content.IsSwitchedOn(PrintSwitch::Panoramic) || m_content.IsSwitchedOn(PrintSwitch::Chart)))
            AppendTemplate(QStringLiteral("meccapanoramica"));
    } else {
        AppendTemplate(QStringLiteral("headsingle"));
        if (flow) {
            AppendTemplate(QStringLiteral("workp"));
            AppendTemplate(QStringLiteral("mecca"));
        }
    }
}

void CPrnGridView::EndSection() {
    // The break goes before the row that follows the current last row.
    if (!m_rows.empty())
        m_breakPending = true;
}

void CPrnGridView::FitRichTextRows() {
    // Height becomes the tallest laid-out rich-text cell plus vertical padding, rounded up, and it
    // replaces the template height even when smaller.
    for (int r : m_richTextRows) {
        GridRow& row = m_rows[static_cast<size_t>(r)];
        const PrintSection& section = m_sections[static_cast<size_t>(row.section)];
        double height = 0;
        for (size_t c = 0; c < row.cells.size(); ++c) {
            const GridCell& cell = row.cells[c];
            if (cell.style.control != kRichTextControlId)
                continue;
            // Width spans colSpan columns of the row's own section; the text is laid out inside
            // the horizontal padding.
            const double width = section.CellWidth(c, cell.colSpan);
            const QFont font =
                PrintFont(cell.style.fontFamily.isEmpty() ? section.fontFamily : cell.style.fontFamily,
                          cell.style.fontSize > 0 ? cell.style.fontSize : section.fontSize);
            QTextDocument doc;
            height = std::max(height, LayoutRichText(cell.value, font, width - 2 * kCellPaddingX, doc) +
                                          2 * kCellPaddingY);
        }
        // A zero result leaves the template height in place.
        if (height > 0)
            row.height = std::ceil(height);
    }
}

int CPrnGridView::Print(QPagedPaintDevice& device) {
    // Rich-text heights are fixed first because pagination reads row heights.
    FitRichTextRows();
    ReportPainter painter(*this);
    return painter.Paint(device);
}

bool CPrnGridView::PrintToPdf(const QString& path) {
    QPdfWriter writer(path);
    // A4 portrait with zero page margins: the painter applies the report's own margins.
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    writer.setResolution(300);
    writer.setCreator(QStringLiteral("Brisanto"));
    // Success needs at least one painted page; an empty grid gives false.
    return Print(writer) > 0;
}
