/*
 * Moves the options dialog's preferences to and from the settings one key at a time, and turns
 * series numbers counted from 1 into curve-colour indices counted from 0, scaling each colour
 * component by 255 into a byte.
 */
#include "ui/PreferenceOptions.h"

#include "platform/ProfileKeys.h"

#include <algorithm>
#include <cmath>

namespace {
uint8_t ToByte(double component) {
    // Rounds to the nearest value, then clamps: 0.5 gives 128 (127.5 rounded away from zero), 1.2
    // gives 255 and -0.1 gives 0.
    const double v = std::lround(component * 255);
    return static_cast<uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v));
}
} // namespace

PreferenceOptions PreferenceOptions::Load(const Settings& s) {
    PreferenceOptions p;
    p.language = ProfileKeys::kLanguage.Get(s);
    p.printLanguage = ProfileKeys::kPrintLanguage.Get(s);
    for (int i = 0; i < kChartSwitches; ++i)
        p.chart[static_cast<size_t>(i)] = ProfileKeys::kChartSwitches[static_cast<size_t>(i)].Get(s);
    p.showRibbon = ProfileKeys::kShowRibbon.Get(s);
    for (int i = 0; i < kUnits; ++i)
        p.unitIds[static_cast<size_t>(i)] = kUnitOptions[static_cast<size_t>(i)].option.Get(s);
    p.db = ProfileKeys::kAWeighted.Get(s);
    p.soundP = ProfileKeys::kSoundPressure.Get(s);
    return p;
}

void PreferenceOptions::Save(Settings& s) const {
    ProfileKeys::kLanguage.Set(s, language);
    ProfileKeys::kPrintLanguage.Set(s, printLanguage);
    for (int i = 0; i < kChartSwitches; ++i)
        ProfileKeys::kChartSwitches[static_cast<size_t>(i)].Set(s, chart[static_cast<size_t>(i)]);
    for (int i = 0; i < kUnits; ++i)
        kUnitOptions[static_cast<size_t>(i)].option.Set(s, unitIds[static_cast<size_t>(i)]);
    ProfileKeys::kAWeighted.Set(s, db);
    ProfileKeys::kSoundPressure.Set(s, soundP);
    ProfileKeys::kShowRibbon.Set(s, showRibbon);
}

namespace SeriesColors {

RgbColor ButtonColor(const CurveColors& colours, const Settings& settings, int n) {
    // Series numbers below 1 are raised to 1, so series 0 or -3 shows curve colour 0.
    const CurveColor c = colours.Of(std::max(n, 1) - 1, &settings);
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b)};
}

void Store(CurveColors& colours, Settings& settings, int n, RgbColor color) {
    // Series n goes to curve-colour index n - 1; unlike ButtonColor, n is passed on as given.
    colours.Store(settings, n - 1, color);
}

} // namespace SeriesColors
