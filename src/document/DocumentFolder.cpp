#include "document/DocumentFolder.h"

#include "platform/ProfileKeys.h"

#include <QStandardPaths>

// Uses the configured document folder, else the user's documents location, and always appends a
// trailing slash so that callers can add file names directly.
QString DocumentFolderPath(const Settings* settings) {
    QString folder = settings ? ProfileKeys::kDocumentFolder.GetPath(*settings) : QString();
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}
