// The motor-curve dialog, offscreen: the points grid, the calculation with
// and without a speed drive, the charts and what OK sends.

#include "ui/DlgDiagramma.h"
#include "document/TARVIKDoc.h"
#include "ui/CustomChart.h"

#include <QChartView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QXYSeries>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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
    doc.m_wCurResult = 0;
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
