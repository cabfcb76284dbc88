#include "app/UserInstanceLock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QUuid>

namespace {

// A name no other run gives its mark: the process id and a random part
// (a process id comes back after a reboot).
QString RunMarkName(const QString& prefix) {
    return prefix + QStringLiteral("%1-%2.lock")
                        .arg(QCoreApplication::applicationPid())
                        .arg(QUuid::createUuid().toString(QUuid::Id128).left(8));
}

} // namespace

UserInstanceLock::UserInstanceLock(const QString& folder, const QString& userCode)
    : m_strFolder(folder), m_strPrefix(FilePrefix(folder, userCode)), m_strFile(RunMarkName(m_strPrefix)),
      m_lock(m_strFile) {
    // Only a mark of a process that no longer runs is stale, however old:
    // a long run must keep its mark.
    m_lock.setStaleLockTime(0);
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
        folder.entryList({prefix.fileName() + QStringLiteral("*.lock")}, QDir::Files | QDir::Hidden);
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
