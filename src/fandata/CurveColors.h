#pragma once

#include <cstdint>

class Settings;

// One curve colour of charts and reports: red, green, blue and alpha between 0 and 1.
struct CurveColor {
    double r = 0, g = 0, b = 0, a = 0;
};

struct RgbColor {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const RgbColor& o) const { return r == o.r && g == o.g && b == o.b; }
};

constexpr int kCurveColorCount = 15;

// The 15 curve colours, all zero until LoadCurveColors runs at start-up.
extern CurveColor g_curveColors[kCurveColorCount];

// The default colour of index 0..14 (what a first start writes).
CurveColor DefaultCurveColor(int index);

// The colour of a curve index from 15 up: "Settings" "COLOR%dr/g/b",
// purple (128, 0, 128) by default, each component clamped to 0..255.
RgbColor GetCurveColor(const Settings& settings, int index);

// The colour step of the start-up: fills g_curveColors with the defaults,
// then on a first start ("Settings" "VERCOLORE" 0) writes them to the
// settings and sets "VERCOLORE" to 1, else reads the user's colours.
void LoadCurveColors(Settings& settings);
