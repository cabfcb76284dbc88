#include "cloud/CloudManager.h"

#include "cloud/CloudEndpoint.h"
#include "platform/DecryptConfigFile.h"
#include "platform/Format.h"

#include <QDir>
#include <algorithm>

Joined<CCloudManager> g_cloudManager;

namespace {

void Attach(StorageClientBase& client, const QString& account, const QString& key, const QString& endpoint,
            int timeoutSeconds) {
    client.SetAccount(account);
    client.SetAccessKey(key);
    client.SetEndpoint(endpoint);
    client.SetSecureTransport(!IsLoopbackHttpEndpoint(endpoint));
    client.Config(QStringLiteral("SSLEnabledProtocols=TLS1.2"));
    client.Config(QStringLiteral("Timeout=%1").arg(timeoutSeconds));
    client.Config(QStringLiteral("StallTimeout=%1").arg(CloudTimings::kSilentLimitSeconds));
}

} // namespace

bool ReadAzureConfig(const QString& workingFolder, const QByteArray& passPhrase, QString& account,
                     QString& key, QString& third) {
    account.clear();
    key.clear();
    third.clear();
    if (passPhrase.isEmpty())
        return false;
    const QString path = QDir(workingFolder).filePath(QStringLiteral("azure.cfg"));
    QByteArray plain;
    if (!DecryptConfigFile(path, passPhrase, plain))
        return false;
    // Decrypted in memory only; the bytes are wiped once the lines are taken.
    const QList<QByteArray> lines = plain.split('\n');
    auto line = [&](int i) { return i < lines.size() ? QString::fromUtf8(lines[i]).trimmed() : QString(); };
    account = line(0);
    key = line(1);
    third = line(2);
    plain.fill('\0');
    return true;
}

CCloudManager::CCloudManager() = default;

CCloudManager::~CCloudManager() {
    JoinStatusThreads();
}

bool CCloudManager::Connect(bool noCloud, const CloudConnectSettings& settings) {
    // Whatever an earlier connection left, the cloud is off until this one
    // succeeds, and no later try reaches back to its account.
    m_bCloudAvailable = false;
    m_bAccountRead = false;
    m_strCloudError.clear();
    m_failure = CloudFailure();
    if (noCloud)
        return false;
    QString third;
    if (!ReadAzureConfig(settings.workingFolder, settings.passPhrase, m_strAccount, m_strKey, third))
        return false;
    if (m_strAccount.isEmpty())
        return false;
    m_strTableEndpoint = settings.tableEndpoint;
    m_strBlobEndpoint = settings.blobEndpoint;
    m_nTimeoutSeconds =
        settings.timeoutSeconds > 0 ? settings.timeoutSeconds : CloudTimings::kRequestLimitSeconds;
    AttachTable(m_work);
    AttachTable(m_branchList);
    // One repeat for a failure below HTTP (a first TLS handshake on a cold
    // connection); an answer of the service or a time-out is not repeated.
    int err = m_work.ListTables();
    const bool httpAnswer = err >= 100 && err < 600;
    if (err != 0 && !httpAnswer && err != HttpTransport::kErrTimedOut)
        err = m_work.ListTables();
    m_bAccountRead = true;
    if (err != 0) {
        PauseRetryAfter(err);
        FailFrom(m_work);
        return false;
    }
    SetAvailable();
    return true;
}

void CCloudManager::SetAvailable() {
    m_work.SetTableName(QStringLiteral("REMOTEOFFERCTA"));
    m_bCloudAvailable = true;
    AttachBlob(m_blob);
    AttachTable(m_users);
    AttachTable(m_projects);
    AttachTable(m_branches);
}

bool CCloudManager::TryCloudAgain(int limitSeconds) {
    if (m_bCloudAvailable)
        return true;
    if (!m_bAccountRead || !m_retryPause.hasExpired())
        return false;
    // One listing with a short time limit: a refused connection answers at
    // once, a silent network holds the window only briefly.
    m_work.Config(QStringLiteral("Timeout=%1").arg(std::max(1, std::min(m_nTimeoutSeconds, limitSeconds))));
    const int err = m_work.ListTables();
    m_work.Config(QStringLiteral("Timeout=%1").arg(m_nTimeoutSeconds));
    if (err != 0) {
        PauseRetryAfter(err);
        return false;
    }
    SetAvailable();
    return true;
}

void CCloudManager::PauseRetryAfter(int err) {
    // A refused connection costs nothing and is tried again at once.
    m_retryPause =
        err == HttpTransport::kErrTimedOut ? QDeadlineTimer(CloudTimings::kQuietPauseMs) : QDeadlineTimer();
}

void CCloudManager::NoteSilence(int err) {
    // A request the service left unanswered for the stall limit: once the
    // caller switches the cloud off, it is not listed again before the
    // pause, so the rest of the user's action (a dialog's search after its
    // branches, a close after its upload) does not wait a second time.
    if (err == HttpTransport::kErrTimedOut)
        PauseRetryAfter(err);
}

bool CCloudManager::SetBranch(int32_t branch) {
    m_strBranchId = QFormat("%05d", branch);
    for (MyTable* t : {static_cast<MyTable*>(&m_users), static_cast<MyTable*>(&m_projects),
                       static_cast<MyTable*>(&m_branches), &m_work, &m_branchList})
        t->m_strPartitionKey = m_strBranchId;
    if (m_blob.SetContainer(Container()) != 0)
        return FailFrom(m_blob);
    return true;
}

bool CCloudManager::LastFailureIsUnreachable() const {
    return m_failure.code == HttpTransport::kErrHostNotFound ||
           m_failure.code == HttpTransport::kErrTimedOut || m_failure.code == HttpTransport::kErrRefused;
}

bool CCloudManager::LastFailureHadNoAnswer() const {
    const int code = m_failure.code;
    return LastFailureIsUnreachable() || code == kErrNoTable ||
           (code > HttpTransport::kErrOtherBase && code < HttpTransport::kErrOtherBase + 1000 &&
            code != HttpTransport::kErrReplyTooLarge);
}

bool CCloudManager::Begin() {
    m_strCloudError.clear();
    m_failure = CloudFailure();
    if (m_strBranchId.isEmpty()) {
        m_failure.code = kErrNoBranch;
        return false;
    }
    return true;
}

bool CCloudManager::FailText(int code, const QString& text) {
    m_failure.code = code;
    m_failure.serviceCode.clear();
    m_strCloudError = text;
    return false;
}

bool CCloudManager::FailFrom(const StorageClientBase& client) {
    return FailWith(client.LastErrorCode(), client.LastServiceCode(), client.LastError());
}

bool CCloudManager::FailWith(int code, const QString& serviceCode, const QString& clientText) {
    NoteSilence(code);
    m_failure.code = code;
    m_failure.serviceCode = serviceCode;
    m_strCloudError = QFormat("Error [%i]: %s\n", code, clientText.toUtf8().constData());
    return false;
}

bool CCloudManager::FailFromTable(const MyTable& table) {
    NoteSilence(table.LastErrorCode());
    m_failure.code = table.LastErrorCode();
    m_failure.serviceCode = table.LastServiceCode();
    m_strCloudError = table.m_strError;
    return false;
}

bool CCloudManager::FailLockedBy(int32_t holder) {
    FailText(kErrLockedByOther,
             QFormat("Error [%i]: The project is locked by user %d\n", kErrLockedByOther, holder));
    m_failure.holder = holder;
    return false;
}

bool CCloudManager::FailNoUser() {
    return FailText(kErrNoUser, QFormat("Error [%i]: %s\n", kErrNoUser, "No cloud user is configured"));
}

bool CCloudManager::FailNewerBy(int32_t lastUser) {
    FailText(kErrNewerInCloud, QFormat("Error [%i]: A newer revision by user %d is in the cloud\n",
                                       kErrNewerInCloud, lastUser));
    m_failure.holder = lastUser;
    return false;
}

bool CCloudManager::RequireCloud() {
    if (TryCloudAgain())
        return true;
    return FailText(kErrNoTable, QStringLiteral("no Table"));
}

void CCloudManager::AttachTable(MyTable& table) const {
    Attach(table, m_strAccount, m_strKey, m_strTableEndpoint, m_nTimeoutSeconds);
}

void CCloudManager::AttachBlob(MyBlob& blob) const {
    Attach(blob, m_strAccount, m_strKey, m_strBlobEndpoint, m_nTimeoutSeconds);
}

bool CCloudManager::OpenTable(MyTable& table, const char* name) {
    AttachTable(table);
    table.m_strPartitionKey = m_strBranchId;
    if (table.SetTableName(QLatin1String(name)) != 0)
        return FailFrom(table);
    return true;
}

StatusLogAccount CCloudManager::StatusAccount() const {
    StatusLogAccount a;
    a.account = m_strAccount;
    a.key = m_strKey;
    a.tableEndpoint = m_strTableEndpoint;
    a.branchId = m_strBranchId;
    a.timeoutSeconds = m_nTimeoutSeconds;
    a.available = m_bCloudAvailable;
    return a;
}

void CCloudManager::PostStatus(const RemoteStatusInfo& status, bool join) {
    // A service that did not answer the operation will not answer its event
    // either: the event is not sent, so neither the caller nor the program's
    // end (which joins the event threads) waits for it a second time.
    if (LastFailureIsUnreachable())
        return;
    m_statusThreads.Post(StatusAccount(), status, join);
}

void CCloudManager::JoinStatusThreads() {
    m_statusThreads.JoinAll();
}
