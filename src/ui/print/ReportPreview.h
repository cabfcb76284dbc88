#pragma once

#include <QString>

class CPrnGridView;
class MessageSink;
class QWidget;

// Shows the report in the print preview; the user prints from there. False
// (after the message) when no preview could be shown.
bool PreviewReport(CPrnGridView& view, MessageSink& messages, QWidget* parent = nullptr);

// The print dialog, then printing on the chosen printer. False when the user
// cancelled or nothing was printed.
bool PrintReport(CPrnGridView& view, QWidget* parent = nullptr);

// Shown when the preview cannot start.
inline const QString kUnableToPrint =
    QStringLiteral("Unable to print. Check for existence of default printer");
