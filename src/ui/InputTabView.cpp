#include "ui/InputTabView.h"
#include "ui/FanCurveSeries.h"
#include "ui/PerformanceAxes.h"

#include "document/KeptResult.h"
#include "document/ComparisonList.h"
#include "document/SoundOption.h"
#include "document/TARVIKDoc.h"
#include "fandata/EngineCoefficients.h"
#include "fandata/FanQuantities.h"
#include "fandata/Language.h"
#include "fandata/NumberFormat.h"
#include "fandata/QuantityType.h"
#include "fandata/ReflectingWalls.h"
#include "fandata/SelectionRequest.h"
#include "fandata/Ventilatore.h"
#include "fandata/mradors.h"
#include "platform/Format.h"
#include "platform/Settings.h"
#include "report/CurveQColor.h"
#include "ui/ChartHoverMarks.h"
#include "ui/ChartLeastSize.h"
#include "ui/ChartImage.h"
#include "ui/ColorRoles.h"
#include "ui/CustomAxisY.h"
#include "ui/CustomChart.h"
#include "ui/CustomYAxisBase.h"
#include "ui/DocViewTexts.h"
#include "ui/PreferenceOptions.h"
#include "ui/RememberedSplitter.h"
#include "ui/ResultCurves.h"
#include "ui/ResultGridColumns.h"
#include "ui/ResultGridCtrl.h"
#include "ui/ScrollingPage.h"
#include "ui/ValueTableModel.h"

#include <QAbstractAxis>
#include <QChartView>
#include <QFontMetrics>
#include <QGraphicsScene>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QPainter>
#include <QPushButton>
#include <QScatterSeries>
#include <QSplineSeries>
#include <QSplitter>
#include <QTime>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

namespace {

constexpr auto kColumnDefs = ResultColumnDefs<CInputTabView::kColumns>({
    {CInputTabView::kColGeometry, {0, "idgeo", nullptr, 0, 50, true}},
    {CInputTabView::kColDensityRatio, {0, "densrel", nullptr, 0, 0, true}},
    {CInputTabView::kColLimit, {0, "limite", nullptr, 0, 0, true}},
});

constexpr int kMaxDescriptionWidth = 420;
// The chart's least height, and its height until the user moves the
// splitter: as high as its axis titles need. The grid takes the rest of the
// page, and whatever the window gains or loses.
constexpr int kChartMinHeight = 200;
constexpr int kChartFirstHeight = 290;

// Name text ids of the series in chart order (the system curve eighth).
constexpr int kSeriesText[CInputTabView::kSeriesCount] = {1380, 1381, 1390, 1400, 1401, 1402, 1403, 1432,
                                                          1200, 1370, 1381, 1390, 1401, 1402, 1340, 1403};
constexpr int kSystemCurveText = kSeriesText[CInputTabView::kSystemCurve];

} // namespace

CInputTabView::CInputTabView(CTARVIKDoc* doc, const EngineCoefficients* coeffs, QWidget* parent)
    : QWidget(parent), m_pDoc(doc), m_pCoeffs(coeffs) {
    CreateControls();
    connect(m_pGrid, &CResultGridCtrl::SelectionChanged, this, &CInputTabView::OnGridSelChanged);
    connect(m_pAdd, &QPushButton::clicked, this, &CInputTabView::OnAddToComparison);
    if (m_pDoc) {
        connect(m_pDoc, &CTARVIKDoc::UpdateHint, this, &CInputTabView::OnUpdate);
        connect(m_pDoc, &CTARVIKDoc::Changed, this, &CInputTabView::OnProjectChanged);
    }
}

void CInputTabView::OnProjectChanged(ProjectChange change) {
    // The chosen fan's sound curve is drawn at the noise distance and walls.
    if (change == ProjectChange::SelectionOptions || change == ProjectChange::NoiseConditions)
        DrawChosenFan();
}

void CInputTabView::CreateControls() {
    // The user divides the height between the grid and the chart.
    auto* content = new QWidget;
    auto* root = new QVBoxLayout(content);
    root->setContentsMargins(6, 6, 6, 6);
    m_pSplitter = RememberedSplitter::TwoPanes(Qt::Vertical, CreateGridGroup(), CreateChartAndValues(), 0);
    RememberedSplitter::Attach(m_pSplitter, m_pDoc ? m_pDoc->Context().settings : nullptr,
                               QLatin1String(ProfileKeys::kResultsSplitter), kChartFirstHeight);
    root->addWidget(m_pSplitter);
    SetScrollingContent(this, content);
    m_pHover = new ChartHoverMarks(m_pChartView, m_pChart, this);
    // However far the user drags a splitter, the axes, their labels and
    // titles and the legend stand whole.
    KeepChartWhole(m_pChart, m_pChartView, QSize(0, kChartMinHeight));
}

QGroupBox* CInputTabView::CreateGridGroup() {
    m_pGroup = new QGroupBox;
    auto* groupLayout = new QVBoxLayout(m_pGroup);
    auto* top = new QHBoxLayout;
    m_pAdd = new QPushButton(m_pGroup);
    m_pCount = new QLabel(m_pGroup);
    m_pCount->setProperty("valueOutput", true);
    top->addWidget(m_pAdd);
    top->addWidget(m_pCount, 1);
    groupLayout->addLayout(top);
    m_pGrid = new CResultGridCtrl(m_pGroup);
    m_pModel = new CValueTableModel(kColumns, this);
    m_pModel->SetCheckable(true);
    m_pGrid->SetSourceModel(m_pModel);
    for (int c = 0; c < kColumns; ++c) {
        m_pGrid->setColumnWidth(c, kColumnDefs[c].width);
        m_pGrid->setColumnHidden(c, kColumnDefs[c].hidden);
    }
    groupLayout->addWidget(m_pGrid);
    return m_pGroup;
}

QWidget* CInputTabView::CreateChartAndValues() {
    auto* host = new QWidget;
    auto* bottom = new QHBoxLayout(host);
    bottom->setContentsMargins(0, 0, 0, 0);
    m_pChart = new CCustomChart;
    m_pChartView = new QChartView(m_pChart, host);
    // A chart's items move with every change of its series; indexing them
    // for lookups costs more than it saves.
    m_pChartView->scene()->setItemIndexMethod(QGraphicsScene::NoIndex);
    m_pChartView->setRenderHint(QPainter::Antialiasing);
    m_pChartView->setMinimumHeight(kChartMinHeight);
    bottom->addWidget(m_pChartView, 1);
    auto* values = new QVBoxLayout;
    m_pCaption = new QLabel(host);
    values->addWidget(m_pCaption);
    for (QLabel*& label : m_pValues) {
        label = new QLabel(host);
        label->setMinimumWidth(150);
        label->setProperty("valueOutput", true); // empty until a flow is clicked
        values->addWidget(label);
    }
    values->addStretch(1);
    bottom->addLayout(values);
    return host;
}

CInputTabView::~CInputTabView() {
    // Before the chart view goes with the page's children.
    delete m_pHover;
}

QString CInputTabView::Text(int id) const {
    return DocText(m_pDoc, id);
}

QString CInputTabView::UnitText(int id, const QString& plain, int type) const {
    return DocUnitText(m_pDoc, id, plain, type);
}

void CInputTabView::SetHeaders(bool withUnits) {
    QStringList headers;
    for (int c = 0; c < kColumns; ++c) {
        const ColumnDef& def = kColumnDefs[c];
        if (def.textId == 0)
            headers << QString::fromUtf8(def.fixed);
        else if (c == kColSound && withUnits)
            headers << SoundColumnTitle(m_pDoc);
        else if (withUnits && def.unitType > 0)
            headers << UnitText(def.textId, QString::fromLatin1(def.plainUnit), def.unitType);
        else
            headers << Text(def.textId);
    }
    m_pModel->SetHeaders(headers);
}

void CInputTabView::FitColumns() {
    // Wide enough for the header texts with their units and for the values;
    // the description as wide as its longest text.
    QHeaderView* header = m_pGrid->horizontalHeader();
    for (int c = 1; c < kColumns; ++c) {
        if (kColumnDefs[c].hidden)
            continue;
        int contents = m_pModel->rowCount() > 0 ? m_pGrid->ContentWidth(c) : 0;
        if (c == kColDescription)
            contents = std::min(contents, kMaxDescriptionWidth); // the full text is its tool tip
        m_pGrid->setColumnWidth(c, std::max({kColumnDefs[c].width, header->sectionSizeHint(c), contents}));
    }
}

void CInputTabView::OnInitialUpdate() {
    // The document's units are known from the start: the headers show them
    // before the first run, at their full width.
    SetHeaders(true);
    FitColumns();
    m_pGroup->setTitle(Text(4601));
    m_pCaption->setText(Text(1440));
    m_pAdd->setText(Text(1441));

    m_axes = CreatePerformanceAxes(*m_pChart);
    SetPerformanceAxisTitles(m_axes, m_pDoc, AxisTitleForm::AsTheTextsStand);
}

void CInputTabView::OnUpdate(int hint) {
    switch (hint) {
    case HINT_TAB_INPUT:
        m_pDoc->SetSingleResultPrint(true);
        break;
    case HINT_PRINT_ADD_CURRENT: {
        // The chosen row joins the kept fans for the print, which prints it.
        const size_t before = m_pDoc->m_arrResults.size();
        AppendToComparison(m_pDoc->m_shown.ChosenRow(), true);
        if (m_pDoc->m_arrResults.size() > before)
            m_pDoc->m_shown.SetCurrent(static_cast<int>(before));
        // Its sheet prints its level under the caption of the options now.
        ComparisonList::FollowSoundConditions(*m_pDoc, DocumentSoundConditions(*m_pDoc), m_pCoeffs);
        break;
    }
    case HINT_OPTIONS_CHANGED:
        DrawChosenFan();
        break;
    case HINT_PRINT_SAVE_CHART:
        SaveChartImage();
        break;
    case HINT_SELECTED_FAN_CHANGED:
        DrawChosenFan();
        break;
    case HINT_SELECTION_RESULTS:
        FillGrid();
        break;
    case HINT_RESET:
        Reset();
        break;
    default:
        break;
    }
}

void CInputTabView::ClearValueLabels() {
    for (QLabel* label : m_pValues)
        label->clear();
}

void CInputTabView::ClearChart() {
    OnChartAfterRecalcLayout();
    // The series stay for the next fan, empty and hidden.
    if (m_pFanSeries)
        for (const auto& [s, kind] : ChosenFanSeriesOrder()) {
            s->clear();
            ShowSeries(*m_pChart, s, false, false);
        }
    // No fan is shown: the axes drop the last fan's scale and carry the
    // current units' titles.
    if (m_axes.Created()) {
        SetPerformanceAxisTitles(m_axes, m_pDoc, AxisTitleForm::WithUnits);
        for (QValueAxis* axis : m_axes.All()) {
            axis->setRange(0, 1);
            axis->setTickCount(5);
        }
    }
    m_pChart->OnScaleChanged();
}

void CInputTabView::Reset() {
    m_pDoc->m_shown.ClearRun();
    ClearValueLabels();
    m_records.clear();
    m_pModel->Clear();
    ClearChart();
    m_pChart->removeAllSeries();
    m_pFanSeries.reset();
    m_pSystemSeries = nullptr;
}

void CInputTabView::ClearChoice() {
    m_pDoc->m_shown.ClearRow();
    ClearValueLabels();
    ClearChart();
}

const FANMULTIRESULT* CInputTabView::RecordOfId(int id) const {
    return id >= 0 && id < static_cast<int>(m_records.size()) ? &m_records[static_cast<size_t>(id)] : nullptr;
}

void CInputTabView::FillGrid() {
    CTARVIKDoc& doc = *m_pDoc;
    const int count = static_cast<int>(doc.m_ventilatore.m_arrSelection.size());
    // The duty this run selected with; a save may write a newer typed duty
    // to the document before the next run. No row is chosen yet.
    ShownFans::Run run;
    run.dutyFlow = doc.m_dFlow;
    run.dutyPressure = doc.m_dPressure;
    run.temperature = doc.m_dTemperature;
    run.humidity = doc.m_dHumidity;
    run.materialId = doc.m_nIdMateriale;
    run.rows = count;
    doc.m_shown.StartRun(run);
    ClearValueLabels();
    m_records.clear();
    m_pModel->Clear();
    m_pGrid->clearSelection();
    ClearChart();
    SetHeaders(true);

    m_pCount->setText(QFormat("Result Number : %d", count));

    std::vector<CValueTableModel::Row> rows;
    rows.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        FANMULTIRESULT r;
        doc.m_ventilatore.GetResultValues(i, r);
        // The diameter the run loaded its series for: with the hub and angle
        // of the record, the keys its fan is loaded again by.
        r[FMR_SELECTION_DIAMETER] = doc.m_ventilatore.Request()[REQ_DIAMETER];
        m_records.push_back(r);
        CValueTableModel::Row row;
        row.id = i;
        row.cells = ResultRowCells(doc, r, r[FMR_DESCRIPTION].toString(), kColumns);
        const int geometry = r[FMR_GEOMETRY_SELECT].toInt();
        row.cells[kColGeometry] = ValueCell{geometry, QString::number(geometry), {}};
        const double ratio = Num(r[FMR_DENSITY_RATIO]);
        row.cells[kColDensityRatio] = ValueCell{ratio, QString::number(ratio), {}};
        rows.push_back(std::move(row));
    }
    m_pModel->SetRows(std::move(rows));
    if (count > 0) {
        const bool hasFlow = Num(m_records.front()[FMR_FLOW]) > 0;
        for (int c : kPointColumns)
            m_pGrid->setColumnHidden(c, !hasFlow);
    }
    m_pGrid->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    m_pGrid->sortByColumn(-1, Qt::AscendingOrder);
    FitColumns();
    // A new run is shown from its first row, wherever the last one was scrolled to.
    m_pGrid->scrollToTop();
    m_pGrid->viewport()->update();
}

void CInputTabView::OnGridSelChanged() {
    CTARVIKDoc& doc = *m_pDoc;
    const int id = m_pGrid->SelectedRowId();
    const FANMULTIRESULT* record = RecordOfId(id);
    if (!record) {
        // The selection was cleared: the page shows no fan.
        if (doc.m_shown.ChosenRow() != ShownFans::kNone) {
            ClearChoice();
            doc.UpdateAllViews(HINT_SHOWN_FAN_CLEARED);
        }
        return;
    }
    doc.SetChosenResult((*record)[FMR_RESULT_INDEX].toInt(), (*record)[FMR_ROW_INDEX].toInt());
    ClearValueLabels();

    // The chosen fan's series alone is reloaded, by the keys the row was
    // selected with (not the form's current ones): it becomes entry 0
    // whatever candidate index the selection run gave it. The page keeps its
    // own copy, since the comparison page reloads the document's series.
    doc.m_shown.ClearRow();
    doc.UseSeries(PLXFan(m_pCoeffs));
    if (!LoadResultFan(doc.Context().machines, *record, -1, doc.m_arrSerie.front(), m_fanParams)) {
        ClearChoice();
        doc.UpdateAllViews(HINT_SHOWN_FAN_CLEARED);
        return;
    }
    m_fan = doc.m_arrSerie.front();
    doc.m_shown.ChooseRow(id);
    doc.SetSingleResultPrint(true);
    doc.UpdateAllViews(HINT_SELECTED_FAN_CHANGED);
    const int modelRow = m_pModel->RowOfId(id);
    if (modelRow >= 0)
        m_pModel->SetCell(modelRow, kColLimit,
                          ValueCell{doc.m_dMaterialCheck, QString::number(doc.m_dMaterialCheck), {}});
}

FanDisplay CInputTabView::ChosenFanDisplay(const PLXFan& fan) const {
    // A mass-flow chart scales the curves' flows and the power by the
    // engine's coefficients.
    const EngineCoefficients& coeffs = fan.Coefficients();
    const bool massFlow = m_pDoc->m_nFlowKind == 1;
    FanDisplay display;
    display.doc = m_pDoc;
    display.flowFactor = massFlow && coeffs.m_dCoeff20 > 0 ? coeffs.m_dCoeff20 : 1.0;
    display.powerFactor = massFlow && coeffs.m_dCoeff22 > 0 ? coeffs.m_dCoeff22 : 1.0;
    return display;
}

CurveSwitches CInputTabView::ChartSwitches() const {
    return ChosenCurveSwitches(m_pDoc->Context().settings);
}

void CInputTabView::DrawChosenFan() {
    if (!m_pChart || m_pDoc->m_shown.ChosenRow() < 0)
        return;
    // The fan's values: from the chosen row's record, never from the texts
    // of the grid.
    const ChosenFan chosen = Chosen();
    KeptResultParams keys;
    PLXFan* fan = chosen.record ? FanOf(chosen, keys) : nullptr;
    if (!fan) {
        ClearChart();
        return;
    }
    OnChartAfterRecalcLayout();
    DrawFan(ScreenChart(), *fan, *chosen.record, keys, false);
    m_pChartView->update();
}

CInputTabView::FanChart CInputTabView::ScreenChart() {
    // The chart keeps its series from one fan to the next and only takes
    // their new points.
    if (!m_pFanSeries)
        AddFanSeries(*m_pChart, m_axes, m_pFanSeries, m_pSystemSeries, true);
    return {m_pChart, m_axes, m_pFanSeries.get(), m_pSystemSeries};
}

void CInputTabView::DrawFan(const FanChart& target, PLXFan& fan, const FANMULTIRESULT& rec,
                            const KeptResultParams& keys, bool ownDuty) {
    const FanDisplay display = ChosenFanDisplay(fan);
    const ResultCurves curves = SampleResultCurves(fan, CurveInputOf(fan, rec, keys));
    FanCurveSeries& series = *target.series;
    series.SetColours([this](int kind) { return KindColour(kind); });
    series.FillCurves(curves, display);
    // The working point's level under the sound axis' options, as its curve.
    FANMULTIRESULT point = rec;
    const SoundConditions now = DocumentSoundConditions(*m_pDoc);
    if (RecordSoundConditions(rec) != now)
        point[FMR_SOUND_LEVEL] = RecordSoundLevel(fan, keys, rec, now);
    series.SetWorkingPoint(point, display);
    series.SetDutyPoint(nullptr);
    target.system->clear();
    if (series.HasWorkingPoint())
        DrawChosenDuty(fan, rec, keys, ownDuty, curves, display, series, *target.system);
    ShowFanSeries(target);
    SetPerformanceAxisTitles(target.axes, m_pDoc, AxisTitleForm::WithUnits);
    FitFanAxes(target);
    target.chart->OnScaleChanged();
    target.chart->RecalcLayout();
}

void CInputTabView::DrawPrintedChart(PLXFan& fan, const FANMULTIRESULT& rec, const KeptResultParams& keys) {
    m_pPrintSeries.reset();
    m_pPrintScene = std::make_unique<QGraphicsScene>();
    m_pPrintChart = new CCustomChart;
    m_pPrintScene->addItem(m_pPrintChart);
    const PerformanceAxes axes = CreatePerformanceAxes(*m_pPrintChart);
    QXYSeries* system = nullptr;
    AddFanSeries(*m_pPrintChart, axes, m_pPrintSeries, system, false);
    DrawFan({m_pPrintChart, axes, m_pPrintSeries.get(), system}, fan, rec, keys, true);
}

const QChart* CInputTabView::PrintedChart() const {
    return m_pPrintChart;
}

ResultCurveInput CInputTabView::CurveInputOf(const PLXFan& fan, const FANMULTIRESULT& rec,
                                             const KeptResultParams& keys) const {
    ResultCurveInput in;
    in.row = keys.row;
    in.tip = keys.tip;
    in.inlet = keys.inlet;
    in.speed = Num(rec[FMR_SPEED]);
    in.diameter = Num(rec[FMR_DIAMETER]);
    in.densityRatio = Num(rec[FMR_DENSITY_RATIO]);
    in.bladeCount = CVentilatore::BladeCount(fan.Row(keys.row).strGeometria);
    in.noiseDistance = m_pDoc->m_dNoiseDistance;
    in.walls = m_pDoc->m_dWalls;
    in.soundOption = SoundOption(m_pDoc->Context().settings);
    return in;
}

void CInputTabView::DrawChosenDuty(PLXFan& fan, const FANMULTIRESULT& rec, const KeptResultParams& keys,
                                   bool ownDuty, const ResultCurves& curves, const FanDisplay& display,
                                   FanCurveSeries& series, QXYSeries& system) {
    // The record's own duty, or the one of this run for its rows.
    const std::optional<ShownFans::Run>& run = m_pDoc->m_shown.CurrentRun();
    const double dutyFlow = ownDuty ? Num(rec[FMR_DUTY_FLOW]) : (run ? run->dutyFlow : 0.0);
    const double dutyPressure =
        display.Pressure(ownDuty ? Num(rec[FMR_DUTY_PRESSURE]) : (run ? run->dutyPressure : 0.0));
    if (!(dutyFlow > 0))
        return;
    const QPointF duty(display.Flow(dutyFlow), dutyPressure);
    series.SetDutyPoint(&duty);
    // The system curve over the fan's usable flows, up to just above its
    // pressure at (almost) no flow.
    const double p0 = display.Pressure(
        fan.GetPressure(keys.row, m_pDoc->m_nPressureKind == 1 ? 3 : 1, keys.inlet, 1.0,
                        Num(rec[FMR_DENSITY_RATIO]), Num(rec[FMR_DIAMETER]), Num(rec[FMR_SPEED]), keys.tip));
    std::vector<double> flows;
    for (double q : CurveSampleFlows(curves.qmax))
        if (q >= curves.qmin && q < curves.qmax)
            flows.push_back(q);
    system.replace(SystemCurvePoints(flows, dutyFlow, dutyPressure, p0, display));
}

void CInputTabView::AddFanSeries(CCustomChart& chart, const PerformanceAxes& axes,
                                 std::unique_ptr<FanCurveSeries>& series, QXYSeries*& system, bool clickable) {
    series = std::make_unique<FanCurveSeries>(
        [this](int id) { return Text(id); },
        [this](int kind) { return KindColour(kind); });
    system = NewCurveSeries(ColorRole::kSystemCurve, Text(kSystemCurveText));
    // The chart lists the seven curves, then the system curve, the duty point
    // and the working points.
    for (const auto& [s, kind] : FanSeriesOrder(*series, system)) {
        QAbstractAxis* axis = kind < 0 ? axes.pressure : FanCurveSeries::AxisOf(axes, kind);
        AddSeriesTo(chart, s, axes.flow, axis, false, false);
        if (clickable)
            connect(s, &QXYSeries::clicked, this, [this](const QPointF& p) { ShowValuesAtFlow(p.x()); });
    }
}

QColor CInputTabView::KindColour(int kind) const {
    // A fan shown alone takes the table's colours by curve.
    return CurveQColor(m_pDoc->Context(), std::max(FanCurveSeries::kCurveOf[static_cast<size_t>(kind)], 0));
}

std::vector<std::pair<QXYSeries*, int>> CInputTabView::FanSeriesOrder(const FanCurveSeries& series,
                                                                      QXYSeries* system) {
    std::vector<std::pair<QXYSeries*, int>> order;
    for (int kind = 0; kind < FanCurveSeries::kCount; ++kind) {
        if (kind == FanCurveSeries::kDutyPoint)
            order.emplace_back(system, -1);
        order.emplace_back(series[kind], kind);
    }
    return order;
}

std::vector<std::pair<QXYSeries*, int>> CInputTabView::ChosenFanSeriesOrder() const {
    return FanSeriesOrder(*m_pFanSeries, m_pSystemSeries);
}

void CInputTabView::ShowFanSeries(const FanChart& target) {
    // The legend names the curves shown; their points would only repeat them.
    const CurveSwitches switches = ChartSwitches();
    const FanCurveSeries& series = *target.series;
    for (const auto& [s, kind] : FanSeriesOrder(series, target.system)) {
        const bool shown =
            kind < 0 ? switches.system && series.HasWorkingPoint() : series.Shown(kind, switches, true);
        ShowSeries(*target.chart, s, shown, kind < FanCurveSeries::kDutyPoint);
    }
}

void CInputTabView::FitFanAxes(const FanChart& target) {
    // Ranges from every series of the fan, shown or not; power, sound and
    // efficiency start at 0.
    const PerformanceAxes& axes = target.axes;
    const FanCurveSeries& series = *target.series;
    AxisSpan flow;
    std::map<QAbstractAxis*, AxisSpan> spans;
    for (int kind = 0; kind < FanCurveSeries::kCount; ++kind) {
        flow.Add(*series[kind], true);
        spans[FanCurveSeries::AxisOf(axes, kind)].Add(*series[kind], false);
    }
    flow.Add(*target.system, true);
    spans[axes.pressure].Add(*target.system, false);
    FitAxis(*axes.flow, flow, true, AxisRounding::QtNiceNumbers);
    FitAxis(*axes.pressure, spans[axes.pressure], false, AxisRounding::QtNiceNumbers);
    for (QValueAxis* axis : {static_cast<QValueAxis*>(axes.power), static_cast<QValueAxis*>(axes.sound),
                             static_cast<QValueAxis*>(axes.efficiency)})
        FitAxis(*axis, spans[axis], true, AxisRounding::QtNiceNumbers);
}

void CInputTabView::AppendToComparison(int id, bool forPrint) {
    CTARVIKDoc& doc = *m_pDoc;
    const FANMULTIRESULT* record = RecordOfId(id);
    const int modelRow = m_pModel->RowOfId(id);
    if (!record || modelRow < 0)
        return;
    FANMULTIRESULT r;
    for (int slot = 36; slot < FANMULTIRESULT::kSlots; ++slot)
        r[slot] = 0.0;
    doc.m_ventilatore.GetResultValues((*record)[FMR_RESULT_INDEX].toInt(), r);
    r[FMR_PLOTTED] = 0;
    r[FMR_SELECTION_DIAMETER] = (*record)[FMR_SELECTION_DIAMETER];
    const std::optional<ShownFans::Run>& run = doc.m_shown.CurrentRun();
    r[FMR_HUMIDITY] = run ? run->humidity : doc.m_dHumidity;
    r[FMR_LIMIT] = Num(m_pModel->RowAt(modelRow).cells[kColLimit].value);
    if (forPrint)
        doc.AddPrintedFan(r, r[FMR_DESCRIPTION].toString());
    else
        doc.KeepFan(r, r[FMR_DESCRIPTION].toString());
}

void CInputTabView::OnAddToComparison() {
    bool kept = false;
    for (int id = 0; id < static_cast<int>(m_records.size()); ++id) {
        const int row = m_pModel->RowOfId(id);
        if (row < 0 || !m_pModel->IsChecked(row))
            continue;
        AppendToComparison(id);
        m_pModel->SetChecked(row, false);
        kept = true;
    }
    // A run's levels stand for the sound conditions of the run; the kept
    // fans hold theirs for the project's conditions now, as the comparison
    // page and a print show them.
    if (kept)
        ComparisonList::FollowSoundConditions(*m_pDoc, DocumentSoundConditions(*m_pDoc), m_pCoeffs);
}

bool CInputTabView::SaveChartImage() {
    CTARVIKDoc& doc = *m_pDoc;
    // The printed record's own fan, loaded here: the page's chosen fan, its
    // chart and the document's series stay as they are.
    const int cur = doc.m_shown.Current();
    if (cur < 0 || static_cast<size_t>(cur) >= doc.m_arrResults.size())
        return false;
    const FANMULTIRESULT& rec = doc.m_arrResults[static_cast<size_t>(cur)];
    PLXFan fan(m_pCoeffs);
    KeptResultParams keys;
    if (!LoadResultFan(doc.Context().machines, rec, cur, fan, keys))
        return false;
    DrawPrintedChart(fan, rec, keys);
    const QTime now = QTime::currentTime();
    QImage image;
    {
        // The picture speaks the report's language and has the shape of its
        // cell on the sheet, whatever the window's size.
        ChartTextSwap printTexts(m_pPrintChart, PerformanceChartPrintTexts(m_pDoc, kSeriesText));
        image = RenderChartImage(m_pPrintChart, kGraphPrintSize);
    }
    const ChartPictures::Saved saved = m_pictures.Save(
        QFormat("grafico%d-%d-%d-%d-", now.hour(), now.minute(), now.second(), cur), image,
        doc.Context().messages, QStringLiteral("Errore nel salvataggio del file bmp del grafico"));
    doc.SetPrintImage(CTARVIKDoc::PrintImage::Graph, saved.path);
    return saved.written;
}

CInputTabView::ChosenFan CInputTabView::Chosen() const {
    // The page shows its own chosen row whatever the comparison page or a
    // print did meanwhile.
    ChosenFan chosen;
    if (const FANMULTIRESULT* record = RecordOfId(m_pDoc->m_shown.ChosenRow())) {
        chosen.record = record;
        chosen.recordIndex = m_pDoc->m_shown.ChosenRow();
    }
    return chosen;
}

PLXFan* CInputTabView::FanOf(const ChosenFan& chosen, KeptResultParams& keys) {
    if (!chosen.record || m_pDoc->m_shown.ChosenRow() < 0 || m_pDoc->m_shown.ChosenRow() != chosen.recordIndex)
        return nullptr;
    keys = m_fanParams;
    return &m_fan;
}

void CInputTabView::ShowValuesAtFlow(double q) {
    CTARVIKDoc& doc = *m_pDoc;
    auto show = [&](int index, const QString& caption, double value) {
        m_pValues[index]->setText(QStringLiteral("%1 %2").arg(caption, FormatNumber(value, false)));
    };
    show(0, UnitText(1160, QStringLiteral("m3/h"), Quantity::Flow), q);
    const ChosenFan chosen = Chosen();
    KeptResultParams keys;
    PLXFan* loaded = chosen.record ? FanOf(chosen, keys) : nullptr;
    if (!loaded)
        return;
    PLXFan& fan = *loaded;
    const int index = keys.row;
    const FANMULTIRESULT& rec = *chosen.record;
    const double speed = Num(rec[FMR_SPEED]);
    const double d = Num(rec[FMR_DIAMETER]);
    const double ratio = Num(rec[FMR_DENSITY_RATIO]);
    const double flow = doc.FromDisplayUnit(q, Quantity::Flow);
    const int inlet = keys.inlet;
    const double tip = keys.tip;
    const double stat = fan.GetPressure(index, 1, inlet, flow, ratio, d, speed, tip);
    const double dynamic = fan.GetDynamicPressure(index, inlet, flow, ratio, d, speed, tip);
    const double eff = fan.GetEfficiency(index, inlet, flow, ratio, d, speed, tip);
    const double power = fan.GetPower(index, inlet, flow, ratio, d, speed, tip); // W, the display base
    const int soundOption = SoundOption(doc.Context().settings);
    const double total = stat + dynamic;
    const double sound =
        fan.GetSoundLevel(flow, speed, d, index, total, eff, keys.tip + 1,
                          CVentilatore::BladeCount(fan.Row(index).strGeometria), doc.m_dNoiseDistance,
                          ReflectingWalls::Count(doc.m_dWalls), inlet, soundOption);
    const QString pa = QStringLiteral("Pa");
    const double shownStatic = doc.ToDisplayUnit(stat, Quantity::Pressure, false);
    const double shownDynamic = doc.ToDisplayUnit(dynamic, Quantity::Pressure, false);
    show(1, UnitText(1300, pa, Quantity::Pressure), shownStatic);
    show(2, UnitText(1290, pa, Quantity::Pressure), shownDynamic);
    show(3, UnitText(1320, pa, Quantity::Pressure), shownStatic + shownDynamic);
    show(4, UnitText(1330, QStringLiteral("kW"), Quantity::Power),
         doc.ToDisplayUnit(power, Quantity::Power, false));
    show(5, Text(1340), eff * 100.0);
    show(6, Text(1351), StaticEfficiency(eff, stat, total) * 100.0);
    show(7, Text(1970 + soundOption), sound);
}

void CInputTabView::OnChartMouseTrack(double x) {
    m_pHover->Track(x);
}

const std::vector<QPointF>& CInputTabView::HoverPoints() const {
    return m_pHover->Points();
}

double CInputTabView::HoverX() const {
    return m_pHover->CursorX();
}

double CInputTabView::HoverBand() const {
    return m_pHover->Band();
}

void CInputTabView::OnChartAfterRecalcLayout() {
    m_pHover->Reset();
}
