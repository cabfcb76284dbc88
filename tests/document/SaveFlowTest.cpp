#include "DocumentFixture.h"

#include "document/OpenProjects.h"
#include "document/ProjectFile.h"

#include <QDir>

namespace {

using SaveFlow = DocumentFixture;
using Messages = std::vector<std::pair<int, int>>;

const QString kText601 = QStringLiteral("No project number: standard save.");

ProjectFields ReadFile(const QString& path) {
    ProjectFields f;
    QString message;
    EXPECT_TRUE(ProjectFile::Read(path, f, message)) << message.toStdString();
    return f;
}

TEST_F(SaveFlow, WithoutCounterTheStandardSaveKeepsTheProjectUnnumbered) {
    UnconfiguredCloud cloud;
    auto doc = MakeDocument(&cloud);
    const QString chosen = m_dir.filePath("mine.txp");
    m_prompts.fileName = chosen;
    ASSERT_TRUE(doc->SaveProject());

    EXPECT_EQ(m_hints.front(), HINT_SAVE_CONTROLS);
    EXPECT_EQ(m_prompts.dialogs, 1);
    EXPECT_EQ(m_prompts.numbersShown, std::vector<QString>{"To be assigned..."});
    EXPECT_EQ(m_sink.Texts(), QStringList{kText601});
    EXPECT_EQ(m_prompts.proposedFiles.size(), 1u);
    const ProjectFields saved = ReadFile(chosen);
    EXPECT_EQ(saved.m_nProjectNumber, -1);
    EXPECT_EQ(saved.m_nProjectYear, Year());
    EXPECT_EQ(saved.m_strTexts[ProjectFields::m_strCliente], "Customer");
    EXPECT_EQ(doc->GetPathName(), chosen);
    EXPECT_TRUE(m_projectMessages.empty());

    // The next save writes the same file without asking for a name.
    doc->m_dFlow = 1;
    ASSERT_TRUE(doc->SaveProject());
    EXPECT_EQ(m_prompts.proposedFiles.size(), 1u);
    EXPECT_EQ(ReadFile(chosen).m_dFlow, 1);
}

TEST_F(SaveFlow, CancelledDialogsSaveNothing) {
    UnconfiguredCloud cloud;
    auto doc = MakeDocument(&cloud);
    m_prompts.saveInDialog = false;
    EXPECT_FALSE(doc->SaveProject());
    EXPECT_TRUE(m_sink.Messages().empty());
    m_prompts.saveInDialog = true;
    m_prompts.fileName.clear(); // file dialog cancelled
    EXPECT_FALSE(doc->SaveProject());
    EXPECT_TRUE(doc->GetPathName().isEmpty());
}

TEST_F(SaveFlow, NumberedSaveWritesTheProjectAndItsBackup) {
    m_counter.answers = {57};
    m_doc->SetModifiedFlag();
    ASSERT_TRUE(m_doc->SaveProject());
    EXPECT_EQ(m_doc->m_nProjectNumber, 57);
    EXPECT_EQ(m_doc->m_strProjectCode, QStringLiteral("%1-57").arg(Year()));
    const QString file = Local(57);
    const QString backup = DocFolder() + QStringLiteral("Project/Backup-%1-57.txp").arg(Year());
    EXPECT_EQ(m_doc->GetPathName(), file);
    EXPECT_EQ(m_prompts.recent, std::vector<QString>{file});
    EXPECT_EQ(ReadFile(file).m_nProjectNumber, 57);
    EXPECT_FALSE(QFile::exists(backup)) << "a first save replaces no revision";
    EXPECT_EQ(m_projectMessages, (Messages{{PROJECT_MESSAGE_UPLOAD, 0}}));
    EXPECT_FALSE(m_doc->IsModified());
    EXPECT_TRUE(m_sink.Messages().empty());
    EXPECT_TRUE(m_prompts.proposedFiles.empty());

    // Saving again keeps the number and overwrites the file; the backup
    // keeps the revision the save replaced, never the file's own copy.
    const QByteArray first = Contents(file);
    m_doc->m_dFlow = 4321;
    ASSERT_TRUE(m_doc->SaveProject());
    EXPECT_EQ(m_counter.years.size(), 1u);
    EXPECT_EQ(ReadFile(file).m_dFlow, 4321);
    EXPECT_EQ(Contents(backup), first);
    m_doc->m_dFlow = 99;
    ASSERT_TRUE(m_doc->SaveProject());
    EXPECT_EQ(ReadFile(backup).m_dFlow, 4321);
    EXPECT_NE(Contents(backup), Contents(file));
    EXPECT_EQ(m_projectMessages.size(), 3u);
}

TEST_F(SaveFlow, OpenedNumberedProjectIsSavedUnderItsName) {
    m_counter.answers = {8};
    ASSERT_TRUE(m_doc->SaveProject());
    auto reopened = MakeDocument();
    ASSERT_TRUE(reopened->OnOpenDocument(Local(8)));
    reopened->m_dPressure = 999;
    ASSERT_TRUE(reopened->SaveProject());
    EXPECT_EQ(reopened->GetPathName(), Local(8));
    EXPECT_EQ(ReadFile(Local(8)).m_dPressure, 999);
    EXPECT_EQ(m_counter.years.size(), 1u);
}

TEST_F(SaveFlow, NumberedProjectWithTheCloudDownIsSavedUnderItsNumberForTheUpload) {
    m_counter.answers = {9};
    ASSERT_TRUE(m_doc->SaveProject());
    m_projectMessages.clear();
    m_counter.cloud = false;
    m_doc->m_dFlow = 777;
    ASSERT_TRUE(m_doc->SaveProject());
    // No "no project number" text: the project has its number, and the main
    // window says itself whether the upload got through.
    EXPECT_TRUE(m_sink.Texts().isEmpty());
    EXPECT_EQ(ReadFile(Local(9)).m_dFlow, 777);
    EXPECT_EQ(m_doc->m_nProjectNumber, 9);
    EXPECT_EQ(m_projectMessages, (Messages{{PROJECT_MESSAGE_UPLOAD, 0}}));
    EXPECT_TRUE(m_prompts.proposedFiles.empty());
}

TEST_F(SaveFlow, SaveAsGivesANewNumberAndReleasesTheOldOne) {
    m_doc->m_nProjectNumber = 12;
    m_doc->m_nProjectYear = 2023;
    m_doc->m_strProjectCode = "2023-12";
    m_counter.answers = {58};
    ASSERT_TRUE(m_doc->SaveProjectAs());
    EXPECT_EQ(m_prompts.numbersShown, std::vector<QString>{"To be assigned..."});
    EXPECT_EQ(m_doc->m_nProjectNumber, 58);
    EXPECT_EQ(m_doc->m_nProjectYear, Year());
    EXPECT_EQ(ReadFile(Local(58)).m_nProjectNumber, 58);
    // The backup folder did not exist: it is made, and the copy is there.
    const QString backup = DocFolder() + QStringLiteral("Backup/Local-%1-58.txp").arg(Year());
    EXPECT_EQ(Contents(backup), Contents(Local(58)));
    EXPECT_EQ(m_projectMessages, (Messages{{PROJECT_MESSAGE_UPLOAD, 0}, {2023, 12}}));
    EXPECT_EQ(m_hints.front(), HINT_SAVE_CONTROLS);
}

TEST_F(SaveFlow, SaveAsOfANewProjectReleasesNothing) {
    m_counter.answers = {3};
    ASSERT_TRUE(m_doc->SaveProjectAs());
    EXPECT_EQ(m_projectMessages, (Messages{{PROJECT_MESSAGE_UPLOAD, 0}}));
}

TEST_F(SaveFlow, SaveAsThatGetsNoNumberRestoresTheProject) {
    m_doc->m_nProjectNumber = 12;
    m_doc->m_nProjectYear = 2023;
    m_doc->m_strProjectCode = "2023-12";
    m_doc->SetPathName(m_dir.filePath("old.txp"));
    m_counter.answers = {-1};
    m_prompts.fileName = m_dir.filePath("copy.txp");
    ASSERT_TRUE(m_doc->SaveProjectAs());
    EXPECT_EQ(m_doc->m_nProjectNumber, 12);
    EXPECT_EQ(m_doc->m_nProjectYear, 2023);
    EXPECT_EQ(m_doc->m_strProjectCode, "2023-12");
    EXPECT_EQ(m_sink.Texts(), QStringList{kText601});
    // Save As always asks for the name, even with a current path.
    EXPECT_EQ(m_prompts.proposedFiles, std::vector<QString>{m_dir.filePath("old.txp")});
    EXPECT_EQ(ReadFile(m_dir.filePath("copy.txp")).m_nProjectNumber, 12);
    EXPECT_TRUE(m_projectMessages.empty());
}

TEST_F(SaveFlow, ZeroFromTheCounterIsNoNumber) {
    // A client that passes 0 through must still not name a "Local-<year>-0" file.
    for (const bool saveAs : {false, true}) {
        m_sink.Clear();
        m_counter.answers = {0};
        m_prompts.fileName.clear();
        EXPECT_FALSE(saveAs ? m_doc->SaveProjectAs() : m_doc->SaveProject());
        EXPECT_LE(m_doc->m_nProjectNumber, 0);
        EXPECT_EQ(m_sink.Texts(), QStringList{kText601});
        EXPECT_FALSE(QFile::exists(Local(0)));
    }
}

TEST_F(SaveFlow, CancelledSaveAsPutsTheNumberBack) {
    m_doc->m_nProjectNumber = 12;
    m_prompts.saveInDialog = false;
    EXPECT_FALSE(m_doc->SaveProjectAs());
    EXPECT_EQ(m_doc->m_nProjectNumber, 12);
    EXPECT_TRUE(m_counter.years.empty());
}

TEST_F(SaveFlow, FailedWriteIsNotASave) {
    // The document folder is a plain file: nothing can be written under it.
    QFile blocker(m_dir.filePath("blocked"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    m_settings->WriteProfileString("Path", "DocPath", m_dir.filePath("blocked") + "/");
    auto doc = MakeDocument();
    doc->SetModifiedFlag();
    m_counter.answers = {70};
    EXPECT_FALSE(doc->SaveProject());
    EXPECT_EQ(doc->m_nProjectNumber, -1);
    EXPECT_TRUE(doc->m_strProjectCode.isEmpty());
    EXPECT_TRUE(doc->IsModified());
    EXPECT_TRUE(doc->GetPathName().isEmpty());
    EXPECT_TRUE(m_projectMessages.empty());
    ASSERT_EQ(m_sink.Messages().size(), 1u);
    EXPECT_TRUE(m_sink.Messages()[0].text.contains("The project cannot be saved to"));

    // Closing after such a failure keeps the document open.
    m_prompts.answer = DocumentPrompts::Answer::Yes;
    m_counter.answers = {71};
    EXPECT_FALSE(doc->SaveModified());
}

} // namespace

namespace {

TEST_F(SaveFlow, ABackupThatCannotBeWrittenIsReported) {
    // "Backup" is taken by a plain file, so the copy has nowhere to go.
    ASSERT_TRUE(QDir().mkpath(DocFolder()));
    QFile blocker(DocFolder() + "Backup");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    m_counter.answers = {5};
    ASSERT_TRUE(m_doc->SaveProjectAs());
    EXPECT_EQ(ReadFile(Local(5)).m_nProjectNumber, 5);
    ASSERT_EQ(m_sink.Messages().size(), 1u);
    EXPECT_TRUE(m_sink.Messages()[0].text.contains(QStringLiteral("Local-%1-5.txp").arg(Year())));
    EXPECT_TRUE(m_sink.Messages()[0].text.contains("backup"));
}

} // namespace

namespace {

TEST_F(SaveFlow, FailedNumberedSaveRestoresYearNumberAndCode) {
    // A project from another year, not yet numbered, whose numbered file cannot be written.
    QFile blocker(m_dir.filePath("blocked"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    m_settings->WriteProfileString("Path", "DocPath", m_dir.filePath("blocked") + "/");
    auto doc = MakeDocument();
    doc->m_nProjectYear = 2019;
    m_counter.answers = {70};
    EXPECT_FALSE(doc->SaveProject());
    EXPECT_EQ(doc->m_nProjectYear, 2019);
    EXPECT_EQ(doc->m_nProjectNumber, -1);
    EXPECT_TRUE(doc->m_strProjectCode.isEmpty());
}

} // namespace

namespace {

// Another open project holds every file asked about.
class EveryFileHeld : public OpenProjects {
public:
    QString HolderOf(const QString&, const CTARVIKDoc&) const override { return QStringLiteral("Other"); }
};

// The backup beside a numbered file changes only when a save really puts
// different bytes in the file's place: a refused save and a save without a
// change leave the earlier revision in it.
TEST_F(SaveFlow, TheBackupChangesOnlyWhenTheFileGetsNewBytes) {
    const QString backup = DocFolder() + QStringLiteral("Project/Backup-%1-61.txp").arg(Year());
    m_counter.answers = {61};
    m_doc->m_dFlow = 100;
    ASSERT_TRUE(m_doc->SaveProject());
    m_doc->m_dFlow = 200;
    ASSERT_TRUE(m_doc->SaveProject());
    const QByteArray earlier = Contents(backup);
    ASSERT_EQ(ReadFile(backup).m_dFlow, 100);

    // A save with no change writes the same bytes: the backup keeps 100.
    ASSERT_TRUE(m_doc->SaveProject());
    EXPECT_EQ(Contents(backup), earlier);
    EXPECT_NE(Contents(backup), Contents(Local(61)));

    // A save the program refuses writes nothing and keeps the backup.
    EveryFileHeld held;
    m_pOpenProjects = &held;
    auto refused = MakeDocument();
    m_pOpenProjects = nullptr;
    ASSERT_TRUE(refused->OnOpenDocument(Local(61)));
    refused->m_dFlow = 300;
    EXPECT_FALSE(refused->SaveProject());
    EXPECT_EQ(Contents(backup), earlier);
    EXPECT_EQ(ReadFile(Local(61)).m_dFlow, 200);
}

} // namespace

namespace {

// A numbered project opened from another file (a copy mailed from another
// folder, the project's own backup) saves to that file: the project's own
// file and its backup, which may hold a revision the cloud never got, stay
// as they were, and the window keeps its file and title.
TEST_F(SaveFlow, AProjectOpenedFromAnotherFileSavesToThatFile) {
    const QString backup = DocFolder() + QStringLiteral("Project/Backup-%1-103.txp").arg(Year());
    m_counter.answers = {103};
    m_doc->m_dTemperature = 60;
    ASSERT_TRUE(m_doc->SaveProject());
    m_doc->m_dTemperature = 71;
    ASSERT_TRUE(m_doc->SaveProject());
    const QByteArray own = Contents(Local(103));
    const QByteArray ownBackup = Contents(backup);
    ASSERT_EQ(ReadFile(backup).m_dTemperature, 60);

    struct Case {
        const char* what;
        QString file;
    } cases[] = {{"a copy in another folder", m_dir.filePath("mail/Copy103.txp")}, {"the backup", backup}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir().mkpath(QFileInfo(c.file).absolutePath());
        if (c.file != backup) {
            ASSERT_TRUE(QFile::copy(Local(103), c.file));
        }
        auto copy = MakeDocument();
        ASSERT_TRUE(copy->OnOpenDocument(c.file));
        const QString title = copy->GetTitle();
        for (const double temperature : {52.0, 53.0}) {
            copy->m_dTemperature = temperature;
            ASSERT_TRUE(copy->SaveProject());
            EXPECT_EQ(copy->GetPathName().toStdString(), c.file.toStdString());
            EXPECT_EQ(copy->GetTitle().toStdString(), title.toStdString());
            EXPECT_EQ(ReadFile(c.file).m_dTemperature, temperature);
        }
        EXPECT_EQ(Contents(Local(103)), own) << "the project's own file is not written over";
        if (c.file != backup) {
            EXPECT_EQ(Contents(backup), ownBackup) << "nor its backup";
        }
    }
    EXPECT_EQ(m_counter.years.size(), 1u) << "the copies keep their number";
}

} // namespace

namespace {

// A save that cannot write its file, or its backup, says so in the
// interface's language, reason included.
TEST_F(SaveFlow, AFailedSaveIsSaidInTheInterfaceLanguage) {
    CAdoConnection stage{&m_sink};
    ASSERT_TRUE(stage.Open(QStringLiteral(BRISANTO_STAGE_DIR "/ARCHIVI/language.sqlite")));
    CLanguage italian;
    ASSERT_TRUE(italian.Open(QStringLiteral("Italiano"), &stage));
    // The document folder is a plain file: nothing can be written under it.
    QFile blocker(m_dir.filePath("blocked"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    DocumentContext context;
    context.settings = m_settings.get();
    context.machines = &m_connection;
    context.language = &italian;
    context.messages = &m_sink;
    context.counter = &m_counter;
    context.prompts = &m_prompts;
    CTARVIKDoc doc(context);
    doc.OnNewDocument();
    const QString file = m_dir.filePath("blocked/p.txp");
    m_sink.Clear();
    EXPECT_FALSE(doc.OnSaveDocument(file));
    EXPECT_EQ(m_sink.Texts().join('|').toStdString(),
              ("Impossibile salvare il progetto in " + QDir::toNativeSeparators(file) +
               ": la sua cartella non esiste o non è scrivibile.")
                  .toStdString());

    // A backup with nowhere to go, in the same language.
    QFile::remove(m_dir.filePath("blocked"));
    m_settings->WriteProfileString("Path", "DocPath", DocFolder());
    ASSERT_TRUE(QDir().mkpath(DocFolder()));
    QFile backupBlocker(DocFolder() + "Backup");
    ASSERT_TRUE(backupBlocker.open(QIODevice::WriteOnly));
    backupBlocker.close();
    m_counter.answers = {5};
    m_sink.Clear();
    ASSERT_TRUE(doc.SaveProjectAs());
    const QString backup = DocFolder() + QStringLiteral("Backup/Local-%1-5.txp").arg(Year());
    EXPECT_EQ(m_sink.Texts().join('|').toStdString(), ("Impossibile scrivere la copia di riserva " +
                                                       QDir::toNativeSeparators(backup) + " del progetto.")
                                                          .toStdString());
}

} // namespace
