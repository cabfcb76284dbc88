/*
 * Creates, keeps and closes project documents. OpenDocumentFile hands each new document a context
 * of the application's shared objects, lets it start empty (empty path) or load a file, and keeps
 * it only when that succeeds. The template owns every kept document until CloseDocument erases it.
 */
#include "app/ProjectDocTemplate.h"

#include "app/TARVIKApp.h"
#include "document/TARVIKDoc.h"
#include "fandata/Language.h"

#include <algorithm>

CProjectDocTemplate::CProjectDocTemplate(CTARVIKApp& app, DocumentPrompts* prompts, DocumentHook opened)
    : m_app(app), m_counter(app), m_pPrompts(prompts), m_opened(std::move(opened)) {}

CProjectDocTemplate::~CProjectDocTemplate() = default;

bool CProjectDocTemplate::OpenDocumentFile(const QString& path) {
    DocumentContext context;
    context.settings = m_app.GetSettings();
    context.machines = m_app.m_pConnMacchine;
    context.language = &g_langUI;
    context.messages = m_app.Messages();
    context.counter = &m_counter;
    context.prompts = m_pPrompts;
    context.curveColors = &m_app.m_curveColors;

    auto doc = std::make_unique<CTARVIKDoc>(context);
    const bool ok = path.isEmpty() ? doc->OnNewDocument() : doc->OnOpenDocument(path);
    if (!ok)
        return false;
    // Stored before the hook runs, so the hook already finds the document in Documents().
    m_docs.push_back(std::move(doc));
    if (m_opened)
        m_opened(*m_docs.back());
    return true;
}

bool CProjectDocTemplate::SaveAllModified() {
    // Stops at the first refused save; documents after it are not asked.
    for (const auto& doc : m_docs)
        if (doc->IsModified() && !doc->SaveModified())
            return false;
    return true;
}

bool CProjectDocTemplate::CloseDocument(CTARVIKDoc* doc) {
    const auto it =
        std::find_if(m_docs.begin(), m_docs.end(), [doc](const auto& d) { return d.get() == doc; });
    if (it == m_docs.end())
        return false;
    if (!doc->SaveModified())
        return false;
    doc->OnCloseDocument();
    m_docs.erase(it);
    return true;
}
