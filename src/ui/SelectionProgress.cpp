#include "ui/SelectionProgress.h"

#include "fandata/Ventilatore.h"

#include <QProgressDialog>

namespace {

constexpr int kShowAfterMs = 500;
constexpr int kSteps = 1000;

} // namespace

CSelectionProgress::CSelectionProgress(CVentilatore& engine, QWidget* parent)
    : m_engine(engine), m_pDialog(std::make_unique<QProgressDialog>(parent)) {
    m_pDialog->setWindowModality(Qt::WindowModal);
    m_pDialog->setMinimumDuration(kShowAfterMs);
    m_pDialog->setRange(0, kSteps);
    m_pDialog->setAutoReset(false);
    m_pDialog->setAutoClose(false);
    m_engine.m_progress = [this](int64_t done, int64_t total) { return Report(done, total); };
}

CSelectionProgress::~CSelectionProgress() {
    m_engine.m_progress = nullptr;
}

bool CSelectionProgress::Cancelled() const {
    return m_pDialog->wasCanceled();
}

bool CSelectionProgress::Report(long long done, long long total) {
    if (m_pDialog->wasCanceled())
        return false;
    // A modal dialog's setValue lets the window paint and the cancel button
    // answer.
    m_pDialog->setValue(total > 0 ? static_cast<int>(done * kSteps / total) : 0);
    return !m_pDialog->wasCanceled();
}
