/*
 * Builds the motor-curve dialog: a point-count combo and a grid of power, efficiency and, without
 * a speed drive, speed cells beside two charts. Every cell edit goes through MarkCell, which marks
 * a refused value with the reason from Refusal. Calcola reads the grid with Rows, stops on a
 * refused cell or a repeated power through RefuseCalculation, and otherwise hands the rows to
 * MotorCurveSolver::Solve. It keeps the result in m_solution and plots the rows the solver used
 * with the point found. OK passes a positive efficiency on to the document's views.
 */
#include "ui/DlgDiagramma.h"

#include "document/TARVIKDoc.h"
#include "fandata/Language.h"
#include "fandata/NumberFormat.h"
#include "platform/Format.h"
#include "platform/MessageSink.h"
#include "ui/CustomChart.h"
#include "ui/EditHNum.h"
#include "ui/FieldColors.h"
#include "ui/TypedNumber.h"

#include <QApplication>
#include <QChartView>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPushButton>
#include <QScatterSeries>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>

namespace {

// Each column gets 20 pixels on top of this, and the grid's least width adds 80, so three columns
// give 80 + 3 × 70 = 290.
constexpr int kColumnWidth = 50;
constexpr int kAxisFontPoints = 12;

// Passes the document's language, or none when there is no document, with english handed along as
// the fallback text.
QString Text(const CTARVIKDoc* doc, int id, const char* english) {
    return TextOrEnglish(doc ? doc->Context().language : nullptr, id, english);
}

// Motor-curve cells are read as every number field reads its text; power,
// efficiency and speed are never negative.
constexpr TypedNumber kCellRule{true, false};

constexpr int kTextEfficiencyRule = 6073;
constexpr int kTextAboveZero = 190720;
constexpr int kTextRepeatedPower = 190721;

// Returns the first axis of that orientation as a value axis, or null when the chart has none or
// it is of another kind.
QValueAxis* AxisOf(const CCustomChart* chart, Qt::Orientation o) {
    const auto axes = chart->axes(o);
    return axes.isEmpty() ? nullptr : qobject_cast<QValueAxis*>(axes.first());
}

// The series must join the chart before attachAxis can bind it to the two axes that SetupChart
// added.
void Attach(CCustomChart* chart, QXYSeries* series) {
    chart->addSeries(series);
    series->attachAxis(AxisOf(chart, Qt::Horizontal));
    series->attachAxis(AxisOf(chart, Qt::Vertical));
}

} // namespace

// The grid's columns are fixed here from WithRpm, that is from the document's speed-drive choice
// when the dialog opens; the speed chart is always built, and Calcola hides it when speed is not
// part of the curve.
CDlgDiagramma::CDlgDiagramma(CTARVIKDoc* doc, QWidget* parent) : QDialog(parent), m_pDoc(doc) {
    setWindowTitle(Text(m_pDoc, 9050, "Diagramma motore"));

    auto* root = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    root->addLayout(left);

    auto* countRow = new QHBoxLayout;
    countRow->addWidget(new QLabel(Text(m_pDoc, 9051, "Numero punti curve"), this));
    m_pCount = new QComboBox(this);
    m_pCount->setObjectName(QStringLiteral("c1054"));
    // Item index i stands for i + kMinPoints points, the mapping OnPointCountChange reads back:
    // index 0 is 4 rows and index 4 is 8.
    for (int n = kMinPoints; n <= kMaxPoints; ++n)
        m_pCount->addItem(QString::number(n));
    countRow->addWidget(m_pCount);
    left->addLayout(countRow);

    m_pGrid = new QTableWidget(this);
    m_pGrid->setObjectName(QStringLiteral("points"));
    QStringList headers{QStringLiteral("pot [kW]"), QStringLiteral("eff [%]")};
    if (WithRpm())
        headers << QStringLiteral("RPM");
    m_pGrid->setColumnCount(static_cast<int>(headers.size()));
    m_pGrid->setHorizontalHeaderLabels(headers);
    for (int c = 0; c < m_pGrid->columnCount(); ++c)
        m_pGrid->setColumnWidth(c, kColumnWidth + 20);
    m_pGrid->verticalHeader()->setDefaultSectionSize(24);
    m_pGrid->setMinimumSize(QSize(80 + m_pGrid->columnCount() * (kColumnWidth + 20), 230));
    left->addWidget(m_pGrid, 1);

    auto* calc = new QPushButton(Text(m_pDoc, 9052, "Calcola"), this);
    calc->setObjectName(QStringLiteral("c3"));
    left->addWidget(calc);
    auto* effRow = new QHBoxLayout;
    effRow->addWidget(new QLabel(Text(m_pDoc, 9053, "Efficienza"), this));
    m_pEfficiency = new QLineEdit(this);
    m_pEfficiency->setObjectName(QStringLiteral("c1167"));
    m_pEfficiency->setReadOnly(true);
    effRow->addWidget(m_pEfficiency);
    left->addLayout(effRow);
    m_pResult = new QLabel(this);
    m_pResult->setObjectName(QStringLiteral("c1166"));
    m_pResult->setWordWrap(true);
    left->addWidget(m_pResult);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("c1"));
    ok->setDefault(true);
    left->addWidget(ok);

    auto* charts = new QVBoxLayout;
    root->addLayout(charts, 1);
    m_pEffChart = new CCustomChart;
    m_pRpmChart = new CCustomChart;
    SetupChart(m_pEffChart, QStringLiteral("pot [kW]"), QStringLiteral("eff [%]"));
    SetupChart(m_pRpmChart, QStringLiteral("pot [kW]"), QStringLiteral("RPM"));
    m_pEffView = new QChartView(m_pEffChart, this);
    m_pRpmView = new QChartView(m_pRpmChart, this);
    m_pEffView->setObjectName(QStringLiteral("c1141"));
    m_pRpmView->setObjectName(QStringLiteral("c1140"));
    for (QChartView* view : {m_pEffView, m_pRpmView}) {
        view->setRenderHint(QPainter::Antialiasing);
        view->setMinimumSize(420, 230);
        charts->addWidget(view);
    }

    connect(calc, &QPushButton::clicked, this, &CDlgDiagramma::OnCalcola);
    connect(ok, &QPushButton::clicked, this, &CDlgDiagramma::OnOK);
    // activated fires only on the user's choice, so the setCurrentIndex(0) below does not rebuild
    // the grid again.
    connect(m_pCount, &QComboBox::activated, this, &CDlgDiagramma::OnPointCountChange);
    connect(m_pGrid, &QTableWidget::itemChanged, this, &CDlgDiagramma::MarkCell);

    SetRowCount(kMinPoints);
    m_pCount->setCurrentIndex(0);
}

CDlgDiagramma::~CDlgDiagramma() = default;

// Speed is part of the curve only with a document whose speed-drive choice is index 0; without a
// document the grid has two columns.
bool CDlgDiagramma::WithRpm() const {
    return m_pDoc && m_pDoc->m_erp.m_nErpSpeedDrive == 0;
}

// The axes are parented to the chart and outlive each calculation, since ClearChart removes series
// only. Titles are 12 points and labels 9, and %g shows 1500 as 1500.
void CDlgDiagramma::SetupChart(CCustomChart* chart, const QString& xTitle, const QString& yTitle) {
    chart->legend()->hide();
    auto* x = new QValueAxis(chart);
    auto* y = new QValueAxis(chart);
    x->setTitleText(xTitle);
    y->setTitleText(yTitle);
    for (QValueAxis* axis : {x, y}) {
        QFont font = axis->labelsFont();
        font.setPointSize(kAxisFontPoints);
        axis->setTitleFont(font);
        font.setPointSize(kAxisFontPoints - 3);
        axis->setLabelsFont(font);
        axis->setLabelFormat(QStringLiteral("%g"));
    }
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
}

// QChart::removeAllSeries also deletes the series, so no series pointer from an earlier
// calculation may be used after this.
void CDlgDiagramma::ClearChart(CCustomChart* chart) {
    chart->removeAllSeries();
}

// Fits both axes to the bounding box of every point of every XY series, rounds them with
// applyNiceNumbers and then tells the chart its scale changed; with no points, the old ranges
// stay.
void CDlgDiagramma::FitAxes(CCustomChart* chart) {
    double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    bool any = false;
    for (QAbstractSeries* s : chart->series())
        if (auto* xy = qobject_cast<QXYSeries*>(s))
            for (const QPointF& p : xy->points()) {
                if (!any) {
                    x0 = x1 = p.x();
                    y0 = y1 = p.y();
                    any = true;
                }
                x0 = std::min(x0, p.x());
                x1 = std::max(x1, p.x());
                y0 = std::min(y0, p.y());
                y1 = std::max(y1, p.y());
            }
    if (!any)
        return;
    // The margins are 8 % of the power span and 10 % of the value span, and a single value gets at
    // least 1 on each side. Powers 2 to 10 give dx = 0.64 and a range of 1.36 to 10.64 before
    // rounding; a single power of 5 gives 4 to 6.
    const double dx = x1 > x0 ? (x1 - x0) * 0.08 : std::max(1.0, std::abs(x0) * 0.1);
    const double dy = y1 > y0 ? (y1 - y0) * 0.1 : std::max(1.0, std::abs(y0) * 0.05);
    if (QValueAxis* x = AxisOf(chart, Qt::Horizontal)) {
        // Power never starts below 0; the vertical axis may.
        x->setRange(std::max(0.0, x0 - dx), x1 + dx);
        x->applyNiceNumbers();
    }
    if (QValueAxis* y = AxisOf(chart, Qt::Vertical)) {
        y->setRange(y0 - dy, y1 + dy);
        y->applyNiceNumbers();
    }
    chart->OnScaleChanged();
}

// Emptying the grid first drops every old row with its items, so changing the count also wipes all
// typed values. Each new cell then gets an item so that item() and SetCell find one.
void CDlgDiagramma::SetRowCount(int rows) {
    m_pGrid->setRowCount(0);
    m_pGrid->setRowCount(rows);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < m_pGrid->columnCount(); ++c)
            m_pGrid->setItem(r, c, new QTableWidgetItem);
}

void CDlgDiagramma::SetCell(int row, int column, const QString& text) {
    if (QTableWidgetItem* item = m_pGrid->item(row, column))
        item->setText(text);
}

// The column check gives no speed on a two-column grid; for other cells, Read gives no value for
// empty or refused text.
std::optional<double> CDlgDiagramma::CellValue(int row, int column) const {
    const QTableWidgetItem* item = column < m_pGrid->columnCount() ? m_pGrid->item(row, column) : nullptr;
    return item ? kCellRule.Read(item->text(), m_pGrid->locale()) : std::nullopt;
}

// There is one entry per grid row, blank rows included and in grid order, so an entry's index is
// the row number that the solver's usedRows refers back to.
std::vector<MotorCurveRow> CDlgDiagramma::Rows() const {
    std::vector<MotorCurveRow> rows;
    for (int r = 0; r < m_pGrid->rowCount(); ++r)
        rows.push_back({CellValue(r, ColPower), CellValue(r, ColEfficiency), CellValue(r, ColRpm)});
    return rows;
}

QTableWidgetItem* CDlgDiagramma::FirstRefusedCell() const {
    for (int r = 0; r < m_pGrid->rowCount(); ++r)
        for (int c = 0; c < m_pGrid->columnCount(); ++c)
            if (QTableWidgetItem* item = m_pGrid->item(r, c); item && !Refusal(item).isEmpty())
                return item;
    return nullptr;
}

QString CDlgDiagramma::EfficiencyRuleText(const CTARVIKDoc* doc) {
    return Text(doc, kTextEfficiencyRule, "The motor efficiency must lie between 1 and 99 %.");
}

// The checks run in order: text the number rule refuses, then text that yields no value (left
// unmarked, not refused), then the column's own range. Power and speed share one message.
QString CDlgDiagramma::Refusal(const QTableWidgetItem* item) const {
    if (kCellRule.Refuses(item->text(), m_pGrid->locale()))
        return CEditHNum::RefusedText();
    const std::optional<double> value = kCellRule.Read(item->text(), m_pGrid->locale());
    if (!value)
        return QString();
    switch (item->column()) {
    case ColPower:
        return MotorCurve::IsPower(*value)
                   ? QString()
                   : Text(m_pDoc, kTextAboveZero,
                          "The power and the speed of a curve point must be above 0.");
    case ColEfficiency:
        return MotorCurve::IsEfficiency(*value) ? QString() : EfficiencyRuleText(m_pDoc);
    case ColRpm:
        return MotorCurve::IsRpm(*value) ? QString()
                                         : Text(m_pDoc, kTextAboveZero,
                                                "The power and the speed of a curve point must be above 0.");
    default:
        return QString();
    }
}

void CDlgDiagramma::MarkCell(QTableWidgetItem* item) {
    // Marked as a refused number field is: a red tint and the reason.
    if (const QString why = Refusal(item); !why.isEmpty()) {
        const FieldColors colors = FieldColors::Refused(
            {m_pGrid->palette().color(QPalette::Base), m_pGrid->palette().color(QPalette::Text)});
        item->setBackground(colors.background);
        item->setForeground(colors.text);
        item->setToolTip(why);
    } else {
        // Clearing the role data instead of setting colours lets the cell follow the grid's
        // palette again.
        item->setData(Qt::BackgroundRole, QVariant());
        item->setData(Qt::ForegroundRole, QVariant());
        item->setToolTip(QString());
    }
}

// Rebuilds the grid and discards every typed value; for example, index 2 gives 6 rows.
void CDlgDiagramma::OnPointCountChange() {
    SetRowCount(m_pCount->currentIndex() + kMinPoints);
}

// The document stores the efficiency as a fraction and it is shown times 100; without a document
// it is 0.
void CDlgDiagramma::UpdateData() {
    const double eff = m_pDoc ? m_pDoc->m_erp.m_dErpMotorEfficiency : 0;
    m_pEfficiency->setText(QString::number(RoundTo(eff * 100, 2), 'g', 15));
}

// Refused cells are reported before curve faults, and both stop the calculation before the charts
// are touched. Of the faults FirstFault reports, only a repeated power stops it here.
void CDlgDiagramma::OnCalcola() {
    if (!m_pDoc)
        return;
    if (QTableWidgetItem* refused = FirstRefusedCell()) {
        RefuseCalculation(refused, Refusal(refused));
        return;
    }
    const bool withRpm = WithRpm();
    const std::vector<MotorCurveRow> rows = Rows();
    // Two points of one power are no curve: which of them holds is unknown.
    if (const MotorCurveFault fault = MotorCurve::FirstFault(rows, withRpm);
        fault.kind == MotorCurveFault::RepeatedPower) {
        QTableWidgetItem* power = m_pGrid->item(fault.row, ColPower);
        RefuseCalculation(power,
                          Text(m_pDoc, kTextRepeatedPower,
                               "Two points of the curve have the same power, %1 kW: each point needs a "
                               "power of its own.")
                              .arg(power->text().trimmed()));
        return;
    }
    // Because clearing deletes the previous series, new ones are made each time; the speed chart
    // gets a series only when the grid has a speed column.
    ClearChart(m_pEffChart);
    ClearChart(m_pRpmChart);
    auto* eff = new QLineSeries;
    eff->setName(QStringLiteral("Eff"));
    eff->setPointsVisible(true);
    Attach(m_pEffChart, eff);
    QLineSeries* rpm = nullptr;
    if (withRpm) {
        rpm = new QLineSeries;
        rpm->setName(QStringLiteral("Rpm"));
        rpm->setPointsVisible(true);
        Attach(m_pRpmChart, rpm);
    }
    m_pRpmView->setVisible(withRpm);

    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_solution = MotorCurveSolver::Solve(*m_pDoc, rows);
    QApplication::restoreOverrideCursor();

    // Only the rows used by the solver's first search are drawn. Their cells are dereferenced, so
    // usedRows must name rows whose power, efficiency and, when drawn, speed all hold values.
    for (int r : m_solution.firstSearch.usedRows) {
        const MotorCurveRow& row = rows[static_cast<size_t>(r)];
        eff->append(*row.power, *row.efficiency);
        if (rpm)
            rpm->append(*row.power, *row.rpm);
    }

    if (m_solution.ok) {
        auto* found = new QScatterSeries;
        found->setMarkerSize(11);
        found->append(m_solution.pm, m_solution.motorEfficiency * 100);
        Attach(m_pEffChart, found);
        if (rpm) {
            auto* foundRpm = new QScatterSeries;
            foundRpm->setMarkerSize(11);
            foundRpm->append(m_solution.pm, m_solution.rpm);
            Attach(m_pRpmChart, foundRpm);
        }
        // Speed prints as 0 when there is no speed column, and the transmission efficiency is
        // printed as the document stores it.
        m_pResult->setText(QFormat(
            "RPM = %.0f; Pm=%.3f[kW]; etaM = %.1f[%%]; etaT = %.1f", withRpm ? m_solution.rpm : 0.0,
            m_solution.pm, m_solution.motorEfficiency * 100, m_pDoc->m_erp.m_dErpTransmissionEfficiency));
    } else {
        // Nothing found: an earlier result line would mislead.
        m_pResult->clear();
    }
    // The axes are fitted only after every series, the found point included, is attached.
    FitAxes(m_pEffChart);
    FitAxes(m_pRpmChart);
    UpdateData();
}

// Needs a document, since every caller returns earlier without one. Writing efficiency 0 also
// keeps OnOK from announcing the motor.
void CDlgDiagramma::RefuseCalculation(QTableWidgetItem* refused, const QString& why) {
    // Nothing is worked out from a cell that holds no number or a value no
    // motor has, nor from two points of one power: no point found, so no
    // motor efficiency either, rather than one of an earlier curve.
    ClearChart(m_pEffChart);
    ClearChart(m_pRpmChart);
    m_solution = MotorCurveSolution();
    m_pResult->clear();
    m_pDoc->SetErpMotorEfficiency(0);
    UpdateData();
    ShowMessageTo(m_pDoc->Context().messages, why);
    // The refused cell becomes current and opens for editing so it can be corrected at once.
    m_pGrid->setCurrentItem(refused);
    m_pGrid->editItem(refused);
}

// Only a positive efficiency is announced to the views, but the dialog closes either way.
void CDlgDiagramma::OnOK() {
    if (m_pDoc && m_pDoc->m_erp.m_dErpMotorEfficiency > 0)
        m_pDoc->UpdateAllViews(HINT_MOTOR_ACCEPTED);
    accept();
}
