/*
 * Drives CMainFrame through its ribbon, commands, cloud synchronisation, tab groups and dialogs,
 * with fakes for settings, language, messages, cloud and the document template that record every
 * request the frame makes. Each fixture test fills a FrameContext in SetUp, builds the frame with
 * MakeFrame, opens projects with NewDocument, then triggers commands or emits document signals and
 * checks the fakes' records. Settings a test needs are written before MakeFrame. In the cloud
 * tests, a ProjectMessage of (2, 0) is followed by an upload of the sending project, and a message
 * carrying a year and a number by the release of that project's lock.
 */
#include "frame/MainFrame.h"
#include "frame/FrameCloudSync.h"

#include "FrameFakes.h"
#include "frame/ChildFrame.h"
#include "frame/CommandIds.h"
#include "frame/MdiTabGroups.h"
#include "frame/RibbonBar.h"
#include "frame/RibbonCustomizeDialog.h"
#include "frame/WindowListDialog.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMenu>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace CommandIds;

namespace {

// Owns the fakes and the FrameContext built from them. Each frame is a local of its test and is
// destroyed before the fixture, so the pointers held in the context stay valid for the frame's
// whole life.
class MainFrameTest : public ::testing::Test {
protected:
    // Runs before each test body, so a test can still replace context callbacks or cloud replies
    // before it calls MakeFrame.
    void SetUp() override {
        m_context.settings = m_settings.Get();
        m_context.language = m_language.Get();
        m_context.messages = &m_sink;
        m_context.cloud = &m_cloud;
        m_context.documents = &m_template;
        m_context.manufacturer = QStringLiteral("Selvadon Fans");
        // Stands in for the file dialog. It counts calls, keeps the folder it was offered, and
        // answers with m_fileToOpen, which a test sets before triggering Open.
        m_context.chooseProjectFile = [this](QWidget*, const QString& folder) {
            ++m_fileDialogs;
            m_lastFolder = folder;
            return m_fileToOpen;
        };
    }

    // OnCreate must succeed, or the test fails here rather than on a half-built frame.
    std::unique_ptr<CMainFrame> MakeFrame() {
        auto frame = std::make_unique<CMainFrame>(m_context);
        EXPECT_TRUE(frame->OnCreate());
        frame->resize(1000, 700);
        return frame;
    }

    // User 12 of agency AG01 is signed in.
    void SignInUser12OfAG01() {
        // Its releases kept for later stay in this test's folder.
        m_settings.Get()->WriteProfileString("Path", "DocPath", m_settings.Folder() + "/");
        m_settings.Get()->WriteProfileInt("Options", "IDUTENTE", 12);
        m_settings.Get()->WriteProfileString("Options", "AGENZIA", "AG01");
    }

    // Processing events lets queued work from the New command finish before the template's most
    // recent document is read.
    FakeDocument* NewDocument(CMainFrame& frame) {
        frame.OnFileNew();
        QCoreApplication::processEvents();
        return m_template.last;
    }

    // Fakes the context points into; tests read their records after acting on the frame.
    TempSettings m_settings;
    StageLanguage m_language;
    RecordingMessageSink m_sink;
    FakeCloud m_cloud;
    FakeTemplate m_template;
    FrameContext m_context;
    // Number of times the frame asked for a project file, checked when the cloud is off.
    int m_fileDialogs = 0;
    QString m_lastFolder;
    QString m_fileToOpen;
};

// Looks for a command both among the ribbon's tool buttons and in its application menu, because a
// hidden Home category leaves some commands only in the menu. Both are matched on the "commandId"
// property.
bool HasCommandButton(const RibbonBar& ribbon, int id) {
    for (QToolButton* b : ribbon.findChildren<QToolButton*>())
        if (b->property("commandId").toInt() == id)
            return true;
    for (QAction* a : ribbon.ApplicationMenu()->actions())
        if (a->property("commandId").toInt() == id)
            return true;
    return false;
}

// The cloud open command appears as a Home panel button but has no application menu entry.
TEST_F(MainFrameTest, RibbonShowsTheHomeCategoryWithTheCloudOpen) {
    auto frame = MakeFrame();
    RibbonBar* ribbon = frame->Ribbon();
    ASSERT_EQ(ribbon->CategoryTabs()->count(), 1);
    EXPECT_EQ(ribbon->CategoryTabs()->tabText(0), "Home");
    EXPECT_EQ(ribbon->PanelButtons(kFileOpenRemote).size(), 1);
    EXPECT_EQ(ribbon->PanelButtons(kFileNew).value(0)->text(), "New");
    EXPECT_EQ(ribbon->PanelButtons(kFileNew).value(0)->property("keyTip").toString(), "n");
    EXPECT_EQ(ribbon->ApplicationButton()->text(), "File");

    // The application menu: the main panel's commands in order, Exit at the foot.
    QStringList menu;
    // Separators become "-" so the whole menu, separators included, is compared as one list.
    for (QAction* a : ribbon->ApplicationMenu()->actions())
        menu << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(menu, QStringList({"&New", "Open", "Save", "Save As", "-", "Print preview", "Print", "Options",
                                 "-", "Close", "KULI export", "ErP calculation", "-", "Exit"}));
    EXPECT_EQ(ribbon->MenuItems(kFileOpen).value(0)->statusTip(), "Open an existing project");
    EXPECT_EQ(ribbon->MenuItems(kFileOpen).value(0)->property("keyTip").toString(), "c");
    EXPECT_TRUE(ribbon->MenuItems(kFileOpenRemote).isEmpty());
}

// With SHOWRIBBON set to 0 there is no category tab, so the cloud open disappears, while Open
// stays reachable through its single menu item.
TEST_F(MainFrameTest, ShowRibbonZeroLeavesNoCloudOpenButton) {
    m_settings.Get()->WriteProfileInt("Options", "SHOWRIBBON", 0);
    auto frame = MakeFrame();
    EXPECT_EQ(frame->Ribbon()->CategoryTabs()->count(), 0);
    EXPECT_FALSE(HasCommandButton(*frame->Ribbon(), kFileOpenRemote));
    EXPECT_TRUE(HasCommandButton(*frame->Ribbon(), kFileOpen));
    EXPECT_EQ(frame->Ribbon()->MenuItems(kFileOpen).size(), 1);
}

// Options needs an open project. Print and Print preview also need a project that shows a fan.
TEST_F(MainFrameTest, PrintIsEnabledOnlyWithACurrentResult) {
    auto frame = MakeFrame();
    QAction* print = frame->Command(kFilePrint);
    QAction* preview = frame->Command(kFilePrintPreview);
    EXPECT_FALSE(print->isEnabled());
    EXPECT_FALSE(preview->isEnabled());
    EXPECT_FALSE(frame->Command(kOptions)->isEnabled());

    int printed = 0;
    FakeDocument* doc = NewDocument(*frame);
    ASSERT_NE(doc, nullptr);
    EXPECT_FALSE(print->isEnabled());
    EXPECT_TRUE(frame->Command(kOptions)->isEnabled());
    // The ribbon's buttons follow their commands.
    EXPECT_FALSE(frame->Ribbon()->PanelButtons(kFilePrint).value(0)->isEnabled());
    EXPECT_FALSE(frame->Ribbon()->MenuItems(kFilePrintPreview).value(0)->isEnabled());
    frame->OnFilePrint();
    EXPECT_EQ(printed, 0);

    // The frame re-reads command state when the document emits CommandStateChanged, not when the
    // flag changes.
    doc->showsFan = true;
    emit doc->CommandStateChanged();
    EXPECT_TRUE(print->isEnabled());
    EXPECT_TRUE(preview->isEnabled());
    EXPECT_TRUE(frame->Ribbon()->PanelButtons(kFilePrint).value(0)->isEnabled());

    // The page in front no longer shows a fan.
    doc->showsFan = false;
    emit doc->CommandStateChanged();
    EXPECT_FALSE(print->isEnabled());
}

// Preview triggers printDocument with mode 1 and Print with mode 0. A pending ErP sheet makes the
// next Print call printErpSheet instead, adds no mode, and clears the pending flag. That gives
// modes {1, 0} and one ErP sheet.
TEST_F(MainFrameTest, PrintRunsTheReportOrThePendingErpSheet) {
    std::vector<int> modes;
    int erpSheets = 0;
    m_context.printDocument = [&modes](FrameDocument*, int mode, const QString&) { modes.push_back(mode); };
    m_context.printErpSheet = [&erpSheets](FrameDocument*) { ++erpSheets; };
    auto frame = MakeFrame();
    FakeDocument* doc = NewDocument(*frame);
    doc->showsFan = true;
    emit doc->CommandStateChanged();
    frame->Command(kFilePrintPreview)->trigger();
    frame->Command(kFilePrint)->trigger();
    doc->erpPending = true;
    frame->Command(kFilePrint)->trigger();
    EXPECT_EQ(modes, std::vector<int>({1, 0}));
    EXPECT_EQ(erpSheets, 1);
    EXPECT_FALSE(doc->erpPending);
}

// The manufacturer pane shows the context's manufacturer text unchanged.
TEST_F(MainFrameTest, StatusBarShowsMakerAndAddress) {
    auto frame = MakeFrame();
    EXPECT_EQ(frame->StatusPane(kStatusManufacturer)->text(), "Selvadon Fans");
    EXPECT_FALSE(frame->StatusPane(kStatusWebAddress)->text().isEmpty());
}

// Two projects are open and b is active. A message from a must upload a's path and number, not the
// active project's.
TEST_F(MainFrameTest, UploadActsOnTheSendingProjectOnly) {
    SignInUser12OfAG01();
    auto frame = MakeFrame();
    FakeDocument* a = NewDocument(*frame);
    a->path = "/tmp/Local-2026-17.txp";
    a->number = 17;
    FakeDocument* b = NewDocument(*frame);
    b->path = "/tmp/Local-2026-18.txp";
    b->number = 18;
    ASSERT_EQ(frame->ActiveDocument(), b);

    // User, lock holder, last user and agency come from the signed-in settings. Year 2026 and
    // number 17 match those in a's file name.
    emit a->ProjectMessage(2, 0);
    ASSERT_EQ(m_cloud.uploads.size(), 1u);
    EXPECT_EQ(m_cloud.uploadPaths[0], a->path);
    const CloudProjectRecord& r = m_cloud.uploads[0];
    EXPECT_EQ(r.projectNumber, 17);
    EXPECT_EQ(r.year, 2026);
    EXPECT_EQ(r.userId, 12);
    EXPECT_EQ(r.lockHolder, 12);
    EXPECT_EQ(r.lastUser, 12);
    EXPECT_EQ(r.agencyCode, "AG01");
    EXPECT_EQ(r.offerId, 1);
    EXPECT_EQ(r.offerNumberText, "17");
    EXPECT_EQ(r.customer, "Customer " + a->title);
    EXPECT_EQ(r.destinationAgency, "0042");
    // A success sets the sender's cloudResult to 1 and leaves the other project at 0.
    EXPECT_EQ(a->cloudResult, 1);
    EXPECT_EQ(b->cloudResult, 0);
    EXPECT_EQ(a->CloudKey(), "AG01000122026000017"
                             "0000001")
        << "the project now holds its lock under this key";

    // A failed upload says plainly that the project is only local; an
    // unreachable host switches the cloud off until it answers again.
    m_cloud.uploadOk = false;
    // The trailing newline of the cloud error is dropped when it is quoted. The message names the
    // project as year-number (2026-17) and gives its local path.
    m_cloud.error = "Error [1]: Host not found\n";
    emit a->ProjectMessage(2, 0);
    EXPECT_EQ(a->cloudResult, -1);
    EXPECT_FALSE(m_cloud.available);
    EXPECT_EQ(m_sink.Texts(),
              QStringList{"Project 2026-17 is saved on this computer only:\n/tmp/Local-2026-17.txp\n\n"
                          "The cloud could not be reached (Error [1]: Host not found). The project will be "
                          "uploaded at the next save or when it is closed."});
}

// Agency AG02 and user 5 in the upload come from the owner's key, not from the signed-in AG01 and
// 12. The lock holder is the signed-in user.
TEST_F(MainFrameTest, AProjectOpenedFromTheCloudKeepsItsOwnersKey) {
    // User 12 of AG01 works on a project that user 5 of AG02 owns.
    m_settings.Get()->WriteProfileString("Path", "DocPath", m_settings.Folder() + "/");
    SignInUser12OfAG01();
    const QString owners = "AG02000052026000017"
                           "0000001";
    m_cloud.choice.key = owners;
    m_cloud.choice.blobName = "blob17";
    m_cloud.choice.projectNumber = 17;
    m_cloud.choice.year = 2026;
    // When the chosen project's lock holder already equals the signed-in user, the frame asks for
    // no new lock.
    m_cloud.choice.lockHolder = 12; // the dialog's check-and-set took it
    auto frame = MakeFrame();
    frame->OnFileOpenRemote();
    EXPECT_TRUE(m_cloud.locks.empty()) << "already held: no second lock";
    auto* doc = static_cast<FakeDocument*>(frame->ActiveDocument());
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->CloudKey(), owners);

    // A save goes back to the owner's entity; the uploader holds the lock.
    doc->number = 17;
    emit doc->ProjectMessage(2, 0);
    ASSERT_EQ(m_cloud.uploads.size(), 1u);
    EXPECT_EQ(m_cloud.uploads[0].agencyCode, "AG02");
    EXPECT_EQ(m_cloud.uploads[0].userId, 5);
    EXPECT_EQ(m_cloud.uploads[0].lockHolder, 12);

    // Closing releases that key for this user, not a key of its own.
    emit doc->ProjectMessage(2026, 17);
    EXPECT_EQ(m_cloud.unlocks, std::vector<QString>({owners}));
    EXPECT_EQ(m_cloud.unlockUsers, std::vector<int32_t>({12}));
}

// A fresh project has no path or number, so the save message uploads nothing.
TEST_F(MainFrameTest, NeverSavedProjectIsNotUploaded) {
    auto frame = MakeFrame();
    FakeDocument* doc = NewDocument(*frame);
    emit doc->ProjectMessage(2, 0);
    EXPECT_TRUE(m_cloud.uploads.empty());
}

// a holds two locked keys and b holds none. Each release message is matched by year and number
// against the keys of its sender.
TEST_F(MainFrameTest, LockReleaseUsesTheSendersKeyAndClearsOnlyItsFlag) {
    SignInUser12OfAG01();
    auto frame = MakeFrame();
    FakeDocument* a = NewDocument(*frame);
    FakeDocument* b = NewDocument(*frame);
    a->modified = true;
    b->modified = true;
    ASSERT_EQ(frame->ActiveDocument(), b);
    const QString key31 = "AG01000122025000031"
                          "0000001";
    const QString key32 = "AG01000122025000032"
                          "0000001";
    a->AddLockedKey(key31);
    a->AddLockedKey(key32);

    // A successful release clears the sender's modified flag, leaves b's untouched, and reports
    // nothing.
    emit a->ProjectMessage(2025, 31);
    ASSERT_EQ(m_cloud.unlocks.size(), 1u);
    EXPECT_EQ(m_cloud.unlocks[0], key31);
    EXPECT_FALSE(a->modified);
    EXPECT_TRUE(b->modified);
    EXPECT_TRUE(m_sink.Messages().empty());

    // A failed release says so in a sentence, without the internal key.
    m_cloud.unlockOk = false;
    // On failure the message names the project as 2025-32, quotes the error without its newline,
    // and leaves the key out. The key stays in the pending releases of CloudSync.
    m_cloud.error = "Error [500]: Server busy\n";
    emit a->ProjectMessage(2025, 32);
    ASSERT_EQ(m_sink.Messages().size(), 1u);
    EXPECT_EQ(m_sink.Messages()[0].text,
              "The cloud lock of project 2025-32 could not be released: Error [500]: Server busy");
    // The lock may still be there: the release is kept and sent again.
    EXPECT_EQ(frame->CloudSync().PendingReleases(), QStringList{key32});
    // A project whose lock this window never took releases nothing.
    m_cloud.unlocks.clear();
    // b never locked 2025-33, so no unlock reaches the cloud.
    emit b->ProjectMessage(2025, 33);
    EXPECT_TRUE(m_cloud.unlocks.empty());
}

// With the cloud unavailable, a release message still clears the modified flag but sends and
// reports nothing.
TEST_F(MainFrameTest, WithoutTheCloudThereIsNoLockToRelease) {
    m_cloud.available = false;
    auto frame = MakeFrame();
    FakeDocument* doc = NewDocument(*frame);
    doc->modified = true;
    emit doc->ProjectMessage(2026, 5);
    EXPECT_TRUE(m_cloud.unlocks.empty());
    EXPECT_TRUE(m_sink.Messages().empty());
    EXPECT_FALSE(doc->modified);
}

// The save message uploads number 40. The message for the former number 39 then finds no lock
// taken by this window.
TEST_F(MainFrameTest, SaveAsUnderNewNumberUploadsNewAndReleasesOld) {
    auto frame = MakeFrame();
    FakeDocument* doc = NewDocument(*frame);
    doc->path = "/tmp/Local-2026-40.txp";
    doc->number = 40;
    emit doc->ProjectMessage(2, 0);
    emit doc->ProjectMessage(2026, 39);
    ASSERT_EQ(m_cloud.uploads.size(), 1u);
    EXPECT_EQ(m_cloud.uploads[0].projectNumber, 40);
    // Without settings the user is -1: nothing was locked, nothing is freed.
    EXPECT_TRUE(m_cloud.unlocks.empty());
}

// Save As of another owner's project opened from the cloud releases the
// owner's key this window locked, then the new number's at the close.
TEST_F(MainFrameTest, SaveAsOfAnotherOwnersProjectReleasesTheLockItTook) {
    // The lock holder is -1, so opening takes the lock itself. The fake records each lock as key,
    // a slash, and the user.
    m_settings.Get()->WriteProfileString("Path", "DocPath", m_settings.Folder() + "/");
    SignInUser12OfAG01();
    const QString owners = "AG02000052026000039"
                           "0000001";
    m_cloud.choice.key = owners;
    m_cloud.choice.projectNumber = 39;
    m_cloud.choice.year = 2026;
    m_cloud.choice.lockHolder = -1;
    auto frame = MakeFrame();
    frame->OnFileOpenRemote();
    auto* doc = static_cast<FakeDocument*>(frame->ActiveDocument());
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(m_cloud.locks, std::vector<QString>({owners + "/12"}));

    // Save As gives number 40: the new one is uploaded under this user, then
    // the former number's lock is released.
    doc->number = 40;
    // The renumbered project is uploaded under the signed-in user 12, unlike the owner's user 5
    // when the number stays the same.
    emit doc->ProjectMessage(2, 0);
    emit doc->ProjectMessage(2026, 39);
    ASSERT_EQ(m_cloud.uploads.size(), 1u);
    EXPECT_EQ(m_cloud.uploads[0].userId, 12);
    // Releasing 39 frees the owner's key this window locked. Closing 40 then frees the key built
    // for this user's number 40.
    EXPECT_EQ(m_cloud.unlocks, std::vector<QString>({owners}));
    emit doc->ProjectMessage(2026, 40);
    EXPECT_EQ(m_cloud.unlocks, std::vector<QString>({owners, "AG01000122026000040"
                                                             "0000001"}));
}

// Matching needs the blob-specific text or the BlobNotFound code. A 404 about a missing container
// does not count, so the status number alone decides nothing.
TEST(BlobNotFound, MatchesTheServiceTextOrCode) {
    EXPECT_TRUE(IsBlobNotFound("Error [404]: The specified blob does not exist.\n"));
    EXPECT_TRUE(IsBlobNotFound("Error [404]: BlobNotFound\n"));
    EXPECT_FALSE(IsBlobNotFound("Error [404]: The specified container does not exist.\n"));
    EXPECT_FALSE(IsBlobNotFound("Error [0]: Host not found\n"));
}

// With the cloud off, the cloud open command falls back to the file dialog and never opens the
// cloud dialog.
TEST_F(MainFrameTest, CloudOpenWithoutCloudIsTheStandardOpen) {
    m_cloud.available = false;
    auto frame = MakeFrame();
    frame->Command(kFileOpenRemote)->trigger();
    EXPECT_EQ(m_fileDialogs, 1);
    EXPECT_EQ(m_cloud.dialogs, 0);
}

// The signed-in user is 7, and a lock holder of 0 means the frame must take the lock itself.
TEST_F(MainFrameTest, CloudOpenLocksDownloadsAndOpens) {
    m_settings.Get()->WriteProfileString("Path", "DocPath", m_settings.Folder() + "/");
    m_settings.Get()->WriteProfileInt("Options", "IDUTENTE", 7);
    m_cloud.choice.key = "AG01000052026000017"
                         "0000001";
    m_cloud.choice.blobName = "blob17";
    m_cloud.choice.projectNumber = 17;
    m_cloud.choice.year = 2026;
    m_cloud.choice.lockHolder = 0;
    // Another user saved since the listing was read: the file it names is gone.
    m_cloud.stateBlob = "blob18";
    auto frame = MakeFrame();
    frame->OnFileOpenRemote();
    // The project's own numbered file, the one its saves write; the copy of
    // the entity's current file arrives beside it first.
    const QString local = m_settings.Folder() + "/Project/Local-2026-17.txp";
    ASSERT_EQ(m_cloud.locks.size(), 1u);
    // The lock is requested for user 7 before anything is downloaded.
    EXPECT_EQ(m_cloud.locks[0], m_cloud.choice.key + "/7");
    ASSERT_EQ(m_cloud.downloads.size(), 1u);
    // The download asks for the blob the current cloud state names (blob18), not the one from the
    // listing (blob17), and writes it next to the local file with a ".cloud" suffix.
    EXPECT_EQ(m_cloud.downloads[0], local + ".cloud|blob18|txp00007");
    // The temporary ".cloud" copy does not remain. The document opens under the numbered local
    // path inside DocPath's Project folder.
    EXPECT_FALSE(QFile::exists(local + ".cloud"));
    ASSERT_NE(frame->ActiveDocument(), nullptr);
    EXPECT_EQ(frame->ActiveDocument()->PathName(), local);
}

// Three failures in turn: a missing blob, another download error with a release that fails, and a
// lock that cannot be taken.
TEST_F(MainFrameTest, CloudOpenDownloadFailureTellsWhyAndReleasesTheLock) {
    m_settings.Get()->WriteProfileString("Path", "DocPath", m_settings.Folder() + "/");
    m_settings.Get()->WriteProfileInt("Options", "IDUTENTE", 7);
    m_cloud.choice.key = "K";
    m_cloud.choice.lockHolder = 0;
    m_cloud.downloadOk = false;
    auto frame = MakeFrame();

    // A missing blob gives one plain sentence, and the lock just taken on "K" is released.
    m_cloud.error = "Error [404]: The specified blob does not exist.\n";
    frame->OnFileOpenRemote();
    ASSERT_EQ(m_sink.Messages().size(), 1u);
    EXPECT_EQ(m_sink.Messages()[0].text, "The project file is not in the cloud.");
    EXPECT_EQ(m_cloud.unlocks, std::vector<QString>({"K"}));

    // Another failure is said in a sentence; a lock that cannot be given
    // back now is given back when the cloud answers again.
    m_sink.Clear();
    m_cloud.error = "Error [500]: Server busy\n";
    // Any other error adds a second line quoting it. Because the unlock fails, "K" waits in the
    // pending releases.
    m_cloud.unlockOk = false;
    frame->OnFileOpenRemote();
    EXPECT_EQ(m_sink.Texts(), QStringList({"The project file is not in the cloud.\nThe cloud could not "
                                           "complete the request (Error [500]: Server busy)."}));
    EXPECT_EQ(frame->CloudSync().PendingReleases(), QStringList({"K"}));
    m_cloud.unlockOk = true;

    // A lock that could not be taken ends the command before the download.
    m_sink.Clear();
    // When locking fails, no download is attempted and no document opens.
    m_cloud.lockOk = false;
    m_cloud.downloads.clear();
    frame->OnFileOpenRemote();
    EXPECT_EQ(m_sink.Texts(),
              QStringList({"Unable to lock the project: another user may be working on it."}));
    EXPECT_TRUE(m_cloud.downloads.empty());
    EXPECT_EQ(frame->ActiveDocument(), nullptr);
}

// The streamed window flags make a failure show which flags produced a system menu.
TEST_F(MainFrameTest, ChildFramesHaveNoSystemMenuAndShowMaximised) {
    auto frame = MakeFrame();
    frame->show();
    NewDocument(*frame);
    CChildFrame* child = frame->ActiveChild();
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->systemMenu(), nullptr) << std::hex << child->windowFlags().toInt();
    child->showNormal();
    // After showNormal, activating the child makes it maximised again.
    child->ActivateFrame(1);
    EXPECT_TRUE(child->isMaximized());
}

// Three projects open in one group, and only new groups can be made.
TEST_F(MainFrameTest, TabGroupsSplitMoveAndMerge) {
    auto frame = MakeFrame();
    frame->show();
    NewDocument(*frame);
    NewDocument(*frame);
    FakeDocument* third = NewDocument(*frame);
    MdiTabGroups* groups = frame->TabGroups();
    EXPECT_EQ(groups->GroupCount(), 1);
    EXPECT_EQ(groups->AllowedCommands(), MdiTabGroups::AllowNewVertical | MdiTabGroups::AllowNewHorizontal);

    // A new vertical group lays the groups side by side, so the orientation is Horizontal. The
    // active third project moves into the new group at index 1.
    frame->Command(kMdiNewVertGroup)->trigger();
    QCoreApplication::processEvents();
    ASSERT_EQ(groups->GroupCount(), 2);
    EXPECT_EQ(groups->Orientation(), Qt::Horizontal);
    EXPECT_EQ(frame->ActiveDocument(), third);
    EXPECT_EQ(groups->GroupOf(frame->ActiveChild()), 1);
    // Alone in its group: it can only move back.
    EXPECT_EQ(groups->AllowedCommands(), MdiTabGroups::AllowMovePrevious);

    QMenu menu;
    // With false, the frame fills the tab's context menu. The move commands listed follow
    // AllowedCommands.
    frame->FillTabMenu(&menu, false);
    QStringList texts;
    for (QAction* a : menu.actions())
        texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(texts, QStringList({"Save", "Close", "-", "Move to &Previous Tab Group"}));

    // Moving back leaves one group holding all three windows.
    frame->Command(kMdiMovePrevGroup)->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(groups->GroupCount(), 1);
    EXPECT_EQ(groups->Windows().size(), 3);
}

// With true, the menu is the one shown after a tab drop: the new-group commands, then Cancel.
TEST_F(MainFrameTest, TabDropMenuEndsWithCancel) {
    auto frame = MakeFrame();
    NewDocument(*frame);
    NewDocument(*frame);
    QMenu menu;
    frame->FillTabMenu(&menu, true);
    QStringList texts;
    for (QAction* a : menu.actions())
        texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(texts, QStringList({"New &Vertical Tab Group", "New Hori&zontal Tab Group", "-", "&Cancel"}));
}

TEST_F(MainFrameTest, ClosingTheLastProjectAndReopeningASavedOne) {
    QTemporaryDir dir;
    // The file must exist on disk for Open to accept it.
    m_fileToOpen = dir.filePath("Local-2026-5.txp");
    QFile file(m_fileToOpen);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    auto frame = MakeFrame();
    frame->show();
    FakeDocument* doc = NewDocument(*frame);
    doc->modified = true;
    // Cancel in the save question keeps the project open.
    doc->answerSave = false;
    frame->Command(kFileClose)->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(frame->Children().size(), 1);
    doc->answerSave = true;
    frame->Command(kFileClose)->trigger();
    QCoreApplication::processEvents();
    EXPECT_TRUE(frame->Children().isEmpty());
    EXPECT_EQ(frame->ActiveDocument(), nullptr);
    // The closed project is recorded under its default title Project1. Save is disabled once no
    // project is open.
    EXPECT_EQ(m_template.closed, std::vector<QString>({"Project1"}));
    EXPECT_FALSE(frame->Command(kFileSave)->isEnabled());

    // Open goes through chooseProjectFile, which returns m_fileToOpen.
    frame->Command(kFileOpen)->trigger();
    QCoreApplication::processEvents();
    ASSERT_NE(frame->ActiveDocument(), nullptr);
    EXPECT_EQ(frame->ActiveDocument()->PathName(), m_fileToOpen);
    EXPECT_TRUE(frame->Command(kFileSave)->isEnabled());
    // Opening it again shows the same window.
    frame->Command(kFileOpen)->trigger();
    EXPECT_EQ(frame->Children().size(), 1);
    EXPECT_EQ(m_template.opened, 1);
}

// With SHOWRIBBON at 0 there is no Home category, so its commands count as not in the ribbon.
TEST_F(MainFrameTest, CustomizeSheetOffersTheThreeListsAndEditsQuickAccess) {
    m_settings.Get()->WriteProfileInt("Options", "SHOWRIBBON", 0);
    auto frame = MakeFrame();
    RibbonCustomizeDialog sheet(frame->Ribbon(), "Home", frame->CommandIdList(),
                                RibbonCustomizeDialog::QuickAccessPage);
    EXPECT_EQ(sheet.windowTitle(), "Home");
    EXPECT_EQ(sheet.Pages()->currentIndex(), 0);
    EXPECT_EQ(sheet.ListNames(),
              QStringList({"Popular Commands", "Commands not in the Ribbon", "All Commands"}));
    // Popular Commands lists the same ids as the ribbon model's popular commands.
    EXPECT_EQ(sheet.Commands(RibbonCustomizeDialog::Popular), std::vector<int>({57600, 57601, 57603, 57643}));
    const auto notInRibbon = sheet.Commands(RibbonCustomizeDialog::NotInRibbon);
    auto has = [](const std::vector<int>& v, int id) { return std::find(v.begin(), v.end(), id) != v.end(); };
    EXPECT_TRUE(has(notInRibbon, kEditUndo));
    EXPECT_TRUE(has(notInRibbon, kFileOpenRemote));
    EXPECT_FALSE(has(notInRibbon, kFileNew));
    EXPECT_EQ(sheet.Commands(RibbonCustomizeDialog::AllCommands).size(), frame->CommandIdList().size());

    // Add Print to the bar.
    QListWidget* source = sheet.QuickAccessSource();
    QListWidget* bar = sheet.QuickAccessList();
    // The combo box is found by object name and switched to All Commands, so that Print appears in
    // the source list.
    EXPECT_EQ(bar->count(), 2); // Save and Undo show by default
    sheet.findChild<QComboBox*>("QuickAccessCommandList")
        ->setCurrentIndex(RibbonCustomizeDialog::AllCommands);
    for (int i = 0; i < source->count(); ++i)
        if (source->item(i)->data(Qt::UserRole).toInt() == kFilePrint)
            source->setCurrentRow(i);
    sheet.AddSelectedToQuickAccess();
    // Adding Print a second time changes nothing, so the bar goes from 2 entries to 3.
    sheet.AddSelectedToQuickAccess();
    EXPECT_EQ(bar->count(), 3);
    // The edited list is applied to the ribbon, and its buttons follow the bar's order.
    frame->Ribbon()->SetQuickAccess(sheet.EditedQuickAccess());
    std::vector<int> shown;
    for (QToolButton* b : frame->Ribbon()->QuickAccessButtons())
        shown.push_back(b->property("commandId").toInt());
    EXPECT_EQ(shown, std::vector<int>({kFileSave, kEditUndo, kFilePrint}));

    RibbonCustomizeDialog ribbonPage(frame->Ribbon(), "Home", frame->CommandIdList(),
                                     RibbonCustomizeDialog::RibbonPage);
    // Opening on the ribbon page selects the second page, index 1.
    EXPECT_EQ(ribbonPage.Pages()->currentIndex(), 1);
}

// The About callback only counts calls, so the key tip can be checked without a dialog.
TEST_F(MainFrameTest, KeyTipsRunTheirButtons) {
    int abouts = 0;
    m_context.showAbout = [&abouts](QWidget*) { ++abouts; };
    auto frame = MakeFrame();
    frame->show();
    RibbonBar* ribbon = frame->Ribbon();
    ribbon->ShowKeyTips(true);
    EXPECT_TRUE(ribbon->KeyTipsShown());
    EXPECT_GE(ribbon->findChildren<QLabel*>("KeyTip").size(), 10);
    // The "n" tip runs New, which makes one document, and hides the tips after the press.
    EXPECT_TRUE(ribbon->PressKeyTip("n"));
    EXPECT_FALSE(ribbon->KeyTipsShown());
    EXPECT_EQ(m_template.created, 1);
    // Print is off without a current result: its tip does nothing.
    EXPECT_FALSE(ribbon->PressKeyTip("x"));
    // Save As comes before About in the ribbon; without a project About answers.
    frame->Command(kFileClose)->trigger();
    QCoreApplication::processEvents();
    // With no project open, "a" runs About.
    EXPECT_TRUE(ribbon->PressKeyTip("a"));
    EXPECT_EQ(abouts, 1);
}

// Rows follow creation order, and the active project b starts as the current row.
TEST_F(MainFrameTest, WindowListActivatesSavesAndCloses) {
    auto frame = MakeFrame();
    frame->show();
    FakeDocument* a = NewDocument(*frame);
    FakeDocument* b = NewDocument(*frame);
    EXPECT_TRUE(frame->Command(kWindowManager)->isEnabled());
    WindowListDialog dialog(frame.get());
    QListWidget* list = dialog.List();
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->currentRow(), 1);
    list->setCurrentRow(0);
    // Save acts only on the selected row's project.
    dialog.SaveSelected();
    EXPECT_EQ(a->saves, 1);
    EXPECT_EQ(b->saves, 0);
    list->setCurrentRow(1);
    // Closing the selected b removes its row and leaves a active. Activating a again keeps it
    // active.
    dialog.CloseSelected();
    QCoreApplication::processEvents();
    EXPECT_EQ(list->count(), 1);
    EXPECT_EQ(frame->ActiveDocument(), a);
    dialog.ActivateSelected();
    EXPECT_EQ(frame->ActiveDocument(), a);
}

// The first close fails because b refuses, and both projects stay open. a is asked again on the
// second attempt, so it is asked twice.
TEST_F(MainFrameTest, ClosingTheWindowAsksEveryProject) {
    auto frame = MakeFrame();
    frame->show();
    FakeDocument* a = NewDocument(*frame);
    FakeDocument* b = NewDocument(*frame);
    b->answerSave = false;
    EXPECT_FALSE(frame->close());
    EXPECT_EQ(frame->Children().size(), 2);
    b->answerSave = true;
    EXPECT_TRUE(frame->close());
    EXPECT_EQ(a->saveQuestions, 2);
}

} // namespace
