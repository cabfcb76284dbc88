#include "ui/ChartLeastSize.h"

#include "ui/CustomAxisY.h"
#include "ui/CustomChart.h"
#include "ui/CustomYAxisBase.h"

#include <QChartView>
#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QLegend>
#include <QLegendMarker>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace {

// Room at the ends of a value-axis title beside the plot.
constexpr double kTitleEnds = 8;
// What Qt keeps between an axis of its own and the plot.
constexpr double kAxisSpacing = 4;
// Room between two flow labels, and around the flow title.
constexpr double kLabelGap = 8;
// A legend entry beside its name: the marker, the space after it and the
// gap to the next entry, in heights of the legend's font.
constexpr double kLegendMarkerHeights = 2.5;
// The most a legend may ask: the default curves' names in either interface
// language fit, and the form still fits a window of 1084 pixels; with every
// curve switched on, a name may be shortened rather than the form cut off.
constexpr double kLegendMostWidth = 640;

// The flow labels as Qt writes them: with the axis' label format, or with
// as many decimals as the tick spacing needs plus one.
double WidestFlowLabel(const QValueAxis& axis) {
    const QFontMetricsF metrics(axis.labelsFont());
    const int ticks = std::max(2, axis.tickCount());
    const double step = (axis.max() - axis.min()) / (ticks - 1);
    const QByteArray format = axis.labelFormat().toLatin1();
    const int decimals = step > 0 && std::isfinite(step) ? std::max(-static_cast<int>(std::floor(std::log10(step))), 0) + 1 : 1;
    double widest = 0;
    for (int i = 0; i < ticks; ++i) {
        const double value = axis.min() + i * step;
        const QString label =
            format.isEmpty() ? QString::number(value, 'f', decimals) : QString::asprintf(format.constData(), value);
        widest = std::max(widest, metrics.horizontalAdvance(label));
    }
    return widest;
}

double LegendWidth(const QLegend& legend) {
    if (!legend.isVisible())
        return 0;
    const QFontMetricsF metrics(legend.font());
    double width = 0;
    for (const QLegendMarker* marker : legend.markers())
        if (marker->isVisible())
            width += metrics.horizontalAdvance(marker->label()) + kLegendMarkerHeights * metrics.height();
    return std::min(width, kLegendMostWidth);
}

} // namespace

QSize ChartLeastSize(CCustomChart& chart, const QChartView& view, QSize least) {
    qreal left = 0, top = 0, right = 0, bottom = 0;
    if (chart.layout())
        chart.layout()->getContentsMargins(&left, &top, &right, &bottom);
    const QMargins margins = chart.margins();
    const double frame = 2 * view.frameWidth();
    const double around = margins.left() + margins.right() + left + right + frame;

    // The value axes side by side: Qt's left and right ones, then the extra ones.
    double axes = 0;
    for (const CCustomYAxisBase* axis : {chart.PrimaryAxisY(), chart.SecondaryAxisY()})
        if (axis && axis->isVisible())
            axes += axis->MeasureWidth() + kAxisSpacing;
    const double gap = chart.IsCompactMode() ? CCustomChart::kCompactAxisGap : CCustomChart::kAxisGap;
    for (int slot = 0; slot < CCustomChart::kMaxCustomAxes; ++slot)
        if (const CCustomAxisY* axis = chart.CustomAxisInSlot(slot); axis && axis->IsShown())
            axes += axis->MeasureWidth() + gap;

    // A plot where each flow label has its tick spacing and the title its length.
    double plot = 0;
    for (QAbstractAxis* axis : chart.axes(Qt::Horizontal))
        if (const auto* flow = qobject_cast<const QValueAxis*>(axis)) {
            const int ticks = std::max(2, flow->tickCount());
            plot = std::max(plot, (ticks - 1) * (WidestFlowLabel(*flow) + kLabelGap));
            if (flow->isTitleVisible())
                plot = std::max(plot, QFontMetricsF(flow->titleFont()).horizontalAdvance(flow->titleText()) +
                                          2 * kLabelGap);
        }
    const double width = around + std::max(axes + plot, LegendWidth(*chart.legend()));

    // As high as the longest value-axis title, the chart around the plot as
    // it is; a chart not laid out in its view yet keeps the height it has.
    int height = std::max(least.height(), view.minimumHeight());
    const double plotHeight = chart.plotArea().height();
    if (plotHeight > 0 && std::abs(chart.size().height() - view.viewport()->height()) < 1) {
        height = least.height();
        double longest = 0;
        for (QAbstractAxis* axis : chart.axes(Qt::Vertical))
            longest = std::max(longest, QFontMetricsF(axis->titleFont()).horizontalAdvance(axis->titleText()));
        const int aroundPlot = view.height() - static_cast<int>(std::floor(plotHeight));
        height = std::max(height, static_cast<int>(std::ceil(longest + kTitleEnds)) + aroundPlot);
    }
    return {std::max(least.width(), static_cast<int>(std::ceil(width))), height};
}

void KeepChartWhole(CCustomChart* chart, QChartView* view, QSize least) {
    QObject::connect(
        chart, &QChart::plotAreaChanged, view,
        [chart, view, least] {
            const QSize size = ChartLeastSize(*chart, *view, least);
            if (view->minimumSize() != size)
                view->setMinimumSize(size);
        },
        Qt::QueuedConnection);
}
