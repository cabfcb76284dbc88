#include "ui/SelectionProgress.h"

#include "fandata/Ventilatore.h"

#include <QProgressDialog>

namespace {

constexpr int kShowAfterMs = 500;
constexpr int kSteps = 1000;

} // namespace

CSelectionProgress::CSelectionProgress(CVentilatore& engine, QWidget* parent)
    : m_engine(engine), m_pParent(parent) {
    m_engine.m_progress = [this](int64_t done, int64_t total) { return Report(done, total); };
}

CSelectionProgress::~CSelectionProgress() {
    m_engine.m_progress = nullptr;
}

bool CSelectionProgress::Cancelled() const {
    return m_bCancelled || (m_pDialog && m_pDialog->wasCanceled());
}

void CSelectionProgress::Finish() {
    if (m_pDialog)
        m_bCancelled = m_bCancelled || m_pDialog->wasCanceled();
    // The dialog's own timer would show it later, over whatever the command
    // shows next.
    m_pDialog.reset();
}

bool CSelectionProgress::Report(long long done, long long total) {
    if (m_bCancelled)
        return false;
    // The dialog exists only while a selection reports: made at its first
    // report, so nothing can show it before or after the engine runs.
    if (!m_pDialog) {
        m_pDialog = std::make_unique<QProgressDialog>(m_pParent);
        m_pDialog->setWindowModality(Qt::WindowModal);
        m_pDialog->setMinimumDuration(kShowAfterMs);
        m_pDialog->setRange(0, kSteps);
        m_pDialog->setAutoReset(false);
        m_pDialog->setAutoClose(false);
    }
    if (m_pDialog->wasCanceled())
        return false;
    // A modal dialog's setValue lets the window paint and the cancel button
    // answer.
    m_pDialog->setValue(total > 0 ? static_cast<int>(done * kSteps / total) : 0);
    return !m_pDialog->wasCanceled();
}
