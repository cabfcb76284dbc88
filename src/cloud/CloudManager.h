#pragma once

#include "cloud/RemoteInfo.h"

#include <QString>
#include <cstdint>

// The one cloud manager of the program. The storage client is not part of
// this build yet, so the manager behaves as an unconfigured cloud: Connect
// finds no account, nothing is available and every operation fails with
// "no Table". Callers already go through these operations, so a configured
// cloud slots in here without changing them.
class CCloudManager {
public:
    CCloudManager() = default;
    CCloudManager(const CCloudManager&) = delete;
    CCloudManager& operator=(const CCloudManager&) = delete;

    // Tries to reach the cloud; skipped (and false) when noCloud is set.
    bool Connect(bool noCloud);
    bool IsCloudAvailable() const { return m_bCloudAvailable; }

    // The partition key of every cloud table: the branch id written "%05d".
    void SetBranch(int32_t branch);
    int32_t Branch() const { return m_nBranch; }
    QString PartitionKey() const;

    // Fills info from the cloud application record; false (and info left
    // at its "N.A." defaults) when the cloud is unavailable.
    bool ReadApplicationInfo(RemoteApplicationInfo& info);

    const QString& LastError() const { return m_strLastError; }

private:
    bool FailUnavailable();

    bool m_bCloudAvailable = false;
    int32_t m_nBranch = 0;
    QString m_strLastError;
};

extern CCloudManager g_cloudManager;
