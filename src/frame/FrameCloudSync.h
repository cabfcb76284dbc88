#pragma once

#include "app/NestedLoops.h"
#include "frame/FrameCloud.h"
#include "frame/FrameContext.h"
#include "frame/KeptReleases.h"

#include <QList>
#include <QPointer>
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
    // The window of this run that has the project of that file open, not shown.
    std::function<FrameDocument*(const QString& path)> find;
    // Closes the document's window without asking.
    std::function<void(FrameDocument*)> close;
    // The documents of every open project window.
    std::function<QList<FrameDocument*>()> all;
};

// The main window's cloud synchronisation of its projects: the open from the
// cloud, the claim of a cloud project opened from its local file, the upload
// after a numbered save, and the release of the locks its windows took. A
// release the cloud did not get is written down and sent when it answers
// again: before the next cloud action, meanwhile tried again every
// CloudTimings::kQuietPauseMs, at the exit and at the next start, so the project is free
// for others without another action of this user. Nothing is sent while a
// cloud open is in progress: the open may hold the lock the release would free.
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
    // A project file opened from this computer (File Open, the recent list,
    // the tabs restored at start-up): when its sync record names a cloud
    // project, the window is that project's: it takes the project's lock
    // (once the cloud answers, when it is away) and saves to its entity.
    // False when another user holds it: the holder is named and nothing opens.
    bool ClaimLocalFile(FrameDocument* doc);
    // Sends the releases that did not reach the cloud, and takes the locks
    // of windows opened while it was away, when it answers.
    void SendPendingReleases();
    const QStringList& PendingReleases() const { return m_pendingReleases; }
    // Windows whose project's lock waits for the cloud.
    int PendingClaims() const;
    // The exit begins (its questions answered, before the windows close):
    // the cloud is tried once, also within the pause after a time-out, so
    // that a service that answers again gets the windows' releases now.
    void BeginExit();
    // The exit: what is still kept is sent if the cloud answers at once;
    // the rest waits, written down, for the next start.
    void SendAtExit();
    // Until the start-up's cloud steps are done nothing touches the cloud:
    // releases and claims wait. The start-up then sends them.
    void SetCloudReady(bool ready) { m_bCloudReady = ready; }
    void CloudServicesStarted();
    void SetPendingRetryInterval(int ms) { m_pendingRetry.setInterval(ms); }
    // Frees the locks of runs of this user found ended without their exit
    // (killed, crashed) that no living run holds; also looked for before
    // each cloud action, at the start and at the exit.
    void FreeLocksOfEndedRuns();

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
    static void RecordMatch(const QString& path, const RemoteProjectState& state, const QString& key);

    // The steps of the upload.
    CloudProjectRecord UploadRecord(FrameDocument* doc) const;
    // atClose: the retry of a due upload as the window closes.
    void Upload(FrameDocument* doc, short code, bool atClose);
    void UploadDone(FrameDocument* doc, const CloudProjectRecord& record, short code);
    void UploadFailed(FrameDocument* doc, const CloudProjectRecord& record, bool atClose);

    const FrameContext& m_context;
    FrameCloud& m_noCloud;
    ProjectWindows m_windows;
    // Keeps a release for later, written down, and has it tried again.
    void KeepForLater(const QString& key);
    void StartRetry();
    // Nothing is sent before the start-up's cloud steps or during a cloud open.
    bool CanSend() const;
    bool HasPending() const;
    // Sends the kept releases, then the claims, on a cloud found answering.
    void SendNow();
    // After a release that failed: the lock may still be this user's (no
    // answer, or an error), rather than gone (another user holds it, or the
    // project is not in the cloud any more).
    bool LockMayStay() const;
    // Drops the kept releases of projects a window of any run has open now:
    // that window holds the lock.
    void DropReleasesOfOpenWindows();
    // The cloud key the file's sync record, or that of the project's own
    // file, names for the document's project (its year and number); empty
    // when none does.
    QString CloudKeyOfFile(const FrameDocument* doc) const;
    // A window on a copy of a numbered project holds the project's own file;
    // false (said) when another window has the project open.
    bool HoldProjectOfCopy(FrameDocument* doc);
    // A copy without a record of its own that holds the revision the
    // project's own file last matched gets that file's record.
    void AdoptMatchOfOwnFile(const FrameDocument* doc, const QString& key);
    enum class Claim { Taken, HeldByOther, NoAnswer, Failed };
    Claim TakeClaim(FrameDocument* doc, const QString& key);
    void SendPendingClaims();
    // The window whose lock another user took while it waited: closed when
    // it is still unchanged (once no dialog or question runs), and told.
    void CloseRefusedWindow(FrameDocument* doc, const QString& text);
    // A window's lock that waits for the cloud: the window holds that
    // project once the cloud answers.
    struct PendingClaim {
        QPointer<FrameDocument> doc;
        QString key; // empty for a copy whose project the cloud is to name
        int32_t year = 0, number = 0;
    };
    // The window takes that project's lock once the cloud answers; an empty
    // key: the cloud is asked first which project the window's is.
    void WaitForLock(FrameDocument* doc, const QString& key);
    // Takes the window's claim on the project of that year and number out
    // of the waiting ones: false when it had none; `key` is the claim's,
    // empty when the cloud was still to name it.
    bool TakeWaitingClaim(const FrameDocument* doc, int32_t year, int32_t number, QString& key);
    // The project a claim stands for: its key, or the one its window
    // learnt since for that year and number; empty when none is known.
    static QString KeyOfClaim(const PendingClaim& claim);
    // Claims whose window went or moved to another number: what the window
    // would have held is released (kept for later, like any release).
    void ReleaseVoidClaims();
    // The projects this run holds or will hold: its windows' locks, the
    // claims waiting for the cloud and the lock of an open in progress.
    QStringList HeldKeys() const;
    // Writes them beside the run's mark, for a run that finds this one ended.
    // `opening`: a window not yet open whose locks count as well.
    void RecordHolds(const FrameDocument* opening = nullptr);
    // The projects held by this run or another living run of the user.
    QStringList LivingHolds() const;
    bool HeldByALivingRun(const QString& key, const QStringList& living) const;
    // Takes in the releases the user's runs on this computer kept.
    void AdoptKeptReleases();

    QStringList m_pendingReleases;
    KeptReleases m_kept;
    QList<PendingClaim> m_pendingClaims;
    QTimer m_pendingRetry;
    // Closes of windows that wait for the dialogs and questions open now.
    AfterNestedLoops m_afterLoops;
    QTimer m_endedRunCheck; // looks for runs that ended without their exit
    QString m_openingKey;   // the lock a cloud open in progress holds
    int m_nOpening = 0;     // cloud opens in progress
    bool m_bCloudReady = true;
};
