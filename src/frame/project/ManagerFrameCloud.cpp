/*
 * Implements the window's cloud interface by forwarding each call to the held CCloudManager. The
 * manager keeps all the state, including the last failure that the LastFailure queries read after
 * a call has failed. Most methods pass straight through. The rest narrow the manager's answers:
 * AnswersAtOnce tries with the background timeout, AnswersAtExit ends the retry pause first, and
 * the holder queries return -1 unless the last failure has the matching code.
 */
#include "frame/project/ManagerFrameCloud.h"

#include "cloud/CloudManager.h"

bool ManagerFrameCloud::IsAvailable() const {
    return m_cloud.TryCloudAgain();
}

bool ManagerFrameCloud::IsConfigured() const {
    return m_cloud.AccountRead();
}

bool ManagerFrameCloud::AnswersAtOnce() const {
    // Unlike IsAvailable, this try is bounded by the background try time in CloudTimings.
    return m_cloud.TryCloudAgain(CloudTimings::kBackgroundTrySeconds);
}

bool ManagerFrameCloud::AnswersAtExit() {
    m_cloud.EndRetryPause();
    return m_cloud.TryCloudAgain();
}

void ManagerFrameCloud::SetUnavailable() {
    m_cloud.SetCloudUnavailable();
}

QString ManagerFrameCloud::LastError() const {
    return m_cloud.LastError();
}

QString ManagerFrameCloud::BranchId() const {
    return m_cloud.BranchId();
}

bool ManagerFrameCloud::AddProject(const CloudProjectRecord& record, const QString& path) {
    return m_cloud.AddProject(ToRemoteProject(record), path, record.basedOnBlob);
}

bool ManagerFrameCloud::LockProject(const QString& key, int32_t user) {
    return m_cloud.LockProject(key, user);
}

bool ManagerFrameCloud::UnlockProject(const QString& key, int32_t user) {
    return m_cloud.UnlockProject(key, user);
}

bool ManagerFrameCloud::ReleaseLockOfEndedRun(const QString& key, int32_t user) {
    return m_cloud.ReleaseLockOfEndedRun(key, user);
}

bool ManagerFrameCloud::DownloadProjectFile(const QString& localPath, const QString& blobName,
                                            const QString& container) {
    return m_cloud.DownloadProjectFile(localPath, blobName, container);
}

bool ManagerFrameCloud::LastFailureIsUnreachable() const {
    return m_cloud.LastFailureIsUnreachable();
}

bool ManagerFrameCloud::LastFailureHadNoAnswer() const {
    return m_cloud.LastFailureHadNoAnswer();
}

bool ManagerFrameCloud::LastFailureIsBlobNotFound() const {
    // Matched on the service's own error code text, not on the manager's code, so an empty service
    // code never matches.
    return m_cloud.LastFailure().serviceCode == QLatin1String("BlobNotFound");
}

int32_t ManagerFrameCloud::LastFailureHolder() const {
    const CloudFailure& f = m_cloud.LastFailure();
    // Example: a failure with code kErrLockedByOther and holder 7 gives 7. Any other code gives
    // -1, even when holder is set.
    return f.code == CCloudManager::kErrLockedByOther ? f.holder : -1;
}

int32_t ManagerFrameCloud::LastFailureNewerBy() const {
    const CloudFailure& f = m_cloud.LastFailure();
    // The same holder field is read, but only when the code is kErrNewerInCloud.
    return f.code == CCloudManager::kErrNewerInCloud ? f.holder : -1;
}

QString ManagerFrameCloud::UserName(int32_t userId) const {
    return m_cloud.Users().FindUserById(userId).Name;
}

bool ManagerFrameCloud::ReadProjectState(const QString& key, RemoteProjectState& state) {
    return m_cloud.ReadProjectState(key, state);
}

bool ManagerFrameCloud::LastFailureIsNotFound() const {
    return m_cloud.LastFailureIsNotFound();
}

RemoteProjectState ManagerFrameCloud::LastUpload() const {
    return m_cloud.LastUpload();
}

bool ManagerFrameCloud::FindProjectKey(int32_t year, int32_t number, QString& key) {
    return m_cloud.FindProjectKey(year, number, key);
}
