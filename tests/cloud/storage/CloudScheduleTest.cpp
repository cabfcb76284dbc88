#include "CloudFixture.h"
#include "CloudWaitBounds.h"
#include "LoopbackProxy.h"
#include "LoopbackRelay.h"
#include "ScheduleRun.h"

#include <QElapsedTimer>
#include <algorithm>
#include <iostream>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <sstream>

// Seeded random schedules of two users (a second instance of the first on
// the same computer, and the first on a second computer) sharing projects
// through the cloud manager, each instance behind a relay the schedule can
// take down and a proxy that can lose one reply. After every step the shared
// state is checked against what the users were told. At the end the run
// prints one line "actions:" with how often each action ran.
namespace {

constexpr int kYear = 2026;

enum class Action {
    New,
    Search,
    Open,
    Save,
    SaveAs,
    Close,
    ServiceDown,
    ServiceBack,
    LoseReply,
    Silence,
    StaleOpen,
    SecondComputer,
    QuestionThenSaves,
    AnswerUploadFails,
    DialogNoReleaseFails
};
// One running program of a user: its cloud manager behind its own fault
// path, its open project windows, and the releases it still has to send.
struct Instance {
    const char* name;
    int32_t user;
    int home; // the computer: instances of one user on one computer share its file locks
    std::unique_ptr<LoopbackRelay> tableRelay, blobRelay;
    std::unique_ptr<LoopbackProxy> tableProxy, blobProxy;
    std::unique_ptr<Joined<CCloudManager>> cloud;
    std::map<QString, QString> windows; // project key -> blob the window's file last matched
    QStringList pendingReleases;
    std::vector<RemoteProjectInfo> listing; // the last search; may be stale
};

// What the users saved of one project, in the order of their saves: the
// revisions whose save was reported done, and those after the last one whose
// outcome the user did not learn (a lost reply may have let them through).
struct Revisions {
    QByteArray lastDone;
    std::vector<QByteArray> unsure;
};

class CloudScheduleTest : public CloudFixture, public ::testing::WithParamInterface<unsigned> {
protected:
    void SetUp() override {
        CloudFixture::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        AddInstance("A", 5, 1);
        AddInstance("B", 6, 2);
        AddInstance("A2", 5, 1);
        AddInstance("A@home2", 5, 3);
    }

    void AddInstance(const char* name, int32_t user, int home) {
        Instance in{name, user, home, {}, {}, {}, {}, {}, {}, {}, {}};
        // The instance -> its proxy -> its relay (up or down) -> the emulator.
        in.tableRelay = std::make_unique<LoopbackRelay>(Emulator::Get().tablePort);
        in.blobRelay = std::make_unique<LoopbackRelay>(Emulator::Get().blobPort);
        ASSERT_TRUE(in.tableRelay->Up() && in.blobRelay->Up());
        in.tableProxy = std::make_unique<LoopbackProxy>(in.tableRelay->Port());
        in.blobProxy = std::make_unique<LoopbackProxy>(in.blobRelay->Port());
        CloudConnectSettings s = Settings(10);
        s.tableEndpoint = QString::fromStdString(in.tableProxy->Endpoint(Emulator::kAccount));
        s.blobEndpoint = QString::fromStdString(in.blobProxy->Endpoint(Emulator::kAccount));
        in.cloud = std::make_unique<Joined<CCloudManager>>();
        ASSERT_TRUE(in.cloud->Connect(false, s)) << in.cloud->LastError().toStdString();
        ASSERT_TRUE(in.cloud->SetBranch(m_branch));
        m_instances.push_back(std::move(in));
    }

    // Replies the fault proxies have swallowed so far, all instances together.
    int LostReplies() const {
        int lost = 0;
        for (const Instance& in : m_instances)
            lost += in.tableProxy->Lost() + in.blobProxy->Lost();
        return lost;
    }

    // --- The users' actions ------------------------------------------------

    // Sends the releases the cloud did not get, as the window does before its
    // next cloud action.
    // A release kept from an earlier close is dropped once a window of the
    // user on this computer has the project open again (its file lock): that
    // window holds the lock now. Another computer's windows are not seen.
    void SendPending(Instance& in) {
        QStringList still;
        for (const QString& key : in.pendingReleases) {
            if (OpenOnThisComputer(in, key))
                continue;
            if (!in.cloud->UnlockProject(key, in.user))
                still << key;
            else
                NoteFreedUnderOtherComputer(in, key);
        }
        in.pendingReleases = still;
    }

    bool OpenOnThisComputer(const Instance& in, const QString& key) const {
        for (const Instance& each : m_instances)
            if (each.user == in.user && each.home == in.home && each.windows.count(key))
                return true;
        return false;
    }

    // The lock is the user's: a release on one computer frees it under the
    // user's window on another, which no computer can know of.
    void NoteFreedUnderOtherComputer(const Instance& in, const QString& key) {
        for (const Instance& other : m_instances)
            if (other.user == in.user && other.home != in.home && other.windows.count(key))
                m_freedUnderOtherComputer[key] = in.user;
    }

    // The user whose other computer freed the project holds its lock again.
    void LockedAgain(const Instance& in, const QString& key) {
        const auto freed = m_freedUnderOtherComputer.find(key);
        if (freed != m_freedUnderOtherComputer.end() && freed->second == in.user)
            m_freedUnderOtherComputer.erase(freed);
    }

    RemoteProjectInfo RecordOf(const QString& key, int32_t editor) const {
        const RemoteKeyParts k = SplitRemoteKey(key);
        RemoteProjectInfo p = Project("AG01", k.user, k.year, k.number, QStringLiteral("Schedule"));
        p.LockHolder = editor;
        return p;
    }

    // Saves a new revision of the window's project and uploads it; true when
    // the upload was reported done.
    bool Save(Instance& in, const QString& key) {
        const QByteArray content = QByteArray(in.name) + " revision " + QByteArray::number(++m_revision);
        const RemoteProjectInfo p = RecordOf(key, in.user);
        const QString based = in.windows[key];
        RemoteProjectInfo before;
        const bool existed = !based.isEmpty() && ReadEntity(key, before);
        const bool ok = in.cloud->AddProject(p, Local("save.txp", content),
                                             based.isEmpty() ? std::nullopt : std::optional<QString>(based));
        // An upload replaces only the revision its window last matched,
        // whoever saved the one in the cloud (the same user elsewhere too).
        if (ok && existed && before.BlobName != based)
            m_stepFaults +=
                key +
                QStringLiteral(" was saved by %1 over a revision it never saw; ").arg(QLatin1String(in.name));
        Revisions& r = m_saved[key];
        if (ok) {
            r.lastDone = content;
            r.unsure.clear();
            RemoteProjectState state;
            if (in.cloud->ReadProjectState(key, state))
                in.windows[key] = state.blobName;
        } else {
            r.unsure.push_back(content);
        }
        return ok;
    }

    void NewProject(Instance& in) {
        const QString key = KeyOf(Project("AG01", in.user, kYear, ++m_number));
        in.windows[key] = QString();
        Save(in, key);
        if (m_saved[key].lastDone.isEmpty() && !Exists(key))
            in.windows.erase(key); // never reached the cloud: the window keeps it as a local project
    }

    void Search(Instance& in) {
        if (in.cloud->SearchProjects("AG01", -1, kYear, false, 0, {}, {}) >= 0)
            in.listing = in.cloud->ProjectList();
    }

    // Opens a row of the instance's listing, as the cloud open does: the
    // lock, then the entity read again, then its file. The file opened is
    // the project's last revision, however old the listing. False when no
    // window opened.
    bool Open(Instance& in, const QString& key) {
        if (in.windows.count(key) || OpenInAnotherInstanceOfTheUser(in, key))
            return false; // shown in its window, or refused: one window per project
        if (!in.cloud->LockProject(key, in.user))
            return false;
        LockedAgain(in, key);
        RemoteProjectState state;
        const QString local = m_dir.filePath(QStringLiteral("open.txp"));
        QFile::remove(local);
        if (!in.cloud->ReadProjectState(key, state) ||
            !in.cloud->DownloadProjectFile(local, state.blobName, in.cloud->Container())) {
            if (!in.cloud->UnlockProject(key, in.user))
                in.pendingReleases << key;
            return false;
        }
        in.windows[key] = state.blobName;
        if (!IsKnownRevision(key, Read(local)))
            m_stepFaults += key + QStringLiteral(" opened a revision nobody saved last (\"%1\"); ")
                                      .arg(QString::fromLatin1(Read(local)));
        return true;
    }

    void OpenAnyRow(Instance& in, std::mt19937& rng) {
        if (!in.listing.empty())
            Open(in, KeyOf(in.listing[rng() % in.listing.size()]));
    }

    // A listing read before another user's save, then opened: the user of
    // the listing picks a row, another user opens, saves and closes that
    // project, then the row is opened.
    void StaleOpen(Instance& in, std::mt19937& rng) {
        Search(in);
        if (in.listing.empty())
            return;
        const QString key = KeyOf(in.listing[rng() % in.listing.size()]);
        for (Instance& other : m_instances) {
            if (other.user == in.user)
                continue;
            const bool wasOpen = other.windows.count(key) > 0;
            if (wasOpen || Open(other, key)) {
                Save(other, key);
                if (!wasOpen)
                    Close(other, key);
            }
            break;
        }
        Open(in, key);
    }

    void Close(Instance& in, const QString key) {
        in.windows.erase(key);
        NoteFreedUnderOtherComputer(in, key);
        if (!in.cloud->UnlockProject(key, in.user))
            in.pendingReleases << key;
    }

    void SaveAs(Instance& in, const QString& key) {
        const QString copy = KeyOf(Project("AG01", in.user, kYear, ++m_number));
        in.windows[copy] = QString();
        Save(in, copy);
        if (m_saved[copy].lastDone.isEmpty() && !Exists(copy)) {
            in.windows.erase(copy);
            return;
        }
        Close(in, key); // the former project's lock is released
    }

    Instance* OtherComputerOf(const Instance& in) {
        for (Instance& other : m_instances)
            if (other.user == in.user && other.home != in.home)
                return &other;
        return nullptr;
    }

    // The user's second computer opens the project the first one has open,
    // saves it, and the first one saves from the revision it had: refused,
    // the second computer's revision stays. False when nothing ran.
    bool SecondComputer(std::mt19937& rng) {
        std::vector<Instance*> candidates;
        for (Instance& each : m_instances)
            if (!each.windows.empty() && OtherComputerOf(each))
                candidates.push_back(&each);
        if (candidates.empty())
            return false;
        Instance& in = *candidates[rng() % candidates.size()];
        const QString key = schedule::AnyWindow(in.windows, rng);
        Instance* other = OtherComputerOf(in);
        if (other->windows.count(key) || !Open(*other, key))
            return false;
        Save(*other, key);
        Save(in, key);
        return true;
    }

    // A save while the service is down, the close, the service back, the
    // project opened again: the local file changed since it last matched,
    // the cloud did not (a one-sided question); "upload the local project"
    // replaces the revision it matched, and saves follow.
    bool QuestionThenSaves(Instance& in, const QString& key, bool& up) {
        if (key.isEmpty())
            return false;
        SetService(false);
        Save(in, key);
        Close(in, key);
        SetService(true);
        up = true;
        for (Instance& each : m_instances)
            SendPending(each);
        if (OpenInAnotherInstanceOfTheUser(in, key) || !in.cloud->LockProject(key, in.user))
            return true;
        LockedAgain(in, key);
        RemoteProjectState state;
        if (!in.cloud->ReadProjectState(key, state)) {
            if (!in.cloud->UnlockProject(key, in.user))
                in.pendingReleases << key;
            return true;
        }
        // The answer replaces the revision the question showed: the one the
        // file matched, or one saved meanwhile (then both sides changed).
        in.windows[key] = state.blobName;
        for (int i = 0; i < 3; ++i)
            Save(in, key);
        return true;
    }

    // Both sides changed: another user saved the project while this one had
    // local changes; "upload the local project" is answered against the
    // other user's revision, whose upload does not get through; the retry
    // uploads over exactly that revision and goes through.
    bool AnswerUploadFails(Instance& in, const QString& key) {
        if (key.isEmpty())
            return false;
        in.tableProxy->Disarm(), in.blobProxy->Disarm(); // this sequence loses its own
        Close(in, key);
        SendPending(in);
        Instance* other = nullptr;
        for (Instance& each : m_instances)
            if (each.user != in.user)
                other = &each;
        if (!other)
            return false;
        if (other->windows.count(key) || Open(*other, key)) {
            Save(*other, key);
            Close(*other, key);
        }
        SendPending(*other);
        if (OpenInAnotherInstanceOfTheUser(in, key) || !in.cloud->LockProject(key, in.user))
            return true;
        LockedAgain(in, key);
        RemoteProjectState answeredAgainst;
        if (!in.cloud->ReadProjectState(key, answeredAgainst)) {
            if (!in.cloud->UnlockProject(key, in.user))
                in.pendingReleases << key;
            return true;
        }
        in.windows[key] = answeredAgainst.blobName;
        in.blobProxy->LoseNext("PUT", LoopbackProxy::Loss::Request, 2);
        if (Save(in, key))
            m_stepFaults += key + QStringLiteral(" uploaded through a lost request; ");
        in.blobProxy->Disarm();
        if (!Save(in, key))
            m_stepFaults += key + QStringLiteral(" was not uploaded over the answered revision (%1); ")
                                      .arg(in.cloud->LastError().trimmed());
        return true;
    }

    // The remote-projects dialog takes the lock of a free project for its
    // question; No gives it back, and that release does not reach the
    // service: it is kept and sent later, never dropped.
    bool DialogNoReleaseFails(Instance& in, std::mt19937& rng) {
        Search(in);
        if (in.listing.empty())
            return false;
        const QString key = KeyOf(in.listing[rng() % in.listing.size()]);
        in.tableProxy->Disarm(), in.blobProxy->Disarm(); // this sequence loses its own
        int32_t holder = -1;
        if (!in.cloud->CheckAndSetProjectLock(key, in.user, holder) || !in.cloud->LastCheckTookLock())
            return true;
        LockedAgain(in, key);
        in.tableProxy->LoseNext("MERGE", LoopbackProxy::Loss::Request, 2);
        if (!in.cloud->UnlockProject(key, in.user))
            in.pendingReleases << key;
        in.tableProxy->Disarm();
        return true;
    }

    void SetService(bool up) {
        for (Instance& each : m_instances) {
            if (up)
                each.tableRelay->Up(), each.blobRelay->Up();
            else
                each.tableRelay->Down(), each.blobRelay->Down();
        }
    }

    // An action on one of the instance's windows.
    void OnWindow(Instance& in, Action a, const QString& target) {
        if (target.isEmpty())
            return;
        if (a == Action::Save)
            Save(in, target);
        else if (a == Action::SaveAs)
            SaveAs(in, target);
        else
            Close(in, target);
    }

    QString PendingText() const {
        QStringList all;
        for (const Instance& in : m_instances)
            for (const QString& key : in.pendingReleases)
                all << QLatin1String(in.name) + QLatin1Char(' ') + key + QLatin1Char(' ') +
                           in.cloud->LastError();
        return all.join(QLatin1String(", "));
    }

    // Another run of the user on the same computer has the project's file
    // open (its file lock); another computer's windows are not seen.
    bool OpenInAnotherInstanceOfTheUser(const Instance& in, const QString& key) const {
        for (const Instance& other : m_instances)
            if (&other != &in && other.user == in.user && other.home == in.home && other.windows.count(key))
                return true;
        return false;
    }

    // --- What is checked after every step ---------------------------------

    // The content is a revision of the project that may be its last: the
    // last one reported saved, or one saved after it whose outcome the user
    // did not learn.
    bool IsKnownRevision(const QString& key, const QByteArray& content) const {
        const auto it = m_saved.find(key);
        if (it == m_saved.end())
            return false;
        const Revisions& r = it->second;
        return content == r.lastDone ||
               std::find(r.unsure.begin(), r.unsure.end(), content) != r.unsure.end();
    }

    bool Exists(const QString& key) {
        RemoteProjectInfo e;
        return ReadEntity(key, e);
    }

    QString CheckInvariants(bool serviceAnswers) {
        std::ostringstream out;
        out << m_stepFaults.toStdString();
        m_stepFaults.clear();
        const std::vector<QString> blobs = Blobs();
        const std::set<QString> present(blobs.begin(), blobs.end());
        bool pending = false;
        for (const Instance& in : m_instances)
            pending = pending || !in.pendingReleases.isEmpty();
        for (const auto& [key, revisions] : m_saved) {
            RemoteProjectInfo e;
            if (!ReadEntity(key, e))
                continue;
            if (!present.count(e.BlobName)) {
                out << key.toStdString() << " names a missing file; ";
                continue;
            }
            const QString back = m_dir.filePath(QStringLiteral("check.txp"));
            QFile::remove(back);
            if (!m_cloud->DownloadProjectFile(back, e.BlobName, m_cloud->Container()))
                continue;
            const QByteArray now = Read(back);
            if (!IsKnownRevision(key, now) && !revisions.lastDone.isEmpty())
                out << key.toStdString() << " lost the revision \"" << revisions.lastDone.toStdString()
                    << "\" (cloud has \"" << now.toStdString() << "\"); ";
            if (!serviceAnswers || pending)
                continue;
            std::set<int32_t> openBy;
            for (const Instance& in : m_instances)
                if (in.windows.count(key))
                    openBy.insert(in.user);
            const bool held = IsLockHolder(e.LockHolder);
            if (!held && m_freedUnderOtherComputer.count(key))
                continue; // another computer of the user closed it: the lock is the user's
            if (held != !openBy.empty() || (held && !openBy.count(e.LockHolder)))
                out << key.toStdString() << " held by " << e.LockHolder << " while open by " << openBy.size()
                    << " user(s); ";
        }
        return QString::fromStdString(out.str());
    }

    std::vector<Instance> m_instances;
    std::map<QString, Revisions> m_saved;
    QString m_stepFaults; // what the actions of the step found wrong
    // Projects a computer closed while another computer of the same user had
    // them open, with that user, until the user locks them again: another
    // user's lock and release leave the user's window without a lock still.
    std::map<QString, int32_t> m_freedUnderOtherComputer;
    int m_number = 100;
    int m_revision = 0;
};

const char* const kActionNames[] = {"new",
                                    "search",
                                    "open",
                                    "save",
                                    "save-as",
                                    "close",
                                    "service-down",
                                    "service-back",
                                    "lose-reply",
                                    "silence",
                                    "stale-open",
                                    "second-computer",
                                    "question-then-saves",
                                    "answer-upload-fails",
                                    "dialog-no-release-fails"};
// Weights of the actions in a schedule (the service goes down now and then).
const int kWeights[] = {3, 4, 4, 5, 1, 3, 1, 2, 2, 1, 1, 2, 2, 2, 1};
static_assert(std::size(kActionNames) == std::size(kWeights));

TEST_P(CloudScheduleTest, CloudScheduleKeepsRevisionsLocksAndFiles) {
    const unsigned seed = GetParam();
    const unsigned steps = schedule::Steps();
    int silencesLeft = schedule::kSilencesPerSchedule;
    std::mt19937 rng(seed);
    std::discrete_distribution<int> pick(std::begin(kWeights), std::end(kWeights));
    bool up = true;
    std::ostringstream log;
    QString broken;
    std::vector<int> ran(std::size(kActionNames), 0);
    for (unsigned step = 0; step < steps && broken.isEmpty(); ++step) {
        Instance& in = m_instances[rng() % m_instances.size()];
        const Action a = static_cast<Action>(pick(rng));
        const QString target = schedule::AnyWindow(in.windows, rng);
        log << step << ": " << in.name << " " << kActionNames[static_cast<int>(a)] << " "
            << target.toStdString() << "\n";
        const int lostBefore = LostReplies();
        QElapsedTimer held;
        held.start();
        if (up)
            SendPending(in);
        bool didRun = true;
        switch (a) {
        case Action::New:
            NewProject(in);
            break;
        case Action::Search:
            Search(in);
            break;
        case Action::Open:
            OpenAnyRow(in, rng);
            break;
        case Action::StaleOpen:
            StaleOpen(in, rng);
            break;
        case Action::Silence:
            didRun = silencesLeft > 0;
            log << "   (" << schedule::ArmSilence(*in.tableProxy, *in.blobProxy, rng, silencesLeft) << ")\n";
            break;
        case Action::Save:
        case Action::SaveAs:
        case Action::Close:
            OnWindow(in, a, target); // nothing without an open window
            didRun = !target.isEmpty();
            break;
        case Action::SecondComputer:
            didRun = SecondComputer(rng);
            break;
        case Action::QuestionThenSaves:
            // Only while the service answers: the question comes when it is back.
            didRun = up && QuestionThenSaves(in, target, up);
            break;
        case Action::AnswerUploadFails:
            didRun = up && AnswerUploadFails(in, target);
            break;
        case Action::DialogNoReleaseFails:
            didRun = up && DialogNoReleaseFails(in, rng);
            break;
        case Action::ServiceDown:
            for (Instance& each : m_instances)
                each.tableRelay->Down(), each.blobRelay->Down();
            up = false;
            break;
        case Action::ServiceBack:
            for (Instance& each : m_instances)
                each.tableRelay->Up(), each.blobRelay->Up();
            up = true;
            for (Instance& each : m_instances)
                SendPending(each);
            break;
        case Action::LoseReply: {
            // A reply lost on a kept connection has the request sent once
            // more, whose reply may be lost as well.
            const char* methods[] = {"MERGE", "POST", "PUT"};
            const char* method = methods[rng() % 3];
            const int count = 1 + static_cast<int>(rng() % 2);
            (std::string(method) == "PUT" ? *in.blobProxy : *in.tableProxy)
                .LoseNext(method, LoopbackProxy::Loss::Reply, count);
            log << "   (" << method << " x" << count << ")\n";
            break;
        }
        }
        if (didRun)
            ++ran[static_cast<size_t>(a)];
        in.cloud->JoinStatusThreads();
        log << "   (" << held.elapsed() << " ms)\n";
        const int silent = std::max(1, LostReplies() - lostBefore);
        // A forced sequence is several actions of the users in one step.
        const int actions = a >= Action::SecondComputer ? 8 : 1;
        // Each request the network leaves unanswered may hold its caller for
        // the silent limit; each action has the margin of a loaded machine.
        if (held.elapsed() >
            silent * CloudTimings::kSilentLimitMs + actions * CloudWaitBounds::kLoadedMachineMs)
            broken = QStringLiteral("the step held its caller %1 ms").arg(held.elapsed());
        else
            broken = CheckInvariants(up);
    }
    // The end: the service back, every window closed, nothing locked.
    if (broken.isEmpty()) {
        for (Instance& in : m_instances) {
            in.tableRelay->Up(), in.blobRelay->Up();
            in.tableProxy->Disarm(), in.blobProxy->Disarm();
        }
        for (Instance& in : m_instances) {
            SendPending(in);
            while (!in.windows.empty())
                Close(in, in.windows.begin()->first);
            SendPending(in);
        }
        broken = CheckInvariants(true);
        for (const auto& [key, revisions] : m_saved) {
            RemoteProjectInfo e;
            if (ReadEntity(key, e) && IsLockHolder(e.LockHolder))
                broken += key + QStringLiteral(" still locked by %1 at the end (pending releases: %2); ")
                                    .arg(e.LockHolder)
                                    .arg(PendingText());
        }
    }
    std::vector<std::pair<const char*, int>> counts;
    for (size_t i = 0; i < ran.size(); ++i)
        counts.emplace_back(kActionNames[i], ran[i]);
    schedule::PrintActions(counts);
    EXPECT_TRUE(broken.isEmpty()) << schedule::Replay(seed, steps) << "\n"
                                  << broken.toStdString() << "\nsteps:\n"
                                  << log.str();
}

INSTANTIATE_TEST_SUITE_P(Seeds, CloudScheduleTest, ::testing::ValuesIn(schedule::Seeds()),
                         schedule::SeedName);

} // namespace
