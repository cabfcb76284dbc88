// Curve sampling of the results chart and the grid's sort order, without widgets.

#include "ui/ResultCurves.h"
#include "ui/ResultGridCtrl.h"

#include <QString>
#include <gtest/gtest.h>

TEST(CurveSampleFlows, StepsOf1Over200AndLastJustBelowTheTop) {
    const std::vector<double> flows = CurveSampleFlows(1000);
    // 0, 5, ..., 995, then 999.9 instead of 1000.
    ASSERT_EQ(flows.size(), 201u);
    EXPECT_DOUBLE_EQ(flows[0], 0);
    EXPECT_DOUBLE_EQ(flows[1], 5);
    EXPECT_DOUBLE_EQ(flows[199], 995);
    EXPECT_DOUBLE_EQ(flows.back(), 999.9);
    for (size_t i = 1; i < flows.size(); ++i)
        EXPECT_LT(flows[i - 1], flows[i]);
}

TEST(CurveSampleFlows, TinyOrMissingRangeGivesNoSamples) {
    for (double qmax : {0.0, -5.0, 0.1, 0.05})
        EXPECT_TRUE(CurveSampleFlows(qmax).empty()) << qmax;
    // Just above 0.1 m3/h: one sample at 0 and the clamped one.
    const std::vector<double> flows = CurveSampleFlows(0.3);
    ASSERT_FALSE(flows.empty());
    EXPECT_NEAR(flows.back(), 0.2, 1e-12);
}

TEST(BladeCount, NumberAfterTheFirstDash) {
    const std::pair<const char*, int> cases[] = {{"H-6", 6}, {"HUB 300-12-A", 12}, {"NODASH", 0}, {"X-", 0}};
    for (const auto& [text, n] : cases)
        EXPECT_EQ(BladeCountOf(QString::fromLatin1(text)), n) << text;
}

TEST(ResultGridSort, ColumnsAboveOneCompareAsNumbers) {
    EXPECT_EQ(CResultGridItem::CompareItems(QStringLiteral("9"), QStringLiteral("10"), 2), -1);
    EXPECT_EQ(CResultGridItem::CompareItems(QStringLiteral("1.50"), QStringLiteral("1.5"), 5), 0);
    EXPECT_EQ(CResultGridItem::CompareItems(QStringLiteral("-3"), QStringLiteral("-20"), 3), 1);
    // Description and the check column: text order.
    EXPECT_EQ(CResultGridItem::CompareItems(QStringLiteral("9"), QStringLiteral("10"), 1), 1);
    EXPECT_EQ(CResultGridItem::CompareItems(QStringLiteral("A"), QStringLiteral("B"), 0), -1);
}
