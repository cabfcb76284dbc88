/*
 * Checks ErpBlock::CheckErp against the EU 327/2011 formulas, with expected values worked by hand.
 * Each test builds a block with DirectDrive, changes the inputs under test, calls CheckErp
 * (optionally with an Outcome pointer) and reads the output fields: target, overall efficiency,
 * grade, category, Cm, Cc and pass flag. ComputeTransmissionEfficiency and the static
 * DefaultMotorEfficiency are also checked on their own. Invalid inputs leave the earlier outputs
 * as they were. Powers outside the regulation clear them.
 */
#include "fandata/ErpBlock.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The best and largest power are equal, so Pe is the same whichever one the check uses.
// Transmission kind 0 gives a transmission efficiency of 1.0, and matched = 1 gives Cm = 1.0.
// Together these make the overall efficiency just etaR x etaM.
ErpBlock DirectDrive(double etaR, double etaM, double p) {
    ErpBlock b;
    b.m_dErpBestEfficiency = etaR;
    b.m_dErpMotorEfficiency = etaM;
    b.m_dErpBestPower = p;
    b.m_dErpMaxPower = p;
    b.m_nErpMotorSource = 2;
    b.m_nErpTransmission = 0;
    b.m_nErpMatched = 1;
    return b;
}

// EU 327/2011, Annex I/II: category A (0.125..10 kW) target
// 2.74 ln P - 6.33 + N, category C (10..500 kW) 0.78 ln P - 1.88 + N.
TEST(ErpCheck, RegulationExampleWorkedByHand) {
    // 0.60 x 0.85 gives 51 % overall. The grade 53.0863 is 51 - 37.9137 + 40, which is the
    // efficiency minus the target's formula part without N = 40.
    ErpBlock b = DirectDrive(0.60, 0.85, 4);
    // Value-initialised, so the test can see that CheckErp wrote an outcome through the pointer.
    ErpBlock::Outcome why{};
    EXPECT_TRUE(b.CheckErp(&why));
    EXPECT_EQ(why, ErpBlock::Outcome::Pass);
    // Pe = 4 / 0.85 = 4.70588 kW; ln Pe = 1.548813; target 2.74 x 1.548813 - 6.33 + 40.
    EXPECT_NEAR(b.m_dErpTarget, 37.9137, 1e-3);
    EXPECT_NEAR(b.m_dErpEfficiency, 51.0, 1e-9);
    EXPECT_NEAR(b.m_dErpGrade, 53.0863, 1e-3);
    EXPECT_EQ(b.m_strErpCategory, "A");
    // Both correction factors are exactly 1 when the block is matched and has no speed drive.
    EXPECT_EQ(b.m_dErpCm, 1.0);
    EXPECT_EQ(b.m_dErpCc, 1.0);
    EXPECT_EQ(b.m_bErpPass, 1);
}

TEST(ErpCheck, UpperRangeAndFailure) {
    // Pe = 12 kW is above 10 kW, so category C applies. The overall efficiency of 38.4 % is below
    // the target of 40.058, so CheckErp returns false and the pass flag is 0.
    ErpBlock b = DirectDrive(0.40, 0.96, 11.52); // Pe = 11.52 / 0.96 = 12 kW
    EXPECT_FALSE(b.CheckErp());
    EXPECT_EQ(b.m_strErpCategory, "C");
    // 0.78 x ln 12 - 1.88 + 40 = 40.058
    EXPECT_NEAR(b.m_dErpTarget, 40.0582, 1e-3);
    EXPECT_EQ(b.m_bErpPass, 0);
    // 0.40 x 0.96 = 38.4 % overall.
    EXPECT_NEAR(b.m_dErpEfficiency, 38.4, 1e-9);
    // Here the grade is 38.4 - 0.0582 = 38.342, which is below the N of 40 that the test expects a
    // fail against.
    EXPECT_NEAR(b.m_dErpGrade, 38.4 - (0.78 * std::log(12.0) - 1.88), 1e-9);
}

// Kind 1 is linear, 0.0175 P + 0.8725, and is held at 0.89 at 1 kW and below (3 kW gives 0.925, 5
// kW gives 0.96). Kind 2 runs from 0.94 at 1 kW through 0.96 at 3 kW to 0.98 at 5 kW.
TEST(ErpCheck, TransmissionEfficiency) {
    struct Case {
        int16_t kind;
        double p, expected;
    } cases[] = {
        {0, 3, 1.0},  {1, 3, 0.925},  {1, 5, 0.96},
        {1, 1, 0.89}, {1, 0.5, 0.89}, {2, 3, 0.96},
        {2, 5, 0.98}, {2, 1, 0.94},   {1, 4.99, 0.0175 * 4.99 + 0.8725},
    };
    for (const Case& c : cases) {
        ErpBlock b;
        b.m_nErpTransmission = c.kind;
        b.m_dErpBestPower = c.p;
        b.ComputeTransmissionEfficiency();
        EXPECT_NEAR(b.m_dErpTransmissionEfficiency, c.expected, 1e-12) << c.kind << " at " << c.p;
    }
    // An unknown transmission kind leaves the stored efficiency as it was.
    ErpBlock b;
    b.m_dErpTransmissionEfficiency = 0.5;
    b.m_nErpTransmission = 7;
    b.ComputeTransmissionEfficiency();
    EXPECT_EQ(b.m_dErpTransmissionEfficiency, 0.5);
}

// With a speed drive at Pe = 2 kW, Cc = 1.088 - 0.03 ln 2 = 1.0672. An unmatched block gets Cm =
// 0.9, so the overall efficiency is 60 x 0.8 x 1.0672 x 0.9 = 46.1 %.
TEST(ErpCheck, SpeedDriveAndMatching) {
    ErpBlock b = DirectDrive(0.60, 0.8, 1.6); // Pe = 1.6 / 0.8 = 2 kW
    b.m_nErpSpeedDrive = 1;
    b.m_nErpMatched = 0;
    b.CheckErp();
    EXPECT_NEAR(b.m_dErpCc, 1.088 - 0.03 * std::log(2.0), 1e-12); // 1.0672
    EXPECT_NEAR(b.m_dErpCc, 1.0672, 1e-4);
    EXPECT_EQ(b.m_dErpCm, 0.9);
    EXPECT_NEAR(b.m_dErpEfficiency, 60 * 0.8 * b.m_dErpCc * 0.9, 1e-9);
}

TEST(ErpCheck, DefaultMotorEfficiencyOfTheRegulation) {
    // The IE2 4-pole curve: about 88.7 % at 7.5 kW, 79.6 % at 0.75 kW;
    // below 0.75 kW the logarithmic formula, continuous at 0.75 kW.
    EXPECT_NEAR(ErpBlock::DefaultMotorEfficiency(7.5), 0.8866, 5e-4);
    EXPECT_NEAR(ErpBlock::DefaultMotorEfficiency(0.75), 0.7964, 5e-4);
    EXPECT_NEAR(ErpBlock::DefaultMotorEfficiency(0.7499), ErpBlock::DefaultMotorEfficiency(0.75), 1e-3);
    // Below 0.75 kW the default is 0.1462 ln P + 0.8381.
    EXPECT_NEAR(ErpBlock::DefaultMotorEfficiency(0.5), 0.1462 * std::log(0.5) + 0.8381, 1e-12);

    // Source 3 with a motor efficiency of 0 takes the default curve at Pe = P / eta_m. That Pe
    // depends on the result itself, so the stored value must be a fixed point of the curve. A
    // largest power is required here; without it the outcome is InvalidPower.
    ErpBlock b = DirectDrive(0.70, 0, 6.6);
    b.m_nErpMotorSource = 3;
    b.m_dErpMaxPower = 7.0;
    EXPECT_TRUE(b.CheckErp());
    // Converged: the stored efficiency is the default at Pe = P / eta_m.
    const double pe = 6.6 / b.m_dErpMotorEfficiency;
    EXPECT_NEAR(b.m_dErpMotorEfficiency, ErpBlock::DefaultMotorEfficiency(pe), 2e-4);
    EXPECT_NEAR(b.m_dErpMotorEfficiency, 0.886, 2e-3);
}

TEST(ErpCheck, UserMotorEfficiency) {
    // Source 4 reads the user's efficiency in percent, so 85 becomes 0.85. This gives the same
    // target as the first test.
    ErpBlock b = DirectDrive(0.60, 0, 4);
    b.m_nErpMotorSource = 4;
    b.m_dErpUserMotorEfficiency = 85;
    EXPECT_TRUE(b.CheckErp());
    EXPECT_NEAR(b.m_dErpMotorEfficiency, 0.85, 1e-12);
    EXPECT_NEAR(b.m_dErpTarget, 37.9137, 1e-3);
}

// Every motor efficiency must lie from 1 to 99 %, whichever source it came from, and NaN is
// refused. Zero shaft power, or a default-curve motor with no largest power, gives InvalidPower
// instead.
TEST(ErpCheck, InputsThatMakeTheCheckMeaninglessChangeNothing) {
    struct Case {
        const char* what;
        int16_t source;
        double etaM, user, p, maxP;
        ErpBlock::Outcome why;
    } cases[] = {
        {"given efficiency 0", 2, 0, 0, 4, 4, ErpBlock::Outcome::InvalidMotorEfficiency},
        {"stored efficiency 0", 5, 0, 0, 4, 4, ErpBlock::Outcome::InvalidMotorEfficiency},
        {"user efficiency 0", 4, 0.8, 0, 4, 4, ErpBlock::Outcome::InvalidMotorEfficiency},
        // A user's motor efficiency is taken from 1 to 99 %: 120 % passed.
        {"user efficiency 120 %", 4, 0.8, 120, 4, 4, ErpBlock::Outcome::InvalidMotorEfficiency},
        {"user efficiency 0.5 %", 4, 0.8, 0.5, 4, 4, ErpBlock::Outcome::InvalidMotorEfficiency},
        // Every motor efficiency obeys the typed one's rule, 1 to 99 %,
        // whichever way it came in: a motor curve's 150 % passed.
        {"curve efficiency 150 %", 2, 1.5, 0, 4, 4, ErpBlock::Outcome::InvalidMotorEfficiency},
        {"curve efficiency 100 %", 2, 1.0, 0, 4, 4, ErpBlock::Outcome::InvalidMotorEfficiency},
        {"curve efficiency 0.5 %", 2, 0.005, 0, 4, 4, ErpBlock::Outcome::InvalidMotorEfficiency},
        {"curve efficiency NaN", 2, std::nan(""), 0, 4, 4, ErpBlock::Outcome::InvalidMotorEfficiency},
        {"rated motor 120 %", 5, 1.2, 0, 4, 4, ErpBlock::Outcome::InvalidMotorEfficiency},
        {"stored efficiency -0.8", 7, -0.8, 0, 4, 4, ErpBlock::Outcome::InvalidMotorEfficiency},
        {"no shaft power", 2, 0.85, 0, 0, 4, ErpBlock::Outcome::InvalidPower},
        {"default motor without a largest power", 3, 0, 0, 4, 0, ErpBlock::Outcome::InvalidPower},
    };
    for (const Case& c : cases) {
        ErpBlock b = DirectDrive(0.6, c.etaM, c.p);
        b.m_nErpMotorSource = c.source;
        b.m_dErpUserMotorEfficiency = c.user;
        b.m_dErpMaxPower = c.maxP;
        // These outputs are preset so the test can see that a refused check leaves them alone. Cm
        // staying 0 shows the check stops before it works out the correction factors.
        b.m_dErpTarget = 12.5;
        b.m_strErpCategory = "A";
        b.m_bErpPass = 1;
        ErpBlock::Outcome why{};
        EXPECT_FALSE(b.CheckErp(&why)) << c.what;
        EXPECT_EQ(why, c.why) << c.what;
        EXPECT_EQ(b.m_dErpTarget, 12.5) << c.what;
        EXPECT_EQ(b.m_bErpPass, 1) << c.what;
        EXPECT_EQ(b.m_dErpCm, 0) << c.what;
    }
}

// The edges of the rule are motor efficiencies, however they came in.
TEST(ErpCheck, MotorEfficiencyEdgesAreTaken) {
    // Both edges are taken. With P = 4 x etaM, Pe is 4 kW (category A), so the overall efficiency
    // is 60 x etaM.
    for (int16_t source : {int16_t(2), int16_t(5)})
        for (double etaM : {0.01, 0.99}) {
            ErpBlock b = DirectDrive(0.6, etaM, 4 * etaM); // Pe = 4 kW
            b.m_nErpMotorSource = source;
            ErpBlock::Outcome why{};
            b.CheckErp(&why);
            EXPECT_NE(why, ErpBlock::Outcome::InvalidMotorEfficiency) << source << " " << etaM;
            EXPECT_NEAR(b.m_dErpEfficiency, 60 * etaM, 1e-9) << source << " " << etaM;
        }
}

// At a motor efficiency of 0.5 these shaft powers give Pe = 0.1, 0.125 and 600 kW, so 0.125 kW
// itself counts as out of scope. Unlike refused inputs, an out-of-scope result clears the target,
// grade, category and pass flag.
TEST(ErpCheck, PowerOutsideTheRegulationIsNotApplicable) {
    // Electric input powers 0.1, 0.125 and 600 kW at a motor efficiency of 50 %.
    for (double p : {0.05, 0.0625, 300.0}) {
        ErpBlock b = DirectDrive(0.9, 0.5, p);
        b.m_dErpTarget = 30;
        b.m_dErpGrade = 60;
        b.m_strErpCategory = "A";
        b.m_bErpPass = 1;
        ErpBlock::Outcome why{};
        EXPECT_FALSE(b.CheckErp(&why)) << p;
        EXPECT_EQ(why, ErpBlock::Outcome::OutOfScope);
        EXPECT_EQ(b.m_dErpTarget, 0);
        EXPECT_EQ(b.m_dErpGrade, 0);
        EXPECT_TRUE(b.m_strErpCategory.isEmpty());
        EXPECT_EQ(b.m_bErpPass, 0);
    }
}

} // namespace
