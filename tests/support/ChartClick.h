#pragma once

#include <QAbstractSeries>
#include <QChart>
#include <QChartView>
#include <QTest>

// A mouse click on a chart view, through its viewport, where one of its
// series draws the value `value` (in the series' axis units).
inline void ClickChartAt(QChartView* view, QAbstractSeries* series, QPointF value,
                         Qt::MouseButton button = Qt::LeftButton) {
    QChart* chart = view->chart();
    const QPointF inChart = chart->mapToPosition(value, series);
    const QPoint pos = view->mapFromScene(chart->mapToScene(inChart));
    QTest::mouseClick(view->viewport(), button, {}, pos);
}
