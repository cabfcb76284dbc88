#include "fandata/MotorCurve.h"

bool MotorCurveBracket::IsComplete(bool withRpm) const {
    if (!(upper.efficiency * upper.power * lower.power * lower.efficiency > 0))
        return false;
    return !withRpm || (lower.rpm > 0 && upper.rpm > 0);
}

namespace MotorCurve {

MotorCurveBracket FindBracket(const std::vector<MotorCurveRow>& rows, double pm, bool withRpm) {
    MotorCurveBracket b;
    bool haveUpper = false;
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const MotorCurveRow& row = rows[static_cast<size_t>(i)];
        if (!row.power || !row.efficiency || (withRpm && !row.rpm))
            continue;
        b.usedRows.push_back(i);
        const MotorCurvePoint point{*row.power, *row.efficiency, withRpm ? *row.rpm : 0.0};
        if (point.power <= pm)
            b.lower = point;
        if (point.power >= pm && !haveUpper) {
            b.upper = point;
            haveUpper = true;
        }
    }
    return b;
}

double Interpolate(double pm, double pLower, double vLower, double pUpper, double vUpper) {
    if (pm == pUpper)
        return vUpper;
    if (pm == pLower || pUpper == pLower)
        return vLower;
    return vUpper - (pUpper - pm) * (vUpper - vLower) / (pUpper - pLower);
}

} // namespace MotorCurve
