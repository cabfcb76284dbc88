#pragma once

#include "cloud/RemoteInfo.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>

class QWidget;

// One shared project as the main window writes it to the cloud.
struct CloudProjectRecord {
    QString key;
    QString customer;
    QString reference;
    QString revision;
    QString blobName;
    QString destinationAgency;
    QString agencyCode;
    QString offerNumberText;
    int32_t year = 0;
    int32_t projectNumber = -1;
    int32_t offerId = -1;
    int32_t userId = -1;
    int32_t orderStatus = 0;
    int32_t lockHolder = -1;
    int32_t lastUser = 0;
    QDateTime offerDate;
    // The cloud revision (blob) the uploaded file started from, empty for
    // none: another user's newer revision is then not written over.
    std::optional<QString> basedOnBlob;
};

// The record as the cloud manager's project (its upload's entity).
RemoteProjectInfo ToRemoteProject(const CloudProjectRecord& record);
// A row of the cloud's project list as the project the window opens.
CloudProjectRecord FromRemoteProject(const RemoteProjectInfo& row);

// Whether a window of the program has the project of that year and number open.
using ProjectOpenTest = std::function<bool(int32_t year, int32_t number)>;

// The cloud operations of the main window (upload after a numbered save,
// lock release, open from the cloud). The program binds the cloud manager to
// it; NoCloud stands for a cloud that is not configured.
class FrameCloud {
public:
    virtual ~FrameCloud() = default;
    virtual bool IsAvailable() const = 0;
    // An account is set up: a cloud that does not answer is away, not absent.
    virtual bool IsConfigured() const { return true; }
    // IsAvailable for a retry nobody waits for: a cloud that is away is
    // given only a moment to answer.
    virtual bool AnswersAtOnce() const { return IsAvailable(); }
    // The exit's one try, which nothing comes after: also within the pause
    // after a time-out, a service that answers again gets the releases now.
    virtual bool AnswersAtExit() { return AnswersAtOnce(); }
    // "Host not found": the cloud stays off for the rest of the run.
    virtual void SetUnavailable() = 0;
    virtual QString LastError() const = 0;
    virtual QString BranchId() const = 0;
    virtual bool AddProject(const CloudProjectRecord& record, const QString& path) = 0;
    virtual bool LockProject(const QString& key, int32_t user) = 0;
    // Frees the project when `user` holds it (a free one needs nothing).
    virtual bool UnlockProject(const QString& key, int32_t user) = 0;
    // The same for a run of this user that ended without its exit, which
    // the status events name as the reason.
    virtual bool ReleaseLockOfEndedRun(const QString& key, int32_t user) { return UnlockProject(key, user); }
    virtual bool DownloadProjectFile(const QString& localPath, const QString& blobName,
                                     const QString& container) = 0;
    // The remote-projects dialog: true on OK with the chosen project (key,
    // blob name, year, number and the lock holder its check found).
    // A project the user already holds is offered when no window has it open.
    virtual bool ChooseRemoteProject(QWidget* parent, CloudProjectRecord& chosen,
                                     const ProjectOpenTest& isOpen) = 0;
    // What the last failure was, decided on codes where the cloud has them.
    virtual bool LastFailureIsUnreachable() const {
        return LastError().contains(QLatin1String("Host not found"));
    }
    virtual bool LastFailureIsBlobNotFound() const;
    // No answer of the service came (unreachable, or a connection that closed
    // before its reply): a release is sent again later.
    virtual bool LastFailureHadNoAnswer() const { return LastFailureIsUnreachable(); }
    // The user who holds the project when the last failure was a lock held
    // by someone else; -1 otherwise.
    virtual int32_t LastFailureHolder() const { return -1; }
    // The user whose newer revision refused the last upload; -1 otherwise.
    virtual int32_t LastFailureNewerBy() const { return -1; }
    // The releases the last ChooseRemoteProject could not send (a lock it
    // took and gave back on "No"), handed over once to be sent later.
    virtual QStringList TakeUnsentReleases() { return {}; }
    // A user's name from the loaded directory, empty when not loaded.
    virtual QString UserName(int32_t /*userId*/) const { return QString(); }
    // The project's entity as stored now: its ETag, the blob it names, who
    // uploaded that revision and when.
    virtual bool ReadProjectState(const QString& /*key*/, RemoteProjectState& /*state*/) { return false; }
    // The service answered that the project (its entity or blob) is not there.
    virtual bool LastFailureIsNotFound() const { return false; }
    // What the last AddProject that succeeded wrote (the blob it names and
    // the entity's ETag), known without reading the entity again.
    virtual RemoteProjectState LastUpload() const { return {}; }
    // The key of the project of that year and number, whoever owns it: true
    // when the cloud answered, the key empty when it has no such project.
    virtual bool FindProjectKey(int32_t /*year*/, int32_t /*number*/, QString& key) {
        key.clear();
        return false;
    }
};

class NoCloud : public FrameCloud {
public:
    bool IsAvailable() const override { return false; }
    bool IsConfigured() const override { return false; }
    void SetUnavailable() override {}
    QString LastError() const override { return QStringLiteral("no Table"); }
    QString BranchId() const override { return QString(); }
    bool AddProject(const CloudProjectRecord&, const QString&) override { return false; }
    bool LockProject(const QString&, int32_t) override { return false; }
    bool UnlockProject(const QString&, int32_t) override { return false; }
    bool DownloadProjectFile(const QString&, const QString&, const QString&) override { return false; }
    bool ChooseRemoteProject(QWidget*, CloudProjectRecord&, const ProjectOpenTest&) override { return false; }
};

// The storage service's answer for a blob that is not there: its message
// "The specified blob does not exist." or its error code "BlobNotFound".
bool IsBlobNotFound(const QString& errorText);
