// The print command's loop on a project: which hints the pages get, what is
// appended, and that the project is left as it was.
#include "report/ReportPrintRun.h"
#include "PrintedFan.h"
#include "document/TARVIKDoc.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString kReportDir = QStringLiteral(BRISANTO_STAGE_DIR "/report");

class PrintRun : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(images.isValid());
        DocumentContext context;
        context.reportPath = kReportDir;
        doc = std::make_unique<CTARVIKDoc>(context);
        doc->m_arrResults = {PrintedFan(36000, 1), PrintedFan(20000, 0), PrintedFan(18000, 1)};
        doc->m_arrResultNames = {"A / 1", "B / 2", "C / 3"};
        doc->m_shown.SetCurrent(1);
        doc->m_unitsA.Label(2) = "m3/h";
        doc->m_nPrintGraphPanoramic = 0;
        doc->m_nPrintGraph = 1;
        // The pages: record every hint with the current fan; the chart hint
        // writes a picture into a private folder as the results page does.
        QObject::connect(doc.get(), &CTARVIKDoc::UpdateHint, [this](int hint) {
            hints.push_back({hint, doc->m_shown.Current()});
            if (hint == HINT_PRINT_SAVE_CHART) {
                doc->m_strImgGraph = images.filePath(QString("chart%1.png").arg(hints.size()));
                QImage img(40, 30, QImage::Format_RGB32);
                img.fill(Qt::blue);
                img.save(doc->m_strImgGraph);
                written << doc->m_strImgGraph;
            }
            if (hint == HINT_PRINT_ADD_CURRENT && addOnRequest) {
                doc->m_arrResults.push_back(PrintedFan(9000, 0));
                doc->m_arrResultNames.push_back("D / 4");
            }
        });
    }
    int Count(int hint) const {
        int n = 0;
        for (auto [h, cur] : hints)
            n += h == hint;
        return n;
    }

    QTemporaryDir images;
    std::unique_ptr<CTARVIKDoc> doc;
    std::vector<std::pair<int, int>> hints;
    QStringList written;
    bool addOnRequest = true;
};

TEST_F(PrintRun, ComparisonPrintsPlottedFansAndLeavesTheProjectAsItWas) {
    doc->m_bSingleResultPrint = 0;
    doc->m_nPrintCompare = 1;
    const QString folder = QDir::currentPath();
    {
        ReportPrintRun run(*doc);
        EXPECT_EQ(doc->m_bPrinting, 1);
        run.Assemble();
        EXPECT_EQ(doc->m_unitsB.Label(2), "m3/h");
        // Fans 0 and 2: selected, then chart and data sheet; then the comparison.
        const std::vector<std::pair<int, int>> expected = {
            {HINT_PRINT_SELECT_RESULT, 0}, {HINT_PRINT_SAVE_CHART, 0}, {HINT_PRINT_DATASHEET, 0},
            {HINT_PRINT_SELECT_RESULT, 2}, {HINT_PRINT_SAVE_CHART, 2}, {HINT_PRINT_DATASHEET, 2},
            {HINT_PRINT_SAVE_COMPARE, 2}};
        EXPECT_EQ(hints, expected);
        // Two groups of head, working point, mechanics, graph, note; then the comparison.
        int breaks = 0;
        for (const GridRow& row : run.View().Rows())
            breaks += row.pageBreakBefore;
        EXPECT_EQ(breaks, 2);
        EXPECT_EQ(run.View().Sections().size(), 12u);
        for (const QString& path : written)
            EXPECT_TRUE(QFile::exists(path));
    }
    EXPECT_EQ(doc->m_arrResults.size(), 3u);
    EXPECT_EQ(doc->m_arrResultNames.size(), 3u);
    EXPECT_EQ(doc->m_shown.Current(), 1);
    EXPECT_EQ(doc->m_bPrinting, 0);
    EXPECT_EQ(QDir::currentPath(), folder);
    // The chart images went with the report.
    ASSERT_EQ(written.size(), 2);
    for (const QString& path : written)
        EXPECT_FALSE(QFile::exists(path)) << path.toStdString();
    // No page is told anything after the print: each shows what it showed.
    EXPECT_EQ(hints.back(), std::make_pair(int(HINT_PRINT_SAVE_COMPARE), 2));
}

TEST_F(PrintRun, SingleFanRemovesOnlyTheEntryItAdded) {
    doc->m_bSingleResultPrint = 1;
    doc->m_shown.SetCurrent(3); // the chosen row becomes entry 3
    {
        ReportPrintRun run(*doc);
        run.Assemble();
        EXPECT_EQ(doc->m_arrResults.size(), 4u);
        EXPECT_EQ(Count(HINT_PRINT_ADD_CURRENT), 1);
        EXPECT_EQ(Count(HINT_PRINT_SELECT_RESULT), 0);
        EXPECT_EQ(Count(HINT_PRINT_SAVE_CHART), 1);
        // Fan D has a flow: head, working point, mechanics, graph, note.
        EXPECT_EQ(run.View().Sections().size(), 5u);
    }
    EXPECT_EQ(doc->m_arrResults.size(), 3u);
    EXPECT_EQ(doc->m_arrResultNames.back(), "C / 3");
    EXPECT_EQ(doc->m_shown.Current(), 3);

    // Nothing appended (no chosen row): the user's last kept fan stays.
    addOnRequest = false;
    {
        ReportPrintRun run(*doc);
        run.Assemble();
        EXPECT_TRUE(run.View().Rows().empty());
    }
    EXPECT_EQ(doc->m_arrResults.size(), 3u);
    EXPECT_EQ(doc->m_arrResultNames.back(), "C / 3");
}

TEST_F(PrintRun, SwitchesChooseTheSheets) {
    doc->m_bSingleResultPrint = 0;
    doc->m_arrResults[2][FMR_PLOTTED] = 0;
    doc->m_arrResults[0][FMR_FLOW] = 0.0; // no working point: head sheet only
    doc->m_nPrintGraph = 0;
    doc->m_nPrintTable = 1;
    doc->m_nPrintDatasheet = 1;
    ReportPrintRun run(*doc);
    run.Assemble();
    EXPECT_EQ(Count(HINT_PRINT_SAVE_CHART), 0);
    EXPECT_EQ(Count(HINT_PRINT_SAVE_NOISE), 0);
    EXPECT_EQ(Count(HINT_PRINT_DATASHEET), 1);
    // Data sheet group: head, datasheet, note; table group: head, table, note.
    EXPECT_EQ(run.View().Sections().size(), 6u);
}

TEST_F(PrintRun, ErpSheetOfTheGivenFan) {
    {
        ReportPrintRun run(*doc);
        run.AssembleErpSheet(2);
        EXPECT_EQ(doc->m_shown.Current(), 2);
        EXPECT_EQ(run.View().Sections().size(), 2u);
        EXPECT_TRUE(hints.empty());
    }
    EXPECT_EQ(doc->m_shown.Current(), 1);
    EXPECT_EQ(doc->m_bPrinting, 0);
}

} // namespace
