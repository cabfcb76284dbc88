/*
 * Checks motor selection in CVentilatore: the four MotorTables power lists indexed by pole choice,
 * and SelectMotor, which takes a shaft power in W and a speed in rpm and fills m_dMotorPower in
 * kW, m_dMotorPoles and m_strMotorFrame. EngineFor builds the SelectionRequest that SelectMotor
 * reads, so SetRequest comes before every SelectMotor call. The cases trace the 12 % default
 * margin, the pole count from the speed at 50 and 60 Hz, the ends of the lists, the density ratio
 * and a variable-frequency drive.
 */
#include "fandata/MotorTables.h"
#include "fandata/Ventilatore.h"

#include <gtest/gtest.h>

namespace {

// poleChoice 0 leaves the pole count to the speed; 1 to 4 pick one of the four power lists.
CVentilatore EngineFor(double poleChoice, bool mains60 = false, double drive = 0, double margin = 12,
                       double densityRatio = 1) {
    SelectionRequest req;
    req[REQ_POLE_CHOICE] = poleChoice;
    req[REQ_MAINS_60HZ] = mains60 ? 1 : 0;
    req[REQ_DRIVE] = drive;
    req[REQ_MOTOR_MARGIN] = margin;
    req[REQ_DENSITY_RATIO] = densityRatio;
    CVentilatore v;
    v.SetRequest(req, "ALU");
    return v;
}

// Each list has kPowers (67) slots starting at its own smallest rating; unused tail slots hold 0,
// and the loop stops at the first 0 while requiring strictly rising powers before it.
TEST(MotorTables, ListsHave67PowersAndTheirOwnStarts) {
    EXPECT_EQ(MotorTables::Powers(1)[0], 0.18);
    EXPECT_EQ(MotorTables::Powers(2)[0], 0.09);
    EXPECT_EQ(MotorTables::Powers(3)[0], 0.035);
    EXPECT_EQ(MotorTables::Powers(3)[1], 0.12);
    EXPECT_EQ(MotorTables::Powers(4)[2], 0.18);
    EXPECT_EQ(MotorTables::Powers(2)[66], 3700);
    EXPECT_EQ(MotorTables::Powers(1)[64], 3700);
    EXPECT_EQ(MotorTables::Powers(1)[65], 0);
    EXPECT_EQ(MotorTables::Powers(1)[66], 0);
    EXPECT_EQ(MotorTables::Powers(3)[65], 3700);
    EXPECT_EQ(MotorTables::Powers(4)[66], 0);
    for (int pole = 1; pole <= 4; ++pole) {
        const auto& p = MotorTables::Powers(pole);
        for (int i = 1; i < MotorTables::kPowers && p[i] != 0; ++i)
            EXPECT_GT(p[i], p[i - 1]) << "pole index " << pole << " position " << i;
    }
}

TEST(MotorChoice, TenKilowattsAt1440RpmTakesA15kW4PoleMotor) {
    CVentilatore v = EngineFor(0);
    // 1440 rpm at 50 Hz means 4 poles, and the smallest rating not below 11.2 kW that the
    // selection gives is 15 kW.
    v.SelectMotor(10000, 1440); // 11.2 kW with the 12 % margin
    EXPECT_EQ(v.m_dMotorPower, 15);
    EXPECT_EQ(v.m_dMotorPoles, 4);
    EXPECT_EQ(v.m_strMotorFrame, "160L");
}

TEST(MotorChoice, PoleCountFromTheSpeed) {
    struct Case {
        bool mains60;
        double n;
        double poles;
    } cases[] = {
        {false, 2900, 2}, {false, 2901, 2}, {false, 1450, 4}, {false, 1451, 2},
        {false, 950, 6},  {false, 750, 8},  {false, 300, 8},  {true, 3480, 2},
        {true, 1740, 4},  {true, 1141, 4},  {true, 1140, 6},  {true, 900, 8},
    };
    // The pairs around 1450/1451 at 50 Hz and 1140/1141 at 60 Hz pin where the pole count changes:
    // a speed at or below a boundary takes the larger count, and very slow speeds such as 300 rpm
    // stay at 8.
    for (const Case& c : cases) {
        CVentilatore v = EngineFor(0, c.mains60);
        v.SelectMotor(1000, c.n);
        EXPECT_EQ(v.m_dMotorPoles, c.poles) << c.n << (c.mains60 ? " at 60 Hz" : " at 50 Hz");
    }
}

TEST(MotorChoice, PowerListsDifferByPoleCount) {
    // 8 kW (7.14 kW x 1.12): 9.2 kW with 2 poles, 8.8 with 4, 11 with 6 and 8.
    const double shaft = 8000 / 1.12;
    struct Case {
        double choice;
        double rated;
    } cases[] = {{1, 9.2}, {2, 8.8}, {3, 11}, {4, 11}};
    for (const Case& c : cases) {
        CVentilatore v = EngineFor(c.choice);
        v.SelectMotor(shaft, 900);
        // EXPECT_NEAR absorbs the rounding of 8000 / 1.12 multiplied back by 1.12.
        EXPECT_NEAR(v.m_dMotorPower, c.rated, 1e-12) << "pole index " << c.choice;
    }
}

TEST(MotorChoice, BeyondTheLists) {
    struct Case {
        double choice;
        double rated;
        const char* frame;
    } cases[] = {{1, 0, ""}, {2, 3700, "250S"}, {3, 0, ""}, {4, 0, ""}};
    for (const Case& c : cases) {
        CVentilatore v = EngineFor(c.choice);
        // 4000 kW x 1.12 = 4480 kW is past every list; choice 2 falls back to its last rating,
        // 3700 kW with frame 250S, while the other choices give 0 and an empty frame.
        v.SelectMotor(4000e3, 900);
        EXPECT_EQ(v.m_dMotorPower, c.rated) << c.choice;
        EXPECT_EQ(v.m_strMotorFrame, c.frame) << c.choice;
    }
    CVentilatore v = EngineFor(2);
    v.SelectMotor(300e3 / 1.12, 1400); // 300 kW: position 29 (315 kW), frame stays the 24th
    EXPECT_EQ(v.m_dMotorPower, 315);
    EXPECT_EQ(v.m_strMotorFrame, "250S");
}

TEST(MotorChoice, DensityRatioCountsOnlyWithoutAPoleChoice) {
    CVentilatore free = EngineFor(0, false, 0, 12, 1.5);
    free.SelectMotor(4000, 1440); // 4.48 x 1.5 = 6.72 kW -> 7.5
    EXPECT_EQ(free.m_dMotorPower, 7.5);
    CVentilatore chosen = EngineFor(2, false, 0, 12, 1.5);
    chosen.SelectMotor(4000, 1440); // 4.48 kW -> 5.5
    EXPECT_EQ(chosen.m_dMotorPower, 5.5);
}

TEST(MotorChoice, MarginDefaultsTo12) {
    // A margin of 0 is taken as the 12 % default, not as no margin.
    CVentilatore v = EngineFor(0, false, 0, 0);
    v.SelectMotor(10000, 1440);
    EXPECT_EQ(v.m_dMotorPower, 15); // 11.2 kW
    CVentilatore w = EngineFor(0, false, 0, 5);
    w.SelectMotor(10000, 1440); // 10.5 kW
    EXPECT_EQ(w.m_dMotorPower, 11);
}

TEST(MotorChoice, VariableFrequencyDrive) {
    // 8 poles at 50 Hz: nominal 740 rpm. 1480 rpm is exactly 100 Hz.
    CVentilatore v = EngineFor(4, false, 2);
    v.SelectMotor(1000, 1480);
    EXPECT_EQ(v.m_dMotorPoles, 8);
    EXPECT_EQ(v.m_dMotorPower, 1.5); // 1.12 kW
    // 1500 rpm asks for more than the 100 Hz reached at 1480 rpm; the expected result is no motor,
    // marked by power 0, poles -1 and the text "not selected".
    v.SelectMotor(1000, 1500);
    EXPECT_EQ(v.m_dMotorPower, 0);
    EXPECT_EQ(v.m_dMotorPoles, -1);
    EXPECT_EQ(v.m_strMotorFrame, "not selected");

    // 4 poles at 50 Hz, 740 rpm: 25 Hz doubles the required power.
    CVentilatore w = EngineFor(2, false, 2);
    w.SelectMotor(2000, 740); // 2.24 kW x 2 = 4.48 kW -> 5.5
    EXPECT_EQ(w.m_dMotorPower, 5.5);
    // Without the drive the same choice needs only 3 kW.
    CVentilatore x = EngineFor(2, false, 0);
    x.SelectMotor(2000, 740);
    EXPECT_EQ(x.m_dMotorPower, 3);
    // 60 Hz, 4 poles: nominal 1776 rpm, 888 rpm is 30 Hz.
    CVentilatore y = EngineFor(2, true, 2);
    // Half of 60 Hz doubles the power just as 25 Hz does on 50 Hz mains: 2.24 kW x 2 = 4.48 kW,
    // rated 5.5.
    y.SelectMotor(2000, 888);
    EXPECT_EQ(y.m_dMotorPower, 5.5);
}

} // namespace
