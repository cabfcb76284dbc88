/*
 * Turns a ProjectFields into the bytes of a .txp file and back, and moves those bytes to and from
 * disk. Read opens the file, refuses anything that is not a regular file of at most kMaxFileBytes,
 * and passes the bytes to FromBytes. FromBytes loads into a fresh ProjectFields, so a throw leaves
 * the caller's fields whole, and repairs impossible values before handing them over. Write goes
 * through WriteProject, which saves through QSaveFile and, on failure, tells the cause from the
 * state of the file and its folder; WriteFailureText turns that cause into a sentence.
 */
#include "document/ProjectFile.h"

#include "document/ProjectFields.h"
#include "fandata/Language.h"
#include "platform/Archive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

QByteArray ProjectFile::ToBytes(const ProjectFields& fields) {
    CArchive ar;
    // The bytes StoreFields wrote are the whole file, with nothing added before or after them.
    fields.StoreFields(ar);
    return ar.Buffer();
}

bool ProjectFile::FromBytes(const QByteArray& bytes, ProjectFields& fields, QString& reason,
                            std::vector<ResetValue>* reset, CAdoConnection* units) {
    // Every saved field is read, so a new set of fields is as good a start as
    // the target and the target stays whole on failure.
    ProjectFields read;
    try {
        CArchive ar(bytes);
        // LoadFields throws CArchiveException on an early end or an oversized count, and `read` is
        // then dropped.
        read.LoadFields(ar);
    } catch (const CArchiveException& e) {
        // endOfFile means the bytes ran out; any other cause is a count or length beyond the bytes
        // left, so the wording differs.
        if (e.m_cause == CArchiveException::endOfFile)
            reason =
                QStringLiteral("the file is incomplete or damaged (%1)").arg(QString::fromUtf8(e.what()));
        else
            reason = QStringLiteral("the file is damaged (%1)").arg(QString::fromUtf8(e.what()));
        return false;
    }
    // A damaged value never reaches the selection or a dialog.
    std::vector<ResetValue> impossible = ResetImpossibleValues(read, units);
    // The check runs even without `reset`, because it also sets the values back.
    if (reset)
        *reset = std::move(impossible);
    // This is reached only after a full load and repair, so the target is replaced in one step.
    fields = std::move(read);
    return true;
}

bool ProjectFile::Read(const QString& path, ProjectFields& fields, QString& message,
                       std::vector<ResetValue>* reset, CAdoConnection* units) {
    const QString shown = QDir::toNativeSeparators(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        message = QStringLiteral("Cannot open the project %1: %2.").arg(shown, file.errorString());
        return false;
    }
    // A device or pipe has no size to check; a project is always a file.
    if (!QFileInfo(path).isFile() || file.size() > kMaxFileBytes) {
        // A file over kMaxFileBytes (1 GiB) is refused before readAll could load it.
        message = QStringLiteral("Cannot open the project %1: it is not a project file of a possible size.")
                      .arg(shown);
        return false;
    }
    const QByteArray bytes = file.readAll();
    // A read error is reported as such here, rather than showing up later as a damaged archive.
    if (file.error() != QFileDevice::NoError) {
        message = QStringLiteral("Cannot open the project %1: %2.").arg(shown, file.errorString());
        return false;
    }
    QString reason;
    // On false, FromBytes has left `fields` unchanged.
    if (!FromBytes(bytes, fields, reason, reset, units)) {
        message = QStringLiteral("Cannot open the project %1: %2.").arg(shown, reason);
        return false;
    }
    return true;
}

bool ProjectFile::Write(const QString& path, const ProjectFields& fields, QString& message) {
    // With a null language the message is in English; on success it is empty.
    const WriteFailure failure = WriteProject(path, fields);
    message = WriteFailureText(failure, path, nullptr);
    return failure == WriteFailure::None;
}

ProjectFile::WriteFailure ProjectFile::WriteProject(const QString& path, const ProjectFields& fields) {
    const QByteArray bytes = ToBytes(fields);
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and replaces `path` only on commit, so a short write or
    // a failed commit keeps the old file.
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return WriteFailure::None;
    // The reason is told from the file and its folder, not from the file
    // class's text, which comes in the system's language.
    const QFileInfo info(path);
    // The causes are tested in this order: a read-only existing file, then a missing or unwritable
    // folder; anything else counts as an incomplete write.
    if (info.exists() && !info.isWritable())
        return WriteFailure::ReadOnlyFile;
    const QFileInfo folder(info.absolutePath());
    if (!folder.isDir() || !folder.isWritable())
        return WriteFailure::Folder;
    return WriteFailure::Incomplete;
}

namespace {

// These ids are looked up in the language table; the English text beside each is used when no
// language is given.
constexpr int kTextCannotSave = 190846;
constexpr int kTextReadOnlyFile = 190847;
constexpr int kTextFolderNotWritable = 190848;
constexpr int kTextIncomplete = 190849;

} // namespace

QString ProjectFile::WriteFailureText(WriteFailure failure, const QString& path, const CLanguage* language) {
    QString reason;
    switch (failure) {
    case WriteFailure::None:
        return QString();
    case WriteFailure::ReadOnlyFile:
        reason = TextOrEnglish(language, kTextReadOnlyFile, "the file is read-only.");
        break;
    case WriteFailure::Folder:
        reason = TextOrEnglish(language, kTextFolderNotWritable,
                               "its folder does not exist or cannot be written.");
        break;
    case WriteFailure::Incomplete:
        reason = TextOrEnglish(language, kTextIncomplete,
                               "it could not be written completely (the disk may be full).");
        break;
    }
    // %1 is the path with native separators, %2 the reason chosen above.
    return TextOrEnglish(language, kTextCannotSave, "The project cannot be saved to %1: %2")
        .arg(QDir::toNativeSeparators(path), reason);
}
