#include "CloudFixture.h"
#include "LoopbackProxy.h"
#include "LoopbackRelay.h"
#include "ScheduleRun.h"

#include <QElapsedTimer>
#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <sstream>

// Seeded random schedules of two users (and a second instance of the first)
// sharing projects through the cloud manager, each instance behind a relay
// the schedule can take down and a proxy that can lose one reply. After every
// step the shared state is checked against what the users were told.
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
    StaleOpen
};
// Each request the network leaves unanswered may hold its caller for the
// silent limit; a step that met several lost replies may wait for each.
constexpr int kMarginMs = 5000;

// One running program of a user: its cloud manager behind its own fault
// path, its open project windows, and the releases it still has to send.
struct Instance {
    const char* name;
    int32_t user;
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
        AddInstance("A", 5);
        AddInstance("B", 6);
        AddInstance("A2", 5);
    }

    void AddInstance(const char* name, int32_t user) {
        Instance in{name, user, {}, {}, {}, {}, {}, {}, {}, {}};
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
    void SendPending(Instance& in) {
        QStringList still;
        for (const QString& key : in.pendingReleases)
            if (!in.cloud->UnlockProject(key, in.user))
                still << key;
        in.pendingReleases = still;
    }

    RemoteProjectInfo RecordOf(const QString& key, int32_t editor) const {
        const RemoteKeyParts k = SplitRemoteKey(key);
        RemoteProjectInfo p = Project("AG01", k.user, k.year, k.number, QStringLiteral("Schedule"));
        p.LockHolder = editor;
        return p;
    }

    // Saves a new revision of the window's project and uploads it.
    void Save(Instance& in, const QString& key) {
        const QByteArray content = QByteArray(in.name) + " revision " + QByteArray::number(++m_revision);
        const RemoteProjectInfo p = RecordOf(key, in.user);
        const QString& based = in.windows[key];
        const bool ok = in.cloud->AddProject(p, Local("save.txp", content),
                                             based.isEmpty() ? std::nullopt : std::optional<QString>(based));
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

    bool OpenInAnotherInstanceOfTheUser(const Instance& in, const QString& key) const {
        for (const Instance& other : m_instances)
            if (&other != &in && other.user == in.user && other.windows.count(key))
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
            if (held != !openBy.empty() || (held && !openBy.count(e.LockHolder)))
                out << key.toStdString() << " held by " << e.LockHolder << " while open by " << openBy.size()
                    << " user(s); ";
        }
        return QString::fromStdString(out.str());
    }

    std::vector<Instance> m_instances;
    std::map<QString, Revisions> m_saved;
    QString m_stepFaults; // what the actions of the step found wrong
    int m_number = 100;
    int m_revision = 0;
};

const char* const kActionNames[] = {"new",        "search",  "open",         "save",
                                    "save as",    "close",   "service down", "service back",
                                    "lose reply", "silence", "stale open"};
// Weights of the actions in a schedule (the service goes down now and then).
const int kWeights[] = {3, 4, 4, 5, 1, 3, 1, 2, 2, 1, 1};

TEST_P(CloudScheduleTest, CloudScheduleKeepsRevisionsLocksAndFiles) {
    const unsigned seed = GetParam();
    const unsigned steps = schedule::Steps();
    int silencesLeft = schedule::kSilencesPerSchedule;
    std::mt19937 rng(seed);
    std::discrete_distribution<int> pick(std::begin(kWeights), std::end(kWeights));
    bool up = true;
    std::ostringstream log;
    QString broken;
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
            log << "   (" << schedule::ArmSilence(*in.tableProxy, *in.blobProxy, rng, silencesLeft) << ")\n";
            break;
        case Action::Save:
        case Action::SaveAs:
        case Action::Close:
            OnWindow(in, a, target); // nothing without an open window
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
        in.cloud->JoinStatusThreads();
        log << "   (" << held.elapsed() << " ms)\n";
        const int silent = std::max(1, LostReplies() - lostBefore);
        if (held.elapsed() > silent * CloudTimings::kSilentLimitMs + kMarginMs)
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
    EXPECT_TRUE(broken.isEmpty()) << schedule::Replay(seed, steps) << "\n"
                                  << broken.toStdString() << "\nsteps:\n"
                                  << log.str();
}

INSTANTIATE_TEST_SUITE_P(Seeds, CloudScheduleTest, ::testing::ValuesIn(schedule::Seeds()),
                         schedule::SeedName);

} // namespace
