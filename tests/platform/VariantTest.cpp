/*
 * Checks Variant's conversions. Non-numeric values read as zero, and doubles truncate toward zero
 * and clamp to the int32 range, with NaN giving 0. TryToInt32 accepts only exact integers in
 * range, and equality needs the same kind as well as the same value.
 */
#include "platform/Variant.h"

#include <gtest/gtest.h>

#include <limits>

TEST(Variant, NumbersOfNonNumbersReadZero) {
    EXPECT_EQ(Variant().ToDouble(), 0.0);
    EXPECT_EQ(Variant::Null().ToDouble(), 0.0);
    EXPECT_EQ(Variant::Null().ToInt32(), 0);
    EXPECT_EQ(Variant::Error(5).ToInt32(), 0);
    EXPECT_EQ(Variant("abc").ToDouble(), 0.0);
    EXPECT_TRUE(Variant::Null().IsNull());
    EXPECT_TRUE(Variant::Null().ToString().isEmpty());
}

TEST(Variant, ConvertsBetweenNumbersAndText) {
    EXPECT_EQ(Variant(int32_t{42}).ToDouble(), 42.0);
    // Truncation is toward zero: 2.75 gives 2 and -2.75 gives -2, not -3.
    EXPECT_EQ(Variant(2.75).ToInt32(), 2);
    EXPECT_EQ(Variant(-2.75).ToInt32(), -2);
    EXPECT_EQ(Variant(" 12.5 ").ToDouble(), 12.5);
    EXPECT_EQ(Variant(int32_t{-7}).ToString(), "-7");
    EXPECT_EQ(Variant(0.1).ToString(), "0.1");
    // Values beyond int32 clamp to its limits instead of wrapping.
    EXPECT_EQ(Variant(1e300).ToInt32(), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(Variant(-1e300).ToInt32(), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(Variant(std::numeric_limits<double>::quiet_NaN()).ToInt32(), 0);
}

TEST(Variant, StrictIntegerConversion) {
    struct Case {
        Variant v;
        bool ok;
        int32_t value;
    } cases[] = {
        {Variant(int32_t{7}), true, 7}, {Variant(8.0), true, 8},  {Variant("9"), true, 9},
        {Variant(8.5), false, 0},       {Variant("x"), false, 0}, {Variant::Null(), false, 0},
        {Variant(3e9), false, 0},       {Variant(), false, 0},
    };
    for (const auto& c : cases) {
        // out starts at -1 and is checked only on success, so the test does not depend on what a
        // failed conversion writes.
        int32_t out = -1;
        EXPECT_EQ(c.v.TryToInt32(out), c.ok) << c.v.ToString().toStdString();
        if (c.ok) {
            EXPECT_EQ(out, c.value);
        }
    }
}

TEST(Variant, EqualityComparesTypeAndValue) {
    EXPECT_EQ(Variant(int32_t{1}), Variant(int32_t{1}));
    // An int32 1 and a double 1.0 differ because the kind is compared too; Null likewise differs
    // from a default-constructed Variant.
    EXPECT_FALSE(Variant(int32_t{1}) == Variant(1.0));
    EXPECT_EQ(Variant::Null(), Variant::Null());
    EXPECT_FALSE(Variant::Null() == Variant());
}
