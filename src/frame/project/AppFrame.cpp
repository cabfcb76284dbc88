#include "frame/project/AppFrame.h"

#include "app/AppProjectCounter.h"
#include "app/DocTemplate.h"
#include "app/TARVIKApp.h"
#include "cloud/CloudManager.h"
#include "cloud/widgets/CloudManagerSource.h"
#include "cloud/widgets/DlgRemoteProject.h"
#include "document/TARVIKDoc.h"
#include "fandata/Language.h"
#include "frame/ChildFrame.h"
#include "frame/FrameCloudSync.h"
#include "frame/MainFrame.h"
#include "frame/project/ManagerFrameCloud.h"
#include "frame/project/ProjectDocumentTemplate.h"
#include "frame/project/QtDocumentPrompts.h"
#include "frame/project/TARVIKDocAdapter.h"
#include "ui/DlgErp.h"
#include "ui/DlgOption1.h"
#include "ui/print/ProjectPrint.h"

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <utility>

namespace {

// Building the main window takes at least this long from the splash on, so
// the start-up picture is seen.
constexpr int kStartWaitMs = 2000;

// The cloud manager as the main window uses it: a project is chosen in the
// remote-projects dialog.
class AppCloud : public ManagerFrameCloud {
public:
    explicit AppCloud(const Settings* settings) : ManagerFrameCloud(g_cloudManager), m_pSettings(settings) {}
    bool ChooseRemoteProject(QWidget* parent, CloudProjectRecord& chosen,
                             const ProjectOpenTest& isOpen) override {
        if (!m_pSettings)
            return false;
        CloudManagerSource source(g_cloudManager);
        CDlgRemoteProject dlg(source, *m_pSettings, &g_langUI, theApp ? theApp->Messages() : nullptr, parent);
        dlg.SetProjectOpen(isOpen);
        const int answer = dlg.exec();
        m_unsentReleases << dlg.TakeUnsentReleases();
        if (answer != QDialog::Accepted) {
            // The dialog's own button for the ordinary File Open.
            if (dlg.OpenLocalFileChosen())
                if (auto* frame = qobject_cast<CMainFrame*>(parent))
                    frame->OnFileOpen();
            return false;
        }
        chosen = FromRemoteProject(dlg.Result());
        return true;
    }

    QStringList TakeUnsentReleases() override { return std::exchange(m_unsentReleases, QStringList()); }

private:
    const Settings* m_pSettings;
    QStringList m_unsentReleases;
};

// The registered template: documents open in the main window's tabs.
class FrameDocTemplate : public CDocTemplate {
public:
    explicit FrameDocTemplate(CTARVIKApp& app)
        : m_counter(app), m_prompts(&g_langUI, &m_pPromptParent), m_cloud(app.GetSettings()) {
        DocumentContext context;
        context.settings = app.GetSettings();
        context.machines = app.m_pConnMacchine;
        context.language = &g_langUI;
        context.messages = app.Messages();
        context.counter = &m_counter;
        context.prompts = &m_prompts;
        context.curveColors = &app.m_curveColors;
        context.printLanguage = &g_langPrint;
        context.reportPath = app.m_strReportPath;
        context.bmpPath = app.m_strBmpPath;
        FormContext form;
        form.coeffs = &app.m_coeff;
        form.bmpPath = app.m_strBmpPath;
        form.activated = [&app](CTARVIKDoc* doc) { app.m_pActiveDoc = doc; };
        // The comparison page's ErP command: the ErP dialog on the kept fan;
        // its Print previews that fan's ErP sheet, which File Print then prints.
        form.erpDialog = [](CTARVIKDoc& doc, int record, const QString& description, QWidget* parent) {
            DlgErp dialog(&doc, description, parent);
            if (dialog.exec() != QDialog::Rejected && dialog.m_nPrintRequest == 1)
                RequestErpSheetPrint(doc, record, parent);
        };
        m_pProjects = std::make_unique<ProjectDocumentTemplate>(context, std::move(form));
    }

    bool OpenDocumentFile(const QString& path) override {
        if (!m_pFrame)
            return false;
        if (path.isEmpty()) {
            const int before = m_pFrame->Children().size();
            m_pFrame->OnFileNew();
            return m_pFrame->Children().size() > before;
        }
        return m_pFrame->CreateDocumentWindow(path) != nullptr;
    }

    bool SaveAllModified() override {
        if (!m_pFrame)
            return true;
        // A question runs an event loop in which a window may go.
        for (const QPointer<CChildFrame>& child : m_pFrame->GuardedChildren())
            if (child && child->Document() && !child->Document()->SaveModified())
                return false;
        return true;
    }

    void AttachFrame(CMainFrame* frame) {
        m_pFrame = frame;
        m_pPromptParent = frame;
        m_prompts.SetRecentFileSink([this](const QString& path) {
            if (m_pFrame)
                m_pFrame->AddToRecentFileList(path);
        });
    }
    DocumentTemplate* Projects() const { return m_pProjects.get(); }
    FrameCloud* Cloud() { return &m_cloud; }

private:
    AppProjectCounter m_counter;
    QWidget* m_pPromptParent = nullptr;
    QtDocumentPrompts m_prompts;
    AppCloud m_cloud;
    std::unique_ptr<ProjectDocumentTemplate> m_pProjects;
    QPointer<CMainFrame> m_pFrame;
};

} // namespace

std::unique_ptr<CDocTemplate> CreateProjectDocTemplate(CTARVIKApp& app) {
    return std::make_unique<FrameDocTemplate>(app);
}

QWidget* CreateMainFrame(CTARVIKApp& app) {
    auto* projects = dynamic_cast<FrameDocTemplate*>(app.DocTemplate());
    FrameContext context;
    context.settings = app.GetSettings();
    context.language = &g_langUI;
    context.messages = app.Messages();
    context.cloud = projects ? projects->Cloud() : nullptr;
    context.documents = projects ? projects->Projects() : nullptr;
    context.runMark = app.RunMark();
    context.manufacturer = app.m_strManufacturer;
    context.splashPicture = QDir(app.m_strBmpPath).filePath(QStringLiteral("intro.bmp"));
    context.startWaitMs = kStartWaitMs;
    context.showAbout = [&app](QWidget*) { app.OnAppAbout(); };
    context.showOptions = [&app](FrameDocument* document, QWidget* parent) {
        auto* project = dynamic_cast<TARVIKDocAdapter*>(document);
        if (project && project->Doc() && app.GetSettings())
            DlgOption1(*project->Doc(), *app.GetSettings(), app.m_pConnLanguage, app.m_pConnMacchine,
                       g_langUI, parent)
                .exec();
    };
    context.printDocument = [](FrameDocument* document, int mode, const QString& title) {
        auto* project = dynamic_cast<TARVIKDocAdapter*>(document);
        if (project && project->Doc())
            PrintProjectDocument(*project->Doc(), mode, title, QApplication::activeWindow());
    };
    // The pending ErP sheet is that of the fan it was made for.
    context.printErpSheet = [](FrameDocument* document) {
        auto* project = dynamic_cast<TARVIKDocAdapter*>(document);
        if (!project || !project->Doc())
            return;
        PrintPendingErpSheet(*project->Doc(), QApplication::activeWindow());
    };
    auto* frame = new CMainFrame(context);
    if (!frame->OnCreate()) {
        delete frame;
        return nullptr;
    }
    frame->RestoreWindowPlacement();
    // Nothing touches the cloud before the start-up's cloud steps: the
    // restored tabs' and the command line's projects take their locks then.
    frame->CloudSync().SetCloudReady(false);
    QObject::connect(&app, &CTARVIKApp::CloudServicesStarted, frame,
                     [frame] { frame->CloudSync().CloudServicesStarted(); });
    // The projects that were open when the window last closed come back.
    frame->RestoreMdiState();
    if (projects)
        projects->AttachFrame(frame);
    return frame;
}
