/*
 * Tests the main window's shell: the recent-file list, the looks, the quick-access bar, dropping a
 * tab off its row, and the start splash. ShellTest builds each CMainFrame on one temporary
 * settings store, so a frame made after an earlier one is destroyed reads back what the earlier
 * one wrote, and that stands for a restart. Opening a project goes through the chooseProjectFile
 * lambda, which returns m_fileToOpen. A test therefore sets that field before it triggers
 * kFileOpen. Messages go to a recording sink, so a test can count and read them.
 */
#include "FrameFakes.h"
#include "app/SplashWnd.h"
#include "frame/CommandIds.h"
#include "frame/MainFrame.h"
#include "frame/MdiTabGroups.h"
#include "frame/QuickAccessState.h"
#include "frame/RecentFileList.h"
#include "frame/RibbonBar.h"
#include "frame/VisualThemes.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QMdiArea>
#include <QMenu>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace CommandIds;

namespace {

// Writes a one-byte file under dir and returns its full path, so the path names a file that exists
// when the list or the frame checks it; the file is closed when f leaves scope.
QString MakeFile(const QTemporaryDir& dir, const QString& name) {
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write("x");
    return path;
}

// --- recent-file list ---

TEST(RecentFileList, NewestFirstFourAtMostAndOneEntryPerFile) {
    QTemporaryDir dir;
    struct Case {
        const char* what;
        QStringList adds;
        QStringList expected;
    } cases[] = {
        {"newest first", {"a", "b", "c"}, {"c", "b", "a"}},
        {"the oldest falls off past four", {"a", "b", "c", "d", "e"}, {"e", "d", "c", "b"}},
        {"a file added again moves up", {"a", "b", "c", "a"}, {"a", "c", "b"}},
        {"a full list keeps its four when an entry moves up",
         {"a", "b", "c", "d", "b"},
         {"b", "d", "c", "a"}},
    };
    // Each case gets fresh settings, so no list carries over. In the last case, a,b,c,d fill the
    // list as d,c,b,a; adding b again lifts it to the top and leaves d,c,a in order, still four
    // entries.
    for (const Case& c : cases) {
        TempSettings settings;
        RecentFileList list(settings.Get(), 4);
        for (const QString& name : c.adds)
            list.Add(MakeFile(dir, name + ".txp"));
        QStringList names;
        for (const QString& path : list.Files())
            names << QFileInfo(path).completeBaseName();
        EXPECT_EQ(names, c.expected) << c.what;
        // The list is the same when read back at the next start.
        EXPECT_EQ(RecentFileList(settings.Get(), 4).Files(), list.Files()) << c.what;
    }
}

// The second path reaches the same file through "Project/..", so the list must compare files
// rather than raw strings to keep one entry.
TEST(RecentFileList, TheSamePathWrittenTwoWaysIsOneEntry) {
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath("Project"));
    const QString path = MakeFile(dir, "Project/p.txp");
    TempSettings settings;
    RecentFileList list(settings.Get(), 4);
    list.Add(path);
    list.Add(dir.path() + "/Project/../Project/p.txp");
    EXPECT_EQ(list.Files().size(), 1);
}

class ShellTest : public ::testing::Test {
protected:
    // The lambda reads m_fileToOpen when the command runs, not when SetUp runs, so a later
    // assignment decides the file opened.
    void SetUp() override {
        m_context.settings = m_settings.Get();
        m_context.language = m_language.Get();
        m_context.messages = &m_sink;
        m_context.documents = &m_template;
        m_context.chooseProjectFile = [this](QWidget*, const QString&) { return m_fileToOpen; };
    }
    // OnCreate must succeed before Command() or Ribbon() are used. The fixed 1000x700 size gives
    // the tab-drop test a laid-out tab bar to press on.
    std::unique_ptr<CMainFrame> MakeFrame() {
        auto frame = std::make_unique<CMainFrame>(m_context);
        EXPECT_TRUE(frame->OnCreate());
        frame->resize(1000, 700);
        return frame;
    }

    QTemporaryDir m_dir;
    TempSettings m_settings;
    StageLanguage m_language;
    RecordingMessageSink m_sink;
    FakeTemplate m_template;
    FrameContext m_context;
    QString m_fileToOpen;
};

TEST_F(ShellTest, OpenedAndSavedProjectsAreListedInTheFileMenuAcrossRuns) {
    const QString first = MakeFile(m_dir, "Local-2026-1.txp");
    const QString second = MakeFile(m_dir, "Local-2026-2.txp");
    {
        // This frame is destroyed at the closing brace, before the next MakeFrame. The list it
        // saved in m_settings is what the new frame must show.
        auto frame = MakeFrame();
        m_fileToOpen = first;
        frame->Command(kFileOpen)->trigger();
        m_fileToOpen = second;
        frame->Command(kFileOpen)->trigger();
        EXPECT_EQ(frame->RecentFiles().Files(), QStringList({second, first}));
        // Saving the first one brings it back to the top.
        frame->CreateDocumentWindow(first);
        frame->Command(kFileSave)->trigger();
        EXPECT_EQ(frame->RecentFiles().Files(), QStringList({first, second}));
    }
    auto frame = MakeFrame();
    EXPECT_EQ(frame->RecentFiles().Files(), QStringList({first, second}));

    // The File menu lists them above Exit, under their own heading.
    QMenu* menu = frame->Ribbon()->ApplicationMenu();
    // Emitting aboutToShow fills the menu the way opening it would. The second emit below checks
    // that refilling replaces the entries instead of adding a second set.
    emit menu->aboutToShow();
    QStringList texts;
    for (QAction* a : menu->actions())
        if (a->property("recentFile").isValid() || a->text() == "Recent Documents" ||
            a->property("commandId").toInt() == kAppExit)
            texts << a->text();
    // Four texts: the heading, the two entries numbered &1 and &2 from newest down, and Exit after
    // them.
    ASSERT_EQ(texts.size(), 4);
    EXPECT_EQ(texts.mid(0, 3),
              QStringList({"Recent Documents", "&1 Local-2026-1.txp", "&2 Local-2026-2.txp"}));
    // Filled again, the menu does not list them twice.
    emit menu->aboutToShow();
    int entries = 0;
    for (QAction* a : menu->actions())
        entries += a->property("recentFile").isValid() ? 1 : 0;
    EXPECT_EQ(entries, 2);

    // An entry opens its project.
    for (QAction* a : menu->actions())
        if (a->property("recentFile").toString() == second)
            a->trigger();
    ASSERT_NE(frame->ActiveDocument(), nullptr);
    EXPECT_EQ(frame->ActiveDocument()->PathName(), second);
}

TEST_F(ShellTest, AnEntryWhoseFileIsGoneIsRemovedWithAMessage) {
    const QString kept = MakeFile(m_dir, "kept.txp");
    const QString gone = MakeFile(m_dir, "gone.txp");
    auto frame = MakeFrame();
    frame->AddToRecentFileList(kept);
    frame->AddToRecentFileList(gone);
    QFile::remove(gone);
    // Index 0 is the newest entry, which is gone because it was added last. The open fails without
    // a window, without a call to the template, and with one message naming the native path.
    EXPECT_EQ(frame->OpenRecentFile(0), nullptr);
    EXPECT_TRUE(frame->Children().isEmpty());
    EXPECT_EQ(m_template.opened, 0);
    ASSERT_EQ(m_sink.Messages().size(), 1u);
    EXPECT_TRUE(m_sink.Messages()[0].text.contains(QDir::toNativeSeparators(gone)));
    EXPECT_EQ(frame->RecentFiles().Files(), QStringList({kept}));
    // A fresh frame over the same settings shows the removal was stored, not only held in memory.
    EXPECT_EQ(MakeFrame()->RecentFiles().Files(), QStringList({kept}));
}

// --- looks ---

TEST(VisualThemes, FourteenLooksWithTheirCommandsAndWindows78First) {
    // Pairs of (kitTheme, command) in the order All() returns them. Current(nullptr) must give the
    // entry whose kitTheme is 12.
    const std::vector<std::pair<int, int>> expected = {
        {5, 32831},  {6, 32832},  {7, 32833},  {8, 32834},  {13, 32837}, {14, 32838}, {15, 32839},
        {12, 32840}, {19, 32844}, {20, 32845}, {21, 32846}, {25, 32847}, {26, 32848}, {27, 32849}};
    std::vector<std::pair<int, int>> got;
    for (const VisualTheme& t : VisualThemes::All())
        got.emplace_back(t.kitTheme, t.command);
    EXPECT_EQ(got, expected);
    EXPECT_EQ(VisualThemes::Current(nullptr).kitTheme, 12);
    // A dark look keeps its text readable: light on dark.
    for (const VisualTheme& t : VisualThemes::All())
        EXPECT_EQ(t.dark, t.window.lightness() < 128) << t.name.toStdString();
    // A gap above 150 in lightness between text and base colours holds for light and dark looks
    // alike.
    for (const VisualTheme& t : VisualThemes::All())
        EXPECT_GT(std::abs(t.text.lightness() - t.base.lightness()), 150) << t.name.toStdString();
}

TEST_F(ShellTest, TheChosenLookSurvivesARestart) {
    {
        auto frame = MakeFrame();
        // 32840 is the look a first start gets, with its command checked; choosing 32848 must
        // uncheck it.
        EXPECT_EQ(frame->ApplicationLook(), 32840);
        EXPECT_TRUE(frame->Command(32840)->isChecked());
        frame->Command(32848)->trigger();
        EXPECT_EQ(frame->ApplicationLook(), 32848);
        EXPECT_FALSE(frame->Command(32840)->isChecked());
        EXPECT_EQ(QApplication::palette().color(QPalette::Window),
                  VisualThemes::FindByCommand(32848)->window);
    }
    // The palette is reset, so the second frame's dark window colour can only come from the stored
    // look.
    QApplication::setPalette(QPalette());
    auto frame = MakeFrame();
    EXPECT_EQ(frame->ApplicationLook(), 32848);
    EXPECT_TRUE(frame->Command(32848)->isChecked());
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), QColor("#3f3f3f"));
    EXPECT_TRUE(frame->Ribbon()->styleSheet().contains("#4f4f4f"));
    // An id that is no look falls back to the first-start look.
    ProfileKeys::kApplicationLook.Set(*m_settings.Get(), 32835);
    EXPECT_EQ(MakeFrame()->ApplicationLook(), 32840);
    frame->Command(32840)->trigger(); // leave the other tests the light look
}

// --- quick-access bar ---

TEST_F(ShellTest, TheQuickAccessBarIsKeptBetweenRuns) {
    {
        auto frame = MakeFrame();
        frame->Ribbon()->SetQuickAccess({{kFileNew, true}, {kFileSave, true}, {kFilePrint, true}});
    }
    auto frame = MakeFrame();
    std::vector<int> shown;
    for (QToolButton* b : frame->Ribbon()->QuickAccessButtons())
        shown.push_back(b->property("commandId").toInt());
    EXPECT_EQ(shown, std::vector<int>({kFileNew, kFileSave, kFilePrint}));
}

TEST(QuickAccessState, DecodesWhatItEncodesAndRefusesDamagedText) {
    // Any id but 99 counts as a known command, so entry 99 is dropped on decoding, not refused.
    const auto known = [](int id) { return id != 99; };
    std::vector<QuickAccessEntry> out;
    ASSERT_TRUE(QuickAccessState::Decode(
        QuickAccessState::Encode({{57600, false}, {57603, true}, {99, true}}), known, out));
    ASSERT_EQ(out.size(), 2u); // the unknown command is dropped
    EXPECT_EQ(out[0].id, 57600);
    EXPECT_FALSE(out[0].visible);
    EXPECT_TRUE(out[1].visible);
    // The texts are empty, an id without a flag, a flag other than 0 or 1, a non-numeric id, and a
    // list whose last entry lacks its flag.
    for (const char* bad : {"", "57600", "57600:2", "x:1", "57600:1,57603"})
        EXPECT_FALSE(QuickAccessState::Decode(QString::fromLatin1(bad), known, out)) << bad;
    EXPECT_EQ(out.size(), 2u); // a refused text leaves the entries as they were
}

// --- tab drop ---

TEST_F(ShellTest, ATabDroppedOffItsRowShowsTheDropMenuEndingWithCancel) {
    auto frame = MakeFrame();
    frame->show();
    frame->OnFileNew();
    frame->OnFileNew();
    QCoreApplication::processEvents();
    // Two new files give the first tab group two tabs, so tab 1 can be dragged.
    QTabBar* tabs = frame->TabGroups()->Group(0)->findChild<QTabBar*>();
    ASSERT_NE(tabs, nullptr);
    QSignalSpy drops(frame->TabGroups(), &MdiTabGroups::TabDropped);

    // Moving a tab along its row is no drop.
    const QPoint onTab = tabs->tabRect(1).center();
    QTest::mousePress(tabs, Qt::LeftButton, {}, onTab);
    QTest::mouseRelease(tabs, Qt::LeftButton, {}, onTab + QPoint(5, 0));
    QCoreApplication::processEvents();
    EXPECT_EQ(drops.count(), 0);

    // The menu runs its own loop: read and close it once it is up.
    QStringList shown;
    // The drop menu runs its own event loop and blocks mouseRelease. The timer polls every 10 ms
    // for the active popup, records its items with separators as "-", then stops and closes it so
    // the release returns.
    QTimer closer;
    closer.setInterval(10);
    QObject::connect(&closer, &QTimer::timeout, [&shown, &closer] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (QAction* a : menu->actions())
                shown << (a->isSeparator() ? QStringLiteral("-") : a->text());
            closer.stop();
            menu->close();
        }
    });
    closer.start();
    QTest::mousePress(tabs, Qt::LeftButton, {}, onTab);
    // Moving 200 pixels straight down from the tab's centre leaves the tab row. That counts as one
    // drop and shows the menu.
    QTest::mouseRelease(tabs, Qt::LeftButton, {}, onTab + QPoint(0, 200));
    QCoreApplication::processEvents();
    EXPECT_EQ(drops.count(), 1);
    EXPECT_EQ(shown, QStringList({"New &Vertical Tab Group", "New Hori&zontal Tab Group", "-", "&Cancel"}));
}

// --- splash ---

TEST_F(ShellTest, TheSplashShowsThePictureAndBuildingWaitsWithOrWithoutIt) {
    // The picture is 120x80, so a splash window of that size shows it was built from this file.
    QImage picture(120, 80, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    const QString path = m_dir.filePath("intro.bmp");
    ASSERT_TRUE(picture.save(path, "BMP"));
    struct Case {
        const char* what;
        QString picture;
        bool splash;
    } cases[] = {{"picture", path, true}, {"no picture", m_dir.filePath("none.bmp"), false}};
    for (const Case& c : cases) {
        m_context.splashPicture = c.picture;
        // A 300 ms start wait must delay frame creation whether or not a splash is shown.
        m_context.startWaitMs = 300;
        QElapsedTimer timer;
        timer.start();
        auto frame = MakeFrame();
        EXPECT_GE(timer.elapsed(), 300) << c.what;
        EXPECT_EQ(g_pSplashWnd != nullptr, c.splash) << c.what;
        if (g_pSplashWnd) {
            EXPECT_EQ(g_pSplashWnd->size(), QSize(120, 80));
            EXPECT_TRUE(g_pSplashWnd->isVisible());
            delete g_pSplashWnd;
        }
    }
}

} // namespace
