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
#include "frame/MainFrame.h"
#include "frame/project/ProjectDocumentTemplate.h"
#include "frame/project/QtDocumentPrompts.h"
#include "frame/project/TARVIKDocAdapter.h"
#include "ui/DlgErp.h"
#include "ui/DlgOption1.h"
#include "ui/print/ProjectPrint.h"

#include <QApplication>
#include <QDir>
#include <QPointer>

namespace {

// Building the main window takes at least this long from the splash on, so
// the start-up picture is seen.
constexpr int kStartWaitMs = 2000;

// The cloud manager as the main window uses it.
class AppCloud : public FrameCloud {
public:
    explicit AppCloud(const Settings* settings) : m_pSettings(settings) {}
    // After an outage the service is tried again.
    bool IsAvailable() const override { return g_cloudManager.TryCloudAgain(); }
    bool IsConfigured() const override { return g_cloudManager.AccountRead(); }
    bool AnswersAtOnce() const override {
        return g_cloudManager.TryCloudAgain(CCloudManager::kBackgroundRetrySeconds);
    }
    void SetUnavailable() override { g_cloudManager.SetCloudUnavailable(); }
    QString LastError() const override { return g_cloudManager.LastError(); }
    QString BranchId() const override { return g_cloudManager.BranchId(); }
    bool AddProject(const CloudProjectRecord& r, const QString& path) override {
        RemoteProjectInfo p;
        p.Customer = r.customer;
        p.Reference = r.reference;
        p.Revision = r.revision;
        p.DestinationAgency = r.destinationAgency;
        p.AgencyCode = r.agencyCode;
        p.OfferNumberText = r.offerNumberText;
        p.Year = r.year;
        p.ProjectNumber = r.projectNumber;
        p.OfferId = r.offerId;
        p.UserId = r.userId;
        p.OrderStatus = r.orderStatus;
        p.LockHolder = r.lockHolder;
        p.LastUser = r.lastUser;
        p.OfferDate = COleDateTime::FromQDateTime(r.offerDate);
        return g_cloudManager.AddProject(p, path, r.basedOnBlob);
    }
    bool LockProject(const QString& key, int32_t user) override {
        return g_cloudManager.LockProject(key, user);
    }
    bool UnlockProject(const QString& key, int32_t user) override {
        return g_cloudManager.UnlockProject(key, user);
    }
    bool DownloadProjectFile(const QString& local, const QString& blob, const QString& container) override {
        return g_cloudManager.DownloadProjectFile(local, blob, container);
    }
    bool ChooseRemoteProject(QWidget* parent, CloudProjectRecord& chosen,
                             const ProjectOpenTest& isOpen) override {
        if (!m_pSettings)
            return false;
        CloudManagerSource source(g_cloudManager);
        CDlgRemoteProject dlg(source, *m_pSettings, &g_langUI, theApp ? theApp->Messages() : nullptr, parent);
        dlg.SetProjectOpen(isOpen);
        if (dlg.exec() != QDialog::Accepted) {
            // The dialog's own button for the ordinary File Open.
            if (dlg.OpenLocalFileChosen())
                if (auto* frame = qobject_cast<CMainFrame*>(parent))
                    frame->OnFileOpen();
            return false;
        }
        const RemoteProjectInfo& p = dlg.Result();
        chosen = CloudProjectRecord();
        chosen.key = p.Key;
        chosen.agencyCode = p.AgencyCode;
        chosen.userId = p.UserId;
        chosen.year = p.Year;
        chosen.projectNumber = p.ProjectNumber;
        chosen.revision = p.Revision;
        chosen.blobName = p.BlobName;
        chosen.offerId = p.OfferId;
        chosen.orderStatus = p.OrderStatus;
        chosen.lockHolder = p.LockHolder;
        return true;
    }
    bool LastFailureIsUnreachable() const override { return g_cloudManager.LastFailureIsUnreachable(); }
    bool LastFailureIsBlobNotFound() const override {
        return g_cloudManager.LastFailure().serviceCode == QLatin1String("BlobNotFound");
    }
    int32_t LastFailureHolder() const override {
        const CloudFailure& f = g_cloudManager.LastFailure();
        return f.code == CCloudManager::kErrLockedByOther ? f.holder : -1;
    }
    QString UserName(int32_t userId) const override {
        return g_cloudManager.Users().FindUserById(userId).Name;
    }
    int32_t LastFailureNewerBy() const override {
        const CloudFailure& f = g_cloudManager.LastFailure();
        return f.code == CCloudManager::kErrNewerInCloud ? f.holder : -1;
    }
    bool ReadProjectState(const QString& key, RemoteProjectState& state) override {
        return g_cloudManager.ReadProjectState(key, state);
    }

private:
    const Settings* m_pSettings;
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
            if (dialog.exec() != QDialog::Rejected && dialog.m_nPrintRequest == 1) {
                doc.m_bErpPrintPending = 1;
                PrintErpSheet(doc, 1, record, parent);
            }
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
        for (CChildFrame* child : m_pFrame->Children())
            if (child->Document() && !child->Document()->SaveModified())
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
        CTARVIKDoc& doc = *project->Doc();
        const int fan = doc.m_nErpPrintResult >= 0 ? doc.m_nErpPrintResult : doc.m_shown.Current();
        PrintErpSheet(doc, 0, fan, QApplication::activeWindow());
    };
    auto* frame = new CMainFrame(context);
    if (!frame->OnCreate()) {
        delete frame;
        return nullptr;
    }
    frame->RestoreWindowPlacement();
    // The projects that were open when the window last closed come back.
    frame->RestoreMdiState();
    if (projects)
        projects->AttachFrame(frame);
    return frame;
}
