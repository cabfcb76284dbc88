/*
 * Drives the remote-projects dialog through its handlers as a user would, using a real cloud
 * manager on the storage emulator. It checks the grid, the lock each project ends with and the
 * messages shown. The fixture seeds one branch, users 5 and 6, and settings that sign in user 5.
 * Share uploads a project and sets its lock. Open builds the dialog for 2026 with a question hook
 * that records each question. HolderOf reads the lock back from storage. Messages go to a
 * recording sink and questions to m_questions, so each test can check both.
 */
#include "../storage/CloudFixture.h"
#include "../storage/LoopbackRelay.h"
#include "CloudWaitBounds.h"

#include "cloud/CloudTimings.h"
#include "cloud/HttpTransport.h"
#include "cloud/widgets/CloudManagerSource.h"
#include "cloud/widgets/DlgRemoteProject.h"
#include "cloud/widgets/RemoteGridCtrl.h"
#include "fandata/DatabaseFiles.h"
#include "fandata/Language.h"
#include "fandata/mradors.h"
#include "platform/ConfigMaps.h"
#include "platform/RecordingMessageSink.h"
#include "platform/Settings.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// The remote-projects dialog driven as a user drives it, on the real cloud
// manager against the storage emulator: one agency, Anna (5, signed in) and
// Bruno (6), and their projects of 2026.
class RemoteDialogCloudTest : public CloudFixture {
protected:
    void SetUp() override {
        CloudFixture::SetUp();
        // A fatal failure in the base setup stops here, so nothing below runs on a half-built
        // fixture.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(
            m_languageDb.Open(QStringLiteral(BRISANTO_STAGE_DIR "/ARCHIVI/") + DatabaseFiles::kLanguage));
        ASSERT_TRUE(m_english.Open(QStringLiteral("English"), &m_languageDb));
        // COMPANY is a global config number set to the test branch here; TearDown removes it
        // again.
        g_cfgNumbers.insert(QStringLiteral("COMPANY"), m_branch);
        m_source = std::make_unique<CloudManagerSource>(*m_cloud);
        Put("BRANCHES", "AG01" + m_cloud->BranchId(), "cliente", "North Fans");
        Put("USERS", "AG0100005", "nomeutente", "Anna");
        Put("USERS", "AG0100006", "nomeutente", "Bruno");
        // The start-up's directory.
        ASSERT_GE(m_cloud->BuildBranchUserIndex(), 2) << m_cloud->LastError().toStdString();
        // Signs in user 5 of agency AG01, so the first load lists only that user's projects.
        m_settings.WriteProfileString("Options", "AGENZIA", "AG01");
        m_settings.WriteProfileInt("Options", "IDUTENTE", 5);
        m_settings.WriteProfileInt("Options", "OPSECT", 0);
    }
    void TearDown() override { g_cfgNumbers.remove(QStringLiteral("COMPANY")); }

    void Put(const char* table, const QString& rowKey, const char* nameProperty, const char* name) {
        MyTable t;
        // Attaches a fresh table client to the emulator and writes one active row keyed by the
        // branch id and rowKey; a non-zero insert result fails the test with the service's error.
        Emulator::Attach(t, true);
        t.SetTableName(QLatin1String(table));
        t.NewEntity(m_cloud->BranchId(), rowKey);
        t.SetString(nameProperty, QLatin1String(name));
        t.SetInt("attivo", 1);
        ASSERT_EQ(t.InsertWrittenEntity(), 0) << t.LastError().toStdString();
    }
    // A project uploaded by its owner, then held by `holder` (-1 free).
    QString Share(int owner, int number, const char* reference, int holder) {
        // The owner's lock is released after the upload; then the holder, if IsLockHolder accepts
        // it, takes a fresh lock, so -1 leaves the project free.
        RemoteProjectInfo p = Project("AG01", owner, 2026, number, "Customer", QLatin1String(reference));
        EXPECT_TRUE(m_cloud->AddProject(p, Local("share.txp", reference)))
            << m_cloud->LastError().toStdString();
        const QString key = KeyOf(p);
        EXPECT_TRUE(m_cloud->UnlockProject(key, owner));
        if (IsLockHolder(holder)) {
            EXPECT_TRUE(m_cloud->LockProject(key, holder));
        }
        return key;
    }
    int32_t HolderOf(const QString& key) {
        RemoteProjectInfo e;
        EXPECT_TRUE(ReadEntity(key, e));
        return e.LockHolder;
    }

    std::unique_ptr<CDlgRemoteProject> Open() {
        // The year and the question hook are set before OnInitDialog so that its load uses 2026;
        // the hook records each question and answers with m_answerYes.
        auto dlg = std::make_unique<CDlgRemoteProject>(*m_source, m_settings, &m_english, &m_messages);
        dlg->YearEdit().setText(QStringLiteral("2026"));
        dlg->SetQuestion([this](const QString& q) {
            m_questions << q;
            return m_answerYes;
        });
        dlg->OnInitDialog();
        return dlg;
    }
    static void Select(CDlgRemoteProject& dlg, int number) {
        const RemoteProjectModel& m = dlg.Grid().Model();
        for (int r = 0; r < m.rowCount(); ++r)
            if (m.Project(r).ProjectNumber == number) {
                dlg.Grid().selectRow(r);
                return;
            }
        // FAIL returns only from this helper, so the caller goes on with the selection unchanged.
        FAIL() << "project " << number << " is not in the grid";
    }
    static QList<int> Numbers(CDlgRemoteProject& dlg) {
        QList<int> out;
        const RemoteProjectModel& m = dlg.Grid().Model();
        for (int r = 0; r < m.rowCount(); ++r)
            out << m.Project(r).ProjectNumber;
        // Sorted so the checks do not depend on the grid's row order.
        std::sort(out.begin(), out.end());
        return out;
    }
    QString Text(int id) const { return m_english.GetText(id); }

    CAdoConnection m_languageDb;
    CLanguage m_english;
    ::Settings m_settings{m_dir.path(), m_dir.path()};
    std::unique_ptr<CloudManagerSource> m_source;
    RecordingMessageSink m_messages;
    QStringList m_questions;
    // The question hook's answer, which tests switch to exercise both replies.
    bool m_answerYes = true;
};

TEST_F(RemoteDialogCloudTest, SearchLockAndOpenAFreeProject) {
    const QString tunnel = Share(5, 101, "Tunnel", -1);
    Share(6, 102, "Mine", -1);
    auto dlg = Open();
    EXPECT_EQ(Numbers(*dlg), (QList<int>{101})) << "the load lists the signed-in user's projects";

    // Bruno's projects: clear the user, then search by reference.
    dlg->OnClearUser();
    // With the user filter cleared, user 6's project 102 appears too.
    EXPECT_EQ(Numbers(*dlg), (QList<int>{101, 102}));
    QTest::keyClicks(&dlg->ReferenceEdit(), QStringLiteral("Tunnel"));
    dlg->OnFind();
    EXPECT_EQ(Numbers(*dlg), (QList<int>{101}));

    // No at the question gives the lock taken for it back.
    m_answerYes = false;
    Select(*dlg, 101);
    dlg->OnOpenProject();
    // Exactly one question was asked, the open question.
    EXPECT_EQ(m_questions, QStringList{Text(CDlgRemoteProject::kTextOpenQuestion)});
    EXPECT_NE(dlg->result(), QDialog::Accepted);
    EXPECT_EQ(HolderOf(tunnel), -1);

    m_answerYes = true;
    // The same row is still selected, so answering Yes opens it.
    dlg->OnOpenProject();
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    EXPECT_EQ(dlg->Result().Key, tunnel);
    EXPECT_EQ(dlg->Result().LockHolder, 5);
    EXPECT_FALSE(dlg->Result().BlobName.isEmpty());
    // The lock stays with the signed-in user after a successful open, and the open shows no
    // message.
    EXPECT_EQ(HolderOf(tunnel), 5);
    EXPECT_TRUE(m_messages.Texts().isEmpty()) << m_messages.Texts().join("|").toStdString();
}

// The dialog opened while the table service has gone silent (it took the
// connection at the start, now it says nothing): the open meets one short
// limit, says once that the projects could not be searched, and lists none.
TEST_F(RemoteDialogCloudTest, AnOpenOnASilentTableMeetsOneShortLimit) {
    Share(5, 121, "Quiet", -1);
    // The relay forwards to the emulator's table port so that connecting succeeds; taking it down
    // and listening on the same port without answering turns a known endpoint silent.
    LoopbackRelay relay(Emulator::Get().tablePort);
    ASSERT_TRUE(relay.Up());
    CloudConnectSettings s = Settings(CloudTimings::kRequestLimitSeconds);
    s.tableEndpoint = QStringLiteral("http://127.0.0.1:%1/%2").arg(relay.Port()).arg(Emulator::kAccount);
    Joined<CCloudManager> silentCloud;
    // Connecting and choosing the branch happen while the relay still forwards, so only the
    // dialog's load meets the silence.
    ASSERT_TRUE(silentCloud.Connect(false, s)) << silentCloud.LastError().toStdString();
    ASSERT_TRUE(silentCloud.SetBranch(m_branch));
    relay.Down();
    const int silent = LoopbackRelay::ListenOn(relay.Port());
    ASSERT_GE(silent, 0);
    // The dialog now reads through the silent manager.
    m_source = std::make_unique<CloudManagerSource>(silentCloud);

    QElapsedTimer timer;
    timer.start();
    auto dlg = Open();
    const qint64 held = timer.elapsed();
    ::close(silent);
    // The bound allows for one silent limit, so a load that waited out the limit more than once
    // would exceed it.
    EXPECT_LT(held, CloudWaitBounds::AfterSilentLimits(1));
    EXPECT_EQ(dlg->Grid().Model().rowCount(), 0);
    ASSERT_EQ(m_messages.Texts().size(), 1) << m_messages.Texts().join("|").toStdString();
    EXPECT_TRUE(m_messages.Texts()[0].startsWith(Text(CDlgRemoteProject::kTextSearchFailed)))
        << m_messages.Texts()[0].toStdString();
    EXPECT_TRUE(m_messages.Texts()[0].contains(QStringLiteral("[%1]").arg(HttpTransport::kErrTimedOut)))
        << "the reason is the silence, not a cloud switched off: " << m_messages.Texts()[0].toStdString();
    // Both are released before silentCloud leaves scope, since the source was built on it.
    dlg.reset();
    m_source.reset();
}

TEST_F(RemoteDialogCloudTest, LockConflictsNameTheHolder) {
    const QString held = Share(5, 111, "Held", 6);       // Bruno holds it, shown so
    const QString meanwhile = Share(5, 112, "Race", -1); // free at the load
    const QString mine = Share(5, 113, "Mine", 5);       // Anna's own lock
    auto dlg = Open();
    ASSERT_EQ(Numbers(*dlg), (QList<int>{111, 112, 113}));
    // Bruno takes 112 after the grid was filled.
    auto bruno = NewManager();
    ASSERT_TRUE(bruno->LockProject(meanwhile, 6));

    struct Case {
        int number;
        QString expected;
    } cases[] = {
        {111, Text(CDlgRemoteProject::kTextLockedByOther) + "\nLocked by: Bruno"},
        {112, Text(CDlgRemoteProject::kTextLockedMeanwhile) + "\nLocked by: Bruno"},
        {113, Text(CDlgRemoteProject::kTextAlreadyYours)},
    };
    // Each case starts with an empty message list, so the expected text is everything that open
    // reported.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        m_messages.Clear();
        Select(*dlg, c.number);
        dlg->OnOpenProject();
        EXPECT_NE(dlg->result(), QDialog::Accepted);
        EXPECT_EQ(m_messages.Texts(), QStringList{c.expected});
    }
    // None of the conflicts reached the open question.
    EXPECT_TRUE(m_questions.isEmpty());
    // A refused open leaves every lock as it was.
    EXPECT_EQ(HolderOf(held), 6);
    EXPECT_EQ(HolderOf(meanwhile), 6);
    EXPECT_EQ(HolderOf(mine), 5);
}

} // namespace
