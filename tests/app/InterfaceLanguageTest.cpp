#include "AppFixture.h"

#include "app/InterfaceLanguage.h"

#include <QDialogButtonBox>
#include <QPushButton>

TEST(InterfaceLanguage, LocaleOfALanguageTableName) {
    const struct {
        const char* name;
        QLocale::Language language;
    } cases[] = {{"Italiano", QLocale::Italian},
                 {"English", QLocale::English},
                 {"italian", QLocale::Italian},
                 {"Deutsch", QLocale::German},
                 {" Français ", QLocale::French},
                 {"Klingon", QLocale::C},
                 {"", QLocale::C}};
    for (const auto& c : cases)
        EXPECT_EQ(InterfaceLanguage::LocaleOf(QString::fromUtf8(c.name)).language(), c.language) << c.name;
}

// The interface language of the settings reaches what Qt draws itself: its
// buttons speak the language, and number fields take its decimal separator.
TEST_F(AppFixture, QtsOwnButtonsAndNumbersFollowTheInterfaceLanguage) {
    const struct {
        const char* language;
        QChar decimalPoint;
        const char* yes;
        const char* cancel;
    } cases[] = {{"Italiano", u',', "&Sì", "Annulla"}, {"English", u'.', "&Yes", "Cancel"}};
    for (const auto& c : cases) {
        OpenSettings()->WriteProfileString("Options", "Language", QString::fromUtf8(c.language));
        CTARVIKApp& app = MakeApp();
        ASSERT_TRUE(app.InitInstance());
        EXPECT_EQ(QLocale().decimalPoint(), QString(c.decimalPoint)) << c.language;
        QDialogButtonBox buttons(QDialogButtonBox::Yes | QDialogButtonBox::Cancel);
        EXPECT_EQ(buttons.button(QDialogButtonBox::Yes)->text(), QString::fromUtf8(c.yes)) << c.language;
        EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), QString::fromUtf8(c.cancel))
            << c.language;
        app.ExitInstance();
        m_app.reset();
        QLocale::setDefault(QLocale::system());
    }
}
