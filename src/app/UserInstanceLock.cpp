#include "app/UserInstanceLock.h"

#include <QDir>

UserInstanceLock::UserInstanceLock(const QString& folder, const QString& userCode)
    : m_strFolder(folder), m_lock(FileName(folder, userCode)) {
    // Only a lock of a process that no longer runs is stale, however old:
    // a long run must keep its mark.
    m_lock.setStaleLockTime(0);
}

bool UserInstanceLock::Acquire() {
    if (m_lock.isLocked())
        return true;
    QDir().mkpath(m_strFolder);
    return m_lock.tryLock(0);
}

QString UserInstanceLock::FileName(const QString& folder, const QString& userCode) {
    // A user code is an agency code and digits; anything else is kept out
    // of the file name.
    QString safe = userCode;
    for (QChar& c : safe)
        if (!c.isLetterOrNumber() && c != u'-')
            c = u'_';
    return QDir(folder).filePath(QStringLiteral("brisanto-user-%1.lock").arg(safe));
}
