#pragma once

#include <QLockFile>
#include <QString>
#include <QStringList>

// Marks a running instance of one cloud user on this machine: a lock file of
// its own beside the settings, held for the whole run. Every run holds one,
// so a run that starts while another of the same user is alive finds that
// one's mark however many runs came and went, and leaves the cloud locks of
// the live runs alone. The file of a run that ended without releasing it (a
// crash) names a process that no longer runs, and counts for nobody.
//
// Beside its mark each run records the cloud projects it holds: a run that
// finds another's mark dead (killed, crashed) frees what that run held and
// no living run holds.
class UserInstanceLock {
public:
    UserInstanceLock(const QString& folder, const QString& userCode);
    // A run that ends takes its record away with its mark.
    ~UserInstanceLock();
    UserInstanceLock(const UserInstanceLock&) = delete;
    UserInstanceLock& operator=(const UserInstanceLock&) = delete;

    // Marks this run; true when no other run of the user is alive now.
    bool Acquire();
    bool IsHeld() const { return m_lock.isLocked(); }
    // Another run of the user on this machine holds its mark now (the marks
    // of ended runs are cleared on the way).
    bool OthersAlive() const;
    const QString& MarkFile() const { return m_strFile; }
    // The beginning of every mark file name of the user in that folder.
    static QString FilePrefix(const QString& folder, const QString& userCode);

    // The cloud projects this run holds now, or will hold once the cloud
    // answers (keys); an empty list takes the record away. Only a run that
    // holds its mark records anything: a record without a living mark is
    // read as an ended run's.
    void RecordHolds(QStringList keys);
    const QString& HoldsFile() const { return m_strHoldsFile; }
    // The projects recorded by runs of the user that ended without their
    // exit (their marks are not held any more). Each record is taken away
    // as it is read, so one run alone hands its projects over.
    QStringList TakeEndedRunsHolds();
    // A record of a run that ended without its exit waits to be taken.
    bool EndedRunsLeft() const;
    // The projects recorded by the other runs of the user alive now.
    QStringList LiveRunsHolds() const;

private:
    // The records of the other runs of the user, and their marks.
    struct OtherRecord {
        QString holds, mark;
    };
    QList<OtherRecord> OtherRecords() const;

    QString m_strFolder;
    QString m_strPrefix;
    QString m_strFile;
    QString m_strHoldsFile;
    QStringList m_recorded;
    QLockFile m_lock;
};
