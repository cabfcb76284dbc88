#include "document/DocumentFolder.h"

#include "platform/Settings.h"

#include <QStandardPaths>

QString DocumentFolderPath(const Settings* settings) {
    QString folder =
        settings ? settings->GetProfilePath(QStringLiteral("Path"), QStringLiteral("DocPath"), QString())
                 : QString();
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}
