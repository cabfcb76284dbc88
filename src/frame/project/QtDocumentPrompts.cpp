/*
 * Shows the document's questions as modal Qt dialogs parented on Parent(), which reads the window
 * pointer through its holder on each call.
 */
#include "frame/project/QtDocumentPrompts.h"

#include "frame/project/DlgChiediSave.h"

#include <QFileDialog>
#include <QMessageBox>

bool QtDocumentPrompts::ChiediSave(CTARVIKDoc& doc) {
    DlgChiediSave dialog(&doc, m_pLanguage, Parent());
    // True only when Save is pressed, after the dialog has written customer and reference into the
    // document.
    return dialog.exec() == QDialog::Accepted;
}

DocumentPrompts::Answer QtDocumentPrompts::AskYesNoCancel(const QString& text) {
    switch (QMessageBox::question(Parent(), QStringLiteral("Brisanto"), text,
                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                  QMessageBox::Yes)) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    // Any result other than Yes or No, including Cancel, becomes Cancel.
    default:
        return Answer::Cancel;
    }
}

QString QtDocumentPrompts::AskSaveFileName(const QString& proposedPath) {
    QFileDialog dialog(Parent(), QString(), proposedPath, QStringLiteral("Brisanto projects (*.txp)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The dialog adds the extension itself, so its question before writing
    // over an existing file is about the file that will be written.
    dialog.setDefaultSuffix(QStringLiteral("txp"));
    // An empty string means the user cancelled or chose nothing.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().front();
}

// Without a sink set, the path is dropped.
void QtDocumentPrompts::AddToRecentFileList(const QString& path) {
    if (m_recentSink)
        m_recentSink(path);
}
