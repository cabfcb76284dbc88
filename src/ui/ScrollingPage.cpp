#include "ui/ScrollingPage.h"

#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>

QScrollArea* ScrollingPane(QWidget* content) {
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);
    return scroll;
}

namespace {

// A page's scroll area that scrolls only when the window is smaller than
// the page's least size, never because a splitter narrowed it: it asks
// for the width its content cannot do without, so the splitter stops there.
class PageScrollArea : public QScrollArea {
public:
    QSize minimumSizeHint() const override {
        QSize least = QScrollArea::minimumSizeHint();
        if (const QWidget* content = widget())
            least.setWidth(std::max(least.width(), content->minimumSizeHint().width() + 2 * frameWidth() +
                                                       verticalScrollBar()->sizeHint().width()));
        return least;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The content's least size changed: so did the page's.
        if (watched == widget() && event->type() == QEvent::LayoutRequest)
            updateGeometry();
        return QScrollArea::eventFilter(watched, event);
    }
};

} // namespace

void SetScrollingContent(QWidget* page, QWidget* content) {
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new PageScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);
    layout->addWidget(scroll);
}
