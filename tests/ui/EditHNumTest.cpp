#include "ui/EditHNum.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

struct TypingCase {
    const char* typed;
    bool decimals;
    const char* expected;
};

class EditHNumTyping : public ::testing::TestWithParam<TypingCase> {};

TEST_P(EditHNumTyping, KeepsOnlyNumberCharacters) {
    const TypingCase& c = GetParam();
    CEditHNum edit;
    edit.SetDecimalsAllowed(c.decimals);
    QTest::keyClicks(&edit, QString::fromUtf8(c.typed));
    EXPECT_EQ(edit.text().toStdString(), c.expected) << "typed \"" << c.typed << "\"";
}

INSTANTIATE_TEST_SUITE_P(KeyFilter, EditHNumTyping,
                         ::testing::Values(
                             // A comma is typed as a point, which needs decimals.
                             TypingCase{"1,5", false, "15"}, TypingCase{"1,5", true, "1.5"},
                             TypingCase{"1.5", false, "15"}, TypingCase{"1.5", true, "1.5"},
                             // Minus signs pass anywhere and as often as typed; so do points.
                             TypingCase{"-12-3-", false, "-12-3-"}, TypingCase{"1..2.", true, "1..2."},
                             TypingCase{"--,,", true, "--.."},
                             // Letters, blanks and plus never pass.
                             TypingCase{"a1 b+2e3", true, "123"}, TypingCase{"+-", false, "-"},
                             TypingCase{"1e-3", true, "1-3"}, TypingCase{"0x1F", false, "01"}));

TEST(EditHNum, FilterCharTable) {
    using A = CEditHNum::KeyAction;
    const struct {
        char16_t ch;
        bool decimals;
        A action;
    } cases[] = {
        {u'0', false, A::Pass},      {u'9', false, A::Pass},     {u'\b', false, A::Pass},
        {u'-', false, A::Pass},      {u'.', false, A::Swallow},  {u'.', true, A::Pass},
        {u',', false, A::TypePoint}, {u',', true, A::TypePoint}, {u'+', true, A::Swallow},
        {u' ', true, A::Swallow},    {u'e', true, A::Swallow},   {u'E', true, A::Swallow},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CEditHNum::FilterChar(QChar(c.ch), c.decimals), c.action)
            << "char " << int(c.ch) << " decimals " << c.decimals;
}

TEST(EditHNum, EditingKeysStillWork) {
    CEditHNum edit;
    QTest::keyClicks(&edit, "123");
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QTest::keyClick(&edit, Qt::Key_Home);
    QTest::keyClick(&edit, Qt::Key_Delete);
    EXPECT_EQ(edit.text(), "2");
}

} // namespace
