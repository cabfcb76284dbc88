#pragma once

#include <QWidget>

class FrameDocument;
class QLabel;

// The page a project window shows until the main input form takes its place:
// the project's title and file.
class ProjectView : public QWidget {
    Q_OBJECT
public:
    explicit ProjectView(FrameDocument* document, QWidget* parent = nullptr);
    FrameDocument* Document() const { return m_pDocument; }

private:
    void Refresh();
    FrameDocument* m_pDocument;
    QLabel* m_pTitle;
    QLabel* m_pFile;
};
