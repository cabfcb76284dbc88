#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QWidget>
#include <vector>

class QChart;
class QChartView;
class QGraphicsRectItem;

// Marks, on a chart of curves over flow, the data point of each series
// nearest the flow under the mouse. It follows the mouse over the view's
// viewport and forgets the points whenever the plot area changes. Its owner
// deletes it before the view: it then stops watching the viewport, so no
// event reaches a view that is being destroyed.
class ChartHoverMarks : public QObject {
public:
    ChartHoverMarks(QChartView* view, QChart* chart, QObject* parent);
    ~ChartHoverMarks() override;

    // The cursor at x (the first series' horizontal value): the nearest
    // sample of each series, marked where it lies inside its series' axes.
    void Track(double x);
    // Forgets the points and hides the marks.
    void Reset();

    // One point per series, (-1, -1) for a series without samples.
    const std::vector<QPointF>& Points() const { return m_hover; }
    // The first series' sample nearest the cursor, -1 before any.
    double CursorX() const { return m_dCursorX; }
    // The distance between the first series' two samples around the cursor.
    double Band() const { return m_dBand; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void UpdateMarks();

    QPointer<QChartView> m_pView;
    QPointer<QWidget> m_pViewport;
    QPointer<QChart> m_pChart;
    std::vector<QPointF> m_hover;
    std::vector<QGraphicsRectItem*> m_hoverMarks; // owned by the chart
    double m_dCursorX = -1.0;
    double m_dBand = 0;
};
