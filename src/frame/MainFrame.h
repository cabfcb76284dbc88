#pragma once

#include "frame/FrameCloud.h"
#include "frame/FrameContext.h"
#include "frame/MyMainFrame.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <memory>

class CChildFrame;
class CComparisonCommands;
class FrameCloudSync;
class FrameDocument;
class MdiTabGroups;
class QActionGroup;
class QLabel;
class QMenu;
class RecentFileList;
class RibbonBar;

// The application's main window: the ribbon, the project windows as tabs in
// tab groups, the status bar; routes the file, print, options and cloud
// commands, and receives the projects' save and close messages.
class CMainFrame : public QMainWindow, public CMyMainFrame {
    Q_OBJECT
public:
    explicit CMainFrame(FrameContext context, QWidget* parent = nullptr);
    ~CMainFrame() override;

    // Builds the frame: ribbon, status bar, caption bar and tab groups.
    bool OnCreate();

    // The action of a command id (null for an unknown id).
    QAction* Command(int id) const;
    std::vector<int> CommandIdList() const;
    RibbonBar* Ribbon() const { return m_pRibbon; }
    MdiTabGroups* TabGroups() const { return m_pGroups; }
    QLabel* StatusPane(int id) const;
    QWidget* CaptionBar() const { return m_pCaptionBar; }

    CChildFrame* ActiveChild() const;
    FrameDocument* ActiveDocument() const;
    QList<CChildFrame*> Children() const;
    // The same, each through a pointer that turns null when its window is
    // deleted: for a walk during which a window may go (a question, a close).
    QList<QPointer<CChildFrame>> GuardedChildren() const;

    // Command enabling, run whenever the active project or its state changes.
    void UpdateCommandUI();
    bool OnUpdatePrint() const;
    bool OnUpdateOptions() const;

    // File commands.
    void OnWindowManager();
    void OnFileNew();
    void OnFileOpen();
    void OnFileSave();
    void OnFileSaveAs();
    void OnFileClose();
    void OnFileOpenRemote();
    void OnOptions();
    void OnFilePrint();
    void OnFilePrintPreview();
    // The report of the active project: mode 0 prints, mode 1 previews.
    void PrintDocument(int mode, const QString& title);
    // The comparison commands of the active project (fan-file export, ErP).
    void OnExportKuli();
    void OnErpCalculation();
    CComparisonCommands* ActiveComparison() const;
    // Opens a project file in a window (or shows its window when it is open):
    // File Open, the recent list, the restored tabs, the command line. A
    // file of a cloud project takes that project's lock; none opens when
    // another user holds it.
    CChildFrame* CreateDocumentWindow(const QString& path);
    // The window of the project open from that file (or from a copy of the
    // project whose own file it is), if any.
    CChildFrame* OpenWindowOf(const QString& path) const;

    // The project's save and close messages: wParam 2 uploads the sending
    // project, any other wParam is the year whose lock (number lParam) is released.
    void OnProjectMessage(FrameDocument* sender, int wParam, int lParam);
    void CloudProjectCommand(short code) override;
    void CloudProjectCommand(short code, FrameDocument* document);
    bool UnlockRemoteProject(FrameDocument* document, int number, int year);

    void ShowRibbonCustomize(int wParam);
    // Fills the context menu of a project tab (tabDrop: while a tab is dropped).
    void FillTabMenu(QMenu* menu, bool tabDrop) const;
    // Reopens the projects that were open when the window last closed.
    void RestoreMdiState();
    // Size, place and maximised state of the window, kept between runs.
    void SaveWindowPlacement();
    void RestoreWindowPlacement();
    // The context menu of a tab dropped away from its tab row.
    void OnTabDropped(const QPoint& globalPos);

    // The recent-file list of the File menu: a project opened or saved goes
    // first; opening an entry whose file is gone removes it after a message.
    static constexpr int kRecentFileCount = 4;
    void AddToRecentFileList(const QString& path);
    const RecentFileList& RecentFiles() const { return *m_pRecent; }
    CChildFrame* OpenRecentFile(int index);

    // The program's look: the command of the current one, and a new choice.
    int ApplicationLook() const { return m_nLook; }
    void OnApplicationLook(int command);

    FrameCloudSync& CloudSync() const { return *m_pCloudSync; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QAction* AddCommand(int id, const QString& text, void (CMainFrame::*handler)());
    void CreateCommands();
    bool CreateRibbonBar();
    void CreateStatusBar();
    QString UiText(int id) const;
    // The text of id, or `english` when the language table lacks it.
    QString UiText(int id, const char* english) const;
    void ShowMessage(const QString& text) const;
    CChildFrame* AddDocumentWindow(FrameDocument* document);
    // claimCloud: a local door, whose file of a cloud project claims it (the
    // cloud open adopts the project itself).
    CChildFrame* OpenFileWindow(const QString& path, bool claimCloud);
    void ConnectDocument(FrameDocument* document);
    void SaveMdiState();
    QString ProjectFolder() const;
    void UpdateWindowTitle();
    void ShowSplashAndWait();
    void CreateLookCommands();
    void LoadQuickAccess();
    void FillRecentFileMenu();

    FrameContext m_context;
    std::unique_ptr<FrameCloud> m_pNoCloud;
    std::unique_ptr<FrameCloudSync> m_pCloudSync;
    QHash<int, QAction*> m_commands;
    RibbonBar* m_pRibbon = nullptr;
    MdiTabGroups* m_pGroups = nullptr;
    QWidget* m_pCaptionBar = nullptr;
    QHash<int, QLabel*> m_statusPanes;
    bool m_bCreated = false;
    std::unique_ptr<RecentFileList> m_pRecent;
    QList<QAction*> m_recentItems;
    QActionGroup* m_pLooks = nullptr;
    QMenu* m_pLookMenu = nullptr;
    int m_nLook = 0;
    bool m_bHeldElsewhere = false; // the last open refused: the file or its project is held elsewhere
};
