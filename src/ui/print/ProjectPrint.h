#pragma once

#include "ui/print/ReportPreview.h"

#include <QString>
#include <functional>

class CPrnGridView;
class CTARVIKDoc;
class MessageSink;
class QWidget;

// Where a print command's report goes. The program's own are the defaults;
// tests put in their own to stand for a printer or a failing preview.
struct ReportOutputs {
    // Whether a printer is set up; without one Print saves a PDF.
    std::function<bool()> hasPrinter;
    // Shows the preview, from which the user may print; without a printer
    // into the PDF file given.
    std::function<PreviewOutcome(CPrnGridView&, MessageSink&, QWidget*, const QString&)> preview;
    // The print dialog, then printing; false when cancelled or nothing printed.
    std::function<bool(CPrnGridView&, QWidget*)> print;
};
ReportOutputs DefaultReportOutputs();

// The resolution a report is laid out for: that of the screen `parent` is
// on (the primary screen without a window). Scaled rows and the margins are
// sized with it before anything is appended.
int ReportDisplayResolution(const QWidget* parent);

// The Print and Print preview commands on a project: the print-options
// dialog (Cancel ends the command), the report of the current fan or of the
// compared fans, then the preview (mode 1) or printing (mode 0: the print
// dialog, or a PDF file chosen in a save dialog in the documents folder's
// "PDF" subfolder when no printer is set up; the preview's own Print
// proposes a file in that folder too). The document is left as it was. True
// when the report was shown or printed.
bool PrintProjectDocument(CTARVIKDoc& document, int mode, const QString& title, QWidget* parent = nullptr,
                          const ReportOutputs& outputs = DefaultReportOutputs());

// The ErP sheet of compared fan `fan`, printed (mode 0) or previewed
// (mode 1) without the options dialog. True when it was printed (from the
// preview too).
bool PrintErpSheet(CTARVIKDoc& document, int mode, int fan, QWidget* parent = nullptr,
                   const ReportOutputs& outputs = DefaultReportOutputs());

// The ErP dialog's Print on compared fan `fan`: the ErP sheet in the
// preview. Closed without printing, the ribbon's next Print prints that
// sheet (ShownFans::SetErpPrintPending); printed from there, nothing waits.
void RequestErpSheetPrint(CTARVIKDoc& document, int fan, QWidget* parent = nullptr,
                          const ReportOutputs& outputs = DefaultReportOutputs());

// The ribbon's Print while an ErP sheet waits: prints it and clears the request.
void PrintPendingErpSheet(CTARVIKDoc& document, QWidget* parent = nullptr,
                          const ReportOutputs& outputs = DefaultReportOutputs());
