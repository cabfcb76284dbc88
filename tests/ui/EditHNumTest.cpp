#include "ui/EditHNum.h"
#include "fandata/Language.h"
#include "fandata/mradors.h"
#include "platform/RecordingMessageSink.h"
#include "ui/FieldColors.h"

#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace {

const QLocale kItalian(QLocale::Italian, QLocale::Italy);
const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);

// A text typed key by key into a number field: it stays exactly as typed and
// is read as the number it shows, or refused (marked), never read as another.
struct TypingCase {
    const char* typed;
    const QLocale* locale;
    bool decimals;
    bool negative;
    double value; // NAN: refused
};

// Names a case by what is typed and where, in test listings.
void PrintTo(const TypingCase& c, std::ostream* os) {
    *os << '"' << c.typed << "\" in " << c.locale->name().toStdString() << (c.decimals ? "" : ", whole numbers")
        << (c.negative ? "" : ", no negatives");
}

class EditHNumTyping : public ::testing::TestWithParam<TypingCase> {};

TEST_P(EditHNumTyping, KeepsTheTextAndReadsItOrMarksIt) {
    const TypingCase& c = GetParam();
    CEditHNum edit;
    edit.setLocale(*c.locale);
    edit.SetDecimalsAllowed(c.decimals);
    edit.SetNegativeAllowed(c.negative);
    const FieldColors own{edit.BackgroundColor(), edit.TextColor()};
    QTest::keyClicks(&edit, QString::fromUtf8(c.typed));
    const std::string what = std::string("\"") + c.typed + "\" in " + c.locale->name().toStdString();
    EXPECT_EQ(edit.text().toStdString(), c.typed) << what;
    if (std::isnan(c.value)) {
        EXPECT_FALSE(edit.Value().has_value()) << what;
        EXPECT_TRUE(edit.IsRefused()) << what;
        // Marked: the refused colours, still readable, and the tool tip.
        const FieldColors refused = FieldColors::Refused(own);
        EXPECT_EQ(edit.palette().color(QPalette::Base), refused.background) << what;
        EXPECT_GE(FieldColors::Contrast(refused.background, edit.palette().color(QPalette::Text)),
                  FieldColors::kMinContrast)
            << what;
        EXPECT_EQ(edit.toolTip(), CEditHNum::RefusedText()) << what;
    } else {
        ASSERT_TRUE(edit.Value().has_value()) << what;
        EXPECT_DOUBLE_EQ(*edit.Value(), c.value) << what;
        EXPECT_FALSE(edit.IsRefused()) << what;
        EXPECT_EQ(edit.palette().color(QPalette::Base), own.background) << what;
        EXPECT_TRUE(edit.toolTip().isEmpty()) << what;
    }
}

INSTANTIATE_TEST_SUITE_P(
    ByLanguage, EditHNumTyping,
    ::testing::Values(
        // The language's decimal separator and the point.
        TypingCase{"400,5", &kItalian, true, true, 400.5}, TypingCase{"400.5", &kItalian, true, true, 400.5},
        TypingCase{"400.5", &kEnglish, true, true, 400.5},
        // In English the comma groups thousands: "1,500" is never 1.5.
        TypingCase{"400,5", &kEnglish, true, true, NAN}, TypingCase{"1,500", &kEnglish, true, true, NAN},
        // No second separator, no grouping, no exponent, no plus, no words.
        TypingCase{"1,2,3", &kItalian, true, true, NAN}, TypingCase{"1.234,5", &kItalian, true, true, NAN},
        TypingCase{"1e3", &kEnglish, true, true, NAN}, TypingCase{"+5", &kEnglish, true, true, NAN},
        TypingCase{"12a", &kEnglish, true, true, NAN}, TypingCase{"nan", &kEnglish, true, true, NAN},
        TypingCase{"inf", &kItalian, true, true, NAN}, TypingCase{"-", &kEnglish, true, true, NAN},
        // A minus only in front, and only where negatives are allowed.
        TypingCase{"-5000", &kItalian, true, true, -5000}, TypingCase{"-5000", &kItalian, true, false, NAN},
        TypingCase{"5-1", &kEnglish, true, true, NAN},
        // A whole-number field takes no separator at all (it made 1,5 into 15).
        TypingCase{"1,5", &kItalian, false, true, NAN}, TypingCase{"15", &kItalian, false, true, 15},
        // Short forms and blanks around.
        TypingCase{",5", &kItalian, true, true, 0.5}, TypingCase{"5.", &kEnglish, true, true, 5},
        TypingCase{" 007 ", &kEnglish, false, true, 7}));

TEST(EditHNum, EmptyIsNeitherANumberNorRefused) {
    CEditHNum edit;
    EXPECT_FALSE(edit.Value().has_value());
    EXPECT_FALSE(edit.IsRefused());
}

TEST(EditHNum, ANumberTooLargeForADoubleIsRefused) {
    CEditHNum edit;
    edit.SetDecimalsAllowed(true);
    edit.setText(QStringLiteral("1") + QString(400, u'0'));
    EXPECT_TRUE(edit.IsRefused());
}

TEST(EditHNum, MendingTheTextTakesTheMarkAway) {
    CEditHNum edit;
    edit.SetDecimalsAllowed(true);
    const QColor own = edit.palette().color(QPalette::Base);
    QTest::keyClicks(&edit, "12x");
    EXPECT_TRUE(edit.IsRefused());
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_FALSE(edit.IsRefused());
    EXPECT_EQ(edit.palette().color(QPalette::Base), own);
    EXPECT_DOUBLE_EQ(*edit.Value(), 12);
}

TEST(EditHNum, ShownValueKeepsItsDigitsAndTheTypedTextComesBack) {
    CEditHNum edit;
    edit.SetDecimalsAllowed(true);
    QTest::keyClicks(&edit, "20000.4");
    // 20000.4 m3/h in cfm (1.6990107955 m3/h each): 11771.77..., shown rounded.
    const double cfm = 20000.4 / 1.6990107955;
    edit.ShowValue(cfm, QStringLiteral("11772"));
    EXPECT_EQ(edit.text(), QStringLiteral("11772"));
    EXPECT_DOUBLE_EQ(*edit.Value(), cfm);
    // Back: the value typed, as typed.
    edit.ShowValue(cfm * 1.6990107955, QStringLiteral("20000"));
    EXPECT_EQ(edit.text(), QStringLiteral("20000.4"));
    EXPECT_DOUBLE_EQ(*edit.Value(), 20000.4);
    // Typing over a shown value reads what is typed.
    edit.ShowValue(cfm, QStringLiteral("11772"));
    edit.selectAll();
    QTest::keyClicks(&edit, "11772");
    EXPECT_DOUBLE_EQ(*edit.Value(), 11772);
}

TEST(EditHNum, EditingKeysStillWork) {
    CEditHNum edit;
    QTest::keyClicks(&edit, "123");
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QTest::keyClick(&edit, Qt::Key_Home);
    QTest::keyClick(&edit, Qt::Key_Delete);
    EXPECT_EQ(edit.text(), "2");
}

// A refused field's tool tip is in the interface language.
TEST(EditHNum, TheRefusedTipIsInTheInterfaceLanguage) {
    RecordingMessageSink sink;
    CAdoConnection texts(&sink);
    ASSERT_TRUE(texts.Open(QStringLiteral(BRISANTO_STAGE_DIR "/ARCHIVI/language.sqlite")));
    struct Case {
        const char* table;
        const char* tip;
    } cases[] = {{"Italiano", "Inserire un numero."}, {"English", "Please enter a number."}};
    for (const Case& c : cases) {
        ASSERT_TRUE(g_langUI.Open(QString::fromLatin1(c.table), &texts));
        CEditHNum edit;
        QTest::keyClicks(&edit, QStringLiteral("x"));
        EXPECT_EQ(edit.toolTip(), QString::fromUtf8(c.tip)) << c.table;
    }
    // Later tests get the English default, as without a language table.
    g_langUI.Open(QStringLiteral("NoSuchTable"), &texts);
}

} // namespace
