#pragma once

#include "document/KeptResult.h"
#include "fandata/FanMultiResult.h"
#include "fandata/VentolaCentrifuga.h"
#include "ui/FanCurveSeries.h"
#include "ui/PerformanceAxes.h"
#include "ui/ResultGridColumns.h"

#include <QPointF>
#include <QString>
#include <QWidget>
#include <memory>
#include <vector>

class CCustomAxisY;
class CCustomChart;
class CCustomYAxisBase;
class CResultGridCtrl;
class CTARVIKDoc;
class CValueTableModel;
class ChartHoverMarks;
class ChartImageFolder;
class QChartView;
class QGroupBox;
class QLabel;
class QPushButton;
class QSplitter;
class QValueAxis;
class QXYSeries;
struct EngineCoefficients;

// The selection-results page of the main form: every result of the last
// selection run in a sortable grid, the curves of the chosen fan in a chart,
// and the ticked rows appended to the document's comparison list. It reads
// and writes the document's fields directly and reacts only to update hints.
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

    // Grid refill (results hint), row choice, ticked rows to the comparison
    // list, and reset.
    void FillGrid();
    void OnGridSelChanged();
    void OnAddToComparison();
    void DrawChosenFan();
    void Reset();
    // The fan's values at a flow (display units) chosen on the chart.
    void ShowValuesAtFlow(double q);
    // Writes the chart image for printing into the page's private folder;
    // false (after the message) when it cannot.
    bool SaveChartImage();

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
    QString SoundTitle() const;
    void ClearValueLabels();
    void ClearChart();
    // No row is chosen: the values, the chart and the choice are cleared.
    void ClearChoice();
    void SetHeaders(bool withUnits);
    void SetAxisTitles();
    void FitColumns();
    // Appends the result of a row id to the comparison list.
    void AppendToComparison(int id);

    // The fan the chart and the values at a flow are worked out for: a
    // comparison result while the comparison page asked for one, else the
    // record of the chosen row. record is null when there is neither.
    struct ChosenFan {
        const FANMULTIRESULT* record = nullptr;
        bool fromComparison = false;
        int recordIndex = -1; // kept-result index, or row id of this run
    };
    ChosenFan Chosen() const;
    // The steps of drawing the chosen fan.
    PerformanceAxes Axes() const;
    FanDisplay ChosenFanDisplay(const PLXFan& fan) const;
    CurveSwitches ChartSwitches() const;
    ResultCurveInput CurveInputOf(const PLXFan& fan, const FANMULTIRESULT& rec,
                                  const KeptResultParams& keys) const;
    void DrawChosenDuty(PLXFan& fan, const FANMULTIRESULT& rec, const KeptResultParams& keys, bool kept,
                        const ResultCurves& curves, const FanDisplay& display, FanCurveSeries& series,
                        QXYSeries& system);
    void CreateChosenFanSeries();
    // The chart's series in their order: the seven curves, the system curve
    // (-1), the duty point and the working points.
    std::vector<std::pair<QXYSeries*, int>> ChosenFanSeriesOrder() const;
    // The colour of a curve kind of the chosen fan.
    QColor KindColour(int kind) const;
    void ShowChosenFanSeries();
    void FitChosenFanAxes(const FanCurveSeries& series, const QXYSeries& system);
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
    QValueAxis* m_pAxisX = nullptr;
    CCustomYAxisBase* m_pAxisPressure = nullptr;
    CCustomYAxisBase* m_pAxisPower = nullptr;
    CCustomAxisY* m_pAxisSound = nullptr;
    CCustomAxisY* m_pAxisEfficiency = nullptr;
    std::unique_ptr<ChartImageFolder> m_pImages;
    ChartHoverMarks* m_pHover = nullptr;
    // The chosen fan's series on the chart, kept from one fan to the next.
    std::unique_ptr<FanCurveSeries> m_pFanSeries;
    QXYSeries* m_pSystemSeries = nullptr;
};
