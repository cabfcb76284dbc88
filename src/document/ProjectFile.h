#pragma once

#include <QByteArray>
#include <QString>

struct ProjectFields;

// Reading and writing .txp project files: the MFC archive of the project's
// fields, with nothing before or after it. A file that cannot be read in full
// leaves the target fields untouched and yields a message for the user.
class ProjectFile {
public:
    // Larger files are refused before they are read (a project of 100,000
    // kept fans is about 320 MB).
    static constexpr qint64 kMaxFileBytes = qint64(1) << 30;

    static QByteArray ToBytes(const ProjectFields& fields);
    // False with a reason (lower-case, no full stop) when the bytes are not a
    // whole project; fields are then unchanged.
    static bool FromBytes(const QByteArray& bytes, ProjectFields& fields, QString& reason);

    // False with a message naming the file. Writing replaces the file only
    // once the whole project is on disk, so a failed save keeps the old file.
    static bool Read(const QString& path, ProjectFields& fields, QString& message);
    static bool Write(const QString& path, const ProjectFields& fields, QString& message);
};
