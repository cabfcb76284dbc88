#pragma once

#include "report/DocumentReportContent.h"
#include "report/PrnGridView.h"

#include <QString>
#include <cstddef>
#include <cstdint>

class CTARVIKDoc;

// One print command on a project: it builds the report of the current fan
// (single-fan print) or of every plotted compared fan, asking the views
// through the print hints for what they draw. While it lives the document
// is marked as printing; when it ends the document is put back as it was:
// the entry a single-fan print added is removed, the current fan restored.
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

    CTARVIKDoc& m_doc;
    DocumentReportContent m_content;
    CPrnGridView m_view;
    int m_savedCurrent;
    size_t m_savedCount;
    bool m_single = false;
};
