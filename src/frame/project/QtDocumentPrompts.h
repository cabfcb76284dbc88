#pragma once

#include "document/DocumentPrompts.h"

#include <functional>

class CLanguage;
class QWidget;

// The project's questions as the program's dialogs: the save dialog, a
// Yes/No/Cancel box and the file dialog for a project file, which asks
// before it names an existing file.
class QtDocumentPrompts : public DocumentPrompts {
public:
    QtDocumentPrompts(const CLanguage* language, QWidget* const* parent)
        : m_pLanguage(language), m_ppParent(parent) {}

    bool ChiediSave(CTARVIKDoc& doc) override;
    Answer AskYesNoCancel(const QString& text) override;
    QString AskSaveFileName(const QString& proposedPath) override;
    void AddToRecentFileList(const QString& path) override;

    // Where opened and saved files are listed (the main window's recent-file list).
    void SetRecentFileSink(std::function<void(const QString&)> sink) { m_recentSink = std::move(sink); }

private:
    QWidget* Parent() const { return m_ppParent ? *m_ppParent : nullptr; }
    const CLanguage* m_pLanguage;
    QWidget* const* m_ppParent;
    std::function<void(const QString&)> m_recentSink;
};
