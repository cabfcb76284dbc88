#pragma once

#include "frame/FrameCloud.h"
#include "frame/FrameContext.h"

#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>

class FrameDocument;
class QLockFile;
class QWidget;

// The project windows the cloud synchronisation opens and shows.
struct ProjectWindows {
    // Opens a project file in a window (or shows its window); null when it
    // cannot be opened (the reason has been shown).
    std::function<FrameDocument*(const QString& path)> open;
    // Shows the window of the project open from that file; null when none is.
    std::function<FrameDocument*(const QString& path)> show;
};

// The main window's cloud synchronisation of its projects: the open from the
// cloud, the upload after a numbered save, and the release of the locks its
// windows took. A release the cloud did not get is sent when it answers
// again: before the next cloud action, and meanwhile tried again every
// CloudTimings::kQuietPauseMs, so the project is free for others without another action
// of this user.
class FrameCloudSync {
public:
    FrameCloudSync(const FrameContext& context, FrameCloud& noCloud, ProjectWindows windows);

    FrameCloud* Cloud() const { return m_context.cloud ? m_context.cloud : &m_noCloud; }

    // The open-from-the-cloud command; false when the cloud is away (the
    // caller runs the ordinary File Open instead; a cloud with an account
    // that does not answer is said first).
    bool OpenFromCloud(QWidget* parent);
    // Uploads the project after a numbered save (code 2, 4 or 5).
    void Upload(FrameDocument* doc, short code);
    // Releases the lock the window took for the project of that year and
    // number (the close of the project, or its former number after Save As).
    void Release(FrameDocument* doc, int number, int year);
    // Sends the releases that did not reach the cloud, when it answers.
    void SendPendingReleases();
    const QStringList& PendingReleases() const { return m_pendingReleases; }
    void SetPendingRetryInterval(int ms) { m_pendingRetry.setInterval(ms); }

    // "<prefix>-<year>-<number>.txp" in the project folder.
    QString NumberedProjectFile(const char* prefix, int32_t year, int32_t number) const;
    QString ProjectFolder() const;

private:
    enum class Choice { UploadLocal, TakeCloud, Cancel };
    // What an open found on both sides.
    struct OpenState {
        CloudProjectRecord chosen;
        RemoteProjectState cloud;
        QString local, fetched, backup;
        bool lockTaken = false;              // this open holds the project's lock
        std::shared_ptr<QLockFile> fileHold; // the local file, until its window holds it
    };

    QString UiText(int id, const char* english) const;
    void ShowMessage(const QString& text) const;
    int32_t User() const;
    QString Agency() const;
    QString WithHolder(const QString& text, int32_t holder) const;
    QString UserLabel(int32_t user) const;
    // A cloud failure as a sentence of the interface language.
    QString CloudFailureText(const QString& what) const;

    // The steps of the open.
    bool TakeLock(OpenState& s);
    void GiveBackLock(const OpenState& s);
    bool FetchCloudCopy(OpenState& s);
    Choice AskWhichToKeep(const OpenState& s, bool conflict, QString& keptCloudCopy);
    bool PutCloudCopyInPlace(OpenState& s);
    void OpenInWindow(const OpenState& s);
    void AdoptOpenProject(FrameDocument* doc, const OpenState& s);
    // Notes that the file now matches that revision of the cloud.
    static void RecordMatch(const QString& path, const RemoteProjectState& state);

    // The steps of the upload.
    CloudProjectRecord UploadRecord(FrameDocument* doc) const;
    void UploadDone(FrameDocument* doc, const CloudProjectRecord& record, short code);
    void UploadFailed(FrameDocument* doc, const CloudProjectRecord& record);

    const FrameContext& m_context;
    FrameCloud& m_noCloud;
    ProjectWindows m_windows;
    // Keeps a release for later and has it tried again.
    void KeepForLater(const QString& key);

    QStringList m_pendingReleases;
    QTimer m_pendingRetry;
};
