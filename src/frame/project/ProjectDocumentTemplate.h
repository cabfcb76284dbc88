#pragma once

#include "document/DocumentContext.h"
#include "frame/FrameDocument.h"

// Makes project documents (CTARVIKDoc) for the main window, each with the
// application's context, numbered "Project1", "Project2", ... until saved.
class ProjectDocumentTemplate : public DocumentTemplate {
public:
    explicit ProjectDocumentTemplate(const DocumentContext& context) : m_context(context) {}

    FrameDocument* NewDocument(QObject* parent) override;
    FrameDocument* OpenDocument(const QString& path, QObject* parent) override;

private:
    DocumentContext m_context;
    int m_nUntitled = 0;
};
