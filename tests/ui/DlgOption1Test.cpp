/*
 * Tests the preferences dialog against the demo catalogue's machine and language databases, with
 * settings kept in a temporary directory. SetUp opens both databases, writes red for every curve
 * colour but the last, loads those colours and builds a document over them. Each test then writes
 * options, opens a fresh dialog and checks either what it shows or what OK, Cancel and
 * series-number edits leave in the settings and the document. Messages to the user go to a
 * recording sink, so tests can read them back.
 */
#include "ui/DlgOption1.h"
#include "document/TARVIKDoc.h"
#include "fandata/Language.h"
#include "fandata/mradors.h"
#include "platform/RecordingMessageSink.h"
#include "platform/Settings.h"
#include "ui/DAOCombo.h"
#include "ui/EditHNum.h"
#include "ui/UOMCombo.h"

#include <QCheckBox>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Joins a database name onto the staged ARCHIVI directory, whose root BRISANTO_STAGE_DIR is fixed
// when the tests are built.
QString Stage(const char* name) {
    return QDir(QStringLiteral(BRISANTO_STAGE_DIR "/ARCHIVI")).filePath(QString::fromUtf8(name));
}

// The preferences dialog over the demo catalogue's databases.
class PreferencesDialog : public ::testing::Test {
protected:
    // Each ASSERT ends the test at once when the temporary directory or a database fails to open,
    // so no check runs over missing data.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(machines.Open(Stage("FanSelvadon.sqlite")));
        ASSERT_TRUE(languages.Open(Stage("language.sqlite")));
        ASSERT_TRUE(english.Open("English", &languages));
        // The user's curve colours: red, but for the last (series 15), which
        // the settings do not hold.
        settings.WriteProfileInt("Settings", "VERCOLORE", 1);
        // The bound i + 1 < kCurveColorCount leaves the last index unwritten, so that series keeps
        // whatever default the colour table gives it.
        for (int i = 0; i + 1 < kCurveColorCount; ++i) {
            settings.WriteProfileInt("Settings", QStringLiteral("COLOR%1r").arg(i), 255);
            settings.WriteProfileInt("Settings", QStringLiteral("COLOR%1g").arg(i), 0);
            settings.WriteProfileInt("Settings", QStringLiteral("COLOR%1b").arg(i), 0);
        }
        // Loaded only after the writes above, so the table starts with the red just stored.
        colours.Load(settings);
        context.curveColors = &colours;
        context.machines = &machines;
        context.messages = &messages;
        context.settings = &settings;
        // The document is built last, once every pointer in the context is set.
        doc = std::make_unique<CTARVIKDoc>(context);
    }

    std::unique_ptr<DlgOption1> Open() {
        // Each call builds a new dialog from the settings as they stand now, so tests write their
        // options before calling Open.
        return std::make_unique<DlgOption1>(*doc, settings, &languages, &machines, english);
    }
    // Buttons are found by object name; the tests use "ok" and "cancel".
    static void Click(DlgOption1& d, const char* name) { d.findChild<QPushButton*>(name)->click(); }

    QTemporaryDir dir;
    // Declared after dir because its initializer reads dir.path(). Every test starts with empty
    // settings, so a getter returns its given default for any key not written.
    Settings settings{dir.path(), dir.path()};
    CAdoConnection machines, languages;
    CLanguage english;
    RecordingMessageSink messages;
    DocumentContext context;
    std::unique_ptr<CTARVIKDoc> doc;
    CurveColors colours;
};

// POWERUM 63 shows "hp", and the unwritten DISTANCEUM falls back to 138, shown as "m". The series
// field starts at 1, and the button shows series 1's red from SetUp.
TEST_F(PreferencesDialog, ShowsTheStoredSettings) {
    settings.WriteProfileString("Options", "Language", "English");
    settings.WriteProfileString("Options", "StampaLang", "Italiano");
    settings.WriteProfileInt("Options", "POWERUM", 63);
    settings.WriteProfileInt("Options", "GRAPHIMPIANTO", 1);
    settings.WriteProfileInt("Options", "DB", 1);
    auto d = Open();
    EXPECT_EQ(d->Language()->currentText(), "English");
    EXPECT_EQ(d->PrintLanguage()->currentText(), "Italiano");
    EXPECT_EQ(d->Units(0)->currentText(), "hp");
    EXPECT_EQ(d->Units(5)->currentText(), "m"); // DISTANCEUM default 138
    EXPECT_TRUE(d->ChartSwitch(3)->isChecked());
    EXPECT_FALSE(d->ChartSwitch(5)->isChecked()); // GRAPHPRESSTOT default 0
    EXPECT_TRUE(d->Ribbon()->isChecked());
    EXPECT_EQ(d->NoiseType()->currentText(), "dB(A)");
    EXPECT_EQ(d->NoiseScale()->currentIndex(), 0);
    EXPECT_EQ(d->SeriesNumber()->text(), "1");
    EXPECT_EQ(d->ButtonColor(), (RgbColor{255, 0, 0}));
}

// OK stores the chosen codes, W as 61 and ft as 139. The document's unit table keeps the labels it
// had until LoadOptionUnits reads the settings again.
TEST_F(PreferencesDialog, OkWritesTheSettingsAndLeavesTheShownUnitsToTheNextRun) {
    const UnitTable shown = doc->m_unitsA;
    auto d = Open();
    d->Units(0)->setCurrentIndex(d->Units(0)->findText("W"));
    d->Units(5)->setCurrentIndex(d->Units(5)->findText("ft"));
    d->Language()->setCurrentIndex(d->Language()->findText("Italiano"));
    d->ChartSwitch(0)->setChecked(false);
    d->Ribbon()->setChecked(false);
    d->NoiseScale()->setCurrentIndex(1);
    Click(*d, "ok");
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(settings.GetProfileInt("Options", "POWERUM", 0), 61);
    EXPECT_EQ(settings.GetProfileInt("Options", "DISTANCEUM", 0), 139);
    EXPECT_EQ(settings.GetProfileString("Options", "Language"), "Italiano");
    EXPECT_EQ(settings.GetProfileInt("Options", "GRAPHPOT", -1), 0);
    EXPECT_EQ(settings.GetProfileInt("Options", "SHOWRIBBON", -1), 0);
    EXPECT_EQ(settings.GetProfileInt("Options", "SoundP", -1), 1);
    EXPECT_EQ(doc->m_unitsA.Label(24), shown.Label(24));
    EXPECT_EQ(doc->m_unitsA.Label(10), shown.Label(10));
    // The next run's units: what a run loads.
    doc->LoadOptionUnits();
    EXPECT_EQ(doc->m_unitsA.Label(24), "ft");
    // Index 24 now holds feet, with 0.3048 as its equivalent value.
    EXPECT_DOUBLE_EQ(doc->m_unitsA.Unit(24).dEquivalentValue, 0.3048);
    EXPECT_EQ(doc->m_unitsA.Label(10), "W");
}

// Only a language the tables hold can be chosen: the lists took any text,
// "Klingon" was stored and every label of the next start was empty. A
// stored name the tables do not hold shows the default language.
TEST_F(PreferencesDialog, OnlyALanguageTheTablesHoldCanBeChosen) {
    settings.WriteProfileString("Options", "Language", "English");
    settings.WriteProfileString("Options", "StampaLang", "Klingon");
    auto d = Open();
    EXPECT_EQ(d->Language()->currentText(), "English");
    EXPECT_EQ(d->PrintLanguage()->currentText(), "Italiano");
    // The dialog is shown and each list is focused, so the typed keys reach the editable combo
    // boxes.
    d->show();
    for (CDAOCombo* combo : {d->Language(), d->PrintLanguage()}) {
        combo->setFocus();
        combo->setEditText(QStringLiteral("Klingon"));
        QTest::keyClicks(combo, QStringLiteral("Klingon"));
    }
    Click(*d, "ok");
    const QStringList held{"Italiano", "English"};
    // Whatever was typed, the stored name must be one of the two the tables hold.
    EXPECT_TRUE(held.contains(settings.GetProfileString("Options", "Language")))
        << settings.GetProfileString("Options", "Language").toStdString();
    EXPECT_TRUE(held.contains(settings.GetProfileString("Options", "StampaLang")))
        << settings.GetProfileString("Options", "StampaLang").toStdString();
}

// Cancel leaves POWERUM unwritten, so the default -1 comes back. The blue chosen before it is
// already in COLOR0b as 255, which the colour table reads as 1.0.
TEST_F(PreferencesDialog, CancelWritesNothingButAChosenColourStays) {
    auto d = Open();
    d->Units(0)->setCurrentIndex(d->Units(0)->findText("W"));
    d->SetChosenColor({0, 0, 255});
    Click(*d, "cancel");
    EXPECT_EQ(d->result(), QDialog::Rejected);
    EXPECT_EQ(settings.GetProfileInt("Options", "POWERUM", -1), -1);
    EXPECT_EQ(settings.GetProfileInt("Settings", "COLOR0b", -1), 255);
    EXPECT_DOUBLE_EQ(colours.Of(0, &settings).b, 1.0);
}

// "0" is refused and the field goes back to "1". Moving to 16 leaves series 1's green in COLOR0g,
// and the button shows 128,0,128 for the unstored series 16. Then the new colour lands in
// COLOR15r, series 16's slot.
TEST_F(PreferencesDialog, SeriesNumberChangeStoresThePreviousColourAndRefusesZero) {
    auto d = Open();
    d->SetChosenColor({0, 255, 0});
    d->SeriesNumber()->setText("0");
    EXPECT_EQ(d->SeriesNumber()->text(), "1");
    d->SeriesNumber()->setText("16");
    EXPECT_EQ(settings.GetProfileInt("Settings", "COLOR0g", -1), 255);
    EXPECT_EQ(d->ButtonColor(), (RgbColor{128, 0, 128})); // series 16 never stored
    d->SetChosenColor({1, 2, 3});
    EXPECT_EQ(settings.GetProfileInt("Settings", "COLOR15r", -1), 1);
}

// The language tables are opened at start-up: a new language is said to
// take effect at the next start, in the language of the dialog; OK without a
// change of language says nothing.
TEST_F(PreferencesDialog, ANewLanguageIsSaidToTakeEffectAtTheNextStart) {
    settings.WriteProfileString("Options", "Language", "Italiano");
    settings.WriteProfileString("Options", "StampaLang", "Italiano");
    // An OK with the language unchanged must leave the sink empty.
    auto same = Open();
    Click(*same, "ok");
    EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join('|').toStdString();

    // A pointer to each list's accessor runs the same steps on both lists. Each round resets both
    // names and clears the sink, so exactly one message is expected per round.
    for (CDAOCombo* (DlgOption1::*list)() const : {&DlgOption1::Language, &DlgOption1::PrintLanguage}) {
        messages.Clear();
        settings.WriteProfileString("Options", "Language", "Italiano");
        settings.WriteProfileString("Options", "StampaLang", "Italiano");
        auto d = Open();
        CDAOCombo* combo = (d.get()->*list)();
        combo->setCurrentIndex(combo->findText("English"));
        Click(*d, "ok");
        EXPECT_EQ(messages.Texts(),
                  QStringList{
                      QStringLiteral("The chosen language takes effect at the next start of the program.")});
    }
    // The last round changed the print list, so "English" stays stored.
    EXPECT_EQ(settings.GetProfileString("Options", "StampaLang"), "English");
}

// The series number is a whole number: "1,5" is no series (it was typed as
// 15 and chose series 15); it stays as typed, marked, and nothing is stored.
TEST_F(PreferencesDialog, SeriesNumberThatIsNoWholeNumberIsMarkedNotChanged) {
    auto d = Open();
    d->SetChosenColor({0, 255, 0});
    CEditHNum* number = d->SeriesNumber();
    number->selectAll();
    // The typed "1,5" stays as typed and is marked refused. The button keeps its green, and
    // COLOR14r, the slot series 15 would use, stays unwritten.
    QTest::keyClicks(number, "1,5");
    EXPECT_EQ(number->text(), "1,5");
    EXPECT_TRUE(number->IsRefused());
    EXPECT_EQ(d->ButtonColor(), (RgbColor{0, 255, 0}));
    EXPECT_EQ(settings.GetProfileInt("Settings", "COLOR14r", -1), -1);
    // Mended to 3: the colour of series 1 is kept, series 3 shown.
    number->selectAll();
    // Typing 3 clears the mark. Series 1 keeps its green in COLOR0g, and the button shows series
    // 3's red from SetUp.
    QTest::keyClicks(number, "3");
    EXPECT_FALSE(number->IsRefused());
    EXPECT_EQ(settings.GetProfileInt("Settings", "COLOR0g", -1), 255);
    EXPECT_EQ(d->ButtonColor(), (RgbColor{255, 0, 0}));
}

} // namespace
