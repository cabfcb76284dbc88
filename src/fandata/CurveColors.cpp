/*
 * Holds the 15 default curve colours as fractions and serves the colour of any curve index. Load
 * resets the table to those defaults, then on a first start writes them to the settings and marks
 * them written; on later starts it reads each index back, with the default for a missing key. Of
 * serves indexes 0 to 14 from the table and reads any other index from the settings. Store writes
 * a chosen colour to the settings and also to the table when the index is in it.
 */
#include "fandata/CurveColors.h"

#include "platform/Format.h"
#include "platform/InvalidArg.h"
#include "platform/ProfileKeys.h"

#include <algorithm>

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

// Purple: the colour of an index beyond the table that the settings do not hold.
constexpr RgbColor kBeyondTable{128, 0, 128};

// Components are kept as the single-precision value of c/255, as the chart
// kit stores them.
double Component(int c) {
    // The component is divided in single precision and then widened, so 186 gives the float
    // nearest 186/255 rather than the double nearest it.
    return static_cast<double>(static_cast<float>(c) / 255.0f);
}

int Truncated255(double c) {
    // Truncates toward zero, so a fraction whose product with 255 falls just below a whole number
    // yields the lower integer.
    return static_cast<int>(c * 255.0);
}

CurveColor FromRgb(RgbColor c) {
    return {c.r / 255.0, c.g / 255.0, c.b / 255.0, 1.0};
}

// Every colour key lives in this one settings section, in the table and beyond it.
const QString kSection = QLatin1String(ProfileKeys::kColorSection);

QString Key(int index, char component) {
    return ProfileKeys::ColorKey(index, component);
}

// Keeps a stored value outside 0..255 from wrapping when it is narrowed to a byte: 300 becomes 255
// and -5 becomes 0.
uint8_t Clamp255(int v) {
    return static_cast<uint8_t>(std::clamp(v, 0, 255));
}

bool InTable(int index) {
    return index >= 0 && index < kCurveColorCount;
}

} // namespace

CurveColor DefaultCurveColor(int index) {
    // The fractions here go through Component, so they are the same values the constructor puts
    // into the table.
    const Rgb255& c = At(kDefaults, index);
    return {Component(c.r), Component(c.g), Component(c.b), 1.0};
}

RgbColor GetCurveColor(const Settings& settings, int index) {
    return {Clamp255(settings.GetProfileInt(kSection, Key(index, 'r'), kBeyondTable.r)),
            Clamp255(settings.GetProfileInt(kSection, Key(index, 'g'), kBeyondTable.g)),
            Clamp255(settings.GetProfileInt(kSection, Key(index, 'b'), kBeyondTable.b))};
}

CurveColors::CurveColors() {
    for (int i = 0; i < kCurveColorCount; ++i)
        m_table[static_cast<size_t>(i)] = DefaultCurveColor(i);
}

const CurveColors& CurveColors::Defaults() {
    static const CurveColors defaults;
    return defaults;
}

void CurveColors::Load(Settings& settings) {
    *this = CurveColors();
    // A zero marker means no colours have been written yet, so the defaults are seeded and the
    // marker is set to 1, and the user's keys are not read on this pass.
    if (ProfileKeys::kColorsWritten.Get(settings) == 0) {
        for (int i = 0; i < kCurveColorCount; ++i) {
            const CurveColor& c = m_table[static_cast<size_t>(i)];
            settings.WriteProfileInt(kSection, Key(i, 'r'), Truncated255(c.r));
            settings.WriteProfileInt(kSection, Key(i, 'g'), Truncated255(c.g));
            settings.WriteProfileInt(kSection, Key(i, 'b'), Truncated255(c.b));
        }
        ProfileKeys::kColorsWritten.Set(settings, 1);
        return;
    }
    for (int i = 0; i < kCurveColorCount; ++i) {
        CurveColor& c = m_table[static_cast<size_t>(i)];
        // The fallback for each key is the default's truncated 0..255 value, which is the number a
        // first start would have written.
        const int r = settings.GetProfileInt(kSection, Key(i, 'r'), Truncated255(c.r));
        const int g = settings.GetProfileInt(kSection, Key(i, 'g'), Truncated255(c.g));
        const int b = settings.GetProfileInt(kSection, Key(i, 'b'), Truncated255(c.b));
        // Values read here are divided in double precision and not clamped, unlike the path
        // through GetCurveColor.
        c = {r / 255.0, g / 255.0, b / 255.0, 1.0};
    }
}

// Only indexes 0 to 14 come from memory. Any other index, 16 for the noise bars included, is read
// from the settings each time, or is purple when no settings are given.
CurveColor CurveColors::Of(int index, const Settings* settings) const {
    if (InTable(index))
        return m_table[static_cast<size_t>(index)];
    return FromRgb(settings ? GetCurveColor(*settings, index) : kBeyondTable);
}

void CurveColors::Store(Settings& settings, int index, RgbColor colour) {
    // The keys are written for every index, but the table changes only for 0..14. Storing index 16
    // updates only its COLOR16 keys.
    settings.WriteProfileInt(kSection, Key(index, 'r'), colour.r);
    settings.WriteProfileInt(kSection, Key(index, 'g'), colour.g);
    settings.WriteProfileInt(kSection, Key(index, 'b'), colour.b);
    if (InTable(index))
        m_table[static_cast<size_t>(index)] = FromRgb(colour);
}
