#include "CloudFixture.h"
#include "CloudWaitBounds.h"
#include "FrameFakes.h"
#include "LoopbackProxy.h"
#include "LoopbackRelay.h"
#include "ScheduleRun.h"

#include "app/UserInstanceLock.h"
#include "cloud/CloudSyncRecord.h"
#include "document/TARVIKDoc.h"
#include "frame/ChildFrame.h"
#include "frame/FrameCloudSync.h"
#include "frame/KeptReleases.h"
#include "frame/MainFrame.h"
#include "frame/MdiTabGroups.h"
#include "frame/RecentFileList.h"
#include "frame/project/ManagerFrameCloud.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>
#include <iostream>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>

// Seeded random schedules of two users (and a second and a third run of the
// first on the same computer), each run with the program's main window and its
// cloud steps (open from the cloud, from a local file, the recent list or a
// copy of a project file in another folder, upload after a save, release at
// the close, the exit and the start with the tabs restored) on the real cloud manager, each behind a relay
// the schedule takes down and brings back. After every step the shared state is checked against what the
// users were told. A run prints the actions it covered.
namespace {

constexpr int kYear = 2026;
// A dialog held open stays up this long, the window's retry taking a turn
// every kHeldRetryMs meanwhile; then the closes that waited for it run.
constexpr int kHeldDialogMs = 200;
constexpr int kHeldRetryMs = 20;
constexpr int kAfterDialogMs = 150;
// A process id no process has (above the system's highest): the files a
// killed run leaves name it.
constexpr const char* kGonePid = "2147483647";

// The cloud manager as the main window's cloud steps use it; the project the
// remote-projects dialog would hand back is set by the schedule.
class ManagerCloud : public ManagerFrameCloud {
public:
    ManagerCloud(CCloudManager& cloud, int32_t user) : ManagerFrameCloud(cloud), user(user) {}
    // The dialog's open of the row: its check-and-set, then a lock taken
    // just now, or one the user holds with no window open, opens.
    bool ChooseRemoteProject(QWidget*, CloudProjectRecord& chosen, const ProjectOpenTest& isOpen) override {
        int32_t holder = -1;
        const bool ok = Manager().CheckAndSetProjectLock(row.Key, user, holder);
        const bool taken = ok && Manager().LastCheckTookLock();
        if (!ok && !IsLockHolder(row.LockHolder))
            return false;
        if (!taken && !(ok && !IsLockHolder(holder)) &&
            (holder != user || isOpen(row.Year, row.ProjectNumber)))
            return false;
        chosen = FromRemoteProject(row);
        chosen.agencyCode = row.Key.left(4);
        chosen.lockHolder = holder;
        return true;
    }

    const int32_t user;
    RemoteProjectInfo row; // the row the user opens
};

// One user's running program: its settings and project folder, its main
// window on the cloud manager behind a relay, and the questions it was asked.
struct User {
    const char* name;
    int32_t id;
    std::shared_ptr<TempSettings> settings; // shared by the runs of one user on one computer
    RecordingMessageSink sink;
    FakeTemplate documents;
    FrameContext context;
    std::unique_ptr<LoopbackRelay> tableRelay, blobRelay;
    std::unique_ptr<LoopbackProxy> tableProxy, blobProxy; // between the window and its relays
    std::unique_ptr<Joined<CCloudManager>> manager;
    std::unique_ptr<ManagerCloud> cloud;
    std::unique_ptr<CMainFrame> frame;
    std::vector<RemoteProjectInfo> listing; // the last search; may be stale
    std::map<QString, FakeDocument*> open;  // project key -> its window's document
    std::unique_ptr<UserInstanceLock> mark; // this run's mark on its computer
    bool running = false;
};

class FrameCloudScheduleTest : public CloudFixture, public ::testing::WithParamInterface<unsigned> {
protected:
    void SetUp() override {
        CloudFixture::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        AddUser("A", 5);
        AddUser("B", 6);
        AddUser("A2", 5, m_users[0]->settings);        // a second run of A
        AddUser("A3", 5, m_users[0]->settings, false); // a third, started by the schedule
    }
    void TearDown() override {
        for (auto& u : m_users)
            u->frame.reset();
    }

    void AddUser(const char* name, int32_t id, std::shared_ptr<TempSettings> computer = nullptr,
                 bool start = true) {
        auto u = std::make_unique<User>();
        u->name = name;
        u->id = id;
        u->settings = computer ? computer : std::make_shared<TempSettings>();
        ::Settings* s = u->settings->Get();
        s->WriteProfileString("Path", "DocPath", u->settings->Folder() + "/");
        s->WriteProfileInt("Options", "IDUTENTE", id);
        s->WriteProfileString("Options", "AGENZIA", "AG01");
        QDir().mkpath(u->settings->Folder() + "/Project");
        u->tableRelay = std::make_unique<LoopbackRelay>(Emulator::Get().tablePort);
        u->blobRelay = std::make_unique<LoopbackRelay>(Emulator::Get().blobPort);
        ASSERT_TRUE(u->tableRelay->Up() && u->blobRelay->Up());
        u->tableProxy = std::make_unique<LoopbackProxy>(u->tableRelay->Port());
        u->blobProxy = std::make_unique<LoopbackProxy>(u->blobRelay->Port());
        CloudConnectSettings cs = Settings(10);
        cs.tableEndpoint = QString::fromStdString(u->tableProxy->Endpoint(Emulator::kAccount));
        cs.blobEndpoint = QString::fromStdString(u->blobProxy->Endpoint(Emulator::kAccount));
        u->manager = std::make_unique<Joined<CCloudManager>>();
        ASSERT_TRUE(u->manager->Connect(false, cs)) << u->manager->LastError().toStdString();
        ASSERT_TRUE(u->manager->SetBranch(m_branch));
        u->cloud = std::make_unique<ManagerCloud>(*u->manager, id);
        u->context.settings = s;
        u->context.messages = &u->sink;
        u->context.cloud = u->cloud.get();
        u->context.documents = &u->documents;
        // With the cloud away the cloud open is the ordinary File Open: no file is chosen.
        u->context.chooseProjectFile = [](QWidget*, const QString&) { return QString(); };
        User* self = u.get();
        u->context.chooseLocalOrCloud = [this, self](QWidget*, const FrameContext::LocalOrCloudQuestion& q) {
            return Answer(*self, q);
        };
        u->documents.releaseOnClose = true;
        u->context.showOptions = [this, self](FrameDocument* d, QWidget*) {
            if (HeldDialog(*self, d, false))
                d->SetModifiedFlag(d->IsModified());
        };
        u->context.printDocument = [this, self](FrameDocument* d, int, const QString&) {
            HeldDialog(*self, d, false);
        };
        if (start) {
            u->mark = std::make_unique<UserInstanceLock>(u->settings->Folder(), UserCode(*u));
            u->mark->Acquire();
            u->context.runMark = u->mark.get();
            u->frame = std::make_unique<CMainFrame>(u->context);
            ASSERT_TRUE(u->frame->OnCreate());
            u->running = true;
        }
        m_users.push_back(std::move(u));
    }
    static QString UserCode(const User& u) {
        return QStringLiteral("AG01%1").arg(u.id, 5, 10, QLatin1Char('0'));
    }

    // --- Runs come and go ----------------------------------------------------

    // The start of a run as the program makes it: its mark, the window with
    // last session's tabs (their projects' locks wait for the cloud steps),
    // the release of the user's locks when no other run of the user lives,
    // then what waited for the cloud.
    void StartRun(User& u) {
        u.mark = std::make_unique<UserInstanceLock>(u.settings->Folder(), UserCode(u));
        u.mark->Acquire();
        u.context.runMark = u.mark.get();
        u.frame = std::make_unique<CMainFrame>(u.context);
        ASSERT_TRUE(u.frame->OnCreate());
        u.running = true;
        u.frame->CloudSync().SetCloudReady(false);
        const int before = u.documents.opened;
        u.frame->RestoreMdiState();
        if (u.documents.opened > before)
            for (CChildFrame* child : u.frame->Children())
                Adopt(u, child->Document());
        const bool freed =
            u.manager->TryCloudAgain() && !u.mark->OthersAlive() && u.manager->ReleaseUserLocks(UserCode(u));
        u.frame->CloudSync().CloudServicesStarted();
        QCoreApplication::processEvents();
        *m_log << "   (" << u.name << " starts with " << u.open.size() << " tab(s)"
               << (freed ? ", the user's locks freed" : "") << ", "
               << u.frame->CloudSync().PendingReleases().size() << " release(s) kept)\n";
    }
    // The user leaves the program: its windows close (each releases its
    // lock), what is still kept goes if the cloud answers at once.
    void ExitRun(User& u) {
        u.frame->close();
        QCoreApplication::processEvents();
        *m_log << "   (" << u.name << " leaves, "
               << u.frame->CloudSync().PendingReleases().join(' ').toStdString() << " kept)\n";
        u.frame.reset();
        u.open.clear();
        u.mark.reset();
        u.running = false;
    }
    // The run is killed (SIGKILL): no close, no release, no exit step. Its
    // mark, its record of the projects it held and the hidden lock files of
    // its windows stay as a killed process leaves them, naming a process
    // that no longer runs.
    void KillRun(User& u) {
        QStringList left{u.mark->MarkFile(), u.mark->HoldsFile()};
        for (CChildFrame* child : u.frame->Children())
            if (child->Document() && !child->Document()->PathName().isEmpty()) {
                const QFileInfo file(child->Document()->PathName());
                left << file.absoluteDir().filePath(QStringLiteral(".") + file.fileName() +
                                                    QStringLiteral(".lock"));
            }
        std::map<QString, QByteArray> kept;
        for (const QString& f : left)
            if (QFileInfo::exists(f))
                kept[f] = Read(f);
        u.frame.reset();
        u.mark.reset();
        for (auto& [f, content] : kept) {
            QByteArray bytes = content;
            if (f != left[1]) // a lock file: its first line is its process
                bytes.replace(0, bytes.indexOf('\n'), kGonePid);
            Write(f, bytes);
        }
        if (kept.count(left[1]))
            m_killedRecords << left[1];
        *m_log << "   (" << u.name << " killed with " << u.open.size() << " window(s))\n";
        u.open.clear();
        u.running = false;
    }
    // The record of a killed run (of that user's computer) that no living
    // run has found yet.
    bool KilledRunsUnfound(const User* of = nullptr) const {
        for (const QString& f : m_killedRecords)
            if (QFileInfo::exists(f) && (!of || f.startsWith(of->settings->Folder())))
                return true;
        return false;
    }

    // A project without a number: its first save writes a file of the
    // user's choice, its Save As another; the window holds the file it saves
    // to. Another run of the user on this computer then opens both: the file
    // the window left opens, the one it holds does not.
    void NewFileSavedAs(User& u) {
        u.frame->OnFileNew();
        QCoreApplication::processEvents();
        FakeDocument* doc = u.documents.last;
        const QString folder = u.settings->Folder() + QStringLiteral("/Project/");
        const QString first = folder + QStringLiteral("P%1.txp").arg(++m_file);
        const QString then = folder + QStringLiteral("P%1.txp").arg(++m_file);
        if (!doc->SaveTo(first, "project without a number") || !doc->SaveTo(then, "project without a number"))
            m_stepFaults += QStringLiteral("a new project could not be saved to a file nobody holds; ");
        for (auto& other : m_users) {
            if (other.get() == &u || !other->running || other->settings != u.settings)
                continue;
            if (other->frame->CreateDocumentWindow(then))
                m_stepFaults += QStringLiteral("%1 opened %2, which a window of %3 holds; ")
                                    .arg(QLatin1String(other->name), then, QLatin1String(u.name));
            if (!other->frame->CreateDocumentWindow(first))
                m_stepFaults += QStringLiteral("%1 could not open %2, which no window holds; ")
                                    .arg(QLatin1String(other->name), first);
            QCoreApplication::processEvents();
            break;
        }
    }

    // The window's project key: the cloud project it works on, or the
    // user's own project of that number.
    static QString WindowKey(const User& u, const FakeDocument* doc) {
        return doc->CloudKey().isEmpty()
                   ? RemoteProjectKey(QStringLiteral("AG01"), u.id, doc->year, doc->number, 1)
                   : doc->CloudKey();
    }
    void Adopt(User& u, FrameDocument* doc) {
        auto* fake = dynamic_cast<FakeDocument*>(doc);
        if (fake && fake->number > 0)
            u.open[WindowKey(u, fake)] = fake;
    }
    // A project file of this computer opened through File Open.
    void LocalOpen(User& u, std::mt19937& rng) {
        const QDir folder(u.settings->Folder() + QStringLiteral("/Project"));
        const QStringList files = folder.entryList({QStringLiteral("Local-*.txp")}, QDir::Files, QDir::Name);
        if (files.isEmpty())
            return;
        const QString path = folder.filePath(files[rng() % files.size()]);
        if (u.frame->OpenWindowOf(path))
            return;
        const int before = u.documents.opened;
        CChildFrame* child = u.frame->CreateDocumentWindow(path);
        if (child && u.documents.opened > before)
            Adopt(u, child->Document());
        QCoreApplication::processEvents();
    }
    // An entry of the recent-file list.
    void RecentOpen(User& u, std::mt19937& rng) {
        const QStringList files = u.frame->RecentFiles().Files();
        if (files.isEmpty())
            return;
        const int index = static_cast<int>(rng() % files.size());
        if (u.frame->OpenWindowOf(files[index]))
            return;
        const int before = u.documents.opened;
        CChildFrame* child = u.frame->OpenRecentFile(index);
        if (child && u.documents.opened > before)
            Adopt(u, child->Document());
        QCoreApplication::processEvents();
    }
    // A window whose project another user locked while this one waited for
    // the cloud holds nothing: it counts as not having the project.
    void ForgetRefusedWindows() {
        for (auto& u : m_users) {
            if (!u->running || u->frame->CloudSync().PendingClaims() > 0)
                continue;
            for (auto it = u->open.begin(); it != u->open.end();) {
                RemoteProjectInfo e;
                if (!it->second->LockedKeys().contains(it->first) && ReadEntity(it->first, e) &&
                    IsLockHolder(e.LockHolder) && e.LockHolder != u->id) {
                    *m_log << "   (" << u->name << "'s window on " << it->first.toStdString()
                           << " was refused the lock)\n";
                    it = u->open.erase(it);
                } else {
                    ++it;
                }
            }
        }
    }

    // --- A dialog held open -------------------------------------------------
    // A dialog of a window (the save's, the preferences, the print preview,
    // a question box) stays up while time passes: the service comes back and
    // the window's retry takes its turns in the dialog's loop. The dialog's
    // caller then goes on with the window, which must still be there.

    // The dialog; true when it was accepted and its window is still there.
    bool HeldDialog(User& u, FrameDocument* doc, bool question) {
        const QPointer<FrameDocument> guarded(doc);
        std::unique_ptr<QDialog> box;
        if (question)
            box = std::make_unique<QMessageBox>(QMessageBox::Question, QStringLiteral("Brisanto"),
                                                QStringLiteral("Save the changes?"),
                                                QMessageBox::Yes | QMessageBox::No);
        else
            box = std::make_unique<QDialog>();
        const bool accept = (*m_rng)() % 2 == 0;
        const auto windows = u.frame->Children().size();
        SetService(true);
        m_serviceBack = true;
        u.frame->CloudSync().SetPendingRetryInterval(kHeldRetryMs);
        QTimer::singleShot(kHeldDialogMs, box.get(),
                           [&box, accept] { box->done(accept ? QDialog::Accepted : QDialog::Rejected); });
        box->exec();
        if (u.frame->Children().size() != windows)
            m_stepFaults += QStringLiteral("a window closed while a dialog was up; ");
        u.frame->CloudSync().SetPendingRetryInterval(CloudTimings::kQuietPauseMs);
        *m_log << "   (" << u.name << "'s dialog " << (accept ? "accepted" : "cancelled") << ")\n";
        if (!guarded) {
            m_stepFaults += QStringLiteral("a window went while its dialog was up; ");
            return false;
        }
        return accept;
    }
    void HoldDialog(User& u, QString target, std::mt19937& rng, bool up) {
        // Half the time, or always with the service away, the dialog is that
        // of a project file opened now while the service is away from the
        // user: its window waits for its lock, which another user may take
        // meanwhile (opened from the cloud while the service still answers
        // them).
        if (!up || rng() % 2) {
            SetService(u, false);
            const int before = u.documents.opened;
            LocalOpen(u, rng);
            if (u.documents.opened > before)
                for (const auto& [key, window] : u.open)
                    if (window == u.documents.last)
                        target = key;
            if (up && u.documents.opened > before)
                for (auto& other : m_users)
                    if (other->running && other->id != u.id && !other->open.count(target) &&
                        OpenListed(*other, target))
                        break;
        }
        if (target.isEmpty())
            return;
        FakeDocument* doc = u.open[target];
        CChildFrame* child = u.frame->OpenWindowOf(doc->path);
        if (!child)
            return;
        u.frame->TabGroups()->Activate(child);
        const auto windows = u.frame->Children().size();
        const char* kinds[] = {"save info", "preferences", "print preview", "question box"};
        const unsigned kind = rng() % 4;
        *m_log << "   (" << kinds[kind] << ")\n";
        switch (kind) {
        case 0:
            doc->saveDialog = [this, &u, doc] {
                if (!HeldDialog(u, doc, false))
                    return false;
                Write(doc->path, NewRevision(u, Read(doc->path)));
                emit doc->ProjectMessage(2, 0);
                return true;
            };
            u.frame->OnFileSave();
            break;
        case 1:
            u.frame->OnOptions();
            break;
        case 2:
            doc->showsFan = true;
            u.frame->UpdateCommandUI();
            u.frame->OnFilePrintPreview();
            break;
        case 3:
            // The user closes the window; its question is up meanwhile.
            doc->duringQuestion = [this, &u, doc] { HeldDialog(u, doc, true); };
            Close(u, target);
            break;
        }
        // The windows' own closes, which waited for the dialog, take their turn.
        QElapsedTimer after;
        after.start();
        while (after.elapsed() < kAfterDialogMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        *m_log << "   (" << windows - u.frame->Children().size() << " window(s) closed)\n";
        for (CChildFrame* c : u.frame->Children())
            if (auto* fake = dynamic_cast<FakeDocument*>(c->Document())) {
                fake->saveDialog = nullptr;
                fake->duringQuestion = nullptr;
            }
    }
    // Windows that closed (their lock was refused while they waited, or the
    // user's close went through) leave the user's list; nothing is read
    // from a window that is gone.
    void DropClosedWindows() {
        for (auto& u : m_users) {
            if (!u->running)
                continue;
            std::set<const FrameDocument*> live;
            for (CChildFrame* c : u->frame->Children())
                if (!c->isHidden())
                    live.insert(c->Document());
            for (auto it = u->open.begin(); it != u->open.end();)
                it = live.count(it->second) ? std::next(it) : u->open.erase(it);
        }
    }

    // --- Revisions ---------------------------------------------------------
    // A project file's content names its revision and the one it was edited
    // from: "A r7 from r3". A revision is kept while it, or one edited from
    // it, is the cloud's file or a file in a user's project folder.

    QByteArray NewRevision(const User& u, const QByteArray& from) {
        const int id = ++m_revision;
        const int parent = RevisionOf(from);
        m_parent[id] = parent;
        m_saved.insert(id);
        return QByteArray(u.name) + " r" + QByteArray::number(id) + " from r" + QByteArray::number(parent);
    }
    static int RevisionOf(const QByteArray& content) {
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("^\\w+ r(\\d+) from")).match(QString::fromLatin1(content));
        return m.hasMatch() ? m.captured(1).toInt() : 0;
    }

    // --- The question when both sides changed ------------------------------

    FrameContext::LocalOrCloud Answer(User& u, const FrameContext::LocalOrCloudQuestion& q) {
        const FrameContext::LocalOrCloud answers[] = {FrameContext::LocalOrCloud::UploadLocal,
                                                      FrameContext::LocalOrCloud::TakeCloud,
                                                      FrameContext::LocalOrCloud::Cancel};
        const FrameContext::LocalOrCloud a = answers[(*m_rng)() % 3];
        const bool both = q.text.contains(QLatin1String("changed both on this computer and in the cloud"));
        *m_log << "   (" << u.name << (both ? " asked, both changed: " : " asked: ") << static_cast<int>(a)
               << ")\n";
        if (both) {
            if (q.defaultAnswer != FrameContext::LocalOrCloud::Cancel)
                m_stepFaults += QStringLiteral("a both-changed question with a destructive default; ");
            // Each answer that replaces a revision names the file it keeps it in.
            for (const char* kept : {"Cloud-", "Kept-"})
                if (!q.text.contains(QLatin1String(kept)))
                    m_stepFaults += QStringLiteral("a both-changed question names no %1 file; ").arg(kept);
        }
        return a;
    }

    // --- The users' actions ------------------------------------------------

    QString ProjectFile(const User& u, int number) const {
        return u.settings->Folder() + QStringLiteral("/Project/Local-%1-%2.txp").arg(kYear).arg(number);
    }
    static void Write(const QString& path, const QByteArray& content) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }

    void NewProject(User& u) {
        u.frame->OnFileNew();
        QCoreApplication::processEvents();
        FakeDocument* doc = u.documents.last;
        doc->number = ++m_number;
        doc->year = kYear;
        doc->path = ProjectFile(u, doc->number);
        u.open[RemoteProjectKey(QStringLiteral("AG01"), u.id, kYear, doc->number, 1)] = doc;
        Save(u, doc);
    }

    // The file the project document's save writes is saved, then the window
    // uploads it as after a numbered save. Its content names the project,
    // as a project file carries its year and number.
    void Save(User& u, FakeDocument* doc) {
        doc->path = CTARVIKDoc::NumberedSaveFile(doc->path, ProjectFile(u, doc->number));
        Write(doc->path, NewRevision(u, Read(doc->path)) + Identity(doc->number));
        emit doc->ProjectMessage(2, 0);
    }
    static QByteArray Identity(int number) {
        return QByteArray(" project ") + QByteArray::number(kYear) + '-' + QByteArray::number(number);
    }
    QString MailFolder(const User& u) const { return u.settings->Folder() + QStringLiteral("/Mail"); }

    // A copy of a project file (any revision on a disk of either user) put
    // in this user's mail folder and opened from there, as a file mailed by
    // a colleague: it is the project whose year and number it carries.
    void CopyOpen(User& u, std::mt19937& rng) {
        QStringList files;
        for (auto& each : m_users)
            for (const QString& folder :
                 {each->settings->Folder() + QStringLiteral("/Project"), MailFolder(*each)})
                for (const QString& f :
                     QDir(folder).entryList({QStringLiteral("*.txp")}, QDir::Files, QDir::Name))
                    if (!files.contains(folder + QLatin1Char('/') + f))
                        files << folder + QLatin1Char('/') + f;
        if (files.isEmpty())
            return;
        const QString from = files[rng() % files.size()];
        QDir().mkpath(MailFolder(u));
        const QString copy = MailFolder(u) + QStringLiteral("/Copy%1.txp").arg(++m_copies);
        Write(copy, Read(from));
        *m_log << "   (" << u.name << " opens a copy of " << QFileInfo(from).fileName().toStdString()
               << ")\n";
        const int before = u.documents.opened;
        CChildFrame* child = u.frame->CreateDocumentWindow(copy);
        if (child && u.documents.opened > before) {
            Adopt(u, child->Document());
            *m_log << "   (its window: " << child->Document()->CloudKey().toStdString() << ", locked "
                   << child->Document()->LockedKeys().join(' ').toStdString() << ")\n";
        }
        QCoreApplication::processEvents();
    }
    // A window whose project was learnt after it opened (a copy opened while
    // the cloud was away) is counted under the project's key.
    void RekeyWindows() {
        for (auto& u : m_users) {
            std::map<QString, FakeDocument*> open;
            // A window given a new number keeps the former project's key
            // until an upload names its own: the key counts only while it
            // names the window's number.
            for (const auto& [key, doc] : u->open) {
                const RemoteKeyParts cloud = SplitRemoteKey(doc->CloudKey());
                const bool current = !doc->CloudKey().isEmpty() && cloud.year == doc->ProjectYear() &&
                                     cloud.number == doc->ProjectNumber();
                open[current ? doc->CloudKey() : key] = doc;
            }
            u->open = std::move(open);
        }
    }

    // Save As: the project gets the next number and a file of its own under
    // this user, is uploaded there, and the window releases the lock it took
    // under the former number, as the project document does.
    void SaveAs(User& u, const QString& key) {
        FakeDocument* doc = u.open[key];
        const QByteArray content = Read(doc->path);
        const int former = doc->number;
        doc->number = ++m_number;
        doc->path = ProjectFile(u, doc->number);
        Write(doc->path, NewRevision(u, content) + Identity(doc->number));
        u.open.erase(key);
        u.open[RemoteProjectKey(QStringLiteral("AG01"), u.id, kYear, doc->number, 1)] = doc;
        emit doc->ProjectMessage(2, 0);
        emit doc->ProjectMessage(kYear, former);
    }

    // A window of the user on a project another user owns, if any: its Save
    // As must release the owner's lock the open took.
    static QString AnotherOwnersWindow(const User& u) {
        for (const auto& [key, doc] : u.open)
            if (SplitRemoteKey(key).user != u.id)
                return key;
        return QString();
    }

    // The window closes; its project releases the lock as it closes.
    void Close(User& u, const QString& key) {
        FakeDocument* doc = u.open[key];
        u.open.erase(key);
        if (CChildFrame* child = u.frame->OpenWindowOf(doc->path))
            child->close();
        else
            emit doc->ProjectMessage(doc->year, doc->number);
        QCoreApplication::processEvents();
    }

    void Search(User& u) {
        if (u.manager->SearchProjects("AG01", -1, kYear, false, 0, {}, {}) >= 0)
            u.listing = u.manager->ProjectList();
    }

    // The cloud open of a row of the listing, which may be stale.
    void OpenRow(User& u, const RemoteProjectInfo& row) {
        u.cloud->row = row;
        const int before = u.documents.opened;
        u.frame->OnFileOpenRemote();
        QCoreApplication::processEvents();
        CChildFrame* child = u.frame->OpenWindowOf(ProjectFile(u, row.ProjectNumber));
        if (!child)
            return;
        // A new window, or the one that had the project open already and
        // holds its lock now (also one whose lock was refused while it
        // waited: the open took the lock for it).
        auto* shown = dynamic_cast<FakeDocument*>(child->Document());
        if (u.documents.opened > before)
            u.open[KeyOf(row)] = u.documents.last;
        else if (shown && shown->LockedKeys().contains(KeyOf(row)))
            u.open[KeyOf(row)] = shown;
    }

    void Open(User& u, std::mt19937& rng) {
        if (!u.listing.empty())
            OpenRow(u, u.listing[rng() % u.listing.size()]);
    }

    // Opens the project from a listing read now; false when it is not listed
    // or no window opened.
    bool OpenListed(User& u, const QString& key) {
        Search(u);
        for (const RemoteProjectInfo& row : u.listing)
            if (KeyOf(row) == key) {
                OpenRow(u, row);
                return u.open.count(key) > 0;
            }
        return false;
    }

    // Both sides changed: the user saves the project while the cloud is away
    // from them and closes it; the cloud answers again and gets the release;
    // another user opens, saves and closes it; the user opens it from the
    // cloud.
    void BothSidesChange(User& u, const QString& key) {
        if (key.isEmpty())
            return;
        SetService(u, false);
        Save(u, u.open[key]);
        Close(u, key);
        SetService(u, true);
        u.frame->CloudSync().SendPendingReleases();
        for (auto& other : m_users)
            if (other->running && other->id != u.id && !other->open.count(key) && OpenListed(*other, key)) {
                Save(*other, other->open[key]);
                Close(*other, key);
                break;
            }
        OpenListed(u, key);
    }

    // The cloud away from one user, or back.
    static void SetService(User& u, bool up) {
        if (up)
            u.tableRelay->Up(), u.blobRelay->Up();
        else
            u.tableRelay->Down(), u.blobRelay->Down();
    }
    void SetService(bool up) {
        for (auto& u : m_users)
            SetService(*u, up);
    }

    int Silent() const {
        int n = 0;
        for (auto& u : m_users)
            n += u->tableProxy->Lost() + u->blobProxy->Lost();
        return n;
    }

    // --- What is checked after every step ---------------------------------

    std::set<int> PresentRevisions() {
        std::set<int> present;
        for (auto& u : m_users)
            for (const QDir& folder :
                 {QDir(u->settings->Folder() + QStringLiteral("/Project")), QDir(MailFolder(*u))})
                for (const QString& f : folder.entryList(QDir::Files))
                    present.insert(RevisionOf(Read(folder.filePath(f))));
        const QString back = m_dir.filePath(QStringLiteral("check.txp"));
        for (const QString& blob : Blobs()) {
            QFile::remove(back);
            if (m_cloud->DownloadProjectFile(back, blob, m_cloud->Container()))
                present.insert(RevisionOf(Read(back)));
        }
        return present;
    }

    QString CheckInvariants(bool serviceAnswers) {
        QString out = m_stepFaults + CheckFileHolds();
        m_stepFaults.clear();
        // No revision is lost: it, or a revision edited from it, is kept.
        std::set<int> kept;
        for (int r : PresentRevisions())
            for (int a = r; a != 0 && kept.insert(a).second; a = m_parent[a]) {
            }
        for (int r : m_saved)
            if (!kept.count(r))
                out += QStringLiteral("revision r%1 is lost; ").arg(r);
        const std::vector<QString> blobs = Blobs();
        const std::set<QString> present(blobs.begin(), blobs.end());
        // Releases kept (in a running window or written down for the next
        // start) and locks that wait for the cloud leave the locks unsettled.
        bool pending = KilledRunsUnfound();
        for (auto& u : m_users) {
            if (u->running)
                pending = pending || !u->frame->CloudSync().PendingReleases().isEmpty() ||
                          u->frame->CloudSync().PendingClaims() > 0;
            pending =
                pending || !KeptReleases(u->settings->Folder() + QStringLiteral("/Project")).Read().isEmpty();
        }
        for (int number = 101; number <= m_number; ++number)
            for (auto& owner : m_users) {
                const QString key = RemoteProjectKey(QStringLiteral("AG01"), owner->id, kYear, number, 1);
                RemoteProjectInfo e;
                if (!ReadEntity(key, e))
                    continue;
                if (!present.count(e.BlobName))
                    out += key + QStringLiteral(" names a missing file; ");
                if (!serviceAnswers || pending)
                    continue;
                std::set<int32_t> openBy;
                for (auto& u : m_users)
                    if (u->open.count(key))
                        openBy.insert(u->id);
                const bool held = IsLockHolder(e.LockHolder);
                if (held != !openBy.empty() || (held && !openBy.count(e.LockHolder)))
                    out += key + QStringLiteral(" held by %1 while open by %2 user(s); ")
                                     .arg(e.LockHolder)
                                     .arg(openBy.size());
            }
        return out;
    }

    // One file is open in one window at a time across the runs of a
    // computer, and each window holds the file it has open.
    QString CheckFileHolds() const {
        QString out;
        std::map<QString, const char*> openIn;
        for (auto& u : m_users) {
            if (!u->running)
                continue;
            for (CChildFrame* child : u->frame->Children()) {
                const FrameDocument* doc = child->Document();
                if (!doc || doc->PathName().isEmpty())
                    continue;
                const QString file = QFileInfo(doc->PathName()).absoluteFilePath();
                if (!FrameDocument::IsFileHeld(file))
                    out += QStringLiteral("%1's window on %2 does not hold its file; ")
                               .arg(QLatin1String(u->name), file);
                if (const auto [it, first] = openIn.emplace(file, u->name); !first)
                    out += QStringLiteral("%1 is open in windows of %2 and %3; ")
                               .arg(file, QLatin1String(it->second), QLatin1String(u->name));
            }
        }
        return out;
    }

    std::vector<std::unique_ptr<User>> m_users;
    QStringList m_killedRecords; // records of the projects killed runs held
    int m_file = 0;              // files of projects without a number
    std::map<int, int> m_parent; // revision -> the one it was edited from (0: none)
    std::set<int> m_saved;
    int m_number = 100;
    int m_revision = 0;
    int m_copies = 0;
    QString m_stepFaults;
    bool m_serviceBack = false; // a held dialog brought the service back
    std::mt19937* m_rng = nullptr;
    std::ostringstream* m_log = nullptr;
};

enum class Action {
    New,
    Search,
    Open,
    Save,
    Close,
    ServiceDown,
    ServiceBack,
    BothSidesChange,
    Silence,
    SaveAs,
    ExitUp,
    ExitDown,
    ExitSilent,
    Restart,
    LocalOpen,
    RecentOpen,
    ThirdRun,
    DialogHeld,
    CopyOpen,
    Kill,
    NewFile
};
const char* const kActionNames[] = {"new",         "search",       "open",         "save",
                                    "close",       "service-down", "service-back", "both-sides-change",
                                    "silence",     "save-as",      "exit-up",      "exit-down",
                                    "exit-silent", "restart",      "local-open",   "recent-open",
                                    "third-run",   "dialog-held", "copy-open",
                                    "kill",        "new-file"};
const int kWeights[] = {3, 4, 4, 5, 3, 1, 2, 1, 1, 1, 1, 1, 1, 2, 2, 1, 1, 2, 2, 1, 1};
static_assert(std::size(kWeights) == std::size(kActionNames), "one weight for each action");

TEST_P(FrameCloudScheduleTest, CloudScheduleThroughTheWindowKeepsRevisionsAndLocks) {
    const unsigned seed = GetParam();
    const unsigned steps = schedule::Steps();
    std::mt19937 rng(seed);
    std::ostringstream log;
    m_rng = &rng;
    m_log = &log;
    std::discrete_distribution<int> pick(std::begin(kWeights), std::end(kWeights));
    bool up = true;
    int silencesLeft = schedule::kSilencesPerSchedule;
    QString broken;
    std::map<std::string, int> done;
    for (unsigned step = 0; step < steps && broken.isEmpty(); ++step) {
        User& u = *m_users[rng() % m_users.size()];
        Action a = static_cast<Action>(pick(rng));
        // A user whose run has ended starts the program again first.
        if (!u.running && a != Action::ServiceDown && a != Action::ServiceBack && a != Action::Silence)
            a = &u == m_users[3].get() ? Action::ThirdRun : Action::Restart;
        ++done[kActionNames[static_cast<int>(a)]];
        const QString target = schedule::AnyWindow(u.open, rng);
        const int windows = static_cast<int>(u.open.size());
        log << step << ": " << u.name << " " << kActionNames[static_cast<int>(a)] << " "
            << target.toStdString() << "\n";
        const int silentBefore = Silent();
        QElapsedTimer held;
        held.start();
        switch (a) {
        case Action::New:
            NewProject(u);
            break;
        case Action::Search:
            Search(u);
            break;
        case Action::Open:
            Open(u, rng);
            break;
        case Action::Save:
            if (!target.isEmpty())
                Save(u, u.open[target]);
            break;
        case Action::Close:
            if (!target.isEmpty())
                Close(u, target);
            break;
        case Action::ServiceDown:
            SetService(false);
            up = false;
            break;
        case Action::ServiceBack:
            SetService(true);
            up = true;
            break;
        case Action::BothSidesChange:
            if (up)
                BothSidesChange(u, target);
            break;
        case Action::SaveAs:
            // Half of them on another owner's project when the user has one open.
            if (const QString other = rng() % 2 ? AnotherOwnersWindow(u) : QString(); !other.isEmpty())
                SaveAs(u, other);
            else if (!target.isEmpty())
                SaveAs(u, target);
            break;
        case Action::Silence:
            log << "   (" << schedule::ArmSilence(*u.tableProxy, *u.blobProxy, rng, silencesLeft) << ")\n";
            break;
        case Action::ExitUp:
            ExitRun(u);
            break;
        case Action::ExitDown:
            SetService(u, false);
            ExitRun(u);
            SetService(u, up);
            break;
        case Action::ExitSilent:
            log << "   (" << schedule::ArmSilence(*u.tableProxy, *u.blobProxy, rng, silencesLeft) << ")\n";
            ExitRun(u);
            break;
        case Action::Restart:
            if (u.running)
                ExitRun(u);
            StartRun(u);
            break;
        case Action::ThirdRun:
            // The third run of A comes and goes.
            if (m_users[3]->running)
                ExitRun(*m_users[3]);
            else
                StartRun(*m_users[3]);
            break;
        case Action::LocalOpen:
            LocalOpen(u, rng);
            break;
        case Action::RecentOpen:
            RecentOpen(u, rng);
            break;
        case Action::DialogHeld:
            m_serviceBack = false;
            HoldDialog(u, target, rng, up);
            up = up || m_serviceBack;
            break;
        case Action::CopyOpen:
            CopyOpen(u, rng);
            break;
        case Action::Kill:
            KillRun(u);
            break;
        case Action::NewFile:
            NewFileSavedAs(u);
            break;
        }
        DropClosedWindows();
        RekeyWindows();
        ForgetRefusedWindows();
        for (auto& each : m_users)
            each->manager->JoinStatusThreads();
        log << "   (" << held.elapsed() << " ms)\n";
        // A forced sequence is several actions of the users in one step.
        const bool runEnds = a == Action::ExitUp || a == Action::ExitDown || a == Action::ExitSilent ||
                             a == Action::Restart || a == Action::ThirdRun || a == Action::Kill;
        const int actions = a == Action::BothSidesChange ? 6 : a == Action::DialogHeld ? 3 : runEnds ? 2 + windows : 1;
        const int silent = std::max(1, Silent() - silentBefore);
        // Each request the network leaves unanswered may hold the window for
        // the silent limit and what the window does after it; each action
        // has the margin of a loaded machine.
        using CloudWaitBounds::kLoadedMachineMs;
        if (held.elapsed() >
            silent * (CloudTimings::kSilentLimitMs + kLoadedMachineMs) + actions * kLoadedMachineMs)
            broken = QStringLiteral("the step held the window %1 ms").arg(held.elapsed());
        else
            broken = CheckInvariants(up);
    }
    // The end: the service back, every run leaves the program. An exit with
    // the service up sends every release of its computer and frees what
    // killed runs held: nothing stays kept there. A computer whose runs all
    // ended earlier (with the service away, or killed) starts once more (the
    // start sends what they kept) and leaves again: nothing is locked.
    if (broken.isEmpty()) {
        SetService(true);
        for (auto& u : m_users)
            u->tableProxy->Disarm(), u->blobProxy->Disarm();
        std::set<const TempSettings*> exitedUp;
        for (auto& u : m_users)
            if (u->running) {
                ExitRun(*u);
                exitedUp.insert(u->settings.get());
            }
        for (auto& u : m_users) {
            const bool left =
                !KeptReleases(u->settings->Folder() + QStringLiteral("/Project")).Read().isEmpty() ||
                KilledRunsUnfound(u.get());
            if (!left)
                continue;
            if (exitedUp.count(u->settings.get()))
                broken += QStringLiteral("%1's computer keeps releases or a killed run's projects after an "
                                         "exit with the service up; ")
                              .arg(QLatin1String(u->name));
            StartRun(*u);
            ExitRun(*u);
        }
        broken += CheckInvariants(true);
        for (int number = 101; number <= m_number; ++number)
            for (auto& owner : m_users) {
                RemoteProjectInfo e;
                const QString key = RemoteProjectKey(QStringLiteral("AG01"), owner->id, kYear, number, 1);
                if (ReadEntity(key, e) && IsLockHolder(e.LockHolder))
                    broken += key + QStringLiteral(" still locked by %1 at the end; ").arg(e.LockHolder);
            }
    }
    schedule::PrintActions(done);
    EXPECT_TRUE(broken.isEmpty()) << schedule::Replay(seed, steps) << "\n"
                                  << broken.toStdString() << "\nsteps:\n"
                                  << log.str();
}

// A release whose connection closes before the service's reply (the proxy
// drops it twice: the HTTP client sends it once more) is kept and sent at the
// next cloud action, as one the cloud did not get at all.
using FrameCloudReleaseTest = FrameCloudScheduleTest;

TEST_F(FrameCloudReleaseTest, AReleaseThatGotNoAnswerIsSentLater) {
    User& a = *m_users[0];
    NewProject(a);
    ASSERT_EQ(a.open.size(), 1u);
    const QString key = a.open.begin()->first;
    RemoteProjectInfo e;
    ASSERT_TRUE(ReadEntity(key, e));
    ASSERT_EQ(e.LockHolder, a.id) << "the upload locked it";
    a.tableProxy->LoseNext("MERGE", LoopbackProxy::Loss::Request, 2);
    Close(a, key);
    EXPECT_EQ(a.tableProxy->Lost(), 2);
    ASSERT_TRUE(ReadEntity(key, e));
    EXPECT_EQ(e.LockHolder, a.id) << "the release never reached the service";
    EXPECT_EQ(a.frame->CloudSync().PendingReleases(), QStringList{key});
    a.frame->CloudSync().SendPendingReleases();
    ASSERT_TRUE(ReadEntity(key, e));
    EXPECT_FALSE(IsLockHolder(e.LockHolder));
    EXPECT_TRUE(a.frame->CloudSync().PendingReleases().isEmpty());
}

// An exit while the cloud is left alone after a time-out, the service
// answering again: the exit tries it once all the same, uploads the save
// that missed it and sends the window's release; nothing stays kept for the
// next start.
TEST_F(FrameCloudReleaseTest, AnExitWithTheServiceBackSendsTheReleaseWithinThePause) {
    User& a = *m_users[0];
    NewProject(a);
    ASSERT_EQ(a.open.size(), 1u);
    const QString key = a.open.begin()->first;
    a.blobProxy->LoseNext("PUT", LoopbackProxy::Loss::Silence);
    Save(a, a.open[key]);
    ASSERT_EQ(a.blobProxy->Lost(), 1);
    ASSERT_FALSE(a.manager->IsCloudAvailable()) << "the cloud is left alone for the pause";
    std::ostringstream log;
    m_log = &log;
    ExitRun(a);
    RemoteProjectInfo e;
    ASSERT_TRUE(ReadEntity(key, e));
    EXPECT_FALSE(IsLockHolder(e.LockHolder)) << "locked by " << e.LockHolder;
    EXPECT_TRUE(KeptReleases(a.settings->Folder() + QStringLiteral("/Project")).Read().isEmpty());
    std::set<int> present = PresentRevisions();
    EXPECT_TRUE(present.count(m_revision)) << "the last save reached the cloud";
}

// Run A3 of user A holds project 101 and kept the release of 102 (closed
// while the cloud was away) when it is killed; run A2 lives on. At its next
// cloud step A2 finds A3's mark dead and frees what A3 held, with a status
// event, and sends what A3 kept: user B can take 101.
TEST_F(FrameCloudReleaseTest, ARunThatFindsAnotherKilledFreesTheLocksItHeld) {
    std::ostringstream log;
    m_log = &log;
    User& b = *m_users[1];
    User& a2 = *m_users[2];
    User& a3 = *m_users[3];
    StartRun(a3);
    NewProject(a3);
    NewProject(a3);
    const QString held = RemoteProjectKey(QStringLiteral("AG01"), a3.id, kYear, 101, 1);
    const QString kept = RemoteProjectKey(QStringLiteral("AG01"), a3.id, kYear, 102, 1);
    ASSERT_TRUE(a3.open.count(held) && a3.open.count(kept));
    SetService(a3, false);
    Close(a3, kept);
    SetService(a3, true);
    ASSERT_EQ(a3.frame->CloudSync().PendingReleases(), QStringList{kept});
    KillRun(a3);
    RemoteProjectInfo e;
    for (const QString& key : {held, kept}) {
        ASSERT_TRUE(ReadEntity(key, e));
        ASSERT_EQ(e.LockHolder, a3.id) << "nothing is released by a killed run";
    }

    a2.frame->CloudSync().SendPendingReleases();
    for (const QString& key : {held, kept}) {
        ASSERT_TRUE(ReadEntity(key, e));
        EXPECT_FALSE(IsLockHolder(e.LockHolder)) << key.toStdString() << " locked by " << e.LockHolder;
    }
    EXPECT_TRUE(StatusMessages().contains(QStringLiteral(
        "Lock of project 101/2026 released: the run that held it ended without its exit. UserID:5")))
        << StatusMessages().join(u'|').toStdString();
    EXPECT_TRUE(KeptReleases(a2.settings->Folder() + QStringLiteral("/Project")).Read().isEmpty());
    EXPECT_TRUE(b.manager->LockProject(held, b.id)) << b.manager->LastError().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Seeds, FrameCloudScheduleTest, ::testing::ValuesIn(schedule::Seeds()),
                         schedule::SeedName);

// The table service goes silent under user A (it took the connection and
// says nothing now; the blob service still answers): each action of the user
// meets one short limit at most, whatever number of requests it would send.
using FrameSilentTableTest = FrameCloudScheduleTest;

enum class SilentAction { Save, Close, ExitWithOneTab, ExitWithTwoTabs };
const char* const kSilentActionNames[] = {"Save", "Close", "ExitWithOneTab", "ExitWithTwoTabs"};

TEST_P(FrameSilentTableTest, AnActionMeetsOneShortLimitAtMost) {
    const auto action = static_cast<SilentAction>(GetParam());
    std::ostringstream log;
    m_log = &log;
    User& a = *m_users[0];
    NewProject(a);
    if (action == SilentAction::ExitWithTwoTabs)
        NewProject(a);
    ASSERT_FALSE(a.open.empty());
    const QString key = a.open.begin()->first;
    a.tableRelay->Down();
    const int silent = LoopbackRelay::ListenOn(a.tableRelay->Port());
    ASSERT_GE(silent, 0);
    QElapsedTimer held;
    held.start();
    switch (action) {
    case SilentAction::Save:
        Save(a, a.open[key]);
        break;
    case SilentAction::Close:
        Close(a, key);
        break;
    case SilentAction::ExitWithOneTab:
    case SilentAction::ExitWithTwoTabs:
        ExitRun(a);
        // The program's end writes the status events still running.
        a.manager->JoinStatusThreads();
        break;
    }
    const qint64 ms = held.elapsed();
    ::close(silent);
    std::cout << kSilentActionNames[GetParam()] << " held the user " << ms << " ms" << std::endl;
    EXPECT_LT(ms, CloudWaitBounds::AfterSilentLimits(1));
}

INSTANTIATE_TEST_SUITE_P(Actions, FrameSilentTableTest, ::testing::Range(0u, 4u),
                         [](const ::testing::TestParamInfo<unsigned>& info) {
                             return std::string(kSilentActionNames[info.param]);
                         });

} // namespace
