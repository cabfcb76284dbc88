#pragma once

#include "fandata/Language.h"
#include "fandata/mradors.h"
#include "frame/FrameCloud.h"
#include "frame/FrameDocument.h"
#include "platform/RecordingMessageSink.h"
#include "platform/Settings.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <utility>
#include <vector>

// A project that keeps its state in fields and counts the calls it gets.
class FakeDocument : public FrameDocument {
public:
    explicit FakeDocument(QString title, QObject* parent = nullptr)
        : FrameDocument(parent), title(std::move(title)) {}

    QString PathName() const override { return path; }
    QString Title() const override { return title; }
    bool IsModified() const override { return modified; }
    void SetModifiedFlag(bool m) override {
        modified = m;
        emit ModifiedChanged(m);
    }
    bool ShowsFan() const override { return showsFan; }
    bool ErpPrintPending() const override { return erpPending; }
    void ClearErpPrintPending() override { erpPending = false; }
    int32_t ProjectYear() const override { return year; }
    int32_t ProjectNumber() const override { return number; }
    QString Customer() const override { return QStringLiteral("Customer ") + title; }
    QString Reference() const override { return QStringLiteral("Ref"); }
    QString Revision() const override { return QStringLiteral("A"); }
    QString DestinationAgency() const override { return QStringLiteral("0042"); }
    void SetCloudResult(int32_t r) override { cloudResult = r; }
    bool Save() override {
        // The save's dialog; false: cancelled. A copy runs, so a window
        // freed under it is not reached through its own member.
        if (const std::function<bool()> dialog = saveDialog; dialog && !dialog())
            return false;
        ++saves;
        SetModifiedFlag(false);
        return true;
    }
    bool SaveAs() override { return Save(); }
    // The project written to a file of its choice, as the project document
    // writes it: the file is held first, and the window's from then on.
    bool SaveTo(const QString& file, const QByteArray& content) {
        if (!HoldForSave(file)) {
            EndSave(false);
            return false;
        }
        QFile f(file);
        const bool written = f.open(QIODevice::WriteOnly) && f.write(content) == content.size();
        f.close();
        if (written)
            path = file;
        EndSave(written);
        return written;
    }
    bool SaveModified() override {
        if (const std::function<void()> question = duringQuestion; question)
            question();
        ++saveQuestions;
        return answerSave;
    }
    void OnCloseDocument() override {
        ++closes;
        if (closedLog)
            closedLog->push_back(title);
        // A numbered project releases its lock as it closes, as the project
        // document does.
        if (releaseOnClose && number > 0)
            emit ProjectMessage(year, number);
    }

    QString title;
    QString path;
    bool modified = false;
    bool showsFan = false;
    bool erpPending = false;
    int32_t year = 2026;
    int32_t number = -1;
    int32_t cloudResult = 0;
    int saves = 0;
    int saveQuestions = 0;
    int closes = 0;
    bool answerSave = true;
    bool releaseOnClose = false;
    std::vector<QString>* closedLog = nullptr;
    std::function<bool()> saveDialog; // runs before the save writes
    std::function<void()> duringQuestion; // runs while the save question is up
};

// Makes fake projects; "opening" a file that exists gives a project with its path.
class FakeTemplate : public DocumentTemplate {
public:
    FrameDocument* NewDocument(QObject* parent) override {
        auto* doc = new FakeDocument(QStringLiteral("Project%1").arg(++created), parent);
        doc->closedLog = &closed;
        doc->releaseOnClose = releaseOnClose;
        last = doc;
        return doc;
    }
    FrameDocument* OpenDocument(const QString& path, QObject* parent) override {
        if (!QFileInfo::exists(path) || !openOk)
            return nullptr;
        auto* doc = new FakeDocument(QFileInfo(path).fileName(), parent);
        doc->path = path;
        // A numbered project file carries its year and number.
        QRegularExpressionMatch numbered =
            QRegularExpression(QStringLiteral("^Local-(\\d+)-(\\d+)\\.txp$")).match(doc->title);
        // A copy under another name carries them in its content.
        if (!numbered.hasMatch()) {
            QFile f(path);
            if (f.open(QIODevice::ReadOnly))
                numbered = QRegularExpression(QStringLiteral("\\bproject (\\d+)-(\\d+)\\b"))
                               .match(QString::fromLatin1(f.read(4096)));
        }
        if (numbered.hasMatch()) {
            doc->year = numbered.captured(1).toInt();
            doc->number = numbered.captured(2).toInt();
        }
        doc->closedLog = &closed;
        doc->releaseOnClose = releaseOnClose;
        last = doc;
        ++opened;
        return doc;
    }
    int created = 0;
    int opened = 0;
    bool openOk = true;          // false: every file read fails
    bool releaseOnClose = false; // the projects release their locks as they close
    FakeDocument* last = nullptr;
    std::vector<QString> closed;
};

// A cloud whose answers the test sets, recording what it was asked.
class FakeCloud : public FrameCloud {
public:
    bool IsAvailable() const override {
        ++availabilityChecks;
        return available;
    }
    bool IsConfigured() const override { return configured; }
    // The background retry's check; counted apart from IsAvailable.
    bool AnswersAtOnce() const override {
        ++quickChecks;
        return available;
    }
    void SetUnavailable() override { available = false; }
    QString LastError() const override { return error; }
    QString BranchId() const override { return QStringLiteral("00007"); }
    bool AddProject(const CloudProjectRecord& r, const QString& path) override {
        uploads.push_back(r);
        uploadPaths.push_back(path);
        calls.push_back(QStringLiteral("upload"));
        return uploadOk;
    }
    bool LockProject(const QString& key, int32_t user) override {
        locks.push_back(key + QStringLiteral("/") + QString::number(user));
        return lockOk;
    }
    bool UnlockProject(const QString& key, int32_t user) override {
        unlocks.push_back(key);
        calls.push_back(QStringLiteral("unlock"));
        unlockUsers.push_back(user);
        return unlockOk;
    }
    bool DownloadProjectFile(const QString& local, const QString& blob, const QString& container) override {
        downloads.push_back(local + QStringLiteral("|") + blob + QStringLiteral("|") + container);
        if (downloadOk && writeDownload) {
            QFile f(local);
            f.open(QIODevice::WriteOnly);
            f.write(cloudCopy);
        }
        return downloadOk;
    }
    int32_t LastFailureHolder() const override { return holder; }
    QString UserName(int32_t id) const override { return names.value(id); }
    // The entity as it is now: the revision `stateBlob` (or "blob of <key>")
    // saved by `stateUser`.
    bool ReadProjectState(const QString& key, RemoteProjectState& state) override {
        state = RemoteProjectState();
        state.etag = QStringLiteral("W/\"etag of ") + key + QLatin1Char('"');
        state.blobName = stateBlob.isEmpty() ? QStringLiteral("blob of ") + key : stateBlob;
        state.lastUser = stateUser;
        state.savedAt = COleDateTime::FromQDateTime(QDateTime(QDate(2026, 3, 4), QTime(10, 20)));
        return stateOk;
    }
    bool ChooseRemoteProject(QWidget*, CloudProjectRecord& chosen, const ProjectOpenTest& isOpen) override {
        ++dialogs;
        openTest = isOpen;
        if (duringDialog)
            duringDialog();
        chosen = choice;
        return chooseOk;
    }
    int32_t LastFailureNewerBy() const override { return newerBy; }
    QStringList TakeUnsentReleases() override { return std::exchange(unsentReleases, QStringList()); }
    bool LastFailureIsNotFound() const override { return notFound; }
    // The revision an upload wrote, as the upload reports it (`uploadedBlob`,
    // none when empty: the window then reads the entity).
    RemoteProjectState LastUpload() const override {
        RemoteProjectState state;
        state.blobName = uploadedBlob;
        state.etag = uploadedBlob.isEmpty() ? QString() : QStringLiteral("W/\"etag of upload\"");
        return state;
    }
    bool FindProjectKey(int32_t year, int32_t number, QString& key) override {
        finds.push_back(QStringLiteral("%1-%2").arg(year).arg(number));
        key = findOk ? projectKeys.value(QStringLiteral("%1-%2").arg(year).arg(number)) : QString();
        return findOk;
    }

    bool available = true;
    bool configured = true; // an account was found: the cloud may come back
    mutable int quickChecks = 0, availabilityChecks = 0;
    QString error;
    QString stateBlob;
    int32_t stateUser = 12;
    bool stateOk = true;
    int32_t newerBy = -1; // who uploaded the newer revision after a refusal
    ProjectOpenTest openTest;
    std::function<void()> duringDialog; // runs while the dialog is up
    QByteArray cloudCopy = "project";   // what a download writes
    int32_t holder = -1;                // who holds the project after a refusal
    QHash<int32_t, QString> names;
    bool uploadOk = true, lockOk = true, unlockOk = true, downloadOk = true, chooseOk = true;
    bool writeDownload = true;           // false: a download that reports success leaves no file
    bool notFound = false;               // the last failure read an entity that is not there
    QString uploadedBlob;                // what an upload reports it wrote
    QHash<QString, QString> projectKeys; // "year-number" -> the project's key in the cloud
    bool findOk = true;                  // false: the cloud does not answer the look-up
    std::vector<QString> finds;          // look-ups asked ("year-number")
    CloudProjectRecord choice;
    QStringList unsentReleases; // releases the dialog could not send
    int dialogs = 0;
    std::vector<CloudProjectRecord> uploads;
    std::vector<QString> uploadPaths, locks, unlocks, downloads;
    std::vector<QString> calls; // "upload" and "unlock" in order
    std::vector<int32_t> unlockUsers;
};

// The demo catalogue's interface texts in one language.
class StageLanguage {
public:
    explicit StageLanguage(const char* table = "English") {
        const QString path = QDir(QStringLiteral(BRISANTO_STAGE_DIR "/ARCHIVI")).filePath("language.sqlite");
        EXPECT_TRUE(m_conn.Open(path));
        EXPECT_TRUE(m_lang.Open(QString::fromLatin1(table), &m_conn));
    }
    const CLanguage* Get() const { return &m_lang; }

private:
    RecordingMessageSink m_sink;
    CAdoConnection m_conn{&m_sink};
    CLanguage m_lang;
};

// Settings in a private folder.
class TempSettings {
public:
    TempSettings() : m_settings(m_dir.path(), m_dir.path()) {}
    Settings* Get() { return &m_settings; }
    QString Folder() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    Settings m_settings;
};
