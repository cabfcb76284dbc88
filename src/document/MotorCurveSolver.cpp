/*
 * Finds the ErP motor efficiency from a typed motor curve at the motor power the fan needs.
 * Without a speed drive, the fan's speed is fed back through the views until motor and fan speeds
 * agree. Every failure clears the document's stored efficiency.
 */
#include "document/MotorCurveSolver.h"

#include "document/TARVIKDoc.h"

#include <cmath>

namespace MotorCurveSolver {

namespace {

// Each failing return goes through here, so the ErP block never keeps an efficiency from an
// earlier solve. The search state in `s` stays for the caller.
MotorCurveSolution Failed(CTARVIKDoc& doc, MotorCurveSolution s) {
    doc.m_erp.m_dErpMotorEfficiency = 0;
    s.ok = false;
    s.motorEfficiency = 0;
    return s;
}

// Null when no result is shown or the index is past the list.
FANMULTIRESULT* CurrentResult(CTARVIKDoc& doc) {
    const int k = doc.m_shown.Current();
    return k >= 0 && static_cast<size_t>(k) < doc.m_arrResults.size()
               ? &doc.m_arrResults[static_cast<size_t>(k)]
               : nullptr;
}

} // namespace

MotorCurveSolution Solve(CTARVIKDoc& doc, const std::vector<MotorCurveRow>& rows) {
    MotorCurveSolution s;
    DocErp& erp = doc.m_erp;
    // A speed-drive choice of 0 means no drive, so the motor speed follows the load and must be
    // iterated.
    const bool withRpm = erp.m_nErpSpeedDrive == 0;

    // Rows that are no motor curve give no efficiency.
    if (MotorCurve::FirstFault(rows, withRpm).kind != MotorCurveFault::None)
        return Failed(doc, s);
    doc.ComputeTransmissionEfficiency();
    const double etaT = erp.m_dErpTransmissionEfficiency;
    if (!(etaT > 0))
        return Failed(doc, s);
    // Example: 3 kW shaft power at a transmission efficiency of 0.95 needs about 3.16 kW from the
    // motor.
    s.pm = erp.m_dErpBestPower / etaT;
    MotorCurveBracket b = MotorCurve::FindBracket(rows, s.pm, withRpm);
    s.firstSearch = b;
    if (!(s.pm > 0) || !b.IsComplete(withRpm))
        return Failed(doc, s);

    if (withRpm) {
        FANMULTIRESULT* result = CurrentResult(doc);
        if (!result)
            return Failed(doc, s);
        const double nStart = (*result)[FMR_SPEED].toDouble();
        double n = MotorCurve::RpmAt(b, s.pm);
        double d = n - nStart;
        while (std::fabs(d) > kSpeedTolerance && s.steps < kMaxSteps) {
            (*result)[FMR_SPEED] = n;
            ++s.steps;
            doc.UpdateAllViews(HINT_MOTOR_RPM);
            // A view may have changed the list while handling the hint.
            if (!(result = CurrentResult(doc)))
                return Failed(doc, s);
            const double p = erp.m_dErpBestPower;
            if (!(p > 0)) {
                s.pm = 0;
                break;
            }
            s.pm = p / etaT;
            b = MotorCurve::FindBracket(rows, s.pm, true);
            // Off the typed curve: no speed to go on with.
            if (!b.IsComplete(true))
                break;
            const double nNew = MotorCurve::RpmAt(b, s.pm);
            d = nNew - n;
            n = nNew;
        }
        (*result)[FMR_SPEED] = nStart;
        doc.UpdateAllViews(s.pm > 0 ? HINT_MOTOR_RPM_FINAL : HINT_MOTOR_RPM);
        s.rpm = n;
        if (!(s.pm > 0) || !b.IsComplete(true))
            return Failed(doc, s);
    }

    // The curve gives percent, for example 87.5 becomes 0.875.
    s.motorEfficiency = MotorCurve::EfficiencyAt(b, s.pm) / 100;
    erp.m_dErpMotorEfficiency = s.motorEfficiency;
    s.ok = s.motorEfficiency > 0;
    return s;
}

} // namespace MotorCurveSolver
