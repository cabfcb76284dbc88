// The comparison page's performance chart: the curves and working points of
// every ticked kept result, a click moving a result's working point, and the
// hover marks.
#include "document/ComparisonList.h"
#include "document/SoundOption.h"
#include "document/TARVIKDoc.h"
#include "fandata/Language.h"
#include "fandata/NumberFormat.h"
#include "fandata/QuantityType.h"
#include "platform/Format.h"
#include "report/ComparisonSheet.h"
#include "ui/ChartClickButton.h"
#include "ui/ChartHoverMarks.h"
#include "ui/ChartImage.h"
#include "ui/ColorRoles.h"
#include "ui/ComparisonTableModel.h"
#include "ui/CustomAxisY.h"
#include "ui/CustomChart.h"
#include "ui/CustomYAxisBase.h"
#include "ui/DocViewTexts.h"
#include "ui/FanCurveSeries.h"
#include "ui/PerformanceAxes.h"
#include "ui/ResultCurves.h"
#include "ui/ResultTabView.h"

#include <QChartView>
#include <QGraphicsScene>
#include <QImage>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QPainter>
#include <QScatterSeries>
#include <QSplineSeries>
#include <QTableView>
#include <QTime>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using Model = CComparisonTableModel;
using Fan = FanCurveSeries;

// Text id of the system curve's series name. It is used by the screen chart in UpdateSystemCurve
// and also as the last entry of the printed names, so both pictures name the curve from one id.
constexpr int kSystemCurveText = 1432;
// The series names a printed picture shows in the print language.
constexpr int kPrintedSeriesTexts[] = {
    1380, 1381, 1390, 1400, 1401, 1402, 1403, 1200, 1370, 1340, kSystemCurveText};

// One fan alone takes the table's colours in turn (the duty point the
// eighth); with more, each fan is drawn in its own colour. The table index
// of a series kind.
int TableIndex(int kind) {
    // Kinds up to and including kDutyPoint are their own table index. Later kinds are looked up in
    // Fan::kCurveOf and take the table colour of the index found there. DrawChartFrame uses this
    // only when exactly one fan is drawn.
    return kind <= Fan::kDutyPoint ? kind : Fan::kCurveOf[static_cast<size_t>(kind)];
}

// The same record but for whether it is plotted.
bool SameRecord(const FANMULTIRESULT& a, const FANMULTIRESULT& b) {
    // Every slot but FMR_PLOTTED must match. A record whose only change is its plotted flag counts
    // as unchanged, so RefreshPerformanceChart keeps its drawn series.
    for (int slot = 0; slot < FANMULTIRESULT::kSlots; ++slot)
        if (slot != FMR_PLOTTED && a[slot] != b[slot])
            return false;
    return true;
}

} // namespace

// The hover marks are reset before the series go, so no mark points at a removed curve.
// QChart::removeAllSeries deletes the chart's series, including the system curve, which is why
// systemCurve is nulled and its owner record set back to -1.
void CResultTabView::ClearPerformanceChart() {
    OnChartAfterRecalcLayout();
    m_pChart->removeAllSeries();
    m_screen.fans.clear();
    m_screen.systemCurve = nullptr;
    m_screen.systemCurveRecord = -1;
    m_pChart->OnScaleChanged();
}

// The one-fan path runs only when a record is given and redrawOnly is false. Every other call
// draws the whole chart from the grid's ticks.
void CResultTabView::RebuildPerformanceChart(int toggledRecord, bool redrawOnly) {
    if (!m_pChart || !m_pDoc)
        return;
    if (!redrawOnly && toggledRecord >= 0) {
        const int row = m_pModel->RowOfRecord(toggledRecord);
        const bool ticked = row >= 0 && m_pModel->RowAt(row).checked;
        auto& plotted = m_arrPlotted;
        const auto index = static_cast<uint16_t>(toggledRecord);
        // A newly ticked record goes to the end of m_arrPlotted, so the list keeps tick order.
        // Unticking erases every copy of the index.
        if (ticked)
            plotted.push_back(index);
        else
            plotted.erase(std::remove(plotted.begin(), plotted.end(), index), plotted.end());
        // ToggleChartFan may still draw the whole chart when units or options changed since the
        // last drawing.
        ToggleChartFan(toggledRecord);
    } else {
        DrawPerformanceChart();
    }
    // The chart makes the last ticked fan current, which the print commands follow.
    NotifyCommandState();
}

// Builds a fingerprint of everything the drawn curves depend on. It holds three values for each of
// flow, pressure and power (unit id, equivalent, offset), one per curve switch, then system, duty,
// density, sound option, noise distance, walls and flow kind. For example, switching the pressure
// unit changes its equivalent value, so the vectors differ and callers redraw instead of patching.
std::vector<double> CResultTabView::ChartInputs() const {
    const CTARVIKDoc& doc = *m_pDoc;
    std::vector<double> inputs;
    for (int type : {Quantity::Flow, Quantity::Pressure, Quantity::Power}) {
        const UnitInfo& u = doc.m_unitsA.Unit(type);
        inputs.insert(inputs.end(), {u.dUnitId, u.dEquivalentValue, u.dOffset});
    }
    const CurveSwitches s = ChartSwitches();
    for (bool on : s.curve)
        inputs.push_back(on);
    inputs.insert(inputs.end(), {static_cast<double>(s.system), static_cast<double>(s.duty), doc.m_dDensity,
                                 static_cast<double>(SoundOption(doc.Context().settings)),
                                 doc.m_dNoiseDistance, doc.m_dWalls, static_cast<double>(doc.m_nFlowKind)});
    return inputs;
}

// Only the document is set here. Conversions to display units come from it, and AddChartFan sets
// powerFactor on its own copy.
FanDisplay CResultTabView::ChartDisplay() const {
    FanDisplay display;
    display.doc = m_pDoc;
    return display;
}

CurveSwitches CResultTabView::ChartSwitches() const {
    return ChosenCurveSwitches(m_pDoc ? m_pDoc->Context().settings : nullptr);
}

// The fingerprint is taken before the fans are added, so later comparisons refer to this drawing.
// Until the axes exist the chart is only cleared. Grid rows whose record is out of range are
// skipped.
void CResultTabView::DrawPerformanceChart() {
    ClearPerformanceChart();
    if (!m_screen.axes.Created())
        return;
    m_chartInputs = ChartInputs();
    // Each catalogue series is read once for all the fans.
    KeptFanCache cache;
    for (int r = 0; r < m_pModel->Count(); ++r) {
        const Model::Row& row = m_pModel->RowAt(r);
        if (row.checked && row.record >= 0 && static_cast<size_t>(row.record) < m_pDoc->m_arrResults.size())
            AddChartFan(m_screen, row.record, &cache);
    }
    // whole is true, so the layout is always recalculated after a full drawing.
    UpdateChartFrame(true);
}

// The chart counts as current only when the axes exist, the inputs match, and each ticked valid
// row has a drawn fan whose drawnFrom equals its record (SameRecord). The loop stops at the first
// mismatch.
void CResultTabView::RefreshPerformanceChart() {
    const CTARVIKDoc& doc = *m_pDoc;
    bool same = m_screen.axes.Created() && ChartInputs() == m_chartInputs;
    size_t ticked = 0;
    for (int r = 0; same && r < m_pModel->Count(); ++r) {
        const Model::Row& row = m_pModel->RowAt(r);
        if (!row.checked || row.record < 0 || static_cast<size_t>(row.record) >= doc.m_arrResults.size())
            continue;
        ++ticked;
        const auto it = m_screen.fans.find(row.record);
        same = it != m_screen.fans.end() &&
               SameRecord(it->second.drawnFrom, doc.m_arrResults[static_cast<size_t>(row.record)]);
    }
    // The count check catches drawn fans that are no longer ticked. With two ticked rows both
    // drawn but three fans in the map, the chart is drawn again.
    if (same && ticked == m_screen.fans.size()) {
        UpdateChartFrame(true);
        return;
    }
    DrawPerformanceChart();
}

// Adds or removes a single fan without a cache, since only one catalogue series is read. When the
// tick and the drawing already agree, only the frame is updated, because colours, legend and duty
// depend on how many fans are ticked.
void CResultTabView::ToggleChartFan(int record) {
    if (!m_screen.axes.Created())
        return;
    // Curves worked out in other units or with other options are drawn again.
    if (ChartInputs() != m_chartInputs) {
        DrawPerformanceChart();
        return;
    }
    const int row = m_pModel->RowOfRecord(record);
    const bool ticked = row >= 0 && m_pModel->RowAt(row).checked && record >= 0 &&
                        static_cast<size_t>(record) < m_pDoc->m_arrResults.size();
    const bool drawn = m_screen.fans.count(record) != 0;
    if (ticked && !drawn)
        AddChartFan(m_screen, record, nullptr);
    else if (!ticked && drawn)
        RemoveChartFan(record);
    UpdateChartFrame(false);
}

// Reload makes the kept fan available as the first entry of m_arrSerie, which is read only after
// it succeeds. A failed reload leaves the drawing without this record.
bool CResultTabView::AddChartFan(ChartDrawing& drawing, int h, KeptFanCache* cache) {
    CTARVIKDoc& doc = *m_pDoc;
    KeptResultParams p;
    if (!Reload(h, p, cache))
        return false;
    PLXFan& fan = doc.m_arrSerie.front();
    ResultCurveInput in;
    in.row = p.row;
    in.tip = p.tip;
    in.inlet = p.inlet;
    in.speed = p.speed;
    in.diameter = p.diameter;
    in.densityRatio = p.densityRatio;
    in.bladeCount = p.bladeCount;
    in.noiseDistance = doc.m_dNoiseDistance;
    in.walls = doc.m_dWalls;
    in.soundOption = SoundOption(doc.Context().settings);
    const ResultCurves curves = SampleResultCurves(fan, in);

    ChartFan entry;
    entry.qmin = curves.qmin;
    entry.qmax = curves.qmax;
    // Static pressure at flow 1 with the kept fan's density ratio, diameter, speed and tip.
    // UpdateSystemCurve takes the largest of these over the drawn fans as the curve's pressure at
    // no flow.
    entry.p0 = fan.GetPressure(p.row, 1, p.inlet, 1.0, p.densityRatio, p.diameter, p.speed, p.tip);
    const QColor own = ResultColour(h);
    entry.series = std::make_unique<Fan>([this](int id) { return Text(id); }, [&own](int) { return own; });
    FanDisplay display = ChartDisplay();
    const double coeff22 = fan.Coefficients().m_dCoeff22;
    // The power factor is coeff22 only for flow kind 1 with a positive coeff22. Otherwise it is 1,
    // which leaves power as computed.
    display.powerFactor = doc.m_nFlowKind == 1 && coeff22 > 0 ? coeff22 : 1.0;
    entry.series->FillCurves(curves, display);
    entry.series->SetWorkingPoint(doc.m_arrResults[static_cast<size_t>(h)], display);
    entry.drawnFrom = doc.m_arrResults[static_cast<size_t>(h)];

    const PerformanceAxes& axes = drawing.axes;
    for (int kind = 0; kind < Fan::kCount; ++kind) {
        QXYSeries* s = (*entry.series)[kind];
        // Series are added hidden and outside the legend. DrawChartFrame decides what shows once
        // the number of fans is known.
        AddSeriesTo(*drawing.chart, s, axes.flow, Fan::AxisOf(axes, kind), false, false);
        // Only the page's chart answers clicks; the printed comparison's series get no handler.
        if (&drawing != &m_screen)
            continue;
        // The series index is looked up at click time because indices shift as other fans are
        // added or removed.
        connect(s, &QXYSeries::clicked, this, [this, s](const QPointF& at) {
            // Only the left button moves a working point.
            if (m_pClickButton->IsLeft())
                OnChartClick(static_cast<int>(m_pChart->series().indexOf(s)), at.x());
        });
    }
    drawing.fans[h] = std::move(entry);
    return true;
}

// The system curve is left alone here. The following UpdateChartFrame drops it when this fan owned
// the duty.
void CResultTabView::RemoveChartFan(int h) {
    auto it = m_screen.fans.find(h);
    if (it == m_screen.fans.end())
        return;
    OnChartAfterRecalcLayout();
    for (QXYSeries* s : it->second.series->All()) {
        m_pChart->removeSeries(s);
        delete s;
    }
    m_screen.fans.erase(it);
}

// n counts ticked rows with a valid record. It decides legend, colours and whether the duty labels
// change.
void CResultTabView::UpdateChartFrame(bool whole) {
    CTARVIKDoc& doc = *m_pDoc;
    int n = 0;
    for (int r = 0; r < m_pModel->Count(); ++r) {
        const Model::Row& row = m_pModel->RowAt(r);
        n += row.checked && row.record >= 0 && static_cast<size_t>(row.record) < doc.m_arrResults.size();
    }
    const bool legendWas = m_pChart->legend()->isVisible();

    // The ticks: the last ticked result is current; the first ticked one
    // with a duty draws the duty point and the system curve.
    doc.m_shown.SetCurrent(ShownFans::kNone);
    // Both marks start at none, and each ticked row in grid order overwrites them. The last ticked
    // row ends as current, and none remains when nothing is ticked.
    doc.m_shown.SetComparisonShown(ShownFans::kNone);
    double dutyFlow = 0, dutyPressure = 0;
    int dutyRecord = -1;
    const FanDisplay display = ChartDisplay();
    std::vector<std::pair<int, bool>> ticks;
    for (int r = 0; r < m_pModel->Count(); ++r) {
        const Model::Row& row = m_pModel->RowAt(r);
        if (row.record < 0 || static_cast<size_t>(row.record) >= doc.m_arrResults.size())
            continue;
        const FANMULTIRESULT& rec = doc.m_arrResults[static_cast<size_t>(row.record)];
        const QColor background = row.checked ? ResultColour(row.record) : QColor();
        // The background is set only when it differs, so an unchanged row is not touched. Unticked
        // rows get an empty colour.
        if (row.background != background)
            m_pModel->SetBackground(r, background);
        ticks.emplace_back(row.record, row.checked);
        if (!row.checked)
            continue;
        doc.m_shown.SetCurrent(row.record);
        doc.m_shown.SetComparisonShown(row.record);
        // The duty values are taken from each ticked row until one has a positive duty flow. If
        // none has one, dutyRecord stays -1 and no duty point or system curve is drawn.
        if (dutyRecord < 0) {
            dutyFlow = Num(rec[FMR_DUTY_FLOW]);
            dutyPressure = Num(rec[FMR_DUTY_PRESSURE]);
            if (dutyFlow > 0)
                dutyRecord = row.record;
        }
    }
    doc.SetTickedFans(ticks);
    const QString flowText =
        FormatNumber(display.Flow(dutyFlow), false) + QLatin1Char(' ') + UnitLabel(Quantity::Flow);
    const QString pressureText = FormatNumber(display.Pressure(dutyPressure), false) + QLatin1Char(' ') +
                                 UnitLabel(Quantity::Pressure);
    // With nothing ticked the duty labels keep their previous text. Otherwise they are rewritten
    // only when the formatted text changed.
    if (n > 0 && m_pDutyFlow->text() != flowText)
        m_pDutyFlow->setText(flowText);
    if (n > 0 && m_pDutyPressure->text() != pressureText)
        m_pDutyPressure->setText(pressureText);

    const bool relayout = DrawChartFrame(m_screen, n, dutyRecord, dutyFlow, dutyPressure);
    // A new layout only where the legend or an axis changed.
    if (whole || relayout || legendWas != m_pChart->legend()->isVisible()) {
        m_pChart->OnScaleChanged();
        m_pChart->RecalcLayout();
    }
    m_pChartView->update();
}

// The legend shows only for zero or one fan.
bool CResultTabView::DrawChartFrame(ChartDrawing& drawing, int n, int dutyRecord, double dutyFlow,
                                    double dutyPressure) {
    const PerformanceAxes& axes = drawing.axes;
    QLegend* legend = drawing.chart->legend();
    legend->setVisible(n <= 1);
    legend->setAlignment(Qt::AlignBottom);
    SetPerformanceAxisTitles(axes, m_pDoc, AxisTitleForm::WithUnits);

    const FanDisplay display = ChartDisplay();
    const CurveSwitches switches = ChartSwitches();
    const bool inLegend = n <= 1;
    const QPointF duty(display.Flow(dutyFlow), display.Pressure(dutyPressure));
    for (auto& [h, fan] : drawing.fans) {
        // Colours are swapped only when the mode changed. For example, with two fans drawn and one
        // unticked, the remaining fan goes from its own colour to the table's colours for each
        // kind.
        if (fan.tableColours != (n == 1) || !fan.series) {
            const QColor own = ResultColour(h);
            const bool table = n == 1;
            fan.series->SetColours([&](int kind) { return table ? ResultColour(TableIndex(kind)) : own; });
            fan.tableColours = table;
        }
        // Only the fan owning the duty gets the duty point; all others get none.
        fan.series->SetDutyPoint(h == dutyRecord ? &duty : nullptr);
        for (int kind = 0; kind < Fan::kCount; ++kind)
            ShowSeries(*drawing.chart, (*fan.series)[kind], fan.series->Shown(kind, switches, h == dutyRecord),
                       inLegend && kind < Fan::kDutyPoint);
    }
    // A duty whose record is not drawn counts as none, which removes the system curve.
    UpdateSystemCurve(drawing, drawing.fans.count(dutyRecord) ? dutyRecord : -1, dutyFlow, dutyPressure,
                      switches.system, inLegend);
    // A drawing with a legend always asks for a new layout, even when no axis moved.
    return FitChartAxes(drawing) || inLegend;
}

// Removing and re-adding the curve when the owner changes puts it after that fan's series in the
// chart's list.
void CResultTabView::UpdateSystemCurve(ChartDrawing& drawing, int dutyRecord, double dutyFlow,
                                       double dutyPressure, bool shown, bool inLegend) {
    // The system curve follows the fans of its duty: drawn again after them
    // when the duty comes from another fan.
    QXYSeries*& curve = drawing.systemCurve;
    if (curve && dutyRecord != drawing.systemCurveRecord) {
        drawing.chart->removeSeries(curve);
        delete curve;
        curve = nullptr;
    }
    drawing.systemCurveRecord = dutyRecord;
    if (dutyRecord < 0)
        return;
    if (!curve) {
        curve = NewCurveSeries(ColorRole::kSystemCurve, Text(kSystemCurveText));
        AddSeriesTo(*drawing.chart, curve, drawing.axes.flow, drawing.axes.pressure, shown, inLegend);
        if (&drawing == &m_screen)
            connect(curve, &QXYSeries::clicked, this, [this] { m_pChartView->update(); });
    }
    // Through the duty point, as far as the highest flow of the drawn fans
    // and just above their highest pressure at (almost) no flow.
    double qAll = 0, p0All = 0;
    for (const auto& [h, fan] : drawing.fans) {
        qAll = std::max(qAll, fan.qmax);
        p0All = std::max(p0All, fan.p0);
    }
    // at() cannot miss here: DrawChartFrame passes -1 for an undrawn duty record, and -1 returned
    // above.
    const ChartFan& owner = drawing.fans.at(dutyRecord);
    std::vector<double> flows;
    // Flows step by the owner's qmax/200 and stop before the highest qmax of all drawn fans,
    // keeping only those at or above the owner's qmin. For example, with owner qmax 1000, qmin 150
    // and qAll 3000 the step is 5, giving flows 150 to 2995, 570 points. The 20000-step cap ends
    // the curve at 100 times the owner's qmax.
    for (int k = 0; k <= 20000; ++k) {
        const double q = k * owner.qmax / 200.0;
        if (q >= qAll)
            break;
        if (q >= owner.qmin)
            flows.push_back(q);
    }
    const FanDisplay display = ChartDisplay();
    const QList<QPointF> points =
        SystemCurvePoints(flows, dutyFlow, display.Pressure(dutyPressure), display.Pressure(p0All), display);
    // Points are replaced only when they differ, avoiding a needless repaint.
    if (points != curve->points())
        curve->replace(points);
    ShowSeries(*drawing.chart, curve, shown, inLegend);
}

// Hidden series are ignored. The flow span gathers the x values of every visible series; each y
// axis gets the span of its own series.
bool CResultTabView::FitChartAxes(ChartDrawing& drawing) {
    // Ranges from what is shown now, whatever was shown before; power,
    // sound and efficiency start at 0.
    std::map<const QAbstractAxis*, AxisSpan> spans;
    AxisSpan flow;
    auto add = [&](const QXYSeries* s, const QAbstractAxis* axis) {
        if (!s->isVisible())
            return;
        flow.Add(*s, true);
        spans[axis].Add(*s, false);
    };
    const PerformanceAxes& axes = drawing.axes;
    for (const auto& [h, fan] : drawing.fans)
        for (int kind = 0; kind < Fan::kCount; ++kind)
            add((*fan.series)[kind], Fan::AxisOf(axes, kind));
    if (drawing.systemCurve)
        add(drawing.systemCurve, axes.pressure);
    bool changed = false;
    auto fitAxis = [&](QValueAxis* axis, const AxisSpan& span, bool fromZero) {
        const double lo = axis->min(), hi = axis->max();
        FitAxis(*axis, span, fromZero, AxisRounding::NiceSteps);
        // changed reports whether any axis moved its minimum or maximum, which is what calls for a
        // new layout.
        changed = changed || lo != axis->min() || hi != axis->max();
    };
    fitAxis(axes.flow, flow, true);
    fitAxis(axes.pressure, spans[axes.pressure], false);
    fitAxis(axes.power, spans[axes.power], true);
    fitAxis(axes.sound, spans[axes.sound], true);
    fitAxis(axes.efficiency, spans[axes.efficiency], true);
    return changed;
}

// Null for a record not drawn on the page's chart or a kind outside 0 to kCount-1.
QXYSeries* CResultTabView::ChartSeries(int record, int kind) const {
    const auto it = m_screen.fans.find(record);
    return it != m_screen.fans.end() && kind >= 0 && kind < Fan::kCount ? (*it->second.series)[kind] : nullptr;
}

// Searches only the fans' series, so the system curve or any other series gives -1.
int CResultTabView::OwnerOfSeries(const QAbstractSeries* series) const {
    for (const auto& [h, fan] : m_screen.fans)
        for (const QXYSeries* s : fan.series->All())
            if (s == series)
                return h;
    return -1;
}

bool CResultTabView::OnChartClick(int seriesIndex, double x) {
    CTARVIKDoc& doc = *m_pDoc;
    const QList<QAbstractSeries*> list = m_pChart->series();
    // A click on the system curve or at an unknown index only repaints and returns false.
    const int h = seriesIndex >= 0 && seriesIndex < list.size() ? OwnerOfSeries(list[seriesIndex]) : -1;
    if (h < 0 || static_cast<size_t>(h) >= doc.m_arrResults.size()) {
        m_pChartView->update();
        return false;
    }
    // The row is selected before the reload, so it stays selected even when the reload fails.
    SelectRecord(h);
    KeptResultParams p;
    if (!Reload(h, p))
        return false;
    PLXFan& fan = doc.m_arrSerie.front();
    // x is in display units and is converted to the document's flow unit before comparing it with
    // the fan's limits.
    const double q = doc.FromDisplayUnit(x, Quantity::Flow);
    const double qmin = fan.GetMinFlowAtSpeed(p.row, p.tip, p.inlet, p.speed, p.diameter);
    const double qmax = fan.GetMaxFlowAtSpeed(p.row, p.tip, p.inlet, p.speed, p.diameter);
    // A flow outside the fan's range at its speed resets the kept point instead of evaluating
    // there.
    if (q < qmin || q > qmax) {
        doc.ResetKeptFanPoint(h);
    } else {
        const KeptResultPoint v = EvaluateKeptResult(fan, p, q, SoundOption(doc.Context().settings),
                                                     doc.m_dNoiseDistance, doc.m_dWalls);
        doc.SetKeptFanPoint(h, v);
    }
    m_pModel->UpdateRecord(Model::RowFromRecord(doc, h));
    ShowSelectedValues();
    // Only this fan's working point moves.
    if (ChartInputs() != m_chartInputs) {
        DrawPerformanceChart();
    } else {
        const FANMULTIRESULT& rec = doc.m_arrResults[static_cast<size_t>(h)];
        m_screen.fans.at(h).series->SetWorkingPoint(rec, ChartDisplay());
        m_screen.fans.at(h).drawnFrom = rec;
        UpdateChartFrame(false);
    }
    NotifyCommandState();
    return true;
}

void CResultTabView::OnChartMouseTrack(double x) {
    m_pHover->Track(x);
}

const std::vector<QPointF>& CResultTabView::HoverPoints() const {
    return m_pHover->Points();
}

void CResultTabView::OnChartAfterRecalcLayout() {
    m_pHover->Reset();
}

// Each call starts a fresh drawing and scene. Replacing m_pPrintScene destroys the previous scene
// together with the chart it holds as an item.
void CResultTabView::DrawPrintedComparison(const std::vector<int>& records) {
    // A chart of its own in a scene of its own, laid out as the page's.
    m_printed = ChartDrawing();
    m_pPrintScene = std::make_unique<QGraphicsScene>();
    m_printed.chart = new CCustomChart;
    m_pPrintScene->addItem(m_printed.chart);
    m_printed.axes = CreatePerformanceAxes(*m_printed.chart);
    SetUpPerformanceAxes(m_printed.axes);
    KeptFanCache cache;
    // Records that fail to reload are simply missing from the picture.
    for (int h : records)
        AddChartFan(m_printed, h, &cache);
    // The first drawn fan with a duty draws the duty point and system curve.
    int dutyRecord = -1;
    double dutyFlow = 0, dutyPressure = 0;
    // The map is ordered by record, so the duty comes from the lowest drawn record with a positive
    // duty flow, not from grid order as on the page.
    for (const auto& [h, fan] : m_printed.fans) {
        const FANMULTIRESULT& rec = m_pDoc->m_arrResults[static_cast<size_t>(h)];
        if (Num(rec[FMR_DUTY_FLOW]) > 0) {
            dutyRecord = h;
            dutyFlow = Num(rec[FMR_DUTY_FLOW]);
            dutyPressure = Num(rec[FMR_DUTY_PRESSURE]);
            break;
        }
    }
    // The count passed is the drawn fans, so a single printed fan gets table colours and a legend.
    DrawChartFrame(m_printed, static_cast<int>(m_printed.fans.size()), dutyRecord, dutyFlow, dutyPressure);
    m_printed.chart->OnScaleChanged();
    m_printed.chart->RecalcLayout();
}

const QChart* CResultTabView::PrintedComparisonChart() const {
    return m_printed.chart;
}

bool CResultTabView::SavePerformanceChartImage() {
    CTARVIKDoc& doc = *m_pDoc;
    // The fans the sheet names, drawn afresh; the page's chart stays as it is.
    DrawPrintedComparison(ComparisonSheet::PlottedFans(doc).named);
    // The time is read once, so the hour, minute and second of the file name come from one moment.
    const QTime now = QTime::currentTime();
    QImage image;
    {
        // The picture speaks the report's language and has the shape of its
        // cell on the sheet, whatever the window's size.
        ChartTextSwap printTexts(m_printed.chart, PerformanceChartPrintTexts(m_pDoc, kPrintedSeriesTexts));
        // Print texts apply only within this block, for the render alone.
        image = RenderChartImage(m_printed.chart, kComparePrintSize);
    }
    const ChartPictures::Saved saved = m_pictures.Save(
        QFormat("graficoConfronto%d-%d-%d-", now.hour(), now.minute(), now.second()), image,
        doc.Context().messages, QStringLiteral("Errore nel salvataggio del file bmp del grafico confronto"));
    // The path goes to the document whatever written says. The return value reports only whether
    // the file was written.
    doc.SetPrintImage(CTARVIKDoc::PrintImage::Compare, saved.path);
    return saved.written;
}
