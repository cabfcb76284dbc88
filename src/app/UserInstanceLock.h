#pragma once

#include <QLockFile>
#include <QString>

// Marks a running instance of one cloud user on this machine: a lock file
// beside the settings, held for the whole run. A second instance of the same
// user finds it held and leaves the first one's cloud locks alone; the file
// of a run that ended without releasing it (a crash) names a process that no
// longer runs, and is taken over.
class UserInstanceLock {
public:
    UserInstanceLock(const QString& folder, const QString& userCode);
    // True when no other running instance of the user holds the file (it is
    // then held by this one).
    bool Acquire();
    bool IsHeld() const { return m_lock.isLocked(); }
    static QString FileName(const QString& folder, const QString& userCode);

private:
    QString m_strFolder;
    QLockFile m_lock;
};
