/*
 * Tests of the project document that DocumentFixture builds: a new document's defaults, unit
 * conversions, view hints, project-number requests, opening, saving, serializing and closing. Each
 * test uses the fixture's m_doc or a fresh MakeDocument(), then checks what the fixture's fakes
 * recorded: m_sink messages, m_prompts questions and recent files, m_hints, m_projectMessages and
 * the counter's years. Project files are written into m_dir, mostly from GoldenProject bytes, so a
 * test can truncate or alter them before opening.
 */
#include "DocumentFixture.h"
#include "GoldenProject.h"

#include "document/ProjectFile.h"

#include <QFile>
#include <cmath>
#include <limits>

namespace {

using Answer = DocumentPrompts::Answer;
using DocumentBasics = DocumentFixture;

TEST_F(DocumentBasics, NewDocumentDefaults) {
    const CTARVIKDoc& d = *m_doc;
    EXPECT_EQ(d.m_shown.Current(), ShownFans::kNone);
    // Besides equalling kNone, the current fan must be below zero, so a check for a negative index
    // also means no fan is shown.
    EXPECT_LT(d.m_shown.Current(), 0);
    EXPECT_EQ(d.m_varResult[0], QVariant(-1.0));
    // ASSERT stops at the first slot that holds a value, and the streamed index names that slot.
    for (int slot = 1; slot < 400; ++slot)
        ASSERT_FALSE(d.m_varResult[static_cast<size_t>(slot)].isValid()) << slot;
    EXPECT_EQ(d.m_bSingleResultPrint, 1);
    EXPECT_EQ(d.m_nPrintGraphPanoramic, 1);
    EXPECT_EQ(d.m_bLoaded, 0);
    EXPECT_EQ(d.m_erp.m_nErpApplication, 8);
    EXPECT_EQ(d.m_erp.m_wErpYear, Year());
    EXPECT_EQ(d.m_nProjectNumber, -1);
    EXPECT_EQ(d.m_nProjectYear, Year());
    EXPECT_FALSE(d.IsModified());
}

TEST_F(DocumentBasics, NewDocumentLoadsTheUnitsOfTheOptions) {
    // The option is written before MakeDocument, and the document made after it shows unit 63, so
    // the units are read when a document is built.
    m_settings->WriteProfileInt("Options", "POWERUM", 63);
    auto doc = MakeDocument();
    EXPECT_EQ(doc->m_unitsA.Unit(10).dUnitId, 63);
    EXPECT_EQ(doc->m_unitsA.Label(10), "kW");
    // 2500 W in kW.
    EXPECT_DOUBLE_EQ(doc->ToDisplayUnit(2500, 10, false), 2.5);
    EXPECT_DOUBLE_EQ(doc->FromDisplayUnit(2.5, 10), 2500);
    // Types that no option sets keep these labels.
    const std::pair<int, const char*> defaults[] = {
        {17, "kg/m3"}, {21, "N"}, {22, "N m"}, {7, "m/s"}, {24, "m"}};
    for (auto [type, label] : defaults)
        EXPECT_EQ(doc->m_unitsA.Label(type), label) << type;
    EXPECT_TRUE(m_sink.Messages().empty());
}

TEST_F(DocumentBasics, MassFlowUnitsConvertThroughTheProjectDensity) {
    // The two densities differ, and 3600 x 1.2 = 4320, so the conversion uses m_dDensity and not
    // the operating density.
    m_doc->m_dDensity = 1.2;
    m_doc->m_dOperatingDensity = 1.0;
    // Unit id 13 for type 2 is labelled kg/h.
    m_doc->SetUnit(2, 13);
    EXPECT_EQ(m_doc->m_unitsA.Label(2), "kg/h");
    // 3600 m3/h of air at 1.2 kg/m3 is 4320 kg/h.
    EXPECT_DOUBLE_EQ(m_doc->ToDisplayUnit(3600, 2, false), 4320);
    EXPECT_DOUBLE_EQ(m_doc->FromDisplayUnit(4320, 2), 3600);
}

TEST_F(DocumentBasics, HintsReachTheViewsBeforeUpdateAllViewsReturns) {
    bool seen = false;
    QObject::connect(m_doc.get(), &CTARVIKDoc::UpdateHint,
                     [&](int hint) { seen = hint == HINT_COMPARISON_CHANGED; });
    m_doc->UpdateAllViews(HINT_COMPARISON_CHANGED);
    EXPECT_TRUE(seen);
    // The fixture's recorder holds a single 1227, so the hint went out once.
    EXPECT_EQ(m_hints, std::vector<int>{1227});
}

TEST_F(DocumentBasics, RequestProjectNumberAsksOnlyWhenEverythingIsThere) {
    struct Case {
        const char* what;
        bool on, client, cloud;
        int answer;
        bool asks, ok;
    } cases[] = {
        {"counter switched off", false, true, true, 5, false, false},
        {"no counter client", true, false, true, 5, false, false},
        {"cloud unavailable", true, true, false, 5, false, false},
        {"no answer", true, true, true, -1, true, false},
        {"a number", true, true, true, 41, true, true},
    };
    for (const Case& c : cases) {
        FakeCounter counter;
        counter.switchedOn = c.on;
        counter.client = c.client;
        counter.cloud = c.cloud;
        // An answer of -1 stands for the user giving no number.
        counter.answers = {c.answer};
        auto doc = MakeDocument(&counter);
        int32_t number = -7;
        EXPECT_EQ(doc->RequestProjectNumber(number), c.ok) << c.what;
        // On refusal the caller's value stays at -7, so nothing is written into it.
        EXPECT_EQ(number, c.ok ? c.answer : -7) << c.what;
        // Only when the counter is on, has a client and has the cloud is it asked, once, for the
        // current year.
        EXPECT_EQ(counter.years, c.asks ? std::vector<int>{Year()} : std::vector<int>{}) << c.what;
    }
    // Without a counter the cloud is an unconfigured one.
    DocumentContext bare;
    // A bare context has no counter, and the request fails without touching the number.
    CTARVIKDoc doc(bare);
    int32_t number = -7;
    EXPECT_FALSE(doc.RequestProjectNumber(number));
    EXPECT_EQ(number, -7);
}

TEST_F(DocumentBasics, OpenReadsTheProjectAndMarksItLoaded) {
    const QString path = m_dir.filePath("golden.txp");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(GoldenProject().Bytes());
    f.close();

    auto doc = MakeDocument();
    // OnOpenDocument reports success, marks the document loaded and takes its number and two
    // results from the file's bytes.
    ASSERT_TRUE(doc->OnOpenDocument(path));
    EXPECT_EQ(doc->m_bLoaded, 1);
    EXPECT_EQ(doc->m_nProjectNumber, 12);
    EXPECT_EQ(doc->m_arrResults.size(), 2u);
    EXPECT_EQ(doc->GetPathName(), path);
    EXPECT_EQ(doc->GetTitle(), "golden.txp");
    EXPECT_FALSE(doc->IsModified());
    // Opening adds the path to the recent files once.
    EXPECT_EQ(m_prompts.recent, std::vector<QString>{path});
    // Fields the file does not carry keep their new-document values.
    EXPECT_EQ(doc->m_shown.Current(), ShownFans::kNone);
    EXPECT_EQ(doc->m_nPrintGraphPanoramic, 1);
}

// The results page's row that a file holds is saved back as it was read, so
// a reopened project saved again is the same bytes; once the page lists a
// run, the row chosen there is saved.
TEST_F(DocumentBasics, AReopenedProjectSavesBackByteForByteWithItsGridRow) {
    const QByteArray golden = GoldenProject().Bytes();
    const QString path = m_dir.filePath("golden.txp");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(golden);
    f.close();

    auto doc = MakeDocument();
    ASSERT_TRUE(doc->OnOpenDocument(path));
    // The file's row 5 is kept as SavedRow; no run has started, so no row is chosen.
    EXPECT_EQ(doc->m_shown.SavedRow(), 5);
    EXPECT_EQ(doc->m_shown.ChosenRow(), ShownFans::kNone);
    const QString again = m_dir.filePath("again.txp");
    ASSERT_TRUE(doc->OnSaveDocument(again));
    QFile saved(again);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // Saving unchanged reproduces the golden bytes exactly.
    EXPECT_EQ(saved.readAll(), golden);
    saved.close();
    CArchive out;
    doc->Serialize(out);
    // Serialize writes the same bytes as a file save.
    EXPECT_EQ(out.Buffer(), golden);

    doc->m_shown.StartRun({.dutyFlow = 3600.0, .dutyPressure = 80.0, .rows = 10});
    // Row 7 is chosen within the run's 10 rows, and it replaces the file's row on the next save.
    doc->m_shown.ChooseRow(7);
    ASSERT_TRUE(doc->OnSaveDocument(again));
    ProjectFields read;
    QString message;
    ASSERT_TRUE(ProjectFile::Read(again, read, message)) << message.toStdString();
    EXPECT_EQ(read.m_nGridRow, 7);
    // Read back through the archive, the row is the owner's again.
    auto other = MakeDocument();
    // out was filled before the run started, so it still carries row 5.
    CArchive in(out.Buffer());
    other->Serialize(in);
    EXPECT_EQ(other->m_shown.SavedRow(), 5);
}

TEST_F(DocumentBasics, DamagedFileCreatesNoDocumentAndSaysWhy) {
    const QString path = m_dir.filePath("bad.txp");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Dropping the last three bytes leaves a truncated file.
    f.write(GoldenProject().Bytes().chopped(3));
    f.close();

    auto doc = MakeDocument();
    EXPECT_FALSE(doc->OnOpenDocument(path));
    // Exactly one message, naming the file and saying it is damaged.
    ASSERT_EQ(m_sink.Messages().size(), 1u);
    EXPECT_TRUE(m_sink.Messages()[0].text.contains("bad.txp"));
    EXPECT_TRUE(m_sink.Messages()[0].text.contains("damaged"));
    // Nothing from the file is kept: not loaded, number -1, no path.
    EXPECT_EQ(doc->m_bLoaded, 0);
    EXPECT_EQ(doc->m_nProjectNumber, -1);
    EXPECT_TRUE(doc->GetPathName().isEmpty());
}

// Eight flipped bytes in the middle of a project: the minimum efficiency
// read NaN and every selection found 0 fans without a word. The project
// opens with that value set back, the user is told which field and file,
// and the project counts as changed.
TEST_F(DocumentBasics, ImpossibleValueIsSetBackAndNamedOnOpening) {
    ProjectFields damaged;
    QString reason;
    // Parse the golden bytes into fields so that single values can be spoiled and written back as
    // a well-formed file.
    ASSERT_TRUE(ProjectFile::FromBytes(GoldenProject().Bytes(), damaged, reason));
    damaged.m_dLimits[0] = std::nan("");
    damaged.m_dDensity = std::numeric_limits<double>::infinity();
    const QString path = m_dir.filePath("flipped.txp");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(ProjectFile::ToBytes(damaged));
    f.close();

    auto doc = MakeDocument();
    ASSERT_TRUE(doc->OnOpenDocument(path));
    // The minimum efficiency is set back to 0 and the density to 1.225, while both results still
    // load.
    EXPECT_EQ(doc->m_dLimits[0], 0);
    EXPECT_EQ(doc->m_dDensity, 1.225);
    EXPECT_EQ(doc->m_arrResults.size(), 2u);
    // A single message lists every field set back.
    ASSERT_EQ(m_sink.Messages().size(), 1u);
    const QString text = m_sink.Messages()[0].text;
    EXPECT_TRUE(text.contains("flipped.txp")) << text.toStdString();
    EXPECT_TRUE(text.contains("minimum fan efficiency")) << text.toStdString();
    EXPECT_TRUE(text.contains("density")) << text.toStdString();
    // The values differ from the file's, so the project counts as changed.
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(DocumentBasics, SerializeThroughTheDocument) {
    m_doc->m_dFlow = 5000;
    m_doc->m_arrResults.resize(1);
    m_doc->m_arrResultNames = {"one"};
    CArchive out;
    m_doc->Serialize(out);
    auto other = MakeDocument();
    CArchive in(out.Buffer());
    other->Serialize(in);
    // Reading through Serialize also marks the document loaded.
    EXPECT_EQ(other->m_bLoaded, 1);
    EXPECT_EQ(other->m_dFlow, 5000);
    EXPECT_EQ(other->m_arrResultNames, std::vector<QString>{"one"});
    // Only the first 20 bytes: the read throws CArchiveException.
    CArchive shortArchive(out.Buffer().left(20));
    EXPECT_THROW(other->Serialize(shortArchive), CArchiveException);
    // After the throw, m_dFlow still has its earlier value.
    EXPECT_EQ(other->m_dFlow, 5000);
}

// Closing: a modified project asks Yes / No / Cancel; only a save that
// happened or No lets it close.
TEST_F(DocumentBasics, ClosingAModifiedProjectAsks) {
    m_counter.switchedOn = false; // saves go the standard way
    struct Case {
        const char* what;
        bool modified;
        Answer answer;
        bool saveInDialog;
        bool chooseFile;
        bool closes;
        bool saved;
    } cases[] = {
        {"unmodified closes without a question", false, Answer::Cancel, true, true, true, false},
        {"No closes without saving", true, Answer::No, true, true, true, false},
        {"Cancel keeps it open", true, Answer::Cancel, true, true, false, false},
        {"Yes saves and closes", true, Answer::Yes, true, true, true, true},
        {"Yes, then Cancel in the save dialog, keeps it open", true, Answer::Yes, false, true, false, false},
        {"Yes, then no file chosen, keeps it open", true, Answer::Yes, true, false, false, false},
    };
    // Each case gets its own file, so a file left by an earlier case cannot pass as saved.
    int n = 0;
    for (const Case& c : cases) {
        auto doc = MakeDocument();
        doc->SetTitle("Progetto");
        doc->SetModifiedFlag(c.modified);
        m_prompts.questions.clear();
        m_prompts.answer = c.answer;
        m_prompts.saveInDialog = c.saveInDialog;
        const QString file = m_dir.filePath(QStringLiteral("close%1.txp").arg(n++));
        // An empty name means no file was chosen.
        m_prompts.fileName = c.chooseFile ? file : QString();
        // SaveModified returns whether the close may go ahead.
        EXPECT_EQ(doc->SaveModified(), c.closes) << c.what;
        EXPECT_EQ(QFile::exists(file), c.saved) << c.what;
        if (c.modified)
            EXPECT_EQ(m_prompts.questions, std::vector<QString>{"Save changes to Progetto"}) << c.what;
        else
            EXPECT_TRUE(m_prompts.questions.empty()) << c.what;
        // The flag clears only when the save happened.
        EXPECT_EQ(doc->IsModified(), c.modified && !c.saved) << c.what;
    }
}

TEST_F(DocumentBasics, ClosingReleasesTheLockOfANumberedProject) {
    bool closed = false;
    QObject::connect(m_doc.get(), &CTARVIKDoc::Closed, [&] { closed = true; });
    // A document without a number sends Closed but no project message.
    m_doc->OnCloseDocument();
    EXPECT_TRUE(closed);
    EXPECT_TRUE(m_projectMessages.empty());

    auto numbered = MakeDocument();
    numbered->m_nProjectNumber = 33;
    numbered->m_nProjectYear = 2023;
    numbered->OnCloseDocument();
    // A numbered project reports its (year, number) pair once when it closes.
    EXPECT_EQ(m_projectMessages, (std::vector<std::pair<int, int>>{{2023, 33}}));
}

} // namespace
