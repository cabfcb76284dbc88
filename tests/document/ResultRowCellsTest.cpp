// The cells both result grids show for a fan, from the record and the
// document's display units, without a window: values worked by hand, the
// static efficiency of a fan without total pressure, and the grid's own
// columns left to the grid.
#include "document/ResultRowCells.h"
#include "document/TARVIKDoc.h"
#include "fandata/FanMultiResult.h"
#include "fandata/QuantityType.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using C = ResultGridColumns;
constexpr int kColumns = 24; // the selection grid's width; two more of its own

// A fan of 1000 mm at 1450 rpm at 7200 m3/h, 500 Pa total of which 100 Pa
// dynamic, 80 % efficient, on 1.6 kW.
FANMULTIRESULT Fan() {
    FANMULTIRESULT r;
    r[FMR_DESCRIPTION] = QStringLiteral("AXP 1000 / H4-6 / 32");
    r[FMR_DIAMETER] = 1000.0;
    r[FMR_SPEED] = 1450.0;
    r[FMR_FLOW] = 7200.0;
    r[FMR_TOTAL_PRESSURE] = 500.0;
    r[FMR_DYNAMIC_PRESSURE] = 100.0;
    r[FMR_EFFICIENCY] = 0.8;
    r[FMR_SHAFT_POWER] = 1600.0;
    r[FMR_SOUND_LEVEL] = 81.5;
    r[FMR_DENSITY] = 1.2;
    r[FMR_ANGLE_ID] = 32;
    r[FMR_TIP_CLEARANCE] = 2;
    r[FMR_INLET_KIND] = 1;
    return r;
}

double Value(const std::vector<ValueCell>& cells, int column) {
    return cells[static_cast<size_t>(column)].value.toDouble();
}

TEST(ResultRowCells, ShowTheRecordInTheDocumentsDisplayUnits) {
    CTARVIKDoc doc;
    doc.m_unitsA.Unit(Quantity::Flow).dEquivalentValue = 3600.0;    // m3/s
    doc.m_unitsA.Unit(Quantity::Pressure).dEquivalentValue = 100.0; // mbar
    doc.m_unitsA.Unit(Quantity::Power).dEquivalentValue = 1000.0;   // kW
    const std::vector<ValueCell> cells = ResultRowCells(doc, Fan(), QStringLiteral("kept name"), kColumns);
    ASSERT_EQ(cells.size(), static_cast<size_t>(kColumns));

    EXPECT_EQ(cells[C::kColDescription].text, QStringLiteral("kept name"));
    EXPECT_EQ(cells[C::kColDescription].toolTip, QStringLiteral("kept name"));
    EXPECT_DOUBLE_EQ(Value(cells, C::kColFlow), 2.0);
    EXPECT_DOUBLE_EQ(Value(cells, C::kColStatic), 4.0);
    EXPECT_DOUBLE_EQ(Value(cells, C::kColDynamic), 1.0);
    EXPECT_DOUBLE_EQ(Value(cells, C::kColTotal), 5.0);
    EXPECT_DOUBLE_EQ(Value(cells, C::kColPower), 1.6);
    EXPECT_DOUBLE_EQ(Value(cells, C::kColEfficiency), 80.0);
    // 80 % x 400 Pa static / 500 Pa total.
    EXPECT_NEAR(Value(cells, C::kColStaticEfficiency), 64.0, 1e-9);
    // pi x 1.000 m x 1450 / 60 s = 75.92 m/s.
    EXPECT_NEAR(Value(cells, C::kColTipSpeed), 75.92, 0.005);
    EXPECT_EQ(cells[C::kColTipSpeed].text, QStringLiteral("75.92"));
    EXPECT_EQ(cells[C::kColSpeed].text, QStringLiteral("1450"));
    EXPECT_EQ(cells[C::kColSound].text, QStringLiteral("81.50"));
    EXPECT_EQ(cells[C::kColAngle].value.toInt(), 32);
    // Stored clearance index 2 is the 1.5 clearance; inlet kind 1 the open one.
    EXPECT_DOUBLE_EQ(Value(cells, C::kColTipClearance), 1.5);
    EXPECT_EQ(cells[C::kColInlet].text, QStringLiteral("OP"));
    // The cells of the grid's own columns are left empty.
    EXPECT_FALSE(cells[0].value.isValid());
    EXPECT_FALSE(cells[17].value.isValid());
    EXPECT_FALSE(cells[21].value.isValid());
    EXPECT_FALSE(cells[23].value.isValid());
}

TEST(ResultRowCells, AFanWithoutTotalPressureHasNoStaticEfficiency) {
    CTARVIKDoc doc;
    FANMULTIRESULT r = Fan();
    r[FMR_TOTAL_PRESSURE] = 0.0;
    r[FMR_DYNAMIC_PRESSURE] = 0.0;
    const std::vector<ValueCell> cells = ResultRowCells(doc, r, QString(), kColumns);
    EXPECT_EQ(Value(cells, C::kColStaticEfficiency), 0.0);
    EXPECT_EQ(cells[C::kColStaticEfficiency].text, QStringLiteral("0"));
}

TEST(ResultRowCells, ARowTooShortForTheSharedColumnsIsRefused) {
    CTARVIKDoc doc;
    EXPECT_THROW(ResultRowCells(doc, Fan(), QString(), C::kColTipSpeed), std::invalid_argument);
    EXPECT_NO_THROW(ResultRowCells(doc, Fan(), QString(), C::kColTipSpeed + 1));
}

} // namespace
