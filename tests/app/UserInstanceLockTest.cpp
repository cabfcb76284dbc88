#include "app/UserInstanceLock.h"
#include "AppFixture.h"

#include <QFile>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

TEST(UserInstanceLock, ASecondInstanceOfTheSameUserFindsTheFirst) {
    QTemporaryDir dir;
    UserInstanceLock first(dir.path(), "AG0100017");
    ASSERT_TRUE(first.Acquire());
    EXPECT_TRUE(first.IsHeld());

    UserInstanceLock second(dir.path(), "AG0100017");
    EXPECT_FALSE(second.Acquire()) << "the first instance still runs";
    // Another user, or the same user in another settings folder, is not marked.
    UserInstanceLock other(dir.path(), "AG0100018");
    EXPECT_TRUE(other.Acquire());
}

// Run 1 starts, run 2 starts beside it, run 1 ends: run 3 still finds run 2,
// whose locks are not its to free.
TEST(UserInstanceLock, AThirdRunFindsTheSecondAfterTheFirstEnded) {
    QTemporaryDir dir;
    auto first = std::make_unique<UserInstanceLock>(dir.path(), "AG0100017");
    ASSERT_TRUE(first->Acquire());
    UserInstanceLock second(dir.path(), "AG0100017");
    EXPECT_FALSE(second.Acquire());
    first.reset();
    UserInstanceLock third(dir.path(), "AG0100017");
    EXPECT_FALSE(third.Acquire()) << "the second run still runs";
    EXPECT_TRUE(second.OthersAlive()) << "and the third";
}

TEST(UserInstanceLock, TheMarkOfARunThatEndedIsTakenOver) {
    QTemporaryDir dir;
    {
        UserInstanceLock ended(dir.path(), "AG0100017");
        ASSERT_TRUE(ended.Acquire());
    }
    UserInstanceLock next(dir.path(), "AG0100017");
    EXPECT_TRUE(next.Acquire());

    // A crashed run leaves its file behind, naming a process that is gone.
    QTemporaryDir crashed;
    QProcess gone;
    gone.start(QStringLiteral("/bin/true"));
    ASSERT_TRUE(gone.waitForStarted());
    const qint64 pid = gone.processId();
    ASSERT_TRUE(gone.waitForFinished());
    const QString file = UserInstanceLock::FilePrefix(crashed.path(), "AG0100017") + "crashed.lock";
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray::number(pid) + "\nbrisanto\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    f.close();
    UserInstanceLock after(crashed.path(), "AG0100017");
    EXPECT_TRUE(after.Acquire());
    EXPECT_FALSE(QFile::exists(file)) << "the crashed run's mark is cleared";
}

// Each run records beside its mark the projects it holds. Another run reads
// the records of the runs alive, and takes, once, the record of a run that
// ended without its exit (killed: its mark names a process that is gone); a
// run that ends by its exit takes its record with it.
TEST(UserInstanceLock, TheProjectsOfARunThatEndedWithoutItsExitAreHandedOverOnce) {
    QTemporaryDir dir;
    auto sorted = [](QStringList keys) {
        keys.sort();
        return keys;
    };
    UserInstanceLock living(dir.path(), "AG0100017");
    ASSERT_TRUE(living.Acquire());
    living.RecordHolds({"K1"});
    auto killed = std::make_unique<UserInstanceLock>(dir.path(), "AG0100017");
    killed->Acquire();
    killed->RecordHolds({"K3", "K2", "K3"});
    UserInstanceLock finder(dir.path(), "AG0100017");
    finder.Acquire();
    EXPECT_EQ(sorted(finder.LiveRunsHolds()), QStringList({"K1", "K2", "K3"}));
    EXPECT_FALSE(finder.EndedRunsLeft());
    EXPECT_TRUE(finder.TakeEndedRunsHolds().isEmpty()) << "every run is alive";

    // Killed: its mark and record stay, the mark naming a process that is gone.
    QProcess gone;
    gone.start(QStringLiteral("/bin/true"));
    ASSERT_TRUE(gone.waitForStarted());
    const qint64 pid = gone.processId();
    ASSERT_TRUE(gone.waitForFinished());
    const QString mark = killed->MarkFile(), holds = killed->HoldsFile();
    QFile m(mark), h(holds);
    ASSERT_TRUE(m.open(QIODevice::ReadOnly) && h.open(QIODevice::ReadOnly));
    QByteArray markBytes = m.readAll();
    const QByteArray record = h.readAll();
    m.close();
    h.close();
    killed.reset();
    markBytes.replace(0, markBytes.indexOf('\n'), QByteArray::number(pid));
    for (auto [file, bytes] : {std::pair{&m, markBytes}, std::pair{&h, record}}) {
        ASSERT_TRUE(file->open(QIODevice::WriteOnly));
        file->write(bytes);
        file->close();
    }
    EXPECT_EQ(finder.LiveRunsHolds(), QStringList({"K1"}));
    EXPECT_TRUE(finder.EndedRunsLeft());
    EXPECT_EQ(sorted(finder.TakeEndedRunsHolds()), QStringList({"K2", "K3"}));
    EXPECT_TRUE(finder.TakeEndedRunsHolds().isEmpty()) << "handed over once";
    EXPECT_FALSE(QFile::exists(holds));
    EXPECT_FALSE(finder.EndedRunsLeft());

    // A run that ends by its exit takes its record with it; so does a run
    // that holds nothing any more.
    {
        UserInstanceLock exits(dir.path(), "AG0100017");
        exits.Acquire();
        exits.RecordHolds({"K4"});
    }
    EXPECT_TRUE(finder.TakeEndedRunsHolds().isEmpty());
    living.RecordHolds({});
    EXPECT_FALSE(QFile::exists(living.HoldsFile()));
    EXPECT_TRUE(finder.LiveRunsHolds().isEmpty());
}

TEST(UserInstanceLock, OddUserCodesStayInsideTheFolder) {
    EXPECT_EQ(UserInstanceLock::FilePrefix("/s", "../x/00017"), "/s/brisanto-user-___x_00017-run-");
    EXPECT_EQ(UserInstanceLock::FilePrefix("/s", "0000-0001"), "/s/brisanto-user-0000-0001-run-");
}

TEST_F(AppFixture, TheStartUpMarksTheUsersRunningInstanceBesideTheSettings) {
    {
        const auto s = OpenSettings();
        s->WriteProfileString("Options", "AGENZIA", "AG01");
        s->WriteProfileInt("Options", "IDUTENTE", 17);
    }
    CTARVIKApp& app = MakeApp();
    ASSERT_TRUE(app.InitInstance()) << m_messages.Texts().join(u'|').toStdString();
    const QString settingsFolder = Path(QStringLiteral("config/Selvadon"));
    // A second instance of the same user finds the first one running.
    UserInstanceLock second(settingsFolder, "AG0100017");
    EXPECT_FALSE(second.Acquire());
    app.ExitInstance();
    m_app.reset();
    EXPECT_TRUE(second.Acquire()) << "the mark goes with the instance";
}

} // namespace
