#include "frame/MainFrame.h"

#include "FrameFakes.h"
#include "cloud/CloudSyncRecord.h"
#include "frame/ChildFrame.h"
#include "frame/FrameCloudSync.h"
#include "frame/KeptReleases.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QSet>
#include <QThread>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The main window's cloud edges: uploads that do not get through, lock
// refusals, and a cloud open over a local file the cloud has not seen.
class CloudFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_settings.Get()->WriteProfileString("Path", "DocPath", m_settings.Folder() + "/");
        m_settings.Get()->WriteProfileInt("Options", "IDUTENTE", 12);
        m_settings.Get()->WriteProfileString("Options", "AGENZIA", "AG01");
        m_context.settings = m_settings.Get();
        m_context.language = m_language.Get();
        m_context.messages = &m_sink;
        m_context.cloud = &m_cloud;
        m_context.documents = &m_template;
        m_context.chooseLocalOrCloud = [this](QWidget*, const FrameContext::LocalOrCloudQuestion& q) {
            m_questions << q.text;
            m_defaults.push_back(q.defaultAnswer);
            return m_answer;
        };
        m_cloud.names.insert(18, QStringLiteral("Bruno Bianchi"));
        QDir().mkpath(Project(""));
    }

    std::unique_ptr<CMainFrame> MakeFrame() {
        auto frame = std::make_unique<CMainFrame>(m_context);
        EXPECT_TRUE(frame->OnCreate());
        return frame;
    }
    // Runs the event loop for that long, so the frame's timers fire.
    static void WaitForEvents(int ms) {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < ms) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            QThread::msleep(2);
        }
    }
    // A numbered project saved in the project folder.
    FakeDocument* NumberedProject(CMainFrame& frame, int number) {
        frame.OnFileNew();
        QCoreApplication::processEvents();
        FakeDocument* doc = m_template.last;
        doc->number = number;
        doc->path = Project(QStringLiteral("Local-2026-%1.txp").arg(number));
        Write(doc->path, "saved");
        return doc;
    }
    // A local file as it last matched the cloud, beside an earlier backup.
    static void MatchedWithBackup(const QString& local, const QString& backup, const QByteArray& content) {
        Write(backup, "earlier revision");
        Write(local, content);
        ASSERT_TRUE(CloudSyncRecord::Write(local, "etag", "blob"));
    }
    // The project the remote-projects dialog hands back, in 2026.
    void Choose(const QString& key, int number, int32_t lockHolder) {
        m_cloud.choice.key = key;
        m_cloud.choice.projectNumber = number;
        m_cloud.choice.year = 2026;
        m_cloud.choice.lockHolder = lockHolder;
    }
    // A free project of this user (AG01, 12) of 2026 opened from the cloud.
    static QString OwnKey(int number) {
        return QStringLiteral("AG0100012%1%2").arg(2026).arg(number, 6, 10, QLatin1Char('0')) + "0000001";
    }
    // Project <number> opened from the cloud, then closed while the cloud is
    // away: its release is kept for later.
    std::unique_ptr<CMainFrame> ClosedWithAKeptRelease(const QString& key, int number) {
        auto frame = OpenedFromTheCloud(key, number);
        FrameDocument* doc = frame->ActiveDocument();
        EXPECT_NE(doc, nullptr);
        if (!doc)
            return frame;
        m_cloud.available = false;
        emit doc->ProjectMessage(2026, number);
        frame->ActiveChild()->close();
        QCoreApplication::processEvents();
        EXPECT_EQ(frame->CloudSync().PendingReleases(), QStringList{key});
        return frame;
    }
    std::unique_ptr<CMainFrame> OpenedFromTheCloud(const QString& key, int number) {
        Choose(key, number, -1);
        auto frame = MakeFrame();
        frame->OnFileOpenRemote();
        return frame;
    }
    // An upload the cloud refuses because holder holds the project.
    void RefuseUpload(FakeDocument* doc, int32_t holder) {
        m_cloud.uploadOk = false;
        m_cloud.holder = holder;
        m_cloud.error = QStringLiteral("Error [30003]: The project is locked by user %1\n").arg(holder);
        emit doc->ProjectMessage(2, 0);
    }
    // The messages of a cloud open whose lock holder refuses.
    QStringList RefusedOpen(CMainFrame& frame, int32_t holder) {
        m_sink.Clear();
        m_cloud.holder = holder;
        m_cloud.lockOk = false;
        m_cloud.choice.key = "K";
        m_cloud.choice.lockHolder = -1;
        frame.OnFileOpenRemote();
        return m_sink.Texts();
    }
    // Project 103, edited here while the cloud was away from its revision
    // "blob A1", is opened from the cloud, where user 18 saved "blob B1".
    std::unique_ptr<CMainFrame> OpenBothChanged(const QString& local, const QByteArray& edit) {
        Write(local, "matched");
        EXPECT_TRUE(CloudSyncRecord::Write(local, "etag", "blob A1"));
        Write(local, edit);
        m_cloud.cloudCopy = "B's revision";
        m_cloud.stateBlob = "blob B1";
        m_cloud.stateUser = 18;
        Choose("AG01000122026000103"
               "0000001",
               103, 12);
        auto frame = MakeFrame();
        frame->OnFileOpenRemote();
        return frame;
    }
    // A local file of Bruno's (18) project, the cloud away and nothing said yet.
    void BrunosFileWhileTheCloudIsAway(const QString& local, const QString& owner) {
        Write(local, "Bruno's revision");
        ASSERT_TRUE(CloudSyncRecord::Write(local, "etag", owner + ".20260304102000000"));
        m_cloud = FakeCloud();
        m_cloud.names.insert(18, QStringLiteral("Bruno Bianchi"));
        m_cloud.available = false;
        m_sink.Clear();
    }
    QString Project(const QString& name) const { return m_settings.Folder() + "/Project/" + name; }
    static void Write(const QString& path, const QByteArray& content) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    static QByteArray Read(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
    }

    TempSettings m_settings;
    StageLanguage m_language;
    RecordingMessageSink m_sink;
    FakeCloud m_cloud;
    FakeTemplate m_template;
    FrameContext m_context;
    QStringList m_questions;
    std::vector<FrameContext::LocalOrCloud> m_defaults;
    FrameContext::LocalOrCloud m_answer = FrameContext::LocalOrCloud::Cancel;
};

TEST_F(CloudFrameTest, ASaveThatMissedTheCloudIsUploadedAtTheNextSaveOrTheClose) {
    auto frame = MakeFrame();
    FakeDocument* doc = NumberedProject(*frame, 101);
    const QString key = "AG01000122026000101"
                        "0000001";

    // The service is down: the save says so plainly and keeps the upload due.
    m_cloud.uploadOk = false;
    m_cloud.error = "Error [1]: Host not found\n";
    emit doc->ProjectMessage(2, 0);
    ASSERT_EQ(m_sink.Texts().size(), 1);
    EXPECT_TRUE(m_sink.Texts()[0].startsWith("Project 2026-101 is saved on this computer only:"));
    EXPECT_TRUE(m_sink.Texts()[0].contains("will be uploaded at the next save or when it is closed"));
    EXPECT_TRUE(doc->UploadPending());
    EXPECT_EQ(doc->cloudResult, -1);

    // It answers again: the next save uploads and records the match.
    m_sink.Clear();
    m_cloud.available = true;
    m_cloud.uploadOk = true;
    emit doc->ProjectMessage(2, 0);
    EXPECT_FALSE(doc->UploadPending());
    EXPECT_EQ(doc->cloudResult, 1);
    EXPECT_EQ(CloudSyncRecord::Read(doc->path).checksum, CloudSyncRecord::Checksum(doc->path));
    EXPECT_EQ(CloudSyncRecord::Read(doc->path).blobName, "blob of " + key);
    EXPECT_TRUE(m_sink.Texts().isEmpty());

    // Down at a save, back at the close: the close uploads, then frees the lock.
    m_cloud.uploadOk = false;
    emit doc->ProjectMessage(2, 0);
    m_cloud.available = true;
    m_cloud.uploadOk = true;
    m_cloud.calls.clear();
    emit doc->ProjectMessage(2026, 101);
    EXPECT_EQ(m_cloud.calls, std::vector<QString>({"upload", "unlock"}));
    EXPECT_EQ(m_cloud.unlocks.back(), key);
    EXPECT_FALSE(doc->UploadPending());

    // Still down at the close: nothing to free, and the user is told the
    // project stayed on this computer.
    m_sink.Clear();
    m_cloud.uploadOk = false;
    emit doc->ProjectMessage(2, 0);
    m_cloud.calls.clear();
    emit doc->ProjectMessage(2026, 101);
    EXPECT_TRUE(m_cloud.calls.empty());
    ASSERT_EQ(m_sink.Texts().size(), 2);
    EXPECT_TRUE(m_sink.Texts()[1].startsWith("Project 2026-101 was not uploaded"));
}

TEST_F(CloudFrameTest, RefusalsNameTheHolder) {
    auto frame = MakeFrame();
    FakeDocument* doc = NumberedProject(*frame, 102);
    // Another instance let Bruno take the project: the upload is refused.
    RefuseUpload(doc, 18);
    EXPECT_EQ(m_sink.Texts(),
              QStringList{"Project 2026-102 is saved on this computer only:\n" +
                          QDir::toNativeSeparators(doc->path) +
                          "\n\nAnother user holds the project in the cloud, so your changes were not "
                          "uploaded.\nLocked by: Bruno Bianchi"});
    EXPECT_EQ(Read(doc->path), "saved");
    EXPECT_FALSE(doc->UploadPending()) << "a refused upload is not tried again at the close";

    // The lock of the cloud open names the holder too; an unknown holder by id.
    struct Case {
        int32_t holder;
        const char* line;
    } cases[] = {{18, "\nLocked by: Bruno Bianchi"}, {44, "\nLocked by: user 44"}, {-1, ""}};
    for (const Case& c : cases)
        EXPECT_EQ(
            RefusedOpen(*frame, c.holder),
            QStringList{QStringLiteral("Unable to lock the project: another user may be working on it.") +
                        c.line});
}

// An Italian interface gets the refused upload and the holder line in Italian,
// an unknown holder too.
TEST_F(CloudFrameTest, RefusalsAreInTheInterfaceLanguage) {
    StageLanguage italian("Italiano");
    m_context.language = italian.Get();
    auto frame = MakeFrame();
    FakeDocument* doc = NumberedProject(*frame, 103);
    RefuseUpload(doc, 18);
    EXPECT_EQ(m_sink.Texts(),
              QStringList{"Il progetto 2026-103 è salvato solo su questo computer:\n" +
                          QDir::toNativeSeparators(doc->path) +
                          "\n\nUn altro utente tiene il progetto nel cloud, quindi le modifiche non sono "
                          "state caricate.\nBloccato da: Bruno Bianchi"});
    EXPECT_EQ(
        RefusedOpen(*frame, 44),
        QStringList{"Impossibile bloccare il progetto: forse lo sta usando un altro utente.\nBloccato da: "
                    "utente 44"});

    // A lock that waited for the cloud and was refused once it answered.
    const QString local = Project("Local-2026-122.txp");
    Write(local, "Bruno's revision");
    ASSERT_TRUE(CloudSyncRecord::Write(local, "etag", RemoteProjectKey("AG01", 18, 2026, 122, 1) + ".1"));
    m_cloud = FakeCloud();
    m_cloud.names.insert(18, QStringLiteral("Bruno Bianchi"));
    m_cloud.available = false;
    ASSERT_NE(frame->CreateDocumentWindow(local), nullptr);
    m_sink.Clear();
    m_cloud.available = true;
    m_cloud.lockOk = false;
    m_cloud.holder = 18;
    frame->CloudSync().SendPendingReleases();
    ASSERT_EQ(m_sink.Texts().size(), 1);
    EXPECT_TRUE(m_sink.Texts()[0].startsWith("Impossibile bloccare nel cloud il progetto 2026-122:\n"))
        << m_sink.Texts()[0].toStdString();
    EXPECT_TRUE(m_sink.Texts()[0].endsWith("Bloccato da: Bruno Bianchi")) << m_sink.Texts()[0].toStdString();
}

TEST_F(CloudFrameTest, ACloudOpenNeverOverwritesANewerLocalRevisionUnasked) {
    using Answer = FrameContext::LocalOrCloud;
    const QString local = Project("Local-2026-17.txp");
    const QString backup = Project("Backup-2026-17.txp");
    const QString kept = Project("Kept-2026-17.txp");
    struct Case {
        const char* what;
        bool changedLocally; // saved after it last matched the cloud
        Answer answer;
        bool asked;
        QByteArray file, backup, kept; // afterwards
        bool uploaded;
        bool released;
    } cases[] = {
        {"unchanged since the last match: the cloud copy is taken", false, Answer::Cancel, false, "cloud",
         "matched", "<none>", false, false},
        {"changed, cancelled", true, Answer::Cancel, true, "newer", "<none>", "<none>", false, true},
        {"changed, the local one uploaded", true, Answer::UploadLocal, true, "newer", "<none>", "<none>",
         true, false},
        {"changed, the cloud copy taken", true, Answer::TakeCloud, true, "cloud", "<none>", "newer", false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(backup);
        QFile::remove(kept);
        QFile::remove(Project("cloud-sync.ini"));
        Write(local, "matched");
        ASSERT_TRUE(CloudSyncRecord::Write(local, "etag", "blob"));
        if (c.changedLocally)
            Write(local, "newer");
        m_questions.clear();
        m_answer = c.answer;
        m_cloud = FakeCloud();
        m_cloud.cloudCopy = "cloud";
        m_cloud.stateBlob = "blob"; // the cloud still holds the revision the file last matched
        m_cloud.choice.key = "AG01000122026000017"
                             "0000001";
        m_cloud.choice.projectNumber = 17;
        m_cloud.choice.year = 2026;
        m_cloud.choice.lockHolder = 12; // taken by the dialog
        auto frame = MakeFrame();
        frame->OnFileOpenRemote();

        EXPECT_EQ(m_questions.size(), c.asked ? 1 : 0);
        EXPECT_EQ(Read(local), c.file);
        EXPECT_EQ(Read(backup), c.backup) << "the backup never holds the file's own copy";
        EXPECT_EQ(Read(kept), c.kept);
        EXPECT_FALSE(QFile::exists(local + ".cloud"));
        EXPECT_EQ(m_cloud.uploads.size(), c.uploaded ? 1u : 0u);
        EXPECT_EQ(m_cloud.unlocks.size(), c.released ? 1u : 0u);
        const bool opened = c.answer != Answer::Cancel || !c.asked;
        ASSERT_EQ(frame->ActiveDocument() != nullptr, opened);
        if (opened) {
            EXPECT_EQ(frame->ActiveDocument()->PathName(), local);
            EXPECT_EQ(frame->ActiveDocument()->CloudKey(), m_cloud.choice.key);
            // What is open now matches the cloud.
            EXPECT_EQ(CloudSyncRecord::Read(local).checksum, CloudSyncRecord::Checksum(local));
        }
    }
}

TEST_F(CloudFrameTest, AFirstOpenAndAnIdenticalLocalFileAskNothing) {
    const QString local = Project("Local-2026-18.txp");
    m_cloud.cloudCopy = "same";
    m_cloud.choice.key = "K18";
    m_cloud.choice.projectNumber = 18;
    m_cloud.choice.year = 2026;
    m_cloud.choice.lockHolder = 12;
    auto frame = MakeFrame();
    frame->OnFileOpenRemote();
    EXPECT_EQ(Read(local), "same");
    EXPECT_FALSE(QFile::exists(Project("Backup-2026-18.txp")));
    // A local file that never matched, but holds what the cloud holds.
    frame->OnFileOpenRemote();
    EXPECT_TRUE(m_questions.isEmpty());
}

TEST_F(CloudFrameTest, AReOpenOfTheSameCopyKeepsTheEarlierBackup) {
    const QString local = Project("Local-2026-20.txp");
    const QString backup = Project("Backup-2026-20.txp");
    MatchedWithBackup(local, backup, "same");
    m_cloud.cloudCopy = "same";
    Choose("K20", 20, 12);
    auto frame = MakeFrame();
    frame->OnFileOpenRemote();
    EXPECT_EQ(Read(local), "same");
    EXPECT_EQ(Read(backup), "earlier revision") << "the backup never receives the file's own copy";
    EXPECT_FALSE(QFile::exists(local + ".cloud"));
    ASSERT_NE(frame->ActiveDocument(), nullptr);
    EXPECT_EQ(frame->ActiveDocument()->PathName(), local);
}

TEST_F(CloudFrameTest, AReplaceThatFailsHalfWayLeavesTheLocalFileWhereItWas) {
    const QString local = Project("Local-2026-21.txp");
    const QString backup = Project("Backup-2026-21.txp");
    MatchedWithBackup(local, backup, "local");
    // The fetched copy is gone when it should take the local file's place.
    m_cloud.writeDownload = false;
    Choose("K21", 21, 12);
    auto frame = MakeFrame();
    frame->OnFileOpenRemote();
    EXPECT_EQ(Read(local), "local");
    EXPECT_EQ(Read(backup), "earlier revision");
    EXPECT_EQ(frame->ActiveDocument(), nullptr);
    ASSERT_EQ(m_sink.Texts().size(), 1);
    EXPECT_TRUE(m_sink.Texts()[0].startsWith("The project could not be written to"));
    EXPECT_EQ(m_cloud.unlocks.size(), 1u);
}

TEST_F(CloudFrameTest, AProjectThatCannotBeReadAfterItsLockIsReleased) {
    using Answer = FrameContext::LocalOrCloud;
    struct Case {
        const char* what;
        bool localChanges;
        Answer answer;
    } cases[] = {
        {"the cloud copy", false, Answer::Cancel},
        {"the local file the user chose to upload", true, Answer::UploadLocal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString local = Project("Local-2026-22.txp");
        QFile::remove(local);
        QFile::remove(Project("cloud-sync.ini"));
        if (c.localChanges)
            Write(local, "local changes");
        m_answer = c.answer;
        m_template.openOk = false;
        m_cloud = FakeCloud();
        Choose("K22", 22, -1); // nobody: this open takes the lock
        auto frame = MakeFrame();
        frame->OnFileOpenRemote();
        EXPECT_EQ(frame->ActiveDocument(), nullptr);
        ASSERT_EQ(m_cloud.locks.size(), 1u);
        EXPECT_EQ(m_cloud.unlocks, std::vector<QString>{"K22"}) << "nothing is open to release it later";
        EXPECT_TRUE(m_cloud.uploads.empty());
    }
}

TEST_F(CloudFrameTest, ACloudOpenOfAProjectOpenInATabShowsThatTab) {
    auto frame = MakeFrame();
    FakeDocument* open = NumberedProject(*frame, 19);
    frame->OnFileNew();
    QCoreApplication::processEvents();
    ASSERT_NE(frame->ActiveDocument(), open);
    m_cloud.cloudCopy = "cloud";
    m_cloud.choice.key = "K19";
    m_cloud.choice.projectNumber = 19;
    m_cloud.choice.year = 2026;
    m_cloud.choice.lockHolder = 12;
    frame->OnFileOpenRemote();
    EXPECT_EQ(frame->ActiveDocument(), open);
    EXPECT_EQ(Read(open->path), "saved") << "the open project's file is not replaced under it";
    EXPECT_TRUE(m_cloud.downloads.empty());
    EXPECT_TRUE(m_questions.isEmpty());
}

// The local file and the cloud copy both changed since they last matched:
// the question says who saved the cloud revision and when, no answer is the
// default, and whichever revision is replaced stays as a file it names.
TEST_F(CloudFrameTest, WhenBothSidesChangedNoRevisionIsLostUnasked) {
    using Answer = FrameContext::LocalOrCloud;
    const QString local = Project("Local-2026-103.txp");
    const QString backup = Project("Kept-2026-103.txp");
    const QString kept = Project("Cloud-2026-103.txp");
    struct Case {
        const char* what;
        Answer answer;
        QByteArray file, backup, kept; // afterwards
        bool uploaded;
    } cases[] = {
        {"cancelled", Answer::Cancel, "A's edit", "<none>", "<none>", false},
        {"the local one uploaded: B's revision kept", Answer::UploadLocal, "A's edit", "<none>",
         "B's revision", true},
        {"the cloud copy taken: A's edit kept", Answer::TakeCloud, "B's revision", "A's edit", "<none>",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const QString& f : {backup, kept, Project("cloud-sync.ini")})
            QFile::remove(f);
        m_questions.clear();
        m_defaults.clear();
        m_answer = c.answer;
        m_cloud = FakeCloud();
        m_cloud.names.insert(18, QStringLiteral("Bruno Bianchi"));
        auto frame = OpenBothChanged(local, "A's edit"); // saved while the cloud was away

        ASSERT_EQ(m_questions.size(), 1);
        const QString q = m_questions[0];
        EXPECT_TRUE(q.contains("changed both on this computer and in the cloud")) << q.toStdString();
        EXPECT_TRUE(q.contains("saved by Bruno Bianchi")) << q.toStdString();
        EXPECT_TRUE(
            q.contains(QLocale().toString(QDateTime(QDate(2026, 3, 4), QTime(10, 20)), QLocale::ShortFormat)))
            << q.toStdString();
        EXPECT_TRUE(q.contains(QDir::toNativeSeparators(kept))) << q.toStdString();
        EXPECT_TRUE(q.contains(QDir::toNativeSeparators(backup))) << q.toStdString();
        EXPECT_EQ(m_defaults, std::vector<Answer>{Answer::Cancel});
        EXPECT_EQ(Read(local), c.file);
        EXPECT_EQ(Read(backup), c.backup);
        EXPECT_EQ(Read(kept), c.kept);
        ASSERT_EQ(m_cloud.uploads.size(), c.uploaded ? 1u : 0u);
        if (c.uploaded) {
            EXPECT_EQ(m_cloud.uploads[0].basedOnBlob, std::optional<QString>("blob B1"))
                << "the upload replaces exactly the revision the user was told of";
        }
    }
}

// A second both-sides-changed open whose answer takes the cloud copy: the
// local revision the first one kept, under the name its question gave, stays;
// the second is kept beside it under a name of its own, which its question gives.
TEST_F(CloudFrameTest, ASecondConflictKeepsTheRevisionTheFirstOneKept) {
    const QString local = Project("Local-2026-103.txp");
    const QString backup = Project("Kept-2026-103.txp");
    const QString second = Project("Kept-2026-103-2.txp");
    Write(backup, "A's first edit, kept by the first answer");
    m_answer = FrameContext::LocalOrCloud::TakeCloud;
    auto frame = OpenBothChanged(local, "A's second edit");

    ASSERT_EQ(m_questions.size(), 1);
    EXPECT_TRUE(m_questions[0].contains(QDir::toNativeSeparators(second))) << m_questions[0].toStdString();
    EXPECT_EQ(Read(local), "B's revision");
    EXPECT_EQ(Read(backup), "A's first edit, kept by the first answer");
    EXPECT_EQ(Read(second), "A's second edit");
}

// Project 101 saved while the table was down, then opened from the cloud and
// answered "take the cloud copy": the local revision is kept under the name
// the question gives, which the next save's backup never writes over; a later
// question keeps its own beside it. Both the one-sided and the both-changed
// question.
TEST_F(CloudFrameTest, ARevisionAQuestionKeptOutlivesTheNextSavesBackup) {
    const QString local = Project("Local-2026-101.txp");
    const QString saveBackup = Project("Backup-2026-101.txp"); // the numbered save's backup
    struct Case {
        const char* what;
        const char* cloudBlob; // the file last matched "blob A1"
        const char* kept;
    } cases[] = {
        {"one-sided question", "blob A1", "Kept-2026-101.txp"},
        {"both changed", "blob B1", "Kept-2026-101-2.txp"},
    };
    m_answer = FrameContext::LocalOrCloud::TakeCloud;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_questions.clear();
        Write(local, "matched");
        ASSERT_TRUE(CloudSyncRecord::Write(local, "etag", "blob A1"));
        Write(local, QByteArray("A's edit, ") + c.what);
        m_cloud = FakeCloud();
        m_cloud.cloudCopy = "cloud revision";
        m_cloud.stateBlob = c.cloudBlob;
        Choose(OwnKey(101), 101, 12);
        auto frame = MakeFrame();
        frame->OnFileOpenRemote();
        ASSERT_EQ(m_questions.size(), 1);
        const QString kept = Project(c.kept);
        EXPECT_TRUE(m_questions[0].contains(QDir::toNativeSeparators(kept))) << m_questions[0].toStdString();
        EXPECT_FALSE(m_questions[0].contains(QDir::toNativeSeparators(saveBackup)))
            << "the save's backup is no place for a kept revision";
        EXPECT_EQ(Read(local), "cloud revision");
        // The next save of the project keeps the revision it replaces.
        Write(saveBackup, "cloud revision");
        EXPECT_EQ(Read(kept), QByteArray("A's edit, ") + c.what);
    }
}

// "Upload the local project" over another user's revision whose upload does
// not get through: the retry at the next save replaces exactly the revision
// the answer was given against, not the one the file last matched; once it
// is in, the file matches the new revision.
TEST_F(CloudFrameTest, AnAnswerWhoseUploadFailedIsHonouredByTheRetry) {
    const QString local = Project("Local-2026-103.txp");
    m_answer = FrameContext::LocalOrCloud::UploadLocal;
    m_cloud.uploadOk = false;
    m_cloud.error = "Error [10060]: Connection timed out\n";
    auto frame = OpenBothChanged(local, "A's edit");
    ASSERT_EQ(m_cloud.uploads.size(), 1u);
    EXPECT_EQ(m_cloud.uploads[0].basedOnBlob, std::optional<QString>("blob B1"));
    FrameDocument* doc = frame->ActiveDocument();
    ASSERT_NE(doc, nullptr);
    EXPECT_TRUE(doc->UploadPending());

    m_cloud.available = true;
    m_cloud.uploadOk = true;
    m_cloud.stateBlob = "blob A2";
    emit doc->ProjectMessage(2, 0);
    ASSERT_EQ(m_cloud.uploads.size(), 2u);
    EXPECT_EQ(m_cloud.uploads[1].basedOnBlob, std::optional<QString>("blob B1"))
        << "the retry uploads over the revision the user chose to replace";
    EXPECT_EQ(CloudSyncRecord::Read(local).blobName, "blob A2");
    emit doc->ProjectMessage(2, 0);
    ASSERT_EQ(m_cloud.uploads.size(), 3u);
    EXPECT_EQ(m_cloud.uploads[2].basedOnBlob, std::optional<QString>("blob A2"))
        << "after it, the file's own revision";
}

// A cloud open of a project whose file another run of this user has open (as
// a local file: it took no cloud lock) leaves that file alone: the other
// run's next save would write the old content over the new revision.
TEST_F(CloudFrameTest, ACloudOpenNeverReplacesAFileAnotherRunHasOpen) {
    const QString file = Project("Local-2026-108.txp");
    Write(file, "the other run's copy");
    ASSERT_TRUE(CloudSyncRecord::Write(file, "etag", "blob A1"));
    auto other = MakeFrame();
    ASSERT_NE(other->CreateDocumentWindow(file), nullptr);

    m_cloud.cloudCopy = "cloud revision";
    m_cloud.stateBlob = "blob B1";
    Choose(OwnKey(108), 108, 12); // the dialog took the lock just now
    auto frame = MakeFrame();
    m_sink.Clear();
    frame->OnFileOpenRemote();
    EXPECT_EQ(Read(file), "the other run's copy");
    EXPECT_EQ(frame->ActiveDocument(), nullptr);
    EXPECT_FALSE(QFile::exists(file + ".cloud"));
    EXPECT_EQ(m_cloud.unlocks, std::vector<QString>{OwnKey(108)}) << "the lock taken for it is given back";
    ASSERT_EQ(m_sink.Texts().size(), 1);
    EXPECT_TRUE(m_sink.Texts()[0].startsWith("The project is open in another window of the program:"))
        << m_sink.Texts()[0].toStdString();
}

// Another owner's project with the year and number of a project open here
// (its file would be the same Local-<year>-<number>.txp) is not that
// window's: the window keeps its own project and lock, and the open gives
// back the lock it took. The window became the other project's and its own
// lock was never released.
TEST_F(CloudFrameTest, ACloudOpenLeavesAWindowOnAnotherProjectOfTheSameNumber) {
    const QString local = Project("Local-2026-126.txp");
    const QString mine = OwnKey(126);
    const QString theirs = RemoteProjectKey("AG01", 18, 2026, 126, 1);
    Write(local, "my revision");
    ASSERT_TRUE(CloudSyncRecord::Write(local, "etag", mine + ".1"));
    auto frame = MakeFrame();
    ASSERT_NE(frame->CreateDocumentWindow(local), nullptr);
    FrameDocument* doc = frame->ActiveDocument();
    ASSERT_EQ(doc->LockedKeys(), QStringList{mine});

    Choose(theirs, 126, 12); // the dialog took the other project's lock
    m_sink.Clear();
    frame->OnFileOpenRemote();
    EXPECT_EQ(frame->Children().size(), 1);
    EXPECT_EQ(doc->CloudKey(), mine);
    EXPECT_EQ(doc->LockedKeys(), QStringList{mine});
    EXPECT_EQ(Read(local), "my revision");
    EXPECT_EQ(m_cloud.unlocks, std::vector<QString>{theirs}) << "the lock taken for it is given back";
    ASSERT_EQ(m_sink.Texts().size(), 1);
    EXPECT_TRUE(m_sink.Texts()[0].contains(QDir::toNativeSeparators(local))) << m_sink.Texts()[0].toStdString();
}

// The remote-projects dialog's "No" gave back a lock it took, and that
// release did not reach the cloud: it is kept and sent when the cloud answers.
TEST_F(CloudFrameTest, ADialogsReleaseThatFailedIsKept) {
    auto frame = MakeFrame();
    m_cloud.chooseOk = false;
    m_cloud.unsentReleases = QStringList{OwnKey(109)};
    frame->OnFileOpenRemote();
    EXPECT_EQ(frame->CloudSync().PendingReleases(), QStringList{OwnKey(109)});
    frame->CloudSync().SendPendingReleases();
    EXPECT_EQ(m_cloud.unlocks, std::vector<QString>{OwnKey(109)});
    EXPECT_TRUE(frame->CloudSync().PendingReleases().isEmpty());
}

// A kept release is done only once the project's lock is gone: freed now,
// held by another user, or the project no longer in the cloud. An answer
// with an error, like no answer, leaves it kept (and written down).
TEST_F(CloudFrameTest, AKeptReleaseIsDoneOnlyOnceItsLockIsGone) {
    struct Case {
        const char* name;
        const char* error;
        int32_t holder;
        bool gone;
        bool kept;
    };
    const Case cases[] = {
        {"the service is busy", "Error [503]: Server busy\n", -1, false, true},
        {"no answer", "Error [11001]: Host not found\n", -1, false, true},
        {"another user holds it", "Error [30003]: The project is locked by user 18\n", 18, false, false},
        {"the project is gone", "Error [404]: The specified resource does not exist.\n", -1, true, false},
    };
    int number = 140;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_cloud = FakeCloud();
        const QString key = OwnKey(++number);
        auto frame = ClosedWithAKeptRelease(key, number);
        m_cloud.available = true;
        m_cloud.unlockOk = false;
        m_cloud.error = c.error;
        m_cloud.holder = c.holder;
        m_cloud.notFound = c.gone;
        frame->CloudSync().SendPendingReleases();
        ASSERT_EQ(m_cloud.unlocks, std::vector<QString>{key});
        const QStringList stillKept = c.kept ? QStringList{key} : QStringList{};
        EXPECT_EQ(frame->CloudSync().PendingReleases(), stillKept);
        EXPECT_EQ(KeptReleases(Project("")).Read(), stillKept);
        if (!c.kept)
            continue;
        // Sent again once the service frees it.
        m_cloud = FakeCloud();
        frame->CloudSync().SendPendingReleases();
        EXPECT_EQ(m_cloud.unlocks, std::vector<QString>{key});
        EXPECT_TRUE(frame->CloudSync().PendingReleases().isEmpty());
        EXPECT_TRUE(KeptReleases(Project("")).Read().isEmpty());
    }
}

// A project file reopened while the cloud is away waits for its lock, and the
// release kept from the last close of that project is dropped for it: the
// window will hold the lock. Leaving the project under a new number (Save
// As) releases it all the same, once the cloud answers.
TEST_F(CloudFrameTest, AWindowWaitingForItsLockReleasesItUnderANewNumber) {
    // The file's own record names the project, or nothing here does and the
    // window learns it from the release it stands for.
    struct Case {
        const char* what;
        bool recordHere;
        int number; // the project's; Save As gives it the next one
    };
    for (const Case& c : {Case{"the file's record names it", true, 130},
                          Case{"the kept release names it", false, 132}}) {
        SCOPED_TRACE(c.what);
        m_cloud = FakeCloud();
        const QString key = OwnKey(c.number);
        const QString local = Project(QStringLiteral("Local-2026-%1.txp").arg(c.number));
        Write(local, "saved at the last run");
        if (c.recordHere)
            ASSERT_TRUE(CloudSyncRecord::Write(local, "etag", key + ".20260304102000000"));
        KeptReleases(Project("")).Add(key);
        m_cloud.available = false;
        auto frame = MakeFrame();
        auto* doc = dynamic_cast<FakeDocument*>(frame->CreateDocumentWindow(local)->Document());
        ASSERT_NE(doc, nullptr);
        EXPECT_EQ(frame->CloudSync().PendingClaims(), 1);
        frame->CloudSync().SendPendingReleases();
        EXPECT_TRUE(frame->CloudSync().PendingReleases().isEmpty()) << "the reopened window holds it";

        // Save As: the next number, not uploaded (the cloud is away), and the
        // former one released.
        m_cloud.uploadOk = false;
        m_cloud.error = "Error [11001]: Host not found\n";
        doc->number = c.number + 1;
        doc->path = Project(QStringLiteral("Local-2026-%1.txp").arg(doc->number));
        Write(doc->path, "saved under the next number");
        emit doc->ProjectMessage(2, 0);
        emit doc->ProjectMessage(2026, c.number);
        EXPECT_EQ(frame->CloudSync().PendingReleases(), QStringList{key});

        m_cloud.available = true;
        m_cloud.uploadOk = true;
        frame->CloudSync().SendPendingReleases();
        EXPECT_EQ(m_cloud.unlocks, std::vector<QString>{key});
        // Only the project the window is on now is locked for it (its upload
        // got no answer: it may have written the lock).
        EXPECT_EQ(m_cloud.locks, std::vector<QString>{OwnKey(c.number + 1) + "/12"});
    }
}

// An upload whose answer never came may have written this user as the
// project's holder: a close while the cloud is still away keeps that
// project's release, which frees it if so once the cloud answers.
TEST_F(CloudFrameTest, AnUploadWithoutAnAnswerIsReleasedWhenTheWindowLeavesTheProject) {
    auto frame = MakeFrame();
    FakeDocument* doc = NumberedProject(*frame, 150);
    m_cloud.uploadOk = false;
    m_cloud.error = "Error [28]: Timeout was reached\n";
    m_cloud.available = false;
    emit doc->ProjectMessage(2, 0);
    ASSERT_TRUE(doc->UploadPending());
    emit doc->ProjectMessage(2026, 150);
    frame->ActiveChild()->close();
    QCoreApplication::processEvents();
    EXPECT_EQ(frame->CloudSync().PendingReleases(), QStringList{OwnKey(150)});
    m_cloud.available = true;
    frame->CloudSync().SendPendingReleases();
    EXPECT_EQ(m_cloud.unlocks, std::vector<QString>{OwnKey(150)});
}

// A window waiting for its lock closes while the service answers with errors:
// the upload at the close fails (the lock may now be written) and so does the
// release. The closed window holds nothing: the release stays kept and goes
// once the service frees it, and no lock is taken for the closed window.
TEST_F(CloudFrameTest, AWindowClosedWhileItsUploadAndReleaseFailLeavesNoLockBehind) {
    const QString key = OwnKey(132);
    const QString local = Project("Local-2026-132.txp");
    Write(local, "saved at the last run");
    ASSERT_TRUE(CloudSyncRecord::Write(local, "etag", key + ".20260304102000000"));
    m_cloud.available = false;
    auto frame = MakeFrame();
    auto* doc = dynamic_cast<FakeDocument*>(frame->CreateDocumentWindow(local)->Document());
    ASSERT_NE(doc, nullptr);
    m_cloud.available = true;
    m_cloud.lockOk = m_cloud.uploadOk = m_cloud.unlockOk = false;
    m_cloud.error = "Error [503]: Server busy\n";
    emit doc->ProjectMessage(2, 0);
    ASSERT_TRUE(doc->UploadPending());
    emit doc->ProjectMessage(2026, 132);
    frame->ActiveChild()->close();
    QCoreApplication::processEvents();
    EXPECT_EQ(frame->CloudSync().PendingReleases(), QStringList{key});

    m_cloud.lockOk = m_cloud.uploadOk = m_cloud.unlockOk = true;
    m_cloud.locks.clear();
    m_cloud.unlocks.clear();
    frame->CloudSync().SendPendingReleases();
    EXPECT_EQ(m_cloud.unlocks, std::vector<QString>{key});
    EXPECT_TRUE(m_cloud.locks.empty()) << "no lock is taken for a closed window";
    EXPECT_TRUE(frame->CloudSync().PendingReleases().isEmpty());
}

// An upload the cloud refuses because another user's newer revision is there
// says so by name and is not tried again.
TEST_F(CloudFrameTest, AnUploadOverAnotherUsersNewerRevisionIsRefused) {
    auto frame = MakeFrame();
    FakeDocument* doc = NumberedProject(*frame, 104);
    ASSERT_TRUE(CloudSyncRecord::Write(doc->path, "etag", "blob A1"));
    m_cloud.uploadOk = false;
    m_cloud.newerBy = 18;
    emit doc->ProjectMessage(2, 0);
    ASSERT_EQ(m_cloud.uploads.size(), 1u);
    EXPECT_EQ(m_cloud.uploads[0].basedOnBlob, std::optional<QString>("blob A1"));
    ASSERT_EQ(m_sink.Texts().size(), 1);
    EXPECT_TRUE(m_sink.Texts()[0].contains("Bruno Bianchi saved a newer revision"))
        << m_sink.Texts()[0].toStdString();
    EXPECT_FALSE(doc->UploadPending());
}

// A close while the cloud is away keeps the release, and the next cloud
// action sends it before anything else; a project this user holds with no
// window open is offered by the dialog.
TEST_F(CloudFrameTest, AReleaseThatMissedTheCloudIsSentWhenItAnswers) {
    const QString key = OwnKey(101);
    auto frame = OpenedFromTheCloud(key, 101);
    FrameDocument* doc = frame->ActiveDocument();
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(m_cloud.locks.size(), 1u);
    ASSERT_TRUE(m_cloud.openTest);
    EXPECT_FALSE(m_cloud.openTest(2026, 101)) << "a window of this run has it open: it is shown";

    // The project's close (its document sends the release of its number).
    m_cloud.available = false;
    emit doc->ProjectMessage(2026, 101);
    frame->ActiveChild()->close();
    QCoreApplication::processEvents();
    EXPECT_TRUE(m_cloud.unlocks.empty());
    EXPECT_EQ(frame->CloudSync().PendingReleases(), QStringList{key});

    // Back: the next open sends the release before the dialog lists projects.
    m_cloud.available = true;
    m_cloud.chooseOk = false;
    m_cloud.calls.clear();
    frame->OnFileOpenRemote();
    EXPECT_EQ(m_cloud.unlocks, std::vector<QString>{key});
    EXPECT_TRUE(frame->CloudSync().PendingReleases().isEmpty());
    EXPECT_FALSE(m_cloud.openTest(2026, 101)) << "no window has it open any more";
    auto second = MakeFrame(); // another run of the same user
    ASSERT_NE(second->CreateDocumentWindow(Project("Local-2026-101.txp")), nullptr);
    EXPECT_TRUE(m_cloud.openTest(2026, 101)) << "a window of another run has it open";
}

// The cloud open while an account's cloud does not answer says so in a
// sentence, then offers the project files of this computer; without an
// account it is the ordinary File Open, with nothing to say.
TEST_F(CloudFrameTest, AnOpenWhileTheCloudIsAwaySaysSoBeforeTheLocalChoice) {
    struct Case {
        const char* name;
        bool configured;
        int messages;
    };
    const Case cases[] = {{"account, cloud away", true, 1}, {"no account", false, 0}};
    int chosen = 0;
    m_context.chooseProjectFile = [&chosen](QWidget*, const QString&) {
        ++chosen;
        return QString();
    };
    for (const Case& c : cases) {
        m_cloud.available = false;
        m_cloud.configured = c.configured;
        m_sink.Clear();
        chosen = 0;
        auto frame = MakeFrame();
        frame->OnFileOpenRemote();
        EXPECT_EQ(chosen, 1) << c.name;
        EXPECT_EQ(m_cloud.dialogs, 0) << c.name;
        ASSERT_EQ(m_sink.Texts().size(), c.messages) << c.name;
        if (c.messages) {
            EXPECT_EQ(m_sink.Texts()[0],
                      "The cloud cannot be reached: a project saved on this computer can be opened.")
                << c.name;
        }
    }
}

// A release kept during an outage goes out once the cloud answers again, with
// no further action of the user: the other user need not wait for one.
TEST_F(CloudFrameTest, AReleaseThatMissedTheCloudIsSentWithoutAnotherAction) {
    const QString key = OwnKey(102);
    auto frame = OpenedFromTheCloud(key, 102);
    FrameDocument* doc = frame->ActiveDocument();
    ASSERT_NE(doc, nullptr);
    frame->CloudSync().SetPendingRetryInterval(20);

    m_cloud.available = false;
    emit doc->ProjectMessage(2026, 102);
    frame->ActiveChild()->close();
    QCoreApplication::processEvents();
    ASSERT_EQ(frame->CloudSync().PendingReleases(), QStringList{key});
    m_cloud.quickChecks = m_cloud.availabilityChecks = 0;
    WaitForEvents(200);
    EXPECT_TRUE(m_cloud.unlocks.empty()) << "still away: nothing sent";
    EXPECT_EQ(frame->CloudSync().PendingReleases(), QStringList{key});
    // Nobody waits for these tries: each gives the cloud only a moment.
    EXPECT_GT(m_cloud.quickChecks, 0);
    EXPECT_EQ(m_cloud.availabilityChecks, 0);

    m_cloud.available = true;
    for (int i = 0; i < 200 && m_cloud.unlocks.empty(); ++i)
        WaitForEvents(10);
    EXPECT_EQ(m_cloud.unlocks, std::vector<QString>{key});
    EXPECT_TRUE(frame->CloudSync().PendingReleases().isEmpty());
    const size_t sent = m_cloud.unlocks.size();
    WaitForEvents(100);
    EXPECT_EQ(m_cloud.unlocks.size(), sent) << "nothing left to send, nothing sent again";
}

// A release kept for later whose project this user opens again before it is
// sent (in this run or another): the new window holds the lock, and the
// release is not sent under it.
TEST_F(CloudFrameTest, AKeptReleaseIsDroppedWhenTheProjectIsOpenedAgain) {
    const QString key = OwnKey(106);
    auto frame = ClosedWithAKeptRelease(key, 106);

    // Back, but the release before the dialog gets no answer; the dialog
    // finds the project held by this user with no window, and opens it.
    m_cloud.available = true;
    m_cloud.unlockOk = false;
    m_cloud.error = "Error [11001]: Host not found\n";
    Choose(key, 106, 12);
    frame->OnFileOpenRemote();
    ASSERT_NE(frame->ActiveDocument(), nullptr);

    m_cloud.available = true;
    m_cloud.unlockOk = true;
    m_cloud.unlocks.clear();
    frame->CloudSync().SendPendingReleases();
    EXPECT_TRUE(m_cloud.unlocks.empty()) << "no release is sent under the open window";
    EXPECT_TRUE(frame->CloudSync().PendingReleases().isEmpty());
}

// The same in another run of the user: its window holds the lock the first
// run's kept release would free.
TEST_F(CloudFrameTest, AKeptReleaseIsNotSentUnderAnotherRunsWindow) {
    const QString key = OwnKey(107);
    auto first = ClosedWithAKeptRelease(key, 107);

    m_cloud.available = true;
    Choose(key, 107, 12); // held by this user, no window open: offered
    auto second = MakeFrame();
    second->OnFileOpenRemote();
    ASSERT_NE(second->ActiveDocument(), nullptr);
    m_cloud.unlocks.clear();
    first->CloudSync().SendPendingReleases();
    EXPECT_TRUE(m_cloud.unlocks.empty()) << "no release is sent under the other run's window";
}

// Two runs of the program for one user: a project file open in one is not
// opened in the other, and the other's close releases none of its locks.
TEST_F(CloudFrameTest, ASecondRunNeitherOpensTheFirstsFileNorReleasesItsLock) {
    auto first = OpenedFromTheCloud(OwnKey(105), 105);
    ASSERT_NE(first->ActiveDocument(), nullptr);
    const QString file = first->ActiveDocument()->PathName();

    auto second = MakeFrame();
    m_sink.Clear();
    EXPECT_EQ(second->CreateDocumentWindow(file), nullptr);
    ASSERT_EQ(m_sink.Texts().size(), 1);
    EXPECT_TRUE(m_sink.Texts()[0].startsWith("The project is open in another window of the program:"));
    // Its dialog sees the project as open: it is "already yours", not offered.
    m_cloud.chooseOk = false;
    second->OnFileOpenRemote();
    EXPECT_TRUE(m_cloud.openTest(2026, 105));

    // A project the second run has open under another name releases only
    // what that run locked: nothing of the first's.
    second->OnFileNew();
    QCoreApplication::processEvents();
    FakeDocument* other = m_template.last;
    other->number = 105;
    other->modified = true;
    emit other->ProjectMessage(2026, 105);
    EXPECT_TRUE(m_cloud.unlocks.empty());

    // Once the first run closes it, the second may open it.
    first.reset();
    EXPECT_NE(second->CreateDocumentWindow(file), nullptr);
}

// Installations without a cloud account, and those with the cloud switched
// off, are told nothing about uploads: every save and close is local.
TEST_F(CloudFrameTest, WithoutACloudAccountSavesAndClosesSayNothingOfUploads) {
    for (const bool noCloudAtAll : {false, true}) {
        SCOPED_TRACE(noCloudAtAll ? "no cloud" : "no account");
        m_cloud = FakeCloud();
        m_cloud.available = false;
        m_cloud.configured = false;
        m_cloud.uploadOk = false;
        m_cloud.error = "no Table";
        m_context.cloud = noCloudAtAll ? nullptr : &m_cloud;
        m_sink.Clear();
        auto frame = MakeFrame();
        FakeDocument* doc = NumberedProject(*frame, 31);
        emit doc->ProjectMessage(2, 0);
        emit doc->ProjectMessage(2, 0);
        EXPECT_FALSE(doc->UploadPending());
        emit doc->ProjectMessage(2026, 31);
        frame->ActiveChild()->close();
        QCoreApplication::processEvents();
        EXPECT_TRUE(m_sink.Texts().isEmpty()) << m_sink.Texts().join('|').toStdString();
        EXPECT_TRUE(m_cloud.uploads.empty());
    }
}

// The background retry of kept releases never fires inside a cloud open (the
// dialog's or the question's event loop): the lock the open holds is not
// released under it, and once the window is open it holds that lock.
TEST_F(CloudFrameTest, TheRetryNeverReleasesTheLockOfAnOpenInProgress) {
    std::function<void()> whileAsked;
    m_context.chooseLocalOrCloud = [&whileAsked](QWidget*, const FrameContext::LocalOrCloudQuestion&) {
        if (whileAsked)
            whileAsked();
        return FrameContext::LocalOrCloud::TakeCloud;
    };
    for (const bool inQuestion : {false, true}) {
        SCOPED_TRACE(inQuestion ? "the question" : "the dialog");
        const int number = inQuestion ? 112 : 111;
        const QString key = OwnKey(number);
        m_cloud = FakeCloud();
        auto frame = ClosedWithAKeptRelease(key, number);
        frame->CloudSync().SetPendingRetryInterval(10);
        // The release before the dialog gets no answer; the cloud answers again
        // while the dialog or the question is up.
        m_cloud.available = true;
        m_cloud.unlockOk = false;
        m_cloud.error = "Error [11001]: Host not found\n";
        Choose(key, number, 12); // held by this user with no window: offered
        auto comeBackAndWait = [this] {
            m_cloud.available = true;
            m_cloud.unlockOk = true;
            m_cloud.unlocks.clear();
            WaitForEvents(150);
        };
        if (inQuestion) {
            Write(Project(QStringLiteral("Local-2026-%1.txp").arg(number)), "changed here");
            whileAsked = comeBackAndWait;
        } else {
            m_cloud.duringDialog = comeBackAndWait;
        }
        frame->OnFileOpenRemote();
        ASSERT_NE(frame->ActiveDocument(), nullptr);
        EXPECT_TRUE(m_cloud.unlocks.empty()) << "no release went out under the open";
        WaitForEvents(60);
        EXPECT_TRUE(m_cloud.unlocks.empty()) << "nor under its window";
        whileAsked = nullptr;
    }
}

// Releases kept for later are written down: the exit sends them (a cloud
// that is away gets only a moment), and what the exit could not send goes at
// the next start.
TEST_F(CloudFrameTest, KeptReleasesAreSentAtExitOrAtTheNextStart) {
    const QString sentAtExit = OwnKey(113);
    auto frame = ClosedWithAKeptRelease(sentAtExit, 113);
    m_cloud.available = true;
    m_cloud.quickChecks = m_cloud.availabilityChecks = 0;
    frame->close();
    EXPECT_EQ(m_cloud.unlocks, std::vector<QString>{sentAtExit});
    EXPECT_GT(m_cloud.quickChecks, 0) << "the exit gives the cloud a moment only";
    EXPECT_EQ(m_cloud.availabilityChecks, 0);
    frame.reset();

    const QString sentAtStart = OwnKey(114);
    m_cloud.unlocks.clear();
    frame = ClosedWithAKeptRelease(sentAtStart, 114);
    frame->close();
    EXPECT_TRUE(m_cloud.unlocks.empty()) << "the cloud is away at the exit";
    frame.reset();

    m_cloud.available = true;
    auto next = MakeFrame();
    next->CloudSync().SendPendingReleases();
    EXPECT_EQ(m_cloud.unlocks, std::vector<QString>{sentAtStart});
    EXPECT_TRUE(next->CloudSync().PendingReleases().isEmpty());
    next.reset();
    m_cloud.unlocks.clear();
    auto third = MakeFrame();
    third->CloudSync().SendPendingReleases();
    EXPECT_TRUE(m_cloud.unlocks.empty()) << "a release is sent once";
}

// A local file of a cloud project, however it is opened, is that project: the
// window takes its lock, saves to its own entity and releases it at the close.
TEST_F(CloudFrameTest, ALocalFileOfACloudProjectIsThatProjectWhateverTheDoor) {
    const QString owner = RemoteProjectKey("AG01", 18, 2026, 120, 1);
    const QString local = Project("Local-2026-120.txp");
    enum class Door { LocalFile, RecentList, RestoredTabs };
    for (const Door door : {Door::LocalFile, Door::RecentList, Door::RestoredTabs}) {
        SCOPED_TRACE(static_cast<int>(door));
        m_cloud = FakeCloud();
        Write(local, "Bruno's revision");
        ASSERT_TRUE(CloudSyncRecord::Write(local, "etag", owner + ".20260304102000000"));
        auto frame = MakeFrame();
        switch (door) {
        case Door::LocalFile:
            frame->CreateDocumentWindow(local);
            break;
        case Door::RecentList:
            frame->AddToRecentFileList(local);
            frame->OpenRecentFile(0);
            break;
        case Door::RestoredTabs:
            m_settings.Get()->WriteProfileString("Settings", "MDITabs", local);
            frame->RestoreMdiState();
            break;
        }
        auto* doc = dynamic_cast<FakeDocument*>(frame->ActiveDocument());
        ASSERT_NE(doc, nullptr);
        EXPECT_EQ(m_cloud.locks, std::vector<QString>{owner + "/12"});
        EXPECT_EQ(doc->CloudKey(), owner);
        emit doc->ProjectMessage(2, 0);
        ASSERT_EQ(m_cloud.uploads.size(), 1u);
        EXPECT_EQ(m_cloud.uploads[0].userId, 18) << "no second entity under the saver's key";
        EXPECT_EQ(m_cloud.uploads[0].agencyCode, "AG01");
        emit doc->ProjectMessage(2026, 120);
        EXPECT_EQ(m_cloud.unlocks, std::vector<QString>{owner});
    }
}

// A local file of a project another user holds opens nothing and names the
// holder; one opened while the cloud is away takes the lock once it answers.
TEST_F(CloudFrameTest, ALocalFileOfAHeldProjectOpensNothingAndOneOpenedInAnOutageLocksLater) {
    const QString owner = RemoteProjectKey("AG01", 18, 2026, 121, 1);
    const QString local = Project("Local-2026-121.txp");
    Write(local, "Bruno's revision");
    ASSERT_TRUE(CloudSyncRecord::Write(local, "etag", owner + ".20260304102000000"));
    auto frame = MakeFrame();
    m_cloud.lockOk = false;
    m_cloud.holder = 18;
    m_cloud.error = "Error [30003]: The project is locked by user 18\n";
    EXPECT_EQ(frame->CreateDocumentWindow(local), nullptr);
    EXPECT_EQ(frame->ActiveDocument(), nullptr);
    ASSERT_EQ(m_sink.Texts().size(), 1);
    EXPECT_TRUE(m_sink.Texts()[0].contains("Bruno Bianchi")) << m_sink.Texts()[0].toStdString();
    EXPECT_FALSE(FrameDocument::IsFileHeld(local));

    m_cloud = FakeCloud();
    m_cloud.available = false;
    m_sink.Clear();
    ASSERT_NE(frame->CreateDocumentWindow(local), nullptr);
    EXPECT_TRUE(m_cloud.locks.empty());
    m_cloud.available = true;
    frame->CloudSync().SendPendingReleases();
    EXPECT_EQ(m_cloud.locks, std::vector<QString>{owner + "/12"});
    EXPECT_EQ(frame->ActiveDocument()->CloudKey(), owner);
}

// Opened while the cloud was away, the project is taken by another user
// before the cloud answers: an unchanged window goes, one with edits stays;
// both name the holder.
TEST_F(CloudFrameTest, ALocalFileRefusedItsLockLaterClosesUnlessItHasEdits) {
    const QString owner = RemoteProjectKey("AG01", 18, 2026, 122, 1);
    const QString local = Project("Local-2026-122.txp");
    for (const bool edited : {false, true}) {
        SCOPED_TRACE(edited ? "edited" : "unchanged");
        BrunosFileWhileTheCloudIsAway(local, owner);
        auto frame = MakeFrame();
        ASSERT_NE(frame->CreateDocumentWindow(local), nullptr);
        frame->ActiveDocument()->SetModifiedFlag(edited);
        m_cloud.available = true;
        m_cloud.lockOk = false;
        m_cloud.holder = 18;
        frame->CloudSync().SendPendingReleases();
        QCoreApplication::processEvents();
        EXPECT_EQ(frame->ActiveDocument() != nullptr, edited);
        EXPECT_EQ(FrameDocument::IsFileHeld(local), edited);
        ASSERT_EQ(m_sink.Texts().size(), 1);
        EXPECT_TRUE(m_sink.Texts()[0].contains("Bruno Bianchi")) << m_sink.Texts()[0].toStdString();
        EXPECT_TRUE(m_cloud.unlocks.empty()) << "nothing of Bruno's is released";
    }
}

// A window opened while the cloud was away waits for its lock. Its user opens
// a dialog of it (the save's, a question of the save, the preferences, the
// print preview) and, while the dialog is up, the cloud comes back with the
// project held by another user and the retry takes its turn. The window
// stays until the dialog has ended (its caller goes on using the project),
// then goes if it is still unchanged; the holder is named either way.
TEST_F(CloudFrameTest, ALockRefusedUnderADialogClosesTheWindowOnlyAfterIt) {
    enum class Door { Save, Options, Preview };
    struct Case {
        const char* name;
        Door door;
        bool question; // a question box rather than a dialog
        bool accept;
        bool stays; // the user's save keeps the window
    };
    const Case cases[] = {
        {"save info cancelled", Door::Save, false, false, false},
        {"save info saved", Door::Save, false, true, true},
        {"a question of the save", Door::Save, true, false, false},
        {"preferences", Door::Options, false, true, false},
        {"print preview", Door::Preview, false, false, false},
    };
    const QString owner = RemoteProjectKey("AG01", 18, 2026, 123, 1);
    const QString local = Project("Local-2026-123.txp");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BrunosFileWhileTheCloudIsAway(local, owner);
        QPointer<FrameDocument> guarded;
        bool ran = false, goneUnderIt = false;
        // The dialog: the cloud answers again while it is up, and it ends a
        // while after the retry has asked for the lock.
        auto dialog = [&]() -> bool {
            ran = true;
            std::unique_ptr<QDialog> box;
            if (c.question)
                box = std::make_unique<QMessageBox>(QMessageBox::Question, QStringLiteral("Brisanto"),
                                                    QStringLiteral("Replace?"),
                                                    QMessageBox::Yes | QMessageBox::No);
            else
                box = std::make_unique<QDialog>();
            QTimer tick;
            int ticksAfterRetry = 0;
            QObject::connect(&tick, &QTimer::timeout, box.get(), [&] {
                m_cloud.available = true;
                m_cloud.lockOk = false;
                m_cloud.holder = 18;
                if (!m_cloud.locks.empty() && ++ticksAfterRetry > 10)
                    box->done(c.accept ? QDialog::Accepted : QDialog::Rejected);
            });
            tick.start(5);
            box->exec();
            goneUnderIt = !guarded;
            return !goneUnderIt && c.accept;
        };
        m_context.showOptions = [&](FrameDocument* d, QWidget*) {
            if (dialog())
                d->SetModifiedFlag(d->IsModified());
        };
        m_context.printDocument = [&](FrameDocument* d, int, const QString&) {
            if (dialog() || guarded)
                (void)d->Title();
        };
        auto frame = MakeFrame();
        frame->CloudSync().SetPendingRetryInterval(10);
        ASSERT_NE(frame->CreateDocumentWindow(local), nullptr);
        auto* doc = dynamic_cast<FakeDocument*>(frame->ActiveDocument());
        ASSERT_NE(doc, nullptr);
        guarded = doc;
        doc->showsFan = true;
        frame->UpdateCommandUI();
        doc->saveDialog = [&, doc] {
            if (!dialog())
                return false;
            // The numbered save's upload, which the holder refuses.
            m_cloud.uploadOk = false;
            emit doc->ProjectMessage(2, 0);
            return true;
        };
        switch (c.door) {
        case Door::Save:
            frame->OnFileSave();
            break;
        case Door::Options:
            frame->OnOptions();
            break;
        case Door::Preview:
            frame->OnFilePrintPreview();
            break;
        }
        ASSERT_TRUE(ran);
        EXPECT_FALSE(goneUnderIt) << "the window went under its dialog";
        WaitForEvents(200);
        EXPECT_EQ(frame->ActiveDocument() != nullptr, c.stays);
        EXPECT_EQ(FrameDocument::IsFileHeld(local), c.stays);
        ASSERT_FALSE(m_sink.Texts().isEmpty());
        EXPECT_TRUE(m_sink.Texts().last().contains("Bruno Bianchi")) << m_sink.Texts().last().toStdString();
        EXPECT_TRUE(m_cloud.unlocks.empty()) << "nothing of Bruno's is released";
        m_context.showOptions = nullptr;
        m_context.printDocument = nullptr;
    }
}

// At the exit each window is asked to save; while the first one's question is
// up, the cloud answers again and the retry closes a later window, whose lock
// another user took while it waited. The walk over the windows goes on past
// it, and the exit still closes the rest and keeps the release it could not
// send.
TEST_F(CloudFrameTest, TheExitSurvivesAWindowClosingDuringItsQuestions) {
    m_template.releaseOnClose = true;
    auto frame = MakeFrame();
    frame->CloudSync().SetPendingRetryInterval(10);
    frame->OnFileNew();
    auto* asked = m_template.last;
    asked->modified = true;
    // A project of this user opened from the cloud: its lock is released at the close.
    const QString own = OwnKey(125);
    Choose(own, 125, -1);
    frame->OnFileOpenRemote();
    ASSERT_EQ(frame->Children().size(), 2);
    // Bruno's project opened from its local file while the cloud is away.
    const QString local = Project("Local-2026-124.txp");
    Write(local, "Bruno's revision");
    ASSERT_TRUE(CloudSyncRecord::Write(local, "etag", RemoteProjectKey("AG01", 18, 2026, 124, 1) + ".1"));
    m_cloud.available = false;
    ASSERT_NE(frame->CreateDocumentWindow(local), nullptr);
    QPointer<FrameDocument> waiting = frame->ActiveDocument();
    asked->duringQuestion = [&] {
        m_cloud.available = true;
        m_cloud.lockOk = false;
        m_cloud.holder = 18;
        for (int i = 0; i < 100 && waiting; ++i)
            WaitForEvents(5);
        m_cloud.available = false;
    };
    EXPECT_TRUE(frame->close());
    EXPECT_TRUE(waiting.isNull()) << "the retry closed the waiting window during the question";
    EXPECT_EQ(asked->saveQuestions, 1);
    EXPECT_EQ(m_template.closed.size(), 3u);
    EXPECT_TRUE(frame->Children().isEmpty() ||
                std::all_of(frame->Children().begin(), frame->Children().end(),
                            [](CChildFrame* c) { return !c->isVisible(); }));
    EXPECT_EQ(KeptReleases(Project("")).Read(), QStringList{own}) << "the exit wrote the kept release";
}

// A copy of a cloud project (mailed from another folder, the project's own
// backup), known by the year and number in it whatever its name or folder,
// is that project: it takes the project's lock or names the holder, keeps
// the project from opening in a second window, and saves to the project's
// own entity.
TEST_F(CloudFrameTest, ACopyOfACloudProjectIsThatProjectWhateverItsNameOrFolder) {
    const QString mail = m_settings.Folder() + "/Mail/";
    ASSERT_TRUE(QDir().mkpath(mail));
    struct Case {
        const char* what;
        QString file;
        int number;
        int32_t owner;  // the project's owner in the cloud
        bool knownHere; // the project's own file here has a sync record
        int32_t holder; // who holds it (-1: nobody)
        bool cloudAway; // at the open
    } cases[] = {
        {"a copy mailed from another folder", mail + "Copy103.txp", 103, 12, true, -1, false},
        {"the project's backup while Bruno holds it", Project("Backup-2026-101.txp"), 101, 18, true, 18,
         false},
        {"a copy nothing here knows", mail + "Copy104.txp", 104, 18, false, -1, false},
        {"a copy opened while the cloud is away", mail + "Copy105.txp", 105, 18, false, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_cloud = FakeCloud();
        m_cloud.names.insert(18, QStringLiteral("Bruno Bianchi"));
        m_sink.Clear();
        const QString key = RemoteProjectKey("AG01", c.owner, 2026, c.number, 1);
        const QString own = Project(QStringLiteral("Local-2026-%1.txp").arg(c.number));
        if (c.knownHere) {
            Write(own, "matched");
            ASSERT_TRUE(CloudSyncRecord::Write(own, "etag", key + ".20260304102000000", key));
        }
        m_cloud.projectKeys.insert(QStringLiteral("2026-%1").arg(c.number), key);
        Write(c.file, QStringLiteral("edited copy of project 2026-%1").arg(c.number).toLatin1());
        m_cloud.available = !c.cloudAway;
        if (IsLockHolder(c.holder)) {
            m_cloud.lockOk = false;
            m_cloud.holder = c.holder;
        }
        auto frame = MakeFrame();
        CChildFrame* child = frame->CreateDocumentWindow(c.file);
        if (IsLockHolder(c.holder)) {
            EXPECT_EQ(child, nullptr) << "nothing opens";
            ASSERT_EQ(m_sink.Texts().size(), 1);
            EXPECT_TRUE(m_sink.Texts()[0].contains("Bruno Bianchi")) << m_sink.Texts()[0].toStdString();
            EXPECT_FALSE(FrameDocument::IsFileHeld(own));
            continue;
        }
        ASSERT_NE(child, nullptr);
        FrameDocument* doc = child->Document();
        EXPECT_TRUE(FrameDocument::IsFileHeld(own)) << "the project is open in a window";
        if (c.cloudAway) {
            EXPECT_TRUE(m_cloud.locks.empty());
            m_cloud.available = true;
            frame->CloudSync().SendPendingReleases();
        }
        EXPECT_EQ(m_cloud.locks, std::vector<QString>{key + "/12"});
        EXPECT_EQ(doc->CloudKey().toStdString(), key.toStdString());
        EXPECT_EQ(m_cloud.finds.size(), c.knownHere ? 0u : 1u)
            << "the cloud is asked only for an unknown copy";
        // The project's own file shows that window rather than a second one.
        if (c.knownHere) {
            const int opened = m_template.opened;
            EXPECT_EQ(frame->CreateDocumentWindow(own), child);
            EXPECT_EQ(m_template.opened, opened);
        }
        emit doc->ProjectMessage(2, 0);
        ASSERT_EQ(m_cloud.uploads.size(), 1u);
        EXPECT_EQ(m_cloud.uploads[0].userId, c.owner) << "no second entity under the saver's key";
        EXPECT_EQ(m_cloud.uploadPaths[0], c.file) << "the file the user opened";
        emit doc->ProjectMessage(2026, c.number);
        child->close();
        QCoreApplication::processEvents();
        EXPECT_FALSE(FrameDocument::IsFileHeld(own)) << "the close lets the project go";
    }
}

// Every sentence about an upload that did not get through says what
// happened (no answer, an answer with an error, a cloud revision the file
// was not made from) and what happens next.
TEST_F(CloudFrameTest, AnUploadThatFailedIsToldAsItHappened) {
    const char* const away = "Error [1]: Host not found";
    const char* const refused = "Error [503]: Service Unavailable";
    struct Case {
        const char* what;
        const char* error;
        bool atClose;    // the retry of a due upload as the window closes
        bool matched;    // the file last matched a cloud revision
        int32_t newerBy; // the cloud's revision was saved by
        const char* sentence;
    } cases[] = {
        {"no answer at a save", away, false, true, -1,
         "The cloud could not be reached (Error [1]: Host not found). The project will be uploaded at the "
         "next "
         "save or when it is closed."},
        {"an error answer at a save", refused, false, true, -1,
         "The cloud answered with an error (Error [503]: Service Unavailable). The upload will be tried "
         "again "
         "at the next save and when the project is closed."},
        {"no answer at the close", away, true, true, -1,
         "The cloud could not be reached (Error [1]: Host not found), so the project was not uploaded. To "
         "upload it, open it and save it again."},
        {"an error answer at the close", refused, true, true, -1,
         "The cloud answered with an error (Error [503]: Service Unavailable), so the project was not "
         "uploaded. To upload it, open it and save it again."},
        {"a newer revision over one the file matched", "Error [30006]: newer", false, true, 18,
         "Bruno Bianchi saved a newer revision of the project in the cloud, so your changes were not "
         "uploaded. "
         "Open the project from the cloud to choose which revision to keep."},
        {"a revision over a copy that never matched", "Error [30006]: newer", false, false, 18,
         "The cloud holds a revision of the project that this file was not made from (saved by Bruno "
         "Bianchi), so your changes were not uploaded. They stay in this file; open the project from the "
         "cloud to carry them over."},
    };
    int number = 140;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_cloud = FakeCloud();
        m_cloud.names.insert(18, QStringLiteral("Bruno Bianchi"));
        auto frame = MakeFrame();
        FakeDocument* doc = NumberedProject(*frame, ++number);
        if (c.matched) {
            ASSERT_TRUE(CloudSyncRecord::Write(doc->path, "etag", "blob A1"));
        }
        m_cloud.uploadOk = false;
        if (c.atClose) {
            // A save the cloud answered with an error leaves the upload due.
            m_cloud.error = refused;
            emit doc->ProjectMessage(2, 0);
            ASSERT_TRUE(doc->UploadPending());
        }
        m_sink.Clear();
        m_cloud.error = c.error;
        m_cloud.newerBy = c.newerBy;
        emit doc->ProjectMessage(c.atClose ? 2026 : 2, c.atClose ? number : 0);
        ASSERT_EQ(m_sink.Texts().size(), 1);
        EXPECT_EQ(m_sink.Texts()[0].toStdString(),
                  QStringLiteral("Project 2026-%1 is saved on this computer only:\n%2\n\n%3")
                      .arg(number)
                      .arg(QDir::toNativeSeparators(doc->path), QString::fromUtf8(c.sentence))
                      .toStdString());
    }
}

// A cloud open whose read of the project fails says why: a project that is
// not there any more, or a read the cloud did not complete (a time-out).
TEST_F(CloudFrameTest, AFailedReadOfTheProjectSaysWhatHappened) {
    struct Case {
        bool notFound;
        const char* error;
        const char* text;
    } cases[] = {
        {true, "Error [404]: ResourceNotFound", "The project is no longer in the cloud."},
        {false, "Error [28]: Operation timed out",
         "The project could not be read from the cloud.\nThe cloud could not complete the request (Error "
         "[28]: "
         "Operation timed out)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        m_cloud = FakeCloud();
        m_sink.Clear();
        m_cloud.stateOk = false;
        m_cloud.notFound = c.notFound;
        m_cloud.error = c.error;
        Choose(OwnKey(150), 150, -1);
        auto frame = MakeFrame();
        frame->OnFileOpenRemote();
        EXPECT_EQ(frame->ActiveDocument(), nullptr);
        EXPECT_EQ(m_sink.Texts().join('|').toStdString(), c.text);
        EXPECT_EQ(m_cloud.unlocks, std::vector<QString>{OwnKey(150)}) << "the lock taken goes back";
    }
}

// The record of an upload is what the upload wrote: a read of the entity
// after it that fails leaves no stale revision behind, so the next save
// replaces the revision this one wrote.
TEST_F(CloudFrameTest, AnUploadRecordsTheRevisionItWrote) {
    auto frame = MakeFrame();
    FakeDocument* doc = NumberedProject(*frame, 130);
    ASSERT_TRUE(CloudSyncRecord::Write(doc->path, "etag", "blob A1"));
    m_cloud.stateOk = false; // every read of the entity fails
    m_cloud.uploadedBlob = "blob U1";
    emit doc->ProjectMessage(2, 0);
    EXPECT_EQ(CloudSyncRecord::Read(doc->path).blobName.toStdString(), "blob U1");
    EXPECT_EQ(CloudSyncRecord::Read(doc->path).checksum, CloudSyncRecord::Checksum(doc->path));
    Write(doc->path, "saved again");
    m_cloud.uploadedBlob = "blob U2";
    emit doc->ProjectMessage(2, 0);
    ASSERT_EQ(m_cloud.uploads.size(), 2u);
    EXPECT_EQ(m_cloud.uploads[1].basedOnBlob.value_or("<none>").toStdString(), "blob U1");
    EXPECT_TRUE(m_sink.Texts().isEmpty());
}

// "Upload the local project" over another user's revision keeps that
// revision as the file the question named, or uploads nothing.
TEST_F(CloudFrameTest, NoUploadReplacesACloudRevisionThatCouldNotBeKept) {
    const QString local = Project("Local-2026-103.txp");
    m_answer = FrameContext::LocalOrCloud::UploadLocal;
    m_cloud.writeDownload = false; // the fetched copy is gone when it is to be kept
    auto frame = OpenBothChanged(local, "A's edit");
    EXPECT_TRUE(m_cloud.uploads.empty()) << "Bruno's revision is not replaced";
    EXPECT_EQ(frame->ActiveDocument(), nullptr);
    EXPECT_EQ(Read(local), "A's edit");
    ASSERT_EQ(m_questions.size(), 1);
    ASSERT_EQ(m_sink.Texts().size(), 1);
    EXPECT_TRUE(m_sink.Texts()[0].startsWith("The cloud revision could not be kept on this computer as"))
        << m_sink.Texts()[0].toStdString();
}

// A former revision that its backup name did not take stays aside, is
// named, and no later open deletes it.
TEST_F(CloudFrameTest, AFormerRevisionTheBackupDidNotTakeIsNamedAndKept) {
    const QString local = Project("Local-2026-23.txp");
    const QString backup = Project("Backup-2026-23.txp");
    ASSERT_TRUE(QDir().mkpath(backup + "/taken")); // a folder in the backup's place
    Write(local, "first");
    ASSERT_TRUE(CloudSyncRecord::Write(local, "etag", "blob first"));
    for (const char* revision : {"second", "third"}) {
        SCOPED_TRACE(revision);
        m_sink.Clear();
        m_cloud.cloudCopy = revision;
        m_cloud.stateBlob = QStringLiteral("blob %1").arg(revision);
        Choose("K23", 23, 12);
        auto frame = MakeFrame();
        frame->OnFileOpenRemote();
        EXPECT_EQ(Read(local), revision);
        ASSERT_EQ(m_sink.Texts().size(), 1);
        EXPECT_TRUE(m_sink.Texts()[0].startsWith("The earlier local file could not be kept as " +
                                                 QDir::toNativeSeparators(backup) + ": it is at "))
            << m_sink.Texts()[0].toStdString();
    }
    QSet<QByteArray> kept;
    for (const QString& f : QDir(Project("")).entryList({"Local-2026-23.txp*"}, QDir::Files))
        kept.insert(Read(Project(f)));
    EXPECT_TRUE(kept.contains("first")) << "the first revision is still on disk";
    EXPECT_TRUE(kept.contains("second"));
}

// A copy opened while the cloud is away, of a project whose release this
// user's last close kept, stands for that release: the release is not sent
// under the window, and the window's close keeps it again.
TEST_F(CloudFrameTest, ACopyInPlaceOfAKeptReleaseReleasesTheProjectAtItsClose) {
    const QString key = OwnKey(160);
    auto frame = ClosedWithAKeptRelease(key, 160);
    ASSERT_TRUE(QFile::remove(Project("cloud-sync.ini"))) << "nothing here knows the project's key";
    const QString copy = m_settings.Folder() + "/Copy160.txp";
    Write(copy, "copy of project 2026-160");
    CChildFrame* child = frame->CreateDocumentWindow(copy);
    ASSERT_NE(child, nullptr);
    frame->CloudSync().SendPendingReleases(); // the cloud is still away
    EXPECT_TRUE(frame->CloudSync().PendingReleases().isEmpty()) << "the window stands for it";
    emit child->Document()->ProjectMessage(2026, 160);
    child->close();
    QCoreApplication::processEvents();
    EXPECT_EQ(frame->CloudSync().PendingReleases(), QStringList{key});
    EXPECT_TRUE(m_cloud.unlocks.empty());
}

} // namespace
