#pragma once

#include <QSize>

class CCustomChart;
class QChartView;

// The least size of a performance chart's view at which nothing on it is
// cut: the plot as high as the longest value-axis title (the extra axes
// draw theirs beside the plot and cut it at the plot's ends), and as wide
// as the value axes side by side with their labels and titles, a plot
// where every flow label and the flow title stand whole, and the legend
// with its names when it is shown (within a limit, so that a form with
// every curve switched on still fits a small screen). At least `least`.
QSize ChartLeastSize(CCustomChart& chart, const QChartView& view, QSize least);

// Keeps a chart's view at least at ChartLeastSize from now on, as its
// titles, labels and legend change (a layout later, when they are laid out).
void KeepChartWhole(CCustomChart* chart, QChartView* view, QSize least);
