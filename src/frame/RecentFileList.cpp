/*
 * Keeps a bounded, newest-first list of file paths and mirrors it into numbered settings slots.
 * The constructor reads slots 0 to size-1, and every Add or Remove rewrites all the slots through
 * Write. Without a Settings object the list still works, but only in memory.
 */
#include "frame/RecentFileList.h"

#include "platform/ProfileKeys.h"

#include <QDir>
#include <QFileInfo>

RecentFileList::RecentFileList(Settings* settings, int size) : m_pSettings(settings), m_nSize(size) {
    if (!m_pSettings)
        return;
    for (int i = 0; i < m_nSize; ++i) {
        const QString path = m_pSettings->GetProfileString(QLatin1String(ProfileKeys::kRecentFileSection),
                                                           ProfileKeys::RecentFileKey(i));
        // Empty slots are skipped, so gaps close up: slots "a", "", "b" load as ["a", "b"].
        if (!path.isEmpty())
            m_files << path;
    }
}

// Canonical paths resolve links, but they are empty for a file that does not exist. The fallback
// compares cleaned absolute paths, so "dir/../p.prj" and "p.prj" still match when neither exists.
bool RecentFileList::SameFile(const QString& a, const QString& b) {
    const QString ca = QFileInfo(a).canonicalFilePath();
    if (!ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath())
        return true;
    return QDir::cleanPath(QFileInfo(a).absoluteFilePath()) ==
           QDir::cleanPath(QFileInfo(b).absoluteFilePath());
}

void RecentFileList::Add(const QString& path) {
    if (path.isEmpty() || m_nSize <= 0)
        return;
    // The loop walks backwards so removeAt never shifts an index still to be visited. Every
    // duplicate goes, not just the first.
    for (qsizetype i = m_files.size() - 1; i >= 0; --i)
        if (SameFile(m_files[i], path))
            m_files.removeAt(i);
    m_files.prepend(QFileInfo(path).absoluteFilePath());
    // With size 4 and four entries, the prepend makes five and the oldest is dropped.
    while (m_files.size() > m_nSize)
        m_files.removeLast();
    Write();
}

void RecentFileList::Remove(int index) {
    if (index < 0 || index >= m_files.size())
        return;
    m_files.removeAt(index);
    Write();
}

void RecentFileList::Write() const {
    if (!m_pSettings)
        return;
    // Every slot is written, so an entry that left the list leaves the settings too.
    for (int i = 0; i < m_nSize; ++i)
        m_pSettings->WriteProfileString(QLatin1String(ProfileKeys::kRecentFileSection),
                                        ProfileKeys::RecentFileKey(i), m_files.value(i));
}
