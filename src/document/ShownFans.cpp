/*
 * Keeps what each project page shows, using kNone (-1) for none. A new or cleared run, a cleared
 * comparison, a different selected kept fan and a non-comparison page in front each drop the
 * pending ErP print. The saved row follows every ChooseRow and ClearRow, but ClearRun leaves it.
 */
#include "document/ShownFans.h"

void ShownFans::StartRun(const Run& run) {
    m_run = run;
    m_row = kNone;
    m_savedRow = kNone;
    m_erpPrint = kNone;
}

void ShownFans::ClearRun() {
    m_run.reset();
    m_row = kNone;
    m_erpPrint = kNone;
}

void ShownFans::ChooseRow(int rowId) {
    m_row = m_run && rowId >= 0 && rowId < m_run->rows ? rowId : kNone;
    m_savedRow = m_row;
}

void ShownFans::ClearRow() {
    m_row = kNone;
    m_savedRow = kNone;
}

void ShownFans::SetComparisonSelected(int record) {
    m_comparisonSelected = record < 0 ? kNone : record;
    // Selecting the same record again keeps the waiting ErP print.
    if (m_comparisonSelected != m_erpPrint)
        m_erpPrint = kNone;
}

void ShownFans::ClearComparison() {
    m_comparisonShown = kNone;
    m_comparisonSelected = kNone;
    m_erpPrint = kNone;
}

void ShownFans::SetFront(Page page) {
    m_front = page;
    if (page != Page::Comparison)
        m_erpPrint = kNone;
}

bool ShownFans::FrontShowsFan() const {
    return m_front == Page::Results ? m_row != kNone : m_comparisonShown != kNone;
}

int ShownFans::SelectedFanInFront() const {
    return m_front == Page::Comparison ? m_comparisonSelected : kNone;
}
