/*
 * Implements the non-virtual parts of FrameDocument: the list of cloud keys this window locked,
 * and lock files beside project files that keep one window, across all runs on this computer, on a
 * file. Each hold is a shared QLockFile kept in a member, and dropping its last reference releases
 * it. A save first takes a hold on its target in the save slot, and EndSave moves that hold into
 * the file slot once the file is written, so HoldForSave must come before EndSave.
 */
#include "frame/FrameDocument.h"

#include "frame/ProjectView.h"

#include "cloud/RemoteInfo.h"
#include "fandata/Language.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>

QWidget* DocumentTemplate::CreateView(FrameDocument* document, QWidget* parent) {
    return new ProjectView(document, parent);
}

// Empty keys and keys already listed are ignored, so each key appears at most once.
void FrameDocument::AddLockedKey(const QString& key) {
    if (!key.isEmpty() && !m_lockedKeys.contains(key))
        m_lockedKeys << key;
}

// Returns the first key whose year and number, as SplitRemoteKey reads them, match. It also
// removes that key from the list, so a later call cannot release it twice.
QString FrameDocument::TakeLockedKey(int32_t year, int32_t number) {
    for (qsizetype i = 0; i < m_lockedKeys.size(); ++i) {
        const RemoteKeyParts parts = SplitRemoteKey(m_lockedKeys[i]);
        if (parts.year == year && parts.number == number)
            return m_lockedKeys.takeAt(i);
    }
    return QString();
}

namespace {

constexpr int kTextOpenElsewhere = 190465;

// The lock file sits hidden beside the file: "/p/a.txp" gives "/p/.a.txp.lock".
QString LockFileOf(const QString& path) {
    const QFileInfo info(path);
    return info.absoluteDir().filePath(QStringLiteral(".") + info.fileName() + QStringLiteral(".lock"));
}

std::shared_ptr<QLockFile> TryHold(const QString& path) {
    auto lock = std::make_shared<QLockFile>(LockFileOf(path));
    // Only the lock of a run that no longer goes on is stale, however old.
    lock->setStaleLockTime(0);
    // tryLock(0) does not wait: when another holder owns the lock the result is null at once, and
    // the unlocked object is dropped.
    return lock->tryLock(0) ? lock : nullptr;
}

// Holds `file` with `lock` (naming it `held`) unless that lock holds it
// already; false when a window of any run holds it.
bool HoldInto(const QString& file, std::shared_ptr<QLockFile>& lock, QString& held) {
    // Holding the same file again changes nothing. A different file gets a fresh lock, and the
    // previous lock is released when its last reference goes.
    if (lock && file == held)
        return true;
    if (!QFileInfo(file).absoluteDir().exists())
        return true; // no file there to share
    std::shared_ptr<QLockFile> taken = TryHold(file);
    if (!taken)
        return false;
    lock = std::move(taken);
    held = file;
    return true;
}

} // namespace

bool FrameDocument::HoldFile(const QString& path) {
    return HoldInto(QFileInfo(path).absoluteFilePath(), m_pFileLock, m_strHeldFile);
}

bool FrameDocument::HoldProjectFile(const QString& projectFile) {
    const QString file = QDir::cleanPath(QFileInfo(projectFile).absoluteFilePath());
    // When the project file is the window's own file, which is already held, it counts as held and
    // no second lock is taken on it.
    return file == QDir::cleanPath(m_strHeldFile) || HoldInto(file, m_pProjectLock, m_strProjectFile);
}

void FrameDocument::ReleaseProjectFile() {
    m_pProjectLock.reset();
    m_strProjectFile.clear();
}

void FrameDocument::ReleaseFile() {
    m_pFileLock.reset();
    m_strHeldFile.clear();
    ReleaseProjectFile();
}

bool FrameDocument::HoldForSave(const QString& path) {
    const QString canonical = QFileInfo(path).absoluteFilePath();
    // Any hold left from an earlier save is dropped before the new target is tried.
    m_strSaveFile = canonical;
    m_pSaveLock.reset();
    // Saving to the file already held shares that lock, so EndSave keeps it instead of locking the
    // file twice.
    if (m_pFileLock && canonical == m_strHeldFile) {
        m_pSaveLock = m_pFileLock;
        return true;
    }
    if (!QFileInfo(canonical).absoluteDir().exists())
        return true; // the save cannot write there; nothing to hold
    m_pSaveLock = TryHold(canonical);
    return m_pSaveLock != nullptr;
}

void FrameDocument::EndSave(bool written) {
    if (written && !m_strSaveFile.isEmpty()) {
        if (m_pSaveLock) {
            // Moving the save hold in replaces the old file lock, which is released unless the two
            // were the same object.
            m_pFileLock = std::move(m_pSaveLock);
            m_strHeldFile = m_strSaveFile;
        } else {
            // No hold was taken when the folder did not exist at HoldForSave, so the written file
            // is held now.
            HoldFile(m_strSaveFile);
        }
    }
    // When nothing was written the save hold is released here, except when it is the file lock
    // shared in HoldForSave.
    m_pSaveLock.reset();
    m_strSaveFile.clear();
}

std::shared_ptr<QLockFile> FrameDocument::HoldFileAside(const QString& path) {
    return TryHold(QFileInfo(path).absoluteFilePath());
}

QString FrameDocument::OpenElsewhereText(const CLanguage* language, const QString& path) {
    return TextOrEnglish(language, kTextOpenElsewhere,
                         "The project is open in another window of the program:") +
           QStringLiteral("\n") + QDir::toNativeSeparators(path);
}

bool FrameDocument::IsFileHeld(const QString& path) {
    if (!QFileInfo(path).absoluteDir().exists())
        return false;
    // A probe that succeeds is released at once as the temporary pointer goes, so the file is left
    // as it was; a failed probe means a lock holder exists.
    return TryHold(QFileInfo(path).absoluteFilePath()) == nullptr;
}
