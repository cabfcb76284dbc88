#pragma once

#include "frame/FrameCloud.h"

class CCloudManager;

// The main window's cloud steps on a cloud manager: upload, lock, release,
// download, the last failure read in the window's terms and the project's
// cloud state. How a project is chosen (the remote-projects dialog) is left
// to the one who shows it.
class ManagerFrameCloud : public FrameCloud {
public:
    explicit ManagerFrameCloud(CCloudManager& cloud) : m_cloud(cloud) {}

    // After an outage the service is tried again.
    bool IsAvailable() const override;
    bool IsConfigured() const override;
    bool AnswersAtOnce() const override;
    bool AnswersAtExit() override;
    void SetUnavailable() override;
    QString LastError() const override;
    QString BranchId() const override;
    bool AddProject(const CloudProjectRecord& record, const QString& path) override;
    bool LockProject(const QString& key, int32_t user) override;
    bool UnlockProject(const QString& key, int32_t user) override;
    bool ReleaseLockOfEndedRun(const QString& key, int32_t user) override;
    bool DownloadProjectFile(const QString& localPath, const QString& blobName,
                             const QString& container) override;
    bool LastFailureIsUnreachable() const override;
    bool LastFailureHadNoAnswer() const override;
    bool LastFailureIsBlobNotFound() const override;
    int32_t LastFailureHolder() const override;
    int32_t LastFailureNewerBy() const override;
    QString UserName(int32_t userId) const override;
    bool ReadProjectState(const QString& key, RemoteProjectState& state) override;
    bool LastFailureIsNotFound() const override;
    RemoteProjectState LastUpload() const override;
    bool FindProjectKey(int32_t year, int32_t number, QString& key) override;

protected:
    CCloudManager& Manager() const { return m_cloud; }

private:
    CCloudManager& m_cloud;
};
