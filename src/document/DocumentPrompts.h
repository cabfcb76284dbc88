#pragma once

#include <QString>

class CTARVIKDoc;

// The questions a document puts to the user (messages with an OK button go
// to the MessageSink). The program answers them with
// dialogs; tests answer them from a script. Every function runs on the
// user-interface thread and returns when the user has answered.
class DocumentPrompts {
public:
    enum class Answer { Yes, No, Cancel };

    virtual ~DocumentPrompts() = default;

    // The save dialog: shows the project number (SaveInfoNumberText) and lets
    // the user edit customer and reference. Save writes them into the
    // document and returns true; Cancel returns false and changes nothing.
    virtual bool ChiediSave(CTARVIKDoc& doc) = 0;
    // A question with Yes, No and Cancel buttons.
    virtual Answer AskYesNoCancel(const QString& text) = 0;
    // The standard save dialog for a project file (.txp), starting from
    // proposedPath; an empty result means the user cancelled.
    virtual QString AskSaveFileName(const QString& proposedPath) = 0;
    // A saved or opened file enters the recent-file list.
    virtual void AddToRecentFileList(const QString&) {}
};
