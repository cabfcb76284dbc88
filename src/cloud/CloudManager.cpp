#include "cloud/CloudManager.h"

CCloudManager g_cloudManager;

bool CCloudManager::Connect(bool noCloud) {
    m_strLastError.clear();
    // No storage account is configured in this build: the cloud stays off
    // whatever noCloud says.
    (void)noCloud;
    m_bCloudAvailable = false;
    return false;
}

void CCloudManager::SetBranch(int32_t branch) {
    m_nBranch = branch;
}

QString CCloudManager::PartitionKey() const {
    return QString::asprintf("%05d", m_nBranch);
}

bool CCloudManager::FailUnavailable() {
    m_strLastError = QStringLiteral("no Table");
    return false;
}

bool CCloudManager::ReadApplicationInfo(RemoteApplicationInfo& info) {
    m_strLastError.clear();
    // Without a storage client there is no record to read.
    info = RemoteApplicationInfo();
    return FailUnavailable();
}
