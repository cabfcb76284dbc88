/*
 * Runs the EU fan-efficiency check on a copy of the block. It sets the transmission efficiency,
 * obtains the motor efficiency according to the source code, and derives the electric input power
 * and the overall efficiency. It then compares that efficiency with the target for the input
 * power's range. The copy replaces the block only when a verdict, or an out-of-scope result, is
 * reached.
 */
#include "fandata/ErpBlock.h"

#include <cmath>

namespace {

// Limits for the fixed-point search of the default motor's efficiency.
constexpr int kMaxRounds = 100000;
constexpr double kConvergence = 0.0001;

bool Fail(ErpBlock::Outcome* out, ErpBlock::Outcome why) {
    if (out)
        *out = why;
    return false;
}

} // namespace

void ErpBlock::ComputeTransmissionEfficiency() {
    const double p = m_dErpBestPower;
    switch (m_nErpTransmission) {
    case 0:
        m_dErpTransmissionEfficiency = 1.0;
        break;
    case 1:
        // Between 1 and 5 kW the efficiency rises linearly: 3 kW gives 0.0175 x 3 + 0.8725 =
        // 0.925. This joins 0.89 at 1 kW and 0.96 at 5 kW.
        m_dErpTransmissionEfficiency = p >= 5 ? 0.96 : p > 1 ? 0.0175 * p + 0.8725 : 0.89;
        break;
    case 2:
        m_dErpTransmissionEfficiency = p >= 5 ? 0.98 : p > 1 ? 0.01 * p + 0.93 : 0.94;
        break;
    default:
        break;
    }
}

double ErpBlock::DefaultMotorEfficiency(double pe) {
    if (pe >= 0.75) {
        const double x = std::log10(pe);
        // From 0.75 kW up this is a cubic in log10 of the power; below that, a natural-log
        // formula. At pe = 1 kW, x = 0 and the result is 0.809761.
        return 0.000278 * x * x * x - 0.019247 * x * x + 0.104395 * x + 0.809761;
    }
    return 0.1462 * std::log(pe) + 0.8381;
}

bool ErpBlock::CheckErp(Outcome* outcome) {
    const double p = m_dErpBestPower;
    // The given source needs a positive stored efficiency before any work is done.
    if (m_nErpMotorSource == kMotorGiven && !(m_dErpMotorEfficiency > 0))
        return Fail(outcome, Outcome::InvalidMotorEfficiency);
    if (!(p > 0))
        return Fail(outcome, Outcome::InvalidPower);

    // Work on a copy so that a check that cannot run leaves the block as it was.
    ErpBlock w = *this;
    // Cm is 1.0 for a matched drive and 0.9 otherwise.
    w.m_dErpCm = w.m_nErpMatched != 0 ? 1.0 : 0.9;
    w.ComputeTransmissionEfficiency();
    const double etaT = w.m_dErpTransmissionEfficiency;
    if (!(etaT > 0))
        return Fail(outcome, Outcome::InvalidMotorEfficiency);

    double pe = 0;
    switch (w.m_nErpMotorSource) {
    case kMotorDefault: {
        if (!(w.m_dErpMaxPower > 0))
            return Fail(outcome, Outcome::InvalidPower);
        // The first estimate of the input power uses the highest shaft power over the transmission
        // efficiency.
        pe = w.m_dErpMaxPower / etaT;
        double previous = p / pe;
        double etaM = previous;
        // Each round recomputes the motor efficiency at the current input power, then the power
        // from it. The loop stops when the efficiency changes by at most 0.0001, or after 100000
        // rounds with the last value kept.
        for (int round = 0; round < kMaxRounds; ++round) {
            etaM = DefaultMotorEfficiency(pe);
            if (!(etaM > 0))
                return Fail(outcome, Outcome::InvalidMotorEfficiency);
            pe = p / (etaT * etaM);
            if (std::fabs(etaM - previous) <= kConvergence)
                break;
            previous = etaM;
        }
        w.m_dErpMotorEfficiency = etaM;
        break;
    }
    case kMotorUser:
        if (!IsMotorEfficiency(w.m_dErpUserMotorEfficiency))
            return Fail(outcome, Outcome::InvalidMotorEfficiency);
        // The user's percent becomes a fraction, then the input power is computed with it, as for
        // the other sources.
        w.m_dErpMotorEfficiency = w.m_dErpUserMotorEfficiency / 100;
        [[fallthrough]];
    default:
        pe = p / (w.m_dErpMotorEfficiency * etaT);
        break;
    }
    // One rule for every motor efficiency a verdict uses.
    if (!IsMotorEfficiency(w.m_dErpMotorEfficiency * 100))
        return Fail(outcome, Outcome::InvalidMotorEfficiency);

    // Cc applies only with a variable speed drive: at pe = 2 kW it is 1.088 - 0.03 x ln 2 = 1.067,
    // and from 5 kW up it is 1.04.
    w.m_dErpCc = w.m_nErpSpeedDrive == 0 ? 1.0 : pe >= 5 ? 1.04 : 1.088 - 0.03 * std::log(pe);
    w.m_dErpEfficiency =
        w.m_dErpBestEfficiency * etaT * w.m_dErpMotorEfficiency * w.m_dErpCc * w.m_dErpCm * 100;

    const double grade = 40; // efficiency grade N of the target
    double base;
    // Example: pe = 5 kW is category A, base = 2.74 x ln 5 - 6.33 = -1.92, target = 38.08 %.
    if (pe > 0.125 && pe <= 10) {
        w.m_strErpCategory = QStringLiteral("A");
        base = 2.74 * std::log(pe) - 6.33;
    } else if (pe > 10 && pe <= 500) {
        w.m_strErpCategory = QStringLiteral("C");
        base = 0.78 * std::log(pe) - 1.88;
    } else {
        // The regulation does not cover this power: no target to reach.
        w.m_strErpCategory.clear();
        w.m_dErpTarget = 0;
        w.m_dErpGrade = 0;
        w.m_bErpPass = 0;
        *this = w;
        return Fail(outcome, Outcome::OutOfScope);
    }
    w.m_dErpTarget = base + grade;
    w.m_dErpGrade = w.m_dErpEfficiency - base;
    // The pass flag is 1 when the overall efficiency reaches the target. The outcome and the
    // return value follow from it.
    w.m_bErpPass = w.m_dErpEfficiency >= w.m_dErpTarget ? 1 : 0;
    *this = w;
    if (outcome)
        *outcome = m_bErpPass ? Outcome::Pass : Outcome::BelowTarget;
    return m_bErpPass != 0;
}
