#pragma once

#include <QHash>
#include <QImage>
#include <QSize>
#include <QString>

class QAbstractAxis;
class QAbstractSeries;
class QChart;

// The printed performance charts at 1.2 times the size of their cells on the
// report's sheets: a fan's curves (750 by 300, a scaled row at 96 dpi) and
// the comparison (750 by 320).
inline constexpr QSize kGraphPrintSize(900, 360);
inline constexpr QSize kComparePrintSize(900, 384);

// A chart painted on white into an image of the given size, laid out at that
// size for the painting. The chart's scene is painted whole, so a picture for
// paper takes a chart of its own in a scene of its own: a chart on screen
// keeps items of earlier drawings in its scene until the event loop runs.
QImage RenderChartImage(QChart* chart, const QSize& size);

// The smallest size of the same shape, from `size` up (at most three times
// it), at which the chart's axes show every label whole: the chart shortens
// a label wider than its category to "...". The chart's own geometry is kept.
QSize SizeForWholeLabels(QChart* chart, const QSize& size);

// Writes each bar category label of several words on as many lines, so a
// long label ("Total dB(A)") needs no wider category than its longest word.
void BreakCategoryLabels(QChart* chart);

// Shows a chart's axis titles and series names in other words while it
// lives: each one found in `texts` is replaced by what it maps to, and put
// back when the object goes (a screen chart drawn for paper in the print
// language).
class ChartTextSwap {
public:
    ChartTextSwap(QChart* chart, const QHash<QString, QString>& texts);
    ~ChartTextSwap();
    ChartTextSwap(const ChartTextSwap&) = delete;
    ChartTextSwap& operator=(const ChartTextSwap&) = delete;

private:
    void ShowTexts();

    QHash<QAbstractAxis*, QString> m_titles;
    QHash<QAbstractSeries*, QString> m_names;
};
