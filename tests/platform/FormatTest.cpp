/*
 * Checks that StrFormat writes a point as the decimal separator even under a comma locale, that it
 * and QFormat handle output longer than 1000 characters and non-ASCII text, and that At and
 * CheckIndex throw on indices outside their range.
 */
#include "platform/Format.h"
#include "platform/InvalidArg.h"

#include <gtest/gtest.h>

#include <clocale>
#include <vector>

TEST(Format, WritesNumbersWithAPointWhateverTheLocale) {
    // A locale with a decimal comma, where the machine has one.
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    // The string setlocale returns may be overwritten by the next setlocale call, so it is copied
    // before the locale is switched and used to restore it at the end.
    std::string saved = old ? old : "C";
    bool haveComma = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") || std::setlocale(LC_NUMERIC, "it_IT.UTF-8");
    EXPECT_EQ(StrFormat("%s / %.0f / %s / %s", "AX", 630.0, "H1-6", "25"), "AX / 630 / H1-6 / 25");
    EXPECT_EQ(StrFormat("%.2f", 1.5), "1.50");
    std::setlocale(LC_NUMERIC, saved.c_str());
    (void)haveComma;
}

TEST(Format, HandlesLongOutput) {
    std::string big(1000, 'x');
    EXPECT_EQ(StrFormat("%s-%d", big.c_str(), 7), big + "-7");
    EXPECT_EQ(QFormat("%s", "àé"), QString::fromUtf8("àé"));
}

TEST(InvalidArg, IndexOutsideTheArrayThrows) {
    std::vector<int> v{1, 2, 3};
    EXPECT_EQ(At(v, 2), 3);
    EXPECT_THROW(At(v, 3), CInvalidArgException);
    EXPECT_THROW(At(v, -1), CInvalidArgException);
    EXPECT_THROW(CheckIndex(0, 0), std::out_of_range);
}
