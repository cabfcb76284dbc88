#include "fandata/CurveColors.h"
#include "platform/Settings.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class CurveColors : public ::testing::Test {
protected:
    QTemporaryDir root;
    Settings settings{root.path(), "/nonexistent"};
};

} // namespace

TEST_F(CurveColors, DefaultsGiveBackTheirWebColours) {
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

TEST_F(CurveColors, FirstStartWritesTheColoursAndTheNextReadsThem) {
    LoadCurveColors(settings);
    EXPECT_EQ(settings.GetProfileInt("Settings", "VERCOLORE", 0), 1);
    EXPECT_EQ(settings.GetProfileInt("Settings", "COLOR0r", -1), 186);
    EXPECT_EQ(settings.GetProfileInt("Settings", "COLOR14b", -1), 220);
    EXPECT_EQ(settings.GetProfileInt("Settings", "COLOR6g", -1), 105);
    EXPECT_EQ(GetCurveColor(settings, 9), (RgbColor{128, 0, 128}));

    settings.WriteProfileInt("Settings", "color3R", 10); // the user's colour, in any letter case
    LoadCurveColors(settings);
    EXPECT_DOUBLE_EQ(g_curveColors[3].r, 10 / 255.0);
    EXPECT_DOUBLE_EQ(g_curveColors[3].b, 1.0);
    EXPECT_DOUBLE_EQ(g_curveColors[0].g, 85 / 255.0);
    EXPECT_EQ(settings.GetProfileInt("Settings", "COLOR3r", -1), 10);
}

TEST_F(CurveColors, IndexesBeyondTheTableComeFromTheSettings) {
    EXPECT_EQ(GetCurveColor(settings, 20), (RgbColor{128, 0, 128}));
    settings.WriteProfileInt("Settings", "COLOR20r", 300);
    settings.WriteProfileInt("Settings", "COLOR20g", -5);
    settings.WriteProfileInt("Settings", "COLOR20b", 17);
    EXPECT_EQ(GetCurveColor(settings, 20), (RgbColor{255, 0, 17}));
}
