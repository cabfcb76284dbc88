/*
 * Shows a project's title in large bold type above its file path, which the user can select with
 * the mouse; Refresh rewrites both labels from the document once on construction and again each
 * time the document reports a new title or a change of its modified state.
 */
#include "frame/ProjectView.h"

#include "frame/FrameDocument.h"

#include <QLabel>
#include <QVBoxLayout>

ProjectView::ProjectView(FrameDocument* document, QWidget* parent) : QWidget(parent), m_pDocument(document) {
    auto* layout = new QVBoxLayout(this);
    m_pTitle = new QLabel(this);
    QFont big = m_pTitle->font();
    // The title font is 1.6 times the label's default point size, so 9 points becomes 14.4.
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    m_pTitle->setFont(big);
    m_pFile = new QLabel(this);
    m_pFile->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(m_pTitle);
    layout->addWidget(m_pFile);
    layout->addStretch(1);
    connect(document, &FrameDocument::TitleChanged, this, &ProjectView::Refresh);
    connect(document, &FrameDocument::ModifiedChanged, this, &ProjectView::Refresh);
    Refresh();
}

void ProjectView::Refresh() {
    m_pTitle->setText(m_pDocument->Title());
    m_pFile->setText(m_pDocument->PathName());
}
