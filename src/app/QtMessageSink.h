#pragma once

#include "app/AppPrompts.h"
#include "platform/MessageSink.h"

// Message boxes of the program (QMessageBox). Boxes have no owner window:
// start-up shows them before any window exists.
class QtMessageSink : public MessageSink, public AppPrompts {
public:
    void ShowMessage(const QString& text, const QString& caption = QString()) override;
    bool AskYesNo(const QString& text, const QString& caption = QString()) override;
    void ShowWarning(const QString& text, const QString& caption = QString()) override;
};
