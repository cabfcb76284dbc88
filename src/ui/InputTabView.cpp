#include "ui/InputTabView.h"
#include "ui/PerformanceAxes.h"

#include "document/KeptResult.h"
#include "document/SoundOption.h"
#include "document/TARVIKDoc.h"
#include "fandata/CurveColors.h"
#include "fandata/EngineCoefficients.h"
#include "fandata/FanQuantities.h"
#include "fandata/Language.h"
#include "fandata/NumberFormat.h"
#include "fandata/QuantityType.h"
#include "fandata/ReflectingWalls.h"
#include "fandata/SelectionRequest.h"
#include "fandata/TipClearance.h"
#include "fandata/Ventilatore.h"
#include "fandata/mradors.h"
#include "platform/Format.h"
#include "platform/MessageSink.h"
#include "platform/Settings.h"
#include "report/ChartImageFolder.h"
#include "ui/ChartHoverMarks.h"
#include "ui/ChartImage.h"
#include "ui/CustomAxisY.h"
#include "ui/CustomChart.h"
#include "ui/CustomYAxisBase.h"
#include "ui/DocViewTexts.h"
#include "ui/PreferenceOptions.h"
#include "ui/ResultCurves.h"
#include "ui/ResultGridColumns.h"
#include "ui/ResultGridCtrl.h"
#include "ui/ValueTableModel.h"

#include <QChartView>
#include <QGraphicsScene>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPainter>
#include <QPushButton>
#include <QScatterSeries>
#include <QSplineSeries>
#include <QTime>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr auto kColumnDefs = ResultColumnDefs<CInputTabView::kColumns>({
    {CInputTabView::kColGeometry, {0, "idgeo", nullptr, 0, 50, true}},
    {CInputTabView::kColDensityRatio, {0, "densrel", nullptr, 0, 0, true}},
    {CInputTabView::kColLimit, {0, "limite", nullptr, 0, 0, true}},
});

constexpr int kMaxDescriptionWidth = 420;

// Columns that follow whether the first result has a flow.
constexpr int kFlowColumns[] = {3, 4, 5, 6, 7, 8, 9, 11};

// Name text ids of the series, and the curve whose colour each point takes.
constexpr int kSeriesText[CInputTabView::kSeriesCount] = {1380, 1381, 1390, 1400, 1401, 1402, 1403, 1432,
                                                          1200, 1370, 1381, 1390, 1401, 1402, 1340, 1403};

QColor CurveQColor(int index) {
    const CurveColor& c = g_curveColors[std::clamp(index, 0, kCurveColorCount - 1)];
    if (c.a <= 0 && c.r == 0 && c.g == 0 && c.b == 0) {
        const CurveColor d = DefaultCurveColor(std::clamp(index, 0, kCurveColorCount - 1));
        return QColor::fromRgbF(d.r, d.g, d.b, 1.0);
    }
    return QColor::fromRgbF(c.r, c.g, c.b, 1.0);
}

} // namespace

CInputTabView::CInputTabView(CTARVIKDoc* doc, const EngineCoefficients* coeffs, QWidget* parent)
    : QWidget(parent), m_pDoc(doc), m_pCoeffs(coeffs) {
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(6, 6, 6, 6);

    m_pGroup = new QGroupBox(this);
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
    groupLayout->addWidget(m_pGrid);
    root->addWidget(m_pGroup, 2);

    auto* bottom = new QHBoxLayout;
    m_pChart = new CCustomChart;
    m_pChartView = new QChartView(m_pChart, this);
    m_pChartView->setRenderHint(QPainter::Antialiasing);
    m_pChartView->setMinimumHeight(260);
    bottom->addWidget(m_pChartView, 1);
    auto* values = new QVBoxLayout;
    m_pCaption = new QLabel(this);
    values->addWidget(m_pCaption);
    for (QLabel*& label : m_pValues) {
        label = new QLabel(this);
        label->setMinimumWidth(150);
        label->setProperty("valueOutput", true); // empty until a flow is clicked
        values->addWidget(label);
    }
    values->addStretch(1);
    bottom->addLayout(values);
    root->addLayout(bottom, 3);

    for (int c = 0; c < kColumns; ++c) {
        m_pGrid->setColumnWidth(c, kColumnDefs[c].width);
        m_pGrid->setColumnHidden(c, kColumnDefs[c].hidden);
    }

    m_pHover = new ChartHoverMarks(m_pChartView, m_pChart, this);
    connect(m_pGrid, &CResultGridCtrl::SelectionChanged, this, &CInputTabView::OnGridSelChanged);
    connect(m_pAdd, &QPushButton::clicked, this, &CInputTabView::OnAddToComparison);
    if (m_pDoc)
        connect(m_pDoc, &CTARVIKDoc::UpdateHint, this, &CInputTabView::OnUpdate);
}

CInputTabView::~CInputTabView() = default;

QString CInputTabView::Text(int id) const {
    return DocText(m_pDoc, id);
}

QString CInputTabView::UnitText(int id, const QString& plain, int type) const {
    QString text = Text(id);
    if (m_pDoc && type > 0)
        text.replace(plain, m_pDoc->m_unitsA.Label(type));
    return text;
}

int CInputTabView::Option(const char* key, int defaultValue) const {
    return DocOption(m_pDoc, key, defaultValue);
}

QString CInputTabView::SoundTitle() const {
    return SoundColumnTitle(m_pDoc);
}

void CInputTabView::SetHeaders(bool withUnits) {
    QStringList headers;
    for (int c = 0; c < kColumns; ++c) {
        const ColumnDef& def = kColumnDefs[c];
        if (def.textId == 0)
            headers << QString::fromUtf8(def.fixed);
        else if (c == kColSound && withUnits)
            headers << SoundTitle();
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

    const PerformanceAxes axes = CreatePerformanceAxes(*m_pChart);
    m_pAxisX = axes.flow;
    m_pAxisPressure = axes.pressure;
    m_pAxisPower = axes.power;
    m_pAxisSound = axes.sound;
    m_pAxisEfficiency = axes.efficiency;
    m_pAxisX->setTitleText(Text(1160));
    m_pAxisPressure->setTitleText(Text(1170));
    m_pAxisPower->setTitleText(Text(1000));
    m_pAxisSound->setTitleText(SoundTitle());
    m_pAxisEfficiency->setTitleText(Text(568));
}

void CInputTabView::OnUpdate(int hint) {
    switch (hint) {
    case HINT_TAB_INPUT:
        m_pDoc->m_bSingleResultPrint = 1;
        break;
    case HINT_PRINT_ADD_CURRENT: {
        // The chosen row joins the kept fans for the print, which prints it.
        const size_t before = m_pDoc->m_arrResults.size();
        AppendToComparison(m_pDoc->m_shown.ChosenRow());
        if (m_pDoc->m_arrResults.size() > before)
            m_pDoc->m_shown.SetCurrent(static_cast<int>(before));
        break;
    }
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
    m_pChart->removeAllSeries();
    // No fan is shown: the axes drop the last fan's scale and carry the
    // current units' titles.
    if (m_pAxisX) {
        SetAxisTitles();
        for (QValueAxis* axis :
             {m_pAxisX, static_cast<QValueAxis*>(m_pAxisPressure), static_cast<QValueAxis*>(m_pAxisPower),
              static_cast<QValueAxis*>(m_pAxisSound), static_cast<QValueAxis*>(m_pAxisEfficiency)}) {
            axis->setRange(0, 1);
            axis->setTickCount(5);
        }
    }
    m_pChart->OnScaleChanged();
}

void CInputTabView::SetAxisTitles() {
    m_pAxisX->setTitleText(UnitText(1160, QStringLiteral("m3/h"), Quantity::Flow));
    m_pAxisPressure->setTitleText(UnitText(1170, QStringLiteral("Pa"), Quantity::Pressure));
    m_pAxisPower->setTitleText(UnitText(1000, QStringLiteral("kW"), Quantity::Power));
    m_pAxisSound->setTitleText(SoundTitle());
}

void CInputTabView::Reset() {
    m_pDoc->m_shown.ClearRun();
    ClearValueLabels();
    m_records.clear();
    m_pModel->Clear();
    ClearChart();
}

void CInputTabView::ClearChoice() {
    m_pDoc->m_shown.ClearRow();
    m_pDoc->m_nGridRow = -1;
    ClearValueLabels();
    ClearChart();
}

const FANMULTIRESULT* CInputTabView::RecordOfId(int id) const {
    return id >= 0 && id < static_cast<int>(m_records.size()) ? &m_records[static_cast<size_t>(id)] : nullptr;
}

void CInputTabView::FillGrid() {
    CTARVIKDoc& doc = *m_pDoc;
    const int count = static_cast<int>(doc.m_ventilatore.m_arrSelection.size());
    // The duty and units this run selected with; a save may write a newer
    // typed duty to the document before the next run. No row is chosen yet.
    ShownFans::Run run;
    run.dutyFlow = doc.m_dFlow;
    run.dutyPressure = doc.m_dPressure;
    run.units = doc.m_unitsA;
    run.rows = count;
    doc.m_shown.StartRun(run);
    doc.m_nGridRow = -1;
    ClearValueLabels();
    m_records.clear();
    m_pModel->Clear();
    m_pGrid->clearSelection();
    ClearChart();
    SetHeaders(true);

    m_pCount->setText(QFormat("Result Number : %d", count));

    // Every cell keeps its value for sorting; the text is only how it looks.
    const auto number = [](double value) { return ValueCell{value, FormatNumber(value, false), {}}; };
    const auto shown = [&](double value, int type) { return number(doc.ToDisplayUnit(value, type, false)); };
    const auto whole = [](int value) { return ValueCell{value, QString::number(value), {}}; };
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
        row.cells.resize(kColumns);
        auto& c = row.cells;
        const double total = Num(r[FMR_TOTAL_PRESSURE]);
        const double dynamic = Num(r[FMR_DYNAMIC_PRESSURE]);
        const double efficiency = Num(r[FMR_EFFICIENCY]);
        const double tipClearance = Num(r[FMR_TIP_CLEARANCE]);
        const QString description = r[FMR_DESCRIPTION].toString();
        c[kColDescription] = ValueCell{description, description, description};
        c[kColDiameter] = shown(Num(r[FMR_DIAMETER]), Quantity::Length);
        c[kColFlow] = shown(Num(r[FMR_FLOW]), Quantity::Flow);
        c[kColStatic] = shown(total - dynamic, Quantity::Pressure);
        c[kColDynamic] = shown(dynamic, Quantity::Pressure);
        c[kColTotal] = shown(total, Quantity::Pressure);
        c[kColPower] = shown(Num(r[FMR_SHAFT_POWER]), Quantity::Power);
        c[kColEfficiency] = number(efficiency * 100.0);
        c[kColStaticEfficiency] = number(StaticEfficiency(efficiency, total - dynamic, total) * 100.0);
        c[kColSpeed] = shown(Num(r[FMR_SPEED]), Quantity::Speed);
        c[kColSound] = number(Num(r[FMR_SOUND_LEVEL]));
        c[kColDensity] = shown(Num(r[FMR_DENSITY]), Quantity::Density);
        c[kColFanIndex] = whole(r[FMR_FAN_INDEX].toInt());
        c[kColResultIndex] = whole(r[FMR_RESULT_INDEX].toInt());
        c[kColRowIndex] = whole(r[FMR_ROW_INDEX].toInt());
        c[kColBladeType] = whole(r[FMR_BLADE_TYPE_ID].toInt());
        c[kColGeometry] = whole(r[FMR_GEOMETRY_SELECT].toInt());
        c[kColAngle] = whole(r[FMR_ANGLE_ID].toInt());
        const double clearance = TipClearanceNumber(tipClearance);
        c[kColTipClearance] = ValueCell{clearance, QString::number(clearance), {}};
        const QString inlet = r[FMR_INLET_KIND].toInt() == 0 ? QStringLiteral("STD") : QStringLiteral("OP");
        c[kColInlet] = ValueCell{inlet, inlet, {}};
        c[kColDensityRatio] =
            ValueCell{Num(r[FMR_DENSITY_RATIO]), QString::number(Num(r[FMR_DENSITY_RATIO])), {}};
        c[kColTipSpeed] = shown(TipSpeed(Num(r[FMR_DIAMETER]), Num(r[FMR_SPEED])), Quantity::Velocity);
        rows.push_back(std::move(row));
    }
    m_pModel->SetRows(std::move(rows));
    if (count > 0) {
        const bool hasFlow = Num(m_records.front()[FMR_FLOW]) > 0;
        for (int c : kFlowColumns)
            m_pGrid->setColumnHidden(c, !hasFlow);
    }
    m_pGrid->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    m_pGrid->sortByColumn(-1, Qt::AscendingOrder);
    FitColumns();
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
    doc.m_nGridRow = id;
    doc.m_nGridPos = (*record)[FMR_RESULT_INDEX].toInt();
    doc.m_nParamIndex = (*record)[FMR_ROW_INDEX].toInt();
    ClearValueLabels();

    // The chosen fan's series alone is reloaded, by the keys the row was
    // selected with (not the form's current ones): it becomes entry 0
    // whatever candidate index the selection run gave it. The page keeps its
    // own copy, since the comparison page reloads the document's series.
    doc.m_shown.ClearRow();
    doc.m_arrSerie.assign(1, PLXFan(m_pCoeffs));
    doc.m_nSerieIndex = 0;
    if (!LoadResultFan(doc.Context().machines, *record, -1, doc.m_arrSerie.front(), m_fanParams)) {
        ClearChoice();
        doc.UpdateAllViews(HINT_SHOWN_FAN_CLEARED);
        return;
    }
    m_fan = doc.m_arrSerie.front();
    doc.m_shown.ChooseRow(id);
    doc.m_bSingleResultPrint = 1;
    doc.UpdateAllViews(HINT_SELECTED_FAN_CHANGED);
    const int modelRow = m_pModel->RowOfId(id);
    if (modelRow >= 0)
        m_pModel->SetCell(modelRow, kColLimit,
                          ValueCell{doc.m_dMaterialCheck, QString::number(doc.m_dMaterialCheck), {}});
}

void CInputTabView::DrawChosenFan() {
    CTARVIKDoc& doc = *m_pDoc;
    // A comparison print draws each printed fan here even when no row of
    // this page is chosen.
    const bool printingComparison = doc.m_bPrinting != 0 && doc.m_bSingleResultPrint == 0;
    if (!m_pChart || (doc.m_shown.ChosenRow() < 0 && !printingComparison))
        return;
    ClearChart();
    const int soundOption = SoundOption(doc.Context().settings);

    // The fan's values: from a comparison result when one is shown, else
    // from the chosen row's record, never from the texts of the grid.
    const ChosenFan chosen = Chosen();
    if (!chosen.record)
        return;
    const FANMULTIRESULT* result = chosen.fromComparison ? chosen.record : nullptr;
    const FANMULTIRESULT& rec = *chosen.record;
    const double flow = doc.ToDisplayUnit(Num(rec[FMR_FLOW]), Quantity::Flow, false);
    const double diameter = Num(rec[FMR_DIAMETER]);
    const double speed = Num(rec[FMR_SPEED]);
    const double densityRatio = Num(rec[FMR_DENSITY_RATIO]);
    const bool zeroFlow = flow == 0;
    KeptResultParams keys;
    PLXFan* loaded = FanOf(chosen, keys);
    if (!loaded)
        return;
    PLXFan& fan = *loaded;
    const int paramIndex = keys.row;
    const EngineCoefficients& coeffs = fan.Coefficients();
    const double f = doc.m_nFlowKind == 1 && coeffs.m_dCoeff20 > 0 ? coeffs.m_dCoeff20 : 1.0;

    ResultCurveInput in;
    in.row = paramIndex;
    in.tip = keys.tip;
    in.inlet = keys.inlet;
    in.speed = speed;
    in.diameter = diameter;
    in.densityRatio = densityRatio;
    in.bladeCount = CVentilatore::BladeCount(fan.Row(paramIndex).strGeometria);
    in.noiseDistance = doc.m_dNoiseDistance;
    in.walls = doc.m_dWalls;
    in.soundOption = soundOption;
    const ResultCurves curves = SampleResultCurves(fan, in);
    const double powerFactor = doc.m_nFlowKind == 1 && coeffs.m_dCoeff22 > 0 ? coeffs.m_dCoeff22 : 1.0;

    QAbstractAxis* axisOf[kSeriesCount];
    for (int s = 0; s < kSeriesCount; ++s)
        axisOf[s] = m_pAxisPressure;
    axisOf[kPowerCurve] = axisOf[kPowerPoint] = m_pAxisPower;
    axisOf[kTotalEfficiencyCurve] = axisOf[kStaticEfficiencyCurve] = m_pAxisEfficiency;
    axisOf[kTotalEfficiencyPoint] = axisOf[kStaticEfficiencyPoint] = m_pAxisEfficiency;
    axisOf[kSoundCurve] = axisOf[kSoundPoint] = m_pAxisSound;
    const int pointCurve[kSeriesCount] = {0, 1, 2, 3, 4, 5, 6, 7, -1, 0, 1, 2, 4, 5, 3, 6};

    QXYSeries* series[kSeriesCount] = {};
    for (int s = 0; s < kSeriesCount; ++s) {
        QXYSeries* xy = nullptr;
        if (s <= kSystemCurve) {
            xy = new QSplineSeries;
            xy->setPen(QPen(s == kSystemCurve ? QColor(Qt::black) : CurveQColor(s), 2));
        } else {
            auto* points = new QScatterSeries;
            points->setMarkerSize(9);
            points->setColor(CurveQColor(std::max(pointCurve[s], 0)));
            points->setBorderColor(Qt::black);
            xy = points;
        }
        xy->setName(Text(kSeriesText[s]));
        series[s] = xy;
    }
    auto dispFlow = [&](double q) { return doc.ToDisplayUnit(q, Quantity::Flow, false) * f; };
    auto dispPressure = [&](double p) { return doc.ToDisplayUnit(p, Quantity::Pressure, false); };
    for (const QPointF& p : curves.staticPressure)
        series[kStaticCurve]->append(dispFlow(p.x()), dispPressure(p.y()));
    for (const QPointF& p : curves.totalPressure)
        series[kTotalCurve]->append(dispFlow(p.x()), dispPressure(p.y()));
    for (const QPointF& p : curves.dynamicPressure)
        series[kDynamicCurve]->append(doc.ToDisplayUnit(p.x(), Quantity::Flow, false), dispPressure(p.y()));
    // Power stays in W until the display conversion, whose base unit is W.
    for (const QPointF& p : curves.power)
        series[kPowerCurve]->append(dispFlow(p.x()),
                                    doc.ToDisplayUnit(p.y() * powerFactor, Quantity::Power, false));
    for (const QPointF& p : curves.totalEfficiency)
        series[kTotalEfficiencyCurve]->append(dispFlow(p.x()), p.y());
    for (const QPointF& p : curves.staticEfficiency)
        series[kStaticEfficiencyCurve]->append(dispFlow(p.x()), p.y());
    for (const QPointF& p : curves.sound)
        series[kSoundCurve]->append(dispFlow(p.x()), p.y());

    if (!zeroFlow) {
        double dutyFlow = 0, dutyPressure = 0, work = flow;
        double values[kSeriesCount] = {};
        // The working point from the record; the duty from the comparison
        // result, or the one of this run for its rows.
        const double total = Num(rec[FMR_TOTAL_PRESSURE]);
        const double dynamic = Num(rec[FMR_DYNAMIC_PRESSURE]);
        const double eff = Num(rec[FMR_EFFICIENCY]);
        const std::optional<ShownFans::Run>& run = doc.m_shown.CurrentRun();
        dutyFlow = result ? Num(rec[FMR_DUTY_FLOW]) : (run ? run->dutyFlow : 0.0);
        dutyPressure = dispPressure(result ? Num(rec[FMR_DUTY_PRESSURE]) : (run ? run->dutyPressure : 0.0));
        values[kStaticPoint] = dispPressure(total - dynamic);
        values[kTotalPoint] = dispPressure(total);
        values[kDynamicPoint] = dispPressure(dynamic);
        values[kTotalEfficiencyPoint] = eff * 100.0;
        values[kStaticEfficiencyPoint] = StaticEfficiency(eff, total - dynamic, total) * 100.0;
        values[kPowerPoint] = doc.ToDisplayUnit(Num(rec[FMR_SHAFT_POWER]), Quantity::Power, false);
        values[kSoundPoint] = Num(rec[FMR_SOUND_LEVEL]);
        if (dutyFlow > 0) {
            series[kDutyPoint]->append(doc.ToDisplayUnit(dutyFlow, Quantity::Flow, false), dutyPressure);
            const double p0 =
                dispPressure(fan.GetPressure(paramIndex, doc.m_nPressureKind == 1 ? 3 : 1, in.inlet, 1.0,
                                             densityRatio, diameter, speed, in.tip));
            for (double q : CurveSampleFlows(curves.qmax)) {
                if (q < curves.qmin || q >= curves.qmax)
                    continue;
                const double p = dutyPressure * (q / dutyFlow) * (q / dutyFlow);
                series[kSystemCurve]->append(dispFlow(q), p);
                if (p > p0)
                    break;
            }
        }
        for (int s = kStaticPoint; s <= kSoundPoint; ++s)
            series[s]->append(work, values[s]);
    }

    const Settings* settings = doc.Context().settings;
    const auto chart = [settings](const char* key) {
        return PreferenceOptions::ChartSwitch(settings, key) != 0;
    };
    const bool showPoint[kSeriesCount] = {chart("GRAPHPRESSSTA"),
                                          chart("GRAPHPRESSTOT"),
                                          chart("GRAPPRESSDYN"),
                                          chart("GRAPHPOT"),
                                          chart("GRAPHEFFTOT"),
                                          chart("GRAPHEFFSTA"),
                                          chart("GRAPHNOISE"),
                                          chart("GRAPHIMPIANTO"),
                                          chart("GRAPHIMPIANTO") && Option("GRAPHPUNTO", 1) == 1};
    for (int s = 0; s < kSeriesCount; ++s) {
        bool visible = s <= kDutyPoint ? showPoint[s] : showPoint[pointCurve[s]];
        if (zeroFlow && s >= kSystemCurve)
            visible = false;
        m_pChart->addSeries(series[s]);
        connect(series[s], &QXYSeries::clicked, this, [this](const QPointF& p) { ShowValuesAtFlow(p.x()); });
        series[s]->attachAxis(m_pAxisX);
        series[s]->attachAxis(axisOf[s]);
        series[s]->setVisible(visible);
        // The legend names the curves; their points would only repeat them.
        if (s > kSystemCurve || !visible)
            for (QLegendMarker* marker : m_pChart->legend()->markers(series[s]))
                marker->setVisible(false);
    }

    // Ranges from what is shown; power and sound start at 0.
    auto range = [&](QAbstractAxis* axis, bool fromZero) {
        double lo = std::numeric_limits<double>::max(), hi = std::numeric_limits<double>::lowest();
        bool any = false;
        for (int s = 0; s < kSeriesCount; ++s) {
            if (axis && axisOf[s] != axis)
                continue;
            for (const QPointF& p : series[s]->points()) {
                const double v = axis ? p.y() : p.x();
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
        auto* target = static_cast<QValueAxis*>(axis ? axis : m_pAxisX);
        target->setRange(lo, hi + (hi - lo) * 0.05);
        // Ends and ticks on round values (1, 2 or 5 times a power of ten).
        target->setTickCount(6);
        target->applyNiceNumbers();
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

void CInputTabView::AppendToComparison(int id) {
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
    r[FMR_HUMIDITY] = doc.m_dHumidity;
    r[FMR_LIMIT] = Num(m_pModel->RowAt(modelRow).cells[kColLimit].value);
    doc.AppendResult(r, r[FMR_DESCRIPTION].toString());
}

void CInputTabView::OnAddToComparison() {
    for (int id = 0; id < static_cast<int>(m_records.size()); ++id) {
        const int row = m_pModel->RowOfId(id);
        if (row < 0 || !m_pModel->IsChecked(row))
            continue;
        AppendToComparison(id);
        m_pModel->SetChecked(row, false);
    }
}

bool CInputTabView::SaveChartImage() {
    CTARVIKDoc& doc = *m_pDoc;
    if (doc.m_bSingleResultPrint == 0)
        doc.UpdateAllViews(HINT_SELECTED_FAN_CHANGED);
    if (!m_pImages)
        m_pImages = std::make_unique<ChartImageFolder>();
    const QTime now = QTime::currentTime();
    doc.m_strImgGraph = m_pImages->NewImagePath(QFormat("grafico%d-%d-%d-%d-", now.hour(), now.minute(),
                                                        now.second(), static_cast<int>(doc.m_wCurResult)),
                                                QStringLiteral("bmp"));
    QImage image;
    {
        // The picture speaks the report's language and has the shape of its
        // cell on the sheet, whatever the window's size.
        ChartTextSwap printTexts(m_pChart, PerformanceChartPrintTexts(m_pDoc, kSeriesText));
        image = RenderChartImage(m_pChart, kGraphPrintSize);
    }
    if (!m_pImages->IsValid() || !image.save(doc.m_strImgGraph, "BMP")) {
        ShowMessageTo(doc.Context().messages,
                      QStringLiteral("Errore nel salvataggio del file bmp del grafico"));
        return false;
    }
    return true;
}

CInputTabView::ChosenFan CInputTabView::Chosen() const {
    const CTARVIKDoc& doc = *m_pDoc;
    ChosenFan chosen;
    // Only a comparison print draws a kept fan here; on screen the page
    // shows its own chosen row whatever the comparison page did meanwhile.
    if (doc.m_bPrinting != 0 && doc.m_bSingleResultPrint == 0 && doc.m_wCurResult < doc.m_arrResults.size()) {
        chosen.record = &doc.m_arrResults[doc.m_wCurResult];
        chosen.fromComparison = true;
        chosen.recordIndex = doc.m_wCurResult;
    } else if (const FANMULTIRESULT* record = RecordOfId(doc.m_shown.ChosenRow())) {
        chosen.record = record;
        chosen.recordIndex = doc.m_shown.ChosenRow();
    }
    return chosen;
}

PLXFan* CInputTabView::FanOf(const ChosenFan& chosen, KeptResultParams& keys) {
    CTARVIKDoc& doc = *m_pDoc;
    if (chosen.fromComparison) {
        // A kept fan is loaded again by its own keys, as for every evaluation.
        if (!ReloadKeptResultFan(doc, chosen.recordIndex, m_pCoeffs, keys))
            return nullptr;
        return &doc.m_arrSerie.front();
    }
    if (!chosen.record || doc.m_shown.ChosenRow() < 0 || doc.m_shown.ChosenRow() != chosen.recordIndex)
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
