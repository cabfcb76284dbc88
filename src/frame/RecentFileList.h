#pragma once

#include <QString>
#include <QStringList>

class Settings;

// The most recently opened or saved project files, newest first, kept in the
// settings (ProfileKeys::RecentFileKey, the names the Windows program used)
// so they survive a restart.
class RecentFileList {
public:
    // Reads the kept list; without settings the list lives for the run only.
    RecentFileList(Settings* settings, int size);

    int Size() const { return m_nSize; }
    const QStringList& Files() const { return m_files; }

    // Puts path first; an entry for the same file moves up, the oldest
    // entry falls off beyond the list's size.
    void Add(const QString& path);
    // Takes entry index out (a file that is gone).
    void Remove(int index);

private:
    static bool SameFile(const QString& a, const QString& b);
    void Write() const;

    Settings* m_pSettings;
    int m_nSize;
    QStringList m_files;
};
