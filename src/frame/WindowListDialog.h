#pragma once

#include <QDialog>

class CMainFrame;
class QListWidget;

// The list of open project windows: activate one, save or close the chosen ones.
class WindowListDialog : public QDialog {
    Q_OBJECT
public:
    explicit WindowListDialog(CMainFrame* frame);

    QListWidget* List() const { return m_pList; }
    void ActivateSelected();
    void SaveSelected();
    void CloseSelected();

private:
    void Fill();
    CMainFrame* m_pFrame;
    QListWidget* m_pList;
};
