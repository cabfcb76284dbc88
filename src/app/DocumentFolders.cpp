/*
 * mkpath creates missing parents and accepts folders that already exist, so repeated calls do no
 * harm.
 */
#include "app/DocumentFolders.h"

#include <QDir>

void CreateDocumentFolders(const QString& folder) {
    QDir dir;
    dir.mkpath(folder);
    for (const char* name : {"WORD", "EXCEL", "PDF", "REQUEST", "Project"})
        dir.mkpath(QDir(folder).filePath(QString::fromLatin1(name)));
}
