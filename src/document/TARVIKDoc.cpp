/*
 * Holds a project's fields and runs its lifecycle: new, open, save, close and the save prompt. It
 * reaches settings, language, prompts, messages, the machine database and the project counter
 * through its context. Loading keeps the file's grid row in m_shown, and storing copies it back
 * from m_shown first. Display units live in m_unitsA, filled from the project's unit fields and
 * the option units; conversions use the document's density.
 */
#include "document/TARVIKDoc.h"

#include "document/DocumentFolder.h"
#include "document/DocumentPrompts.h"
#include "document/OptionUnits.h"
#include "document/ProjectFile.h"
#include "fandata/Language.h"
#include "platform/MessageSink.h"
#include "platform/Settings.h"

#include <QDate>
#include <QFileInfo>

CTARVIKDoc::CTARVIKDoc(const DocumentContext& context, QObject* parent)
    : QObject(parent), m_context(context) {
    m_varResult[0] = -1.0;
    // Without a counter the document uses its own m_unconfiguredCloud, so RequestProjectNumber can
    // always dereference it.
    if (!m_context.counter)
        m_context.counter = &m_unconfiguredCloud;
}

CTARVIKDoc::~CTARVIKDoc() = default;

void CTARVIKDoc::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        m_nGridRow = m_shown.SavedRow();
        StoreFields(ar);
        return;
    }
    m_bLoaded = 1;
    // Fields are read into a separate object and corrected by ResetImpossibleValues before they
    // replace the document's fields in one move.
    ProjectFields read;
    read.LoadFields(ar);
    ResetImpossibleValues(read, m_context.machines);
    static_cast<ProjectFields&>(*this) = std::move(read);
    m_shown.SetSavedRow(m_nGridRow);
}

bool CTARVIKDoc::OnNewDocument() {
    SetModifiedFlag(false);
    // A new document only gets the option units; project units are loaded on open.
    LoadOptionUnits();
    return true;
}

bool CTARVIKDoc::OnOpenDocument(const QString& path) {
    QString message;
    std::vector<ResetValue> reset;
    if (!ProjectFile::Read(path, *this, message, &reset, m_context.machines)) {
        ShowMessage(message);
        return false;
    }
    m_bLoaded = 1;
    m_shown.SetSavedRow(m_nGridRow);
    // The project is shown in its own units from the start: the pages'
    // captions and its unit lists alike.
    LoadDisplayUnits();
    SetPathName(path, true);
    // The project differs from its file now: a save writes the values the
    // user was told about.
    SetModifiedFlag(!reset.empty());
    if (!reset.empty())
        ShowMessage(ResetValuesMessage(m_context.language, path, reset));
    return true;
}

bool CTARVIKDoc::OnSaveDocument(const QString& path) {
    // The file's row is the results page's, as its owner keeps it.
    m_nGridRow = m_shown.SavedRow();
    // A failed write keeps the modified flag, so the changes still count as unsaved.
    if (const ProjectFile::WriteFailure failure = ProjectFile::WriteProject(path, *this);
        failure != ProjectFile::WriteFailure::None) {
        ShowMessage(ProjectFile::WriteFailureText(failure, path, m_context.language));
        return false;
    }
    SetModifiedFlag(false);
    return true;
}

void CTARVIKDoc::OnCloseDocument() {
    // Only projects with a positive number announce it before closing.
    if (m_nProjectNumber > 0)
        emit ProjectMessage(m_nProjectYear, m_nProjectNumber);
    emit Closed();
}

bool CTARVIKDoc::SaveModified() {
    if (!IsModified())
        return true;
    const QString question = UiText(kTextSaveChanges) + GetTitle();
    const DocumentPrompts::Answer answer =
        m_context.prompts ? m_context.prompts->AskYesNoCancel(question) : DocumentPrompts::Answer::Cancel;
    switch (answer) {
    case DocumentPrompts::Answer::Yes:
        // A save that was cancelled or failed keeps the document open, so
        // the changes are not lost.
        return SaveProject();
    case DocumentPrompts::Answer::No:
        return true;
    case DocumentPrompts::Answer::Cancel:
        break;
    }
    return false;
}

bool CTARVIKDoc::RequestProjectNumber(int32_t& number) {
    ProjectCounter& counter = *m_context.counter;
    // Every one of the three conditions must hold before the counter is asked; on any refusal
    // number stays untouched.
    if (!counter.CounterSwitchedOn() || !counter.HasCounterClient() || !counter.CloudAvailable())
        return false;
    const int value = counter.GetCounter(CurrentYear());
    // 0 is no project number either: it would name every such file alike.
    if (value <= 0)
        return false;
    number = value;
    return true;
}

void CTARVIKDoc::UpdateAllViews(int hint) {
    // Both signals carry the same hint.
    emit UpdateHint(hint);
    emit ViewsUpdated(hint);
}

void CTARVIKDoc::SetPathName(const QString& path, bool addToRecent) {
    m_strPathName = path;
    SetTitle(QFileInfo(path).fileName());
    // Added to the recent list only when asked and when prompts exist.
    if (addToRecent && m_context.prompts)
        m_context.prompts->AddToRecentFileList(path);
}

void CTARVIKDoc::SetTitle(const QString& title) {
    m_strTitle = title;
}

void CTARVIKDoc::SetModifiedFlag(bool modified) {
    // Emits only on a real change.
    if (m_bModified == modified)
        return;
    m_bModified = modified;
    emit ModifiedChanged(modified);
}

void CTARVIKDoc::SetUnit(int type, int unitId) {
    m_unitsA.SetUnit(m_context.machines, type, unitId);
}

void CTARVIKDoc::LoadDisplayUnits() {
    SetUnit(Quantity::Flow, m_nUnitFlow);
    SetUnit(Quantity::Pressure, m_nUnitPressure);
    SetUnit(Quantity::Temperature, m_nUnitTemperature);
    SetUnit(Quantity::Length, m_nUnitDiameter);
    SetUnit(Quantity::Speed, m_nUnitRpm);
    SetUnit(Quantity::Altitude, m_nUnitAltitude);
    LoadOptionUnits();
}

void CTARVIKDoc::LoadOptionUnits() {
    // Each option unit's choice is read from the settings.
    for (const OptionUnit& u : kOptionUnits)
        SetUnit(u.type, u.option.Get(m_context.settings));
}

double CTARVIKDoc::ToDisplayUnit(double value, int type, bool applyRounding) const {
    // The document's density is passed for mass-flow conversions.
    return m_unitsA.ToDisplayUnit(value, type, applyRounding, m_dDensity);
}

double CTARVIKDoc::FromDisplayUnit(double value, int type) const {
    return m_unitsA.FromDisplayUnit(value, type, m_dDensity);
}

QString CTARVIKDoc::SaveInfoNumberText() const {
    // A number of 0 or below shows the placeholder text.
    return m_nProjectNumber > 0
               ? QString::number(m_nProjectNumber)
               : TextOrEnglish(m_context.language, kTextProjectNumberToCome, "To be assigned...");
}

QString CTARVIKDoc::UiText(int id) const {
    // With no language every text is empty.
    return m_context.language ? m_context.language->GetText(id) : QString();
}

void CTARVIKDoc::ShowMessage(const QString& text) const {
    ShowMessageTo(m_context.messages, text);
}

QString CTARVIKDoc::DocPath() const {
    return DocumentFolderPath(m_context.settings);
}

int CTARVIKDoc::CurrentYear() {
    const QDate today = QDate::currentDate();
    // An invalid date gives -1.
    return today.isValid() ? today.year() : -1;
}

QString CTARVIKDoc::ProjectCode(int32_t year, int32_t number) {
    // Year and number are joined by a hyphen without padding.
    return QStringLiteral("%1-%2").arg(year).arg(number);
}
