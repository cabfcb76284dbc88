/*
 * These tests check PLXFan::GetSoundLevel against octave-band levels worked by hand. The fixture
 * gives the fan rows at diameters 500, 1000 and 1001 and a coefficient set whose coefficients
 * start at 0, so every band starts at 1 dB. Each test then switches on single coefficients to
 * isolate one term. Option 0 gives sound power and option 1 pressure at a distance, and 10 and 11
 * give their A-weighted forms; all of them fill the caller's eight-band array. The cases cover the
 * blade-passing tone, the diameter classes, the efficiency, tip and inlet terms, and inputs that
 * yield 0.
 */
#include "SeriesFixture.h"

#include "platform/InvalidArg.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

namespace {

// With every coefficient 0, Q = 3600 m3/h (flow term 0), Pt = 1000 Pa
// (pressure term 0) and a tip speed of 10 m/s (tip-speed term 1), every band
// level is 1 dB plus the terms a test switches on.
class SoundModel : public ::testing::Test {
protected:
    // Rows 1 and 2 straddle 1000 mm, so the diameter-class test can check both sides of that
    // bound.
    void SetUp() override {
        fan.m_arrParam.push_back(MakeRow("AX", 500));
        fan.m_arrParam.push_back(MakeRow("AX", 1000));
        fan.m_arrParam.push_back(MakeRow("AX", 1001));
        // The fan keeps the address of coeffs, so SetCoeffVent calls made later in a test take
        // effect without setting it again.
        fan.SetCoefficients(&coeffs);
    }
    // Speed giving a 10 m/s tip speed at diameter d (mm).
    static double SpeedFor10ms(double d) { return 10 * 60000 / (kEnginePi * d); }

    // Level takes blades before tipPlusOne, but GetSoundLevel takes them the other way round. Flow
    // 3600, pressure 1000 and efficiency 0.5 are fixed here.
    double Level(int option, double bands[8], int row = 0, double d = 500, int blades = 0, int tipPlusOne = 1,
                 double distance = 1, double faces = 0, int inlet = 0) {
        return fan.GetSoundLevel(3600, SpeedFor10ms(d), d, row, 1000, 0.5, tipPlusOne, blades, distance,
                                 faces, inlet, option, bands);
    }

    EngineCoefficients coeffs;
    PLXFan fan;
};

// 10·log10 of the sum of 10^(A/10) over the IEC 61672 octave weightings
// (-26.2, -16.1, -8.6, -3.2, 0, +1.2, +1.0, -1.1 dB) worked by hand:
// 0.0023988 + 0.0245471 + 0.1380384 + 0.4786301 + 1 + 1.3182567 + 1.2589254
// + 0.7762471 = 4.9970436.
constexpr double kWeightedFlatSum = 6.98714;

TEST_F(SoundModel, PowerAndAWeightedPowerOfAFlatSpectrum) {
    double bands[8];
    // Eight flat bands of 1 dB sum to 1 + 10·log10(8), about 10.03 dB.
    EXPECT_NEAR(Level(0, bands), 1 + 10 * std::log10(8.0), 1e-9);
    for (double b : bands)
        EXPECT_NEAR(b, 1.0, 1e-9);

    // A-weighting shifts each band by its IEC weight, so the total moves by kWeightedFlatSum
    // rather than by a fixed amount.
    EXPECT_NEAR(Level(10, bands), 1 + kWeightedFlatSum, 1e-4);
    const double iec[8] = {-26.2, -16.1, -8.6, -3.2, 0.0, 1.2, 1.0, -1.1};
    for (int b = 0; b < 8; ++b)
        EXPECT_NEAR(bands[b], 1 + iec[b], 1e-9) << "band " << b;
}

TEST_F(SoundModel, PressureAtADistanceWithReflectingFaces) {
    double lw[8], lp[8];
    Level(0, lw);
    // 4π r² at 1 m: 10·log10(12.566) = 10.992 dB; each face doubles: +3.0103 dB.
    Level(1, lp, 0, 500, 0, 1, 1.0, 0);
    EXPECT_NEAR(lp[3], lw[3] - 10.9921, 1e-3);
    Level(1, lp, 0, 500, 0, 1, 1.0, 2);
    EXPECT_NEAR(lp[3], lw[3] - 10.9921 + 6.0206, 1e-3);
    // Twice the distance: 6.02 dB less.
    Level(1, lp, 0, 500, 0, 1, 2.0, 0);
    EXPECT_NEAR(lp[3], lw[3] - 10.9921 - 6.0206, 1e-3);
    double lpa[8];
    // Option 11 applies the A-weights to the pressure bands, so band 0 sits 26.2 dB below option
    // 1's band 0.
    Level(11, lpa, 0, 500, 0, 1, 2.0, 0);
    EXPECT_NEAR(lpa[0], lp[0] - 26.2, 1e-9);
}

// The tone frequency is blades times rpm over 60. For example, 8·1450/60 is 193.3 Hz, and
// 40·6000/60 is 4000 Hz, which goes into the top band. Both 45 Hz and 94 Hz land in band 0, while
// 44 Hz adds to no band. The tone adds exactly 7 dB to its band.
TEST_F(SoundModel, BladePassingToneFallsIntoItsOctave) {
    struct Case {
        const char* what;
        int blades;
        double n;
        int band; // -1: none
    } cases[] = {
        {"8 blades at 1450 rpm: 193.3 Hz", 8, 1450, 2},
        {"6 blades at 900 rpm: 90 Hz", 6, 900, 0},
        {"exactly 94 Hz", 6, 940, 0},
        {"exactly 45 Hz", 3, 900, 0},
        {"44 Hz is below every band", 4, 660, -1},
        {"above 3500 Hz", 40, 6000, 7},
    };
    for (const Case& c : cases) {
        double bands[8];
        fan.GetSoundLevel(3600, c.n, 500, 0, 1000, 0.5, 1, c.blades, 1, 0, 0, 0, bands);
        // Each case uses a different speed, which moves every band, so bands are measured against
        // the lowest one.
        const double base = *std::min_element(bands, bands + 8);
        for (int b = 0; b < 8; ++b)
            EXPECT_NEAR(bands[b] - base, b == c.band ? 7.0 : 0.0, 1e-9) << c.what << " band " << b;
    }
}

TEST_F(SoundModel, DiameterClassesAndBandTerms) {
    for (int b = 0; b < 8; ++b) {
        coeffs.SetCoeffVent(0, 3 + b, 1.0); // M0
        coeffs.SetCoeffVent(1, 3 + b, 2.0); // M1
    }
    // Diameter 1000 takes coefficient 40 and 1001 takes 41, so each class includes its upper
    // bound.
    coeffs.SetCoeffVent(0, 40, 10); // 900 < D <= 1000
    coeffs.SetCoeffVent(0, 41, 20); // 1000 < D <= 1120
    double bands[8];
    Level(0, bands, 1, 1000);
    EXPECT_NEAR(bands[0], 1 + 1 + 10, 1e-9);
    Level(0, bands, 2, 1001);
    EXPECT_NEAR(bands[0], 1 + 2 + 20, 1e-9);

    // Below 900 mm: ln(D/1000) x the polynomial of the class.
    coeffs.SetCoeffVent(0, 23, 2.0);  // 450 < D <= 630: k0
    coeffs.SetCoeffVent(0, 24, 0.01); // k1
    Level(0, bands, 0, 500);
    // ln(500/1000)·(2 + 0.01·500) = -0.6931·7, or about -4.85 dB.
    EXPECT_NEAR(bands[0], 1 + 1 + std::log(0.5) * (2.0 + 0.01 * 500), 1e-9);
}

TEST_F(SoundModel, EfficiencyTipClearanceInletAndSeriesTerms) {
    coeffs.SetCoeffVent(0, 43, 1.0);
    // Efficiency 0.5 counts as 50 %.
    coeffs.SetCoeffVent(0, 44, 0.1); // 1 + 0.1 x 50 % = 6 dB
    coeffs.SetCoeffVent(2, 3, 2.5);  // inlet kind 1
    fan.m_arrParam[0].dPala7 = 0.75;
    struct Case {
        const char* what;
        int tipPlusOne, inlet;
        double expected;
    } cases[] = {
        {"tip index 0", 1, 0, 1 + 6 + 0.75},
        {"tip index 1", 2, 0, 1 + 6 + 0.75 + 1.0},
        {"tip index 2", 3, 0, 1 + 6 + 0.75 + 1.5},
        {"inlet kind 1", 1, 1, 1 + 6 + 0.75 + 2.5},
    };
    for (const Case& c : cases) {
        double bands[8];
        Level(0, bands, 0, 500, 0, c.tipPlusOne, 1, 0, c.inlet);
        EXPECT_NEAR(bands[5], c.expected, 1e-9) << c.what;
    }
    double bands[8];
    // A tipPlusOne of 4 throws, so only 1 to 3 are accepted.
    EXPECT_THROW(Level(0, bands, 0, 500, 0, 4), CInvalidArgException);
}

TEST_F(SoundModel, NoLevelWithoutALogarithm) {
    double bands[8];
    std::fill(bands, bands + 8, 99.0);
    // Each input that would put a zero, a negative or a non-finite value into a logarithm returns
    // 0. When an array is passed, all eight bands are set to 0 as well.
    EXPECT_EQ(fan.GetSoundLevel(3600, 382, 500, 0, 0, 0.5, 1, 6, 1, 0, 0, 0, bands), 0) << "no pressure";
    for (double b : bands)
        EXPECT_EQ(b, 0);
    EXPECT_EQ(fan.GetSoundLevel(-5, 382, 500, 0, 1000, 0.5, 1, 6, 1, 0, 0, 0), 0) << "negative flow";
    EXPECT_EQ(fan.GetSoundLevel(3600, 0, 500, 0, 1000, 0.5, 1, 6, 1, 0, 0, 0), 0) << "no speed";
    EXPECT_EQ(fan.GetSoundLevel(3600, 382, 500, 0, 1000, 0.5, 1, 6, 0, 0, 0, 1), 0) << "pressure at 0 m";
    for (double eta : {std::nan(""), HUGE_VAL}) {
        std::fill(bands, bands + 8, 99.0);
        EXPECT_EQ(fan.GetSoundLevel(3600, 382, 500, 0, 1000, eta, 1, 6, 1, 0, 0, 10, bands), 0) << eta;
        for (double b : bands)
            EXPECT_EQ(b, 0) << eta;
    }
    // A flow of exactly 0 counts as 10 m3/h: 10·log10(10/3600) below the level at 3600.
    EXPECT_NEAR(fan.GetSoundLevel(0, SpeedFor10ms(500), 500, 0, 1000, 0.5, 1, 0, 1, 0, 0, 0, bands),
                1 + 10 * std::log10(8.0) + 10 * std::log10(10.0 / 3600), 1e-9);
}

// Option 2 is not one GetSoundLevel handles. It returns 0 but, unlike the invalid inputs, leaves
// the caller's bands untouched.
TEST_F(SoundModel, UnknownOptionGivesNothing) {
    double bands[8] = {5, 5, 5, 5, 5, 5, 5, 5};
    EXPECT_EQ(Level(2, bands), 0);
    EXPECT_EQ(bands[0], 5);
}

} // namespace
