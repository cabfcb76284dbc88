/*
 * Checks how an interface language name becomes a locale, and how the stored language settings are
 * applied at start-up. LocaleOf is called directly. The fixture tests start the application once
 * per case and check the default locale, Qt's standard button texts, the stored settings and the
 * language tables. After each case they exit, drop the application and restore the system locale,
 * so the next case starts unchanged.
 */
#include "AppFixture.h"

#include "app/InterfaceLanguage.h"
#include "fandata/Language.h"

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
    // The cases show that matching ignores letter case and surrounding spaces. An unknown or empty
    // name gives the C locale.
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
        // QLocale() with no argument is the default locale, so this reads what start-up set: a
        // comma for Italiano, a point for English.
        EXPECT_EQ(QLocale().decimalPoint(), QString(c.decimalPoint)) << c.language;
        // The button box is created after start-up, so its standard texts are the ones in force
        // for this case's language.
        QDialogButtonBox buttons(QDialogButtonBox::Yes | QDialogButtonBox::Cancel);
        EXPECT_EQ(buttons.button(QDialogButtonBox::Yes)->text(), QString::fromUtf8(c.yes)) << c.language;
        EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), QString::fromUtf8(c.cancel))
            << c.language;
        app.ExitInstance();
        m_app.reset();
        // Start-up changes the process-wide default locale, and TearDown restores it only after
        // the last case, so each case restores it itself.
        QLocale::setDefault(QLocale::system());
    }
}

// A stored language the language tables do not hold left every label and
// button empty at the next start, CALCOLA included: the program starts in
// the default language, stores it and says so, for either language.
TEST_F(AppFixture, ALanguageTheTablesDoNotHoldStartsInTheDefaultWithAWord) {
    const struct {
        const char* language;
        const char* print;
        int words;
    } cases[] = {{"Klingon", "English", 1}, {"English", "Klingon", 1}, {"Klingon", "", 1}, {"", "", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language + std::string("/") + c.print);
        m_messages.Clear();
        OpenSettings()->WriteProfileString("Options", "Language", QString::fromUtf8(c.language));
        OpenSettings()->WriteProfileString("Options", "StampaLang", QString::fromUtf8(c.print));
        CTARVIKApp& app = MakeApp();
        ASSERT_TRUE(app.InitInstance());
        const QString language = QString::fromUtf8(c.language);
        const QString print = QString::fromUtf8(c.print);
        // Only "English" is kept as it is. Any other name, unknown or empty, is stored back as
        // Italiano. The print language follows the same rule: for "Klingon"/"English" the
        // interface becomes Italiano and the print language stays English.
        const QString ui = language == "English" ? "English" : "Italiano";
        EXPECT_EQ(OpenSettings()->GetProfileString("Options", "Language"), ui);
        EXPECT_EQ(OpenSettings()->GetProfileString("Options", "StampaLang"),
                  print == "English" ? "English" : "Italiano");
        // Text 260 is compared with the expected word in each language, so the test sees which
        // table start-up actually opened.
        EXPECT_EQ(g_langUI.GetText(260), ui == "English" ? "CALCULATE" : "CALCOLA");
        EXPECT_FALSE(g_langPrint.GetText(260).isEmpty());
        QStringList said;
        for (const QString& text : m_messages.Texts())
            if (text.contains("Klingon"))
                said << text;
        // Each case with the unknown name in either setting produces one message naming it. Empty
        // settings fall back without any message, hence 0 for the last case.
        EXPECT_EQ(said.size(), c.words) << m_messages.Texts().join('|').toStdString();
        app.ExitInstance();
        m_app.reset();
        QLocale::setDefault(QLocale::system());
    }
}
