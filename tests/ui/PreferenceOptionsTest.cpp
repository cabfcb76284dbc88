/*
 * Checks that preference options read their defaults from an empty settings store, and that saving
 * writes each field under its own key in the Options group and reads it back. It also checks how
 * series colours are stored under the Settings group and how they reach the run's curve colours.
 * Each test gets a fresh temporary store and fresh default curve colours, so no value written in
 * one test is seen by another.
 */
#include "ui/PreferenceOptions.h"
#include "platform/Settings.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class Preferences : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QTemporaryDir dir;
    Settings settings{dir.path(), dir.path()};
    CurveColors colours; // the defaults
};

TEST_F(Preferences, AbsentValuesReadTheirDefaults) {
    const PreferenceOptions p = PreferenceOptions::Load(settings);
    EXPECT_EQ(p.language, "");
    EXPECT_EQ(p.printLanguage, "");
    EXPECT_EQ(p.chart, (std::array<int, 9>{1, 1, 1, 0, 1, 0, 1, 1, 0}));
    EXPECT_EQ(p.showRibbon, 1);
    EXPECT_EQ(p.unitIds, (std::array<int, 6>{62, 108, 134, 136, 36, 138}));
    EXPECT_EQ(p.db, 0);
    EXPECT_EQ(p.soundP, 0);
}

TEST_F(Preferences, SavedValuesReadBackUnderTheirKeys) {
    PreferenceOptions p = PreferenceOptions::Load(settings);
    p.language = "English";
    p.printLanguage = "Italiano";
    // Entry 3 changes from its default 0 to 1, so the GRAPHIMPIANTO check shows that key belongs
    // to entry 3; entry 8 is written as 0 under GRAPPRESSDYN.
    p.chart[3] = 1;
    p.chart[8] = 0;
    p.unitIds[0] = 63;
    p.unitIds[5] = -1;
    p.db = 1;
    p.soundP = 1;
    p.showRibbon = 0;
    p.Save(settings);
    EXPECT_EQ(settings.GetProfileString("Options", "Language"), "English");
    EXPECT_EQ(settings.GetProfileString("Options", "StampaLang"), "Italiano");
    // The fallback -9 matches none of the saved values, so each check shows the key was actually
    // written.
    EXPECT_EQ(settings.GetProfileInt("Options", "GRAPHIMPIANTO", -9), 1);
    EXPECT_EQ(settings.GetProfileInt("Options", "GRAPPRESSDYN", -9), 0);
    EXPECT_EQ(settings.GetProfileInt("Options", "POWERUM", -9), 63);
    EXPECT_EQ(settings.GetProfileInt("Options", "DISTANCEUM", -9), -1);
    EXPECT_EQ(settings.GetProfileInt("Options", "DB", -9), 1);
    EXPECT_EQ(settings.GetProfileInt("Options", "SoundP", -9), 1);
    EXPECT_EQ(settings.GetProfileInt("Options", "SHOWRIBBON", -9), 0);
    const PreferenceOptions back = PreferenceOptions::Load(settings);
    EXPECT_EQ(back.chart, p.chart);
    EXPECT_EQ(back.unitIds, p.unitIds);
}

TEST_F(Preferences, SeriesColourSixteenIsStoredButNotARunColour) {
    // Series numbers count from 1 while stored keys count from 0, so series 16 is written as
    // COLOR15r, COLOR15g and COLOR15b.
    SeriesColors::Store(colours, settings, 16, {10, 20, 30});
    EXPECT_EQ(settings.GetProfileInt("Settings", "COLOR15r", -1), 10);
    EXPECT_EQ(settings.GetProfileInt("Settings", "COLOR15g", -1), 20);
    EXPECT_EQ(settings.GetProfileInt("Settings", "COLOR15b", -1), 30);
    // Even with the settings passed in, no run colour picks up the series-16 value, while the
    // button still shows it.
    for (int i = 0; i < kCurveColorCount; ++i)
        EXPECT_DOUBLE_EQ(colours.Of(i, &settings).r, DefaultCurveColor(i).r);
    EXPECT_EQ(SeriesColors::ButtonColor(colours, settings, 16), (RgbColor{10, 20, 30}));
}

TEST_F(Preferences, SeriesColourFifteenUpdatesTheLastRunColour) {
    SeriesColors::Store(colours, settings, 15, {255, 0, 51});
    EXPECT_EQ(settings.GetProfileInt("Settings", "COLOR14r", -1), 255);
    // Read with no settings, so the new red comes from the colours object that Store updated.
    const CurveColor last = colours.Of(14, nullptr);
    // Components are scaled to 0..1: 255 gives 1.0 and 51/255 gives 0.2, with alpha at 1.
    EXPECT_DOUBLE_EQ(last.r, 1.0);
    EXPECT_DOUBLE_EQ(last.g, 0.0);
    EXPECT_DOUBLE_EQ(last.b, 0.2);
    EXPECT_DOUBLE_EQ(last.a, 1.0);
    EXPECT_DOUBLE_EQ(colours.Of(13, nullptr).r, DefaultCurveColor(13).r);
}

TEST_F(Preferences, ButtonColourOfTheFirstSeriesIsTheRunColour) {
    // The run's colour (green), not the settings' (never stored: purple),
    // rounded to whole components.
    EXPECT_EQ(SeriesColors::ButtonColor(colours, settings, 2), (RgbColor{0, 128, 0}));
    EXPECT_EQ(SeriesColors::ButtonColor(colours, settings, 8), (RgbColor{255, 127, 80}));
    // Below 1: series 1, the run's colour too (MediumOrchid), not the
    // settings' purple of a colour never stored.
    EXPECT_EQ(SeriesColors::ButtonColor(colours, settings, 0), (RgbColor{186, 85, 211}));
    // Both 0 and -3 fall back to series 1.
    EXPECT_EQ(SeriesColors::ButtonColor(colours, settings, -3), (RgbColor{186, 85, 211}));
}

} // namespace
