/*
 * Draws a noise spectrum as one bar set, the eight octave bands and then the total, each rounded
 * to two places, on a category axis, with a value axis from zero up to a rounded top above the
 * largest bar.
 */
#include "ui/NoiseChart.h"

#include "fandata/NumberFormat.h"
#include "ui/NiceAxisRange.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QLegend>
#include <QValueAxis>

#include <algorithm>

namespace {

const char* const kBandLabels[NoiseSpectrum::kBands] = {"62Hz",   "125Hz",  "250Hz",  "500Hz",
                                                        "1000Hz", "2000Hz", "4000Hz", "8000Hz"};

} // namespace

void FillNoiseChart(QChart* chart, const NoiseSpectrum& spectrum, const NoiseChartTexts& texts,
                    const QColor& colour) {
    chart->removeAllSeries();
    // A removed axis is handed back to the caller: deleted here, or every
    // redraw would keep two.
    for (QAbstractAxis* axis : chart->axes()) {
        chart->removeAxis(axis);
        delete axis;
    }
    chart->legend()->setVisible(false);
    auto* set = new QBarSet(texts.title);
    QStringList labels;
    for (int b = 0; b < NoiseSpectrum::kBands; ++b) {
        // Bars and labels are appended in the same order, so bar b carries label b, and the total
        // takes the ninth place.
        set->append(RoundTo(spectrum.bands[static_cast<size_t>(b)], 2));
        labels << QString::fromLatin1(kBandLabels[b]);
    }
    set->append(RoundTo(spectrum.total, 2));
    labels << texts.totalLabel;
    if (colour.isValid())
        set->setColor(colour);
    // Above the bar in dark text: a value wider than its bar stays readable.
    set->setLabelColor(QColor(40, 40, 40));
    auto* series = new QBarSeries;
    series->append(set);
    series->setLabelsVisible(true);
    series->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    chart->addSeries(series);
    auto* x = new QBarCategoryAxis;
    x->append(labels);
    chart->addAxis(x, Qt::AlignBottom);
    series->attachAxis(x);
    auto* y = new QValueAxis;
    y->setTitleText(texts.title);
    // The top is the largest of the total and every band, so no bar rises above the axis;
    // NiceAxisRange then widens it and keeps lo at 0, and an all-zero spectrum still gets a
    // positive top.
    double top = spectrum.total;
    for (double v : spectrum.bands)
        top = std::max(top, v);
    double lo = 0;
    NiceAxisRange(lo, top);
    y->setRange(lo, top);
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(y);
}
