#include "app/UserInstanceLock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUuid>

namespace {

const QString kMarkSuffix = QStringLiteral(".lock");
const QString kHoldsSuffix = QStringLiteral(".holds");

// A name no other run gives its mark: the process id and a random part
// (a process id comes back after a reboot).
QString RunMarkName(const QString& prefix) {
    return prefix +
           QStringLiteral("%1-%2")
               .arg(QCoreApplication::applicationPid())
               .arg(QUuid::createUuid().toString(QUuid::Id128).left(8)) +
           kMarkSuffix;
}

QString HoldsFileOf(const QString& mark) {
    return mark.chopped(kMarkSuffix.size()) + kHoldsSuffix;
}

QStringList ReadKeys(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList keys;
    while (!f.atEnd()) {
        const QString key = QString::fromUtf8(f.readLine()).trimmed();
        if (!key.isEmpty())
            keys << key;
    }
    return keys;
}

} // namespace

UserInstanceLock::UserInstanceLock(const QString& folder, const QString& userCode)
    : m_strFolder(folder), m_strPrefix(FilePrefix(folder, userCode)), m_strFile(RunMarkName(m_strPrefix)),
      m_strHoldsFile(HoldsFileOf(m_strFile)), m_lock(m_strFile) {
    // Only a mark of a process that no longer runs is stale, however old:
    // a long run must keep its mark.
    m_lock.setStaleLockTime(0);
}

UserInstanceLock::~UserInstanceLock() {
    // The record goes before the mark: a run that finds the mark gone never
    // reads a record of a run that ended by its exit.
    if (IsHeld())
        QFile::remove(m_strHoldsFile);
}

bool UserInstanceLock::Acquire() {
    if (!m_lock.isLocked()) {
        QDir().mkpath(m_strFolder);
        m_lock.tryLock(0);
    }
    return !OthersAlive();
}

bool UserInstanceLock::OthersAlive() const {
    const QFileInfo prefix(m_strPrefix);
    const QDir folder(prefix.absolutePath());
    const QStringList marks =
        folder.entryList({prefix.fileName() + QStringLiteral("*") + kMarkSuffix}, QDir::Files | QDir::Hidden);
    bool alive = false;
    for (const QString& name : marks) {
        const QString path = folder.filePath(name);
        if (QFileInfo(path).absoluteFilePath() == QFileInfo(m_strFile).absoluteFilePath())
            continue;
        QLockFile other(path);
        other.setStaleLockTime(0);
        // A mark that can be taken was left by a run that ended: it goes.
        if (other.tryLock(0)) {
            other.unlock();
            continue;
        }
        if (other.error() == QLockFile::LockFailedError)
            alive = true;
    }
    return alive;
}

QString UserInstanceLock::FilePrefix(const QString& folder, const QString& userCode) {
    // A user code is an agency code and digits; anything else is kept out
    // of the file name.
    QString safe = userCode;
    for (QChar& c : safe)
        if (!c.isLetterOrNumber() && c != u'-')
            c = u'_';
    return QDir(folder).filePath(QStringLiteral("brisanto-user-%1-run-").arg(safe));
}

void UserInstanceLock::RecordHolds(QStringList keys) {
    if (!IsHeld())
        return;
    keys.removeDuplicates();
    keys.sort();
    if (keys == m_recorded && (keys.isEmpty() || QFileInfo::exists(m_strHoldsFile)))
        return;
    if (keys.isEmpty()) {
        QFile::remove(m_strHoldsFile);
        m_recorded.clear();
        return;
    }
    QSaveFile f(m_strHoldsFile);
    if (f.open(QIODevice::WriteOnly | QIODevice::Text)) {
        f.write(keys.join(u'\n').toUtf8() + '\n');
        if (f.commit())
            m_recorded = keys;
    }
}

QList<UserInstanceLock::OtherRecord> UserInstanceLock::OtherRecords() const {
    const QFileInfo prefix(m_strPrefix);
    const QDir folder(prefix.absolutePath());
    const QStringList names = folder.entryList({prefix.fileName() + QStringLiteral("*") + kHoldsSuffix},
                                               QDir::Files | QDir::Hidden);
    QList<OtherRecord> records;
    for (const QString& name : names) {
        const QString holds = folder.filePath(name);
        if (QFileInfo(holds).absoluteFilePath() == QFileInfo(m_strHoldsFile).absoluteFilePath())
            continue;
        records << OtherRecord{holds, holds.chopped(kHoldsSuffix.size()) + kMarkSuffix};
    }
    return records;
}

QStringList UserInstanceLock::TakeEndedRunsHolds() {
    QStringList keys;
    for (const OtherRecord& record : OtherRecords()) {
        // The dead run's mark is taken while its record is read and taken
        // away: of two runs that find it at once, one hands it over.
        QLockFile mark(record.mark);
        mark.setStaleLockTime(0);
        if (!mark.tryLock(0))
            continue;
        keys += ReadKeys(record.holds);
        QFile::remove(record.holds);
        mark.unlock();
    }
    keys.removeDuplicates();
    return keys;
}

bool UserInstanceLock::EndedRunsLeft() const {
    for (const OtherRecord& record : OtherRecords()) {
        QLockFile mark(record.mark);
        mark.setStaleLockTime(0);
        if (mark.tryLock(0))
            return true;
    }
    return false;
}

QStringList UserInstanceLock::LiveRunsHolds() const {
    QStringList keys;
    for (const OtherRecord& record : OtherRecords()) {
        QLockFile mark(record.mark);
        mark.setStaleLockTime(0);
        if (mark.tryLock(0)) {
            // Ended: its record waits for TakeEndedRunsHolds.
            mark.unlock();
            continue;
        }
        keys += ReadKeys(record.holds);
    }
    keys.removeDuplicates();
    return keys;
}
