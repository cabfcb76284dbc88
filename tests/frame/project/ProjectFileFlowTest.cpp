#include "../FrameFakes.h"
#include "document/DocumentPrompts.h"
#include "document/OpenProjects.h"
#include "document/TARVIKDoc.h"
#include "frame/ChildFrame.h"
#include "frame/CommandIds.h"
#include "frame/MainFrame.h"
#include "frame/RecentFileList.h"
#include "frame/project/DlgChiediSave.h"
#include "frame/project/ProjectDocumentTemplate.h"
#include "frame/project/QtDocumentPrompts.h"
#include "frame/project/TARVIKDocAdapter.h"
#include "ui/EditH.h"
#include "ui/TARVIKView.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

using namespace CommandIds;

namespace {

// Answers the project's questions from the test: the save dialog sets the
// customer, the file dialog gives the next path.
class ScriptedPrompts : public DocumentPrompts {
public:
    bool ChiediSave(CTARVIKDoc& doc) override {
        doc.m_strTexts[ProjectFields::m_strCliente] = customer;
        return true;
    }
    Answer AskYesNoCancel(const QString& text) override {
        ++questions;
        lastQuestion = text;
        return answer;
    }
    QString AskSaveFileName(const QString& proposed) override {
        proposedPath = proposed;
        return savePath;
    }
    void AddToRecentFileList(const QString& path) override {
        if (recent)
            recent(path);
    }

    std::function<void(const QString&)> recent;
    QString lastQuestion;
    QString proposedPath;
    QString customer;
    QString savePath;
    Answer answer = Answer::Yes;
    int questions = 0;
};

// The main window on real project documents and .txp files.
class ProjectFileFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_machines.Open(QStringLiteral(BRISANTO_STAGE_DIR "/ARCHIVI/FanSelvadon.sqlite")));
        m_settings.Get()->WriteProfileString("Path", "DocPath", m_settings.Folder() + "/");
        DocumentContext doc;
        doc.settings = m_settings.Get();
        doc.machines = &m_machines;
        doc.language = m_language.Get();
        doc.messages = &m_sink;
        doc.prompts = &m_prompts;
        m_projects = std::make_unique<ProjectDocumentTemplate>(doc);
        FrameContext frame;
        frame.settings = m_settings.Get();
        frame.language = m_language.Get();
        frame.messages = &m_sink;
        frame.documents = m_projects.get();
        frame.chooseProjectFile = [this](QWidget*, const QString&) { return m_openPath; };
        m_frame = std::make_unique<CMainFrame>(frame);
        ASSERT_TRUE(m_frame->OnCreate());
        m_frame->show();
    }

    CTARVIKDoc* ActiveDoc() const {
        auto* adapter = qobject_cast<TARVIKDocAdapter*>(m_frame->ActiveDocument());
        return adapter ? adapter->Doc() : nullptr;
    }

    TempSettings m_settings;
    StageLanguage m_language;
    RecordingMessageSink m_sink;
    CAdoConnection m_machines{&m_sink};
    ScriptedPrompts m_prompts;
    std::unique_ptr<ProjectDocumentTemplate> m_projects;
    std::unique_ptr<CMainFrame> m_frame;
    QString m_openPath;
};

TEST_F(ProjectFileFlowTest, NewSaveCloseAndReopenAProject) {
    m_frame->Command(kFileNew)->trigger();
    ASSERT_NE(ActiveDoc(), nullptr);
    EXPECT_EQ(m_frame->ActiveDocument()->Title(), "Project1");
    // The duty as the user types it, never calculated: the save keeps it.
    auto* form = m_frame->ActiveChild()->findChild<CTARVIKView*>();
    ASSERT_NE(form, nullptr);
    QTest::keyClicks(form->FlowEdit(), QStringLiteral("12500"));
    ActiveDoc()->SetModifiedFlag(true);

    m_prompts.customer = "Acme Cooling";
    m_prompts.savePath = m_settings.Folder() + "/tower.txp";
    m_frame->Command(kFileSave)->trigger();
    ASSERT_TRUE(QFile::exists(m_prompts.savePath));
    // Without the counter service the project is saved without a number, after saying so.
    EXPECT_EQ(m_sink.Texts(),
              QStringList({"No project number is available: the project is saved without a number."}));
    EXPECT_FALSE(ActiveDoc()->IsModified());
    EXPECT_EQ(m_frame->ActiveDocument()->Title(), "tower.txp");

    // Closing the last project leaves the window with nothing open.
    m_frame->Command(kFileClose)->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(m_frame->ActiveDocument(), nullptr);
    EXPECT_TRUE(m_frame->Children().isEmpty());
    EXPECT_EQ(m_prompts.questions, 0);

    m_openPath = m_prompts.savePath;
    m_frame->Command(kFileOpen)->trigger();
    ASSERT_NE(ActiveDoc(), nullptr);
    EXPECT_EQ(ActiveDoc()->GetPathName(), m_openPath);
    EXPECT_EQ(ActiveDoc()->m_strTexts[ProjectFields::m_strCliente], "Acme Cooling");
    EXPECT_DOUBLE_EQ(ActiveDoc()->m_dFlow, 12500.0);
    EXPECT_FALSE(m_frame->Command(kFilePrint)->isEnabled());
}

TEST_F(ProjectFileFlowTest, ClosingAModifiedProjectAsksAndCancelKeepsIt) {
    m_frame->Command(kFileNew)->trigger();
    ActiveDoc()->SetModifiedFlag(true);
    m_prompts.answer = DocumentPrompts::Answer::Cancel;
    m_frame->Command(kFileClose)->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(m_prompts.questions, 1);
    ASSERT_EQ(m_frame->Children().size(), 1);
    m_prompts.answer = DocumentPrompts::Answer::No;
    m_frame->Command(kFileClose)->trigger();
    QCoreApplication::processEvents();
    EXPECT_TRUE(m_frame->Children().isEmpty());
}

TEST_F(ProjectFileFlowTest, AFileThatIsNoProjectOpensNothing) {
    m_openPath = m_settings.Folder() + "/broken.txp";
    QFile file(m_openPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a project");
    file.close();
    m_frame->Command(kFileOpen)->trigger();
    EXPECT_EQ(m_frame->ActiveDocument(), nullptr);
    EXPECT_FALSE(m_sink.Messages().empty());
}

} // namespace

TEST_F(ProjectFileFlowTest, ProjectWindowsShowTheMainFormOnTheirDocument) {
    m_frame->Command(kFileNew)->trigger();
    ASSERT_NE(ActiveDoc(), nullptr);
    ASSERT_NE(m_frame->ActiveChild(), nullptr);
    auto* form = m_frame->ActiveChild()->findChild<CTARVIKView*>();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->GetDocument(), ActiveDoc());
    // The form fits a window of a small laptop screen: its input side scrolls.
    m_frame->resize(1280, 700);
    QCoreApplication::processEvents();
    EXPECT_EQ(m_frame->height(), 700);
    m_frame->resize(1280, 1000);
    QCoreApplication::processEvents();
    // With room enough the command button lies inside the main window.
    const QRect button(form->CalculateButton()->mapTo(m_frame.get(), QPoint(0, 0)),
                       form->CalculateButton()->size());
    EXPECT_TRUE(m_frame->rect().contains(button)) << button.bottom() << " " << m_frame->height();
    if (const QByteArray dir = qgetenv("BRISANTO_SNAPSHOT_DIR"); !dir.isEmpty())
        m_frame->grab().save(QDir(QString::fromLocal8Bit(dir)).filePath("projectform.png"));

    // A saved project opens with its values in the form.
    QTest::keyClicks(form->FlowEdit(), QStringLiteral("12500"));
    m_prompts.savePath = m_settings.Folder() + "/form.txp";
    m_frame->Command(kFileSave)->trigger();
    m_frame->Command(kFileClose)->trigger();
    QCoreApplication::processEvents();
    m_openPath = m_prompts.savePath;
    m_frame->Command(kFileOpen)->trigger();
    ASSERT_NE(m_frame->ActiveChild(), nullptr);
    form = m_frame->ActiveChild()->findChild<CTARVIKView*>();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->FlowEdit()->text(), "12500");
}

namespace {

TEST_F(ProjectFileFlowTest, ATypedValueMarksTheProjectAndTheQuestionNamesItsTab) {
    m_frame->Command(kFileNew)->trigger();
    ASSERT_NE(m_frame->ActiveChild(), nullptr);
    auto* form = m_frame->ActiveChild()->findChild<CTARVIKView*>();
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(ActiveDoc()->IsModified());
    EXPECT_EQ(ActiveDoc()->GetTitle(), "Project1");

    form->FlowEdit()->selectAll();
    QTest::keyClicks(form->FlowEdit(), "5000");
    EXPECT_TRUE(ActiveDoc()->IsModified());

    // Closing asks, naming the project by its tab; Yes saves it, proposing the tab's name.
    m_prompts.answer = DocumentPrompts::Answer::Yes;
    m_prompts.savePath = m_settings.Folder() + "/typed.txp";
    m_frame->Command(kFileClose)->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(m_prompts.questions, 1);
    EXPECT_TRUE(m_prompts.lastQuestion.endsWith("Project1")) << m_prompts.lastQuestion.toStdString();
    EXPECT_EQ(QFileInfo(m_prompts.proposedPath).fileName(), "Project1.txp");
    EXPECT_TRUE(m_frame->Children().isEmpty());
}

TEST_F(ProjectFileFlowTest, ProjectsOpenedOrSavedAreInTheRecentListOfTheNextStart) {
    m_prompts.recent = [this](const QString& path) { m_frame->AddToRecentFileList(path); };
    QStringList saved;
    for (const char* name : {"first.txp", "second.txp"}) {
        m_frame->Command(kFileNew)->trigger();
        m_prompts.savePath = m_settings.Folder() + "/" + name;
        m_frame->Command(kFileSave)->trigger();
        m_frame->Command(kFileClose)->trigger();
        QCoreApplication::processEvents();
        saved.prepend(m_prompts.savePath);
    }
    EXPECT_EQ(m_frame->RecentFiles().Files(), saved);
    m_openPath = saved.last();
    m_frame->Command(kFileOpen)->trigger();
    std::reverse(saved.begin(), saved.end());
    EXPECT_EQ(m_frame->RecentFiles().Files(), saved);

    m_frame.reset();
    FrameContext next;
    next.settings = m_settings.Get();
    CMainFrame frame(next);
    ASSERT_TRUE(frame.OnCreate());
    EXPECT_EQ(frame.RecentFiles().Files(), saved);
}

} // namespace

TEST_F(ProjectFileFlowTest, SaveAsRefusesTheFileOfAnotherOpenProjectAndOpeningItAgainShowsItsTab) {
    // A project with values, saved as "tower.txp".
    m_frame->Command(kFileNew)->trigger();
    CTARVIKDoc* tower = ActiveDoc();
    ASSERT_NE(tower, nullptr);
    tower->m_dFlow = 12500.0;
    m_prompts.savePath = m_settings.Folder() + "/tower.txp";
    m_frame->Command(kFileSave)->trigger();
    ASSERT_TRUE(QFile::exists(m_prompts.savePath));
    QFile file(m_prompts.savePath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    file.close();
    const QString towerTitle = m_frame->ActiveDocument()->Title();

    // A new project saved as that file, also through a path that only
    // looks different: refused, naming the project, and the file untouched.
    m_frame->Command(kFileNew)->trigger();
    CTARVIKDoc* second = ActiveDoc();
    ASSERT_NE(second, tower);
    for (const QString& path : {m_prompts.savePath, m_settings.Folder() + "/sub/../tower.txp"}) {
        m_sink.Clear();
        QDir(m_settings.Folder()).mkpath(QStringLiteral("sub"));
        m_prompts.savePath = path;
        m_frame->Command(kFileSaveAs)->trigger();
        ASSERT_EQ(m_sink.Texts().size(), 2) << m_sink.Texts().join('|').toStdString();
        EXPECT_TRUE(m_sink.Texts().last().contains(towerTitle)) << m_sink.Texts().last().toStdString();
        EXPECT_TRUE(second->GetPathName().isEmpty());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), written);
        file.close();
    }
    // Another file is fine.
    m_sink.Clear();
    m_prompts.savePath = m_settings.Folder() + "/other.txp";
    m_frame->Command(kFileSaveAs)->trigger();
    EXPECT_EQ(second->GetPathName(), m_prompts.savePath);

    // Opening the open project's file again shows its tab, no second copy.
    const int windows = m_frame->Children().size();
    m_openPath = m_settings.Folder() + "/tower.txp";
    m_frame->Command(kFileOpen)->trigger();
    EXPECT_EQ(m_frame->Children().size(), windows);
    EXPECT_EQ(ActiveDoc(), tower);
}

// A project's window holds the file it saves to from the project's first
// save on, and Save As moves the hold to the new file: another run of the
// program cannot open the file the window has, may open the one it left, and
// a file another run has open is not written over.
TEST_F(ProjectFileFlowTest, AProjectsWindowHoldsTheFileItSavesToFromItsFirstSave) {
    FakeTemplate otherProjects;
    RecordingMessageSink otherSink;
    FrameContext otherContext;
    otherContext.settings = m_settings.Get();
    otherContext.language = m_language.Get();
    otherContext.messages = &otherSink;
    otherContext.documents = &otherProjects;
    CMainFrame otherRun(otherContext);
    ASSERT_TRUE(otherRun.OnCreate());
    auto read = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
    };

    // New project, Save, no number: the file the user names.
    m_frame->Command(kFileNew)->trigger();
    const QString p2 = m_settings.Folder() + "/P2.txp";
    const QString p6 = m_settings.Folder() + "/P6.txp";
    m_prompts.savePath = p2;
    m_frame->Command(kFileSave)->trigger();
    ASSERT_EQ(ActiveDoc()->GetPathName(), p2);
    EXPECT_TRUE(FrameDocument::IsFileHeld(p2));
    EXPECT_EQ(otherRun.CreateDocumentWindow(p2), nullptr);
    ASSERT_EQ(otherSink.Texts().size(), 1);
    EXPECT_TRUE(otherSink.Texts()[0].startsWith("The project is open in another window of the program:"));
    // Refused from the other run's recent list, the file keeps its entry:
    // it is there and readable, only busy.
    otherRun.AddToRecentFileList(p2);
    EXPECT_EQ(otherRun.OpenRecentFile(0), nullptr);
    EXPECT_EQ(otherSink.Texts().size(), 2);
    EXPECT_TRUE(otherRun.RecentFiles().Files().contains(p2));

    // Save As: the window holds the new file and lets go of the former one.
    m_prompts.savePath = p6;
    m_frame->Command(kFileSaveAs)->trigger();
    ASSERT_EQ(ActiveDoc()->GetPathName(), p6);
    EXPECT_TRUE(FrameDocument::IsFileHeld(p6));
    EXPECT_FALSE(FrameDocument::IsFileHeld(p2));
    EXPECT_EQ(otherRun.CreateDocumentWindow(p6), nullptr);
    EXPECT_NE(otherRun.CreateDocumentWindow(p2), nullptr);

    // The file the other run has open now is not written over by a Save As.
    const QByteArray theirs = read(p2);
    m_sink.Clear();
    m_prompts.savePath = p2;
    m_frame->Command(kFileSaveAs)->trigger();
    EXPECT_EQ(ActiveDoc()->GetPathName(), p6);
    EXPECT_EQ(read(p2), theirs);
    ASSERT_FALSE(m_sink.Texts().isEmpty());
    EXPECT_EQ(m_sink.Texts().last(),
              QStringLiteral("The file %1 is open in another window of the program: it is "
                             "not written over. Close it there first, or choose another "
                             "file.")
                  .arg(QDir::toNativeSeparators(p2)));
    EXPECT_TRUE(FrameDocument::IsFileHeld(p6));
}

TEST(QtDocumentPromptsTest, TheFileDialogAsksBeforeItNamesAnExistingProject) {
    QTemporaryDir dir;
    const QString existing = dir.filePath(QStringLiteral("tower.txp"));
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("a project");
    file.close();
    QWidget window;
    QWidget* parent = &window;
    QtDocumentPrompts prompts(nullptr, &parent);

    // The user types the name without its extension, presses Enter and
    // answers the question; the file dialog then closes or stays.
    for (const auto answer : {QMessageBox::No, QMessageBox::Yes}) {
        QStringList questions;
        bool typed = false;
        QTimer user;
        user.setInterval(20);
        QObject::connect(&user, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                questions << box->text();
                box->button(answer)->click();
            } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
                auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                if (typed || !edit) {
                    dialog->reject();
                    return;
                }
                typed = true;
                edit->clear();
                QTest::keyClicks(edit, QStringLiteral("tower"));
                // Enter opens the question, which waits for this same timer.
                QTimer::singleShot(0, edit, [edit] { QTest::keyClick(edit, Qt::Key_Return); });
            }
        });
        user.start();
        const QString path = prompts.AskSaveFileName(dir.filePath(QStringLiteral("proposal.txp")));
        user.stop();
        ASSERT_EQ(questions.size(), 1) << int(answer);
        EXPECT_TRUE(questions.front().contains(QStringLiteral("tower.txp")))
            << questions.front().toStdString();
        if (answer == QMessageBox::Yes)
            EXPECT_TRUE(SameProjectFile(path, existing)) << path.toStdString();
        else
            EXPECT_TRUE(path.isEmpty()) << path.toStdString();
    }
}

namespace {

// The window's title marks a changed project with "*" as its tab does; a
// save takes the mark from both. The title never had it.
TEST_F(ProjectFileFlowTest, TheWindowTitleMarksAChangedProjectAsItsTabDoes) {
    m_frame->Command(kFileNew)->trigger();
    ASSERT_NE(ActiveDoc(), nullptr);
    EXPECT_EQ(m_frame->windowTitle(), "Brisanto - Project1");
    ActiveDoc()->SetModifiedFlag(true);
    EXPECT_EQ(m_frame->ActiveChild()->windowTitle(), "Project1*");
    EXPECT_EQ(m_frame->windowTitle(), "Brisanto - Project1*");
    m_prompts.savePath = m_settings.Folder() + "/tower.txp";
    m_frame->Command(kFileSave)->trigger();
    EXPECT_EQ(m_frame->ActiveChild()->windowTitle(), "tower.txp");
    EXPECT_EQ(m_frame->windowTitle(), "Brisanto - tower.txp");
}

// The save dialog speaks the interface language: its title, labels,
// buttons and the number still to come. Title and buttons were English in
// the Italian interface.
TEST(SaveInfoDialog, SpeaksTheInterfaceLanguage) {
    const struct {
        const char* table;
        QStringList texts; // title, labels, buttons, number to come
    } cases[] = {
        {"Italiano",
         {"Dati per il salvataggio...", "Cliente", "Riferimento", "Numero progetto", "Salva", "Annulla",
          "Da assegnare..."}},
        {"English",
         {"Save info...", "Customer", "Reference", "Project number", "Save", "Cancel", "To be assigned..."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        StageLanguage language(c.table);
        DocumentContext context;
        context.language = language.Get();
        CTARVIKDoc doc(context);
        DlgChiediSave dialog(&doc, language.Get());
        QStringList shown{dialog.windowTitle()};
        auto* form = qobject_cast<QFormLayout*>(dialog.layout());
        ASSERT_NE(form, nullptr);
        for (int row = 0; row < 3; ++row)
            if (auto* label = qobject_cast<QLabel*>(form->itemAt(row, QFormLayout::LabelRole)->widget()))
                shown << label->text();
        const auto* buttons = dialog.findChild<QDialogButtonBox*>();
        ASSERT_NE(buttons, nullptr);
        for (QAbstractButton* b : buttons->buttons())
            if (buttons->buttonRole(b) == QDialogButtonBox::AcceptRole)
                shown << b->text();
        for (QAbstractButton* b : buttons->buttons())
            if (buttons->buttonRole(b) == QDialogButtonBox::RejectRole)
                shown << b->text();
        shown << dialog.Number()->text();
        EXPECT_EQ(shown, c.texts);
    }
}

} // namespace
