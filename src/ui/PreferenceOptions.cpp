#include "ui/PreferenceOptions.h"

#include "platform/Format.h"
#include "platform/Settings.h"

#include <cmath>

namespace {
const QString kOptions = QStringLiteral("Options");

uint8_t ToByte(double component) {
    const double v = std::lround(component * 255);
    return static_cast<uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v));
}
} // namespace

const std::array<const char*, PreferenceOptions::kChartSwitches> PreferenceOptions::kChartKeys = {
    "GRAPHPOT",      "GRAPHEFFSTA",   "GRAPHEFFTOT", "GRAPHIMPIANTO", "GRAPHPUNTO",
    "GRAPHPRESSTOT", "GRAPHPRESSSTA", "GRAPHNOISE",  "GRAPPRESSDYN"};
// The dynamic pressure (last) is off until chosen, on the chart as in the dialog.
const std::array<int, PreferenceOptions::kChartSwitches> PreferenceOptions::kChartDefaults = {1, 1, 1, 0, 1,
                                                                                              0, 1, 1, 0};

int PreferenceOptions::ChartSwitch(const Settings* settings, const char* key) {
    for (size_t i = 0; i < kChartKeys.size(); ++i)
        if (qstrcmp(kChartKeys[i], key) == 0)
            return settings ? settings->GetProfileInt(kOptions, QString::fromLatin1(key), kChartDefaults[i])
                            : kChartDefaults[i];
    return 0;
}

PreferenceOptions PreferenceOptions::Load(const Settings& s) {
    PreferenceOptions p;
    p.language = s.GetProfileString(kOptions, QStringLiteral("Language"));
    p.printLanguage = s.GetProfileString(kOptions, QStringLiteral("StampaLang"));
    for (int i = 0; i < kChartSwitches; ++i)
        p.chart[static_cast<size_t>(i)] =
            s.GetProfileInt(kOptions, QString::fromLatin1(kChartKeys[static_cast<size_t>(i)]),
                            kChartDefaults[static_cast<size_t>(i)]);
    p.showRibbon = s.GetProfileInt(kOptions, QStringLiteral("SHOWRIBBON"), 1);
    for (int i = 0; i < kUnits; ++i) {
        const OptionUnit& u = kUnitOptions[static_cast<size_t>(i)];
        p.unitIds[static_cast<size_t>(i)] =
            s.GetProfileInt(kOptions, QString::fromLatin1(u.key), u.defaultId);
    }
    p.db = s.GetProfileInt(kOptions, QStringLiteral("DB"), 0);
    p.soundP = s.GetProfileInt(kOptions, QStringLiteral("SoundP"), 0);
    return p;
}

void PreferenceOptions::Save(Settings& s) const {
    s.WriteProfileString(kOptions, QStringLiteral("Language"), language);
    s.WriteProfileString(kOptions, QStringLiteral("StampaLang"), printLanguage);
    for (int i = 0; i < kChartSwitches; ++i)
        s.WriteProfileInt(kOptions, QString::fromLatin1(kChartKeys[static_cast<size_t>(i)]),
                          chart[static_cast<size_t>(i)]);
    for (int i = 0; i < kUnits; ++i)
        s.WriteProfileInt(kOptions, QString::fromLatin1(kUnitOptions[static_cast<size_t>(i)].key),
                          unitIds[static_cast<size_t>(i)]);
    s.WriteProfileInt(kOptions, QStringLiteral("DB"), db);
    s.WriteProfileInt(kOptions, QStringLiteral("SoundP"), soundP);
    s.WriteProfileInt(kOptions, QStringLiteral("SHOWRIBBON"), showRibbon);
}

namespace SeriesColors {

RgbColor ButtonColor(const CurveColors& colours, const Settings& settings, int n) {
    if (n < 1)
        return GetCurveColor(settings, 0);
    const CurveColor c = colours.Of(n - 1, &settings);
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b)};
}

void Store(CurveColors& colours, Settings& settings, int n, RgbColor color) {
    colours.Store(settings, n - 1, color);
}

} // namespace SeriesColors
