/*
 * Hosts one project document in an MDI sub-window that owns it and keeps the window title in step
 * with the document's title and modified signals. Closing goes through closeEvent: the document is
 * asked to save unless CloseWithoutAsking set the skip flag, then OnCloseDocument runs once and
 * Closed is emitted. WA_DeleteOnClose then deletes the window, and the document with it as its
 * child.
 */
#include "frame/ChildFrame.h"

#include "frame/FrameDocument.h"

#include <QCloseEvent>

CChildFrame::CChildFrame(FrameDocument* document, QWidget* parent)
    : QMdiSubWindow(parent), m_pDocument(document) {
    // No system menu on a project window.
    setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setSystemMenu(nullptr);
    setAttribute(Qt::WA_DeleteOnClose);
    if (document) {
        document->setParent(this);
        connect(document, &FrameDocument::TitleChanged, this, &CChildFrame::UpdateTitle);
        connect(document, &FrameDocument::ModifiedChanged, this, &CChildFrame::UpdateTitle);
    }
    UpdateTitle();
}

CChildFrame::~CChildFrame() = default;

void CChildFrame::ActivateFrame(int) {
    showMaximized();
}

void CChildFrame::CloseWithoutAsking() {
    m_bSkipSaveQuestion = true;
    close();
}

void CChildFrame::UpdateTitle() {
    if (!m_pDocument)
        return;
    setWindowTitle(m_pDocument->MarkedTitle());
}

void CChildFrame::closeEvent(QCloseEvent* event) {
    // Any close after the first skips the save question and OnCloseDocument.
    if (m_bClosed) {
        QMdiSubWindow::closeEvent(event);
        return;
    }
    if (m_pDocument && !m_bSkipSaveQuestion && !m_pDocument->SaveModified()) {
        event->ignore();
        return;
    }
    m_bSkipSaveQuestion = false;
    m_bClosed = true;
    if (m_pDocument)
        m_pDocument->OnCloseDocument();
    QMdiSubWindow::closeEvent(event);
    emit Closed();
}
