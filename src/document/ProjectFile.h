#pragma once

#include "document/ProjectValueCheck.h"

#include <QByteArray>
#include <QString>
#include <vector>

class CLanguage;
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
    // whole project; fields are then unchanged. A value no project can hold
    // is set to a new project's value and named in `reset` (when given);
    // `units` as for ResetImpossibleValues.
    static bool FromBytes(const QByteArray& bytes, ProjectFields& fields, QString& reason,
                          std::vector<ResetValue>* reset = nullptr, CAdoConnection* units = nullptr);

    // False with a message naming the file. Writing replaces the file only
    // once the whole project is on disk, so a failed save keeps the old file.
    static bool Read(const QString& path, ProjectFields& fields, QString& message,
                     std::vector<ResetValue>* reset = nullptr, CAdoConnection* units = nullptr);
    static bool Write(const QString& path, const ProjectFields& fields, QString& message);

    // Why a write failed, told apart by what the user can do about it.
    enum class WriteFailure { None, ReadOnlyFile, Folder, Incomplete };
    static WriteFailure WriteProject(const QString& path, const ProjectFields& fields);
    // The sentence for a failed write of that file, in the language given
    // (English without one).
    static QString WriteFailureText(WriteFailure failure, const QString& path, const CLanguage* language);
};
