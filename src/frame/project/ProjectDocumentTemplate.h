#pragma once

#include "document/DocumentContext.h"
#include "document/OpenProjects.h"
#include "document/TARVIKDoc.h"
#include "frame/FrameDocument.h"
#include "ui/TARVIKView.h"

#include <QPointer>
#include <vector>

// Makes project documents (CTARVIKDoc) for the main window, each with the
// application's context, numbered "Project1", "Project2", ... until saved,
// and the main input form of each project window. It knows the projects it
// made that are still open, and tells a saving project which file another
// one holds.
class ProjectDocumentTemplate : public DocumentTemplate, public OpenProjects {
public:
    explicit ProjectDocumentTemplate(const DocumentContext& context, FormContext form = {})
        : m_context(context), m_form(std::move(form)) {
        m_context.openProjects = this;
    }

    FrameDocument* NewDocument(QObject* parent) override;
    FrameDocument* OpenDocument(const QString& path, QObject* parent) override;
    // A project window shows the main input form on its document.
    QWidget* CreateView(FrameDocument* document, QWidget* parent) override;

    QString HolderOf(const QString& path, const CTARVIKDoc& asking) const override;
    // The file a project saves to is held by its window (FrameDocument).
    bool HoldForSave(const QString& path, const CTARVIKDoc& asking) const override;
    void SaveEnded(const CTARVIKDoc& asking, bool written) const override;

private:
    CTARVIKDoc* Made(CTARVIKDoc* doc);

    DocumentContext m_context;
    std::vector<QPointer<CTARVIKDoc>> m_docs; // null once closed
    FormContext m_form;
    int m_nUntitled = 0;
};
