/*
 * Checks CompareVersions and CModuleVersion. CompareVersions is checked on its sign alone, in both
 * directions. CModuleVersion is checked on the fixed version block it fills from text and on the
 * texts it builds from that block.
 */
#include "app/ModuleVersion.h"
#include "app/VersionCompare.h"

#include <gtest/gtest.h>

TEST(CompareVersions, PartByPartAsNumbers) {
    struct Case {
        const char* a;
        const char* b;
        int sign;
    } cases[] = {
        {"1.10.0", "1.9.0", 1},  // as text "1.10.0" would sort first
        {"2.0", "10.0", -1},     // as text "2.0" would sort last
        {"1.0.0", "1.0.0.0", 0}, // missing parts are 0
        {"1.2", "1.2.0.1", -1},
        {"1.0.0.0", "1.0.0.0", 0},
        {"", "1.0.0.0", -1}, // no version is below any version
        {"", "", 0},
        {"-22", "1.0.0.0", -1}, // a database error code stays below
        {"3.0.0.0", "2.99.99.99", 1},
        {"1.0.0 build 7", "1.0.0", 0}, // a part that is not a number counts as 0
        {"1.01", "1.1", 0},
    };
    // Every pair is also compared reversed, which must give the opposite sign, so 0 cases are
    // checked both ways too.
    for (const Case& c : cases) {
        const int r = CompareVersions(QString::fromLatin1(c.a), QString::fromLatin1(c.b));
        // Maps any result to -1, 0 or 1, so only the sign is compared, not the size.
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " vs " << c.b;
        const int back = CompareVersions(QString::fromLatin1(c.b), QString::fromLatin1(c.a));
        EXPECT_EQ((back > 0) - (back < 0), -c.sign) << c.b << " vs " << c.a;
    }
}

TEST(ModuleVersion, FixedInformationAndTexts) {
    CModuleVersion v;
    ASSERT_TRUE(v.SetFromText("2.0.4.7"));
    EXPECT_TRUE(v.IsValid());
    EXPECT_EQ(v.Info().dwSignature, 0xFEEF04BDu);
    // The most significant word packs major and minor as two 16-bit halves: 2 and 0 give
    // 0x00020000, and 4 and 7 give 0x00040007 below.
    EXPECT_EQ(v.Info().dwFileVersionMS, 0x00020000u);
    EXPECT_EQ(v.Info().dwFileVersionLS, 0x00040007u);
    EXPECT_EQ(v.VersionText(true), "2.0.4.7");
    // With false the fourth part is left out of the text.
    EXPECT_EQ(v.VersionText(false), "2.0.4");

    CModuleVersion none;
    EXPECT_FALSE(none.SetFromText("no version"));
    EXPECT_FALSE(none.IsValid());
    EXPECT_EQ(none.VersionText(true), "");

    CModuleVersion program;
    EXPECT_TRUE(program.GetFileVersionInfo("/opt/brisanto/bin/brisanto"));
    EXPECT_FALSE(program.VersionText(true).isEmpty());
    EXPECT_FALSE(program.GetFileVersionInfo(QString()));
}
