// The brand step, the brand overrides and the main-configuration step, run
// over encrypted files in a scratch folder.
#include "platform/StartupConfig.h"
#include "platform/ConfigMaps.h"
#include "platform/DecryptConfigFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// One call of the message callback, captured instead of shown.
struct Message {
    QString text, caption;
};

class StartupConfigTest : public ::testing::Test {
protected:
    // The configuration maps are globals, so they are cleared before and after each test. bin,
    // data (with BMP for the logo) and tmp fill ConfigFolders as program, data and temporary
    // folders, in that order.
    void SetUp() override {
        ResetConfigMaps();
        ASSERT_TRUE(m_dir.isValid());
        QDir root(m_dir.path());
        root.mkpath("bin");
        root.mkpath("data/BMP");
        root.mkpath("tmp");
        m_folders = {root.filePath("bin"), root.filePath("data"), root.filePath("tmp")};
    }
    void TearDown() override { ResetConfigMaps(); }

    void WriteEncrypted(const QString& path, const QByteArray& plain, const QByteArray& phrase) {
        QFile f(path);
        // Truncate lets a test rewrite the brand file between cases without leftover bytes from a
        // longer earlier version.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(CryptWithPassPhrase(plain, phrase));
    }
    void WriteBrand(const QByteArray& plain, const QByteArray& phrase = ConfigDefaults::kBuiltInPassPhrase) {
        WriteEncrypted(m_folders.programDir + "/fanbrand.cfg", plain, phrase);
    }
    // Each call is appended to m_messages, so tests can assert that none was raised or check its
    // text and caption.
    ConfigMessageFn Recorder() {
        return [this](const QString& text, const QString& caption) { m_messages.push_back({text, caption}); };
    }
    QStringList FilesUnderTemp() const {
        QStringList files;
        // Hidden files are included so that any decrypted leftover would be listed. Paths are
        // relative to tempRoot and sorted for a stable comparison.
        QDirIterator it(m_folders.tempRoot, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << QDir(m_folders.tempRoot).relativeFilePath(it.next());
        files.sort();
        return files;
    }

    QTemporaryDir m_dir;
    ConfigFolders m_folders;
    StartupConfig m_config;
    std::vector<Message> m_messages;
};

TEST_F(StartupConfigTest, NoBrandFileRunsWithDefaults) {
    // Without a brand file the step still succeeds, records CFGBRAND as 0 and creates the
    // temporary folder.
    ASSERT_TRUE(LoadBrandConfig(m_config, m_folders, Recorder()));
    EXPECT_TRUE(m_messages.empty());
    EXPECT_EQ(g_cfgNumbers.value("CFGBRAND", -1), 0);
    EXPECT_EQ(m_config.m_strTempPath, m_folders.tempRoot + "/Morvina/");
    EXPECT_TRUE(QDir(m_config.m_strTempPath).exists());
    // The overrides find no brand keys, so every field keeps its built-in value.
    ApplyBrandOverrides(m_config);
    EXPECT_EQ(m_config.m_strRegKey, "Selvadon");
    EXPECT_EQ(m_config.m_strCfgFileName, "fan.cfg");
    EXPECT_EQ(m_config.m_strManufacturer, "Brisanto");
    EXPECT_EQ(m_config.m_strCfgPassPhrase, QByteArray(ConfigDefaults::kBuiltInPassPhrase));
    EXPECT_EQ(m_config.m_strPswMacchine, "B5k772Qny");
    EXPECT_EQ(m_config.m_strPswPrezzi, "TwX81?6Md");
}

TEST_F(StartupConfigTest, BrandFileThenMainFileWithTheBrandsPassPhrase) {
    WriteBrand("[CFGBRAND]\r\nBRANDCOMPANY=4\r\nREGKEY=Acme\r\nENCRYPTPWD=Acm\xe9Secret\r\n"
               "NOMEFILECFG=acme.cfg\r\nMANUFACTURER=Acme\r\nPSWMAC=mac1\r\nPSWPRZ=prz1\r\n"
               "[Options]\r\nBRANDONLY=7\r\n");
    // The encrypted logo and icon are decrypted into the manufacturer's temporary subfolder under
    // new names, as the expected file list shows.
    WriteEncrypted(m_folders.dataDir + "/BMP/logobrand.cmp", "JPEG", ConfigDefaults::kBuiltInPassPhrase);
    WriteEncrypted(m_folders.dataDir + "/icobrand.cmp", "ICON", ConfigDefaults::kBuiltInPassPhrase);

    ASSERT_TRUE(LoadBrandConfig(m_config, m_folders, Recorder()));
    EXPECT_TRUE(m_messages.empty());
    EXPECT_EQ(m_config.m_strTempPath, m_folders.tempRoot + "/Morvina/Acme/");
    EXPECT_EQ(FilesUnderTemp(), (QStringList{"Morvina/Acme/icobrand.ico", "Morvina/Acme/logo.jpg"}));

    ApplyBrandOverrides(m_config);
    EXPECT_EQ(m_config.m_strRegKey, "Acme");
    EXPECT_EQ(m_config.m_strCfgFileName, "acme.cfg");
    EXPECT_EQ(m_config.m_strManufacturer, "Acme");
    EXPECT_EQ(m_config.m_strPswMacchine, "mac1");
    EXPECT_EQ(m_config.m_strPswPrezzi, "prz1");
    // The phrase went through Windows-1252 both ways: the same bytes.
    EXPECT_EQ(m_config.m_strCfgPassPhrase, QByteArray("Acm\xe9Secret"));

    // Both the main file's name and its pass phrase come from the brand file, so LoadMainConfig
    // has to run after ApplyBrandOverrides.
    WriteEncrypted(m_folders.dataDir + "/acme.cfg",
                   "[Options]\r\nUPDATEPROJECTSTATUS=1\r\n[CLOUD]\r\nCOMPANY=12\r\n", "Acm\xe9Secret");
    ASSERT_TRUE(LoadMainConfig(m_config, m_folders, Recorder()));
    EXPECT_TRUE(m_messages.empty());
    // Numeric values land in g_cfgNumbers and text values in g_cfgStrings, and the brand file's
    // keys stay alongside the main file's.
    EXPECT_EQ(g_cfgNumbers.value("CFGBRAND"), 4);
    EXPECT_EQ(g_cfgNumbers.value("BRANDONLY"), 7);
    EXPECT_EQ(g_cfgNumbers.value("UPDATEPROJECTSTATUS"), 1);
    EXPECT_EQ(g_cfgStrings.value("COMPANY"), "12");
    // The prefixed brand keys feed only the overrides and must not remain in the string map.
    for (auto it = g_cfgStrings.cbegin(); it != g_cfgStrings.cend(); ++it)
        EXPECT_FALSE(it.key().startsWith("CFGBRAND_")) << it.key().toStdString();
    // No decrypted configuration was left on disk.
    EXPECT_EQ(FilesUnderTemp().size(), 2);
}

// The text of a brand file and the registry key it should leave once the overrides run.
struct OverrideCase {
    const char* brand;
    const char* regKey;
};

TEST_F(StartupConfigTest, OverridesNeedBrandCompanyAndExactKeys) {
    // Traced cases: an explicit BRANDCOMPANY=0 blocks the override, a space before "=" makes a
    // different key, and an empty value keeps the default. Only the exact key with a value takes
    // effect.
    const OverrideCase cases[] = {
        {"[CFGBRAND]\nBRANDCOMPANY=0\nREGKEY=Acme\n", "Selvadon"},
        {"[CFGBRAND]\nREGKEY =Acme\n", "Selvadon"}, // stored under "CFGBRAND_REGKEY "
        {"[CFGBRAND]\nREGKEY=\n", "Selvadon"},
        {"[CFGBRAND]\nREGKEY=Acme\n", "Acme"},
    };
    for (const auto& c : cases) {
        // Maps and config are reset for each case, so no earlier brand carries into the next.
        ResetConfigMaps();
        m_config = StartupConfig();
        WriteBrand(c.brand);
        ASSERT_TRUE(LoadBrandConfig(m_config, m_folders, Recorder())) << c.brand;
        ApplyBrandOverrides(m_config);
        EXPECT_EQ(m_config.m_strRegKey, c.regKey) << c.brand;
    }
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(StartupConfigTest, ManufacturerMakesOneFolderLevelOnly) {
    WriteBrand("[CFGBRAND]\nREGKEY=Acme\n");
    ASSERT_TRUE(LoadBrandConfig(m_config, m_folders, Recorder()));
    // With no MANUFACTURER the subfolder name is empty, which gives the doubled slash.
    EXPECT_EQ(m_config.m_strTempPath, m_folders.tempRoot + "/Morvina//");

    WriteBrand("[CFGBRAND]\nMANUFACTURER=../../escape\n");
    ASSERT_TRUE(LoadBrandConfig(m_config, m_folders, Recorder()));
    // A name that would climb out of the temporary root yields the same empty segment, and no
    // folder appears beside the scratch root.
    EXPECT_EQ(m_config.m_strTempPath, m_folders.tempRoot + "/Morvina//");
    EXPECT_FALSE(QDir(m_dir.path() + "/escape").exists());
}

// Collects the warnings of the Qt message log while it lives.
class WarningLog {
public:
    // The handler must be a plain function pointer, so the capture-less lambda reaches the list
    // through the static s_lines. For that reason only one WarningLog may live at a time.
    WarningLog() {
        s_lines = &m_lines;
        m_previous =
            qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
                if (type == QtWarningMsg)
                    s_lines->push_back(text);
            });
    }
    ~WarningLog() {
        // The earlier handler is restored before s_lines is cleared, so the lambda is never left
        // writing through a null pointer.
        qInstallMessageHandler(m_previous);
        s_lines = nullptr;
    }
    const QStringList& Lines() const { return m_lines; }

private:
    static inline QStringList* s_lines = nullptr;
    QStringList m_lines;
    QtMessageHandler m_previous = nullptr;
};

TEST_F(StartupConfigTest, UnreadableBrandFileGoesOnWithTheDefaults) {
    // A wrong pass phrase decrypts to bytes that hold no usable key.
    WriteBrand("[CFGBRAND]\r\nBRANDCOMPANY=4\r\nREGKEY=Acme\r\nMANUFACTURER=Acme\r\n", "another phrase");
    WarningLog log;
    ASSERT_TRUE(LoadBrandConfig(m_config, m_folders, Recorder()));
    EXPECT_TRUE(m_messages.empty());
    // Exactly one warning, naming the file but neither pass phrase, so no phrase ends up in the
    // log.
    ASSERT_EQ(log.Lines().size(), 1);
    EXPECT_TRUE(log.Lines()[0].contains("fanbrand.cfg"));
    EXPECT_FALSE(log.Lines()[0].contains("another phrase"));
    EXPECT_FALSE(log.Lines()[0].contains(ConfigDefaults::kBuiltInPassPhrase));
    EXPECT_TRUE(g_cfgStrings.isEmpty());
    EXPECT_EQ(g_cfgNumbers.value("CFGBRAND", -1), 0);
    // No decrypted brand file on disk; the temporary folder as without a
    // manufacturer.
    EXPECT_TRUE(FilesUnderTemp().isEmpty());
    // An unreadable brand file is handled as one with no manufacturer.
    EXPECT_EQ(m_config.m_strTempPath, m_folders.tempRoot + "/Morvina//");
    ApplyBrandOverrides(m_config);
    EXPECT_EQ(m_config.m_strRegKey, "Selvadon");
    EXPECT_EQ(m_config.m_strManufacturer, "Brisanto");
    EXPECT_EQ(m_config.m_strCfgPassPhrase, QByteArray(ConfigDefaults::kBuiltInPassPhrase));
}

TEST_F(StartupConfigTest, MainFileMissingStopsUnreadableGoesOnWithTheDefaults) {
    // A missing main file is fatal: the step returns false and raises one message with the stop
    // text and the product caption.
    EXPECT_FALSE(LoadMainConfig(m_config, m_folders, Recorder()));
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages[0].text, "Configuration file not valid.\nProgram stops now.");
    EXPECT_EQ(m_messages[0].caption, "Brisanto");

    const QByteArray plain = "[CLOUD]\r\nCOMPANY=12\r\nAGENZIA=AG01\r\nUSOINTERNO=Interno\r\n";
    WriteEncrypted(m_folders.dataDir + "/fan.cfg", plain, "not the phrase");
    g_cfgNumbers["KEPT"] = 3; // what the brand file put there stays
    WarningLog log;
    // An unreadable main file only warns. The step returns true and raises no new message, and
    // none of the file's keys are stored.
    EXPECT_TRUE(LoadMainConfig(m_config, m_folders, Recorder()));
    EXPECT_EQ(m_messages.size(), 1u);
    ASSERT_EQ(log.Lines().size(), 1);
    EXPECT_TRUE(log.Lines()[0].contains("fan.cfg"));
    EXPECT_FALSE(log.Lines()[0].contains("not the phrase"));
    EXPECT_FALSE(g_cfgStrings.contains("COMPANY"));
    EXPECT_EQ(g_cfgNumbers.value("KEPT"), 3);
    EXPECT_TRUE(FilesUnderTemp().isEmpty());
}

} // namespace
