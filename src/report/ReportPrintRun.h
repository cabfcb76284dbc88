#pragma once

#include "report/DocumentReportContent.h"
#include "report/PrnGridView.h"

#include <QString>
#include <cstddef>
#include <cstdint>
#include <memory>

class CTARVIKDoc;

// One print command on a project: it builds the report of the current fan
// (single-fan print) or of every plotted compared fan, asking the views
// through the print hints for the pictures of the printed records. While it
// lives the document is marked as printing; when it ends the document is
// put back as it was: its project fields (the entry a single-fan print added
// goes), its modified flag, the loaded series and the record cursor. No page
// is told of the print's steps as a change: each page shows what it showed.
// The report's chart images go with the view.
class ReportPrintRun {
public:
    explicit ReportPrintRun(CTARVIKDoc& doc, const QString& title = {});
    ~ReportPrintRun();
    ReportPrintRun(const ReportPrintRun&) = delete;
    ReportPrintRun& operator=(const ReportPrintRun&) = delete;

    // The report of the print switches: unit snapshot, then the single fan
    // or the comparison loop, then the comparison sheet when asked for.
    void Assemble();
    // The ErP sheet of compared fan `fan`: head and ErP sheets, one group.
    void AssembleErpSheet(int fan);

    CPrnGridView& View() { return m_view; }

private:
    void PrintFan();

    // What the print's steps change in the document, as it was before.
    struct Saved;

    CTARVIKDoc& m_doc;
    DocumentReportContent m_content;
    CPrnGridView m_view;
    std::unique_ptr<Saved> m_saved;
};
