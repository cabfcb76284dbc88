#include "ui/ScrollingPage.h"

#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>

QScrollArea* ScrollingPane(QWidget* content) {
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);
    return scroll;
}

void SetScrollingContent(QWidget* page, QWidget* content) {
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ScrollingPane(content));
}
