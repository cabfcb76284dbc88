#pragma once

#include <array>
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

// The default colour of index 0..14 (what a first start writes).
CurveColor DefaultCurveColor(int index);

// The colour of a curve index from 15 up: "Settings" "COLOR%dr/g/b",
// purple (128, 0, 128) by default, each component clamped to 0..255.
RgbColor GetCurveColor(const Settings& settings, int index);

// The curve colours of charts and reports, which the application owns and
// hands to each document through its context. Indexes 0 to 14 are the table
// (a kept fan's colour by its index, the curves of a fan shown alone); from
// 15 up each is read from the settings ("COLOR%d", purple by default). The
// table holds the defaults until Load reads the user's colours, so a colour
// a user chose, black included, is always shown as chosen.
class CurveColors {
public:
    // The noise bars of the comparison page ("COLOR16").
    static constexpr int kNoiseBars = 16;

    CurveColors();
    // The defaults, for a document without the application's colours.
    static const CurveColors& Defaults();

    // The colour step of the start-up: on a first start ("Settings"
    // "VERCOLORE" 0) writes the defaults to the settings and sets
    // "VERCOLORE" to 1, else reads the user's colours.
    void Load(Settings& settings);
    // The colour of curve `index`; outside the table from the settings,
    // purple without them.
    CurveColor Of(int index, const Settings* settings) const;
    // The user chose `colour` for curve `index`: written to the settings, and
    // into the table for 0 to 14.
    void Store(Settings& settings, int index, RgbColor colour);

private:
    std::array<CurveColor, kCurveColorCount> m_table;
};
