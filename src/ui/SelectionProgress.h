#pragma once

#include <memory>

class CVentilatore;
class QProgressDialog;
class QWidget;

// Progress of the selections started while it lives: a window-modal
// progress dialog that appears when a selection takes longer than half a
// second, keeps the window painting and offers to cancel. The dialog is made
// at the engine's first report and goes with Finish or the object, so none
// exists unless a selection runs. Installs itself as the engine's progress
// callback and removes itself when it goes.
class CSelectionProgress {
public:
    CSelectionProgress(CVentilatore& engine, QWidget* parent);
    ~CSelectionProgress();
    CSelectionProgress(const CSelectionProgress&) = delete;
    CSelectionProgress& operator=(const CSelectionProgress&) = delete;

    // Whether the user cancelled (every later selection is then cancelled too).
    bool Cancelled() const;
    // The selections are over: the dialog goes (the cancel stays known).
    void Finish();

private:
    bool Report(long long done, long long total);

    CVentilatore& m_engine;
    QWidget* m_pParent;
    std::unique_ptr<QProgressDialog> m_pDialog;
    bool m_bCancelled = false;
};
