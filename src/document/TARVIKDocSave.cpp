// The Save and Save As commands: numbered saves with their backup copies,
// and the standard save when the project gets no number.
#include "document/DocumentPrompts.h"
#include "document/OpenProjects.h"
#include "document/TARVIKDoc.h"
#include "fandata/Language.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

QString CTARVIKDoc::ProjectFilePath() const {
    return DocPath() + QStringLiteral("Project/Local-%1.txp").arg(m_strProjectCode);
}

QString CTARVIKDoc::ProjectBackupPath() const {
    return DocPath() + QStringLiteral("Project/Backup-%1.txp").arg(m_strProjectCode);
}

QString CTARVIKDoc::SaveAsBackupPath() const {
    return DocPath() + QStringLiteral("Backup/Local-%1.txp").arg(m_strProjectCode);
}

namespace {

// Two names of one file (the file may not exist yet).
bool SameFile(const QString& a, const QString& b) {
    const QFileInfo x(a), y(b);
    if (x.exists() && y.exists())
        return x.canonicalFilePath() == y.canonicalFilePath();
    return QDir::cleanPath(x.absoluteFilePath()) == QDir::cleanPath(y.absoluteFilePath());
}

// The project as it was before a save stored the typed values into it: put
// back unless the save wrote the file, so a save the user cancelled (or one
// that failed) leaves the project exactly as it found it.
class SaveAttempt {
public:
    explicit SaveAttempt(CTARVIKDoc& doc)
        : m_doc(doc), m_fields(static_cast<const ProjectFields&>(doc)), m_modified(doc.IsModified()) {}
    ~SaveAttempt() {
        if (m_written)
            return;
        static_cast<ProjectFields&>(m_doc) = m_fields;
        if (m_doc.IsModified() != m_modified)
            m_doc.SetModifiedFlag(m_modified);
    }
    bool Done(bool written) {
        m_written = written;
        return written;
    }
    SaveAttempt(const SaveAttempt&) = delete;
    SaveAttempt& operator=(const SaveAttempt&) = delete;

private:
    CTARVIKDoc& m_doc;
    const ProjectFields m_fields;
    const bool m_modified;
    bool m_written = false;
};

} // namespace

bool CTARVIKDoc::SaveProject() {
    SaveAttempt attempt(*this);
    return attempt.Done(SaveProjectSteps());
}

bool CTARVIKDoc::SaveProjectAs() {
    SaveAttempt attempt(*this);
    return attempt.Done(SaveProjectAsSteps());
}

bool CTARVIKDoc::SaveProjectSteps() {
    UpdateAllViews(HINT_SAVE_CONTROLS);
    if (!m_context.prompts || !m_context.prompts->ChiediSave(*this))
        return false;

    const int32_t formerNumber = m_nProjectNumber;
    const int32_t formerYear = m_nProjectYear;
    const QString formerCode = m_strProjectCode;
    // A numbered project saves to the file it was opened from or last saved
    // to: a copy opened from another folder, or the project's backup, never
    // writes over the project's own file, which may hold a revision the
    // cloud has not got. Only a project numbered now takes its numbered name.
    const QString openedFile = m_nProjectNumber > 0 ? m_strPathName : QString();
    if (m_nProjectNumber <= 0) {
        m_nProjectYear = CurrentYear();
        if (!RequestProjectNumber(m_nProjectNumber)) {
            ShowMessage(UiText(kTextNoCounter));
            return DoFileSave();
        }
        m_strProjectCode = ProjectCode(m_nProjectYear, m_nProjectNumber);
    }
    // A numbered project is saved under its name even while the cloud is
    // away: the main window uploads it, or says why not and uploads it later.
    const QString file = NumberedSaveFile(openedFile, ProjectFilePath());
    // The backup beside the project's own file keeps the revision a save of
    // that file replaced; a save of another file leaves it alone.
    const QString backup = SameFile(file, ProjectFilePath()) ? ProjectBackupPath() : QString();
    if (!SaveNumbered(file, backup, BackupOf::FormerRevision)) {
        // Nothing was written: the project stays as it was before the save.
        m_nProjectNumber = formerNumber;
        m_nProjectYear = formerYear;
        m_strProjectCode = formerCode;
        return false;
    }
    emit ProjectMessage(PROJECT_MESSAGE_UPLOAD, 0);
    return true;
}

QString CTARVIKDoc::NumberedSaveFile(const QString& openedFile, const QString& projectFile) {
    return openedFile.isEmpty() ? projectFile : openedFile;
}

bool CTARVIKDoc::SaveProjectAsSteps() {
    UpdateAllViews(HINT_SAVE_CONTROLS);
    const int32_t keptNumber = m_nProjectNumber;
    const int32_t keptYear = m_nProjectYear;
    const QString keptCode = m_strProjectCode;
    // The dialog shows that a new number is coming.
    m_nProjectNumber = -1;
    if (!m_context.prompts || !m_context.prompts->ChiediSave(*this)) {
        m_nProjectNumber = keptNumber;
        return false;
    }

    m_nProjectYear = CurrentYear();
    if (!RequestProjectNumber(m_nProjectNumber)) {
        m_nProjectNumber = keptNumber;
        m_nProjectYear = keptYear;
        ShowMessage(UiText(kTextNoCounter));
        return DoFileSave(true);
    }
    m_strProjectCode = ProjectCode(m_nProjectYear, m_nProjectNumber);
    if (!SaveNumbered(ProjectFilePath(), SaveAsBackupPath(), BackupOf::SavedFile)) {
        m_nProjectNumber = keptNumber;
        m_nProjectYear = keptYear;
        m_strProjectCode = keptCode;
        return false;
    }
    emit ProjectMessage(PROJECT_MESSAGE_UPLOAD, 0);
    if (keptNumber > 0)
        emit ProjectMessage(keptYear & 0xFFFF, keptNumber);
    return true;
}

bool CTARVIKDoc::DoFileSave(bool saveAs) {
    if (!saveAs && !m_strPathName.isEmpty())
        return DoSave(m_strPathName);
    QString proposed = m_strPathName;
    if (proposed.isEmpty())
        proposed = DocPath() + QStringLiteral("Project/") +
                   (GetTitle().isEmpty() ? QStringLiteral("Project") : GetTitle()) + QStringLiteral(".txp");
    const QString path = m_context.prompts ? m_context.prompts->AskSaveFileName(proposed) : QString();
    return !path.isEmpty() && DoSave(path);
}

bool CTARVIKDoc::DoSave(const QString& path) {
    // Two open projects on one file would write over each other's work.
    if (const QString holder =
            m_context.openProjects ? m_context.openProjects->HolderOf(path, *this) : QString();
        !holder.isEmpty()) {
        ShowMessage(TextOrEnglish(m_context.language, kTextFileOfOpenProject,
                                  "The file %1 belongs to the open project %2: it is not written over. "
                                  "Close that project first, or choose another file.")
                        .arg(QDir::toNativeSeparators(path), holder));
        return false;
    }
    // Nor may a window of another run of the program have it open; from its
    // first save on, the project's window holds the file it saves to.
    if (m_context.openProjects && !m_context.openProjects->HoldForSave(path, *this)) {
        ShowMessage(TextOrEnglish(m_context.language, kTextFileOpenInAnotherRun,
                                  "The file %1 is open in another window of the program: it is not "
                                  "written over. Close it there first, or choose another file.")
                        .arg(QDir::toNativeSeparators(path)));
        return false;
    }
    const bool written = OnSaveDocument(path);
    if (written)
        SetPathName(path, true);
    if (m_context.openProjects)
        m_context.openProjects->SaveEnded(*this, written);
    return written;
}

bool CTARVIKDoc::SaveNumbered(const QString& path, const QString& backupPath, BackupOf backup) {
    // The document folders are made at start-up; a project saved before that
    // (or after the folder was removed) must not fail for want of them.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // The backup beside the file keeps the revision this save replaces: it
    // changes only once the save has really put different bytes in the
    // file's place, so a refused or failed save, or one without a change,
    // leaves the earlier revision in it.
    QByteArray former;
    if (backup == BackupOf::FormerRevision && !backupPath.isEmpty()) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            former = file.readAll();
    }
    if (!DoSave(path))
        return false;
    if (backupPath.isEmpty())
        return true;
    if (backup == BackupOf::SavedFile) {
        CopyBackup(path, backupPath);
    } else if (!former.isEmpty()) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly) || file.readAll() != former)
            WriteBackup(former, backupPath);
    }
    return true;
}

void CTARVIKDoc::WriteBackup(const QByteArray& revision, const QString& backupPath) const {
    QDir().mkpath(QFileInfo(backupPath).absolutePath());
    QSaveFile file(backupPath);
    if (!file.open(QIODevice::WriteOnly) || file.write(revision) != revision.size() || !file.commit())
        ShowMessage(TextOrEnglish(m_context.language, kTextBackupNotWritten,
                                  "The backup copy %1 of the project could not be written.")
                        .arg(QDir::toNativeSeparators(backupPath)));
}

void CTARVIKDoc::CopyBackup(const QString& path, const QString& backupPath) const {
    // The backup folder may not exist yet (nothing creates "Backup" at
    // start-up); a copy that still fails is reported, not lost silently.
    QFile file(path);
    WriteBackup(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray(), backupPath);
}
