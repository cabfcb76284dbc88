#pragma once

#include "document/OptionUnits.h"
#include "fandata/CurveColors.h"

#include <QString>
#include <array>

class Settings;

// The preferences the options dialog edits, as kept in the settings
// ("Options" unless noted), with the defaults used when a value is absent.
struct PreferenceOptions {
    // Chart switches, in the order of their keys.
    static constexpr int kChartSwitches = 9;
    static const std::array<const char*, kChartSwitches> kChartKeys;
    static const std::array<int, kChartSwitches> kChartDefaults;
    // Display units: quantity type, key and default unit id.
    static constexpr int kUnits = static_cast<int>(kOptionUnits.size());
    static constexpr const std::array<OptionUnit, kOptionUnits.size()>& kUnitOptions = kOptionUnits;
    // A chart switch as stored, or its default (also without settings).
    static int ChartSwitch(const Settings* settings, const char* key);

    QString language;      // "Language": interface language name
    QString printLanguage; // "StampaLang"
    std::array<int, kChartSwitches> chart{};
    int showRibbon = 1; // "SHOWRIBBON"
    std::array<int, kUnits> unitIds{};
    int db = 0;     // "DB": 0 dB, 1 dB(A)
    int soundP = 0; // "SoundP": 0 sound power, 1 sound pressure

    static PreferenceOptions Load(const Settings& settings);
    // Writes every value (what OK does; the series colours are apart).
    void Save(Settings& settings) const;
};

// Series colours of the options dialog: series n (from 1) is curve colour
// n - 1, stored in "Settings" "COLOR<n-1>r/g/b"; series 1 to 15 are also the
// curve colours of this run (CurveColors).
namespace SeriesColors {

// The colour shown for series n (curve colour n - 1); below 1 that of
// series 1 from the settings.
RgbColor ButtonColor(const CurveColors& colours, const Settings& settings, int seriesNumber);

// Stores the colour of series n (CurveColors::Store).
void Store(CurveColors& colours, Settings& settings, int seriesNumber, RgbColor color);

} // namespace SeriesColors
