#include "frame/project/ProjectDocumentTemplate.h"

#include "document/TARVIKDoc.h"
#include "frame/project/TARVIKDocAdapter.h"

FrameDocument* ProjectDocumentTemplate::NewDocument(QObject* parent) {
    auto* doc = new CTARVIKDoc(m_context);
    auto* adapter = new TARVIKDocAdapter(doc, parent);
    if (!doc->OnNewDocument()) {
        delete adapter;
        return nullptr;
    }
    adapter->SetDefaultTitle(QStringLiteral("Project%1").arg(++m_nUntitled));
    // The document knows its name too, so its questions name the project.
    doc->SetTitle(adapter->Title());
    return adapter;
}

FrameDocument* ProjectDocumentTemplate::OpenDocument(const QString& path, QObject* parent) {
    auto* doc = new CTARVIKDoc(m_context);
    auto* adapter = new TARVIKDocAdapter(doc, parent);
    if (!doc->OnOpenDocument(path)) {
        delete adapter;
        return nullptr;
    }
    return adapter;
}

QWidget* ProjectDocumentTemplate::CreateView(FrameDocument* document, QWidget* parent) {
    auto* adapter = qobject_cast<TARVIKDocAdapter*>(document);
    if (!adapter || !adapter->Doc())
        return DocumentTemplate::CreateView(document, parent);
    auto* view = new CTARVIKView(adapter->Doc(), m_form, parent);
    view->OnInitialUpdate();
    return view;
}
