// What the runs of this user on this computer hold in the cloud: each run's
// windows, the locks they wait for and the record beside the run's mark; the
// releases the runs kept; and the projects of a run that ended without its
// exit (killed, crashed), freed by the runs that live on.
#include "frame/FrameCloudSync.h"

#include "app/UserInstanceLock.h"
#include "frame/FrameDocument.h"

bool FrameCloudSync::LockMayStay() const {
    return !IsLockHolder(Cloud()->LastFailureHolder()) && !Cloud()->LastFailureIsNotFound();
}

void FrameCloudSync::AdoptKeptReleases() {
    // The runs of the user on this computer share what they kept: a run
    // that ended (by its exit or not) left its releases to the others.
    // Without a configured user nothing is released.
    if (!IsLockHolder(User()))
        return;
    for (const QString& key : m_kept.Read())
        if (!m_pendingReleases.contains(key))
            m_pendingReleases << key;
}

bool FrameCloudSync::HeldByALivingRun(const QString& key, const QStringList& living) const {
    const RemoteKeyParts k = SplitRemoteKey(key);
    return living.contains(key) || FrameDocument::IsFileHeld(NumberedProjectFile("Local", k.year, k.number));
}

QStringList FrameCloudSync::LivingHolds() const {
    QStringList keys = HeldKeys();
    if (m_context.runMark)
        keys += m_context.runMark->LiveRunsHolds();
    return keys;
}

void FrameCloudSync::FreeLocksOfEndedRuns() {
    UserInstanceLock* mark = m_context.runMark;
    if (!mark || !CanSend() || !IsLockHolder(User()))
        return;
    const QStringList ended = mark->TakeEndedRunsHolds();
    if (ended.isEmpty())
        return;
    const QStringList living = LivingHolds();
    bool answers = Cloud()->AnswersAtOnce();
    for (const QString& key : ended) {
        if (HeldByALivingRun(key, living))
            continue;
        if (answers && (Cloud()->ReleaseLockOfEndedRun(key, User()) || !LockMayStay()))
            continue;
        if (answers && Cloud()->LastFailureHadNoAnswer()) {
            answers = false;
            if (Cloud()->LastFailureIsUnreachable())
                Cloud()->SetUnavailable();
        }
        // The record is gone: the release is kept like any other.
        KeepForLater(key);
    }
}

QString FrameCloudSync::KeyOfClaim(const PendingClaim& claim) {
    if (!claim.key.isEmpty() || !claim.doc)
        return claim.key;
    // A copy the cloud was to name may have learnt its project meanwhile
    // (its window keeps that key after a Save As, until an upload).
    const RemoteKeyParts k = SplitRemoteKey(claim.doc->CloudKey());
    return !claim.doc->CloudKey().isEmpty() && k.year == claim.year && k.number == claim.number
               ? claim.doc->CloudKey()
               : QString();
}

bool FrameCloudSync::TakeWaitingClaim(const FrameDocument* doc, int32_t year, int32_t number, QString& key) {
    key.clear();
    for (qsizetype i = 0; i < m_pendingClaims.size(); ++i) {
        const PendingClaim& claim = m_pendingClaims[i];
        if (claim.doc != doc || claim.year != year || claim.number != number)
            continue;
        key = KeyOfClaim(claim);
        m_pendingClaims.removeAt(i);
        return true;
    }
    return false;
}

void FrameCloudSync::ReleaseVoidClaims() {
    QList<PendingClaim> live;
    for (const PendingClaim& claim : std::as_const(m_pendingClaims)) {
        const FrameDocument* doc = claim.doc;
        const QString key = KeyOfClaim(claim);
        if (doc && claim.year == doc->ProjectYear() && claim.number == doc->ProjectNumber())
            live << claim;
        // A copy whose project was never named holds nothing to release.
        else if (!key.isEmpty() && (!doc || !doc->LockedKeys().contains(key)))
            KeepForLater(key);
    }
    m_pendingClaims = live;
}

QStringList FrameCloudSync::HeldKeys() const {
    QStringList keys;
    if (m_windows.all)
        for (const FrameDocument* doc : m_windows.all())
            keys += doc->LockedKeys();
    // A claim whose window went is released, not held.
    for (const PendingClaim& claim : m_pendingClaims)
        if (const QString key = KeyOfClaim(claim); claim.doc && !key.isEmpty())
            keys << key;
    if (!m_openingKey.isEmpty())
        keys << m_openingKey;
    keys.removeDuplicates();
    return keys;
}

void FrameCloudSync::RecordHolds(const FrameDocument* opening) {
    if (!m_context.runMark)
        return;
    QStringList keys = HeldKeys();
    if (opening)
        keys += opening->LockedKeys();
    m_context.runMark->RecordHolds(keys);
}
