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
