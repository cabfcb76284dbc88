#pragma once

#include <QString>
#include <QTemporaryDir>

// A private folder (mode 0700) for the chart images of one run of the
// program; it and what it holds go away with the object. Names are unique
// within the folder, so two prints never share a file.
class ChartImageFolder {
public:
    ChartImageFolder();
    bool IsValid() const { return m_dir.isValid(); }
    QString Path() const { return m_dir.path(); }
    // A new file name in the folder: stem, a running number, suffix.
    QString NewImagePath(const QString& stem, const QString& suffix = QStringLiteral("png"));

private:
    QTemporaryDir m_dir;
    int m_next = 0;
};
