#pragma once

#include <QMdiSubWindow>
#include <QPointer>

class FrameDocument;

// The window of one project inside the main window: no system menu, always
// maximised in its tab. Closing it asks the project to save first; the
// project is closed and freed with the window.
class CChildFrame : public QMdiSubWindow {
    Q_OBJECT
public:
    explicit CChildFrame(FrameDocument* document, QWidget* parent = nullptr);
    ~CChildFrame() override;

    FrameDocument* Document() const { return m_pDocument; }
    // Shows the window maximised whatever the caller asks.
    void ActivateFrame(int showCommand = 0);
    // Closes without asking (the project was already asked or saved).
    void CloseWithoutAsking();

signals:
    // The window closed for good (it is deleted later).
    void Closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void UpdateTitle();
    QPointer<FrameDocument> m_pDocument;
    bool m_bSkipSaveQuestion = false;
    bool m_bClosed = false;
};
