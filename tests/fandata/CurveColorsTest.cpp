#include "fandata/CurveColors.h"
#include "platform/Settings.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class CurveColorTable : public ::testing::Test {
protected:
    QTemporaryDir root;
    Settings settings{root.path(), "/nonexistent"};

    void WriteColour(int index, int r, int g, int b) {
        settings.WriteProfileInt("Settings", QStringLiteral("COLOR%1r").arg(index), r);
        settings.WriteProfileInt("Settings", QStringLiteral("COLOR%1g").arg(index), g);
        settings.WriteProfileInt("Settings", QStringLiteral("COLOR%1b").arg(index), b);
    }
};

void ExpectColour(const CurveColor& c, double r, double g, double b) {
    EXPECT_DOUBLE_EQ(c.r, r);
    EXPECT_DOUBLE_EQ(c.g, g);
    EXPECT_DOUBLE_EQ(c.b, b);
    EXPECT_DOUBLE_EQ(c.a, 1.0);
}

} // namespace

TEST_F(CurveColorTable, DefaultsGiveBackTheirWebColours) {
    // MediumOrchid, Green, SpringGreen, Blue, BlueViolet, Brown, Chocolate, Coral,
    // DarkOrange, Purple, DarkRed, ForestGreen, Peru, Aquamarine, Beige.
    const int web[15][3] = {{186, 85, 211}, {0, 128, 0},    {0, 255, 127},  {0, 0, 255},     {138, 43, 226},
                            {165, 42, 42},  {210, 105, 30}, {255, 127, 80}, {255, 140, 0},   {128, 0, 128},
                            {139, 0, 0},    {34, 139, 34},  {205, 133, 63}, {127, 255, 212}, {245, 245, 220}};
    for (int i = 0; i < 15; ++i) {
        const CurveColor c = DefaultCurveColor(i);
        EXPECT_EQ(static_cast<int>(c.r * 255), web[i][0]) << i;
        EXPECT_EQ(static_cast<int>(c.g * 255), web[i][1]) << i;
        EXPECT_EQ(static_cast<int>(c.b * 255), web[i][2]) << i;
        EXPECT_EQ(c.a, 1.0);
    }
    EXPECT_THROW(DefaultCurveColor(15), std::out_of_range);
}

TEST_F(CurveColorTable, FirstStartWritesTheColoursAndTheNextReadsThem) {
    CurveColors colours;
    colours.Load(settings);
    EXPECT_EQ(settings.GetProfileInt("Settings", "VERCOLORE", 0), 1);
    EXPECT_EQ(settings.GetProfileInt("Settings", "COLOR0r", -1), 186);
    EXPECT_EQ(settings.GetProfileInt("Settings", "COLOR14b", -1), 220);
    EXPECT_EQ(settings.GetProfileInt("Settings", "COLOR6g", -1), 105);
    EXPECT_EQ(GetCurveColor(settings, 9), (RgbColor{128, 0, 128}));

    settings.WriteProfileInt("Settings", "color3R", 10); // the user's colour, in any letter case
    colours.Load(settings);
    EXPECT_DOUBLE_EQ(colours.Of(3, &settings).r, 10 / 255.0);
    EXPECT_DOUBLE_EQ(colours.Of(3, &settings).b, 1.0);
    EXPECT_DOUBLE_EQ(colours.Of(0, &settings).g, 85 / 255.0);
    EXPECT_EQ(settings.GetProfileInt("Settings", "COLOR3r", -1), 10);
}

// A table not loaded shows the defaults; a colour the user chose is shown as
// chosen, black included (black is no sign of a table not loaded).
TEST_F(CurveColorTable, AUsersBlackIsBlackAndATableNotLoadedShowsTheDefaults) {
    const CurveColors fresh;
    for (int i = 0; i < kCurveColorCount; ++i) {
        const CurveColor d = DefaultCurveColor(i);
        ExpectColour(fresh.Of(i, &settings), d.r, d.g, d.b);
        ExpectColour(CurveColors::Defaults().Of(i, nullptr), d.r, d.g, d.b);
    }
    settings.WriteProfileInt("Settings", "VERCOLORE", 1);
    WriteColour(0, 0, 0, 0);
    CurveColors colours;
    colours.Load(settings);
    ExpectColour(colours.Of(0, &settings), 0, 0, 0);
    // Chosen in the options dialog.
    colours.Store(settings, 4, {0, 0, 0});
    ExpectColour(colours.Of(4, &settings), 0, 0, 0);
    EXPECT_EQ(GetCurveColor(settings, 4), (RgbColor{0, 0, 0}));
}

TEST_F(CurveColorTable, IndexesBeyondTheTableComeFromTheSettings) {
    EXPECT_EQ(GetCurveColor(settings, 20), (RgbColor{128, 0, 128}));
    WriteColour(20, 300, -5, 17);
    EXPECT_EQ(GetCurveColor(settings, 20), (RgbColor{255, 0, 17}));

    // The lookup of the table: the noise bars' role and any index from 15 up
    // read the settings, purple without them; so does an index below 0.
    const CurveColors colours;
    ExpectColour(colours.Of(20, &settings), 1.0, 0.0, 17 / 255.0);
    ExpectColour(colours.Of(CurveColors::kNoiseBars, &settings), 128 / 255.0, 0.0, 128 / 255.0);
    WriteColour(CurveColors::kNoiseBars, 10, 20, 30);
    ExpectColour(colours.Of(CurveColors::kNoiseBars, &settings), 10 / 255.0, 20 / 255.0, 30 / 255.0);
    ExpectColour(colours.Of(CurveColors::kNoiseBars, nullptr), 128 / 255.0, 0.0, 128 / 255.0);
    ExpectColour(colours.Of(-1, &settings), 128 / 255.0, 0.0, 128 / 255.0);
    // Storing beyond the table writes the settings and leaves the table.
    CurveColors stored;
    stored.Store(settings, 15, {1, 2, 3});
    EXPECT_EQ(GetCurveColor(settings, 15), (RgbColor{1, 2, 3}));
    for (int i = 0; i < kCurveColorCount; ++i)
        EXPECT_DOUBLE_EQ(stored.Of(i, nullptr).r, DefaultCurveColor(i).r);
}
