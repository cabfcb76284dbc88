#pragma once

#include "document/MotorCurveSolver.h"

#include <QDialog>
#include <optional>
#include <vector>

class CCustomChart;
class CTARVIKDoc;
class QChartView;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;
class QValueAxis;

// The motor curve of the ErP check: the user types 4 to 8 points of the
// motor's efficiency (and, without a speed drive, speed) against its power;
// Calcola finds the motor efficiency at the power the fan needs, iterating
// the fan's speed to the motor's when there is no speed drive, and draws
// both curves with the point found. OK with an efficiency found asks the
// comparison page to add the fan at that point (HINT_MOTOR_ACCEPTED).
class CDlgDiagramma : public QDialog {
    Q_OBJECT
public:
    static constexpr int kMinPoints = 4;
    static constexpr int kMaxPoints = 8;
    // Columns of the points grid.
    enum Column { ColPower = 0, ColEfficiency = 1, ColRpm = 2 };

    explicit CDlgDiagramma(CTARVIKDoc* doc, QWidget* parent = nullptr);
    ~CDlgDiagramma() override;

    QTableWidget* Grid() const { return m_pGrid; }
    QComboBox* PointCount() const { return m_pCount; }
    QLineEdit* EfficiencyEdit() const { return m_pEfficiency; }
    QLabel* ResultLabel() const { return m_pResult; }
    CCustomChart* EfficiencyChart() const { return m_pEffChart; }
    CCustomChart* SpeedChart() const { return m_pRpmChart; }
    QChartView* SpeedChartView() const { return m_pRpmView; }
    const MotorCurveSolution& LastSolution() const { return m_solution; }

    // The grid's rows as typed: an empty or refused cell is absent.
    std::vector<MotorCurveRow> Rows() const;
    // The first cell (row by row) whose text is no number, or a number
    // outside its column's rule (MotorCurve::IsPower, IsEfficiency, IsRpm);
    // null when none. Calcola computes nothing while there is one.
    QTableWidgetItem* FirstRefusedCell() const;
    // What is said of a motor efficiency outside 1 to 99 %, here and in the
    // ErP dialog.
    static QString EfficiencyRuleText(const CTARVIKDoc* doc);
    // Types a value into a cell (tests and the demo).
    void SetCell(int row, int column, const QString& text);

public slots:
    void OnCalcola();
    void OnPointCountChange();
    void OnOK();

private:
    bool WithRpm() const;
    std::optional<double> CellValue(int row, int column) const;
    // Why a cell's text is refused; empty when it is not.
    QString Refusal(const QTableWidgetItem* item) const;
    void MarkCell(QTableWidgetItem* item);
    void RefuseCalculation(QTableWidgetItem* refused, const QString& why);
    void SetRowCount(int rows);
    void UpdateData();
    static void SetupChart(CCustomChart* chart, const QString& xTitle, const QString& yTitle);
    static void ClearChart(CCustomChart* chart);
    static void FitAxes(CCustomChart* chart);

    CTARVIKDoc* m_pDoc;
    QTableWidget* m_pGrid = nullptr;
    CCustomChart* m_pEffChart = nullptr;
    CCustomChart* m_pRpmChart = nullptr;
    QChartView* m_pEffView = nullptr;
    QChartView* m_pRpmView = nullptr;
    QComboBox* m_pCount = nullptr;
    QLineEdit* m_pEfficiency = nullptr;
    QLabel* m_pResult = nullptr;
    MotorCurveSolution m_solution;
};
