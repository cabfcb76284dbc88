/*
 * Exercises the INI-style profile store. Section and key names match without regard to case,
 * values persist in a file under a folder named by the registry key, and Windows-style relative
 * paths resolve against the data folder. Each test builds Settings over a fresh temporary root, so
 * no file carries over between tests. IntOption and TextOption bundle a section, key and default,
 * and read through a Settings reference or pointer.
 */
#include "platform/Settings.h"
#include "platform/ProfileKeys.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// root is a new empty folder for each test. data serves only as the base for resolved paths and is
// never created, so resolution does not need it to exist.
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
    // A second instance over the same root reads the file afresh, which proves the replaced value
    // reached disk and was not only cached.
    Settings again(root.path(), data);
    EXPECT_EQ(again.GetProfileInt("options", "POWERUM", 0), 61);
    QFile file(s.FilePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // Counting the key in the raw file text, ignoring case, shows that the write under another
    // case replaced the line; a second line would make the count 2.
    EXPECT_EQ(text.count("POWERUM", Qt::CaseInsensitive), 1) << text.toStdString();
}

TEST_F(SettingsTest, DefaultsForMissingOrNonNumericValues) {
    Settings s(root.path(), data);
    EXPECT_EQ(s.GetProfileInt("Settings", "VERCOLORE", 0), 0);
    EXPECT_EQ(s.GetProfileString("Options", "Language", "Italiano"), "Italiano");
    s.WriteProfileString("Options", "Prezzi", "yes");
    // A value that doesn't parse as a whole number yields the default, while surrounding spaces,
    // as in " 1 ", are tolerated.
    EXPECT_EQ(s.GetProfileInt("Options", "Prezzi", 7), 7);
    s.WriteProfileString("Options", "Logfile", " 1 ");
    EXPECT_EQ(s.GetProfileInt("Options", "Logfile", 0), 1);
    s.WriteProfileInt("Options", "Negative", -12);
    EXPECT_EQ(s.GetProfileInt("Options", "Negative", 0), -12);
}

TEST_F(SettingsTest, HandEditedFileIsReadWithoutRegardToCase) {
    Settings s(root.path(), data);
    // The folder has to be made here because the file is written by hand before Settings has
    // written anything.
    QDir().mkpath(QFileInfo(s.FilePath()).path());
    QFile file(s.FilePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Each backslash appears doubled in the file text; the resolved path shows they read back as
    // single separators.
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
    // The file sits at root/registry key/Brisanto.conf. Switching the key switches the file, and
    // each key keeps its own values, 1 under the first and 2 under the second.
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
    // "..\shared\" climbs one level from /opt/brisanto to /opt, absolute paths pass through
    // unchanged, and an empty path stays empty.
    for (const auto& c : cases)
        EXPECT_EQ(s.ResolvePath(c.in), c.out) << c.in;
    // Never the process's current folder.
    const QString cwd = QDir::currentPath();
    // Making the temporary root current shows that a relative stored default still resolves
    // against the data folder. Restoring cwd afterwards keeps later tests unaffected.
    QDir::setCurrent(root.path());
    EXPECT_EQ(s.GetProfilePath("Path", "SharedMDBPath", ".\\ARCHIVI\\"), "/opt/brisanto/ARCHIVI/");
    QDir::setCurrent(cwd);
}

// A declared option reads its default when the value is missing, unreadable
// or there are no settings, and reads back what it wrote under any case of
// its stored name.
TEST_F(SettingsTest, DeclaredOptionsCarryTheirDefaults) {
    Settings s(root.path(), data);
    // Options are constexpr values of section, key and default; a TextOption may leave out the
    // default, as derived does below.
    constexpr IntOption number{"Options", "Margin", 30};
    constexpr TextOption text{"Path", "Folder", ".\\ARCHIVI\\"};
    EXPECT_EQ(number.Get(s), 30);
    // A null Settings pointer reads the default, so options can be read before any settings exist;
    // Set on null returns false.
    EXPECT_EQ(number.Get(nullptr), 30);
    EXPECT_EQ(text.Get(s), ".\\ARCHIVI\\");
    EXPECT_EQ(text.Get(nullptr), ".\\ARCHIVI\\");
    // Stored returns what the file holds, empty for a missing key, whereas Get falls back to the
    // default.
    EXPECT_EQ(text.Stored(&s), "");
    EXPECT_EQ(text.GetPath(s), "/opt/brisanto/ARCHIVI/");

    s.WriteProfileString("OPTIONS", "MARGIN", "wide");
    // "wide" is not a number, so Get falls back to 30 even though a value is stored under another
    // case of the key.
    EXPECT_EQ(number.Get(s), 30);
    EXPECT_TRUE(number.Set(s, 12));
    EXPECT_EQ(s.GetProfileInt("options", "margin", 0), 12);
    EXPECT_EQ(number.Get(s), 12);
    EXPECT_FALSE(number.Set(nullptr, 5));

    EXPECT_TRUE(text.Set(s, QString()));
    EXPECT_EQ(text.Get(s), ""); // stored empty is not missing
    EXPECT_EQ(text.Stored(&s), "");
    EXPECT_TRUE(text.Set(s, "/data/shared/"));
    EXPECT_EQ(text.GetPath(s), "/data/shared/");
    constexpr TextOption derived{"Path", "Other"};
    // derived has neither a stored value nor a default of its own, so GetPath falls back to the
    // path passed in.
    EXPECT_EQ(derived.GetPath(s, text.GetPath(s)), "/data/shared/");
}

// The defaults of the settings the program reads, as the Windows program's
// registry documentation gives them, on an empty profile.
TEST_F(SettingsTest, ProgramSettingsDefaults) {
    Settings s(root.path(), data);
    // Each option is paired with the default it must read on an empty profile; on failure the loop
    // prints the option's key.
    const std::pair<IntOption, int> numbers[] = {
        {ProfileKeys::kUserId, -1},       {ProfileKeys::kExcelType, 99},
        {ProfileKeys::kUpdateTest, 999},  {ProfileKeys::kPollingClientId, 999},
        {ProfileKeys::kShowRibbon, 1},    {ProfileKeys::kAWeighted, 0},
        {ProfileKeys::kPowerUnit, 62},    {ProfileKeys::kDensityUnit, 108},
        {ProfileKeys::kForceUnit, 134},   {ProfileKeys::kTorqueUnit, 136},
        {ProfileKeys::kVelocityUnit, 36}, {ProfileKeys::kDistanceUnit, 138},
        {ProfileKeys::kTopMargin, 0},     {ProfileKeys::kLeftMargin, 30},
        {ProfileKeys::kBottomMargin, 30}, {ProfileKeys::kRightMargin, 0},
        {ProfileKeys::kCloudTimeout, 60},
    };
    for (const auto& [option, expected] : numbers)
        EXPECT_EQ(option.Get(s), expected) << option.Key().toStdString();
    EXPECT_EQ(ProfileKeys::kAgency.Get(s), "0000");
    EXPECT_EQ(ProfileKeys::kPdfFolder.Get(s), "999");
    EXPECT_EQ(ProfileKeys::kSharedFolder.GetPath(s), "/opt/brisanto/ARCHIVI/");
    EXPECT_EQ(ProfileKeys::kPictureFolder.GetPath(s), "/opt/brisanto/BMP/");
    // The key helpers build names: the colour index followed by the channel letter, and recent
    // files numbered from 1, so index 0 gives File1.
    EXPECT_EQ(ProfileKeys::ColorKey(3, 'g'), "COLOR3g");
    EXPECT_EQ(ProfileKeys::RecentFileKey(0), "File1");
}
