#include "platform/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class SettingsTest : public ::testing::Test {
protected:
    QTemporaryDir root;
    QString data = QStringLiteral("/opt/brisanto");
};

TEST_F(SettingsTest, NamesReadBackInAnotherLetterCase) {
    Settings s(root.path(), data);
    EXPECT_TRUE(s.WriteProfileInt("Options", "POWERUM", 63));
    EXPECT_TRUE(s.WriteProfileString("Path", "SharedMDBPath", ".\\ARCHIVI\\"));
    EXPECT_EQ(s.GetProfileInt("options", "powerum", 62), 63);
    EXPECT_EQ(s.GetProfileInt("OPTIONS", "PowerUm", 62), 63);
    EXPECT_EQ(s.GetProfileString("PATH", "sharedmdbpath"), ".\\ARCHIVI\\");

    // A write under another case replaces the stored value, it does not add a second one.
    EXPECT_TRUE(s.WriteProfileInt("OPTIONS", "powerUM", 61));
    EXPECT_EQ(s.GetProfileInt("Options", "POWERUM", 0), 61);
    Settings again(root.path(), data);
    EXPECT_EQ(again.GetProfileInt("options", "POWERUM", 0), 61);
    QFile file(s.FilePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_EQ(text.count("POWERUM", Qt::CaseInsensitive), 1) << text.toStdString();
}

TEST_F(SettingsTest, DefaultsForMissingOrNonNumericValues) {
    Settings s(root.path(), data);
    EXPECT_EQ(s.GetProfileInt("Settings", "VERCOLORE", 0), 0);
    EXPECT_EQ(s.GetProfileString("Options", "Language", "Italiano"), "Italiano");
    s.WriteProfileString("Options", "Prezzi", "yes");
    EXPECT_EQ(s.GetProfileInt("Options", "Prezzi", 7), 7);
    s.WriteProfileString("Options", "Logfile", " 1 ");
    EXPECT_EQ(s.GetProfileInt("Options", "Logfile", 0), 1);
    s.WriteProfileInt("Options", "Negative", -12);
    EXPECT_EQ(s.GetProfileInt("Options", "Negative", 0), -12);
}

TEST_F(SettingsTest, HandEditedFileIsReadWithoutRegardToCase) {
    Settings s(root.path(), data);
    QDir().mkpath(QFileInfo(s.FilePath()).path());
    QFile file(s.FilePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[OPTIONS]\nlanguage=English\nPrezzi=1\n[path]\nReportPath=.\\\\report\\\\\nNote=a, b\n");
    file.close();
    Settings read(root.path(), data);
    EXPECT_EQ(read.GetProfileString("Options", "Language"), "English");
    EXPECT_EQ(read.GetProfileInt("Options", "PREZZI", 0), 1);
    EXPECT_EQ(read.GetProfilePath("Path", "ReportPath", ""), "/opt/brisanto/report/");
    EXPECT_EQ(read.GetProfileString("Path", "Note"), "a,b");
}

TEST_F(SettingsTest, FileLivesUnderTheRegistryKeyAndTheKeyCanChange) {
    Settings s(root.path(), data);
    EXPECT_EQ(s.FilePath(), QDir(root.path()).filePath("Selvadon/Brisanto.conf"));
    s.WriteProfileInt("Options", "DB", 1);
    EXPECT_TRUE(QFile::exists(s.FilePath()));

    s.SetRegistryKey("OtherBrand");
    EXPECT_EQ(s.FilePath(), QDir(root.path()).filePath("OtherBrand/Brisanto.conf"));
    EXPECT_EQ(s.GetProfileInt("Options", "DB", 0), 0); // a fresh key has its own values
    s.WriteProfileInt("Options", "DB", 2);
    s.SetRegistryKey("Selvadon");
    EXPECT_EQ(s.GetProfileInt("Options", "DB", 0), 1);
}

TEST_F(SettingsTest, RelativeWindowsPathsResolveAgainstTheDataFolder) {
    Settings s(root.path(), data);
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {".\\ARCHIVI\\", "/opt/brisanto/ARCHIVI/"},
        {".\\report\\", "/opt/brisanto/report/"},
        {"ARCHIVI\\DATA.def", "/opt/brisanto/ARCHIVI/DATA.def"},
        {"..\\shared\\", "/opt/shared/"},
        {"/srv/catalogue/", "/srv/catalogue/"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(s.ResolvePath(c.in), c.out) << c.in;
    // Never the process's current folder.
    const QString cwd = QDir::currentPath();
    QDir::setCurrent(root.path());
    EXPECT_EQ(s.GetProfilePath("Path", "SharedMDBPath", ".\\ARCHIVI\\"), "/opt/brisanto/ARCHIVI/");
    QDir::setCurrent(cwd);
}
