#pragma once

#include "document/KeptResult.h"
#include "document/ProjectChange.h"
#include "fandata/FanMultiResult.h"
#include "fandata/VentolaCentrifuga.h"
#include "ui/ChartPictures.h"
#include "ui/FanCurveSeries.h"
#include "ui/PerformanceAxes.h"
#include "ui/ResultGridColumns.h"

#include <QPointF>
#include <QString>
#include <QWidget>
#include <memory>
#include <vector>

class CCustomChart;
class CResultGridCtrl;
class CTARVIKDoc;
class CValueTableModel;
class ChartHoverMarks;
class QChart;
class QChartView;
class QGraphicsScene;
class QGroupBox;
class QLabel;
class QPushButton;
class QSplitter;
class QXYSeries;
struct EngineCoefficients;

// The selection-results page of the main form: every result of the last
// selection run in a sortable grid, the curves of the chosen fan in a chart,
// and the ticked rows kept in the document's comparison list. It reads the
// document's fields, changes the project through the document's operations,
// and reacts to update hints and to the changes those operations announce.
class CInputTabView : public QWidget, public ResultGridColumns {
    Q_OBJECT
public:
    // Grid columns with a meaning the page reads back, besides the ones
    // both result grids share (ResultGridColumns).
    enum Column : int {
        kColGeometry = 17,
        kColDensityRatio = 21,
        kColLimit = 23,
        kColumns = 24,
    };
    // Chart series in creation order: the chosen fan's series in their
    // order (FanCurveSeries), with the system curve before its duty point.
    static constexpr int kSystemCurve = FanCurveSeries::kDutyPoint;
    static constexpr int kSeriesCount = FanCurveSeries::kCount + 1;
    static constexpr int ChartIndex(int kind) { return kind < kSystemCurve ? kind : kind + 1; }

    // coeffs: the engine tables a reloaded series uses (defaults when null).
    CInputTabView(CTARVIKDoc* doc, const EngineCoefficients* coeffs = nullptr, QWidget* parent = nullptr);
    ~CInputTabView() override;

    // Chart layout and captions; call once before the page is first shown.
    void OnInitialUpdate();
    void OnUpdate(int hint);
    // A named operation of the document changed the project.
    void OnProjectChanged(ProjectChange change);

    // Grid refill (results hint), row choice, ticked rows to the comparison
    // list, and reset.
    void FillGrid();
    void OnGridSelChanged();
    void OnAddToComparison();
    void DrawChosenFan();
    void Reset();
    // The fan's values at a flow (display units) chosen on the chart.
    void ShowValuesAtFlow(double q);
    // Writes the chart image of the printed record (the document's current
    // one) into the page's private folder, drawn on a chart of its own: the
    // page's chart is left as it is. False (after the message for a file
    // that cannot be written) when it cannot.
    bool SaveChartImage();
    // The chart of the last printed picture, null before the first; it lives
    // until the next picture.
    const QChart* PrintedChart() const;

    // Hover: the data point of each series nearest the flow under the
    // cursor (display units), marked on the chart; reset with the layout.
    void OnChartMouseTrack(double x);
    void OnChartAfterRecalcLayout();
    const std::vector<QPointF>& HoverPoints() const;
    double HoverX() const;
    double HoverBand() const;

    CCustomChart* GetChart() const { return m_pChart; }
    QChartView* GetChartCtrl() const { return m_pChartView; }
    CResultGridCtrl* Grid() const { return m_pGrid; }
    CValueTableModel* Model() const { return m_pModel; }
    // The record of a row id of the last run, or null.
    const FANMULTIRESULT* RecordOfId(int id) const;
    QLabel* CountLabel() const { return m_pCount; }
    // 0 flow, 1 static, 2 dynamic, 3 total pressure, 4 power, 5 total and
    // 6 static efficiency, 7 sound.
    QLabel* ValueLabel(int index) const { return m_pValues[index]; }
    QPushButton* AddButton() const { return m_pAdd; }

private:
    // The grid group above the chart and the values at a flow, divided by a
    // splitter.
    void CreateControls();
    QGroupBox* CreateGridGroup();
    QWidget* CreateChartAndValues();
    QString Text(int id) const;
    QString UnitText(int id, const QString& plain, int type) const;
    void ClearValueLabels();
    void ClearChart();
    // No row is chosen: the values, the chart and the choice are cleared.
    void ClearChoice();
    void SetHeaders(bool withUnits);
    void FitColumns();
    // Appends the result of a row id to the comparison list.
    // forPrint: the single-fan print's own record, which the print takes
    // away again; otherwise the user keeps the fan.
    void AppendToComparison(int id, bool forPrint = false);

    // The fan the chart and the values at a flow are worked out for: the
    // record of the chosen row, null when no row is chosen.
    struct ChosenFan {
        const FANMULTIRESULT* record = nullptr;
        int recordIndex = -1; // row id of this run
    };
    ChosenFan Chosen() const;
    // A chart a fan is drawn on, with its axes and series: the page's own,
    // or the one of a printed picture.
    struct FanChart {
        CCustomChart* chart = nullptr;
        PerformanceAxes axes;
        FanCurveSeries* series = nullptr;
        QXYSeries* system = nullptr;
    };
    // The page's chart, its fan series created on first use.
    FanChart ScreenChart();
    // The steps of drawing a fan.
    FanDisplay ChosenFanDisplay(const PLXFan& fan) const;
    CurveSwitches ChartSwitches() const;
    ResultCurveInput CurveInputOf(const PLXFan& fan, const FANMULTIRESULT& rec,
                                  const KeptResultParams& keys) const;
    // The fan of record `rec` on `target`; ownDuty: the duty point is the
    // record's own, else that of the run the results page lists.
    void DrawFan(const FanChart& target, PLXFan& fan, const FANMULTIRESULT& rec, const KeptResultParams& keys,
                 bool ownDuty);
    void DrawChosenDuty(PLXFan& fan, const FANMULTIRESULT& rec, const KeptResultParams& keys, bool ownDuty,
                        const ResultCurves& curves, const FanDisplay& display, FanCurveSeries& series,
                        QXYSeries& system);
    // The fan series and the system curve added to a chart.
    void AddFanSeries(CCustomChart& chart, const PerformanceAxes& axes, std::unique_ptr<FanCurveSeries>& series,
                      QXYSeries*& system, bool clickable);
    // The chart's series in their order: the seven curves, the system curve
    // (-1), the duty point and the working points.
    static std::vector<std::pair<QXYSeries*, int>> FanSeriesOrder(const FanCurveSeries& series,
                                                                  QXYSeries* system);
    std::vector<std::pair<QXYSeries*, int>> ChosenFanSeriesOrder() const;
    // The colour of a curve kind of the chosen fan.
    QColor KindColour(int kind) const;
    void ShowFanSeries(const FanChart& target);
    void FitFanAxes(const FanChart& target);
    // A new chart, in a scene of its own, with the fan of `rec` for paper.
    void DrawPrintedChart(PLXFan& fan, const FANMULTIRESULT& rec, const KeptResultParams& keys);
    // The loaded fan of the chosen record and the keys it is evaluated
    // with; null when it cannot be loaded.
    PLXFan* FanOf(const ChosenFan& chosen, KeptResultParams& keys);

    CTARVIKDoc* m_pDoc;
    const EngineCoefficients* m_pCoeffs;
    CResultGridCtrl* m_pGrid = nullptr;
    CValueTableModel* m_pModel = nullptr;
    // The run's records by row id: what the grid shows, sorts and reloads from.
    std::vector<FANMULTIRESULT> m_records;
    // The fan of the chosen row (the document's shown-fan owner names the
    // row), loaded by the row's own keys when it was chosen; the chart and
    // the values at a flow are worked out on it.
    PLXFan m_fan;
    KeptResultParams m_fanParams;
    QSplitter* m_pSplitter = nullptr; // grid | chart and values
    QGroupBox* m_pGroup = nullptr;
    QPushButton* m_pAdd = nullptr;
    QLabel* m_pCount = nullptr;
    QLabel* m_pCaption = nullptr;
    QLabel* m_pValues[8] = {};
    CCustomChart* m_pChart = nullptr;
    QChartView* m_pChartView = nullptr;
    PerformanceAxes m_axes;
    ChartPictures m_pictures;
    ChartHoverMarks* m_pHover = nullptr;
    // The chosen fan's series on the chart, kept from one fan to the next.
    std::unique_ptr<FanCurveSeries> m_pFanSeries;
    QXYSeries* m_pSystemSeries = nullptr;
    // The last printed picture's chart, in its own scene.
    std::unique_ptr<QGraphicsScene> m_pPrintScene;
    CCustomChart* m_pPrintChart = nullptr; // owned by the scene
    std::unique_ptr<FanCurveSeries> m_pPrintSeries;
}; 
