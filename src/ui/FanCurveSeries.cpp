/*
 * Builds and updates the Qt chart series of one fan's performance chart from base-unit result
 * data, converting values to display units through FanDisplay. The constructor creates all fifteen
 * series once. FillCurves replaces the seven curve series, and SetWorkingPoint and SetDutyPoint
 * refill the one-point series. Shown and AxisOf use kCurveOf to decide which switch and Y axis
 * each series follows. Free helpers add series to a chart, toggle them together with their legend
 * entries, build the system-curve parabola and size value axes from the spans the series cover.
 */
#include "ui/FanCurveSeries.h"

#include "document/TARVIKDoc.h"
#include "fandata/FanMultiResult.h"
#include "fandata/FanQuantities.h"
#include "fandata/QuantityType.h"
#include "ui/CustomAxisY.h"
#include "ui/NiceAxisRange.h"
#include "ui/PerformanceAxes.h"
#include "ui/PreferenceOptions.h"
#include "ui/ResultGridColumns.h"

#include <QChart>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPen>
#include <QScatterSeries>
#include <QValueAxis>

#include <algorithm>

namespace {

// Interface text ids of the series' names.
constexpr std::array<int, FanCurveSeries::kCount> kNameText = {1380, 1381, 1390, 1400, 1401, 1402, 1403, 1200,
                                                               1370, 1381, 1390, 1401, 1402, 1340, 1403};

} // namespace

// Plain unit conversion of a base-unit flow; the working point uses this, the curves mostly use
// CurveFlow.
double FanDisplay::Flow(double q) const {
    return doc->ToDisplayUnit(q, Quantity::Flow, false);
}

// The factor multiplies the converted value, so with the default 1.0 this equals Flow.
double FanDisplay::CurveFlow(double q) const {
    return Flow(q) * flowFactor;
}

double FanDisplay::Pressure(double p) const {
    return doc->ToDisplayUnit(p, Quantity::Pressure, false);
}

double FanDisplay::Power(double w) const {
    return doc->ToDisplayUnit(w, Quantity::Power, false);
}

// SetColours builds the same 2-pixel pen again, so a recolour keeps the line width.
QXYSeries* NewCurveSeries(const QColor& colour, const QString& name) {
    auto* line = new QLineSeries;
    line->setPen(QPen(colour, 2));
    line->setName(name);
    return line;
}

// SetColours later changes only the fill, so the black border stays.
QXYSeries* NewPointSeries(const QColor& colour, const QString& name) {
    auto* points = new QScatterSeries;
    points->setMarkerSize(9);
    points->setColor(colour);
    points->setBorderColor(Qt::black);
    points->setName(name);
    return points;
}

FanCurveSeries::FanCurveSeries(const std::function<QString(int)>& text,
                               const std::function<QColor(int)>& colour) {
    // Kinds below kDutyPoint (the seven curves) become line series, and the duty point and the
    // working points become scatter series. colour receives the kind index, and kNameText is
    // indexed by the same kind.
    for (int s = 0; s < kCount; ++s) {
        const QString name = text(kNameText[static_cast<size_t>(s)]);
        m_series[static_cast<size_t>(s)] =
            s < kDutyPoint ? NewCurveSeries(colour(s), name) : NewPointSeries(colour(s), name);
    }
}

void FanCurveSeries::SetColours(const std::function<QColor(int)>& colour) {
    for (int s = 0; s < kCount; ++s) {
        QXYSeries* series = m_series[static_cast<size_t>(s)];
        // Curves are recoloured through their pen and points through their fill, matching how each
        // was built.
        if (s < kDutyPoint)
            series->setPen(QPen(colour(s), 2));
        else
            series->setColor(colour(s));
    }
}

void FanCurveSeries::FillCurves(const ResultCurves& curves, const FanDisplay& display) {
    // Converts every point with the given x and y mappers and swaps the whole list in with one
    // replace call; an empty input vector empties the series.
    auto fill = [&](int kind, const std::vector<QPointF>& points, auto flow, auto value) {
        QList<QPointF> shown;
        shown.reserve(static_cast<qsizetype>(points.size()));
        for (const QPointF& p : points)
            shown.append(QPointF(flow(p.x()), value(p.y())));
        m_series[static_cast<size_t>(kind)]->replace(shown);
    };
    const auto curveFlow = [&](double q) { return display.CurveFlow(q); };
    const auto pressure = [&](double p) { return display.Pressure(p); };
    const auto same = [](double v) { return v; };
    fill(kStaticCurve, curves.staticPressure, curveFlow, pressure);
    fill(kTotalCurve, curves.totalPressure, curveFlow, pressure);
    // The dynamic pressure belongs to the volume flow: no mass-flow factor.
    fill(
        kDynamicCurve, curves.dynamicPressure, [&](double q) { return display.Flow(q); }, pressure);
    // powerFactor scales the base-unit power before conversion, e.g. 1500 W with factor 0.8 is
    // converted as 1200 W.
    fill(kPowerCurve, curves.power, curveFlow,
         [&](double w) { return display.Power(w * display.powerFactor); });
    // Efficiency and sound values are plotted as stored, with no unit conversion.
    fill(kTotalEfficiencyCurve, curves.totalEfficiency, curveFlow, same);
    fill(kStaticEfficiencyCurve, curves.staticEfficiency, curveFlow, same);
    fill(kSoundCurve, curves.sound, curveFlow, same);
}

void FanCurveSeries::SetWorkingPoint(const FANMULTIRESULT& rec, const FanDisplay& display) {
    const double flow = Num(rec[FMR_FLOW]);
    // Only the seven working-point series are cleared; kDutyPoint lies below kStaticPoint and
    // keeps its value.
    for (int s = kStaticPoint; s < kCount; ++s)
        m_series[static_cast<size_t>(s)]->clear();
    // A non-positive flow leaves every point series empty, which is how HasWorkingPoint reports no
    // working point.
    if (flow <= 0)
        return;
    const double total = Num(rec[FMR_TOTAL_PRESSURE]);
    const double dynamic = Num(rec[FMR_DYNAMIC_PRESSURE]);
    const double eff = Num(rec[FMR_EFFICIENCY]);
    // The working point's x uses Flow, without flowFactor, unlike the curves.
    const double x = display.Flow(flow);
    // Static pressure is derived as total minus dynamic, e.g. 600 Pa total and 150 Pa dynamic give
    // 450 Pa.
    m_series[kStaticPoint]->append(x, display.Pressure(total - dynamic));
    m_series[kTotalPoint]->append(x, display.Pressure(total));
    m_series[kDynamicPoint]->append(x, display.Pressure(dynamic));
    // Efficiencies are scaled by 100 here, e.g. 0.72 is plotted at 72.
    m_series[kTotalEfficiencyPoint]->append(x, eff * 100.0);
    m_series[kStaticEfficiencyPoint]->append(x, StaticEfficiency(eff, total - dynamic, total) * 100.0);
    m_series[kPowerPoint]->append(x, display.Power(Num(rec[FMR_SHAFT_POWER])));
    m_series[kSoundPoint]->append(x, Num(rec[FMR_SOUND_LEVEL]));
}

bool FanCurveSeries::HasWorkingPoint() const {
    // Checking one series is enough because SetWorkingPoint fills all seven together or none.
    return m_series[kStaticPoint]->count() > 0;
}

void FanCurveSeries::SetDutyPoint(const QPointF* shown) {
    QXYSeries* duty = m_series[kDutyPoint];
    if (shown) {
        // Replaces only when the point differs, so repeated calls with the same point leave the
        // series untouched.
        if (duty->count() != 1 || duty->at(0) != *shown)
            duty->replace(QList<QPointF>{*shown});
    } else if (duty->count() > 0) {
        duty->clear();
    }
}

bool FanCurveSeries::Shown(int kind, const CurveSwitches& switches, bool duty) const {
    // The working-point test comes first, so even the duty point stays hidden while there is no
    // working point.
    if (kind >= kDutyPoint && !HasWorkingPoint())
        return false;
    if (kind == kDutyPoint)
        return duty && switches.duty;
    // Point series use their curve's switch through kCurveOf, e.g. kPowerPoint maps to
    // kPowerCurve.
    return switches.curve[static_cast<size_t>(kCurveOf[static_cast<size_t>(kind)])];
}

QAbstractAxis* FanCurveSeries::AxisOf(const PerformanceAxes& axes, int kind) {
    // Through kCurveOf each point series shares its curve's axis; the duty point's -1 falls to the
    // default, the pressure axis.
    switch (kCurveOf[static_cast<size_t>(kind)]) {
    case kPowerCurve:
        return axes.power;
    case kTotalEfficiencyCurve:
    case kStaticEfficiencyCurve:
        return axes.efficiency;
    case kSoundCurve:
        return axes.sound;
    default:
        return axes.pressure;
    }
}

void ShowSeries(QChart& chart, QXYSeries* series, bool shown, bool inLegend) {
    series->setVisible(shown);
    const bool listed = shown && inLegend;
    // Legend markers exist only for series already on the chart; for any other series the loop
    // does nothing.
    for (QLegendMarker* marker : chart.legend()->markers(series))
        marker->setVisible(listed);
}

void AddSeriesTo(QChart& chart, QXYSeries* series, QAbstractAxis* flowAxis, QAbstractAxis* axis, bool shown,
                 bool inLegend) {
    // The series must be on the chart before attachAxis can bind it and before ShowSeries can find
    // its legend markers.
    chart.addSeries(series);
    series->attachAxis(flowAxis);
    series->attachAxis(axis);
    ShowSeries(chart, series, shown, inLegend);
}

QList<QPointF> SystemCurvePoints(const std::vector<double>& flows, double dutyFlow, double dutyPressureShown,
                                 double limitShown, const FanDisplay& display) {
    QList<QPointF> points;
    // The negated test makes zero, negative and NaN duty flows all return no points, which also
    // avoids dividing by zero.
    if (!(dutyFlow > 0))
        return points;
    for (double q : flows) {
        // Quadratic through the duty point: with duty flow 1000 and shown pressure 400, q = 500
        // gives 100 and q = 2000 gives 1600.
        const double p = dutyPressureShown * (q / dutyFlow) * (q / dutyFlow);
        points.append(QPointF(display.CurveFlow(q), p));
        // The first point above the limit is still kept, so the curve reaches past the limit
        // before it stops.
        if (p > limitShown)
            break;
    }
    return points;
}

void AxisSpan::Add(const QXYSeries& series, bool alongX) {
    // The span starts empty (lo above hi), so the first point sets both ends; a series with no
    // points changes nothing.
    for (const QPointF& p : series.points()) {
        const double v = alongX ? p.x() : p.y();
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
}

void AxisSpan::Add(const AxisSpan& other) {
    lo = std::min(lo, other.lo);
    hi = std::max(hi, other.hi);
}

AxisSpan ShownRange(AxisSpan span, bool fromZero) {
    // Worked cases: an empty span becomes 0 to 1; 20 to 80 becomes 0 to 80 because lo is positive;
    // -3 to -3 becomes -3 to -2, so an axis never has zero width.
    if (span.Empty())
        span.lo = 0, span.hi = 1;
    if (fromZero || span.lo > 0)
        span.lo = std::min(0.0, span.lo);
    if (span.hi <= span.lo)
        span.hi = span.lo + 1;
    return span;
}

AxisSpan NiceRange(const AxisSpan& span, bool fromZero) {
    AxisSpan range = ShownRange(span, fromZero);
    // NiceAxisRange adjusts both ends in place.
    NiceAxisRange(range.lo, range.hi);
    return range;
}

void FitAxis(QValueAxis& axis, const AxisSpan& span, bool fromZero, AxisRounding rounding) {
    if (rounding == AxisRounding::NiceSteps) {
        const AxisSpan range = NiceRange(span, fromZero);
        axis.setRange(range.lo, range.hi);
        return;
    }
    const AxisSpan range = ShownRange(span, fromZero);
    // Adds 5 % headroom above the top before Qt rounds the ends, e.g. 0 to 80 is set as 0 to 84.
    axis.setRange(range.lo, range.hi + (range.hi - range.lo) * 0.05);
    // Ends and ticks on round values (1, 2 or 5 times a power of ten).
    axis.setTickCount(6);
    axis.applyNiceNumbers();
}

CurveSwitches ChosenCurveSwitches(const Settings* settings) {
    const auto on = [settings](const IntOption& option) { return option.Get(settings) != 0; };
    using namespace ProfileKeys;
    CurveSwitches s;
    s.curve = {on(kChartStaticPressure), on(kChartTotalPressure),   on(kChartDynamicPressure),
               on(kChartPower),          on(kChartTotalEfficiency), on(kChartStaticEfficiency),
               on(kChartNoise)};
    s.system = on(kChartSystemCurve);
    // The duty point can be on only when the system curve is on too.
    s.duty = s.system && on(kChartDutyPoint);
    return s;
}
