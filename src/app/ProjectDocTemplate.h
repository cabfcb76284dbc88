#pragma once

#include "app/AppProjectCounter.h"
#include "app/DocTemplate.h"

#include <functional>
#include <memory>
#include <vector>

class CTARVIKApp;
class CTARVIKDoc;
class DocumentPrompts;

// The template of project documents: creates each CTARVIKDoc with the
// application's settings, machines database, interface language, message
// boxes and counter, and keeps the open ones. The main frame hands in the
// prompts (save dialog and questions) and a hook that gives each new
// document its window.
class CProjectDocTemplate : public CDocTemplate {
public:
    using DocumentHook = std::function<void(CTARVIKDoc&)>;

    CProjectDocTemplate(CTARVIKApp& app, DocumentPrompts* prompts = nullptr, DocumentHook opened = {});
    ~CProjectDocTemplate() override;

    bool OpenDocumentFile(const QString& path) override;
    bool SaveAllModified() override;

    // Closes one document (it asks to save first); false when it stays open.
    bool CloseDocument(CTARVIKDoc* doc);
    const std::vector<std::unique_ptr<CTARVIKDoc>>& Documents() const { return m_docs; }

private:
    CTARVIKApp& m_app;
    AppProjectCounter m_counter;
    DocumentPrompts* m_pPrompts;
    DocumentHook m_opened;
    std::vector<std::unique_ptr<CTARVIKDoc>> m_docs;
};
