// The display units of the demo catalogue against the units' definitions:
// 1 in = 25.4 mm, 1 ft = 0.3048 m, 1 lb = 0.45359237 kg, g = 9.80665 m/s2,
// 1 hp = 550 ft lbf/s, a conventional inch of water = 25.4 mm x 1000 kg/m3 x g.

#include "fandata/DatabaseFiles.h"
#include "fandata/UnitTable.h"
#include "fandata/mradors.h"
#include "platform/RecordingMessageSink.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

constexpr double kFoot = 0.3048;      // m
constexpr double kPound = 0.45359237; // kg
constexpr double kGravity = 9.80665;  // m/s2
constexpr double kCubicFoot = kFoot * kFoot * kFoot;

// Each case picks the unit row of a quantity type by id and checks its label, the base-to-display
// conversion and the inverse. For example, type 2 id 9 "m3/s" shows a base of 7200 as 7200 / 3600
// = 2, so base flows behave like m3/h.
TEST(CatalogueUnits, ConvertLikeTheirDefinitions) {
    RecordingMessageSink sink;
    CAdoConnection machines(&sink);
    // The machines database comes from the staged ARCHIVI folder. The ASSERT stops the test here
    // because every case needs its unit rows.
    ASSERT_TRUE(machines.Open(QStringLiteral(BRISANTO_STAGE_DIR "/ARCHIVI/") + DatabaseFiles::kMachines));
    const struct {
        int type, id;
        const char* label;
        double base, shown;
    } cases[] = {
        {1, 2, "°F", 100.0, 212.0},
        {1, 2, "°F", -40.0, -40.0},
        {1, 3, "K", 0.0, 273.15},
        {2, 9, "m3/s", 7200.0, 2.0},
        {2, 10, "m3/min", 3600.0, 60.0},
        {2, 11, "l/s", 3600.0, 1000.0},
        {2, 12, "cfm", 1000.0 * kCubicFoot * 60.0, 1000.0},
        {7, 37, "ft/min", kFoot / 60.0 * 500.0, 500.0},
        {7, 38, "km/h", 10.0, 36.0},
        {9, 46, "kPa", 2500.0, 2.5},
        {9, 47, "mbar", 250.0, 2.5},
        {9, 48, "mmH2O", 10.0 * 1000.0 * kGravity / 1000.0, 10.0},
        {9, 49, "inH2O", 2.0 * 0.0254 * 1000.0 * kGravity, 2.0},
        {10, 62, "kW", 15000.0, 15.0},
        {10, 63, "hp", 20.0 * 550.0 * kFoot * kPound * kGravity, 20.0},
        {13, 89, "m", 1250.0, 1.25},
        {13, 90, "in", 12.0 * 25.4, 12.0},
        {17, 109, "lb/ft3", 1.2, 1.2 * kCubicFoot / kPound},
        {19, 85, "ft", 1000.0 * kFoot, 1000.0},
        {20, 123, "1/s", 1450.0, 1450.0 / 60.0},
        {21, 135, "kN", 3200.0, 3.2},
        {22, 137, "kgf m", 5.0 * kGravity, 5.0},
        {24, 139, "ft", 3.0 * kFoot, 3.0},
    };
    // One table serves all cases, so each SetUnit replaces the unit of its type; types 1, 2, 7, 9,
    // 10 and 13 are each set more than once.
    UnitTable units;
    for (const auto& c : cases) {
        units.SetUnit(&machines, c.type, c.id);
        // This is an ASSERT because with a wrong id the checks below would compare against another
        // unit.
        ASSERT_EQ(units.Unit(c.type).dUnitId, c.id) << c.label;
        EXPECT_EQ(units.Label(c.type), QString::fromUtf8(c.label));
        const double shown = units.ToDisplayUnit(c.base, c.type, false, 1.2);
        // The tolerance is relative, 1e-6 of the expected value, with a floor of 1e-6 so that
        // expected values near zero (base 0 K, -40 °F) keep a usable bound.
        EXPECT_NEAR(shown, c.shown, 1e-6 * std::max(1.0, std::fabs(c.shown))) << c.label;
        EXPECT_NEAR(units.FromDisplayUnit(c.shown, c.type, 1.2), c.base,
                    1e-6 * std::max(1.0, std::fabs(c.base)))
            << c.label;
    }
    // Any message the connection or the lookups reported fails the test.
    EXPECT_TRUE(sink.Messages().empty());
}

} // namespace
