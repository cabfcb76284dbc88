#pragma once

#include <cstdint>
#include <optional>

// What each page of a project window shows, and so what the commands act
// on: the chosen row of the selection results with the run it came from,
// the fans the comparison page draws and its selected row, which page is in
// front, and the kept record a print, export or ErP step is working on.
// The pages tell it what they show; commands ask it and never work it out
// again from the widgets.
class ShownFans {
public:
    enum class Page { Results, Comparison };
    static constexpr int kNone = -1;

    // The selection run the results page lists: the duty it selected for
    // (base units), the conditions it selected at and its number of rows.
    // Everything said about one of its rows (the duty point, the material
    // warning, a kept or printed row's conditions) comes from here, not from
    // the document's fields, which a save may fill with newer typed values.
    // The display units its grid and chart are drawn in are the document's
    // (`m_unitsA`), which change only when a run lists new results.
    struct Run {
        double dutyFlow = 0;
        double dutyPressure = 0;
        double temperature = 15; // degrees C
        double humidity = 0;     // percent
        int materialId = 0;      // blade material
        int rows = 0;
    };

    // --- the results page ---
    // A new run replaces the old one and clears the chosen row.
    void StartRun(const Run& run);
    // The results grid was emptied: no run, no chosen row.
    void ClearRun();
    const std::optional<Run>& CurrentRun() const { return m_run; }
    // A row id of the current run whose fan the page now shows; an id the
    // run does not have clears the choice.
    void ChooseRow(int rowId);
    void ClearRow();
    // The chosen row id, kNone for none.
    int ChosenRow() const { return m_row; }

    // --- the comparison page ---
    // The kept fan the comparison chart makes current (the last ticked),
    // kNone when no fan is ticked.
    void SetComparisonShown(int record) { m_comparisonShown = record < 0 ? kNone : record; }
    int ComparisonShown() const { return m_comparisonShown; }
    // The kept fan of the selected comparison row, kNone for none.
    void SetComparisonSelected(int record);
    int ComparisonSelected() const { return m_comparisonSelected; }
    // The kept fans were emptied.
    void ClearComparison();

    // --- the page in front and its commands ---
    void SetFront(Page page);
    Page Front() const { return m_front; }
    // Print and Preview: the page in front shows a fan.
    bool FrontShowsFan() const;
    // Export and ErP: the comparison page is in front with a selected row.
    // The record they act on, kNone when they are off.
    int SelectedFanInFront() const;

    // --- the record being printed, exported or checked ---
    // The record index, kNone for none.
    int Current() const {
        const int index = static_cast<int16_t>(m_current);
        return index < 0 ? kNone : index;
    }
    // Kept in 16 bits, as the project's record cursor always was: an index
    // beyond 0x7FFF reads as none.
    void SetCurrent(int record) { m_current = record < 0 ? kNoCurrent : static_cast<uint16_t>(record); }

    // --- the ErP sheet waiting for Print ---
    // The ErP dialog's Print showed the ErP sheet of this kept fan in the
    // preview, and the user closed it without printing: the next Print
    // prints that sheet. It waits only while nothing else is shown: a new
    // run, another selected kept fan or the results page in front ends the
    // wait, as a print of it does.
    void SetErpPrintPending(int record) { m_erpPrint = record < 0 ? kNone : record; }
    // The kept fan whose ErP sheet waits, kNone for none.
    int ErpPrintPending() const { return m_erpPrint; }
    void ClearErpPrintPending() { m_erpPrint = kNone; }

    // --- the results page's row as the project file keeps it ---
    // The row a reopened file held until the page lists a run; then the
    // chosen row, kNone after a new run or a cleared choice. Emptying the
    // grid (ClearRun) leaves it.
    int SavedRow() const { return m_savedRow; }
    // The row the opened file held.
    void SetSavedRow(int row) { m_savedRow = row; }

private:
    std::optional<Run> m_run;
    int m_row = kNone;
    int m_savedRow = kNone;
    int m_comparisonShown = kNone;
    int m_comparisonSelected = kNone;
    Page m_front = Page::Results;
    static constexpr uint16_t kNoCurrent = 0xFFFF;
    uint16_t m_current = kNoCurrent;
    int m_erpPrint = kNone;
};
