#include "frame/project/AppFrame.h"

#include "app/AppProjectCounter.h"
#include "app/DocTemplate.h"
#include "app/TARVIKApp.h"
#include "cloud/CloudManager.h"
#include "fandata/Language.h"
#include "frame/ChildFrame.h"
#include "frame/MainFrame.h"
#include "frame/project/ProjectDocumentTemplate.h"
#include "frame/project/QtDocumentPrompts.h"
#include "frame/project/TARVIKDocAdapter.h"
#include "ui/DlgErp.h"
#include "ui/DlgOption1.h"

#include <QPointer>

namespace {

// The cloud manager as the main window uses it. The manager of this build
// reaches no storage account, so every project operation fails as an
// unavailable cloud does.
class AppCloud : public FrameCloud {
public:
    bool IsAvailable() const override { return g_cloudManager.IsCloudAvailable() && !m_bSwitchedOff; }
    void SetUnavailable() override { m_bSwitchedOff = true; }
    QString LastError() const override {
        return g_cloudManager.LastError().isEmpty() ? QStringLiteral("no Table") : g_cloudManager.LastError();
    }
    QString BranchId() const override { return g_cloudManager.PartitionKey(); }
    bool AddProject(const CloudProjectRecord&, const QString&) override { return false; }
    bool LockProject(const QString&, int32_t) override { return false; }
    bool UnlockProject(const QString&) override { return false; }
    bool DownloadProjectFile(const QString&, const QString&, const QString&) override { return false; }
    bool ChooseRemoteProject(QWidget*, CloudProjectRecord&) override { return false; }

private:
    bool m_bSwitchedOff = false;
};

// The registered template: documents open in the main window's tabs.
class FrameDocTemplate : public CDocTemplate {
public:
    explicit FrameDocTemplate(CTARVIKApp& app) : m_counter(app), m_prompts(&g_langUI, &m_pPromptParent) {
        DocumentContext context;
        context.settings = app.GetSettings();
        context.machines = app.m_pConnMacchine;
        context.language = &g_langUI;
        context.messages = app.Messages();
        context.counter = &m_counter;
        context.prompts = &m_prompts;
        FormContext form;
        form.coeffs = &app.m_coeff;
        form.bmpPath = app.m_strBmpPath;
        form.activated = [&app](CTARVIKDoc* doc) { app.m_pActiveDoc = doc; };
        // The comparison page's ErP command: the ErP dialog on the kept fan.
        // Print stays off until the ErP sheet can be printed from here.
        form.erpDialog = [](CTARVIKDoc& doc, int, const QString& description, QWidget* parent) {
            DlgErp dialog(&doc, description, parent);
            dialog.SetPrintAvailable(false);
            dialog.exec();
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
    context.showAbout = [&app](QWidget*) { app.OnAppAbout(); };
    context.showOptions = [&app](FrameDocument* document, QWidget* parent) {
        auto* project = dynamic_cast<TARVIKDocAdapter*>(document);
        if (project && project->Doc() && app.GetSettings())
            DlgOption1(*project->Doc(), *app.GetSettings(), app.m_pConnLanguage, app.m_pConnMacchine, g_langUI,
                       parent)
                .exec();
    };
    auto* frame = new CMainFrame(context);
    if (!frame->OnCreate()) {
        delete frame;
        return nullptr;
    }
    frame->resize(1200, 800);
    // The projects that were open when the window last closed come back.
    frame->RestoreMdiState();
    if (projects)
        projects->AttachFrame(frame);
    return frame;
}
