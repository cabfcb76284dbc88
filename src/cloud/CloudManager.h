#pragma once

#include "cloud/CloudTables.h"
#include "cloud/CloudTimings.h"
#include "cloud/MyBlob.h"
#include "cloud/MyTable.h"
#include "cloud/RemoteInfo.h"
#include "cloud/StatusLog.h"
#include "cloud/ThreadJob.h"

#include <QDeadlineTimer>
#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// Where the cloud account is and how to read it. The account file
// "azure.cfg" (encrypted: account name, access key, a third line) lies in
// the working folder and is decrypted in memory with the pass phrase; the
// endpoints replace the public service addresses (the storage emulator in
// tests: plain http is taken on loopback only).
struct CloudConnectSettings {
    QString workingFolder;
    QByteArray passPhrase; // no built-in value: empty leaves the cloud off
    QString tableEndpoint; // empty: https://<account>.table.core.windows.net
    QString blobEndpoint;  // empty: https://<account>.blob.core.windows.net
    int timeoutSeconds = CloudTimings::kRequestLimitSeconds;
};

// The outcome of the last cloud operation as codes, for callers to decide
// on: `code` is 0, an HTTP status (404, 409, 412, ...), a transport code of
// HttpTransport (kErrHostNotFound, kErrTimedOut, kErrRefused, ...), a code
// of StorageClientBase, or one of CCloudManager's own codes; `serviceCode`
// is the storage service's error code ("BlobNotFound", "ResourceNotFound",
// "AuthenticationFailed", ...), empty when the service gave none.
struct CloudFailure {
    int code = 0;
    QString serviceCode;
    // For kErrLockedByOther: the user who holds the project; for
    // kErrNewerInCloud: the user who uploaded the cloud's revision.
    int32_t holder = -1;
};

// The one gateway to the cloud storage account: connection, branch, the
// user and branch directory, and project sharing (search, locks, upload,
// download, status events). Every operation runs on the calling thread and
// blocks it; it first empties the error text, and on failure leaves
// "Error [%i]: %s\n", "no Table" or "Invalid key" in it (LastError) and the
// codes in LastFailure. The access key is held in memory only and never
// appears in a text, a log or a trace.
class CCloudManager : public CThreadJob {
public:
    // Own failure codes (above those of the storage clients).
    static constexpr int kErrNoTable = 30001;       // "no Table": cloud unavailable
    static constexpr int kErrInvalidKey = 30002;    // "Invalid key": empty user or project key
    static constexpr int kErrLockedByOther = 30003; // the project is held by another user
    static constexpr int kErrNoUser = 30004;        // no configured user (id below 1)
    static constexpr int kErrNoBranch = 30005;      // the branch id is not set
    static constexpr int kErrNewerInCloud =
        30006; // another user uploaded a revision this one did not start from
    static constexpr int kHttpNotFound = 404;

    CCloudManager();
    ~CCloudManager() override;

    // Reads the account file and lists the tables. Skipped when noCloud is
    // set; without the file, pass phrase or account name the cloud stays off
    // without a text; a failed listing leaves "Error [%i]: %s\n". True when
    // the cloud is available.
    bool Connect(bool noCloud, const CloudConnectSettings& settings);
    bool IsCloudAvailable() const { return m_bCloudAvailable; }
    // Connect found an account: a cloud that does not answer is away.
    bool AccountRead() const { return m_bAccountRead; }
    // Clears the flag after an outage; the next cloud action tries again.
    void SetCloudUnavailable() { m_bCloudAvailable = false; }
    // The cloud is on, or was configured and answers again (the tables are
    // listed once more, with a short time limit). Every operation that needs
    // the cloud calls it first, so an outage lasts only as long as the
    // service does not answer.
    // A listing that timed out leaves the cloud alone for
    // CloudTimings::kQuietPauseMs: a silent network holds the window once,
    // not at every action.
    bool TryCloudAgain(int limitSeconds = CloudTimings::kSilentLimitSeconds);
    // Ends the pause after a time-out: the next TryCloudAgain lists the
    // tables (the exit's one try, which nothing comes after).
    void EndRetryPause() { m_retryPause = QDeadlineTimer(); }

    // The branch id ("%05d", so -1 gives "-0001") becomes the partition key
    // of every table and the container "txp<branch id>".
    bool SetBranch(int32_t branch);
    const QString& BranchId() const { return m_strBranchId; }
    QString PartitionKey() const { return m_strBranchId; }
    QString Container() const { return QStringLiteral("txp") + m_strBranchId; }

    const QString& LastError() const { return m_strCloudError; }
    const CloudFailure& LastFailure() const { return m_failure; }
    // The service could not be reached (host unknown, refused, timed out).
    bool LastFailureIsUnreachable() const;
    // No answer of the service came (unreachable, a connection that closed
    // or failed before its reply, or a cloud that was away and not asked):
    // a write may be tried again later.
    bool LastFailureHadNoAnswer() const;
    // The service answered that the entity or blob asked for is not there.
    bool LastFailureIsNotFound() const { return m_failure.code == kHttpNotFound; }

    // --- Directory -------------------------------------------------------
    TableUsers& Users() { return m_users; }
    TableBranches& Branches() { return m_branches; }
    int QueryBranches();
    // Loads the branches into Branches(), with the failure kept like every
    // other operation's (a silent service pauses the next tries).
    bool LoadBranches();
    int GetVisibleBranches(std::vector<RemoteBranchInfo>& out);
    bool ListBranches(std::vector<RemoteBranchInfo>& out, const QString& agency, bool all);
    // Loads the active users and indexes them by branch; the user count.
    int BuildBranchUserIndex();
    QStringList GetBranchUsers(const QString& agency) const;
    bool ReadUser(const QString& userCode, RemoteUserInfo& out);
    // 1 read, 0 not read, -1 not attempted.
    int ReadApplicationInfo(RemoteApplicationInfo& out);
    bool UpdateLocalVersion(const QString& guid, const QString& version);
    int ReadLoginProfiles();

    // --- Project sharing -------------------------------------------------
    TableProjects& Projects() { return m_projects; }
    const std::vector<RemoteProjectInfo>& ProjectList() const { return m_projects.m_list; }
    // agency: a code, "-1" for all agencies, or empty; user and year -1 for
    // any; number 0 or less for any; reference and customer empty for any.
    // The number of projects listed, -1 on failure, 0 without a branch.
    int SearchProjects(const QString& agency, int32_t user, int32_t year, bool lockedOnly, int32_t number,
                       const QString& reference, const QString& customer);
    // Locks the project for `user` (above 0) unless another user holds it:
    // then kErrLockedByOther with the holder in LastFailure().holder. The
    // write is conditional on the entity's ETag, so of two users racing
    // exactly one wins.
    bool LockProject(const QString& key, int32_t user);
    // Frees the project when `user` holds it; a free project succeeds
    // without a write; one held by another user fails with kErrLockedByOther.
    bool UnlockProject(const QString& key, int32_t user);
    // Reports the holder (-1 first) and locks the project for `user` when
    // nobody holds it. A user below 1 gets true with holder -1 and no request.
    bool CheckAndSetProjectLock(const QString& key, int32_t user, int32_t& holder);
    // The last check-and-set found the project free and locked it.
    bool LastCheckTookLock() const { return m_bLockTaken; }
    // Frees every project of the branch held by the user of the user code.
    bool ReleaseUserLocks(const QString& userCode);
    // Frees the project when `user` holds it, for a run of that user that
    // ended without its exit (killed, crashed), with a status event that
    // says so. True when nobody holds it afterwards or another user does.
    bool ReleaseLockOfEndedRun(const QString& key, int32_t user);
    // Uploads the file, then writes the entity (key from the record's agency,
    // user, year, number and offer id); refuses a project held by another
    // user; a failure leaves nothing new visible.
    // With basedOnBlob, the upload replaces only that revision (the blob the
    // local file last matched; empty for none): a different one fails with
    // kErrNewerInCloud, whoever uploaded it (the same user on another
    // computer too), so no revision is lost unseen.
    bool AddProject(const RemoteProjectInfo& record, const QString& localFile,
                    const std::optional<QString>& basedOnBlob = std::nullopt);
    bool UploadProjectFile(const QString& localFile, const QString& blobName, const QString& container);
    // Downloads into a temporary file beside the target and renames it over
    // the target only when the whole blob has arrived.
    bool DownloadProjectFile(const QString& targetFile, const QString& blobName, const QString& container);
    // The project's entity as stored now: its ETag, the blob it names, who
    // uploaded that revision and when.
    bool ReadProjectState(const QString& key, RemoteProjectState& state);
    // What the last AddProject that succeeded wrote: the entity's ETag after
    // its write, the blob it names, the uploader and the offer date.
    const RemoteProjectState& LastUpload() const { return m_lastUpload; }
    // The key of the branch's project of that year and number, whoever owns
    // it (a project number is given once): true when the cloud answered,
    // with an empty key when no such project is there.
    bool FindProjectKey(int32_t year, int32_t number, QString& key);

    // Waits for every status-event thread started so far.
    void JoinStatusThreads();

protected:
    // The background job (the user's connection state) is never started.
    int Run() override { return 0; }

private:
    bool Begin();
    bool FailText(int code, const QString& text);
    bool FailFrom(const StorageClientBase& client);
    // A storage client's failure kept aside: its code, service code and text.
    bool FailWith(int code, const QString& serviceCode, const QString& clientText);
    bool FailFromTable(const MyTable& table);
    // The cloud's own refusals, each worded in one place.
    bool FailLockedBy(int32_t holder);
    bool FailNoUser();
    bool FailNewerBy(int32_t lastUser);
    bool RequireCloud();
    // The checks before a write that frees a lock of the user: a cloud to
    // write to, a project key and a configured user.
    bool BeginUsersRelease(const QString& key, int32_t user);
    void SetAvailable();
    // Starts the pause before the next try when the failed request timed out.
    void PauseRetryAfter(int err);
    // A failed request that timed out starts that pause as well.
    void NoteSilence(int err);
    void AttachTable(MyTable& table) const;
    void AttachBlob(MyBlob& blob) const;
    // A short-lived table of the account, named and attached.
    bool OpenTable(MyTable& table, const char* name);
    // After a failed entity write of an upload: true when the entity names
    // the upload's new file all the same; otherwise deletes that file unless
    // the entity could not be read, and leaves the failure's text.
    bool WrittenDespiteFailure(MyTable& table, const QString& key, const QString& blobName, int32_t uploader);
    void PostStatus(const RemoteStatusInfo& status, bool join);
    // The status event of a lock this user's program freed though no window
    // closed it: `format` says why, with the project's number, year and user.
    void PostLockFreed(const QString& key, int32_t user, const char* format);
    StatusLogAccount StatusAccount() const;

    TableUsers m_users;
    TableProjects m_projects;
    TableBranches m_branches;
    QString m_strBranchId;
    QString m_strCloudError;
    CloudFailure m_failure;
    MyTable m_work;
    MyTable m_branchList;
    MyBlob m_blob;
    QString m_strAccount;
    QString m_strKey; // never logged or shown
    QString m_strTableEndpoint;
    QString m_strBlobEndpoint;
    int m_nTimeoutSeconds = CloudTimings::kRequestLimitSeconds;
    bool m_bCloudAvailable = false;
    bool m_bLockTaken = false;
    bool m_bAccountRead = false; // Connect found an account: the cloud may be tried again
    QDeadlineTimer m_retryPause; // no new try before it expires (after a time-out)
    QHash<QString, QStringList> m_branchUsers;
    StatusLogThreads m_statusThreads;
    RemoteProjectState m_lastUpload;
};

// Reads the account file: decrypted in memory, never written in the clear.
bool ReadAzureConfig(const QString& workingFolder, const QByteArray& passPhrase, QString& account,
                     QString& key, QString& third);

extern Joined<CCloudManager> g_cloudManager;
