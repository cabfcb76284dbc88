#pragma once

#include <memory>

class CVentilatore;
class QProgressDialog;
class QWidget;

// Progress of the selections started while it lives: a window-modal
// progress dialog that appears when a selection takes longer than half a
// second, keeps the window painting and offers to cancel. Installs itself as
// the engine's progress callback and removes itself when it goes.
class CSelectionProgress {
public:
    CSelectionProgress(CVentilatore& engine, QWidget* parent);
    ~CSelectionProgress();
    CSelectionProgress(const CSelectionProgress&) = delete;
    CSelectionProgress& operator=(const CSelectionProgress&) = delete;

    // Whether the user cancelled (every later selection is then cancelled too).
    bool Cancelled() const;

private:
    bool Report(long long done, long long total);

    CVentilatore& m_engine;
    std::unique_ptr<QProgressDialog> m_pDialog;
};
