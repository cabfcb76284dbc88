/*
 * The comparison page of kept fan results: a grid of the project's kept fans above a stacked view
 * showing the performance chart, the noise charts or a data sheet for the selected row. Document
 * signals drive it: UpdateHint hints refill the grid, save chart images, follow a result's new
 * speed or add a result, while Changed with new selection options reapplies the sound conditions.
 * m_arrPlotted holds the record indices whose ticks put curves on the chart, and m_bRefilling
 * stops selection changes from redrawing while the grid is rebuilt. Commands change kept fans
 * through the document, then rebuild the chart and call the command-state callback.
 */
#include "ui/ResultTabView.h"
#include "ui/EditHNum.h"
#include "ui/PerformanceAxes.h"

#include "document/ComparisonList.h"
#include "document/DocumentFolder.h"
#include "document/SoundOption.h"
#include "document/TARVIKDoc.h"
#include "export/ExportKuliFanFile.h"
#include "fandata/EngineCoefficients.h"
#include "fandata/Language.h"
#include "fandata/QuantityType.h"
#include "fandata/ReflectingWalls.h"
#include "platform/MessageSink.h"
#include "platform/Settings.h"
#include "report/CurveQColor.h"
#include "ui/ChartClickButton.h"
#include "ui/ChartHoverMarks.h"
#include "ui/ChartLeastSize.h"
#include "ui/ComparisonTableModel.h"
#include "ui/CustomAxisY.h"
#include "ui/CustomChart.h"
#include "ui/CustomYAxisBase.h"
#include "ui/DocViewTexts.h"
#include "ui/GridCheckDelegate.h"
#include "ui/QtKuliFilePrompt.h"
#include "ui/RememberedSplitter.h"
#include "ui/ResultDatasheetRows.h"
#include "ui/ResultGridColumns.h"
#include "ui/ScrollingPage.h"

#include <QButtonGroup>
#include <QChartView>
#include <QComboBox>
#include <QGraphicsScene>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>

namespace {

// Interface texts.
constexpr int kTextDeleteAll = 3022;

using Model = CComparisonTableModel;

// The shared columns plus this grid's own record and selection-diameter columns, both hidden,
// built at compile time.
constexpr auto kColumnDefs = ResultColumnDefs<Model::kColumns>({
    {Model::kColRecord, {0, "idselresult", nullptr, 0, 50, true}},
    {Model::kColSelectionDiameter, {0, "diametroselezione", nullptr, 0, 50, true}},
});

// Group boxes of the data sheet: air, impeller, working point, mechanical, limits.
constexpr int kDatasheetGroupText[5] = {2920, 2921, 2923, 2924, 2922};

} // namespace

// The controls are built even without a document; a null document just leaves the page unconnected
// to document signals.
CResultTabView::CResultTabView(CTARVIKDoc* doc, const EngineCoefficients* coeffs, QWidget* parent)
    : QWidget(parent), m_pDoc(doc), m_pCoeffs(coeffs) {
    CreateControls();
    if (m_pDoc) {
        connect(m_pDoc, &CTARVIKDoc::UpdateHint, this, &CResultTabView::OnUpdate);
        connect(m_pDoc, &CTARVIKDoc::Changed, this, &CResultTabView::OnProjectChanged);
    }
}

// Only a change of selection options matters here; other project changes reach the page through
// update hints.
void CResultTabView::OnProjectChanged(ProjectChange change) {
    // A new noise distance or walls from the limits dialog: the levels and
    // curves follow. The page's own distance field redraws for itself.
    if (change == ProjectChange::SelectionOptions)
        OnOptionsChanged();
}

CResultTabView::~CResultTabView() {
    // The grid's selection may change while the children go; nobody listens then.
    m_commandState = nullptr;
    m_bRefilling = true;
    // OnGridSelChanged writes to the document before it looks at m_bRefilling, so its connection
    // is cut as well.
    disconnect(m_pGrid->selectionModel(), nullptr, this, nullptr);
    // The hover marks stop watching the chart view before it goes.
    delete m_pHover;
}

QString CResultTabView::Text(int id) const {
    return DocText(m_pDoc, id);
}

QString CResultTabView::UnitLabel(int type) const {
    return DocUnitLabel(m_pDoc, type);
}

QString CResultTabView::UnitText(int id, const QString& plain, int type) const {
    return DocUnitText(m_pDoc, id, plain, type);
}

// Without a document the message goes to a null sink.
void CResultTabView::ShowMessageId(int id) const {
    ShowMessageTo(m_pDoc ? m_pDoc->Context().messages : nullptr, Text(id));
}

QString CResultTabView::DocumentFolder() const {
    return DocumentFolderPath(m_pDoc ? m_pDoc->Context().settings : nullptr);
}

void CResultTabView::NotifyCommandState() const {
    if (m_commandState)
        m_commandState();
}

void CResultTabView::CreateControls() {
    // The user divides the height between the grid and the view of the
    // selected results, which keeps its command bar above it.
    auto* content = new QWidget;
    auto* root = new QVBoxLayout(content);
    root->setContentsMargins(6, 6, 6, 6);
    auto* views = new QWidget;
    auto* viewsLayout = new QVBoxLayout(views);
    viewsLayout->setContentsMargins(0, 0, 0, 0);
    // The command bar must be built here, before the valueOutput loop, because that loop reaches
    // the duty labels the bar creates.
    viewsLayout->addLayout(CreateCommandBar(views));
    m_pTitle = new QLabel(views);
    QFont bold = m_pTitle->font();
    bold.setBold(true);
    bold.setPixelSize(16);
    m_pTitle->setFont(bold);
    m_pTitle->setVisible(false);
    // Empty until there is something to show.
    for (QLabel* label : {m_pTitle, m_pDutyFlow, m_pDutyPressure})
        label->setProperty("valueOutput", true);
    viewsLayout->addWidget(m_pTitle);
    // The view stack creates m_pChart and m_pChartView, which the hover marks, click button and
    // KeepChartWhole below all need.
    viewsLayout->addWidget(CreateViewStack(views), 1);
    // The grid pane (0) grows and shrinks with the window, while the chart pane keeps its height;
    // with no kept position, Attach gives the chart pane kChartFirstHeight on first layout.
    m_pSplitter = RememberedSplitter::TwoPanes(Qt::Vertical, CreateGrid(), views, 0);
    RememberedSplitter::Attach(m_pSplitter, m_pDoc ? m_pDoc->Context().settings : nullptr,
                               QLatin1String(ProfileKeys::kComparisonSplitter), kChartFirstHeight);
    root->addWidget(m_pSplitter);
    SetScrollingContent(this, content);
    ConnectCommands();
    // The hover marks are deleted explicitly in the destructor, before the chart view they watch.
    m_pHover = new ChartHoverMarks(m_pChartView, m_pChart, this);
    m_pClickButton = new ChartClickButton(m_pChartView, this);
    // However far the user drags a splitter, the axes, their labels and
    // titles and the legend stand whole.
    KeepChartWhole(m_pChart, m_pChartView, QSize(0, kChartMinHeight));
}

QGroupBox* CResultTabView::CreateGrid() {
    m_pGroup = new QGroupBox;
    auto* groupLayout = new QVBoxLayout(m_pGroup);
    m_pModel = new CComparisonTableModel(this);
    m_pSort = new QSortFilterProxyModel(this);
    m_pSort->setSourceModel(m_pModel);
    // The proxy sorts on the model's sort role, so number columns sort by value.
    m_pSort->setSortRole(CComparisonTableModel::kSortRole);
    m_pGrid = new QTableView(m_pGroup);
    m_pGrid->setModel(m_pSort);
    m_pGrid->setItemDelegate(new CGridCheckDelegate(m_pGrid));
    m_pGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pGrid->setSortingEnabled(true);
    // No column is sorted at first, so rows show in the order the model holds them.
    m_pGrid->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    m_pGrid->horizontalHeader()->setSectionsMovable(false);
    m_pGrid->verticalHeader()->setVisible(false);
    m_pGrid->verticalHeader()->setDefaultSectionSize(20);
    // Starting widths and hidden columns come from kColumnDefs; FillGrid later widens columns to
    // their header texts.
    for (int c = 0; c < Model::kColumns; ++c) {
        m_pGrid->setColumnWidth(c, kColumnDefs[c].width);
        m_pGrid->setColumnHidden(c, kColumnDefs[c].hidden);
    }
    m_pGrid->setMinimumHeight(kGridMinHeight);
    groupLayout->addWidget(m_pGrid);
    return m_pGroup;
}

QHBoxLayout* CResultTabView::CreateCommandBar(QWidget* parent) {
    // Delete, delete all and reset; the working point; the view mode.
    auto* bar = new QHBoxLayout;
    m_pDelete = new QPushButton(parent);
    m_pDeleteAll = new QPushButton(parent);
    m_pReset = new QPushButton(parent);
    bar->addWidget(m_pDelete);
    bar->addWidget(m_pDeleteAll);
    bar->addWidget(m_pReset);
    bar->addSpacing(16);
    m_pDutyCaption = new QLabel(parent);
    m_pDutyFlow = new QLabel(parent);
    m_pDutyPressure = new QLabel(parent);
    bar->addWidget(m_pDutyCaption);
    bar->addWidget(m_pDutyFlow);
    bar->addWidget(m_pDutyPressure);
    bar->addStretch(1);
    m_pModeGroup = new QGroupBox(parent);
    auto* modeLayout = new QHBoxLayout(m_pModeGroup);
    modeLayout->setContentsMargins(6, 2, 6, 2);
    auto* modes = new QButtonGroup(this);
    // The buttons get ids 1 to 3, the same numbers as the view modes SetViewMode takes.
    for (int m = 0; m < 3; ++m) {
        m_pMode[m] = new QRadioButton(m_pModeGroup);
        modes->addButton(m_pMode[m], m + 1);
        modeLayout->addWidget(m_pMode[m]);
    }
    // The performance chart is the mode shown at the start.
    m_pMode[0]->setChecked(true);
    bar->addWidget(m_pModeGroup);
    return bar;
}

QStackedWidget* CResultTabView::CreateViewStack(QWidget* parent) {
    // The pages must be added in the order chart, noise, data sheet: SetViewMode turns modes 1 to
    // 3 into page indices 0 to 2.
    m_pStack = new QStackedWidget(parent);
    // Mode 1: the performance chart.
    m_pChart = new CCustomChart;
    m_pChartView = new QChartView(m_pChart, m_pStack);
    // A chart's items move with every change of its series; indexing them
    // for lookups costs more than it saves.
    m_pChartView->scene()->setItemIndexMethod(QGraphicsScene::NoIndex);
    m_pChartView->setRenderHint(QPainter::Antialiasing);
    m_pChartView->setMinimumHeight(kChartMinHeight);
    m_pStack->addWidget(m_pChartView);
    // Modes 2 and 3 scroll on a short window rather than squeeze their
    // charts and rows.
    m_pNoisePane = ScrollingPane(CreateNoiseView());
    m_pStack->addWidget(m_pNoisePane);
    auto* sheet = new QWidget;
    CreateDatasheet(sheet);
    m_pStack->addWidget(ScrollingPane(sheet));
    return m_pStack;
}

QWidget* CResultTabView::CreateNoiseView() {
    // Distance, walls and the two noise charts.
    auto* noise = new QWidget;
    auto* noiseLayout = new QVBoxLayout(noise);
    noiseLayout->setContentsMargins(0, 0, 0, 0);
    auto* noiseBar = new QHBoxLayout;
    m_pDistanceLabel = new QLabel(noise);
    // The distance accepts decimals but no minus sign.
    m_pDistance = new CEditHNum(noise);
    m_pDistance->SetDecimalsAllowed(true);
    m_pDistance->SetNegativeAllowed(false);
    m_pDistance->setMaximumWidth(80);
    m_pDistanceUnit = new QLabel(noise);
    m_pDistanceUnit->setProperty("valueOutput", true);
    m_pWallsLabel = new QLabel(noise);
    m_pWalls = new QComboBox(noise);
    m_pRecalc = new QPushButton(noise);
    for (QWidget* w : std::initializer_list<QWidget*>{m_pDistanceLabel, m_pDistance, m_pDistanceUnit,
                                                      m_pWallsLabel, m_pWalls, m_pRecalc})
        noiseBar->addWidget(w);
    noiseBar->addStretch(1);
    noiseLayout->addLayout(noiseBar);
    // The loop runs over references, so each created view is stored in its slot of m_pNoiseView.
    for (QChartView*& view : m_pNoiseView) {
        auto* chart = new QChart;
        chart->legend()->setVisible(false);
        view = new QChartView(chart, noise);
        view->setRenderHint(QPainter::Antialiasing);
        view->setMinimumHeight(kNoiseChartMinHeight);
        noiseLayout->addWidget(view, 1);
    }
    return noise;
}

void CResultTabView::ConnectCommands() {
    connect(m_pDelete, &QPushButton::clicked, this, &CResultTabView::OnDeleteSelected);
    connect(m_pDeleteAll, &QPushButton::clicked, this, &CResultTabView::OnDeleteAll);
    connect(m_pReset, &QPushButton::clicked, this, &CResultTabView::OnResetResults);
    connect(m_pMode[0], &QRadioButton::clicked, this, &CResultTabView::OnShowPerformance);
    connect(m_pMode[1], &QRadioButton::clicked, this, &CResultTabView::OnShowNoise);
    connect(m_pMode[2], &QRadioButton::clicked, this, &CResultTabView::OnShowDatasheet);
    connect(m_pRecalc, &QPushButton::clicked, this, &CResultTabView::OnRecalcLevels);
    // The grid's selection model exists only after CreateGrid has set its model, so this must run
    // after it.
    connect(m_pGrid->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CResultTabView::OnGridSelChanged);
    connect(m_pModel, &CComparisonTableModel::CheckToggled, this, &CResultTabView::OnCheckToggled);
}

void CResultTabView::CreateDatasheet(QWidget* host) {
    auto* layout = new QGridLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    QGridLayout* rows[5] = {};
    for (int g = 0; g < 5; ++g) {
        m_pDsGroup[g] = new QGroupBox(host);
        rows[g] = new QGridLayout(m_pDsGroup[g]);
        rows[g]->setVerticalSpacing(2);
    }
    // Left column: air, impeller, limits; right column: working point, mechanical.
    layout->addWidget(m_pDsGroup[0], 0, 0);
    layout->addWidget(m_pDsGroup[1], 1, 0, 2, 1);
    layout->addWidget(m_pDsGroup[4], 3, 0);
    layout->addWidget(m_pDsGroup[2], 0, 1, 2, 1);
    layout->addWidget(m_pDsGroup[3], 2, 1, 2, 1);
    // Column 2 takes all spare width, so the two group columns keep their natural widths and stay
    // on the left.
    layout->setColumnStretch(2, 1);
    for (int f = 0; f < kDatasheetFields; ++f) {
        const DatasheetDef& def = kDatasheetDefs[f];
        QWidget* box = m_pDsGroup[def.group];
        m_pDsLabel[f] = new QLabel(box);
        m_pDs[f] = new QLineEdit(box);
        m_pDs[f]->setReadOnly(true);
        m_pDs[f]->setMaximumWidth(140);
        m_pDsUnit[f] = new QLabel(def.fixedUnit ? QString::fromUtf8(def.fixedUnit) : QString(), box);
        m_pDsUnit[f]->setProperty("valueOutput", true); // unit labels follow the unit table
        // Each field is appended below the ones its group already holds, so within a group the
        // rows keep kDatasheetDefs order.
        const int r = rows[def.group]->rowCount();
        rows[def.group]->addWidget(m_pDsLabel[f], r, 0);
        rows[def.group]->addWidget(m_pDs[f], r, 1);
        rows[def.group]->addWidget(m_pDsUnit[f], r, 2);
    }
}

void CResultTabView::SetControlTexts() {
    m_pGroup->setTitle(Text(2011));
    for (int f = 0; f < kDatasheetFields; ++f)
        m_pDsLabel[f]->setText(Text(kDatasheetDefs[f].textId));
    for (int g = 0; g < 5; ++g)
        m_pDsGroup[g]->setTitle(Text(kDatasheetGroupText[g]));
    m_pMode[0]->setText(Text(1564));
    m_pMode[1]->setText(Text(1565));
    m_pMode[2]->setText(Text(1566));
    m_pRecalc->setText(Text(1569));
    m_pDelete->setText(Text(1406));
    m_pDeleteAll->setText(Text(1407));
    m_pReset->setText(Text(1408));
    m_pDutyCaption->setText(Text(1409));
    m_pDistanceLabel->setText(Text(15621));
    m_pWallsLabel->setText(Text(1563));
    m_pModeGroup->setTitle(Text(1315));
    // The combo is refilled on every call so its entries follow the current language; its index is
    // then the count of reflecting walls the project holds.
    m_pWalls->clear();
    for (int id = 16080; id <= 16083; ++id)
        m_pWalls->addItem(Text(id));
    if (m_pDoc)
        m_pWalls->setCurrentIndex(ReflectingWalls::Count(m_pDoc->m_dWalls));
}

void CResultTabView::SetHeaders() {
    QStringList headers;
    for (int c = 0; c < Model::kColumns; ++c) {
        const ColumnDef& def = kColumnDefs[c];
        // Fixed texts come first, then the sound column, whose caption follows the document's
        // sound settings, then unit columns, whose header joins text, unit and unit type.
        if (def.textId == 0)
            headers << QString::fromUtf8(def.fixed);
        else if (c == Model::kColSound)
            headers << SoundColumnTitle(m_pDoc);
        else if (def.unitType > 0)
            headers << UnitText(def.textId, QString::fromLatin1(def.plainUnit), def.unitType);
        else
            headers << Text(def.textId);
    }
    m_pModel->SetHeaders(headers);
}

void CResultTabView::OnInitialUpdate() {
    SetControlTexts();
    SetHeaders();
    // The kept fans the project holds ticked are the ones the chart draws:
    // a project read from a file shows its ticks as they were saved.
    m_arrPlotted.clear();
    // A record is plotted when its FMR_PLOTTED field is non-zero; indices are kept as 16-bit
    // values.
    for (size_t h = 0; m_pDoc && h < m_pDoc->m_arrResults.size(); ++h)
        if (m_pDoc->m_arrResults[h][FMR_PLOTTED].toInt() != 0)
            m_arrPlotted.push_back(static_cast<uint16_t>(h));

    m_screen.chart = m_pChart;
    // The axes are made only here; OnOptionsChanged checks Created() before drawing, so option
    // changes before this point do not draw.
    m_screen.axes = CreatePerformanceAxes(*m_pChart);
    SetUpPerformanceAxes(m_screen.axes);
    // The scale of a drawing of no fan, as after the last untick.
    FitChartAxes(m_screen);
    SetViewMode(kModePerformance);
}

void CResultTabView::SetUpPerformanceAxes(const PerformanceAxes& axes) const {
    axes.flow->setLabelFormat(QStringLiteral("%g"));
    SetPerformanceAxisTitles(axes, m_pDoc, AxisTitleForm::AsTheTextsStand);
}

void CResultTabView::OnUpdate(int hint) {
    if (!m_pDoc)
        return;
    switch (hint) {
    case HINT_COMPARISON_CHANGED:
        FillGrid();
        break;
    case HINT_PRINT_SAVE_COMPARE:
        SavePerformanceChartImage();
        break;
    case HINT_PRINT_SELECT_RESULT:
        SelectPrintedResult();
        break;
    case HINT_PRINT_SAVE_NOISE:
        SaveNoiseChartImages();
        break;
    case HINT_PRINT_DATASHEET:
        PrintDatasheet();
        break;
    case HINT_MOTOR_RPM:
    // Both speed hints refresh the current result's row, but only the intermediate one works the
    // ERP best point out again.
    case HINT_MOTOR_RPM_FINAL: {
        // The motor-curve dialog moved the current result's speed: its row
        // shows it, with every cell that follows the speed (the tip speed).
        const int cur = m_pDoc->m_shown.Current();
        if (cur >= 0 && static_cast<size_t>(cur) < m_pDoc->m_arrResults.size())
            m_pModel->UpdateRecord(Model::RowFromRecord(*m_pDoc, cur));
        if (hint == HINT_MOTOR_RPM)
            ComputeErpBestPoint();
        break;
    }
    case HINT_MOTOR_ACCEPTED:
        AddResultAtPoint();
        break;
    case HINT_OPTIONS_CHANGED:
        OnOptionsChanged();
        break;
    default:
        break;
    }
}

QColor CResultTabView::ResultColour(int index) const {
    // The same index gives a ticked row its background in FillGrid.
    return CurveQColor(m_pDoc ? m_pDoc->Context() : DocumentContext(), index);
}

void CResultTabView::FillGrid() {
    CTARVIKDoc& doc = *m_pDoc;
    // While set, the selection changes caused by clearSelection and SetRows only record the
    // selection; the chart and panes are not redrawn until it is cleared.
    m_bRefilling = true;
    m_pGrid->clearSelection();
    SetHeaders();
    // The levels stand under the sound caption the headers carry now.
    ComparisonList::FollowSoundConditions(doc, DocumentSoundConditions(doc), m_pCoeffs);
    std::vector<Model::Row> rows;
    rows.reserve(doc.m_arrResults.size());
    for (size_t h = 0; h < doc.m_arrResults.size(); ++h) {
        // Ticked rows are those whose record is in m_arrPlotted, and they get the record's curve
        // colour as background.
        Model::Row row = Model::RowFromRecord(doc, static_cast<int>(h));
        if (std::find(m_arrPlotted.begin(), m_arrPlotted.end(), static_cast<uint16_t>(h)) !=
            m_arrPlotted.end()) {
            row.checked = true;
            row.background = ResultColour(static_cast<int>(h));
        }
        rows.push_back(std::move(row));
    }
    m_pModel->SetRows(std::move(rows));
    // Wide enough for the header texts with their units.
    for (int c = 1; c < Model::kColumns; ++c)
        if (!kColumnDefs[c].hidden)
            m_pGrid->setColumnWidth(
                c, std::max(kColumnDefs[c].width, m_pGrid->horizontalHeader()->sectionSizeHint(c)));
    // The description column is kept at least 220 wide whatever its header needs.
    m_pGrid->setColumnWidth(Model::kColDescription,
                            std::max(m_pGrid->columnWidth(Model::kColDescription), 220));
    // A refill always returns to the performance chart, with its radio button checked.
    SetViewMode(kModePerformance);
    m_pMode[0]->setChecked(true);
    // Outside printing, the document leaves single-result printing off.
    if (doc.m_bPrinting == 0)
        doc.SetSingleResultPrint(false);
    ShowNoiseDistance();
    // The flag is cleared before the chart refresh and command-state call, which may then act on
    // the new rows.
    m_bRefilling = false;
    RefreshPerformanceChart();
    NotifyCommandState();
}

bool CResultTabView::FollowKeptSound() {
    CTARVIKDoc& doc = *m_pDoc;
    // Only when FollowSoundConditions returns true are the rows rebuilt from their records;
    // otherwise they stay as shown.
    if (!ComparisonList::FollowSoundConditions(doc, DocumentSoundConditions(doc), m_pCoeffs))
        return false;
    for (int r = 0; r < m_pModel->Count(); ++r)
        m_pModel->UpdateRecord(Model::RowFromRecord(doc, m_pModel->RowAt(r).record));
    return true;
}

void CResultTabView::OnOptionsChanged() {
    // Captions, levels, colours and curves as a print now shows them; the
    // ticks, the chosen row and the view stay.
    SetHeaders();
    FollowKeptSound();
    if (m_screen.axes.Created())
        DrawPerformanceChart();
    const int k = SelectedRecord();
    // Noise and data sheet are only redrawn for a selected record whose flow is positive; the
    // ticks and the current mode stay.
    const bool shown = k >= 0 && Num(m_pDoc->m_arrResults[static_cast<size_t>(k)][FMR_FLOW]) > 0;
    if (shown && m_nViewMode == kModeNoise)
        OnShowNoise();
    else if (shown && m_nViewMode == kModeDatasheet)
        OnShowDatasheet();
    NotifyCommandState();
}

int CResultTabView::SelectedModelRow() const {
    const QModelIndexList rows = m_pGrid->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return -1;
    // The selected view row is mapped through the proxy to the model row.
    return m_pSort->mapToSource(rows.front()).row();
}

int CResultTabView::SelectedRecord() const {
    const int row = SelectedModelRow();
    if (row < 0)
        return -1;
    // A row left from before the kept results changed may name a record
    // that is gone.
    const int record = m_pModel->RowAt(row).record;
    return record >= 0 && static_cast<size_t>(record) < m_pDoc->m_arrResults.size() ? record : -1;
}

void CResultTabView::SelectRecord(int record) {
    const int row = m_pModel->RowOfRecord(record);
    if (row < 0) {
        m_pGrid->clearSelection();
        return;
    }
    // The model row is mapped to its view row before selecting, since sorting may have moved it.
    m_pGrid->selectRow(m_pSort->mapFromSource(m_pModel->index(row, 0)).row());
}

bool CResultTabView::Reload(int record, KeptResultParams& out, KeptFanCache* cache) {
    return ReloadKeptResultFan(*m_pDoc, record, m_pCoeffs, out, cache);
}

bool CResultTabView::GetSelectedResultParams(KeptResultParams& out) {
    const int record = SelectedRecord();
    // With no valid selected record nothing is reloaded and false is returned.
    return record >= 0 && Reload(record, out);
}

void CResultTabView::SetViewMode(short mode) {
    m_nViewMode = mode;
    // Clamping keeps an unknown mode on a real page: mode 0 shows the chart and mode 5 the data
    // sheet, though neither checks a radio button.
    m_pStack->setCurrentIndex(std::clamp(static_cast<int>(mode), 1, 3) - 1);
    const bool performance = mode == kModePerformance;
    for (QWidget* w : std::initializer_list<QWidget*>{m_pDutyCaption, m_pDutyFlow, m_pDutyPressure})
        w->setVisible(performance);
    // The title only shows in the noise and data sheet modes, and the duty labels only in the
    // performance mode.
    m_pTitle->setVisible(mode == kModeNoise || mode == kModeDatasheet);
    if (mode >= 1 && mode <= 3)
        m_pMode[mode - 1]->setChecked(true);
}

void CResultTabView::OnGridSelChanged() {
    // The document's comparison selection and the command state follow every change, even during a
    // refill.
    m_pDoc->m_shown.SetComparisonSelected(SelectedRecord());
    NotifyCommandState();
    if (m_bRefilling)
        return;
    // The data sheet computed so far is another fan's.
    m_bDatasheetValid = false;
    ShowSelectedValues();
    if (m_nViewMode == kModeNoise)
        OnShowNoise();
    else if (m_nViewMode == kModeDatasheet)
        OnShowDatasheet();
}

void CResultTabView::OnCheckToggled(int record) {
    RebuildPerformanceChart(record, false);
}

// --- commands -------------------------------------------------------------

void CResultTabView::OnDeleteSelected() {
    const int k = SelectedRecord();
    if (k < 0)
        return;
    // The plotted list is passed along with the record; the hint that follows is the one OnUpdate
    // answers by refilling the grid.
    m_pDoc->DeleteKeptFan(k, m_arrPlotted);
    m_pDoc->UpdateAllViews(HINT_COMPARISON_CHANGED);
    RebuildPerformanceChart();
}

void CResultTabView::OnDeleteAll() {
    const QString question = Text(kTextDeleteAll);
    // A set m_askOkCancel callback stands in for the message box.
    const bool ok = m_askOkCancel
                        ? m_askOkCancel(question)
                        : QMessageBox::question(this, QString(), question,
                                                QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
    if (!ok)
        return;
    m_pDoc->DeleteAllKeptFans(m_arrPlotted);
    // The model is cleared directly rather than refilled, and the document's comparison selection
    // is cleared with it.
    m_pModel->Clear();
    m_pDoc->m_shown.ClearComparison();
    ClearPerformanceChart();
    NotifyCommandState();
}

void CResultTabView::OnResetResults() {
    for (int r = 0; r < m_pModel->Count(); ++r) {
        const Model::Row& row = m_pModel->RowAt(r);
        // Only ticked rows whose record still exists get their working point reset.
        if (!row.checked || row.record < 0 || static_cast<size_t>(row.record) >= m_pDoc->m_arrResults.size())
            continue;
        m_pDoc->ResetKeptFanPoint(row.record);
        m_pModel->UpdateRecord(Model::RowFromRecord(*m_pDoc, row.record));
    }
    SetViewMode(kModePerformance);
    RebuildPerformanceChart();
}

void CResultTabView::OnShowPerformance() {
    SetViewMode(kModePerformance);
    // The noise distance or walls may have changed meanwhile.
    RefreshPerformanceChart();
}

void CResultTabView::AddResultAtPoint() {
    const int k = SelectedRecord();
    if (k < 0)
        return;
    const int n = m_pDoc->AddKeptFanAtErpPoint(k, m_pCoeffs, SoundOption(m_pDoc->Context().settings));
    // A negative index means no fan was added, so the grid is left as it is.
    if (n < 0)
        return;
    // The new fan's row is appended without a refill, so ticks and selection stay.
    m_pModel->AppendRow(Model::RowFromRecord(*m_pDoc, n));
}

bool CResultTabView::HasSelectedRow() const {
    return SelectedRecord() >= 0;
}

void CResultTabView::OnExportKuli() {
    CTARVIKDoc& doc = *m_pDoc;
    if (SelectedRecord() < 0) {
        ShowMessageId(kTextNoSelection);
        return;
    }
    doc.SnapshotShownUnits();
    KeptResultParams p;
    // The early return comes before SetCurrent, so nothing needs restoring on this path.
    if (!GetSelectedResultParams(p) || p.record < 0)
        return;
    const int previous = doc.m_shown.Current();
    // The exported record is made current only for the export; previous is restored afterwards.
    doc.m_shown.SetCurrent(p.record);
    doc.SetPrintedRow(p.row);
    std::unique_ptr<KuliFilePrompt> prompt =
        m_kuliPrompt ? m_kuliPrompt(this) : std::make_unique<QtKuliFilePrompt>(this, DocumentFolder());
    if (prompt)
        ExportKuliFanFile(doc, p.record, *prompt);
    doc.m_shown.SetCurrent(previous);
}

bool CResultTabView::ComputeErpBestPoint() {
    CTARVIKDoc& doc = *m_pDoc;
    const int k = SelectedRecord();
    if (k < 0) {
        ShowMessageId(kTextNoSelection);
        return false;
    }
    doc.SnapshotShownUnits();
    KeptResultParams p;
    const bool loaded = GetSelectedResultParams(p);
    // The record becomes current even when the reload fails.
    doc.m_shown.SetCurrent(k);
    if (!loaded) {
        // When the fan cannot be loaded, the best point is still worked out on a PLXFan holding
        // only the coefficients, and false is returned.
        PLXFan none(m_pCoeffs);
        doc.WorkOutErpBestPoint(none, p, 1.0);
        return false;
    }
    const double coeff22 = doc.m_arrSerie.front().Coefficients().m_dCoeff22;
    // For flow kind 1 with a positive coefficient 22 (say 1.2) the factor is that coefficient; any
    // other case gives 1.0.
    const double factor = doc.m_nFlowKind == 1 && coeff22 > 0 ? coeff22 : 1.0;
    doc.WorkOutErpBestPoint(doc.m_arrSerie.front(), p, factor);
    return true;
}

void CResultTabView::OnErpCalculation() {
    const int k = SelectedRecord();
    if (k < 0) {
        ShowMessageId(kTextNoSelection);
        return;
    }
    // A fan that cannot be loaded has no best point: a check on the zeros
    // left in its place would pass for one of that fan.
    if (!ComputeErpBestPoint()) {
        ShowMessageTo(
            m_pDoc->Context().messages,
            TextOrEnglish(m_pDoc->Context().language, kTextFanNotLoaded,
                          "The fan of this row cannot be loaded from the catalogue, so it cannot be "
                          "checked."));
        return;
    }
    if (m_erpDialog) {
        // A record with no name in m_arrResultNames gets an empty name.
        const QString name = static_cast<size_t>(k) < m_pDoc->m_arrResultNames.size()
                                 ? m_pDoc->m_arrResultNames[static_cast<size_t>(k)]
                                 : QString();
        m_erpDialog(*m_pDoc, k, name, this);
    }
}
