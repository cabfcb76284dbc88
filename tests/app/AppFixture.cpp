/*
 * Builds a private application world for each test. SetUp clears the config maps, makes the folder
 * tree under the temporary root, copies whichever staged databases exist into data/ARCHIVI and
 * writes an encrypted main configuration. MakeApp then builds the application over that tree,
 * passing the fixture's recording collaborators and factories that record what the application
 * creates. TearDown exits and drops any application, then clears the config maps again, so the
 * next test starts from the same state.
 */
#include "AppFixture.h"

#include "fandata/DatabaseFiles.h"
#include "platform/ConfigDefaults.h"
#include "platform/ConfigMaps.h"
#include "platform/DecryptConfigFile.h"

#include <QFile>
#include <QLocale>

void AppFixture::SetUp() {
    ASSERT_TRUE(m_root.isValid());
    // Clearing first keeps configuration a previous test loaded from reaching this one.
    ResetConfigMaps();
    QDir root(m_root.path());
    for (const char* sub : {"config", "data/ARCHIVI", "docs", "temp", "program"})
        ASSERT_TRUE(root.mkpath(QString::fromLatin1(sub)));
    const QDir stage(QStringLiteral(BRISANTO_STAGE_DIR "/ARCHIVI"));
    for (const char* file :
         {DatabaseFiles::kMachines, DatabaseFiles::kPrices, DatabaseFiles::kLanguage, "DATA.def"}) {
        const QString source = stage.filePath(QString::fromLatin1(file));
        // QFile::copy does not overwrite, so the old copy goes first; a file absent from the stage
        // stays absent here.
        QFile::remove(ArchiviFile(file));
        if (QFile::exists(source)) {
            ASSERT_TRUE(QFile::copy(source, ArchiviFile(file))) << file;
        }
    }
    // The update-check test expects company 12 in its query, and it comes from this value.
    WriteMainConfig("[CLOUD]\r\nCOMPANY=12\r\n");
}

void AppFixture::TearDown() {
    // Tests that already exited and reset the application leave m_app null, so nothing runs twice
    // here.
    if (m_app)
        m_app->ExitInstance();
    m_app.reset();
    ResetConfigMaps();
    // Start-up makes the interface language's locale the default.
    QLocale::setDefault(QLocale::system());
}

QString AppFixture::ArchiviFile(const char* name) const {
    return QDir(DataFolder()).filePath(QStringLiteral("ARCHIVI/") + QString::fromLatin1(name));
}

void AppFixture::WriteMainConfig(const QByteArray& text) {
    QFile file(QDir(DataFolder()).filePath(QStringLiteral("fan.cfg")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(CryptWithPassPhrase(text, ConfigDefaults::kBuiltInPassPhrase));
}

std::unique_ptr<Settings> AppFixture::OpenSettings() const {
    return std::make_unique<Settings>(Path(QStringLiteral("config")), DataFolder(),
                                      QStringLiteral("Selvadon"));
}

CTARVIKApp& AppFixture::MakeApp(const QStringList& args) {
    // The argv pointers point into m_argStore's byte arrays, so both are members and stay valid
    // while the application built from them exists. The pointers are taken only after m_argStore
    // is complete.
    m_argStore.clear();
    m_argStore.push_back("test_app");
    for (const QString& a : args)
        m_argStore.push_back(a.toLocal8Bit());
    m_argv.clear();
    for (QByteArray& a : m_argStore)
        m_argv.push_back(a.data());
    // A trailing null, as in a C argv. m_argc counts the program name plus the arguments: one
    // project path gives 2.
    m_argv.push_back(nullptr);
    m_argc = static_cast<int>(m_argStore.size());

    AppEnvironment env;
    env.configRoot = Path(QStringLiteral("config"));
    env.dataFolder = DataFolder();
    env.programDir = Path(QStringLiteral("program"));
    env.documentsRoot = Path(QStringLiteral("docs"));
    env.tempRoot = Path(QStringLiteral("temp"));
    env.messages = &m_messages;
    env.prompts = &m_prompts;
    env.updateService = &m_update;
    env.updaterLauncher = &m_launcher;
    env.counterTimeoutSeconds = m_counterTimeoutSeconds;
    if (m_registerTemplate)
        env.documentTemplateFactory = [this](CTARVIKApp& app) {
            auto t = std::make_unique<RecordingTemplate>(app);
            m_template = t.get();
            return std::unique_ptr<CDocTemplate>(std::move(t));
        };
    // m_framesCreated tells tests whether start-up got as far as making the main window; a failed
    // start leaves it at 0.
    env.mainFrameFactory = [this](CTARVIKApp&) -> QWidget* {
        ++m_framesCreated;
        if (m_onFrameCreated)
            m_onFrameCreated();
        return new QMainWindow;
    };
    m_app = std::make_unique<CTARVIKApp>(m_argc, m_argv.data(), env);
    return *m_app;
}
