// The motor-curve dialog, offscreen: the points grid, the calculation with
// and without a speed drive, the charts and what OK sends.

#include "ui/DlgDiagramma.h"
#include "document/TARVIKDoc.h"
#include "platform/RecordingMessageSink.h"
#include "ui/CustomChart.h"
#include "ui/EditHNum.h"

#include <QChartView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTableWidget>
#include <QXYSeries>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

class MotorCurveDialog : public ::testing::Test {
protected:
    void SetUp() override {
        doc.m_erp.m_dErpBestPower = 1.5;
        doc.m_erp.m_nErpTransmission = 0;
        QObject::connect(&doc, &CTARVIKDoc::UpdateHint, [this](int hint) { hints.push_back(hint); });
    }
    static void Type(CDlgDiagramma& d, const std::vector<std::vector<const char*>>& rows) {
        for (int r = 0; r < static_cast<int>(rows.size()); ++r)
            for (int c = 0; c < static_cast<int>(rows[static_cast<size_t>(r)].size()); ++c)
                d.SetCell(r, c, QString::fromUtf8(rows[static_cast<size_t>(r)][static_cast<size_t>(c)]));
    }
    static QList<QPointF> Points(CCustomChart* chart, int series) {
        const auto list = chart->series();
        auto* xy = series < list.size() ? qobject_cast<QXYSeries*>(list[series]) : nullptr;
        return xy ? xy->points() : QList<QPointF>();
    }

    CTARVIKDoc doc;
    std::vector<int> hints;
};

TEST_F(MotorCurveDialog, PointCountSetsTheEmptyRows) {
    doc.m_erp.m_nErpSpeedDrive = 0;
    CDlgDiagramma d(&doc);
    EXPECT_EQ(d.Grid()->rowCount(), 4);
    EXPECT_EQ(d.Grid()->columnCount(), 3);
    EXPECT_EQ(d.Grid()->horizontalHeaderItem(2)->text(), "RPM");
    d.SetCell(0, 0, "1");
    d.PointCount()->setCurrentIndex(2);
    emit d.PointCount()->activated(2);
    EXPECT_EQ(d.Grid()->rowCount(), 6);
    for (const MotorCurveRow& row : d.Rows())
        EXPECT_FALSE(row.power || row.efficiency || row.rpm);
    d.PointCount()->setCurrentIndex(4);
    emit d.PointCount()->activated(4);
    EXPECT_EQ(d.Grid()->rowCount(), 8);
}

TEST_F(MotorCurveDialog, WithASpeedDriveInterpolatesTheEfficiency) {
    doc.m_erp.m_nErpSpeedDrive = 1;
    CDlgDiagramma d(&doc);
    ASSERT_EQ(d.Grid()->columnCount(), 2);
    Type(d, {{"1", "80"}, {"2", "84"}, {"3", "86"}});
    d.show();
    d.OnCalcola();
    // (1, 80)-(2, 84) at 1.5 kW: 82 %.
    EXPECT_NEAR(doc.m_erp.m_dErpMotorEfficiency, 0.82, 1e-12);
    EXPECT_EQ(d.EfficiencyEdit()->text(), "82");
    EXPECT_EQ(d.ResultLabel()->text(), "RPM = 0; Pm=1.500[kW]; etaM = 82.0[%]; etaT = 1.0");
    EXPECT_FALSE(d.SpeedChartView()->isVisible());
    EXPECT_EQ(Points(d.EfficiencyChart(), 0), (QList<QPointF>{{1, 80}, {2, 84}, {3, 86}}));
    EXPECT_EQ(Points(d.EfficiencyChart(), 1), (QList<QPointF>{{1.5, 82}}));
    EXPECT_TRUE(hints.empty());
    d.OnOK();
    EXPECT_EQ(hints, (std::vector<int>{HINT_MOTOR_ACCEPTED}));
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

TEST_F(MotorCurveDialog, EmptyEfficiencyRowIsNeitherUsedNorDrawn) {
    doc.m_erp.m_nErpSpeedDrive = 1;
    CDlgDiagramma d(&doc);
    Type(d, {{"1", "80"}, {"1.4", ""}, {"2", "84"}, {"3", "86"}});
    d.OnCalcola();
    EXPECT_EQ(Points(d.EfficiencyChart(), 0), (QList<QPointF>{{1, 80}, {2, 84}, {3, 86}}));
    EXPECT_NEAR(doc.m_erp.m_dErpMotorEfficiency, 0.82, 1e-12);
}

TEST_F(MotorCurveDialog, PointsAllAboveGiveNoEfficiencyAndOkSendsNothing) {
    doc.m_erp.m_nErpSpeedDrive = 1;
    doc.m_erp.m_dErpMotorEfficiency = 0.9;
    CDlgDiagramma d(&doc);
    Type(d, {{"2", "84"}, {"3", "86"}, {"4", "87"}, {"5", "88"}});
    d.OnCalcola();
    EXPECT_EQ(doc.m_erp.m_dErpMotorEfficiency, 0);
    EXPECT_EQ(d.EfficiencyEdit()->text(), "0");
    EXPECT_TRUE(d.ResultLabel()->text().isEmpty());
    d.OnOK();
    EXPECT_TRUE(hints.empty());
}

TEST_F(MotorCurveDialog, WithoutASpeedDriveTheSpeedFollowsTheMotor) {
    // The fan: 1.5 kW at 1400 rpm, power with the cube of the speed.
    doc.m_erp.m_nErpSpeedDrive = 0;
    doc.m_arrResults.resize(1);
    doc.m_arrResults[0][FMR_SPEED] = 1400.0;
    doc.m_shown.SetCurrent(0);
    QObject::connect(&doc, &CTARVIKDoc::UpdateHint, [this](int hint) {
        if (hint == HINT_MOTOR_RPM)
            doc.m_erp.m_dErpBestPower = 1.5 * std::pow(doc.m_arrResults[0][FMR_SPEED].toDouble() / 1400, 3);
    });
    CDlgDiagramma d(&doc);
    d.PointCount()->setCurrentIndex(1);
    emit d.PointCount()->activated(1);
    ASSERT_EQ(d.Grid()->rowCount(), 5);
    Type(d, {{"0.75", "76", "1470"},
             {"1.5", "80", "1440"},
             {"2.2", "82", "1420"},
             {"3", "83", "1400"},
             {"4", "84", "1380"}});
    d.show();
    d.OnCalcola();
    const MotorCurveSolution& s = d.LastSolution();
    ASSERT_TRUE(s.ok);
    // Fixed point: on (1.5, 1440)-(2.2, 1420) the motor turns at
    // n = 1440 - (P - 1.5) x 20 / 0.7 and the fan needs 1.5 (n / 1400)^3:
    // n = 1436.55 rpm, P = 1.6206 kW, efficiency 80 + 0.1206 x 2 / 0.7 = 80.345 %.
    EXPECT_NEAR(s.rpm, 1436.55, 0.02);
    EXPECT_NEAR(s.pm, 1.6206, 0.0005);
    EXPECT_NEAR(doc.m_erp.m_dErpMotorEfficiency, 0.80345, 0.00002);
    EXPECT_EQ(doc.m_arrResults[0][FMR_SPEED].toDouble(), 1400.0);
    EXPECT_EQ(std::count(hints.begin(), hints.end(), int(HINT_MOTOR_RPM_FINAL)), 1);
    EXPECT_TRUE(d.SpeedChartView()->isVisible());
    EXPECT_EQ(Points(d.SpeedChart(), 0).size(), 5);
    ASSERT_EQ(Points(d.SpeedChart(), 1).size(), 1);
    EXPECT_NEAR(Points(d.SpeedChart(), 1)[0].y(), s.rpm, 1e-9);
    EXPECT_TRUE(d.ResultLabel()->text().startsWith("RPM = 1437; Pm=1.621[kW]; etaM = 80.3[%]"));
}

} // namespace

namespace {

// Cells are read as every number field reads its text, in the interface
// language: what that rule refuses is marked and said, and Calcola works out
// nothing from it. "inf" put NaN into the project's motor efficiency and an
// English "1,500" was read as 1.5.
class MotorCurveCells : public MotorCurveDialog {
protected:
    void SetUp() override {
        MotorCurveDialog::SetUp();
        DocumentContext c;
        c.messages = &messages;
        sinkDoc = std::make_unique<CTARVIKDoc>(c);
        sinkDoc->m_erp.m_dErpBestPower = 1.5;
        sinkDoc->m_erp.m_nErpSpeedDrive = 1;
        QObject::connect(sinkDoc.get(), &CTARVIKDoc::UpdateHint, [this](int hint) { hints.push_back(hint); });
    }
    void TearDown() override { QLocale::setDefault(saved); }

    RecordingMessageSink messages;
    std::unique_ptr<CTARVIKDoc> sinkDoc;
    const QLocale saved;
};

TEST_F(MotorCurveCells, RefusedTextIsMarkedSaidAndNeverComputed) {
    struct Case {
        QLocale::Language language;
        const char* power; // typed in the row between (1, 80) and (2, 84)
    };
    for (const Case& c :
         {Case{QLocale::English, "inf"}, Case{QLocale::English, "nan"}, Case{QLocale::English, "1e0"},
          Case{QLocale::English, "1,500"}, Case{QLocale::Italian, "1.500,0"}, Case{QLocale::English, "1.5x"},
          Case{QLocale::English, "-1.5"}}) {
        SCOPED_TRACE(c.power);
        QLocale::setDefault(QLocale(c.language));
        messages.Clear();
        sinkDoc->m_erp.m_dErpMotorEfficiency = 0.7; // from an earlier curve
        CDlgDiagramma d(sinkDoc.get());
        Type(d, {{"1", "80"}, {c.power, "90"}, {"2", "84"}});
        QTableWidgetItem* cell = d.Grid()->item(1, CDlgDiagramma::ColPower);
        EXPECT_EQ(d.FirstRefusedCell(), cell);
        EXPECT_EQ(cell->toolTip(), CEditHNum::RefusedText());
        EXPECT_FALSE(d.Rows()[1].power.has_value());
        d.OnCalcola();
        EXPECT_EQ(messages.Texts(), QStringList{CEditHNum::RefusedText()});
        EXPECT_EQ(sinkDoc->m_erp.m_dErpMotorEfficiency, 0);
        EXPECT_FALSE(d.LastSolution().ok);
        EXPECT_TRUE(d.ResultLabel()->text().isEmpty());
        d.OnOK();
        EXPECT_TRUE(hints.empty());
    }
}

TEST_F(MotorCurveCells, NumbersOfTheInterfaceLanguageAreRead) {
    struct Case {
        QLocale::Language language;
        const char* power;
        const char* efficiency;
    };
    // (1, 80)-(2, 84) at 1.5 kW: 82 %, whichever separator the language takes.
    for (const Case& c : {Case{QLocale::English, "1", "80"}, Case{QLocale::Italian, "1,0", "80,0"},
                          Case{QLocale::Italian, " 1.0 ", "80"}}) {
        SCOPED_TRACE(c.power);
        QLocale::setDefault(QLocale(c.language));
        messages.Clear();
        CDlgDiagramma d(sinkDoc.get());
        Type(d, {{c.power, c.efficiency}, {"2", "84"}});
        EXPECT_EQ(d.FirstRefusedCell(), nullptr);
        EXPECT_TRUE(d.Grid()->item(0, 0)->toolTip().isEmpty());
        d.OnCalcola();
        EXPECT_TRUE(messages.Texts().isEmpty());
        EXPECT_NEAR(sinkDoc->m_erp.m_dErpMotorEfficiency, 0.82, 1e-12);
    }
}

// A mended cell loses its mark.
TEST_F(MotorCurveCells, MendedCellIsNoLongerMarked) {
    QLocale::setDefault(QLocale(QLocale::English));
    CDlgDiagramma d(sinkDoc.get());
    d.SetCell(0, 0, "inf");
    ASSERT_FALSE(d.Grid()->item(0, 0)->toolTip().isEmpty());
    d.SetCell(0, 0, "1.5");
    EXPECT_TRUE(d.Grid()->item(0, 0)->toolTip().isEmpty());
    EXPECT_EQ(d.FirstRefusedCell(), nullptr);
}

} // namespace

namespace {

// A point's efficiency obeys the rule of a typed motor efficiency (1 to
// 99 %), its power and speed are above 0: a cell outside is marked with its
// rule, and Calcola says the rule and works out nothing. Points of 150 %
// gave "etaM = 150.0 %" and a passing sheet.
TEST_F(MotorCurveCells, ImpossiblePointsAreMarkedSaidAndNeverComputed) {
    struct Case {
        const char* what;
        int speedDrive;
        std::vector<std::vector<const char*>> rows;
        int row, column; // the cell refused
    } cases[] = {
        {"efficiency 150 %", 1, {{"1", "150"}, {"2", "150"}}, 0, CDlgDiagramma::ColEfficiency},
        {"efficiency 99.5 %", 1, {{"1", "80"}, {"2", "99.5"}}, 1, CDlgDiagramma::ColEfficiency},
        {"efficiency 0 %", 1, {{"1", "0"}, {"2", "84"}}, 0, CDlgDiagramma::ColEfficiency},
        {"power 0", 1, {{"0", "70"}, {"2", "84"}}, 0, CDlgDiagramma::ColPower},
        {"speed 0", 0, {{"1", "80", "1450"}, {"2", "84", "0"}}, 1, CDlgDiagramma::ColRpm},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QLocale::setDefault(QLocale(QLocale::English));
        messages.Clear();
        sinkDoc->m_erp.m_nErpSpeedDrive = static_cast<int16_t>(c.speedDrive);
        sinkDoc->m_erp.m_dErpMotorEfficiency = 0.7; // from an earlier curve
        CDlgDiagramma d(sinkDoc.get());
        Type(d, c.rows);
        QTableWidgetItem* cell = d.Grid()->item(c.row, c.column);
        EXPECT_EQ(d.FirstRefusedCell(), cell);
        EXPECT_FALSE(cell->toolTip().isEmpty());
        d.OnCalcola();
        ASSERT_EQ(messages.Texts().size(), 1);
        EXPECT_EQ(messages.Texts().front(), cell->toolTip());
        EXPECT_EQ(sinkDoc->m_erp.m_dErpMotorEfficiency, 0);
        EXPECT_FALSE(d.LastSolution().ok);
        EXPECT_TRUE(d.ResultLabel()->text().isEmpty());
        EXPECT_EQ(d.Grid()->currentItem(), cell);
        d.OnOK();
        EXPECT_TRUE(hints.empty());
    }
}

// Points are used in order of power, whatever the order they were typed
// in: rows 3, 1, 2 and 0.5 kW give at 1.5 kW the value between 1 and 2 kW,
// 82 %, not 76.4 % between 0.5 and 3 kW; the curve is drawn along the power.
TEST_F(MotorCurveCells, PointsAreTakenInOrderOfPower) {
    QLocale::setDefault(QLocale(QLocale::English));
    CDlgDiagramma d(sinkDoc.get());
    Type(d, {{"3", "86"}, {"1", "80"}, {"2", "84"}, {"0.5", "70"}});
    d.OnCalcola();
    EXPECT_TRUE(messages.Texts().isEmpty());
    EXPECT_NEAR(sinkDoc->m_erp.m_dErpMotorEfficiency, 0.82, 1e-12);
    EXPECT_EQ(Points(d.EfficiencyChart(), 0), (QList<QPointF>{{0.5, 70}, {1, 80}, {2, 84}, {3, 86}}));
}

// Two points of one power are no curve: the second is refused with a word,
// where the later one silently won.
TEST_F(MotorCurveCells, RepeatedPowerIsRefusedWithAWord) {
    QLocale::setDefault(QLocale(QLocale::English));
    sinkDoc->m_erp.m_dErpMotorEfficiency = 0.7;
    CDlgDiagramma d(sinkDoc.get());
    Type(d, {{"1", "80"}, {"2", "84"}, {"3", "86"}, {"2.0", "85"}});
    d.OnCalcola();
    ASSERT_EQ(messages.Texts().size(), 1);
    EXPECT_TRUE(messages.Texts().front().contains("2")) << messages.Texts().front().toStdString();
    EXPECT_EQ(sinkDoc->m_erp.m_dErpMotorEfficiency, 0);
    EXPECT_FALSE(d.LastSolution().ok);
    EXPECT_EQ(d.Grid()->currentItem(), d.Grid()->item(3, CDlgDiagramma::ColPower));
    d.OnOK();
    EXPECT_TRUE(hints.empty());
}

} // namespace
