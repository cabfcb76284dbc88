#pragma once

#include <QImage>
#include <QSize>

class QChart;
class QChartView;

// The chart of a view painted on white into an image of the given size. The
// chart is laid out at that size for the painting, so a view on a page that
// was never shown (and so never sized) paints whole.
QImage RenderChartImage(QChartView* view, const QSize& size);

// The smallest size of the same shape, from `size` up (at most three times
// it), at which the chart's axes show every label whole: the chart shortens
// a label wider than its category to "...". The chart's own geometry is kept.
QSize SizeForWholeLabels(QChart* chart, const QSize& size);

// Writes each bar category label of several words on as many lines, so a
// long label ("Total dB(A)") needs no wider category than its longest word.
void BreakCategoryLabels(QChart* chart);
