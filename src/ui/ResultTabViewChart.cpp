// The comparison page's performance chart: the curves and working points of
// every ticked kept result, a click moving a result's working point, and the
// hover marks.
#include "document/ComparisonList.h"
#include "document/SoundOption.h"
#include "document/TARVIKDoc.h"
#include "fandata/CurveColors.h"
#include "fandata/Language.h"
#include "fandata/NumberFormat.h"
#include "fandata/QuantityType.h"
#include "platform/Format.h"
#include "platform/MessageSink.h"
#include "report/ChartImageFolder.h"
#include "ui/ChartClickButton.h"
#include "ui/ChartHoverMarks.h"
#include "ui/ChartImage.h"
#include "ui/ComparisonTableModel.h"
#include "ui/CustomAxisY.h"
#include "ui/CustomChart.h"
#include "ui/CustomYAxisBase.h"
#include "ui/DocViewTexts.h"
#include "ui/NiceAxisRange.h"
#include "ui/ResultCurves.h"
#include "ui/ResultTabView.h"

#include <QChartView>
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

// Name text ids of one result's series.
constexpr int kSeriesText[CResultTabView::kSeriesPerResult] = {1380, 1381, 1390, 1400, 1401, 1402, 1403, 1200,
                                                               1370, 1381, 1390, 1401, 1402, 1340, 1403};
// The curve whose option and colour each series follows (-1: the duty point).
constexpr int kCurveOf[CResultTabView::kSeriesPerResult] = {0, 1, 2, 3, 4, 5, 6, -1, 0, 1, 2, 4, 5, 3, 6};
constexpr int kSystemCurveText = 1432;
// The series names a printed picture shows in the print language.
constexpr int kPrintedSeriesTexts[] = {
    1380, 1381, 1390, 1400, 1401, 1402, 1403, 1200, 1370, 1340, kSystemCurveText};

QColor TableColour(int index) {
    const int i = std::clamp(index, 0, kCurveColorCount - 1);
    CurveColor c = g_curveColors[i];
    if (c.a <= 0 && c.r == 0 && c.g == 0 && c.b == 0)
        c = DefaultCurveColor(i);
    return QColor::fromRgbF(c.r, c.g, c.b, 1.0);
}

} // namespace

void CResultTabView::ClearPerformanceChart() {
    OnChartAfterRecalcLayout();
    m_pChart->removeAllSeries();
    m_seriesOwner.clear();
    m_pChart->OnScaleChanged();
}

void CResultTabView::RebuildPerformanceChart(int toggledRecord, bool redrawOnly) {
    if (!m_pChart || !m_pDoc)
        return;
    if (!redrawOnly && toggledRecord >= 0) {
        const int row = m_pModel->RowOfRecord(toggledRecord);
        const bool ticked = row >= 0 && m_pModel->RowAt(row).checked;
        auto& plotted = m_arrPlotted;
        const auto index = static_cast<uint16_t>(toggledRecord);
        if (ticked)
            plotted.push_back(index);
        else
            plotted.erase(std::remove(plotted.begin(), plotted.end(), index), plotted.end());
    }
    DrawPerformanceChart();
    // The rebuild makes the last ticked fan current, which the print commands follow.
    NotifyCommandState();
}

void CResultTabView::DrawPerformanceChart() {
    CTARVIKDoc& doc = *m_pDoc;
    ClearPerformanceChart();
    if (!m_pAxisX)
        return;
    std::vector<int> ticked;
    for (int r = 0; r < m_pModel->Count(); ++r) {
        const Model::Row& row = m_pModel->RowAt(r);
        if (row.checked && row.record >= 0 && static_cast<size_t>(row.record) < doc.m_arrResults.size())
            ticked.push_back(row.record);
    }
    std::sort(ticked.begin(), ticked.end());
    const int n = static_cast<int>(ticked.size());
    doc.m_shown.SetCurrent(ShownFans::kNone);
    doc.m_shown.SetComparisonShown(ShownFans::kNone);
    m_pChart->legend()->setVisible(n <= 1);
    m_pChart->legend()->setAlignment(Qt::AlignBottom);

    m_pAxisX->setTitleText(UnitText(1160, QStringLiteral("m3/h"), Quantity::Flow));
    m_pAxisPressure->setTitleText(UnitText(1170, QStringLiteral("Pa"), Quantity::Pressure));
    m_pAxisPower->setTitleText(UnitText(1000, QStringLiteral("kW"), Quantity::Power));
    m_pAxisSound->setTitleText(SoundAxisTitle());

    // Each catalogue series is read once for both passes.
    KeptFanCache cache;
    double qAll = 0, p0All = 0;
    for (int h : ticked) {
        KeptResultParams p;
        if (!Reload(h, p, &cache))
            continue;
        PLXFan& fan = doc.m_arrSerie.front();
        qAll = std::max(qAll, fan.GetMaxFlowAtSpeed(p.row, p.tip, p.inlet, p.speed, p.diameter));
        p0All = std::max(p0All,
                         fan.GetPressure(p.row, 1, p.inlet, 1.0, p.densityRatio, p.diameter, p.speed, p.tip));
    }

    const int soundOption = SoundOption(doc.Context().settings);
    const bool show[7] = {Option("GRAPHPRESSSTA", 1) != 0, Option("GRAPHPRESSTOT", 0) != 0,
                          Option("GRAPPRESSDYN", 0) != 0,  Option("GRAPHPOT", 1) != 0,
                          Option("GRAPHEFFTOT", 1) != 0,   Option("GRAPHEFFSTA", 1) != 0,
                          Option("GRAPHNOISE", 1) != 0};
    const bool showSystem = Option("GRAPHIMPIANTO", 0) != 0;
    const bool showDuty = showSystem && Option("GRAPHPUNTO", 1) != 0;
    auto dispFlow = [&](double q) { return doc.ToDisplayUnit(q, Quantity::Flow, false); };
    auto dispPressure = [&](double v) { return doc.ToDisplayUnit(v, Quantity::Pressure, false); };
    auto dispPower = [&](double v) { return doc.ToDisplayUnit(v, Quantity::Power, false); };

    QAbstractAxis* axisOf[kSeriesPerResult];
    for (QAbstractAxis*& a : axisOf)
        a = m_pAxisPressure;
    axisOf[kPowerCurve] = axisOf[kPowerPoint] = m_pAxisPower;
    axisOf[kTotalEfficiencyCurve] = axisOf[kStaticEfficiencyCurve] = m_pAxisEfficiency;
    axisOf[kTotalEfficiencyPoint] = axisOf[kStaticEfficiencyPoint] = m_pAxisEfficiency;
    axisOf[kSoundCurve] = axisOf[kSoundPoint] = m_pAxisSound;

    std::vector<std::pair<QXYSeries*, QAbstractAxis*>> added;
    auto addSeries = [&](QXYSeries* s, QAbstractAxis* axis, bool visible, bool inLegend, int owner) {
        m_pChart->addSeries(s);
        s->attachAxis(m_pAxisX);
        s->attachAxis(axis);
        s->setVisible(visible);
        if (!inLegend || !visible)
            for (QLegendMarker* marker : m_pChart->legend()->markers(s))
                marker->setVisible(false);
        const int index = static_cast<int>(m_seriesOwner.size());
        m_seriesOwner.push_back(owner);
        connect(s, &QXYSeries::clicked, this, [this, index](const QPointF& p) {
            // Only the left button moves a working point.
            if (m_pClickButton->IsLeft())
                OnChartClick(index, p.x());
        });
        added.emplace_back(s, axis);
    };

    double dutyFlowTaken = 0, dutyFlow = 0, dutyPressure = 0;
    for (int r = 0; r < m_pModel->Count(); ++r) {
        const Model::Row& row = m_pModel->RowAt(r);
        if (row.record < 0 || static_cast<size_t>(row.record) >= doc.m_arrResults.size())
            continue;
        FANMULTIRESULT& rec = doc.m_arrResults[static_cast<size_t>(row.record)];
        if (!row.checked) {
            rec[FMR_PLOTTED] = 0;
            m_pModel->SetBackground(r, QColor());
            continue;
        }
        const int h = row.record;
        doc.m_shown.SetCurrent(h);
        doc.m_shown.SetComparisonShown(h);
        rec[FMR_PLOTTED] = 1;
        bool dutyRow = false;
        if (dutyFlowTaken == 0) {
            dutyFlow = Num(rec[FMR_DUTY_FLOW]);
            dutyPressure = Num(rec[FMR_DUTY_PRESSURE]);
            m_pDutyFlow->setText(FormatNumber(dispFlow(dutyFlow), false) + QLatin1Char(' ') +
                                 UnitLabel(Quantity::Flow));
            m_pDutyPressure->setText(FormatNumber(dispPressure(dutyPressure), false) + QLatin1Char(' ') +
                                     UnitLabel(Quantity::Pressure));
            if (dutyFlow > 0) {
                dutyRow = true;
                dutyFlowTaken = dutyFlow;
            }
        }
        KeptResultParams p;
        if (!Reload(h, p, &cache))
            continue;
        PLXFan& fan = doc.m_arrSerie.front();
        const QColor colour = ResultColour(h);
        m_pModel->SetBackground(r, colour);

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
        in.soundOption = soundOption;
        const ResultCurves curves = SampleResultCurves(fan, in);
        const double coeff22 = fan.Coefficients().m_dCoeff22;
        const double powerFactor = doc.m_nFlowKind == 1 && coeff22 > 0 ? coeff22 : 1.0;
        const double work = Num(rec[FMR_FLOW]);
        const bool zeroFlow = work <= 0;

        QXYSeries* series[kSeriesPerResult] = {};
        for (int s = 0; s < kSeriesPerResult; ++s) {
            const int curve = kCurveOf[s];
            const QColor c = n == 1 ? TableColour(s <= kDutyPoint ? s : curve) : colour;
            if (s < kDutyPoint) {
                auto* line = new QSplineSeries;
                line->setPen(QPen(c, 2));
                series[s] = line;
            } else {
                auto* points = new QScatterSeries;
                points->setMarkerSize(9);
                points->setColor(c);
                points->setBorderColor(Qt::black);
                series[s] = points;
            }
            series[s]->setName(Text(kSeriesText[s]));
        }
        auto fill = [&](QXYSeries* s, const std::vector<QPointF>& pts, auto y) {
            QList<QPointF> list;
            list.reserve(static_cast<qsizetype>(pts.size()));
            for (const QPointF& pt : pts)
                list.append(QPointF(dispFlow(pt.x()), y(pt.y())));
            s->replace(list);
        };
        const auto same = [](double v) { return v; };
        fill(series[kStaticCurve], curves.staticPressure, dispPressure);
        fill(series[kTotalCurve], curves.totalPressure, dispPressure);
        fill(series[kDynamicCurve], curves.dynamicPressure, dispPressure);
        fill(series[kPowerCurve], curves.power, [&](double w) { return dispPower(w * powerFactor); });
        fill(series[kTotalEfficiencyCurve], curves.totalEfficiency, same);
        fill(series[kStaticEfficiencyCurve], curves.staticEfficiency, same);
        fill(series[kSoundCurve], curves.sound, same);
        if (!zeroFlow) {
            const double total = Num(rec[FMR_TOTAL_PRESSURE]);
            const double dynamic = Num(rec[FMR_DYNAMIC_PRESSURE]);
            const double eff = Num(rec[FMR_EFFICIENCY]);
            const double x = dispFlow(work);
            series[kStaticPoint]->append(x, dispPressure(total - dynamic));
            series[kTotalPoint]->append(x, dispPressure(total));
            series[kDynamicPoint]->append(x, dispPressure(dynamic));
            series[kTotalEfficiencyPoint]->append(x, eff * 100.0);
            series[kStaticEfficiencyPoint]->append(x, total != 0 ? (total - dynamic) / total * eff * 100.0
                                                                 : 0.0);
            series[kPowerPoint]->append(x, dispPower(Num(rec[FMR_SHAFT_POWER])));
            series[kSoundPoint]->append(x, Num(rec[FMR_SOUND_LEVEL]));
        }
        if (dutyRow)
            series[kDutyPoint]->append(dispFlow(dutyFlow), dispPressure(dutyPressure));
        for (int s = 0; s < kSeriesPerResult; ++s) {
            bool visible = s == kDutyPoint ? dutyRow && showDuty : show[kCurveOf[s]];
            if (zeroFlow && s >= kDutyPoint)
                visible = false;
            addSeries(series[s], axisOf[s], visible, s < kDutyPoint && n <= 1, h);
        }
        if (dutyRow) {
            // The system curve through the duty point, as far as the highest
            // flow of the compared fans and just above their shut-off pressure.
            auto* system = new QSplineSeries;
            system->setPen(QPen(Qt::black, 2));
            system->setName(Text(kSystemCurveText));
            const double pd = dispPressure(dutyPressure);
            const double limit = dispPressure(p0All);
            QList<QPointF> pts;
            for (int k = 0; k <= 20000; ++k) {
                const double q = k * curves.qmax / 200.0;
                if (q >= qAll)
                    break;
                if (q < curves.qmin)
                    continue;
                const double value = pd * (q / dutyFlow) * (q / dutyFlow);
                pts.append(QPointF(dispFlow(q), value));
                if (value > limit)
                    break;
            }
            system->replace(pts);
            addSeries(system, m_pAxisPressure, showSystem, n <= 1, -1);
        }
    }

    // Ranges from what is shown; power, sound and efficiency start at 0.
    auto range = [&](QAbstractAxis* axis, bool fromZero) {
        double lo = std::numeric_limits<double>::max(), hi = std::numeric_limits<double>::lowest();
        bool any = false;
        for (const auto& [s, a] : added) {
            if (!s->isVisible() || (axis && a != axis))
                continue;
            for (const QPointF& pt : s->points()) {
                const double v = axis ? pt.y() : pt.x();
                lo = std::min(lo, v);
                hi = std::max(hi, v);
                any = true;
            }
        }
        if (!any)
            lo = 0, hi = 1;
        if (fromZero || lo > 0)
            lo = std::min(0.0, lo);
        if (hi <= lo)
            hi = lo + 1;
        NiceAxisRange(lo, hi);
        (axis ? axis : m_pAxisX)->setRange(lo, hi);
    };
    range(nullptr, true);
    range(m_pAxisPressure, false);
    range(m_pAxisPower, true);
    range(m_pAxisSound, true);
    range(m_pAxisEfficiency, true);
    m_pChart->OnScaleChanged();
    m_pChart->RecalcLayout();
    m_pChartView->update();
}

bool CResultTabView::OnChartClick(int seriesIndex, double x) {
    CTARVIKDoc& doc = *m_pDoc;
    const int h = seriesIndex >= 0 && static_cast<size_t>(seriesIndex) < m_seriesOwner.size()
                      ? m_seriesOwner[static_cast<size_t>(seriesIndex)]
                      : -1;
    if (h < 0 || static_cast<size_t>(h) >= doc.m_arrResults.size()) {
        RebuildPerformanceChart();
        return false;
    }
    SelectRecord(h);
    KeptResultParams p;
    if (!Reload(h, p))
        return false;
    PLXFan& fan = doc.m_arrSerie.front();
    FANMULTIRESULT& rec = doc.m_arrResults[static_cast<size_t>(h)];
    const double q = doc.FromDisplayUnit(x, Quantity::Flow);
    const double qmin = fan.GetMinFlowAtSpeed(p.row, p.tip, p.inlet, p.speed, p.diameter);
    const double qmax = fan.GetMaxFlowAtSpeed(p.row, p.tip, p.inlet, p.speed, p.diameter);
    if (q < qmin || q > qmax) {
        ComparisonList::ResetPoint(rec);
    } else {
        const KeptResultPoint v = EvaluateKeptResult(fan, p, q, SoundOption(doc.Context().settings),
                                                     doc.m_dNoiseDistance, doc.m_dWalls);
        ComparisonList::SetPoint(rec, v, false);
    }
    doc.SetModifiedFlag();
    m_pModel->UpdateRecord(Model::RowFromRecord(doc, h));
    ShowSelectedValues();
    RebuildPerformanceChart();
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

bool CResultTabView::SavePerformanceChartImage() {
    CTARVIKDoc& doc = *m_pDoc;
    DrawPerformanceChart();
    if (!m_pImages)
        m_pImages = std::make_unique<ChartImageFolder>();
    const QTime now = QTime::currentTime();
    doc.m_strImgCompare = m_pImages->NewImagePath(
        QFormat("graficoConfronto%d-%d-%d-", now.hour(), now.minute(), now.second()), QStringLiteral("bmp"));
    QImage image;
    {
        // The picture speaks the report's language and has the shape of its
        // cell on the sheet, whatever the window's size.
        ChartTextSwap printTexts(m_pChart, PerformanceChartPrintTexts(m_pDoc, kPrintedSeriesTexts));
        image = RenderChartImage(m_pChart, kComparePrintSize);
    }
    if (!m_pImages->IsValid() || !image.save(doc.m_strImgCompare, "BMP")) {
        ShowMessageTo(doc.Context().messages,
                      QStringLiteral("Errore nel salvataggio del file bmp del grafico confronto"));
        return false;
    }
    return true;
}
