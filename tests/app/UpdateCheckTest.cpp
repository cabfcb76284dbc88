/*
 * Drives RunUpdateCheck with recording prompts, service, launcher and message sink, and checks
 * what one start-up check does for each status the service returns. The status decides whether a
 * question is asked, whether a follow-up query is made and whether the updater starts. The check
 * is skipped for a nonzero keyTest or a negative type. Failures end up as a warning or a
 * translated message, and the start-up goes on. A final test starts a real process to show that
 * the launcher does not wait for it.
 */
#include "AppFixture.h"

#include "app/UpdateCheck.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

namespace {

// Bundles fresh recording doubles for one check, so each test reads that run's questions, queries,
// starts and messages from zero.
struct UpdateCheckRun {
    ScriptedPrompts prompts;
    RecordingUpdateService service;
    RecordingLauncher launcher;
    RecordingMessageSink messages;
    UpdateCheckResult result;

    // Keeps the result as well as returning it, so a test can read it again after the call.
    UpdateCheckResult Run(UpdateCheckInput input) {
        result = RunUpdateCheck(input, service, prompts, &messages, launcher);
        return result;
    }
};

// Company 12 and this updater path are the values the checks on the follow-up query and the launch
// arguments expect.
UpdateCheckInput Input(int16_t type = 0) {
    UpdateCheckInput in;
    in.updateType = type;
    in.company = 12;
    in.manufacturer = QStringLiteral("Brisanto");
    in.brandId = 1;
    in.language = QStringLiteral("English");
    in.updaterProgram = QStringLiteral("/opt/brisanto/bin/MorvinaUpdater.exe");
    return in;
}

} // namespace

// The cases show that 50, 1050, 10000, 20000 and their sums leave 0, so 51 and 1051 leave 1 and
// 20007 leaves 7; a negative status comes back unchanged.
TEST(UpdateStatus, RemainderAfterTheComponents) {
    struct Case {
        int32_t status, remainder;
    } cases[] = {{0, 0},     {7, 7},     {50, 0},    {51, 1},    {1050, 0},  {1051, 1},
                 {10000, 0}, {20000, 0}, {21050, 0}, {11050, 0}, {20007, 7}, {-3, -3}};
    for (const Case& c : cases)
        EXPECT_EQ(UpdateStatusRemainder(c.status), c.remainder) << c.status;
}

// Status 20051 answered No is asked and makes no follow-up call, so the question comes before the
// follow-up; 20050 asks nothing but calls again.
TEST(UpdateCheck, StatusDecidesQuestionFollowUpAndUpdater) {
    struct Case {
        int32_t status;
        bool answerYes;
        bool asked, second, launched;
    } cases[] = {
        {0, true, false, false, false},     // nothing new
        {1050, true, false, false, true},   // no question, updater starts
        {7, true, true, false, false},      // question, nothing to start
        {51, true, true, false, true},      // question, Yes starts the updater
        {51, false, true, false, false},    // No ends the check
        {20050, true, false, true, true},   // follow-up call, then the updater
        {20051, false, true, false, false}, // No comes before the follow-up call
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        // A new run per case keeps the query, question and start counts from carrying over between
        // cases.
        UpdateCheckRun run;
        run.service.status = c.status;
        run.prompts.answerYes = c.answerYes;
        const UpdateCheckResult r = run.Run(Input(2));
        EXPECT_TRUE(r.queried);
        EXPECT_EQ(r.asked, c.asked);
        EXPECT_EQ(run.prompts.questions.size(), c.asked ? 1 : 0);
        if (c.asked) {
            EXPECT_EQ(run.prompts.questions[0], "New version available. Download and install now?");
        }
        EXPECT_EQ(r.secondQuery, c.second);
        // The follow-up query is checked field by field: update type 12, mode 0 and the input's
        // company 12.
        EXPECT_EQ(run.service.queries.size(), c.second ? 2u : 1u);
        if (c.second) {
            EXPECT_EQ(run.service.queries[1].updateType, 12);
            EXPECT_EQ(run.service.queries[1].mode, 0);
            EXPECT_EQ(run.service.queries[1].company, 12);
        }
        EXPECT_EQ(r.launched, c.launched);
        EXPECT_EQ(run.launcher.starts, c.launched ? 1 : 0);
        // None of these statuses is a failure, so the message sink stays empty in every case.
        EXPECT_TRUE(run.messages.Messages().empty());
    }
}

// Each value is expected as its own list entry; the manufacturer with quotes, ampersand and
// semicolon must arrive unchanged as one argument.
TEST(UpdateCheck, UpdaterGetsItsArgumentsWithoutAShell) {
    UpdateCheckRun run;
    run.service.status = 50;
    UpdateCheckInput in = Input(3);
    // A manufacturer name with shell characters stays one argument.
    in.manufacturer = QStringLiteral("Fans \"&\" Co; rm -rf x");
    run.Run(in);
    EXPECT_EQ(run.launcher.program, "/opt/brisanto/bin/MorvinaUpdater.exe");
    EXPECT_EQ(run.launcher.args,
              (QStringList{"/s", "3", "12", "Fans \"&\" Co; rm -rf x", "1", "Brisanto.exe"}));
}

// Both skip conditions must leave the service without a single query.
TEST(UpdateCheck, SkippedByKeyTestOrNegativeType) {
    UpdateCheckRun a;
    UpdateCheckInput in = Input(0);
    in.keyTest = 1;
    EXPECT_FALSE(a.Run(in).queried);
    UpdateCheckRun b;
    EXPECT_FALSE(b.Run(Input(-1)).queried);
    EXPECT_TRUE(a.service.queries.empty());
    EXPECT_TRUE(b.service.queries.empty());
}

// A negative status gives one warning with an empty caption; a launcher that cannot start, or a
// service that throws, gives one message in the input's language.
TEST(UpdateCheck, FailuresAreReportedAndTheStartUpGoesOn) {
    {
        UpdateCheckRun run;
        run.service.status = -4;
        run.Run(Input());
        EXPECT_EQ(run.prompts.warnings, QStringList{"Error in software update"});
        EXPECT_EQ(run.prompts.warningCaptions, QStringList{QString()});
    }
    struct Case {
        const char* language;
        const char* text;
    } languages[] = {{"Italiano", "Impossibile eseguire aggiornamento versione"},
                     {"English", "Unable to run version update"}};
    for (const Case& c : languages) {
        UpdateCheckRun run;
        run.service.status = 1050;
        run.launcher.canStart = false;
        UpdateCheckInput in = Input();
        in.language = QString::fromLatin1(c.language);
        run.Run(in);
        // ASSERT rather than EXPECT, so the test stops before indexing into an empty list.
        ASSERT_EQ(run.messages.Messages().size(), 1u);
        EXPECT_EQ(run.messages.Messages()[0].text, c.text);
        EXPECT_EQ(run.messages.Messages()[0].caption, "Brisanto Updater");

        UpdateCheckRun thrown;
        thrown.service.throwOnQuery = true;
        thrown.Run(in);
        ASSERT_EQ(thrown.messages.Messages().size(), 1u);
        EXPECT_EQ(thrown.messages.Messages()[0].text, c.text);
    }
}

// NoUpdateService still counts as queried, but its status 0 asks nothing and starts nothing.
TEST(UpdateCheck, LinuxServiceReportsNoUpdate) {
    NoUpdateService service;
    ScriptedPrompts prompts;
    RecordingLauncher launcher;
    RecordingMessageSink messages;
    const UpdateCheckResult r = RunUpdateCheck(Input(0), service, prompts, &messages, launcher);
    EXPECT_TRUE(r.queried);
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(r.asked);
    EXPECT_EQ(launcher.starts, 0);
}

// The updater runs beside the program: its start returns at once, so the
// window that has just appeared goes on answering, and the updater carries
// on by itself. This one ends when told to, or on its own after a while.
TEST(UpdateCheck, TheWindowNeverWaitsForTheUpdater) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString go = dir.filePath(QStringLiteral("go"));
    const QString ended = dir.filePath(QStringLiteral("ended"));
    // The script polls for the go file every 0.1 s for at most 150 rounds, about 15 s, and then
    // touches the ended file.
    const QString script = QStringLiteral("i=0; while [ ! -e '%1' ] && [ $i -lt 150 ]; do sleep 0.1; "
                                          "i=$((i+1)); done; touch '%2'")
                               .arg(go, ended);
    ProcessUpdaterLauncher launcher;
    ASSERT_TRUE(launcher.Start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script}));
    // Checked right after Start returns: the script cannot have ended yet, because go does not
    // exist.
    EXPECT_FALSE(QFileInfo::exists(ended)) << "the start waited for the updater to end";
    QFile(go).open(QIODevice::WriteOnly);
    // Waits up to 300 × 50 ms, about 15 s, for the released script to finish by itself.
    for (int i = 0; i < 300 && !QFileInfo::exists(ended); ++i)
        QThread::msleep(50);
    EXPECT_TRUE(QFileInfo::exists(ended)) << "the updater ran on by itself";
}
