// The documents folder every part of the program writes to: one setting, one
// fallback, always a folder path ending with "/".

#include "document/DocumentFolder.h"
#include "document/TARVIKDoc.h"
#include "platform/Settings.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString UserDocuments() {
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QLatin1Char('/');
}

} // namespace

TEST(DocumentFolder, TheSettingResolvedOrTheUsersDocuments) {
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("data"));
    Settings settings(dir.filePath(QStringLiteral("config")), data);
    struct Case {
        QString stored;
        QString expected;
    };
    const Case cases[] = {
        {QStringLiteral("/srv/projects/FAN/"), QStringLiteral("/srv/projects/FAN/")},
        {QStringLiteral("/srv/projects/FAN"), QStringLiteral("/srv/projects/FAN/")},
        // A relative Windows-style value lies in the data folder, like every folder setting.
        {QStringLiteral(".\\Documenti\\"), data + QStringLiteral("/Documenti/")},
        {QString(), UserDocuments()},
    };
    for (const Case& c : cases) {
        settings.WriteProfileString(QStringLiteral("Path"), QStringLiteral("DocPath"), c.stored);
        EXPECT_EQ(DocumentFolderPath(&settings).toStdString(), c.expected.toStdString());
    }
    EXPECT_EQ(DocumentFolderPath(nullptr).toStdString(), UserDocuments().toStdString());
}

TEST(DocumentFolder, ANumberedProjectWithoutTheSettingIsSavedInTheUsersDocuments) {
    // Not beside whatever folder the program was started from.
    QTemporaryDir dir;
    Settings settings(dir.filePath(QStringLiteral("config")), dir.filePath(QStringLiteral("data")));
    DocumentContext context;
    context.settings = &settings;
    CTARVIKDoc doc(context);
    doc.m_strProjectCode = QStringLiteral("2026-17");
    EXPECT_EQ(doc.ProjectFilePath().toStdString(),
              (UserDocuments() + QStringLiteral("Project/Local-2026-17.txp")).toStdString());
    EXPECT_TRUE(QDir::isAbsolutePath(doc.ProjectFilePath()));
}
