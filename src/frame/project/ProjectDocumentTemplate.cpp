/*
 * Creates each project document together with its adapter, records it in m_docs, and answers the
 * documents' questions about other open projects and about saving through their owning windows. A
 * document's window is found as its Qt parent, which the adapter sets in its constructor.
 */
#include "frame/project/ProjectDocumentTemplate.h"

#include "document/TARVIKDoc.h"
#include "frame/project/TARVIKDocAdapter.h"

CTARVIKDoc* ProjectDocumentTemplate::Made(CTARVIKDoc* doc) {
    // Closed documents leave null QPointers, and pruning them here keeps the list from growing
    // with every project opened.
    std::erase_if(m_docs, [](const QPointer<CTARVIKDoc>& d) { return d.isNull(); });
    m_docs.emplace_back(doc);
    return doc;
}

QString ProjectDocumentTemplate::HolderOf(const QString& path, const CTARVIKDoc& asking) const {
    // The asking document is skipped so a project never reports itself. The first other open
    // document on the same file wins, and an empty string means none.
    for (const QPointer<CTARVIKDoc>& doc : m_docs)
        if (doc && doc.data() != &asking && SameProjectFile(doc->GetPathName(), path))
            return doc->GetTitle();
    return QString();
}

bool ProjectDocumentTemplate::HoldForSave(const QString& path, const CTARVIKDoc& asking) const {
    // The project's window is the adapter that owns the document.
    auto* window = qobject_cast<FrameDocument*>(asking.parent());
    // Without a window nothing holds the file, so the save goes ahead.
    return !window || window->HoldForSave(path);
}

void ProjectDocumentTemplate::SaveEnded(const CTARVIKDoc& asking, bool written) const {
    if (auto* window = qobject_cast<FrameDocument*>(asking.parent()))
        window->EndSave(written);
}

FrameDocument* ProjectDocumentTemplate::NewDocument(QObject* parent) {
    auto* doc = Made(new CTARVIKDoc(m_context));
    auto* adapter = new TARVIKDocAdapter(doc, parent);
    if (!doc->OnNewDocument()) {
        // The adapter owns the document, so this deletes both, and the document's entry in m_docs
        // turns null. The untitled counter is not advanced for a failed document.
        delete adapter;
        return nullptr;
    }
    // The tab's name is the project's title until it has a file: the closing
    // question names it and the first save proposes it as the file name.
    const QString title = QStringLiteral("Project%1").arg(++m_nUntitled);
    doc->SetTitle(title);
    adapter->SetDefaultTitle(title);
    return adapter;
}

FrameDocument* ProjectDocumentTemplate::OpenDocument(const QString& path, QObject* parent) {
    auto* doc = Made(new CTARVIKDoc(m_context));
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
