#pragma once

#include "document/OptionUnits.h"
#include "fandata/CurveColors.h"

#include <QString>
#include <array>

class Settings;

// The preferences the options dialog edits, as kept in the settings
// (ProfileKeys), with the defaults used when a value is absent.
struct PreferenceOptions {
    // Chart switches, in the order of ProfileKeys::kChartSwitches.
    static constexpr int kChartSwitches = static_cast<int>(ProfileKeys::kChartSwitches.size());
    // Display units: quantity type and setting.
    static constexpr int kUnits = static_cast<int>(kOptionUnits.size());
    static constexpr const std::array<OptionUnit, kOptionUnits.size()>& kUnitOptions = kOptionUnits;

    QString language;      // ProfileKeys::kLanguage: interface language name
    QString printLanguage; // ProfileKeys::kPrintLanguage
    std::array<int, kChartSwitches> chart{};
    int showRibbon = ProfileKeys::kShowRibbon.DefaultLiteral();
    std::array<int, kUnits> unitIds{};
    int db = ProfileKeys::kAWeighted.DefaultLiteral();         // 0 dB, 1 dB(A)
    int soundP = ProfileKeys::kSoundPressure.DefaultLiteral(); // 0 sound power, 1 sound pressure

    static PreferenceOptions Load(const Settings& settings);
    // Writes every value (what OK does; the series colours are apart).
    void Save(Settings& settings) const;
};

// Series colours of the options dialog: series n (from 1) is curve colour
// n - 1, stored under ProfileKeys::ColorKey(n - 1, ...); series 1 to 15 are also the
// curve colours of this run (CurveColors).
namespace SeriesColors {

// The colour shown for series n (curve colour n - 1, CurveColors::Of);
// below 1 that of series 1.
RgbColor ButtonColor(const CurveColors& colours, const Settings& settings, int seriesNumber);

// Stores the colour of series n (CurveColors::Store).
void Store(CurveColors& colours, Settings& settings, int seriesNumber, RgbColor color);

} // namespace SeriesColors
