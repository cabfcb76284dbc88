#pragma once

#include "export/KuliFilePrompt.h"

class QWidget;

// The fan-file save dialog: a standard Save dialog that offers the proposed
// name in the given folder and does not ask before replacing a file.
class QtKuliFilePrompt : public KuliFilePrompt {
public:
    explicit QtKuliFilePrompt(QWidget* parent, QString folder = QString())
        : m_parent(parent), m_folder(std::move(folder)) {}
    QString AskSaveFileName(const QString& proposedName, const QString& defaultExtension,
                            const QString& filter) override;

    // "Text Files (*.x)|*.x|" as a Qt name filter: "Text Files (*.x)".
    static QString QtFilter(const QString& filter);

private:
    QWidget* m_parent;
    QString m_folder;
};
