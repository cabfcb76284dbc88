#pragma once

#include "report/BitmapControl.h"
#include "report/GridTemplate.h"
#include "report/PrintMargins.h"

#include <QString>
#include <QStringList>
#include <vector>

class QPagedPaintDevice;
class ReportContent;

// Column layout and font of one appended template: the rows of the print grid
// keep the columns of the template they came from.
struct PrintSection {
    std::vector<double> columnWidths;
    QString fontFamily;
    double fontSize = 9;
    double Width() const;
    // Width of a cell from `column` (0-based) across `colSpan` columns, as
    // far as the section has columns.
    double CellWidth(size_t column, int colSpan) const;
};

// The print grid of a report: filled templates appended one below the other,
// groups closed by forced page breaks, then painted page by page onto a
// printer or a PDF. Templates are "<name>.json" files of the report folder
// (a name given as "<name>.ogl" reads the .json of that base name).
class CPrnGridView {
public:
    static constexpr int kFooterText1 = 10563;
    static constexpr int kFooterText2 = 10564;

    // reportPath and bmpPath are folders; a trailing separator is optional.
    CPrnGridView(ReportContent& content, const QString& reportPath, const QString& bmpPath);
    // Deletes the chart image files the picture cells used.
    ~CPrnGridView();
    CPrnGridView(const CPrnGridView&) = delete;
    CPrnGridView& operator=(const CPrnGridView&) = delete;

    // Takes font and columns of "empty.json", the margins and the footer texts.
    void OnInitialUpdate(const PrintMargins& margins);

    // The print title (empty in every report of the program).
    void SetPrintTitle(const QString& title) { m_printTitle = title; }
    const QString& PrintTitle() const { return m_printTitle; }

    // Display resolution the scaled rows follow (96 until printing starts).
    void SetDisplayResolution(int dpi) { m_displayResolution = dpi > 0 ? dpi : 96; }
    int DisplayResolution() const { return m_displayResolution; }
    // Margins on paper, 1/96 inch, whatever the display resolution.
    void SetMargins(const PrintMargins& margins) { m_margins = margins; }
    const PrintMargins& Margins() const { return m_margins; }

    // Loads, fills and appends a template. False (nothing appended, the reason
    // in LastError) for an empty name or a missing or malformed file.
    bool AppendTemplate(const QString& name, bool rowScaling = false);
    // Head, working-point and mechanical sheets of the current fan: mode 1 the
    // panoramic set, mode 0 the normal one.
    void AppendResultSheets(int mode);
    // Closes a group: the next appended row starts a new page.
    void EndSection();

    const std::vector<GridRow>& Rows() const { return m_rows; }
    // Sets the height of row `row` (0-based) in 1/96 inch.
    void SetRowHeight(int row, double height) { m_rows.at(static_cast<size_t>(row)).height = height; }
    const std::vector<PrintSection>& Sections() const { return m_sections; }
    const QStringList& ChartImages() const { return m_chartImages; }
    const QString& LastError() const { return m_lastError; }
    const QString& FooterText(int line) const { return line == 1 ? m_footer1 : m_footer2; }
    const QString& FontFamily() const { return m_fontFamily; }
    CGXBitmapControl& BitmapControl() { return m_bitmap; }

    // Rows (0-based) holding rich-text cells.
    const std::vector<int>& RichTextRows() const { return m_richTextRows; }
    // Fits the height of every rich-text row to its text; printing starts
    // with it.
    void FitRichTextRows();

    // Paints every page onto device (a QPrinter or QPdfWriter); the number of
    // pages painted.
    int Print(QPagedPaintDevice& device);
    // Writes the report as an A4 PDF; false when the file cannot be written.
    bool PrintToPdf(const QString& path);

private:
    void CopySection(const CGridTemplate& grid, bool rowScaling);
    QString TemplatePath(const QString& name) const;

    ReportContent& m_content;
    QString m_reportPath;
    QString m_bmpPath;
    int m_displayResolution = 96;
    PrintMargins m_margins;
    QString m_fontFamily = QStringLiteral("DejaVu Sans");
    double m_fontSize = 9;
    std::vector<double> m_defaultColumns;
    QString m_footer1;
    QString m_footer2;
    std::vector<GridRow> m_rows;
    std::vector<PrintSection> m_sections;
    bool m_breakPending = false;
    std::vector<int> m_richTextRows;
    QStringList m_chartImages;
    QString m_lastError;
    QString m_printTitle;
    CGXBitmapControl m_bitmap;
};
