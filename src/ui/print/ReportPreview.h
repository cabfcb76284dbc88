#pragma once

#include <QString>

class CPrnGridView;
class MessageSink;
class QWidget;

// What became of a report shown in the print preview.
enum class PreviewOutcome {
    Unavailable, // no preview could be shown (the user was told)
    Closed,      // shown and closed without printing
    Printed,     // printed from the preview
};

// Shows the report in the print preview; the user prints from there. With
// no printer set up, pdfFile is the file its Print offers to write.
PreviewOutcome PreviewReport(CPrnGridView& view, MessageSink& messages, QWidget* parent = nullptr,
                             const QString& pdfFile = QString());

// The print dialog, then printing on the chosen printer. False when the user
// cancelled or nothing was printed.
bool PrintReport(CPrnGridView& view, QWidget* parent = nullptr);

// Shown when the preview cannot start.
inline const QString kUnableToPrint =
    QStringLiteral("Unable to print. Check for existence of default printer");
