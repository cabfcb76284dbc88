#pragma once

#include <QString>

class CTARVIKDoc;
class QWidget;

// The Print and Print preview commands on a project: the print-options
// dialog (Cancel ends the command), the report of the current fan or of the
// compared fans, then the preview (mode 1) or printing (mode 0: the print
// dialog, or a PDF file chosen in a save dialog when no printer is set up).
// The document is left as it was. True when the report was shown or printed.
bool PrintProjectDocument(CTARVIKDoc& document, int mode, const QString& title, QWidget* parent = nullptr);

// The ErP sheet of compared fan `fan`, printed (mode 0) or previewed
// (mode 1) without the options dialog; the pending ErP print of the
// document then prints this fan.
void PrintErpSheet(CTARVIKDoc& document, int mode, int fan, QWidget* parent = nullptr);
