#pragma once

#include "document/DocumentContext.h"
#include "frame/FrameDocument.h"
#include "ui/TARVIKView.h"

// Makes project documents (CTARVIKDoc) for the main window, each with the
// application's context, numbered "Project1", "Project2", ... until saved,
// and the main input form of each project window.
class ProjectDocumentTemplate : public DocumentTemplate {
public:
    explicit ProjectDocumentTemplate(const DocumentContext& context, FormContext form = {})
        : m_context(context), m_form(std::move(form)) {}

    FrameDocument* NewDocument(QObject* parent) override;
    FrameDocument* OpenDocument(const QString& path, QObject* parent) override;
    // A project window shows the main input form on its document.
    QWidget* CreateView(FrameDocument* document, QWidget* parent) override;

private:
    DocumentContext m_context;
    FormContext m_form;
    int m_nUntitled = 0;
};
