// The print path of the main window.
#include "frame/FrameDocument.h"
#include "frame/MainFrame.h"

void CMainFrame::PrintDocument(int mode, const QString& title) {
    FrameDocument* doc = ActiveDocument();
    if (!doc)
        return;
    if (m_context.printDocument)
        m_context.printDocument(doc, mode, title);
    // Printing puts the project back as it was, but the pages may have
    // redrawn: the command states follow them.
    UpdateCommandUI();
}
