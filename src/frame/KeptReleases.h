#pragma once

#include <QString>
#include <QStringList>

// The cloud releases of this user's windows that the cloud did not get,
// written down in "cloud-releases.ini" beside the project files' sync record,
// so that neither the exit nor a crash loses them: they are sent when the
// cloud answers, at the exit, or at the next start. The runs of one user on
// one computer share the file; each change reads it again under a lock file.
class KeptReleases {
public:
    explicit KeptReleases(QString folder) : m_strFolder(std::move(folder)) {}

    QStringList Read() const;
    void Add(const QString& key);
    void Remove(const QStringList& keys);
    QString FilePath() const;

private:
    void Write(const QStringList& keys) const;
    QString ChangeLockPath() const;

    QString m_strFolder;
};
