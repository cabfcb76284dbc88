#pragma once

#include "document/Datasheet.h"
#include "document/KeptResult.h"
#include "document/ProjectChange.h"
#include "fandata/FanMultiResult.h"
#include "platform/ProfileOption.h"
#include "ui/ChartPictures.h"
#include "ui/EditHNum.h"
#include "ui/FanCurveSeries.h"
#include "ui/PerformanceAxes.h"

#include <QPointF>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class CComparisonTableModel;
class CCustomChart;
class CTARVIKDoc;
class ChartClickButton;
class ChartHoverMarks;
class KuliFilePrompt;
class QBarSeries;
class QChart;
class QChartView;
class QComboBox;
class QGraphicsScene;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QSortFilterProxyModel;
class QSplitter;
class QStackedWidget;
class QTableView;
class QAbstractSeries;
class QXYSeries;
struct EngineCoefficients;

// Opens the ErP dialog on the document for kept result `record` (its
// description as the dialog's text) after the best point has been worked out
// into the document's ErP block. The dialog's owner handles its print request.
using ErpDialogHook =
    std::function<void(CTARVIKDoc& doc, int record, const QString& description, QWidget* parent)>;

// The comparison page of the main form: the kept results in a grid keyed by
// result index, and for them the performance chart of the ticked results,
// the noise spectra or the impeller data sheet of the selected one. It
// deletes, resets and re-evaluates kept results, exports a fan file, starts
// the ErP calculation and answers the printing code through update hints.
class CResultTabView : public QWidget {
    Q_OBJECT
public:
    // The selected fan cannot be loaded.
    static constexpr int kTextFanNotLoaded = 190502;

    enum ViewMode : short { kModePerformance = 1, kModeNoise = 2, kModeDatasheet = 3 };
    // Series of one plotted result, in creation order.
    using Series = FanCurveSeries::Kind;
    using enum FanCurveSeries::Kind;
    static constexpr int kSeriesPerResult = FanCurveSeries::kCount;
    // The data-sheet values in the order of their edits.
    enum DatasheetField : int {
        kDsTemperature,
        kDsAltitude,
        kDsHumidity,
        kDsDensity,
        kDsDiameter,
        kDsSpeed,
        kDsTipClearance,
        kDsInlet,
        kDsBladeType,
        kDsMaterial,
        kDsHub,
        kDsAngle,
        kDsFlow,
        kDsStatic,
        kDsDynamic,
        kDsTotal,
        kDsPower,
        kDsEfficiency,
        kDsStaticEfficiency,
        kDsSound,
        kDsPeripheralSpeed,
        kDsAxialVelocity,
        kDsTorque,
        kDsAxialThrust,
        kDsThrustPerBlade,
        kDsPowerPerBlade,
        kDsMaxDiameter,
        kDsMaxPower,
        kDsAllowedSpeed,
        kDsTemperatureRange,
        kDatasheetFields,
    };

    // coeffs: the engine tables a reloaded series uses (defaults when null).
    CResultTabView(CTARVIKDoc* doc, const EngineCoefficients* coeffs = nullptr, QWidget* parent = nullptr);
    ~CResultTabView() override;

    // Chart layout and captions; call once before the page is first shown.
    void OnInitialUpdate();
    void OnUpdate(int hint);
    // A named operation of the document changed the project.
    void OnProjectChanged(ProjectChange change);

    // The seam to the ErP dialog; without it command 103 stops after the best point.
    void SetErpDialogHook(ErpDialogHook hook) { m_erpDialog = std::move(hook); }
    // The fan-file save dialog of command 102 (a Qt file dialog when not set).
    void SetKuliPromptFactory(std::function<std::unique_ptr<KuliFilePrompt>(QWidget*)> factory) {
        m_kuliPrompt = std::move(factory);
    }
    // The OK/Cancel question of delete-all (a message box when not set).
    void SetAskOkCancel(std::function<bool(const QString&)> ask) { m_askOkCancel = std::move(ask); }
    // Called whenever the enabled state of commands 102 and 103 may change.
    void SetCommandStateListener(std::function<void()> listener) { m_commandState = std::move(listener); }

    // --- grid ---
    void FillGrid();
    // The record index of the selected row, or -1.
    int SelectedRecord() const;
    // Selects the row of a record (-1: none).
    void SelectRecord(int record);
    // Reloads the selected row's fan (the record's own keys); false without
    // a selected row or when the fan cannot be reloaded.
    bool GetSelectedResultParams(KeptResultParams& out);
    void SetViewMode(short mode);
    short ViewMode() const { return m_nViewMode; }

    // --- commands ---
    void OnDeleteSelected();
    void OnDeleteAll();
    void OnResetResults();
    void OnShowPerformance();
    void OnShowNoise();
    // The document's noise distance into the distance field, with its unit.
    void ShowNoiseDistance();
    void OnShowDatasheet();
    void OnRecalcLevels();
    void AddResultAtPoint();
    // A grid row is selected: the export and ErP commands have a fan.
    bool HasSelectedRow() const;
    void OnExportKuli();
    void OnErpCalculation();
    // The ErP best point of the selected row into the document; false without one.
    bool ComputeErpBestPoint();

    // --- performance chart ---
    // The tick of a record's row changed (the grid's check box); redrawOnly
    // leaves the ticks and the plotted list alone.
    void RebuildPerformanceChart(int toggledRecord = -1, bool redrawOnly = true);
    // A click at display flow x on a series of the chart (index in the chart's
    // series list); true when it moved a result's working point.
    bool OnChartClick(int seriesIndex, double x);
    void OnChartMouseTrack(double x);
    void OnChartAfterRecalcLayout();
    const std::vector<QPointF>& HoverPoints() const;
    const std::vector<uint16_t>& Plotted() const { return m_arrPlotted; }
    // The chart series of one kind (Series) drawn for a record, or null.
    QXYSeries* ChartSeries(int record, int kind) const;

    // --- noise and data sheet ---
    bool DrawNoiseSpectra(const KeptResultParams& p, double flow);
    bool ComputeDatasheet(const KeptResultParams& p, double flow, const QString& material);
    const Datasheet::Values& DatasheetValues() const { return m_datasheet; }
    QString DatasheetText(int field) const;
    QString DatasheetUnit(int field) const;

    // --- printing ---
    bool SavePerformanceChartImage();
    // The chart the last comparison picture was drawn on (null before one).
    const QChart* PrintedComparisonChart() const;
    bool SaveNoiseChartImages();
    void SelectPrintedResult();
    void PrintDatasheet();

    // The widgets, for the frame and for tests.
    QTableView* Grid() const { return m_pGrid; }
    CComparisonTableModel* Model() const { return m_pModel; }
    QSortFilterProxyModel* SortModel() const { return m_pSort; }
    CCustomChart* GetPerformanceChart() const { return m_pChart; }
    QChartView* GetPerformanceChartCtrl() const { return m_pChartView; }
    QChart* GetNoiseChart(int which = 0) const;
    QChartView* GetNoiseChartCtrl(int which = 0) const { return m_pNoiseView[which]; }
    QLabel* TitleLabel() const { return m_pTitle; }
    QLabel* DutyFlowLabel() const { return m_pDutyFlow; }
    QLabel* DutyPressureLabel() const { return m_pDutyPressure; }
    QPushButton* DeleteButton() const { return m_pDelete; }
    QPushButton* DeleteAllButton() const { return m_pDeleteAll; }
    QPushButton* ResetButton() const { return m_pReset; }
    QRadioButton* ModeButton(int mode) const { return m_pMode[mode - 1]; }
    QLineEdit* DistanceEdit() const { return m_pDistance; }
    QComboBox* WallsCombo() const { return m_pWalls; }

private:
    struct ChartDrawing;

    // The grid above the command bar, the title and the view of the
    // selected results, divided by a splitter.
    void CreateControls();
    QGroupBox* CreateGrid();
    QHBoxLayout* CreateCommandBar(QWidget* parent);
    QStackedWidget* CreateViewStack(QWidget* parent);
    QWidget* CreateNoiseView();
    void CreateDatasheet(QWidget* host);
    void ConnectCommands();
    void SetControlTexts();
    void SetHeaders();
    QString Text(int id) const;
    QString UnitText(int id, const QString& plain, int type) const;
    QString UnitLabel(int type) const;
    void ShowMessageId(int id) const;
    void NotifyCommandState() const;
    // Where the fan-file dialog starts: the documents folder of the settings.
    QString DocumentFolder() const;
    // The colour of a kept fan by its record, or of a role of CurveColors.
    QColor ResultColour(int index) const;
    // The model row of the current grid selection, -1 for none.
    int SelectedModelRow() const;
    // The kept result's fan reloaded (cached within one rebuild).
    bool Reload(int record, KeptResultParams& out, KeptFanCache* cache = nullptr);
    // The performance chart: drawn whole, or changed by one fan at a time.
    void DrawPerformanceChart();
    void ShowSelectedValues();
    void ClearPerformanceChart();
    // Draws the chart again unless it already shows the ticked records as
    // they are (a refill on switching to the page).
    void RefreshPerformanceChart();
    void ToggleChartFan(int record);
    bool AddChartFan(ChartDrawing& drawing, int record, KeptFanCache* cache);
    void RemoveChartFan(int record);
    // What all drawn fans share: ticks, colours, duty point and system curve,
    // legend and axes; `whole` after a whole drawing.
    void UpdateChartFrame(bool whole);
    // The frame of a drawing of `count` fans whose duty is that of
    // `dutyRecord` (-1: none): titles, legend, colours, duty point, system
    // curve and axes fitted to what is shown. True when a new layout is due.
    bool DrawChartFrame(ChartDrawing& drawing, int count, int dutyRecord, double dutyFlow, double dutyPressure);
    void UpdateSystemCurve(ChartDrawing& drawing, int dutyRecord, double dutyFlow, double dutyPressure,
                           bool shown, bool inLegend);
    bool FitChartAxes(ChartDrawing& drawing);
    // The printed comparison picture: the given fans drawn afresh on a chart
    // of their own, the page's chart untouched.
    void DrawPrintedComparison(const std::vector<int>& records);
    // Label format and first titles of a performance chart's axes.
    void SetUpPerformanceAxes(const PerformanceAxes& axes) const;
    FanDisplay ChartDisplay() const;
    CurveSwitches ChartSwitches() const;
    // The units and options the drawn curves were worked out with.
    std::vector<double> ChartInputs() const;
    int OwnerOfSeries(const QAbstractSeries* series) const;
    void OnGridSelChanged();
    void OnCheckToggled(int record);
    // Works out again the kept levels worked out for other sound conditions
    // than the document's now, and shows them; true when one changed.
    bool FollowKeptSound();
    // New selection options (the limits dialog's noise distance and walls)
    // or preferences: the levels and curves follow.
    void OnOptionsChanged();
    // A view the selected row cannot show: the message, and the page in a
    // view of its own fan.
    void RefuseMode(short mode, int messageId);
    // The flow of the selected row's fan for the view of `mode`, which needs
    // a fan with a working point; without a row or a flow the view is
    // refused (RefuseMode) and there is none.
    std::optional<double> SelectedFanFlow(short mode);

    // The performance chart's least height (a noise chart grows further
    // with its axis title), and the views' height until the user moves the
    // splitter: the chart as high as its axis titles need. The grid takes
    // the rest of the page, and whatever the window gains or loses.
    static constexpr int kChartMinHeight = 200;
    static constexpr int kGridMinHeight = 56;
    static constexpr int kChartFirstHeight = 350;
    static constexpr int kNoiseChartMinHeight = 110;
    // Messages of the commands that need a selected result with a flow.
    static constexpr int kTextNoSelection = 1567;
    static constexpr int kTextNoFlow = 1568;

    CTARVIKDoc* m_pDoc;
    const EngineCoefficients* m_pCoeffs;
    ErpDialogHook m_erpDialog;
    std::function<std::unique_ptr<KuliFilePrompt>(QWidget*)> m_kuliPrompt;
    std::function<bool(const QString&)> m_askOkCancel;
    std::function<void()> m_commandState;

    short m_nViewMode = kModePerformance;
    std::vector<uint16_t> m_arrPlotted;
    bool m_bRefilling = false;
    Datasheet::Values m_datasheet;
    bool m_bDatasheetValid = false;

    QSplitter* m_pSplitter = nullptr; // grid | views
    QGroupBox* m_pGroup = nullptr;
    QTableView* m_pGrid = nullptr;
    CComparisonTableModel* m_pModel = nullptr;
    QSortFilterProxyModel* m_pSort = nullptr;
    QPushButton* m_pDelete = nullptr;
    QPushButton* m_pDeleteAll = nullptr;
    QPushButton* m_pReset = nullptr;
    QLabel* m_pDutyCaption = nullptr;
    QLabel* m_pDutyFlow = nullptr;
    QLabel* m_pDutyPressure = nullptr;
    QGroupBox* m_pModeGroup = nullptr;
    QRadioButton* m_pMode[3] = {};
    QLabel* m_pTitle = nullptr;
    QStackedWidget* m_pStack = nullptr;

    // Performance chart.
    CCustomChart* m_pChart = nullptr;
    QChartView* m_pChartView = nullptr;
    // A ticked result drawn on the chart: its series, its usable flows
    // (m3/h) and its static pressure at 1 m3/h (Pa) for the system curve.
    struct ChartFan {
        std::unique_ptr<FanCurveSeries> series;
        double qmin = 0, qmax = 0, p0 = 0;
        bool tableColours = false;
        FANMULTIRESULT drawnFrom; // the record as the series show it
    };
    // One drawing of the performance chart: the page's, or the printed
    // comparison's on a chart of its own.
    struct ChartDrawing {
        CCustomChart* chart = nullptr;
        PerformanceAxes axes;
        std::map<int, ChartFan> fans; // by record
        QXYSeries* systemCurve = nullptr;
        int systemCurveRecord = -1;
    };
    ChartDrawing m_screen;
    std::vector<double> m_chartInputs;
    // The printed comparison picture's chart, in a scene of its own.
    std::unique_ptr<QGraphicsScene> m_pPrintScene;
    ChartDrawing m_printed;
    ChartHoverMarks* m_pHover = nullptr;
    ChartClickButton* m_pClickButton = nullptr;

    // Noise.
    QLabel* m_pDistanceLabel = nullptr;
    CEditHNum* m_pDistance = nullptr;
    QLabel* m_pDistanceUnit = nullptr;
    QLabel* m_pWallsLabel = nullptr;
    QComboBox* m_pWalls = nullptr;
    QPushButton* m_pRecalc = nullptr;
    QChartView* m_pNoiseView[2] = {};
    QScrollArea* m_pNoisePane = nullptr; // the bar and the charts, scrolling

    // Data sheet.
    QLineEdit* m_pDs[kDatasheetFields] = {};
    QLabel* m_pDsLabel[kDatasheetFields] = {};
    QLabel* m_pDsUnit[kDatasheetFields] = {};
    QGroupBox* m_pDsGroup[5] = {};

    ChartPictures m_pictures;
};
