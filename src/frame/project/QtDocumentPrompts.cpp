#include "frame/project/QtDocumentPrompts.h"

#include "frame/project/DlgChiediSave.h"

#include <QFileDialog>
#include <QMessageBox>

bool QtDocumentPrompts::ChiediSave(CTARVIKDoc& doc) {
    DlgChiediSave dialog(&doc, m_pLanguage, Parent());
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
    default:
        return Answer::Cancel;
    }
}

QString QtDocumentPrompts::AskSaveFileName(const QString& proposedPath) {
    QString path = QFileDialog::getSaveFileName(Parent(), QString(), proposedPath,
                                                QStringLiteral("Brisanto projects (*.txp)"));
    if (!path.isEmpty() && !path.endsWith(QLatin1String(".txp"), Qt::CaseInsensitive))
        path += QStringLiteral(".txp");
    return path;
}

void QtDocumentPrompts::AddToRecentFileList(const QString& path) {
    if (m_recentSink)
        m_recentSink(path);
}
