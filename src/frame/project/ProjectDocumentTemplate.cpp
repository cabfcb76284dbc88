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
