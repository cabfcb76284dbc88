#pragma once

#include "app/AppPrompts.h"
#include "app/DocTemplate.h"
#include "app/TARVIKApp.h"
#include "app/UpdateCheck.h"
#include "app/UpdateService.h"
#include "platform/RecordingMessageSink.h"
#include "platform/Settings.h"

#include <QDir>
#include <QMainWindow>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

// Answers the start-up's questions from a script and keeps them.
class ScriptedPrompts : public AppPrompts {
public:
    bool AskYesNo(const QString& text, const QString&) override {
        questions << text;
        return answerYes;
    }
    void ShowWarning(const QString& text, const QString& caption) override {
        warnings << text;
        warningCaptions << caption;
    }
    bool answerYes = true;
    QStringList questions;
    QStringList warnings;
    QStringList warningCaptions;
};

class RecordingUpdateService : public UpdateService {
public:
    int32_t Query(const UpdateQuery& query) override {
        queries.push_back(query);
        if (throwOnQuery)
            throw std::runtime_error("service failed");
        return status;
    }
    int32_t status = 0;
    bool throwOnQuery = false;
    std::vector<UpdateQuery> queries;
};

class RecordingLauncher : public UpdaterLauncher {
public:
    bool Start(const QString& program, const QStringList& args) override {
        this->program = program;
        this->args = args;
        ++starts;
        return canStart;
    }
    bool canStart = true;
    int starts = 0;
    QString program;
    QStringList args;
};

// A document template that records what it was asked to open and whether
// the main window existed by then.
class RecordingTemplate : public CDocTemplate {
public:
    explicit RecordingTemplate(CTARVIKApp& app) : m_app(app) {}
    bool OpenDocumentFile(const QString& path) override {
        opened << path;
        mainWindowExisted.push_back(m_app.MainWindow() != nullptr);
        return true;
    }
    bool SaveAllModified() override { return saveAnswer; }
    bool saveAnswer = true;
    QStringList opened;
    std::vector<bool> mainWindowExisted;

private:
    CTARVIKApp& m_app;
};

// A private world for one application run: settings, data folder (a copy
// of the demo catalogue with its configuration file), documents and
// temporary folders under one temporary folder, never the user's home.
class AppFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QString Path(const QString& sub) const { return QDir(m_root.path()).filePath(sub); }
    QString DataFolder() const { return Path(QStringLiteral("data")); }
    QString ArchiviFile(const char* name) const;
    // Writes the encrypted main configuration file with the given text.
    void WriteMainConfig(const QByteArray& text);
    // A settings store on the same file the application uses.
    std::unique_ptr<Settings> OpenSettings() const;
    // Builds the application with the fixture's collaborators; args follow
    // the program name.
    CTARVIKApp& MakeApp(const QStringList& args = {});

    QTemporaryDir m_root;
    RecordingMessageSink m_messages;
    ScriptedPrompts m_prompts;
    RecordingUpdateService m_update;
    RecordingLauncher m_launcher;
    RecordingTemplate* m_template = nullptr;
    bool m_registerTemplate = true;
    int m_counterTimeoutSeconds = 0; // 0: the program's own limit
    int m_framesCreated = 0;
    std::function<void()> m_onFrameCreated; // called as the main window is made

    std::vector<QByteArray> m_argStore;
    std::vector<char*> m_argv;
    int m_argc = 0;
    std::unique_ptr<CTARVIKApp> m_app;
};
