#include "fandata/CurveColors.h"

#include "platform/Format.h"
#include "platform/InvalidArg.h"
#include "platform/ProfileKeys.h"

#include <algorithm>

CurveColor g_curveColors[kCurveColorCount];

namespace {

struct Rgb255 {
    int r, g, b;
};

// MediumOrchid, Green, SpringGreen, Blue, BlueViolet, Brown, Chocolate,
// Coral, DarkOrange, Purple, DarkRed, ForestGreen, Peru, Aquamarine, Beige.
constexpr Rgb255 kDefaults[kCurveColorCount] = {
    {186, 85, 211}, {0, 128, 0},    {0, 255, 127},  {0, 0, 255},     {138, 43, 226},
    {165, 42, 42},  {210, 105, 30}, {255, 127, 80}, {255, 140, 0},   {128, 0, 128},
    {139, 0, 0},    {34, 139, 34},  {205, 133, 63}, {127, 255, 212}, {245, 245, 220},
};

// Components are kept as the single-precision value of c/255, as the chart
// kit stores them.
double Component(int c) {
    return static_cast<double>(static_cast<float>(c) / 255.0f);
}

int Truncated255(double c) {
    return static_cast<int>(c * 255.0);
}

const QString kSection = QLatin1String(ProfileKeys::kColorSection);

QString Key(int index, char component) {
    return ProfileKeys::ColorKey(index, component);
}

uint8_t Clamp255(int v) {
    return static_cast<uint8_t>(std::clamp(v, 0, 255));
}

} // namespace

CurveColor DefaultCurveColor(int index) {
    const Rgb255& c = At(kDefaults, index);
    return {Component(c.r), Component(c.g), Component(c.b), 1.0};
}

RgbColor GetCurveColor(const Settings& settings, int index) {
    return {Clamp255(settings.GetProfileInt(kSection, Key(index, 'r'), 128)),
            Clamp255(settings.GetProfileInt(kSection, Key(index, 'g'), 0)),
            Clamp255(settings.GetProfileInt(kSection, Key(index, 'b'), 128))};
}

void LoadCurveColors(Settings& settings) {
    for (int i = 0; i < kCurveColorCount; ++i)
        g_curveColors[i] = DefaultCurveColor(i);
    if (ProfileKeys::kColorsWritten.Get(settings) == 0) {
        for (int i = 0; i < kCurveColorCount; ++i) {
            const CurveColor& c = g_curveColors[i];
            settings.WriteProfileInt(kSection, Key(i, 'r'), Truncated255(c.r));
            settings.WriteProfileInt(kSection, Key(i, 'g'), Truncated255(c.g));
            settings.WriteProfileInt(kSection, Key(i, 'b'), Truncated255(c.b));
        }
        ProfileKeys::kColorsWritten.Set(settings, 1);
        return;
    }
    for (int i = 0; i < kCurveColorCount; ++i) {
        const CurveColor& c = g_curveColors[i];
        const int r = settings.GetProfileInt(kSection, Key(i, 'r'), Truncated255(c.r));
        const int g = settings.GetProfileInt(kSection, Key(i, 'g'), Truncated255(c.g));
        const int b = settings.GetProfileInt(kSection, Key(i, 'b'), Truncated255(c.b));
        g_curveColors[i] = {r / 255.0, g / 255.0, b / 255.0, 1.0};
    }
}
