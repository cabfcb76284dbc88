#pragma once

#include "ui/ResultCurves.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <QString>
#include <array>
#include <functional>
#include <limits>
#include <vector>

class CTARVIKDoc;
class FANMULTIRESULT;
class QAbstractAxis;
class QChart;
class QValueAxis;
class QXYSeries;
struct PerformanceAxes;

// How a fan's values in base units are shown: the document's display units,
// and for a mass-flow chart the factors on the plotted flows and the power.
struct FanDisplay {
    const CTARVIKDoc* doc = nullptr;
    double flowFactor = 1.0;  // on the curves' flows, not on the working point
    double powerFactor = 1.0; // on the power curve

    double Flow(double q) const;      // m3/h, without the factor
    double CurveFlow(double q) const; // m3/h, with the factor
    double Pressure(double p) const;  // Pa
    double Power(double w) const;     // W
};

// Which curves the options show: one switch per curve, the system curve and
// the duty point.
struct CurveSwitches {
    std::array<bool, 7> curve{};
    bool system = false;
    bool duty = false;
    bool operator==(const CurveSwitches&) const = default;
};

class Settings;
// The switches the chart options hold (their defaults where none is set).
CurveSwitches ChosenCurveSwitches(const Settings* settings);

// The series of one fan on a performance chart: its seven curves, the duty
// point and its seven working points, in that order, in display units. The
// series belong to the caller until they are added to a chart.
class FanCurveSeries {
public:
    enum Kind : int {
        kStaticCurve,
        kTotalCurve,
        kDynamicCurve,
        kPowerCurve,
        kTotalEfficiencyCurve,
        kStaticEfficiencyCurve,
        kSoundCurve,
        kDutyPoint,
        kStaticPoint,
        kTotalPoint,
        kDynamicPoint,
        kTotalEfficiencyPoint,
        kStaticEfficiencyPoint,
        kPowerPoint,
        kSoundPoint,
        kCount,
    };
    static constexpr int kCurves = 7;
    // The curve whose switch and colour each series follows (-1: the duty point).
    static constexpr std::array<int, kCount> kCurveOf = {0, 1, 2, 3, 4, 5, 6, -1, 0, 1, 2, 4, 5, 3, 6};

    // The fifteen series, named through `text` (interface text ids), each in
    // the colour `colour` gives for its kind.
    FanCurveSeries(const std::function<QString(int)>& text, const std::function<QColor(int)>& colour);

    QXYSeries* operator[](int kind) const { return m_series[static_cast<size_t>(kind)]; }
    const std::array<QXYSeries*, kCount>& All() const { return m_series; }

    void SetColours(const std::function<QColor(int)>& colour);
    void FillCurves(const ResultCurves& curves, const FanDisplay& display);
    // The working point of a result record; none when its flow is 0.
    void SetWorkingPoint(const FANMULTIRESULT& record, const FanDisplay& display);
    bool HasWorkingPoint() const;
    // The duty point (display units), or none.
    void SetDutyPoint(const QPointF* shown);
    // Shown when its curve's switch is on; without a working point no point
    // series and no duty point are shown; the duty point also needs `duty`.
    bool Shown(int kind, const CurveSwitches& switches, bool duty) const;
    // The Y axis a kind is drawn against.
    static QAbstractAxis* AxisOf(const PerformanceAxes& axes, int kind);

private:
    std::array<QXYSeries*, kCount> m_series{};
};

// A curve series (smooth line) and a point series in the charts' style.
QXYSeries* NewCurveSeries(const QColor& colour, const QString& name);
QXYSeries* NewPointSeries(const QColor& colour, const QString& name);

// Adds a series to the chart on the flow axis and its Y axis, shown or not,
// and listed in the legend only when asked and shown.
void AddSeriesTo(QChart& chart, QXYSeries* series, QAbstractAxis* flowAxis, QAbstractAxis* axis, bool shown,
                 bool inLegend);
// Shows or hides a series and its legend entry.
void ShowSeries(QChart& chart, QXYSeries* series, bool shown, bool inLegend);

// The system curve p = duty pressure x (q / duty flow)^2 through the duty
// point at the given flows (m3/h), in display units; it stops after the
// first value above `limit` (display pressure).
QList<QPointF> SystemCurvePoints(const std::vector<double>& flows, double dutyFlow, double dutyPressureShown,
                                 double limitShown, const FanDisplay& display);

// The span of values along one axis.
struct AxisSpan {
    double lo = std::numeric_limits<double>::max();
    double hi = std::numeric_limits<double>::lowest();
    bool Empty() const { return lo > hi; }
    void Add(const QXYSeries& series, bool alongX);
    void Add(const AxisSpan& other);
};

// How an axis' ends are rounded: Qt's nice numbers on six ticks after 5 %
// headroom, or our four round steps (NiceAxisRange).
enum class AxisRounding { QtNiceNumbers, NiceSteps };

// The range of an axis showing `span`: from 0 when asked (or when all values
// are positive), rounded. An empty span shows 0 to 1.
void FitAxis(QValueAxis& axis, const AxisSpan& span, bool fromZero, AxisRounding rounding);
// The range NiceSteps gives.
AxisSpan NiceRange(const AxisSpan& span, bool fromZero);
