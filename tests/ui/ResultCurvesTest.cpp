// Curve sampling of the results chart, without widgets.

#include "ui/ResultCurves.h"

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
