// The window's commands follow the fan the page in front shows: Print and
// Preview print that fan, a new run or a cleared grid leaves nothing to
// print, and the export and ErP commands act only on the comparison page's
// selected fan while that page is in front. An ErP sheet waits for Print only
// while its fan stays chosen in front and it was not printed already.
#include "ProjectWindow.h"

#include "ui/ComparisonTableModel.h"

using namespace CommandIds;

namespace {

using ShownFanCommands = ProjectWindow;

TEST_F(ShownFanCommands, PrintFollowsTheChosenRowAndANewRunLeavesNothingToPrint) {
    EXPECT_FALSE(Enabled(kFilePrint));
    TypeDuty(QStringLiteral("3600"), QStringLiteral("80"));
    Calculate();
    ASSERT_GT(ResultRows(), 3) << sink->Texts().join('|').toStdString();
    EXPECT_FALSE(Enabled(kFilePrint));

    ChooseResultRow(3);
    ASSERT_TRUE(Enabled(kFilePrint));
    ASSERT_TRUE(Enabled(kFilePrintPreview));
    const QString third = ResultDescription(3);
    frame->Command(kFilePrintPreview)->trigger();
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed.back().fan, third);
    EXPECT_GT(printed.back().chartPoints, 0);

    // Another duty, another run: no row is chosen, so there is nothing to print.
    TypeDuty(QStringLiteral("5000"), QStringLiteral("120"));
    Calculate();
    ASSERT_GT(ResultRows(), 0);
    EXPECT_FALSE(Enabled(kFilePrint));
    EXPECT_FALSE(Enabled(kFilePrintPreview));
    frame->Command(kFilePrintPreview)->trigger();
    frame->Command(kFilePrint)->trigger();
    EXPECT_EQ(printed.size(), 1u);

    // A row of the new run prints that row, with its chart.
    ChooseResultRow(0);
    ASSERT_TRUE(Enabled(kFilePrintPreview));
    frame->Command(kFilePrintPreview)->trigger();
    ASSERT_EQ(printed.size(), 2u);
    EXPECT_EQ(printed.back().fan, ResultDescription(0));
    EXPECT_GT(printed.back().chartPoints, 0);

    // The grid emptied by a reset leaves nothing to print either.
    Doc()->UpdateAllViews(HINT_RESET);
    EXPECT_FALSE(Enabled(kFilePrint));
    EXPECT_FALSE(Enabled(kFilePrintPreview));
}

TEST_F(ShownFanCommands, ExportAndErpActOnlyOnTheComparisonFanInFront) {
    ASSERT_NO_FATAL_FAILURE(KeepTwoFansOfARun());
    ChooseResultRow(0);
    EXPECT_FALSE(Enabled(kErpCalculation));
    EXPECT_FALSE(Enabled(kKuliExport));

    ShowTab(1);
    EXPECT_FALSE(Enabled(kErpCalculation));
    Compare()->SelectRecord(1);
    EXPECT_TRUE(Enabled(kErpCalculation));
    EXPECT_TRUE(Enabled(kKuliExport));

    // Back on the results page its own chosen fan is shown: the comparison
    // page's row is no fan the commands can act on.
    ShowTab(0);
    EXPECT_FALSE(Enabled(kErpCalculation));
    EXPECT_FALSE(Enabled(kKuliExport));
    EXPECT_TRUE(Enabled(kFilePrint));
    frame->Command(kErpCalculation)->trigger();
    EXPECT_TRUE(erpOpened.empty());

    // The comparison page in front again, its grid refilled: a row chosen
    // there is what the commands act on.
    ShowTab(1);
    EXPECT_FALSE(Enabled(kErpCalculation));
    Compare()->SelectRecord(1);
    ASSERT_TRUE(Enabled(kErpCalculation));
    frame->Command(kErpCalculation)->trigger();
    ASSERT_EQ(erpOpened.size(), 1u);
    EXPECT_EQ(erpOpened.back().record, 1);
    EXPECT_EQ(erpOpened.back().text, Doc()->m_arrResultNames[1]);
}

} // namespace

namespace {

class PendingErpPrint : public ProjectWindow {
protected:
    void SetUp() override {
        ProjectWindow::SetUp();
        ASSERT_NO_FATAL_FAILURE(KeepTwoFansOfARun());
        ShowTab(1);
        CComparisonTableModel* model = Compare()->Model();
        for (int r = 0; r < model->Count(); ++r)
            model->setData(model->index(r, CComparisonTableModel::kColCheck), Qt::Checked,
                           Qt::CheckStateRole);
        Compare()->SelectRecord(1);
        ASSERT_TRUE(Enabled(kFilePrint));
    }
    // The ribbon's Print: the ErP sheet of this fan, or (-1) the page in front.
    void ExpectRibbonPrint(int erpFan) {
        const size_t pages = printed.size(), sheets = erpPrinted.size();
        frame->Command(kFilePrint)->trigger();
        if (erpFan >= 0) {
            ASSERT_EQ(erpPrinted.size(), sheets + 1);
            EXPECT_EQ(erpPrinted.back(), erpFan);
            EXPECT_EQ(printed.size(), pages);
        } else {
            EXPECT_EQ(erpPrinted.size(), sheets);
            EXPECT_EQ(printed.size(), pages + 1);
        }
    }
};

// Closed unprinted, the sheet waits for the ribbon's Print, once.
TEST_F(PendingErpPrint, ClosedPreviewLeavesTheSheetForTheNextPrint) {
    RequestErpPrint(1, PreviewOutcome::Closed);
    ExpectRibbonPrint(1);
    ExpectRibbonPrint(-1);
}

// Printed from its preview, nothing waits: the ribbon prints the page in
// front, where it printed the ErP sheet again without the options dialog.
TEST_F(PendingErpPrint, SheetPrintedFromItsPreviewLeavesNothingWaiting) {
    RequestErpPrint(1, PreviewOutcome::Printed);
    ExpectRibbonPrint(-1);
}

// The waiting sheet goes with its fan: a new run, another kept fan chosen
// or the results page brought to front each leave the ribbon's Print to
// the page in front.
TEST_F(PendingErpPrint, ANewRunAnotherFanOrAnotherPageEndsTheWait) {
    RequestErpPrint(1, PreviewOutcome::Closed);
    TypeDuty(QStringLiteral("5000"), QStringLiteral("120"));
    Calculate();
    ShowTab(1);
    Compare()->SelectRecord(1);
    ASSERT_TRUE(Enabled(kFilePrint));
    ExpectRibbonPrint(-1);

    RequestErpPrint(1, PreviewOutcome::Closed);
    Compare()->SelectRecord(0);
    Compare()->SelectRecord(1);
    ExpectRibbonPrint(-1);

    RequestErpPrint(1, PreviewOutcome::Closed);
    ShowTab(0);
    ChooseResultRow(0);
    ExpectRibbonPrint(-1);
    ASSERT_FALSE(printed.empty());
    EXPECT_EQ(printed.back().fan, ResultDescription(0));
}

} // namespace

namespace {

using KeyboardTick = ProjectWindow;

// The cell a user clicks to bring a row's cursor to it.
void ClickCell(QTableView* grid, int row, int column) {
    grid->scrollTo(grid->model()->index(row, column));
    const QRect cell = grid->visualRect(grid->model()->index(row, column));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

// Space ticks the compare box of the row the cursor is on, as in any Qt
// check column, and again unticks it; the cursor stays. It moved to the
// next row, and no key ticked.
TEST_F(KeyboardTick, SpaceTogglesTheBoxOfTheCurrentRow) {
    TypeDuty(QStringLiteral("3600"), QStringLiteral("80"));
    Calculate();
    ASSERT_GT(ResultRows(), 3) << sink->Texts().join('|').toStdString();
    CResultGridCtrl* results = Results()->Grid();
    ClickCell(results, 2, CInputTabView::kColDescription);
    ASSERT_EQ(results->currentIndex().row(), 2);
    ASSERT_FALSE(results->IsChecked(2));
    QTest::keyClick(results, Qt::Key_Space);
    EXPECT_TRUE(results->IsChecked(2));
    EXPECT_EQ(results->currentIndex().row(), 2);
    EXPECT_EQ(results->SelectedRowId(), results->RowId(2));
    for (int r = 0; r < ResultRows(); ++r)
        EXPECT_EQ(results->IsChecked(r), r == 2) << r;
    QTest::keyClick(results, Qt::Key_Space);
    EXPECT_FALSE(results->IsChecked(2));
    // The ticked row is what Add keeps.
    QTest::keyClick(results, Qt::Key_Space);
    Results()->AddButton()->click();
    ASSERT_EQ(Doc()->m_arrResults.size(), 1u);
    EXPECT_EQ(Doc()->m_arrResultNames[0], ResultDescription(2));

    // On the comparison page a keyboard tick draws the fan, as a mouse tick does.
    KeepResultRow(3);
    ShowTab(1);
    QTableView* kept = Compare()->Grid();
    CComparisonTableModel* model = Compare()->Model();
    ASSERT_EQ(model->Count(), 2);
    for (int r = 0; r < model->Count(); ++r)
        model->setData(model->index(r, CComparisonTableModel::kColCheck), Qt::Unchecked, Qt::CheckStateRole);
    ASSERT_FALSE(Enabled(kFilePrint));
    ClickCell(kept, 1, CComparisonTableModel::kColDescription);
    const int record = Compare()->SelectedRecord();
    ASSERT_GE(record, 0);
    QTest::keyClick(kept, Qt::Key_Space);
    EXPECT_EQ(kept->currentIndex().row(), 1);
    EXPECT_EQ(Compare()->SelectedRecord(), record);
    EXPECT_TRUE(model->RowAt(model->RowOfRecord(record)).checked);
    EXPECT_EQ(Doc()->m_shown.ComparisonShown(), record);
    EXPECT_TRUE(Enabled(kFilePrint));
    QTest::keyClick(kept, Qt::Key_Space);
    EXPECT_FALSE(model->RowAt(model->RowOfRecord(record)).checked);
    EXPECT_FALSE(Enabled(kFilePrint));
}

} // namespace
