// What each page shows and what the commands act on, without a window: a
// new run or an emptied grid clears the chosen row, the page in front
// decides Print and the export and ErP commands, and the record cursor reads
// 0xFFFF and every other "negative" stored index as none.
#include "document/ShownFans.h"

#include <gtest/gtest.h>

namespace {

ShownFans::Run RunOf(int rows) {
    ShownFans::Run run;
    run.dutyFlow = 3600;
    run.dutyPressure = 80;
    run.rows = rows;
    return run;
}

TEST(ShownFans, ARunsRowIsChosenUntilTheNextRunOrAnEmptiedGrid) {
    ShownFans shown;
    shown.ChooseRow(0);
    EXPECT_EQ(shown.ChosenRow(), ShownFans::kNone); // no run, no row

    shown.StartRun(RunOf(5));
    EXPECT_EQ(shown.ChosenRow(), ShownFans::kNone);
    shown.ChooseRow(3);
    EXPECT_EQ(shown.ChosenRow(), 3);
    EXPECT_TRUE(shown.FrontShowsFan());
    // An id the run does not have chooses nothing.
    for (int id : {5, -1, 99}) {
        shown.ChooseRow(id);
        EXPECT_EQ(shown.ChosenRow(), ShownFans::kNone) << id;
        EXPECT_FALSE(shown.FrontShowsFan()) << id;
    }

    shown.ChooseRow(3);
    shown.StartRun(RunOf(8));
    EXPECT_EQ(shown.ChosenRow(), ShownFans::kNone);
    EXPECT_FALSE(shown.FrontShowsFan());
    ASSERT_TRUE(shown.CurrentRun());
    EXPECT_EQ(shown.CurrentRun()->rows, 8);

    shown.ChooseRow(2);
    shown.ClearRun();
    EXPECT_EQ(shown.ChosenRow(), ShownFans::kNone);
    EXPECT_FALSE(shown.CurrentRun());
}

TEST(ShownFans, ThePageInFrontDecidesWhatTheCommandsActOn) {
    struct Case {
        ShownFans::Page front;
        int row;      // chosen results row
        int ticked;   // comparison chart's current fan
        int selected; // selected comparison row
        bool print;   // Print and Preview
        int actedOn;  // export and ErP
    };
    constexpr auto R = ShownFans::Page::Results;
    constexpr auto C = ShownFans::Page::Comparison;
    constexpr int none = ShownFans::kNone;
    const Case cases[] = {
        {R, none, none, none, false, none}, {R, 2, none, none, true, none},  {R, 2, 1, 0, true, none},
        {R, none, 1, 0, false, none},       {C, 2, none, none, false, none}, {C, 2, 1, none, true, none},
        {C, none, none, 0, false, 0},       {C, 2, 1, 0, true, 0},
    };
    for (const Case& c : cases) {
        ShownFans shown;
        shown.StartRun(RunOf(4));
        shown.ChooseRow(c.row);
        shown.SetComparisonShown(c.ticked);
        shown.SetComparisonSelected(c.selected);
        shown.SetFront(c.front);
        const std::string what = std::string(c.front == R ? "results" : "comparison") + " row " +
                                 std::to_string(c.row) + " ticked " + std::to_string(c.ticked) +
                                 " selected " + std::to_string(c.selected);
        EXPECT_EQ(shown.FrontShowsFan(), c.print) << what;
        EXPECT_EQ(shown.SelectedFanInFront(), c.actedOn) << what;
    }
    // Emptied kept fans leave the comparison page nothing to act on.
    ShownFans shown;
    shown.SetFront(C);
    shown.SetComparisonShown(1);
    shown.SetComparisonSelected(1);
    shown.ClearComparison();
    EXPECT_FALSE(shown.FrontShowsFan());
    EXPECT_EQ(shown.SelectedFanInFront(), none);
}

TEST(ShownFans, TheRecordCursorReadsStoredNoneAsNone) {
    ShownFans shown;
    EXPECT_EQ(shown.Current(), ShownFans::kNone);
    shown.SetCurrent(4);
    EXPECT_EQ(shown.Current(), 4);
    shown.SetCurrent(-3);
    EXPECT_EQ(shown.Current(), ShownFans::kNone);
    shown.SetCurrent(0xFFFF);
    EXPECT_EQ(shown.Current(), ShownFans::kNone);
    // An index beyond 0x7FFF reads as none, as a signed 16-bit index.
    shown.SetCurrent(0x8001);
    EXPECT_EQ(shown.Current(), ShownFans::kNone);
    shown.SetCurrent(0x7FFF);
    EXPECT_EQ(shown.Current(), 0x7FFF);
}

// The row the project file keeps: what the opened file held until the page
// lists a run, then the chosen row; emptying the grid keeps the last.
TEST(ShownFans, TheSavedRowFollowsTheChoiceOnceARunIsListed) {
    ShownFans shown;
    EXPECT_EQ(shown.SavedRow(), ShownFans::kNone);
    shown.SetSavedRow(5);
    EXPECT_EQ(shown.ChosenRow(), ShownFans::kNone);
    EXPECT_EQ(shown.SavedRow(), 5);
    shown.StartRun({.dutyFlow = 100, .dutyPressure = 200, .rows = 8});
    EXPECT_EQ(shown.SavedRow(), ShownFans::kNone);
    shown.ChooseRow(3);
    EXPECT_EQ(shown.SavedRow(), 3);
    shown.ClearRun();
    EXPECT_EQ(shown.ChosenRow(), ShownFans::kNone);
    EXPECT_EQ(shown.SavedRow(), 3);
    shown.StartRun({.dutyFlow = 100, .dutyPressure = 200, .rows = 8});
    shown.ChooseRow(6);
    shown.ClearRow();
    EXPECT_EQ(shown.SavedRow(), ShownFans::kNone);
    shown.ChooseRow(9); // not a row of the run
    EXPECT_EQ(shown.SavedRow(), ShownFans::kNone);
}

// A waiting ErP sheet goes with its fan: whatever else comes to be shown
// (a new or emptied run, another selected kept fan, no kept fans, the
// results page in front) ends the wait; the same fan selected again keeps it.
TEST(ShownFans, AWaitingErpSheetEndsWhenItsFanIsNoLongerShown) {
    const struct {
        const char* what;
        void (*change)(ShownFans&);
        bool waits;
    } cases[] = {
        {"the same fan selected again", [](ShownFans& s) { s.SetComparisonSelected(2); }, true},
        {"the comparison page in front again", [](ShownFans& s) { s.SetFront(ShownFans::Page::Comparison); },
         true},
        {"another kept fan", [](ShownFans& s) { s.SetComparisonSelected(1); }, false},
        {"no kept fan selected", [](ShownFans& s) { s.SetComparisonSelected(ShownFans::kNone); }, false},
        {"the results page in front", [](ShownFans& s) { s.SetFront(ShownFans::Page::Results); }, false},
        {"a new run", [](ShownFans& s) { s.StartRun({.rows = 3}); }, false},
        {"the run emptied", [](ShownFans& s) { s.ClearRun(); }, false},
        {"the kept fans emptied", [](ShownFans& s) { s.ClearComparison(); }, false},
    };
    for (const auto& c : cases) {
        ShownFans shown;
        shown.SetFront(ShownFans::Page::Comparison);
        shown.SetComparisonSelected(2);
        shown.SetErpPrintPending(2);
        c.change(shown);
        EXPECT_EQ(shown.ErpPrintPending(), c.waits ? 2 : ShownFans::kNone) << c.what;
    }
}

} // namespace
