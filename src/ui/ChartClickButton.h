#pragma once

#include <QObject>

class QChartView;

// The mouse button of a click on a chart view. The chart's series report a
// click of any button alike; the page asks here whether it was the left one.
// A click made without the mouse (by code) counts as left.
class ChartClickButton : public QObject {
public:
    ChartClickButton(QChartView* view, QObject* parent);

    bool IsLeft() const { return m_button == Qt::LeftButton; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Qt::MouseButton m_button = Qt::LeftButton;
};
