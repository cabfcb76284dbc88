#pragma once

#include <QLockFile>
#include <QString>

// Marks a running instance of one cloud user on this machine: a lock file of
// its own beside the settings, held for the whole run. Every run holds one,
// so a run that starts while another of the same user is alive finds that
// one's mark however many runs came and went, and leaves the cloud locks of
// the live runs alone. The file of a run that ended without releasing it (a
// crash) names a process that no longer runs, and counts for nobody.
class UserInstanceLock {
public:
    UserInstanceLock(const QString& folder, const QString& userCode);
    // Marks this run; true when no other run of the user is alive now.
    bool Acquire();
    bool IsHeld() const { return m_lock.isLocked(); }
    // Another run of the user on this machine holds its mark now (the marks
    // of ended runs are cleared on the way).
    bool OthersAlive() const;
    const QString& MarkFile() const { return m_strFile; }
    // The beginning of every mark file name of the user in that folder.
    static QString FilePrefix(const QString& folder, const QString& userCode);

private:
    QString m_strFolder;
    QString m_strPrefix;
    QString m_strFile;
    QLockFile m_lock;
};
