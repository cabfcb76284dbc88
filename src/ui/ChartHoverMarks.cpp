/*
 * Marks, for each series of a chart, the sample nearest the mouse's horizontal value. Mouse moves
 * over the viewport are mapped to values of the first series and handed to Track. Track picks each
 * series' nearest point and calls UpdateMarks only when something changed. A change of the plot
 * area calls Reset, which hides the marks until the next move.
 */
#include "ui/ChartHoverMarks.h"

#include <QAbstractAxis>
#include <QChart>
#include <QChartView>
#include <QGraphicsRectItem>
#include <QMouseEvent>
#include <QPen>
#include <QValueAxis>
#include <QXYSeries>

#include <algorithm>
#include <cmath>

ChartHoverMarks::ChartHoverMarks(QChartView* view, QChart* chart, QObject* parent)
    : QObject(parent), m_pView(view), m_pViewport(view->viewport()), m_pChart(chart) {
    m_pView->setMouseTracking(true);
    m_pViewport->installEventFilter(this);
    connect(m_pChart, &QChart::plotAreaChanged, this, &ChartHoverMarks::Reset);
}

ChartHoverMarks::~ChartHoverMarks() {
    // The QPointer is null once the viewport is destroyed, so a filter is removed only from a
    // viewport that still exists.
    if (m_pViewport)
        m_pViewport->removeEventFilter(this);
}

bool ChartHoverMarks::eventFilter(QObject* watched, QEvent* event) {
    // Only the event's type and the watched object's address are looked at
    // before it is known to be a mouse move over the live viewport.
    if (event->type() == QEvent::MouseMove && watched == m_pViewport && m_pView && m_pChart &&
        !m_pChart->axes(Qt::Horizontal).isEmpty() && !m_pChart->series().isEmpty()) {
        const QPointF scene = m_pView->mapToScene(static_cast<QMouseEvent*>(event)->position().toPoint());
        // Scene coordinates go to chart coordinates, then to values on the first series' axes;
        // only x is used.
        const QPointF value = m_pChart->mapToValue(m_pChart->mapFromScene(scene), m_pChart->series().front());
        Track(value.x());
    }
    return QObject::eventFilter(watched, event);
}

void ChartHoverMarks::Track(double x) {
    if (!m_pChart)
        return;
    const QList<QAbstractSeries*> list = m_pChart->series();
    std::vector<QPointF> hover(static_cast<size_t>(list.size()), QPointF(-1.0, -1.0));
    double cursor = m_dCursorX, band = m_dBand;
    for (int s = 0; s < list.size(); ++s) {
        const auto* xy = qobject_cast<const QXYSeries*>(list[s]);
        if (!xy || xy->count() == 0)
            continue;
        const QList<QPointF> pts = xy->points();
        // The two samples around the cursor; the nearer one (the right one on a tie).
        int i = 0;
        // For samples at x 1, 2 and 3 and x = 2.4, i stops at 2, so right is x 3 and left is x 2;
        // 0.4 < 0.6 picks left. Before the first sample both are index 0, so the band is 0.
        while (i < pts.size() && pts[i].x() <= x)
            ++i;
        const int right = std::min(i, static_cast<int>(pts.size()) - 1);
        const int left = std::max(right - 1, 0);
        const int pick = std::abs(pts[left].x() - x) < std::abs(pts[right].x() - x) ? left : right;
        hover[static_cast<size_t>(s)] = pts[pick];
        // Only the first series sets the cursor and the band; when it has no samples, they keep
        // their previous values.
        if (s == 0) {
            cursor = pts[pick].x();
            band = std::abs(pts[right].x() - pts[left].x());
        }
    }
    // An unchanged result skips redrawing the marks on every small mouse move.
    if (hover == m_hover && cursor == m_dCursorX && band == m_dBand)
        return;
    m_hover = std::move(hover);
    m_dCursorX = cursor;
    m_dBand = band;
    UpdateMarks();
}

void ChartHoverMarks::UpdateMarks() {
    const QList<QAbstractSeries*> list = m_pChart->series();
    // Marks are only ever added, so marks beyond the current points stay and are hidden by the
    // loop below.
    while (m_hoverMarks.size() < m_hover.size()) {
        auto* mark = new QGraphicsRectItem(m_pChart);
        mark->setZValue(100);
        m_hoverMarks.push_back(mark);
    }
    for (size_t s = 0; s < m_hoverMarks.size(); ++s) {
        QGraphicsRectItem* mark = m_hoverMarks[s];
        auto* xy = s < m_hover.size() && static_cast<int>(s) < list.size()
                       ? qobject_cast<QXYSeries*>(list[static_cast<int>(s)])
                       : nullptr;
        bool shown = xy && xy->isVisible() && xy->count() > 0;
        if (shown) {
            // Only inside the ranges of the series' own axes (the extra y axes too).
            const QPointF p = m_hover[s];
            for (QAbstractAxis* axis : xy->attachedAxes()) {
                const auto* value = qobject_cast<const QValueAxis*>(axis);
                const double v = axis->orientation() == Qt::Horizontal ? p.x() : p.y();
                // An axis that is not a value axis does not restrict the mark.
                shown = shown && (!value || (v >= value->min() && v <= value->max()));
            }
        }
        if (shown) {
            const QPointF at = m_pChart->mapToPosition(m_hover[s], xy);
            // A 5 by 5 square centred on the point.
            mark->setRect(at.x() - 2.5, at.y() - 2.5, 5, 5);
            mark->setPen(QPen(xy->color().darker(), 1));
            mark->setBrush(xy->color());
        }
        mark->setVisible(shown);
    }
}

void ChartHoverMarks::Reset() {
    if (!m_pChart)
        m_hoverMarks.clear(); // they went with the chart
    m_dCursorX = -1.0;
    m_dBand = 0;
    m_hover.clear();
    for (QGraphicsRectItem* mark : m_hoverMarks)
        mark->setVisible(false);
}
