/*
 * Reads and writes the COEFFICIENTIVENT block with both indexes checked, and lets writes reach
 * only the fields listed in IsVentField. Defaults gives one shared instance that holds the initial
 * values.
 */
#include "fandata/EngineCoefficients.h"

#include "platform/InvalidArg.h"

bool EngineCoefficients::IsVentField(int r, int f) {
    // The allowed fields differ per record: for example (0, 12) is refused, while (3, 12) is
    // accepted.
    switch (r) {
    case 0:
        return (f >= 3 && f <= 10) || (f >= 13 && f <= 16) || (f >= 23 && f <= 26) ||
               (f >= 33 && f <= 36) || (f >= 40 && f <= 47);
    case 1:
        return f >= 3 && f <= 10;
    case 2:
        return f == 3;
    case 3:
        return f >= 3 && f <= 12;
    default:
        return false;
    }
}

double EngineCoefficients::CoeffVent(int r, int f) const {
    CheckIndex(r, kVentRecords);
    CheckIndex(f, kVentFields);
    return m_coeffVent[r][f];
}

void EngineCoefficients::SetCoeffVent(int r, int f, double value) {
    CheckIndex(r, kVentRecords);
    CheckIndex(f, kVentFields);
    // Writes to any other in-range field are silently dropped, so those fields stay 0.
    if (IsVentField(r, f))
        m_coeffVent[r][f] = value;
}

const EngineCoefficients& EngineCoefficients::Defaults() {
    static const EngineCoefficients defaults;
    return defaults;
}
