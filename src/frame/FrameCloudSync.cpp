#include "frame/FrameCloudSync.h"

#include "app/UserInstanceLock.h"
#include "cloud/CloudSyncRecord.h"
#include "cloud/CloudTimings.h"
#include "document/DocumentFolder.h"
#include "fandata/Language.h"
#include "frame/FrameDocument.h"
#include "platform/Format.h"
#include "platform/MessageSink.h"
#include "platform/ProfileKeys.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>

namespace {

// Interface texts of the cloud synchronisation.
constexpr int kTextLockFailed = 190180;
constexpr int kTextBlobNotFound = 190240;
constexpr int kTextLocalChanges = 190300;
constexpr int kTextUploadOrTake = 190301;
constexpr int kTextUploadLocal = 190302;
constexpr int kTextTakeCloud = 190303;
constexpr int kTextNotWritten = 190304;
constexpr int kTextSavedLocallyOnly = 190305;
constexpr int kTextHeldByAnother = 190306;
constexpr int kTextUploadLater = 190307;
constexpr int kTextNotUploaded = 190308;
constexpr int kTextBothChanged = 190460;
constexpr int kTextSavedBy = 190461;
constexpr int kTextCloudKeptAs = 190462;
constexpr int kTextLocalKeptAs = 190463;
constexpr int kTextNewerInCloud = 190464;
constexpr int kTextReleaseFailed = 190466;
constexpr int kTextCloudFailed = 190467;
constexpr int kTextCloudAwayOpenLocal = 190470;
constexpr int kTextLockLater = 190471;
constexpr int kTextRefusedRetryLater = 190841;
constexpr int kTextAwayAtClose = 190842;
constexpr int kTextRefusedAtClose = 190843;
constexpr int kTextNotInCloudAnyMore = 190844;
constexpr int kTextNotRead = 190845;
constexpr int kTextCloudCopyNotKept = 190851;
constexpr int kTextFormerNotKept = 190852;
constexpr int kTextNotMadeFrom = 190853;
constexpr int kTextOtherProjectOpen = 190854;

// The offer id of the projects this program writes.
constexpr int32_t kOfferId = 1;

// A name beside `path` that no file has yet: the path itself, or the path
// with "-2", "-3", ... before its suffix.
QString FreeName(const QString& path);

// Puts `fetched` in the place of `local`, whose revision becomes `backup`.
// The local file steps aside first, under a name no file has (a revision an
// earlier replace had to leave aside is never deleted), and the earlier
// backup gives way only once the new copy is in place, so a rename that
// fails half-way leaves the local file and its backup where they were.
// `formerAt` tells where the local file's revision is at the end: the
// backup, or its aside name when the backup did not take it (empty when
// there was no local file).
bool ReplaceKeepingBackup(const QString& local, const QString& fetched, const QString& backup,
                          QString& formerAt) {
    formerAt.clear();
    const QString aside = FreeName(local + QStringLiteral(".prev"));
    const bool hadLocal = QFileInfo::exists(local);
    if (hadLocal && !QFile::rename(local, aside)) {
        QFile::remove(fetched);
        return false;
    }
    if (!QFile::rename(fetched, local)) {
        if (hadLocal)
            QFile::rename(aside, local);
        QFile::remove(fetched);
        return false;
    }
    if (hadLocal) {
        QFile::remove(backup);
        formerAt = QFile::rename(aside, backup) ? backup : aside;
    }
    return true;
}

// A name beside `path` that no file has yet: the path itself, or the path
// with "-2", "-3", ... before its suffix.
QString FreeName(const QString& path) {
    const QFileInfo info(path);
    QString candidate = path;
    for (int n = 2; QFileInfo::exists(candidate); ++n)
        candidate =
            info.dir().filePath(info.completeBaseName() + QStringLiteral("-%1.").arg(n) + info.suffix());
    return candidate;
}

QString Native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// The project's key a sync record names for that year and number; empty
// when it names none.
QString KeyOfRecord(const CloudSyncRecord& record, int32_t year, int32_t number) {
    // A record names the project's key; one written before it did names the
    // blob, whose name begins with the key.
    const QString key = record.key.isEmpty() ? record.blobName.section(u'.', 0, 0) : record.key;
    const RemoteKeyParts k = SplitRemoteKey(key);
    if (key.isEmpty() || RemoteProjectKey(k.agency, k.user, k.year, k.number, k.offerId) != key ||
        k.year != year || k.number != number)
        return QString();
    return key;
}

bool SameFile(const QString& a, const QString& b) {
    return QDir::cleanPath(QFileInfo(a).absoluteFilePath()) ==
           QDir::cleanPath(QFileInfo(b).absoluteFilePath());
}

} // namespace

FrameCloudSync::FrameCloudSync(const FrameContext& context, FrameCloud& noCloud, ProjectWindows windows)
    : m_context(context), m_noCloud(noCloud), m_windows(std::move(windows)), m_kept(ProjectFolder()) {
    // Releases an earlier run kept wait for the start-up's cloud steps.
    m_pendingReleases = m_kept.Read();
    m_pendingRetry.setInterval(CloudTimings::kQuietPauseMs);
    // Nobody waits for this retry: a cloud that is away gets only a moment.
    QObject::connect(&m_pendingRetry, &QTimer::timeout, [this] {
        if (!CanSend())
            return;
        AdoptKeptReleases();
        DropReleasesOfOpenWindows();
        if (HasPending() && Cloud()->AnswersAtOnce())
            SendNow();
    });
    // A run of this user that ended without its exit is looked for now and
    // then as well, so the projects it held are freed while this run goes on.
    if (m_context.runMark) {
        m_endedRunCheck.setInterval(CloudTimings::kQuietPauseMs);
        QObject::connect(&m_endedRunCheck, &QTimer::timeout, [this] { FreeLocksOfEndedRuns(); });
        m_endedRunCheck.start();
    }
}

QString FrameCloudSync::UiText(int id, const char* english) const {
    return TextOrEnglish(m_context.language, id, english);
}

void FrameCloudSync::ShowMessage(const QString& text) const {
    ShowMessageTo(m_context.messages, text);
}

int32_t FrameCloudSync::User() const {
    return ProfileKeys::kUserId.Get(m_context.settings);
}

QString FrameCloudSync::Agency() const {
    return ProfileKeys::kAgency.Get(m_context.settings);
}

QString FrameCloudSync::ProjectFolder() const {
    return DocumentFolderPath(m_context.settings) + QStringLiteral("Project");
}

QString FrameCloudSync::NumberedProjectFile(const char* prefix, int32_t year, int32_t number) const {
    return QDir(ProjectFolder()).filePath(QFormat("%s-%d-%d.txp", prefix, year, number));
}

QString FrameCloudSync::WithHolder(const QString& text, int32_t holder) const {
    const LockHolderTexts texts{UiText(LockHolderTexts::kLockedById, LockHolderTexts::kLockedBy),
                                UiText(LockHolderTexts::kUnknownUserId, LockHolderTexts::kUnknownUser)};
    return WithLockHolder(text, holder, IsLockHolder(holder) ? Cloud()->UserName(holder) : QString(), texts);
}

QString FrameCloudSync::UserLabel(int32_t user) const {
    const QString name = IsLockHolder(user) ? Cloud()->UserName(user) : QString();
    return name.isEmpty() ? UiText(LockHolderTexts::kUnknownUserId, LockHolderTexts::kUnknownUser).arg(user)
                          : name;
}

QString FrameCloudSync::CloudFailureText(const QString& what) const {
    return what + QStringLiteral("\n") +
           UiText(kTextCloudFailed, "The cloud could not complete the request (%1).")
               .arg(Cloud()->LastError().trimmed());
}

// --- Open from the cloud ----------------------------------------------------

bool FrameCloudSync::OpenFromCloud(QWidget* parent) {
    FrameCloud* cloud = Cloud();
    if (!cloud->IsAvailable()) {
        // Without an account the command is the ordinary File Open.
        if (cloud->IsConfigured())
            ShowMessage(
                UiText(kTextCloudAwayOpenLocal,
                       "The cloud cannot be reached: a project saved on this computer can be opened."));
        return false;
    }
    SendPendingReleases();
    // Nothing is sent while the open runs: its dialog and its question run
    // event loops, in which a release would free the lock the open holds.
    ++m_nOpening;
    const auto opened = qScopeGuard([this] {
        --m_nOpening;
        m_openingKey.clear();
        DropReleasesOfOpenWindows();
        RecordHolds();
    });
    OpenState s;
    // Open in a window of another run of the program: a window of this run
    // is shown instead.
    const ProjectOpenTest isOpen = [this](int32_t year, int32_t number) {
        const QString file = NumberedProjectFile("Local", year, number);
        return FrameDocument::IsFileHeld(file) && !(m_windows.find && m_windows.find(file));
    };
    const bool chosen = cloud->ChooseRemoteProject(parent, s.chosen, isOpen);
    // A lock the dialog gave back whose release did not get through.
    for (const QString& key : cloud->TakeUnsentReleases())
        KeepForLater(key);
    if (!chosen)
        return true;
    s.local = NumberedProjectFile("Local", s.chosen.year, s.chosen.projectNumber);
    s.backup = NumberedProjectFile("Backup", s.chosen.year, s.chosen.projectNumber);
    s.fetched = s.local + QStringLiteral(".cloud");
    s.lockTaken = IsLockHolder(User()) && s.chosen.lockHolder == User();
    if (s.lockTaken) {
        m_openingKey = s.chosen.key;
        RecordHolds();
    }
    // A project already open in a tab is shown as it is: its file is never
    // replaced under the open document, whose next save would write it back.
    if (FrameDocument* open = m_windows.show ? m_windows.show(s.local) : nullptr) {
        // The file is another owner's project of that year and number: its
        // window keeps that project and its lock.
        if (!open->CloudKey().isEmpty() && open->CloudKey() != s.chosen.key) {
            ShowMessage(UiText(kTextOtherProjectOpen, "The file %1 is open with another project of the same "
                                                      "year and number: close it before opening this "
                                                      "project from the cloud.")
                            .arg(Native(s.local)));
            GiveBackLock(s);
            return true;
        }
        AdoptOpenProject(open, s);
        return true;
    }
    QDir().mkpath(QFileInfo(s.local).absolutePath());
    // Nothing replaces a file a window of another run has open (its next
    // save would write the old content over the new revision): the file is
    // held from here until its window takes it.
    s.fileHold = FrameDocument::HoldFileAside(s.local);
    if (!s.fileHold) {
        ShowMessage(FrameDocument::OpenElsewhereText(m_context.language, s.local));
        GiveBackLock(s);
        return true;
    }
    if (!TakeLock(s) || !FetchCloudCopy(s))
        return true;
    if (!PutCloudCopyInPlace(s))
        return true;
    s.fileHold.reset();
    OpenInWindow(s);
    return true;
}

bool FrameCloudSync::TakeLock(OpenState& s) {
    // A project nobody holds is locked for the user before it is fetched;
    // without a configured user it is opened without a lock.
    if (IsLockHolder(s.chosen.lockHolder) || !IsLockHolder(User()))
        return true;
    if (!Cloud()->LockProject(s.chosen.key, User())) {
        ShowMessage(
            WithHolder(UiText(kTextLockFailed, "Unable to lock the project."), Cloud()->LastFailureHolder()));
        return false;
    }
    s.lockTaken = true;
    m_openingKey = s.chosen.key;
    RecordHolds();
    return true;
}

void FrameCloudSync::GiveBackLock(const OpenState& s) {
    if (s.lockTaken && !Cloud()->UnlockProject(s.chosen.key, User()))
        KeepForLater(s.chosen.key);
}

bool FrameCloudSync::FetchCloudCopy(OpenState& s) {
    FrameCloud* cloud = Cloud();
    // The listing may be older than another user's save, which replaced the
    // file it names: the entity read now names the current one.
    if (!cloud->ReadProjectState(s.chosen.key, s.cloud)) {
        ShowMessage(
            cloud->LastFailureIsNotFound()
                ? UiText(kTextNotInCloudAnyMore, "The project is no longer in the cloud.")
                : CloudFailureText(UiText(kTextNotRead, "The project could not be read from the cloud.")));
        GiveBackLock(s);
        return false;
    }
    QFile::remove(s.fetched);
    const QString container = QStringLiteral("txp") + cloud->BranchId();
    if (!cloud->DownloadProjectFile(s.fetched, s.cloud.blobName, container)) {
        const QString notThere = UiText(kTextBlobNotFound, "The project file is not in the cloud.");
        ShowMessage(cloud->LastFailureIsBlobNotFound() ? notThere : CloudFailureText(notThere));
        GiveBackLock(s);
        return false;
    }
    return true;
}

bool FrameCloudSync::PutCloudCopyInPlace(OpenState& s) {
    // A local file that already holds the cloud copy stays as it is, and so
    // does its backup (the earlier revision).
    const QByteArray localSum = CloudSyncRecord::Checksum(s.local);
    if (!localSum.isEmpty() && localSum == CloudSyncRecord::Checksum(s.fetched)) {
        QFile::remove(s.fetched);
        RecordMatch(s.local, s.cloud, s.chosen.key);
        return true;
    }
    if (QFileInfo::exists(s.local) && CloudSyncRecord::ChangedSinceSync(s.local)) {
        // Both sides changed when the cloud's revision is not the one the
        // local file last matched (or it never matched one).
        const bool conflict = CloudSyncRecord::Read(s.local).blobName != s.cloud.blobName;
        // The local revision an answer replaces is kept under a name no file
        // has yet and no save writes (a save's backup is "Backup-..."): an
        // earlier question's kept revision is never written over.
        s.backup = FreeName(NumberedProjectFile("Kept", s.chosen.year, s.chosen.projectNumber));
        QString keptCloudCopy;
        const Choice choice = AskWhichToKeep(s, conflict, keptCloudCopy);
        if (choice == Choice::Cancel) {
            QFile::remove(s.fetched);
            GiveBackLock(s);
            return false;
        }
        if (choice == Choice::UploadLocal) {
            // The revision the upload replaces stays on this computer, as
            // the question said, or nothing is uploaded.
            if (conflict && !QFile::rename(s.fetched, keptCloudCopy)) {
                QFile::remove(s.fetched);
                ShowMessage(
                    UiText(kTextCloudCopyNotKept,
                           "The cloud revision could not be kept on this computer as %1, so the local "
                           "project was not uploaded and nothing was opened.")
                        .arg(Native(keptCloudCopy)));
                GiveBackLock(s);
                return false;
            }
            QFile::remove(s.fetched);
            // The answer holds until an upload matches the file again.
            CloudSyncRecord::WriteUploadOver(s.local, s.cloud.blobName);
            s.fileHold.reset();
            FrameDocument* doc = m_windows.open ? m_windows.open(s.local) : nullptr;
            if (!doc) {
                GiveBackLock(s);
                return false;
            }
            AdoptOpenProject(doc, s);
            CloudProjectRecord record = UploadRecord(doc);
            record.basedOnBlob = s.cloud.blobName;
            if (Cloud()->AddProject(record, doc->PathName()))
                UploadDone(doc, record, 2);
            else
                UploadFailed(doc, record, false);
            return false;
        }
    }
    QString formerAt;
    if (!ReplaceKeepingBackup(s.local, s.fetched, s.backup, formerAt)) {
        ShowMessage(UiText(kTextNotWritten, "The project could not be written to %1.").arg(Native(s.local)));
        GiveBackLock(s);
        return false;
    }
    // The earlier local file is where the user was told it would be, or
    // the user learns where it is.
    if (!formerAt.isEmpty() && formerAt != s.backup)
        ShowMessage(UiText(kTextFormerNotKept, "The earlier local file could not be kept as %1: it is at %2.")
                        .arg(Native(s.backup), Native(formerAt)));
    RecordMatch(s.local, s.cloud, s.chosen.key);
    return true;
}

FrameCloudSync::Choice FrameCloudSync::AskWhichToKeep(const OpenState& s, bool conflict,
                                                      QString& keptCloudCopy) {
    QString text;
    if (conflict) {
        keptCloudCopy = FreeName(NumberedProjectFile("Cloud", s.chosen.year, s.chosen.projectNumber));
        const QDateTime saved = s.cloud.savedAt.ToQDateTime();
        text = UiText(kTextBothChanged, "Project %1-%2 was changed both on this computer and in the cloud "
                                        "since they last matched:")
                   .arg(s.chosen.year)
                   .arg(s.chosen.projectNumber) +
               QStringLiteral("\n") + Native(s.local) + QStringLiteral("\n") +
               UiText(kTextSavedBy, "The cloud revision was saved by %1 on %2.")
                   .arg(UserLabel(s.cloud.lastUser), QLocale().toString(saved, QLocale::ShortFormat)) +
               QStringLiteral("\n\n") +
               UiText(kTextCloudKeptAs,
                      "If you upload the local project, the cloud revision is kept on this computer as %1.")
                   .arg(Native(keptCloudCopy)) +
               QStringLiteral("\n") +
               UiText(kTextLocalKeptAs, "If you take the cloud copy, the local file is kept as %1.")
                   .arg(Native(s.backup));
    } else {
        text =
            UiText(kTextLocalChanges, "Project %1-%2 on this computer has changes that are not in the cloud:")
                .arg(s.chosen.year)
                .arg(s.chosen.projectNumber) +
            QStringLiteral("\n") + Native(s.local) + QStringLiteral("\n\n") +
            UiText(kTextUploadOrTake, "Upload the local project to the cloud, or take the cloud copy (the "
                                      "local file is then kept as %1)?")
                .arg(Native(s.backup));
    }
    // Where another user's revision is at stake no answer is the default.
    const FrameContext::LocalOrCloud safeDefault =
        conflict ? FrameContext::LocalOrCloud::Cancel : FrameContext::LocalOrCloud::UploadLocal;
    FrameContext::LocalOrCloud answer = FrameContext::LocalOrCloud::Cancel;
    if (m_context.chooseLocalOrCloud) {
        answer = m_context.chooseLocalOrCloud(nullptr, FrameContext::LocalOrCloudQuestion{text, safeDefault});
    } else {
        QMessageBox box(QMessageBox::Question, QStringLiteral("Brisanto"), text);
        QPushButton* upload =
            box.addButton(UiText(kTextUploadLocal, "Upload the local project"), QMessageBox::AcceptRole);
        QPushButton* take =
            box.addButton(UiText(kTextTakeCloud, "Take the cloud copy"), QMessageBox::DestructiveRole);
        QPushButton* cancel = box.addButton(QMessageBox::Cancel);
        box.setDefaultButton(conflict ? cancel : upload);
        box.setEscapeButton(cancel);
        box.exec();
        answer = box.clickedButton() == upload ? FrameContext::LocalOrCloud::UploadLocal
                 : box.clickedButton() == take ? FrameContext::LocalOrCloud::TakeCloud
                                               : FrameContext::LocalOrCloud::Cancel;
    }
    switch (answer) {
    case FrameContext::LocalOrCloud::UploadLocal:
        return Choice::UploadLocal;
    case FrameContext::LocalOrCloud::TakeCloud:
        return Choice::TakeCloud;
    default:
        return Choice::Cancel;
    }
}

void FrameCloudSync::OpenInWindow(const OpenState& s) {
    FrameDocument* doc = m_windows.open ? m_windows.open(s.local) : nullptr;
    if (!doc) {
        // Nothing is open whose close would release the lock.
        GiveBackLock(s);
        return;
    }
    AdoptOpenProject(doc, s);
}

void FrameCloudSync::AdoptOpenProject(FrameDocument* doc, const OpenState& s) {
    // The window works on the cloud's project: its saves go to that key and
    // its close releases the lock this open holds.
    doc->SetCloudKey(s.chosen.key);
    if (s.lockTaken)
        doc->AddLockedKey(s.chosen.key);
}

void FrameCloudSync::RecordMatch(const QString& path, const RemoteProjectState& state, const QString& key) {
    CloudSyncRecord::Write(path, state.etag, state.blobName, key);
}

// --- Upload ------------------------------------------------------------------

CloudProjectRecord FrameCloudSync::UploadRecord(FrameDocument* doc) const {
    CloudProjectRecord record;
    const int32_t user = User();
    record.year = doc->ProjectYear();
    record.projectNumber = doc->ProjectNumber();
    record.userId = user;
    record.lockHolder = user;
    record.lastUser = user;
    record.agencyCode = Agency();
    // A project opened from the cloud keeps its owner: the save goes back to
    // the key it came from.
    if (const RemoteKeyParts opened = SplitRemoteKey(doc->CloudKey());
        !doc->CloudKey().isEmpty() && opened.year == record.year && opened.number == record.projectNumber) {
        record.agencyCode = opened.agency;
        record.userId = opened.user;
    }
    record.offerId = kOfferId;
    record.offerNumberText = QString::number(doc->ProjectNumber());
    record.customer = doc->Customer();
    record.reference = doc->Reference();
    record.revision = doc->Revision();
    record.destinationAgency = doc->DestinationAgency();
    record.orderStatus = 0;
    record.offerDate = QDateTime::currentDateTime();
    // The upload replaces only the cloud revision the file last matched, or
    // the one the user chose to replace with it.
    record.basedOnBlob = CloudSyncRecord::Read(doc->PathName()).UploadBase();
    return record;
}

void FrameCloudSync::Upload(FrameDocument* doc, short code) {
    Upload(doc, code, false);
}

void FrameCloudSync::Upload(FrameDocument* doc, short code, bool atClose) {
    if (!doc || (code != 2 && code != 4 && code != 5))
        return;
    if (doc->PathName().isEmpty())
        return;
    // Without a cloud account every save is a local one, and nothing is
    // said about an upload.
    if (!Cloud()->IsConfigured()) {
        doc->SetCloudResult(-1);
        return;
    }
    SendPendingReleases();
    const CloudProjectRecord record = UploadRecord(doc);
    if (Cloud()->AddProject(record, doc->PathName()))
        UploadDone(doc, record, code);
    else
        UploadFailed(doc, record, atClose);
    // An upload whose answer never came may have written this user as the
    // holder: the window waits for that lock as for one it claimed, and
    // releases it if it leaves the project first (a project never written,
    // or held by another user, has nothing of ours to release).
    if (doc->UploadPending() && IsLockHolder(record.lockHolder))
        WaitForLock(doc, RemoteProjectKey(record.agencyCode, record.userId, record.year, record.projectNumber,
                                          record.offerId));
    RecordHolds();
}

void FrameCloudSync::UploadDone(FrameDocument* doc, const CloudProjectRecord& record, short code) {
    const QString key =
        RemoteProjectKey(record.agencyCode, record.userId, record.year, record.projectNumber, record.offerId);
    doc->SetCloudKey(key);
    doc->SetCloudResult(code == 4 ? 2 : 1);
    doc->SetUploadPending(false);
    // An upload writes the uploader as the project's holder.
    if (IsLockHolder(record.lockHolder))
        doc->AddLockedKey(key);
    // The file now matches what the upload itself wrote: no read after it,
    // whose failure would leave the record on the revision this upload
    // replaced and refuse every later save as older.
    RemoteProjectState state = Cloud()->LastUpload();
    if (state.blobName.isEmpty() && !Cloud()->ReadProjectState(key, state))
        return; // never matched: a later open asks before replacing the file
    RecordMatch(doc->PathName(), state, key);
}

void FrameCloudSync::UploadFailed(FrameDocument* doc, const CloudProjectRecord& record, bool atClose) {
    FrameCloud* cloud = Cloud();
    const int32_t holder = cloud->LastFailureHolder();
    const int32_t newerBy = cloud->LastFailureNewerBy();
    if (cloud->LastFailureIsUnreachable())
        cloud->SetUnavailable();
    doc->SetCloudResult(-1);
    // The file is saved locally; the user learns plainly that the shared
    // copy is not, and why.
    const QString head = UiText(kTextSavedLocallyOnly, "Project %1-%2 is saved on this computer only:")
                             .arg(record.year)
                             .arg(record.projectNumber) +
                         QStringLiteral("\n") + Native(doc->PathName()) + QStringLiteral("\n\n");
    if (IsLockHolder(holder) && holder != record.lockHolder) {
        // Another user holds it: uploading later would be refused again.
        doc->SetUploadPending(false);
        ShowMessage(
            WithHolder(head + UiText(kTextHeldByAnother, "Another user holds the project in the cloud, "
                                                         "so your changes were not uploaded."),
                       holder));
        return;
    }
    if (newerBy >= 0) {
        doc->SetUploadPending(false);
        // A file that never matched a cloud revision (a copy from elsewhere)
        // is not older than the cloud's: it was not made from it.
        const bool neverMatched = record.basedOnBlob && record.basedOnBlob->isEmpty();
        ShowMessage(head + (neverMatched
                                ? UiText(kTextNotMadeFrom,
                                         "The cloud holds a revision of the project that this file was not "
                                         "made from (saved by %1), so your changes were not uploaded. They "
                                         "stay in this file; open the project from the cloud to carry them "
                                         "over.")
                                : UiText(kTextNewerInCloud,
                                         "%1 saved a newer revision of the project in the cloud, so your "
                                         "changes were not uploaded. Open the project from the cloud to "
                                         "choose which revision to keep."))
                               .arg(UserLabel(newerBy)));
        return;
    }
    // What happened (no answer, or an answer with an error) and what comes
    // next: at a save the upload is due again; at the close nothing is left
    // to upload it, and the user is told how.
    const bool noAnswer = cloud->LastFailureHadNoAnswer();
    doc->SetUploadPending(true);
    QString text;
    if (atClose)
        text = noAnswer
                   ? UiText(kTextAwayAtClose, "The cloud could not be reached (%1), so the project was not "
                                              "uploaded. To upload it, open it and save it again.")
                   : UiText(kTextRefusedAtClose, "The cloud answered with an error (%1), so the project was "
                                                 "not uploaded. To upload it, open it and save it again.");
    else
        text = noAnswer
                   ? UiText(kTextUploadLater, "The cloud could not be reached (%1). The project will be "
                                              "uploaded at the next save or when it is closed.")
                   : UiText(kTextRefusedRetryLater,
                            "The cloud answered with an error (%1). The upload will be tried again at the "
                            "next save and when the project is closed.");
    ShowMessage(head + text.arg(cloud->LastError().trimmed()));
}

// --- Lock release --------------------------------------------------------------

void FrameCloudSync::Release(FrameDocument* doc, int number, int year) {
    if (!doc)
        return;
    const int32_t releasedYear = static_cast<int16_t>(year);
    FrameCloud* cloud = Cloud();
    // The release of the project's current number is its close: a save that
    // never reached the cloud is uploaded first, while the lock is held.
    const bool leavesWindow = doc->ProjectNumber() == number && doc->ProjectYear() == releasedYear;
    const auto recorded = qScopeGuard([this] { RecordHolds(); });
    // A copy given a new number (Save As) is no longer that project's.
    if (!leavesWindow && !doc->HeldProjectFile().isEmpty() &&
        SameFile(doc->HeldProjectFile(), NumberedProjectFile("Local", releasedYear, number)))
        doc->ReleaseProjectFile();
    if (leavesWindow && doc->UploadPending()) {
        if (cloud->IsAvailable())
            Upload(doc, 2, true);
        else
            ShowMessage(UiText(kTextNotUploaded, "Project %1-%2 was not uploaded: the cloud could not be "
                                                 "reached. To upload it, open it and save it again. It is "
                                                 "kept on this computer:")
                            .arg(doc->ProjectYear())
                            .arg(doc->ProjectNumber()) +
                        QStringLiteral("\n") + Native(doc->PathName()));
    }
    // A window whose lock still waited for the cloud holds the project once
    // it answers (a release kept from an earlier close was dropped for it
    // when it opened, and an upload without an answer may have written it):
    // leaving the project, by its close or under a new number, releases it
    // all the same.
    QString claimed;
    const bool claimWaited = TakeWaitingClaim(doc, releasedYear, number, claimed);
    // Exactly the lock this window took; none taken, nothing to release.
    QString key = doc->TakeLockedKey(releasedYear, number);
    if (key.isEmpty())
        key = claimed;
    // A copy whose project the cloud was to name: asked now, if it answers.
    if (key.isEmpty() && claimWaited && cloud->IsAvailable() &&
        cloud->FindProjectKey(releasedYear, number, key) && !key.isEmpty())
        doc->SetCloudKey(key);
    doc->SetModifiedFlag(false);
    if (key.isEmpty() || !IsLockHolder(User()))
        return;
    if (!cloud->IsAvailable()) {
        // Sent when the cloud answers again.
        KeepForLater(key);
        return;
    }
    SendPendingReleases();
    if (cloud->UnlockProject(key, User()))
        return;
    if (cloud->LastFailureHadNoAnswer()) {
        if (cloud->LastFailureIsUnreachable())
            cloud->SetUnavailable();
        KeepForLater(key);
        return;
    }
    if (!LockMayStay())
        return;
    // The service answered with an error: the lock stays for now, and is
    // sent again with the releases kept for later.
    KeepForLater(key);
    ShowMessage(UiText(kTextReleaseFailed, "The cloud lock of project %1-%2 could not be released: %3")
                    .arg(releasedYear)
                    .arg(number)
                    .arg(cloud->LastError().trimmed()));
}

bool FrameCloudSync::CanSend() const {
    return m_bCloudReady && m_nOpening == 0;
}

bool FrameCloudSync::HasPending() const {
    return !m_pendingReleases.isEmpty() || PendingClaims() > 0;
}

void FrameCloudSync::SendPendingReleases() {
    if (!CanSend())
        return;
    FreeLocksOfEndedRuns();
    AdoptKeptReleases();
    DropReleasesOfOpenWindows();
    if (!HasPending() || !Cloud()->IsAvailable())
        return;
    SendNow();
}

void FrameCloudSync::SendNow() {
    ReleaseVoidClaims();
    QStringList still, done;
    // Without a configured user nothing is released.
    bool answered = IsLockHolder(User());
    for (const QString& key : std::as_const(m_pendingReleases)) {
        if (!answered) {
            still << key;
            continue;
        }
        // A release is done once the lock is gone; otherwise it stays kept.
        if (Cloud()->UnlockProject(key, User()) || !LockMayStay()) {
            done << key;
            continue;
        }
        still << key;
        // A cloud that did not answer is not asked for the rest now.
        if (Cloud()->LastFailureHadNoAnswer()) {
            answered = false;
            if (Cloud()->LastFailureIsUnreachable())
                Cloud()->SetUnavailable();
        }
    }
    m_pendingReleases = still;
    m_kept.Remove(done);
    if (answered)
        SendPendingClaims();
    if (!HasPending())
        m_pendingRetry.stop();
    RecordHolds();
}

void FrameCloudSync::DropReleasesOfOpenWindows() {
    // A window of this run or another that has the project open again
    // holds its lock now: the release kept from an earlier close is void.
    QStringList dropped;
    const QStringList living = m_pendingReleases.isEmpty() ? QStringList() : LivingHolds();
    for (const QString& key : std::as_const(m_pendingReleases)) {
        if (!HeldByALivingRun(key, living))
            continue;
        dropped << key;
        // A window of this run on a copy whose project was not known yet
        // is that project: its close releases this key in the release's place.
        const RemoteKeyParts k = SplitRemoteKey(key);
        const QString own = NumberedProjectFile("Local", k.year, k.number);
        if (FrameDocument* doc = m_windows.find ? m_windows.find(own) : nullptr;
            doc && doc->CloudKey().isEmpty() && doc->ProjectYear() == k.year && doc->ProjectNumber() == k.number)
            doc->SetCloudKey(key);
    }
    for (const QString& key : std::as_const(dropped))
        m_pendingReleases.removeAll(key);
    m_kept.Remove(dropped);
}

void FrameCloudSync::BeginExit() {
    if (!CanSend() || !Cloud()->IsConfigured() || !IsLockHolder(User()))
        return;
    AdoptKeptReleases();
    bool work =
        HasPending() || !HeldKeys().isEmpty() || (m_context.runMark && m_context.runMark->EndedRunsLeft());
    if (m_windows.all)
        for (const FrameDocument* doc : m_windows.all())
            work = work || doc->UploadPending();
    // One try, a short limit at most; the closes after it find the cloud
    // answering, or meet the pause it started and wait no more.
    if (work && Cloud()->AnswersAtExit())
        FreeLocksOfEndedRuns();
}

void FrameCloudSync::SendAtExit() {
    // The windows are closed: a claim still waiting is a lock one of them
    // would have held, released like the others.
    for (const PendingClaim& claim : std::as_const(m_pendingClaims))
        if (const QString key = KeyOfClaim(claim);
            !key.isEmpty() && (!claim.doc || !claim.doc->LockedKeys().contains(key)))
            KeepForLater(key);
    m_pendingClaims.clear();
    if (CanSend()) {
        FreeLocksOfEndedRuns();
        AdoptKeptReleases();
        DropReleasesOfOpenWindows();
        if (!m_pendingReleases.isEmpty() && Cloud()->AnswersAtOnce())
            SendNow();
    }
    m_pendingRetry.stop();
    m_endedRunCheck.stop();
    RecordHolds();
}

void FrameCloudSync::CloudServicesStarted() {
    m_bCloudReady = true;
    SendPendingReleases();
    if (HasPending())
        StartRetry();
}

void FrameCloudSync::KeepForLater(const QString& key) {
    if (!m_pendingReleases.contains(key))
        m_pendingReleases << key;
    m_kept.Add(key);
    StartRetry();
}

void FrameCloudSync::StartRetry() {
    if (!m_pendingRetry.isActive())
        m_pendingRetry.start();
}

// --- A cloud project opened from its local file --------------------------------

QString FrameCloudSync::CloudKeyOfFile(const FrameDocument* doc) const {
    if (!doc || doc->PathName().isEmpty() || doc->ProjectNumber() <= 0)
        return QString();
    const int32_t year = doc->ProjectYear(), number = doc->ProjectNumber();
    // The file's own record, or, for a copy (the project's year and number
    // are in the file, whatever its name or folder), the record of the
    // project's own file.
    const QString key = KeyOfRecord(CloudSyncRecord::Read(doc->PathName()), year, number);
    return key.isEmpty()
               ? KeyOfRecord(CloudSyncRecord::Read(NumberedProjectFile("Local", year, number)), year, number)
               : key;
}

bool FrameCloudSync::HoldProjectOfCopy(FrameDocument* doc) {
    const QString own = NumberedProjectFile("Local", doc->ProjectYear(), doc->ProjectNumber());
    if (SameFile(doc->PathName(), own) || doc->HoldProjectFile(own))
        return true;
    ShowMessage(FrameDocument::OpenElsewhereText(m_context.language, own));
    return false;
}

void FrameCloudSync::AdoptMatchOfOwnFile(const FrameDocument* doc, const QString& key) {
    // A copy of the revision the project's own file last matched is that
    // revision: its upload replaces the same one.
    const QString own = NumberedProjectFile("Local", doc->ProjectYear(), doc->ProjectNumber());
    if (SameFile(doc->PathName(), own) || !CloudSyncRecord::Read(doc->PathName()).checksum.isEmpty())
        return;
    const CloudSyncRecord record = CloudSyncRecord::Read(own);
    if (!record.checksum.isEmpty() && record.checksum == CloudSyncRecord::Checksum(doc->PathName()))
        CloudSyncRecord::Write(doc->PathName(), record.etag, record.blobName, key);
}

bool FrameCloudSync::ClaimLocalFile(FrameDocument* doc) {
    if (!Cloud()->IsConfigured() || !doc || doc->PathName().isEmpty() || doc->ProjectNumber() <= 0)
        return true;
    // One window at a time works on a project, whichever file it came from.
    if (!HoldProjectOfCopy(doc))
        return false;
    QString key = CloudKeyOfFile(doc);
    if (key.isEmpty()) {
        // A copy nothing on this computer knows: the cloud is asked which
        // project has its year and number, now or once it answers.
        const bool asked = m_bCloudReady && Cloud()->IsAvailable();
        if (asked && Cloud()->FindProjectKey(doc->ProjectYear(), doc->ProjectNumber(), key) && key.isEmpty())
            return true; // not a project of the cloud
        if (key.isEmpty()) {
            if (asked && Cloud()->LastFailureIsUnreachable())
                Cloud()->SetUnavailable();
            WaitForLock(doc, QString());
            RecordHolds();
            return true;
        }
    }
    AdoptMatchOfOwnFile(doc, key);
    // The window is the project's: its saves go to the project's own entity.
    doc->SetCloudKey(key);
    if (!IsLockHolder(User()) || doc->LockedKeys().contains(key))
        return true;
    if (m_bCloudReady && Cloud()->IsAvailable()) {
        switch (TakeClaim(doc, key)) {
        case Claim::HeldByOther:
            ShowMessage(WithHolder(UiText(kTextLockFailed, "Unable to lock the project."),
                                   Cloud()->LastFailureHolder()) +
                        QStringLiteral("\n") + Native(doc->PathName()));
            doc->SetCloudKey(QString());
            return false;
        case Claim::NoAnswer:
            break;
        case Claim::Taken:
            // Not a window yet: its lock is recorded with it.
            RecordHolds(doc);
            return true;
        case Claim::Failed:
            return true;
        }
    }
    // The lock is taken once the cloud answers.
    WaitForLock(doc, key);
    RecordHolds();
    return true;
}

void FrameCloudSync::WaitForLock(FrameDocument* doc, const QString& key) {
    if (!key.isEmpty() && doc->LockedKeys().contains(key))
        return;
    PendingClaim claim{doc, key, doc->ProjectYear(), doc->ProjectNumber()};
    if (!key.isEmpty()) {
        const RemoteKeyParts k = SplitRemoteKey(key);
        claim.year = k.year;
        claim.number = k.number;
    }
    for (const PendingClaim& waiting : std::as_const(m_pendingClaims))
        if (waiting.doc == doc && waiting.key == key && waiting.year == claim.year && waiting.number == claim.number)
            return;
    m_pendingClaims << claim;
    StartRetry();
}

FrameCloudSync::Claim FrameCloudSync::TakeClaim(FrameDocument* doc, const QString& key) {
    if (Cloud()->LockProject(key, User())) {
        doc->AddLockedKey(key);
        return Claim::Taken;
    }
    if (IsLockHolder(Cloud()->LastFailureHolder()))
        return Claim::HeldByOther;
    // Not in the cloud any more: the next save writes the project's entity
    // again under its key.
    if (Cloud()->LastFailureIsNotFound())
        return Claim::Failed;
    if (Cloud()->LastFailureIsUnreachable())
        Cloud()->SetUnavailable();
    // No answer, or an answer with an error: the lock is taken later (the
    // project may be this user's from an earlier run).
    return Claim::NoAnswer;
}

void FrameCloudSync::SendPendingClaims() {
    // Closing a window below changes the list: it is taken first.
    ReleaseVoidClaims();
    const QList<PendingClaim> claims = m_pendingClaims;
    m_pendingClaims.clear();
    QList<PendingClaim> still;
    for (PendingClaim claim : claims) {
        FrameDocument* doc = claim.doc;
        if (!doc)
            continue;
        if (!still.isEmpty()) {
            still << claim;
            continue;
        }
        // A copy opened while the cloud was away learns its project now.
        if (claim.key.isEmpty()) {
            QString found = doc->CloudKey();
            if (found.isEmpty() &&
                !Cloud()->FindProjectKey(doc->ProjectYear(), doc->ProjectNumber(), found)) {
                if (Cloud()->LastFailureHadNoAnswer()) {
                    if (Cloud()->LastFailureIsUnreachable())
                        Cloud()->SetUnavailable();
                    still << claim;
                }
                continue;
            }
            if (found.isEmpty())
                continue; // not a project of the cloud
            AdoptMatchOfOwnFile(doc, found);
            doc->SetCloudKey(found);
            claim.key = found;
        }
        // A window that holds the lock by now (an upload) needs nothing.
        if (doc->LockedKeys().contains(claim.key))
            continue;
        switch (TakeClaim(doc, claim.key)) {
        case Claim::NoAnswer:
            still << claim;
            break;
        case Claim::HeldByOther: {
            const QString text = UiText(kTextLockLater, "Project %1-%2 could not be locked in the cloud:")
                                     .arg(doc->ProjectYear())
                                     .arg(doc->ProjectNumber()) +
                                 QStringLiteral("\n") + Native(doc->PathName()) + QStringLiteral("\n") +
                                 WithHolder(UiText(kTextLockFailed, "Unable to lock the project."),
                                            Cloud()->LastFailureHolder());
            CloseRefusedWindow(doc, text);
            break;
        }
        case Claim::Taken:
        case Claim::Failed:
            break;
        }
    }
    m_pendingClaims = still + m_pendingClaims;
}

void FrameCloudSync::CloseRefusedWindow(FrameDocument* doc, const QString& text) {
    // An unchanged window goes, as one opened with the cloud there would not
    // have opened; one with the user's edits stays, and its saves are refused
    // while the other user holds the project. A dialog or a question of the
    // window may be open now (the retry fires in its loop), and its caller
    // uses the window after it: the close waits for it, then looks again.
    struct Seen {
        QString path, key;
        int32_t year, number;
    };
    const Seen seen{doc->PathName(), doc->CloudKey(), doc->ProjectYear(), doc->ProjectNumber()};
    // A save (its upload) or a release in the meantime is the user's doing.
    auto acted = std::make_shared<bool>(false);
    const QMetaObject::Connection watch =
        QObject::connect(doc, &FrameDocument::ProjectMessage, doc, [acted] { *acted = true; });
    m_afterLoops.Run([this, guarded = QPointer<FrameDocument>(doc), seen, acted, watch, text] {
        QObject::disconnect(watch);
        if (!guarded)
            return;
        const bool unchanged = !*acted && !guarded->IsModified() && guarded->PathName() == seen.path &&
                               guarded->CloudKey() == seen.key && guarded->ProjectYear() == seen.year &&
                               guarded->ProjectNumber() == seen.number &&
                               !guarded->LockedKeys().contains(seen.key);
        if (unchanged && m_windows.close)
            m_windows.close(guarded);
        ShowMessage(text);
    });
}

int FrameCloudSync::PendingClaims() const {
    int n = 0;
    for (const PendingClaim& claim : m_pendingClaims)
        n += claim.doc ? 1 : 0;
    return n;
}
