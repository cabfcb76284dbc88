#include "ui/DlgOption.h"
#include "document/TARVIKDoc.h"
#include "fandata/Language.h"
#include "fandata/mradors.h"
#include "platform/RecordingMessageSink.h"
#include "platform/Settings.h"
#include "ui/EditHNum.h"

#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <sqlite3.h>

namespace {

const char* const kLanguageSql = R"(
CREATE TABLE English (IDDESCR INTEGER PRIMARY KEY, AREA TEXT, TESTO TEXT);
INSERT INTO English VALUES
 (1460, '', 'Minimum fan efficiency'), (1600, '', 'Max shaft power'), (1601, '', 'Max diameter'),
 (1602, '', 'Max tip speed'), (1603, '', 'Max speed'), (1604, '', 'Min speed'), (1605, '', 'Max Lwt'),
 (1607, '', 'Distance'), (1609, '', 'Selection limits'), (2070, '', 'Cancel'),
 (16080, '', 'Free field'), (16081, '', 'One face'), (16082, '', 'Two faces'), (16083, '', 'Three faces');
)";

// A document whose display units are kW, m, m/s, rpm and m (distance), with
// limits set in base units (W, mm, m/s, rpm, m).
class LimitsDialog : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        const QString path = QDir(dir.path()).filePath("language.sqlite");
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, kLanguageSql, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        ASSERT_TRUE(connection.Open(path));
        ASSERT_TRUE(language.Open("English", &connection));

        auto unit = [&](int type, double factor, int decimals, const char* label) {
            doc.m_unitsA.Unit(type).dEquivalentValue = factor;
            doc.m_unitsA.Unit(type).dDecimals = decimals;
            doc.m_unitsA.Label(type) = label;
        };
        unit(10, 1000, 2, "kW");
        unit(13, 1000, 3, "m");
        unit(7, 1, 1, "m/s");
        unit(20, 1, 0, "rpm");
        unit(24, 1, 1, "m");
        const double limits[] = {60, 7500, 1250, 95, 2900, 700, 85};
        std::copy(std::begin(limits), std::end(limits), doc.m_dLimits);
        doc.m_dNoiseDistance = 1.5;
        doc.m_dWalls = 2;
    }

    std::unique_ptr<DlgOption> Open() {
        return std::make_unique<DlgOption>(doc, language, &settings, &messages);
    }
    static void Click(DlgOption& d, const char* name) { d.findChild<QPushButton*>(name)->click(); }

    QTemporaryDir dir;
    Settings settings{dir.path(), dir.path()};
    CAdoConnection connection;
    CLanguage language;
    RecordingMessageSink messages;
    CTARVIKDoc doc;
};

TEST_F(LimitsDialog, ShowsTheLimitsInDisplayUnits) {
    auto d = Open();
    const struct {
        DlgOption::Field field;
        const char* text;
        const char* unit;
    } expected[] = {
        {DlgOption::MinEfficiency, "60", "%"}, {DlgOption::MaxPower, "7.5", "kW"},
        {DlgOption::MaxDiameter, "1.25", "m"}, {DlgOption::MaxTipSpeed, "95", "m/s"},
        {DlgOption::MaxSpeed, "2900", "rpm"},  {DlgOption::MinSpeed, "700", "rpm"},
        {DlgOption::MaxSound, "85", "dB"},     {DlgOption::Distance, "1.5", "m"},
    };
    for (const auto& e : expected) {
        EXPECT_EQ(d->Edit(e.field)->text(), e.text) << e.field;
        EXPECT_EQ(d->UnitLabel(e.field)->text(), e.unit) << e.field;
        EXPECT_TRUE(d->Edit(e.field)->DecimalsAllowed());
    }
    EXPECT_EQ(d->Label(DlgOption::MaxPower)->text(), "Max shaft power");
    EXPECT_EQ(d->Label(DlgOption::MaxSound)->text(), "Max Lwt");
    EXPECT_EQ(d->windowTitle(), "Selection limits");
    ASSERT_EQ(d->Walls()->count(), 4);
    EXPECT_EQ(d->Walls()->currentIndex(), 2);
    EXPECT_EQ(d->Walls()->currentText(), "Two faces");
}

TEST_F(LimitsDialog, SoundPressureAndAWeightingChangeTheSoundLabels) {
    settings.WriteProfileInt("Options", "SoundP", 1);
    settings.WriteProfileInt("Options", "DB", 1);
    auto d = Open();
    EXPECT_EQ(d->Label(DlgOption::MaxSound)->text(), "Max Lpt");
    EXPECT_EQ(d->UnitLabel(DlgOption::MaxSound)->text(), "dB(A)");
}

// The sound limit is held against levels A-weighted only when "DB" is 1, so
// its unit says dB(A) only then, as the grids and charts do.
TEST_F(LimitsDialog, SoundLimitUnitFollowsTheWeightingOfTheLevels) {
    const struct {
        int db;
        const char* unit;
    } cases[] = {{0, "dB"}, {1, "dB(A)"}, {2, "dB"}, {-1, "dB"}};
    for (const auto& c : cases) {
        settings.WriteProfileInt("Options", "DB", c.db);
        auto d = Open();
        EXPECT_EQ(d->UnitLabel(DlgOption::MaxSound)->text(), c.unit) << "DB " << c.db;
    }
}

TEST_F(LimitsDialog, OkWritesBaseUnitsBack) {
    auto d = Open();
    d->Edit(DlgOption::MaxDiameter)->setText("1"); // 1 m -> 1000 mm
    d->Edit(DlgOption::MaxPower)->setText("11");   // 11 kW -> 11000 W
    d->Edit(DlgOption::MinEfficiency)->setText("55.5");
    d->Edit(DlgOption::MaxSound)->setText("80");
    d->Edit(DlgOption::Distance)->setText("3");
    d->Walls()->setCurrentIndex(3);
    Click(*d, "ok");
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(doc.m_dLimits[2], 1000);
    EXPECT_DOUBLE_EQ(doc.m_dLimits[1], 11000);
    EXPECT_DOUBLE_EQ(doc.m_dLimits[0], 55.5);
    EXPECT_DOUBLE_EQ(doc.m_dLimits[3], 95);
    EXPECT_DOUBLE_EQ(doc.m_dLimits[4], 2900);
    EXPECT_DOUBLE_EQ(doc.m_dLimits[5], 700);
    EXPECT_DOUBLE_EQ(doc.m_dLimits[6], 80);
    EXPECT_DOUBLE_EQ(doc.m_dNoiseDistance, 3);
    EXPECT_EQ(doc.m_dWalls, 3);
    // The project file carries them: closing it now asks about saving.
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(LimitsDialog, EmptiedFieldsBecomeZeroOrOne) {
    auto d = Open();
    d->Edit(DlgOption::MaxPower)->clear();
    d->Edit(DlgOption::Distance)->clear();
    EXPECT_EQ(d->Edit(DlgOption::MaxPower)->text(), "0");
    EXPECT_EQ(d->Edit(DlgOption::Distance)->text(), "1");
}

// An emptied field shows the value it stands for selected, so the next key
// replaces it: with the cursor after the "1" of the distance, typing 2 gave
// 12 m without a word.
TEST_F(LimitsDialog, EmptiedFieldKeepsItsValueSelectedForTheNextKey) {
    struct Case {
        DlgOption::Field field;
        const char* standsFor;
    };
    for (const Case& c : {Case{DlgOption::Distance, "1"}, Case{DlgOption::MaxPower, "0"}}) {
        auto d = Open();
        d->show();
        CEditHNum* edit = d->Edit(c.field);
        edit->setFocus();
        edit->end(false);
        while (!edit->text().isEmpty() && edit->text() != QLatin1String(c.standsFor))
            QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClick(edit, Qt::Key_Backspace);
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.standsFor)) << c.field;
        EXPECT_EQ(edit->selectedText(), QString::fromLatin1(c.standsFor)) << c.field;
        QTest::keyClick(edit, Qt::Key_2);
        EXPECT_EQ(edit->text(), QStringLiteral("2")) << c.field;
        // Emptied with Delete after selecting all, the same.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClick(edit, Qt::Key_5);
        EXPECT_EQ(edit->text(), QStringLiteral("5")) << c.field;
    }
}

// The distance the comparison page refuses is refused here too, with the
// same words: a distance of 0 was stored and the page's levels then had none.
TEST_F(LimitsDialog, DistanceTheLevelsCannotTakeIsRefused) {
    for (const char* typed : {"0", "0.000", "-1"}) {
        messages.Clear();
        auto d = Open();
        d->open();
        d->Edit(DlgOption::Distance)->setText(QString::fromLatin1(typed));
        d->Edit(DlgOption::MaxDiameter)->setText("2");
        Click(*d, "ok");
        EXPECT_EQ(messages.Texts(), QStringList{QStringLiteral("The distance must be greater than 0.")})
            << typed;
        EXPECT_TRUE(d->isVisible()) << typed;
        EXPECT_DOUBLE_EQ(doc.m_dNoiseDistance, 1.5) << typed;
        EXPECT_DOUBLE_EQ(doc.m_dLimits[2], 1250) << typed; // nothing written
    }
}

// Each limit is held to the range a project file's limit is held to: a
// minimum efficiency of -20 % or 150 %, a shaft power of a terawatt and the
// like were stored and the selection ran on them.
TEST_F(LimitsDialog, LimitsNoFanCanBeHeldToAreRefusedWithTheirRange) {
    struct Case {
        DlgOption::Field field;
        const char* typed;
        const char* message;
    };
    const Case cases[] = {
        {DlgOption::MinEfficiency, "-20", "\"Minimum fan efficiency\" must be between 0 % and 100 %."},
        {DlgOption::MinEfficiency, "150", "\"Minimum fan efficiency\" must be between 0 % and 100 %."},
        // 1 GW is 1000000 kW.
        {DlgOption::MaxPower, "1000000000", "\"Max shaft power\" must be between 0 kW and 1000000 kW."},
        {DlgOption::MaxPower, "-1", "\"Max shaft power\" must be between 0 kW and 1000000 kW."},
        // 100 m, shown in m.
        {DlgOption::MaxDiameter, "101", "\"Max diameter\" must be between 0 m and 100 m."},
        {DlgOption::MaxTipSpeed, "1500", "\"Max tip speed\" must be between 0 m/s and 1000 m/s."},
        {DlgOption::MaxSpeed, "200000", "\"Max speed\" must be between 0 rpm and 100000 rpm."},
        {DlgOption::MinSpeed, "-5", "\"Min speed\" must be between 0 rpm and 100000 rpm."},
        {DlgOption::MaxSound, "300", "\"Max Lwt\" must be between 0 dB and 200 dB."},
    };
    for (const Case& c : cases) {
        messages.Clear();
        auto d = Open();
        d->open();
        d->Edit(c.field)->setText(QString::fromLatin1(c.typed));
        d->Edit(DlgOption::Distance)->setText("3");
        Click(*d, "ok");
        EXPECT_EQ(messages.Texts(), QStringList{QString::fromLatin1(c.message)}) << c.typed;
        EXPECT_TRUE(d->isVisible()) << c.typed;
        EXPECT_DOUBLE_EQ(doc.m_dNoiseDistance, 1.5) << c.typed; // nothing written
        EXPECT_DOUBLE_EQ(doc.m_dLimits[0], 60) << c.typed;
        EXPECT_DOUBLE_EQ(doc.m_dLimits[1], 7500) << c.typed;
    }
    // The ends are limits: 100 %, 1 GW.
    messages.Clear();
    auto d = Open();
    d->Edit(DlgOption::MinEfficiency)->setText("100");
    d->Edit(DlgOption::MaxPower)->setText("1000000");
    Click(*d, "ok");
    EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join('|').toStdString();
    EXPECT_DOUBLE_EQ(doc.m_dLimits[0], 100);
    EXPECT_DOUBLE_EQ(doc.m_dLimits[1], 1e9);
}

// OK on values shown rounded to their unit's decimals stores them as they
// were, not as their text: a distance of 1.55 m shown "1.6" became 1.6.
TEST_F(LimitsDialog, OkOnUntouchedValuesKeepsThemExactly) {
    doc.m_dNoiseDistance = 1.55; // one decimal
    doc.m_dLimits[3] = 95.25;    // m/s, one decimal
    doc.m_dLimits[1] = 7512.5;   // W, shown in kW with two decimals
    auto d = Open();
    EXPECT_EQ(d->Edit(DlgOption::Distance)->text(), "1.6");
    Click(*d, "ok");
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(doc.m_dNoiseDistance, 1.55);
    EXPECT_DOUBLE_EQ(doc.m_dLimits[3], 95.25);
    EXPECT_DOUBLE_EQ(doc.m_dLimits[1], 7512.5);
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(LimitsDialog, CancelChangesNothing) {
    auto d = Open();
    d->Edit(DlgOption::MaxDiameter)->setText("2");
    d->Walls()->setCurrentIndex(0);
    Click(*d, "cancel");
    EXPECT_EQ(d->result(), QDialog::Rejected);
    EXPECT_DOUBLE_EQ(doc.m_dLimits[2], 1250);
    EXPECT_EQ(doc.m_dWalls, 2);
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(LimitsDialog, TextThatIsNoNumberIsRefused) {
    auto d = Open();
    d->open();
    d->Edit(DlgOption::MaxSpeed)->setText("12a");
    d->Edit(DlgOption::MaxDiameter)->setText("2");
    Click(*d, "ok");
    EXPECT_EQ(messages.Texts(), QStringList{DlgOption::NotANumberText()});
    EXPECT_TRUE(d->isVisible());
    EXPECT_DOUBLE_EQ(doc.m_dLimits[2], 1250); // nothing written
    EXPECT_DOUBLE_EQ(doc.m_dLimits[4], 2900);
}

// Pasted over a limit, text that is no finite number never reaches the
// limits (or the project file): "nan" and "inf" were read as numbers.
TEST_F(LimitsDialog, PastedTextThatIsNoFiniteNumberIsRefused) {
    for (const char* pasted : {"nan", "inf", "-inf", "1,2,3", "1e3", "0x10"}) {
        messages.Clear();
        auto d = Open();
        d->open();
        QGuiApplication::clipboard()->setText(QString::fromLatin1(pasted));
        CEditHNum* edit = d->Edit(DlgOption::MaxPower);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        ASSERT_EQ(edit->text(), QString::fromLatin1(pasted));
        EXPECT_TRUE(edit->IsRefused()) << pasted;
        Click(*d, "ok");
        EXPECT_EQ(messages.Texts(), QStringList{DlgOption::NotANumberText()}) << pasted;
        EXPECT_TRUE(d->isVisible()) << pasted;
        EXPECT_DOUBLE_EQ(doc.m_dLimits[1], 7500) << pasted;
    }
}

// Typed key by key: the interface language's decimal separator and the point
// are taken; the comma of an English interface is no decimal separator.
TEST_F(LimitsDialog, TypedLimitsFollowTheInterfaceLanguage) {
    struct Case {
        QLocale::Language language;
        const char* typed;
        double diameterMm; // 0: refused
    };
    for (const Case& c : {Case{QLocale::Italian, "1,5", 1500}, Case{QLocale::Italian, "1.5", 1500},
                          Case{QLocale::English, "1.5", 1500}, Case{QLocale::English, "1,5", 0}}) {
        const QLocale saved;
        QLocale::setDefault(QLocale(c.language));
        messages.Clear();
        doc.m_dLimits[2] = 1250;
        auto d = Open();
        d->open();
        CEditHNum* edit = d->Edit(DlgOption::MaxDiameter);
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromLatin1(c.typed));
        Click(*d, "ok");
        QLocale::setDefault(saved);
        if (c.diameterMm == 0) {
            EXPECT_EQ(messages.Texts(), QStringList{DlgOption::NotANumberText()}) << c.typed;
            EXPECT_DOUBLE_EQ(doc.m_dLimits[2], 1250) << c.typed;
        } else {
            EXPECT_TRUE(messages.Texts().isEmpty()) << c.typed;
            EXPECT_DOUBLE_EQ(doc.m_dLimits[2], c.diameterMm) << c.typed;
        }
    }
}

} // namespace

namespace {

// What the dialog shows, OK reads back: very large and very small values
// were shown in exponent form, which the fields refuse, so OK failed on a
// value the user never touched.
TEST_F(LimitsDialog, OkReadsBackEveryValueItShows) {
    // Base units: W (shown in kW), % (shown as stored), m (shown as stored).
    const struct {
        DlgOption::Field field;
        double* stored;
        double value;
        const char* shown;
    } cases[] = {
        // The largest a limit can be (1 GW) and values far below 0.001.
        {DlgOption::MaxPower, &doc.m_dLimits[1], 1e9, "1000000"},
        {DlgOption::MinEfficiency, &doc.m_dLimits[0], 0.00001, "0.00001"},
        {DlgOption::MaxSound, &doc.m_dLimits[6], 0.000025, "0.000025"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        messages.Clear();
        *c.stored = c.value;
        auto d = Open();
        d->open();
        EXPECT_EQ(d->Edit(c.field)->text(), QString::fromLatin1(c.shown));
        EXPECT_FALSE(d->Edit(c.field)->IsRefused());
        Click(*d, "ok");
        EXPECT_TRUE(messages.Texts().isEmpty());
        EXPECT_EQ(d->result(), QDialog::Accepted);
        EXPECT_DOUBLE_EQ(*c.stored, c.value);
    }
}

// A walls value no list entry stands for (a damaged project) shows and
// stores "no walls", never an empty choice written back as -1.
TEST_F(LimitsDialog, WallsOutsideTheListShowAndStoreNone) {
    for (double stored : {7.0, -1.0, 2.5, std::nan("")}) {
        doc.m_dWalls = stored;
        auto d = Open();
        EXPECT_EQ(d->Walls()->currentIndex(), 0) << stored;
        Click(*d, "ok");
        EXPECT_EQ(doc.m_dWalls, 0) << stored;
    }
}

} // namespace
