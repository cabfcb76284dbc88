/*
 * Builds and runs the main window: its commands, ribbon, status bar and tabbed area of project
 * windows, plus the open, save, print, close and exit flows for each project. Commands live in one
 * map keyed by command id. They are created in the constructor, before OnCreate builds the ribbon
 * that looks them up, and UpdateCommandUI sets their enabled state from the active window. Opening
 * goes through OpenFileWindow, which reuses an open window or reads the document, holds its file,
 * claims it for the cloud and adds a window. FrameCloudSync gets callbacks to open, show, find,
 * close and list the windows, and the frame forwards uploads and releases to it.
 */
#include "frame/MainFrame.h"

#include "app/SplashWnd.h"
#include "fandata/Language.h"
#include "frame/ChildFrame.h"
#include "frame/CommandIds.h"
#include "frame/FrameCloudSync.h"
#include "frame/FrameDocument.h"
#include "frame/MdiTabGroups.h"
#include "frame/QuickAccessState.h"
#include "frame/RecentFileList.h"
#include "frame/RibbonBar.h"
#include "frame/RibbonCustomizeDialog.h"
#include "frame/RibbonIcons.h"
#include "frame/TabContextMenu.h"
#include "frame/VisualThemes.h"
#include "frame/WindowListDialog.h"
#include "platform/Format.h"
#include "platform/MessageSink.h"
#include "platform/ProfileKeys.h"
#include "ui/ComparisonCommands.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QThread>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/HomePage.h"

using namespace CommandIds;

namespace {

// A project file another window of the program holds.

// The sheet's title and the home category.
constexpr int kTextHome = 340;

} // namespace

CMainFrame::CMainFrame(FrameContext context, QWidget* parent)
    : QMainWindow(parent), m_context(std::move(context)), m_pNoCloud(std::make_unique<NoCloud>()),
      m_pRecent(std::make_unique<RecentFileList>(m_context.settings, kRecentFileCount)) {
    // The cloud sync reaches the project windows only through these callbacks, and each returns
    // null when no window matches.
    ProjectWindows windows;
    // Opens without the cloud claim that File Open makes, and returns the new window's document.
    windows.open = [this](const QString& path) {
        CChildFrame* child = OpenFileWindow(path, false);
        return child ? child->Document() : nullptr;
    };
    // Brings an already open window of the file to the front; find looks the window up without
    // activating it.
    windows.show = [this](const QString& path) -> FrameDocument* {
        CChildFrame* child = OpenWindowOf(path);
        if (!child)
            return nullptr;
        m_pGroups->Activate(child);
        return child->Document();
    };
    windows.find = [this](const QString& path) -> FrameDocument* {
        CChildFrame* child = OpenWindowOf(path);
        return child ? child->Document() : nullptr;
    };
    // Uses guarded pointers, since a close may destroy windows while the loop runs.
    windows.close = [this](FrameDocument* document) {
        for (const QPointer<CChildFrame>& child : GuardedChildren())
            if (child && child->Document() == document)
                child->CloseWithoutAsking();
    };
    windows.all = [this] {
        QList<FrameDocument*> documents;
        for (CChildFrame* child : Children())
            if (child->Document())
                documents << child->Document();
        return documents;
    };
    m_pCloudSync = std::make_unique<FrameCloudSync>(m_context, *m_pNoCloud, std::move(windows));
    setObjectName(QStringLiteral("MainFrame"));
    setWindowTitle(QStringLiteral("Brisanto"));
    setWindowIcon(RibbonIcons::ApplicationButton());
    // Commands are made first because OnCreate and the ribbon look them up by id.
    CreateCommands();
    CreateLookCommands();
}

CMainFrame::~CMainFrame() {
    // The project windows go before the frame: they must not call back into it.
    for (CChildFrame* child : findChildren<CChildFrame*>())
        disconnect(child, nullptr, this, nullptr);
    // m_pGroups is null when OnCreate never ran.
    if (m_pGroups)
        disconnect(m_pGroups, nullptr, this, nullptr);
}

// Gives an empty string when no language is loaded; the second form falls back to its English
// text.
QString CMainFrame::UiText(int id) const {
    return m_context.language ? m_context.language->GetText(id) : QString();
}

QString CMainFrame::UiText(int id, const char* english) const {
    return TextOrEnglish(m_context.language, id, english);
}

void CMainFrame::ShowMessage(const QString& text) const {
    ShowMessageTo(m_context.messages, text);
}

// Each command is a QAction owned by the frame and tagged with its id. A null handler leaves the
// triggering to a connection the caller makes. Inserting a second action under the same id
// replaces the map entry.
QAction* CMainFrame::AddCommand(int id, const QString& text, void (CMainFrame::*handler)()) {
    auto* action = new QAction(text, this);
    action->setProperty("commandId", id);
    if (handler)
        connect(action, &QAction::triggered, this, handler);
    m_commands.insert(id, action);
    return action;
}

void CMainFrame::CreateCommands() {
    AddCommand(kFileNew, UiText(250), &CMainFrame::OnFileNew)->setShortcut(QKeySequence::New);
    AddCommand(kFileOpen, UiText(2012), &CMainFrame::OnFileOpen)->setShortcut(QKeySequence::Open);
    AddCommand(kFileOpenRemote, UiText(2012), &CMainFrame::OnFileOpenRemote);
    AddCommand(kFileSave, UiText(2052), &CMainFrame::OnFileSave)->setShortcut(QKeySequence::Save);
    AddCommand(kFileSaveAs, UiText(2054), &CMainFrame::OnFileSaveAs);
    AddCommand(kFilePrintPreview, UiText(1230), &CMainFrame::OnFilePrintPreview);
    AddCommand(kFilePrint, UiText(270), &CMainFrame::OnFilePrint)->setShortcut(QKeySequence::Print);
    AddCommand(kOptions, UiText(145), &CMainFrame::OnOptions);
    AddCommand(kFileClose, UiText(2064), &CMainFrame::OnFileClose);
    // The active project's comparison page runs these; they are on while it has a selected row.
    AddCommand(kKuliExport, UiText(148), &CMainFrame::OnExportKuli)->setEnabled(false);
    AddCommand(kErpCalculation, UiText(149), &CMainFrame::OnErpCalculation)->setEnabled(false);
    AddCommand(kEditUndo, tr("Undo"), nullptr)->setEnabled(false);
    m_commands[kEditUndo]->setIcon(RibbonIcons::Undo());
    // Exit closes the frame, which runs closeEvent and its save questions.
    QAction* exit = AddCommand(kAppExit, UiText(2067), nullptr);
    connect(exit, &QAction::triggered, this, &QWidget::close);
    QAction* about = AddCommand(kAppAbout, tr("About Brisanto"), nullptr);
    connect(about, &QAction::triggered, this, [this] {
        if (m_context.showAbout)
            m_context.showAbout(this);
        else
            QMessageBox::about(this, tr("About Brisanto"),
                               QStringLiteral("Brisanto %1\n%2")
                                   .arg(QCoreApplication::applicationVersion(), m_context.manufacturer));
    });
    AddCommand(kMdiNewVertGroup, tr("New &Vertical Tab Group"), nullptr);
    connect(m_commands[kMdiNewVertGroup], &QAction::triggered, this,
            [this] { m_pGroups->NewVerticalGroup(); });
    AddCommand(kMdiNewHorzGroup, tr("New Hori&zontal Tab Group"), nullptr);
    connect(m_commands[kMdiNewHorzGroup], &QAction::triggered, this,
            [this] { m_pGroups->NewHorizontalGroup(); });
    AddCommand(kMdiMoveNextGroup, tr("Move to &Next Tab Group"), nullptr);
    connect(m_commands[kMdiMoveNextGroup], &QAction::triggered, this,
            [this] { m_pGroups->MoveToNextGroup(); });
    AddCommand(kMdiMovePrevGroup, tr("Move to &Previous Tab Group"), nullptr);
    connect(m_commands[kMdiMovePrevGroup], &QAction::triggered, this,
            [this] { m_pGroups->MoveToPreviousGroup(); });
    AddCommand(kMdiCancel, tr("&Cancel"), nullptr);
    AddCommand(kWindowManager, tr("&Windows..."), &CMainFrame::OnWindowManager);
    for (QAction* a : std::as_const(m_commands))
        addAction(a); // shortcuts work wherever the focus is
}

QAction* CMainFrame::Command(int id) const {
    return m_commands.value(id, nullptr);
}

// Returns every command id except kMdiCancel, in ascending order, for the ribbon customisation
// sheet.
std::vector<int> CMainFrame::CommandIdList() const {
    std::vector<int> ids;
    for (auto it = m_commands.cbegin(); it != m_commands.cend(); ++it)
        if (it.key() != kMdiCancel)
            ids.push_back(it.key());
    std::sort(ids.begin(), ids.end());
    return ids;
}

void CMainFrame::CreateLookCommands() {
    // The group is exclusive, so checking one theme unchecks the others.
    m_pLooks = new QActionGroup(this);
    m_pLooks->setExclusive(true);
    m_pLookMenu = new QMenu(this);
    for (const VisualTheme& theme : VisualThemes::All()) {
        // Each theme is also put in the command map, so Command(id) finds it.
        QAction* a = AddCommand(theme.command, theme.name, nullptr);
        a->setCheckable(true);
        m_pLooks->addAction(a);
        m_pLookMenu->addAction(a);
        addAction(a);
        const int command = theme.command;
        connect(a, &QAction::triggered, this, [this, command] { OnApplicationLook(command); });
    }
}

// An unknown command id is ignored. Otherwise the theme is stored in the settings, applied to the
// ribbon and shown checked.
void CMainFrame::OnApplicationLook(int command) {
    const VisualTheme* theme = VisualThemes::FindByCommand(command);
    if (!theme)
        return;
    m_nLook = command;
    VisualThemes::Remember(m_context.settings, *theme);
    // This needs the ribbon; CreateRibbonBar calls it with the stored theme once m_pRibbon exists.
    VisualThemes::Apply(*theme, m_pRibbon);
    if (QAction* a = Command(command))
        a->setChecked(true);
}

// Shows the splash when none is up and the context names a picture that loads. It then keeps
// events flowing until startWaitMs has passed since the call. With 1500 ms the loop processes
// events and sleeps in slices of at most 20 ms until the time is used up; with zero or less, only
// the last processEvents runs.
void CMainFrame::ShowSplashAndWait() {
    QElapsedTimer started;
    started.start();
    // User input is held back, so a click cannot reach the half-built frame.
    constexpr auto kQuiet = QEventLoop::ExcludeUserInputEvents | QEventLoop::X11ExcludeTimers;
    if (!g_pSplashWnd && !m_context.splashPicture.isEmpty()) {
        const QPixmap bitmap(m_context.splashPicture);
        if (!bitmap.isNull()) {
            auto* splash = new CSplashWnd(bitmap);
            splash->show();
            splash->repaint();
        }
    }
    // The splash stays painted while the frame waits; its own timer and the
    // user's input wait for the event loop.
    for (qint64 left = m_context.startWaitMs - started.elapsed(); left > 0;
         left = m_context.startWaitMs - started.elapsed()) {
        QCoreApplication::processEvents(kQuiet);
        QThread::msleep(static_cast<unsigned long>(std::min<qint64>(left, 20)));
    }
    QCoreApplication::processEvents(kQuiet);
}

// Decode is given a test that accepts an id only when it is a command or a ribbon button. The bar
// is set only when Decode succeeds; without settings nothing changes.
void CMainFrame::LoadQuickAccess() {
    if (!m_context.settings)
        return;
    std::vector<QuickAccessEntry> entries;
    const QString kept = ProfileKeys::kQuickAccess.Get(*m_context.settings);
    if (QuickAccessState::Decode(
            kept, [this](int id) { return Command(id) != nullptr || m_pRibbon->Model().HasButton(id); },
            entries))
        m_pRibbon->SetQuickAccess(entries);
}

// A second call returns true without building again. The order matters: the ribbon needs the
// commands made in the constructor, and UpdateCommandUI at the end needs the tab groups.
bool CMainFrame::OnCreate() {
    if (m_bCreated)
        return true;
    ShowSplashAndWait();
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (!CreateRibbonBar())
        return false;
    layout->addWidget(m_pRibbon);
    // The caption bar starts empty, so it takes no room until it has a message.
    m_pCaptionBar = new QWidget(central);
    m_pCaptionBar->setObjectName(QStringLiteral("CaptionBar"));
    m_pCaptionBar->setProperty("commandId", kCaptionBar);
    m_pCaptionBar->hide();
    layout->addWidget(m_pCaptionBar);
    m_pGroups = new MdiTabGroups(central);
    // Stretch 1 gives the tab area all the height the ribbon and caption bar leave.
    layout->addWidget(m_pGroups, 1);
    setCentralWidget(central);
    // Switching tabs changes which commands apply and what the title shows.
    connect(m_pGroups, &MdiTabGroups::ActiveWindowChanged, this, [this] {
        UpdateCommandUI();
        UpdateWindowTitle();
    });
    m_pGroups->SetWindowListAction(m_commands[kWindowManager]);
    connect(m_pGroups, &MdiTabGroups::TabContextMenuRequested, this, [this](const QPoint& pos) {
        QMenu menu(this);
        FillTabMenu(&menu, false);
        menu.exec(pos);
    });
    connect(m_pGroups, &MdiTabGroups::TabDropped, this, &CMainFrame::OnTabDropped);
    CreateStatusBar();
    m_bCreated = true;
    UpdateCommandUI();
    return true;
}

bool CMainFrame::CreateRibbonBar() {
    // The home category is shown only when the stored setting is exactly 1.
    const bool showHome = ProfileKeys::kShowRibbon.Get(m_context.settings) == 1;
    m_pRibbon = new RibbonBar(
        BuildRibbonModel(showHome), [this](int id) { return UiText(id); },
        [this](int id) { return Command(id); }, this);
    m_pRibbon->setProperty("commandId", kRibbonBar);
    connect(m_pRibbon, &RibbonBar::CustomizeRequested, this, &CMainFrame::ShowRibbonCustomize);
    // The customised quick-access bar comes back at the next start.
    LoadQuickAccess();
    // Connected after LoadQuickAccess, so restoring the bar does not store it again; later edits
    // are encoded and written at once.
    connect(m_pRibbon, &RibbonBar::QuickAccessChanged, this, [this] {
        ProfileKeys::kQuickAccess.Set(m_context.settings, QuickAccessState::Encode(m_pRibbon->QuickAccess()));
    });
    m_pRibbon->ApplicationMenu()->setToolTipsVisible(true);
    // The recent entries are rebuilt each time the menu opens, so they follow the list.
    connect(m_pRibbon->ApplicationMenu(), &QMenu::aboutToShow, this, &CMainFrame::FillRecentFileMenu);
    QToolButton* looks = m_pRibbon->AddTabRowMenu(tr("Style"), m_pLookMenu);
    looks->setObjectName(QStringLiteral("StyleButton"));
    // Applies the stored theme, which needs the m_pRibbon set above.
    OnApplicationLook(VisualThemes::Current(m_context.settings).command);
    return true;
}

void CMainFrame::CreateStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setProperty("commandId", kStatusBar);
    auto* manufacturer = new QLabel(m_context.manufacturer, bar);
    manufacturer->setObjectName(QStringLiteral("StatusManufacturer"));
    bar->addWidget(manufacturer, 1);
    // The context's web address wins, and the built-in home page is used when it is empty.
    const QString address =
        m_context.webAddress.isEmpty() ? QStringLiteral(BRISANTO_HOME_PAGE) : m_context.webAddress;
    auto* web = new QLabel(address, bar);
    web->setObjectName(QStringLiteral("StatusWebAddress"));
    bar->addPermanentWidget(web);
    // Registered by id so StatusPane can return them; any other id gives null.
    m_statusPanes.insert(kStatusManufacturer, manufacturer);
    m_statusPanes.insert(kStatusWebAddress, web);
}

QLabel* CMainFrame::StatusPane(int id) const {
    return m_statusPanes.value(id, nullptr);
}

CChildFrame* CMainFrame::ActiveChild() const {
    return m_pGroups ? qobject_cast<CChildFrame*>(m_pGroups->ActiveWindow()) : nullptr;
}

FrameDocument* CMainFrame::ActiveDocument() const {
    CChildFrame* child = ActiveChild();
    return child ? child->Document() : nullptr;
}

// Only subwindows that are CChildFrame count, and the list is empty before OnCreate.
QList<CChildFrame*> CMainFrame::Children() const {
    QList<CChildFrame*> out;
    if (m_pGroups)
        for (QMdiSubWindow* w : m_pGroups->Windows())
            if (auto* c = qobject_cast<CChildFrame*>(w))
                out << c;
    return out;
}

// Each pointer turns null if its window is destroyed while a caller loops, for example during a
// save question or a close.
QList<QPointer<CChildFrame>> CMainFrame::GuardedChildren() const {
    QList<QPointer<CChildFrame>> out;
    for (CChildFrame* child : Children())
        out << child;
    return out;
}

bool CMainFrame::OnUpdatePrint() const {
    const FrameDocument* doc = ActiveDocument();
    return doc && doc->ShowsFan();
}

bool CMainFrame::OnUpdateOptions() const {
    return ActiveDocument() != nullptr;
}

// Every id used here was added in CreateCommands. Print and Preview need a document showing a fan;
// Save, Save As, Close and the window list need any document; the comparison commands need a
// selected row.
void CMainFrame::UpdateCommandUI() {
    const bool hasDocument = ActiveDocument() != nullptr;
    m_commands[kFilePrint]->setEnabled(OnUpdatePrint());
    m_commands[kFilePrintPreview]->setEnabled(OnUpdatePrint());
    m_commands[kOptions]->setEnabled(OnUpdateOptions());
    m_commands[kFileSave]->setEnabled(hasDocument);
    m_commands[kFileSaveAs]->setEnabled(hasDocument);
    m_commands[kFileClose]->setEnabled(hasDocument);
    m_commands[kWindowManager]->setEnabled(hasDocument);
    const CComparisonCommands* comparison = ActiveComparison();
    const bool comparisonSelected = comparison && comparison->HasSelectedComparison();
    m_commands[kKuliExport]->setEnabled(comparisonSelected);
    m_commands[kErpCalculation]->setEnabled(comparisonSelected);
    // The group commands follow the bits of AllowedCommands; before OnCreate they keep their last
    // state.
    if (m_pGroups) {
        const int allowed = m_pGroups->AllowedCommands();
        m_commands[kMdiNewVertGroup]->setEnabled(allowed & MdiTabGroups::AllowNewVertical);
        m_commands[kMdiNewHorzGroup]->setEnabled(allowed & MdiTabGroups::AllowNewHorizontal);
        m_commands[kMdiMoveNextGroup]->setEnabled(allowed & MdiTabGroups::AllowMoveNext);
        m_commands[kMdiMovePrevGroup]->setEnabled(allowed & MdiTabGroups::AllowMovePrevious);
    }
}

// Shows the program name, and with a document a dash and its marked title; a modified project
// titled "Hall 3" ends in "Hall 3*".
void CMainFrame::UpdateWindowTitle() {
    const FrameDocument* doc = ActiveDocument();
    setWindowTitle(doc ? QStringLiteral("Brisanto - ") + doc->MarkedTitle() : QStringLiteral("Brisanto"));
}

void CMainFrame::ConnectDocument(FrameDocument* document) {
    // The lambda keeps the document, so OnProjectMessage knows which project sent the message.
    connect(document, &FrameDocument::ProjectMessage, this,
            [this, document](int wParam, int lParam) { OnProjectMessage(document, wParam, lParam); });
    connect(document, &FrameDocument::CommandStateChanged, this, &CMainFrame::UpdateCommandUI);
    connect(document, &FrameDocument::TitleChanged, this, &CMainFrame::UpdateWindowTitle);
}

// Wraps a document in a child frame with a view from the document template, wires its signals,
// adds it to the tab groups and activates it. Without a template the frame gets no view.
CChildFrame* CMainFrame::AddDocumentWindow(FrameDocument* document) {
    auto* child = new CChildFrame(document);
    QWidget* view = m_context.documents ? m_context.documents->CreateView(document, child) : nullptr;
    if (view)
        child->setWidget(view);
    // Only a view that implements CComparisonCommands reports selection changes, and the QPointer
    // keeps a late report from reaching a destroyed frame.
    if (auto* comparison = dynamic_cast<CComparisonCommands*>(view)) {
        QPointer<CMainFrame> frame(this);
        comparison->SetComparisonCommandListener([frame] {
            if (frame)
                frame->UpdateCommandUI();
        });
    }
    ConnectDocument(document);
    // Closing the window releases the file and project locks, so another window or run can open
    // the file.
    connect(child, &CChildFrame::Closed, this, [this, document] {
        document->ReleaseFile();
        UpdateCommandUI();
        UpdateWindowTitle();
    });
    // The tab groups hear of a window's destruction first and stop counting
    // it; then the commands follow the windows left.
    m_pGroups->AddWindow(child);
    connect(child, &QObject::destroyed, this, [this] { UpdateCommandUI(); });
    child->ActivateFrame();
    UpdateCommandUI();
    UpdateWindowTitle();
    return child;
}

CComparisonCommands* CMainFrame::ActiveComparison() const {
    CChildFrame* child = ActiveChild();
    return child ? dynamic_cast<CComparisonCommands*>(child->widget()) : nullptr;
}

// The selection is checked again at the moment the command runs.
void CMainFrame::OnExportKuli() {
    if (CComparisonCommands* comparison = ActiveComparison();
        comparison && comparison->HasSelectedComparison())
        comparison->ExportKuli();
}

void CMainFrame::OnErpCalculation() {
    if (CComparisonCommands* comparison = ActiveComparison();
        comparison && comparison->HasSelectedComparison())
        comparison->ErpCalculation();
}

void CMainFrame::OnWindowManager() {
    WindowListDialog dialog(this);
    dialog.exec();
}

void CMainFrame::OnFileNew() {
    if (!m_context.documents)
        return;
    if (FrameDocument* doc = m_context.documents->NewDocument(this))
        AddDocumentWindow(doc);
}

QString CMainFrame::ProjectFolder() const {
    return m_pCloudSync->ProjectFolder();
}

// A chooser in the context replaces the standard dialog. The standard dialog starts in the project
// folder, or in the home folder when the project folder is missing.
void CMainFrame::OnFileOpen() {
    const QString folder = ProjectFolder();
    QString path;
    if (m_context.chooseProjectFile)
        path = m_context.chooseProjectFile(this, folder);
    else
        path =
            QFileDialog::getOpenFileName(this, QString(), QDir(folder).exists() ? folder : QDir::homePath(),
                                         tr("Brisanto projects (*.txp);;All files (*)"));
    if (!path.isEmpty())
        CreateDocumentWindow(path);
}

CChildFrame* CMainFrame::CreateDocumentWindow(const QString& path) {
    return OpenFileWindow(path, true);
}

// Returns the window for the file, or null when the file cannot be opened. After a null,
// m_bHeldElsewhere tells whether the cause was a hold by another window or a failed cloud claim,
// rather than an unreadable file.
CChildFrame* CMainFrame::OpenFileWindow(const QString& path, bool claimCloud) {
    // Reset first, so the flag describes only this call.
    m_bHeldElsewhere = false;
    if (path.isEmpty() || !m_context.documents)
        return nullptr;
    // A project already open is shown rather than read twice.
    if (CChildFrame* child = OpenWindowOf(path)) {
        m_pGroups->Activate(child);
        return child;
    }
    FrameDocument* doc = m_context.documents->OpenDocument(path, this);
    if (!doc)
        return nullptr;
    // One window at a time, across the runs of the program, works on a file.
    if (!doc->HoldFile(path)) {
        // The document is dropped without a window, and the message names the file that another
        // window holds.
        delete doc;
        ShowMessage(FrameDocument::OpenElsewhereText(m_context.language, path));
        m_bHeldElsewhere = true;
        return nullptr;
    }
    // A file of a cloud project is that project, whichever door it came in by.
    if (claimCloud && !m_pCloudSync->ClaimLocalFile(doc)) {
        // The file lock taken above is released before the document goes, so the file is free
        // again.
        doc->ReleaseFile();
        delete doc;
        m_bHeldElsewhere = true;
        return nullptr;
    }
    // The recent list records the document's own path name when it has one, otherwise the path
    // that was asked for.
    AddToRecentFileList(doc->PathName().isEmpty() ? path : doc->PathName());
    return AddDocumentWindow(doc);
}

// Matches a window by the canonical path of its document, which needs the file to exist. It also
// matches by the project file a window holds for a copy, compared in the cleaned absolute form
// that HoldProjectFile stores.
CChildFrame* CMainFrame::OpenWindowOf(const QString& path) const {
    const QString canonical = QFileInfo(path).canonicalFilePath();
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    for (CChildFrame* child : Children()) {
        const FrameDocument* doc = child->Document();
        if (!doc)
            continue;
        if (!canonical.isEmpty() && QFileInfo(doc->PathName()).canonicalFilePath() == canonical)
            return child;
        // A window on a copy of the project holds the project's own file.
        if (!doc->HeldProjectFile().isEmpty() && doc->HeldProjectFile() == absolute)
            return child;
    }
    return nullptr;
}

void CMainFrame::OnFileSave() {
    // The recent list is updated only when the save wrote the project.
    if (FrameDocument* doc = ActiveDocument(); doc && doc->Save())
        AddToRecentFileList(doc->PathName());
    UpdateCommandUI();
}

void CMainFrame::OnFileSaveAs() {
    if (FrameDocument* doc = ActiveDocument(); doc && doc->SaveAs())
        AddToRecentFileList(doc->PathName());
    UpdateCommandUI();
}

void CMainFrame::AddToRecentFileList(const QString& path) {
    m_pRecent->Add(path);
}

// The index refers to the list at the time of the call; an index out of range gives an empty path
// and null.
CChildFrame* CMainFrame::OpenRecentFile(int index) {
    const QString path = m_pRecent->Files().value(index);
    if (path.isEmpty())
        return nullptr;
    // A vanished file is removed from the list with a message and is not opened.
    if (!QFileInfo::exists(path)) {
        m_pRecent->Remove(index);
        ShowMessage(tr("%1\nThis project file no longer exists; it has been taken off the recent-file list.")
                        .arg(QDir::toNativeSeparators(path)));
        return nullptr;
    }
    // Opens with the cloud claim, like File Open.
    CChildFrame* child = CreateDocumentWindow(path);
    // A file that cannot be read (the reason has been shown) leaves the list;
    // one that another window or another user holds stays.
    if (!child && !m_bHeldElsewhere)
        m_pRecent->Remove(m_pRecent->Files().indexOf(path));
    return child;
}

// Removes and deletes the items of the last fill, section included, then inserts a section and
// numbered entries for the current list. With files a.txp and b.txp the entries read "&1 a.txp"
// and "&2 b.txp", each with the full native path as tip.
void CMainFrame::FillRecentFileMenu() {
    QMenu* menu = m_pRibbon->ApplicationMenu();
    for (QAction* a : std::as_const(m_recentItems)) {
        menu->removeAction(a);
        delete a;
    }
    m_recentItems.clear();
    if (m_pRecent->Files().isEmpty())
        return;
    // The entries go above Exit and the line over it.
    const QList<QAction*> items = menu->actions();
    // This is the first Exit item; when the menu has none it is null, and the entries are appended
    // at the end.
    QAction* before = m_pRibbon->MenuItems(kAppExit).value(0);
    if (const qsizetype at = items.indexOf(before); at > 0 && items[at - 1]->isSeparator())
        before = items[at - 1];
    m_recentItems << menu->insertSection(before, tr("Recent Documents"));
    const QStringList files = m_pRecent->Files();
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QString path = files[i];
        auto* a = new QAction(QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(path).fileName()), menu);
        a->setToolTip(QDir::toNativeSeparators(path));
        a->setStatusTip(QDir::toNativeSeparators(path));
        a->setProperty("recentFile", path);
        connect(a, &QAction::triggered, this, [this, path] {
            // The list may have moved on since the menu was filled.
            OpenRecentFile(static_cast<int>(m_pRecent->Files().indexOf(path)));
        });
        menu->insertAction(before, a);
        m_recentItems << a;
    }
}

void CMainFrame::OnFileClose() {
    if (CChildFrame* child = ActiveChild())
        child->close();
}

// Does nothing without an active document, though afterwards the options apply to every open
// project.
void CMainFrame::OnOptions() {
    FrameDocument* doc = ActiveDocument();
    if (!doc)
        return;
    if (m_context.showOptions)
        m_context.showOptions(doc, this);
    // Colours and options are the program's, not the project's: every open
    // project draws again with them (a colour is kept even when the dialog
    // is cancelled).
    for (CChildFrame* child : Children())
        if (FrameDocument* open = child->Document())
            open->PreferencesChanged();
    m_pRibbon->updateGeometry();
    update();
}

// Preview passes mode 1 and Print passes mode 0 to the context's printDocument.
void CMainFrame::OnFilePrintPreview() {
    if (OnUpdatePrint())
        PrintDocument(1, QString());
}

void CMainFrame::OnFilePrint() {
    FrameDocument* doc = ActiveDocument();
    if (!doc || !OnUpdatePrint())
        return;
    // A pending ErP sheet takes the place of one Print. The flag is cleared even when the context
    // has no ErP printing.
    if (doc->ErpPrintPending()) {
        if (m_context.printErpSheet)
            m_context.printErpSheet(doc);
        doc->ClearErpPrintPending();
        return;
    }
    PrintDocument(0, QString());
}

// Falls back to the local file dialog when the cloud open returns false.
void CMainFrame::OnFileOpenRemote() {
    if (!m_pCloudSync->OpenFromCloud(this))
        OnFileOpen();
}

// wParam 2 is a numbered save and uploads with code 2. Any other wParam is a year, with lParam the
// number, and both go to the release in number, year order.
void CMainFrame::OnProjectMessage(FrameDocument* sender, int wParam, int lParam) {
    if (!sender)
        return;
    if (wParam == 2)
        CloudProjectCommand(2, sender);
    else
        UnlockRemoteProject(sender, lParam, wParam);
}

void CMainFrame::CloudProjectCommand(short code) {
    CloudProjectCommand(code, ActiveDocument());
}

// When the project's path is the one already held, HoldFile changes nothing and the upload
// follows.
void CMainFrame::CloudProjectCommand(short code, FrameDocument* doc) {
    if (!doc)
        return;
    // A numbered save may have given the project a file of its own.
    if (!doc->PathName().isEmpty())
        doc->HoldFile(doc->PathName());
    m_pCloudSync->Upload(doc, code);
}

// Returns true for any document; the release itself runs in FrameCloudSync.
bool CMainFrame::UnlockRemoteProject(FrameDocument* doc, int number, int year) {
    if (!doc)
        return false;
    m_pCloudSync->Release(doc, number, year);
    return true;
}

// wParam 0 opens the sheet on its quick-access page, and any other value opens it on the ribbon
// page.
void CMainFrame::ShowRibbonCustomize(int wParam) {
    RibbonCustomizeDialog sheet(
        m_pRibbon, UiText(kTextHome), CommandIdList(),
        wParam == 0 ? RibbonCustomizeDialog::QuickAccessPage : RibbonCustomizeDialog::RibbonPage, this);
    sheet.exec();
}

// The tab menu offers only the group commands that AllowedCommands permits, and none before the
// groups exist.
void CMainFrame::FillTabMenu(QMenu* menu, bool tabDrop) const {
    FillTabContextMenu(menu, m_pGroups ? m_pGroups->AllowedCommands() : 0, tabDrop,
                       [this](int id) { return Command(id); });
}

// A dropped tab gets the same menu in its drop form, at the drop point.
void CMainFrame::OnTabDropped(const QPoint& globalPos) {
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("TabDropMenu"));
    FillTabMenu(&menu, true);
    menu.exec(globalPos);
}

// Stores the paths of all open projects that have a file, one per line; new projects not yet saved
// are left out.
void CMainFrame::SaveMdiState() {
    if (!m_context.settings)
        return;
    QStringList paths;
    for (CChildFrame* child : Children())
        if (child->Document() && !child->Document()->PathName().isEmpty())
            paths << child->Document()->PathName();
    ProfileKeys::kMdiTabs.Set(*m_context.settings, paths.join(QLatin1Char('\n')));
}

// Reopens the stored files in order through the open that claims for the cloud; files that no
// longer exist are skipped without a message.
void CMainFrame::RestoreMdiState() {
    const QString saved = ProfileKeys::kMdiTabs.Get(m_context.settings);
    for (const QString& path : saved.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        if (QFileInfo::exists(path))
            CreateDocumentWindow(path);
}

void CMainFrame::SaveWindowPlacement() {
    if (!m_context.settings)
        return;
    // The geometry is kept as base64 text and the maximized state as 1 or 0.
    ProfileKeys::kWindowGeometry.Set(*m_context.settings, QString::fromLatin1(saveGeometry().toBase64()));
    ProfileKeys::kWindowMaximized.Set(*m_context.settings, isMaximized() ? 1 : 0);
}

void CMainFrame::RestoreWindowPlacement() {
    const QByteArray saved =
        QByteArray::fromBase64(ProfileKeys::kWindowGeometry.Get(m_context.settings).toLatin1());
    // Without a stored geometry, or with one restoreGeometry rejects, the window is sized for the
    // screen. On a 1366×728 work area it becomes 1366×728, is centred, and is maximized because
    // that area is smaller than 1560×960.
    if (saved.isEmpty() || !restoreGeometry(saved)) {
        // First start: large enough for the whole form and its results.
        const QRect screen = QGuiApplication::primaryScreen()
                                 ? QGuiApplication::primaryScreen()->availableGeometry()
                                 : QRect(0, 0, 1600, 1000);
        const QSize wanted(1560, 960);
        resize(wanted.boundedTo(screen.size()));
        move(screen.center() - rect().center());
        if (screen.width() < wanted.width() || screen.height() < wanted.height())
            setWindowState(windowState() | Qt::WindowMaximized);
    }
    // The stored maximized flag applies in both cases.
    if (ProfileKeys::kWindowMaximized.Get(m_context.settings) != 0)
        setWindowState(windowState() | Qt::WindowMaximized);
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    // Saved first, while every project window is still open to be listed; a cancelled close leaves
    // the state saved.
    SaveMdiState();
    SaveWindowPlacement();
    // Every project is asked first; one that stays open keeps the window open.
    // A question runs an event loop, and a close runs the project's release:
    // a window may go meanwhile, so each is reached through a guarded pointer.
    for (const QPointer<CChildFrame>& child : GuardedChildren()) {
        if (child && child->Document() && !child->Document()->SaveModified()) {
            event->ignore();
            return;
        }
    }
    // BeginExit is called before the windows close and release their projects, and SendAtExit only
    // after all of them are closed.
    m_pCloudSync->BeginExit();
    for (const QPointer<CChildFrame>& child : GuardedChildren())
        if (child)
            child->CloseWithoutAsking();
    // The releases still kept go now if the cloud answers at once; the rest
    // are written down for the next start.
    m_pCloudSync->SendAtExit();
    event->accept();
}
