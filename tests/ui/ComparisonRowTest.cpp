// A comparison row from a kept fan: the shared cells as the selection grid
// builds them, with the comparison grid's own name, record and selection
// diameter, and zeros where a fan without a working point has no point.
#include "document/TARVIKDoc.h"
#include "fandata/FanMultiResult.h"
#include "ui/ComparisonTableModel.h"

#include <gtest/gtest.h>

namespace {

using Model = CComparisonTableModel;

FANMULTIRESULT Kept(double flow) {
    FANMULTIRESULT r;
    r[FMR_DESCRIPTION] = QStringLiteral("description of the run");
    r[FMR_DIAMETER] = 800.0;
    r[FMR_SPEED] = 1450.0;
    r[FMR_FLOW] = flow;
    r[FMR_TOTAL_PRESSURE] = 300.0;
    r[FMR_DYNAMIC_PRESSURE] = 60.0;
    r[FMR_EFFICIENCY] = 0.75;
    r[FMR_SHAFT_POWER] = 900.0;
    r[FMR_SOUND_LEVEL] = 78.0;
    r[FMR_SELECTION_DIAMETER] = 710.0;
    return r;
}

TEST(ComparisonRow, TakesTheKeptNameRecordAndSelectionDiameter) {
    CTARVIKDoc doc;
    doc.AppendResult(Kept(5000.0), QStringLiteral("kept as AXP 800"));
    doc.m_arrResults.push_back(Kept(5000.0)); // a fan the name list does not reach
    const Model::Row row = Model::RowFromRecord(doc, 0);
    EXPECT_EQ(row.record, 0);
    EXPECT_EQ(row.cells[Model::kColDescription].text, QStringLiteral("kept as AXP 800"));
    EXPECT_EQ(row.cells[Model::kColRecord].value.toInt(), 0);
    EXPECT_DOUBLE_EQ(row.cells[Model::kColSelectionDiameter].value.toDouble(), 710.0);
    EXPECT_EQ(row.cells[Model::kColSelectionDiameter].text, QStringLiteral("710"));
    EXPECT_DOUBLE_EQ(row.cells[Model::kColFlow].value.toDouble(), 5000.0);
    // 75 % x 240 Pa static / 300 Pa total.
    EXPECT_NEAR(row.cells[Model::kColStaticEfficiency].value.toDouble(), 60.0, 1e-9);
    EXPECT_TRUE(Model::RowFromRecord(doc, 1).cells[Model::kColDescription].text.isEmpty());
}

TEST(ComparisonRow, AFanWithoutAWorkingPointShowsZeroForThePoint) {
    CTARVIKDoc doc;
    doc.AppendResult(Kept(0.0), QStringLiteral("no point"));
    const Model::Row row = Model::RowFromRecord(doc, 0);
    for (int c : ResultGridColumns::kPointColumns) {
        EXPECT_EQ(row.cells[static_cast<size_t>(c)].value.toInt(), 0) << c;
        EXPECT_EQ(row.cells[static_cast<size_t>(c)].text, QStringLiteral("0")) << c;
    }
    // The fan itself still shows.
    EXPECT_DOUBLE_EQ(row.cells[Model::kColDiameter].value.toDouble(), 800.0);
    EXPECT_DOUBLE_EQ(row.cells[Model::kColSpeed].value.toDouble(), 1450.0);
}

// The description is often wider than its column: as in the results grid,
// the comparison grid shows it whole as the cell's tool tip, and no other
// cell has one.
TEST(ComparisonRow, TheDescriptionShowsWholeAsItsToolTip) {
    CTARVIKDoc doc;
    const QString name = QStringLiteral("AXP 800 / H6-8 / 28 / 1450 / Alu, a name wider than its column");
    doc.AppendResult(Kept(5000.0), name);
    doc.AppendResult(Kept(0.0), QString());
    Model model;
    model.SetRows({Model::RowFromRecord(doc, 0), Model::RowFromRecord(doc, 1)});
    const auto tip = [&](int row, int column) {
        return model.data(model.index(row, column), Qt::ToolTipRole);
    };
    EXPECT_EQ(tip(0, Model::kColDescription).toString(), name);
    // An empty description has no tool tip to show.
    EXPECT_FALSE(tip(1, Model::kColDescription).isValid());
    for (int c = 0; c < Model::kColumns; ++c) {
        if (c == Model::kColDescription)
            continue;
        EXPECT_FALSE(tip(0, c).isValid()) << c;
    }
}

TEST(ComparisonRow, ARecordOutsideTheListGivesAnEmptyRow) {
    CTARVIKDoc doc;
    for (int record : {-1, 0, 3}) {
        const Model::Row row = Model::RowFromRecord(doc, record);
        EXPECT_EQ(row.record, record);
        ASSERT_EQ(row.cells.size(), static_cast<size_t>(Model::kColumns));
        for (const ValueCell& cell : row.cells)
            EXPECT_TRUE(cell.text.isEmpty());
    }
}

} // namespace
