// The one rule for titles and captions that name a unit, and the sound unit
// of the options, as screen and paper both use them.
#include "document/UnitTitle.h"
#include "document/SoundOption.h"
#include "platform/Settings.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(UnitTitle, NamedUnitBecomesTheDisplayUnit) {
    const struct {
        const char* title;
        const char16_t* plain;
        const char* label;
        UnitForm form;
        const char* expected;
    } cases[] = {
        {"Portata m3/h", u"m3/h", "l/s", UnitForm::AsItStands, "Portata l/s"},
        {"Pressione Pa", u"Pa", "mbar", UnitForm::AsItStands, "Pressione mbar"},
        {"Power kW", u"kW", "hp", UnitForm::AsItStands, "Power hp"},
        {"1.204 kg/m3", u"kg/m3", "lb/ft3", UnitForm::AsItStands, "1.204 lb/ft3"},
        // The unit as it stands is kept while the display unit has no label.
        {"Portata m3/h", u"m3/h", "", UnitForm::AsItStands, "Portata m3/h"},
        // A title that names no unit stays as it is.
        {"Rendimento %", u"", "l/s", UnitForm::AsItStands, "Rendimento %"},
        {"Rendimento %", u"m3/h", "l/s", UnitForm::AsItStands, "Rendimento %"},
        // In brackets only the bracketed unit changes, never a word that
        // begins with its letters.
        {"Nominal thrust [N]", u"N", "kN", UnitForm::Bracketed, "Nominal thrust [kN]"},
        {"Coppia [N*m]", u"N*m", "kgf m", UnitForm::Bracketed, "Coppia [kgf m]"},
        {"Velocity m/s [m/s]", u"m/s", "km/h", UnitForm::Bracketed, "Velocity m/s [km/h]"},
        {"Axial thrust [N]", u"N", "", UnitForm::Bracketed, "Axial thrust [N]"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UnitTitle(QString::fromUtf8(c.title), c.plain, QString::fromUtf8(c.label), c.form),
                  QString::fromUtf8(c.expected))
            << c.title << " / " << c.label;
}

TEST(UnitTitle, BracketedUnit) {
    EXPECT_EQ(BracketedUnit("Pa"), "[Pa]");
    EXPECT_EQ(BracketedUnit(QString::fromUtf8("°F")), QString::fromUtf8("[°F]"));
    EXPECT_EQ(BracketedUnit(""), "[]");
}

// "Options" "DB" 1, and only 1, A-weights the levels and their unit; no
// settings at all is the default, unweighted.
TEST(SoundUnit, DbOneAloneIsAWeighted) {
    QTemporaryDir dir;
    Settings settings(dir.path(), dir.path());
    EXPECT_EQ(SoundUnit(&settings), "dB"); // never stored
    const struct {
        int db;
        const char* unit;
        int modeWithPower;
    } cases[] = {{0, "dB", 0}, {1, "dB(A)", 10}, {2, "dB", 0}, {-1, "dB", 0}, {10, "dB", 0}};
    for (const auto& c : cases) {
        settings.WriteProfileInt("Options", "DB", c.db);
        EXPECT_EQ(SoundUnit(&settings), c.unit) << "DB " << c.db;
        EXPECT_EQ(AWeighted(&settings), c.db == 1) << "DB " << c.db;
        // The sound functions are handed the same weighting.
        EXPECT_EQ(SoundOption(&settings), c.modeWithPower) << "DB " << c.db;
    }
    EXPECT_EQ(SoundUnit(nullptr), "dB");
    EXPECT_FALSE(AWeighted(nullptr));
}

} // namespace
