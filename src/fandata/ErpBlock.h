#pragma once

#include <QString>
#include <cstdint>

// Inputs and results of the check against the minimum fan efficiency of the
// European fan regulation (EU 327/2011). The document owns one; its methods
// of the same names call these.
struct ErpBlock {
    // Why a check did not pass.
    enum class Outcome { Pass, BelowTarget, InvalidMotorEfficiency, InvalidPower, OutOfScope };

    // How the motor efficiency is obtained (m_nErpMotorSource); every other
    // value takes the stored efficiency as it is.
    static constexpr int16_t kMotorGiven = 2;   // given, e.g. from a motor curve; must be > 0
    static constexpr int16_t kMotorDefault = 3; // the regulation's default motor
    static constexpr int16_t kMotorUser = 4;    // the user's value in %

    // A motor efficiency, %, whichever way it comes in: typed by the user,
    // from a motor curve, a rated motor or a project file.
    static constexpr double kMotorEfficiencyMin = 1;
    static constexpr double kMotorEfficiencyMax = 99;
    static bool IsMotorEfficiency(double percent) {
        return percent >= kMotorEfficiencyMin && percent <= kMotorEfficiencyMax;
    }

    double m_dErpBestEfficiency = 0; // best static efficiency, fraction
    double m_dErpBestFlow = 0;       // m3/h
    double m_dErpBestPressure = 0;   // Pa
    double m_dErpBestPower = 0;      // shaft power at the best point, kW
    double m_dErpMaxPower = 0;       // highest shaft power over the curve, kW
    double m_dErpRpm = 0;
    double m_dErpMotorEfficiency = 0; // fraction
    int16_t m_nErpMotorSource = 0;    // 2 given, 3 regulation default, 4 user value, other given
    int16_t m_nErpSpeedDrive = 0;     // non-zero: variable speed drive
    int16_t m_nErpTransmission = 0;   // 0 direct, 1 low, 2 high efficiency
    int16_t m_nErpMatched = 0;        // non-zero: Cm = 1.0, else 0.9
    double m_dErpCm = 0;
    double m_dErpTransmissionEfficiency = 0;
    double m_dErpEfficiency = 0; // overall efficiency, %
    double m_dErpTarget = 0;     // %
    double m_dErpGrade = 0;
    QString m_strErpCategory; // "A" lower power range, "C" upper
    double m_dErpCc = 0;
    double m_dErpUserMotorEfficiency = 0; // %
    uint8_t m_bErpPass = 0;

    // Sets the transmission efficiency from the transmission kind and the
    // shaft power; other kinds leave it unchanged.
    void ComputeTransmissionEfficiency();
    // Runs the check and returns the pass flag. Inputs that make it
    // meaningless (a motor efficiency that is no motor efficiency, a
    // transmission efficiency or a power that is not positive) return false
    // and change nothing; an electric input power
    // outside 0.125..500 kW clears target, category and grade and fails.
    bool CheckErp(Outcome* outcome = nullptr);

    // The regulation's default motor efficiency (fraction) at an electric
    // input power in kW.
    static double DefaultMotorEfficiency(double pe);
};
