#include "ui/ChartClickButton.h"

#include <QChartView>
#include <QMouseEvent>
#include <QTimer>

ChartClickButton::ChartClickButton(QChartView* view, QObject* parent) : QObject(parent) {
    view->viewport()->installEventFilter(this);
}

bool ChartClickButton::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease) {
        // Seen before the view hands the event to the chart, whose series
        // then report the click; forgotten once that is done.
        m_button = static_cast<QMouseEvent*>(event)->button();
        QTimer::singleShot(0, this, [this] { m_button = Qt::LeftButton; });
    }
    return QObject::eventFilter(watched, event);
}
