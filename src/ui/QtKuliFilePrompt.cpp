/*
 * Shows a Qt save dialog for a fan file, turning a pipe-separated filter into Qt's name-filter
 * syntax, and returns the chosen path or an empty string.
 */
#include "ui/QtKuliFilePrompt.h"

#include <QDir>
#include <QFileDialog>

QString QtKuliFilePrompt::QtFilter(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    QStringList names;
    // Entries alternate description and pattern, so the even indexes hold the descriptions: "A
    // (*.a)|*.a|B (*.b)|*.b" becomes "A (*.a);;B (*.b)".
    for (qsizetype i = 0; i < parts.size(); i += 2)
        names << parts[i];
    return names.join(QStringLiteral(";;"));
}

QString QtKuliFilePrompt::AskSaveFileName(const QString& proposedName, const QString& defaultExtension,
                                          const QString& filter) {
    QFileDialog dialog(m_parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.setDefaultSuffix(defaultExtension);
    dialog.setNameFilter(QtFilter(filter));
    if (!m_folder.isEmpty())
        dialog.setDirectory(m_folder);
    dialog.selectFile(proposedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}
