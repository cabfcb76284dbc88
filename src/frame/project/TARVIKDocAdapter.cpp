/*
 * Wraps a project document for the main window. The adapter becomes the document's Qt parent,
 * relays the document's signals as FrameDocument signals, and answers each query by reading the
 * document's fields or calling its methods. Save, SaveAs and changes of the modified flag also
 * tell the window to read the title again.
 */
#include "frame/project/TARVIKDocAdapter.h"

#include "document/TARVIKDoc.h"

TARVIKDocAdapter::TARVIKDocAdapter(CTARVIKDoc* doc, QObject* parent) : FrameDocument(parent), m_pDoc(doc) {
    // With the adapter as parent, deleting the adapter deletes the document, which the template
    // relies on when creation fails.
    doc->setParent(this);
    connect(doc, &CTARVIKDoc::ProjectMessage, this, &FrameDocument::ProjectMessage);
    connect(doc, &CTARVIKDoc::ModifiedChanged, this, [this](bool modified) {
        // A change of the modified flag also emits TitleChanged, so the window reads Title()
        // again.
        emit ModifiedChanged(modified);
        emit TitleChanged();
    });
    // The views tell each other of a new shown fan through update hints; the
    // commands look once every view has handled one.
    connect(doc, &CTARVIKDoc::ViewsUpdated, this, &FrameDocument::CommandStateChanged);
}

TARVIKDocAdapter::~TARVIKDocAdapter() = default;

QString TARVIKDocAdapter::PathName() const {
    return m_pDoc->GetPathName();
}

QString TARVIKDocAdapter::Title() const {
    // Falls back to the default title, for example Project2, while the document's own title is
    // empty.
    return m_pDoc->GetTitle().isEmpty() ? m_strDefaultTitle : m_pDoc->GetTitle();
}

bool TARVIKDocAdapter::IsModified() const {
    return m_pDoc->IsModified();
}

void TARVIKDocAdapter::SetModifiedFlag(bool modified) {
    m_pDoc->SetModifiedFlag(modified);
}

bool TARVIKDocAdapter::ShowsFan() const {
    return m_pDoc->m_shown.FrontShowsFan();
}

bool TARVIKDocAdapter::ErpPrintPending() const {
    return m_pDoc->m_shown.ErpPrintPending() != ShownFans::kNone;
}

void TARVIKDocAdapter::ClearErpPrintPending() {
    m_pDoc->m_shown.ClearErpPrintPending();
}

void TARVIKDocAdapter::PreferencesChanged() {
    m_pDoc->UpdateAllViews(HINT_OPTIONS_CHANGED);
}

int32_t TARVIKDocAdapter::ProjectYear() const {
    return m_pDoc->m_nProjectYear;
}

int32_t TARVIKDocAdapter::ProjectNumber() const {
    return m_pDoc->m_nProjectNumber;
}

QString TARVIKDocAdapter::Customer() const {
    return m_pDoc->m_strTexts[ProjectFields::m_strCliente];
}

QString TARVIKDocAdapter::Reference() const {
    return m_pDoc->m_strTexts[ProjectFields::m_strRiferimento];
}

QString TARVIKDocAdapter::Revision() const {
    return m_pDoc->m_strTexts[ProjectFields::m_strRevisione];
}

QString TARVIKDocAdapter::DestinationAgency() const {
    const QString& agency = m_pDoc->m_strTexts[ProjectFields::m_strAgenziaDest];
    // An empty destination agency falls back to another entry of m_strTexts.
    return agency.isEmpty() ? m_pDoc->m_strTexts[9] : agency;
}

void TARVIKDocAdapter::SetCloudResult(int32_t result) {
    m_pDoc->SetCloudResult(result);
}

bool TARVIKDocAdapter::Save() {
    const bool saved = m_pDoc->SaveProject();
    // Emitted whatever the outcome, since a save may have given the document a new path and title.
    emit TitleChanged();
    return saved;
}

bool TARVIKDocAdapter::SaveAs() {
    const bool saved = m_pDoc->SaveProjectAs();
    emit TitleChanged();
    return saved;
}

bool TARVIKDocAdapter::SaveModified() {
    return m_pDoc->SaveModified();
}

void TARVIKDocAdapter::OnCloseDocument() {
    m_pDoc->OnCloseDocument();
}
