#include "frame/MainFrame.h"

#include "fandata/Language.h"
#include "frame/ChildFrame.h"
#include "frame/CommandIds.h"
#include "frame/FrameDocument.h"
#include "frame/MdiTabGroups.h"
#include "frame/RibbonBar.h"
#include "frame/RibbonCustomizeDialog.h"
#include "frame/RibbonIcons.h"
#include "frame/TabContextMenu.h"
#include "frame/WindowListDialog.h"
#include "platform/Format.h"
#include "platform/MessageSink.h"
#include "platform/Settings.h"
#include "ui/ComparisonCommands.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QStandardPaths>
#include <QStatusBar>
#include <QVBoxLayout>

#ifndef BRISANTO_HOME_PAGE
#define BRISANTO_HOME_PAGE "https://www.selvadon.com"
#endif

using namespace CommandIds;

namespace {

// Interface texts of the cloud open.
constexpr int kTextLockFailed = 190180;
constexpr int kTextReleaseFailed = 190230;
constexpr int kTextBlobNotFound = 190240;
// The sheet's title and the home category.
constexpr int kTextHome = 340;

} // namespace

CMainFrame::CMainFrame(FrameContext context, QWidget* parent)
    : QMainWindow(parent), m_context(std::move(context)), m_pNoCloud(std::make_unique<NoCloud>()) {
    setObjectName(QStringLiteral("MainFrame"));
    setWindowTitle(QStringLiteral("Brisanto"));
    setWindowIcon(RibbonIcons::ApplicationButton());
    CreateCommands();
}

CMainFrame::~CMainFrame() {
    // The project windows go before the frame: they must not call back into it.
    for (CChildFrame* child : findChildren<CChildFrame*>())
        disconnect(child, nullptr, this, nullptr);
    if (m_pGroups)
        disconnect(m_pGroups, nullptr, this, nullptr);
}

QString CMainFrame::UiText(int id) const {
    return m_context.language ? m_context.language->GetText(id) : QString();
}

void CMainFrame::ShowMessage(const QString& text) const {
    ShowMessageTo(m_context.messages, text);
}

int CMainFrame::ProfileInt(const char* section, const char* key, int defaultValue) const {
    return m_context.settings ? m_context.settings->GetProfileInt(QString::fromLatin1(section),
                                                                  QString::fromLatin1(key), defaultValue)
                              : defaultValue;
}

QString CMainFrame::ProfileString(const char* section, const char* key, const QString& defaultValue) const {
    return m_context.settings ? m_context.settings->GetProfileString(QString::fromLatin1(section),
                                                                     QString::fromLatin1(key), defaultValue)
                              : defaultValue;
}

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

std::vector<int> CMainFrame::CommandIdList() const {
    std::vector<int> ids;
    for (auto it = m_commands.cbegin(); it != m_commands.cend(); ++it)
        if (it.key() != kMdiCancel)
            ids.push_back(it.key());
    std::sort(ids.begin(), ids.end());
    return ids;
}

bool CMainFrame::OnCreate() {
    if (m_bCreated)
        return true;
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
    layout->addWidget(m_pGroups, 1);
    setCentralWidget(central);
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
    CreateStatusBar();
    m_bCreated = true;
    UpdateCommandUI();
    return true;
}

bool CMainFrame::CreateRibbonBar() {
    const bool showHome = ProfileInt("Options", "SHOWRIBBON", 1) == 1;
    m_pRibbon = new RibbonBar(
        BuildRibbonModel(showHome), [this](int id) { return UiText(id); },
        [this](int id) { return Command(id); }, this);
    m_pRibbon->setProperty("commandId", kRibbonBar);
    connect(m_pRibbon, &RibbonBar::CustomizeRequested, this, &CMainFrame::ShowRibbonCustomize);
    return true;
}

void CMainFrame::CreateStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setProperty("commandId", kStatusBar);
    auto* manufacturer = new QLabel(m_context.manufacturer, bar);
    manufacturer->setObjectName(QStringLiteral("StatusManufacturer"));
    bar->addWidget(manufacturer, 1);
    const QString address =
        m_context.webAddress.isEmpty() ? QStringLiteral(BRISANTO_HOME_PAGE) : m_context.webAddress;
    auto* web = new QLabel(address, bar);
    web->setObjectName(QStringLiteral("StatusWebAddress"));
    bar->addPermanentWidget(web);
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

QList<CChildFrame*> CMainFrame::Children() const {
    QList<CChildFrame*> out;
    if (m_pGroups)
        for (QMdiSubWindow* w : m_pGroups->Windows())
            if (auto* c = qobject_cast<CChildFrame*>(w))
                out << c;
    return out;
}

bool CMainFrame::OnUpdatePrint() const {
    const FrameDocument* doc = ActiveDocument();
    return doc && doc->CurrentResult() >= 0;
}

bool CMainFrame::OnUpdateOptions() const {
    return ActiveDocument() != nullptr;
}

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
    if (m_pGroups) {
        const int allowed = m_pGroups->AllowedCommands();
        m_commands[kMdiNewVertGroup]->setEnabled(allowed & MdiTabGroups::AllowNewVertical);
        m_commands[kMdiNewHorzGroup]->setEnabled(allowed & MdiTabGroups::AllowNewHorizontal);
        m_commands[kMdiMoveNextGroup]->setEnabled(allowed & MdiTabGroups::AllowMoveNext);
        m_commands[kMdiMovePrevGroup]->setEnabled(allowed & MdiTabGroups::AllowMovePrevious);
    }
}

void CMainFrame::UpdateWindowTitle() {
    const FrameDocument* doc = ActiveDocument();
    setWindowTitle(doc ? QStringLiteral("Brisanto - ") + doc->Title() : QStringLiteral("Brisanto"));
}

void CMainFrame::ConnectDocument(FrameDocument* document) {
    connect(document, &FrameDocument::ProjectMessage, this,
            [this, document](int wParam, int lParam) { OnProjectMessage(document, wParam, lParam); });
    connect(document, &FrameDocument::CommandStateChanged, this, &CMainFrame::UpdateCommandUI);
    connect(document, &FrameDocument::TitleChanged, this, &CMainFrame::UpdateWindowTitle);
}

CChildFrame* CMainFrame::AddDocumentWindow(FrameDocument* document) {
    auto* child = new CChildFrame(document);
    QWidget* view = m_context.documents ? m_context.documents->CreateView(document, child) : nullptr;
    if (view)
        child->setWidget(view);
    if (auto* comparison = dynamic_cast<CComparisonCommands*>(view)) {
        QPointer<CMainFrame> frame(this);
        comparison->SetComparisonCommandListener([frame] {
            if (frame)
                frame->UpdateCommandUI();
        });
    }
    ConnectDocument(document);
    connect(child, &CChildFrame::Closed, this, [this] {
        UpdateCommandUI();
        UpdateWindowTitle();
    });
    connect(child, &QObject::destroyed, this, [this] { UpdateCommandUI(); });
    m_pGroups->AddWindow(child);
    child->ActivateFrame();
    UpdateCommandUI();
    UpdateWindowTitle();
    return child;
}

CComparisonCommands* CMainFrame::ActiveComparison() const {
    CChildFrame* child = ActiveChild();
    return child ? dynamic_cast<CComparisonCommands*>(child->widget()) : nullptr;
}

void CMainFrame::OnExportKuli() {
    if (CComparisonCommands* comparison = ActiveComparison(); comparison && comparison->HasSelectedComparison())
        comparison->ExportKuli();
}

void CMainFrame::OnErpCalculation() {
    if (CComparisonCommands* comparison = ActiveComparison(); comparison && comparison->HasSelectedComparison())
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
    QString docPath = ProfileString("Path", "DocPath", QString());
    if (docPath.isEmpty())
        docPath = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QLatin1Char('/');
    return QDir(docPath).filePath(QStringLiteral("Project"));
}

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
    if (path.isEmpty() || !m_context.documents)
        return nullptr;
    // A project already open is shown rather than read twice.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    for (CChildFrame* child : Children()) {
        if (child->Document() && !canonical.isEmpty() &&
            QFileInfo(child->Document()->PathName()).canonicalFilePath() == canonical) {
            m_pGroups->Activate(child);
            return child;
        }
    }
    FrameDocument* doc = m_context.documents->OpenDocument(path, this);
    if (!doc)
        return nullptr;
    return AddDocumentWindow(doc);
}

void CMainFrame::OnFileSave() {
    if (FrameDocument* doc = ActiveDocument())
        doc->Save();
    UpdateCommandUI();
}

void CMainFrame::OnFileSaveAs() {
    if (FrameDocument* doc = ActiveDocument())
        doc->SaveAs();
    UpdateCommandUI();
}

void CMainFrame::OnFileClose() {
    if (CChildFrame* child = ActiveChild())
        child->close();
}

void CMainFrame::OnOptions() {
    FrameDocument* doc = ActiveDocument();
    if (!doc)
        return;
    if (m_context.showOptions)
        m_context.showOptions(doc, this);
    m_pRibbon->updateGeometry();
    update();
}

void CMainFrame::OnFilePrintPreview() {
    FrameDocument* doc = ActiveDocument();
    if (!doc || !OnUpdatePrint())
        return;
    if (m_context.printDocument)
        m_context.printDocument(doc, 1, QString());
}

void CMainFrame::OnFilePrint() {
    FrameDocument* doc = ActiveDocument();
    if (!doc || !OnUpdatePrint())
        return;
    if (doc->ErpPrintPending()) {
        if (m_context.printErpSheet)
            m_context.printErpSheet(doc);
        doc->ClearErpPrintPending();
        return;
    }
    if (m_context.printDocument)
        m_context.printDocument(doc, 0, QString());
}

void CMainFrame::OnFileOpenRemote() {
    FrameCloud* cloud = Cloud();
    if (!cloud->IsAvailable()) {
        OnFileOpen();
        return;
    }
    CloudProjectRecord chosen;
    if (!cloud->ChooseRemoteProject(this, chosen))
        return;
    const QString local =
        QDir(ProjectFolder()).filePath(QFormat("remote-%d-%d.txp", chosen.projectNumber, chosen.year));
    QDir().mkpath(QFileInfo(local).absolutePath());
    if (QFile::exists(local))
        QFile::remove(local);
    if (chosen.lockHolder == 0) {
        if (!cloud->LockProject(chosen.key, ProfileInt("Options", "IDUTENTE", 0))) {
            ShowMessage(UiText(kTextLockFailed));
            return;
        }
    }
    if (cloud->DownloadProjectFile(local, chosen.blobName, QStringLiteral("txp") + cloud->BranchId())) {
        CreateDocumentWindow(local);
        return;
    }
    const QString error = cloud->LastError();
    ShowMessage(IsBlobNotFound(error) ? UiText(kTextBlobNotFound) : error);
    if (chosen.lockHolder >= 0 && !cloud->UnlockProject(chosen.key))
        ShowMessage(UiText(kTextReleaseFailed));
}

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

void CMainFrame::CloudProjectCommand(short code, FrameDocument* doc) {
    if (!doc || (code != 2 && code != 4 && code != 5))
        return;
    const QString path = doc->PathName();
    if (path.isEmpty())
        return;
    const int user = ProfileInt("OPTIONS", "IDUTENTE", -1);
    CloudProjectRecord record;
    record.year = doc->ProjectYear();
    record.projectNumber = doc->ProjectNumber();
    record.userId = user;
    record.lockHolder = user;
    record.lastUser = user;
    record.agencyCode = ProfileString("OPTIONS", "AGENZIA", QStringLiteral("0000"));
    record.offerId = 1;
    record.offerNumberText = QString::number(doc->ProjectNumber());
    record.customer = doc->Customer();
    record.reference = doc->Reference();
    record.revision = doc->Revision();
    record.destinationAgency = doc->DestinationAgency();
    record.orderStatus = 0;
    record.offerDate = QDateTime::currentDateTime();
    FrameCloud* cloud = Cloud();
    if (cloud->AddProject(record, path)) {
        doc->SetCloudResult(code == 4 ? 2 : 1);
        return;
    }
    if (cloud->LastError().contains(QLatin1String("Host not found")))
        cloud->SetUnavailable();
    doc->SetCloudResult(-1);
}

bool CMainFrame::UnlockRemoteProject(FrameDocument* doc, int number, int year) {
    if (!doc)
        return false;
    // Without the cloud no lock can be held: there is nothing to release.
    FrameCloud* cloud = Cloud();
    if (cloud->IsAvailable()) {
        const QString key =
            RemoteProjectKey(ProfileString("OPTIONS", "AGENZIA", QStringLiteral("0000")),
                             ProfileInt("OPTIONS", "IDUTENTE", -1), static_cast<int16_t>(year), number, 1);
        if (!cloud->UnlockProject(key))
            ShowMessage(QStringLiteral("Unable to unlock project. Key: ") + key);
    }
    doc->SetModifiedFlag(false);
    return true;
}

void CMainFrame::ShowRibbonCustomize(int wParam) {
    RibbonCustomizeDialog sheet(
        m_pRibbon, UiText(kTextHome), CommandIdList(),
        wParam == 0 ? RibbonCustomizeDialog::QuickAccessPage : RibbonCustomizeDialog::RibbonPage, this);
    sheet.exec();
}

void CMainFrame::FillTabMenu(QMenu* menu, bool tabDrop) const {
    FillTabContextMenu(menu, m_pGroups ? m_pGroups->AllowedCommands() : 0, tabDrop,
                       [this](int id) { return Command(id); });
}

void CMainFrame::SaveMdiState() {
    if (!m_context.settings)
        return;
    QStringList paths;
    for (CChildFrame* child : Children())
        if (child->Document() && !child->Document()->PathName().isEmpty())
            paths << child->Document()->PathName();
    m_context.settings->WriteProfileString(QStringLiteral("Settings"), QStringLiteral("MDITabs"),
                                           paths.join(QLatin1Char('\n')));
}

void CMainFrame::RestoreMdiState() {
    const QString saved = ProfileString("Settings", "MDITabs", QString());
    for (const QString& path : saved.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        if (QFileInfo::exists(path))
            CreateDocumentWindow(path);
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    SaveMdiState();
    // Every project is asked first; one that stays open keeps the window open.
    for (CChildFrame* child : Children()) {
        if (child->Document() && !child->Document()->SaveModified()) {
            event->ignore();
            return;
        }
    }
    for (CChildFrame* child : Children())
        child->CloseWithoutAsking();
    event->accept();
}
