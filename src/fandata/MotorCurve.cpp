/*
 * Checks typed motor-curve rows and finds the two rows around a required power for linear
 * interpolation of efficiency and speed. FirstFault and FindBracket use the same test for a row
 * that takes part. So in a grid FirstFault accepts, the rows FindBracket uses have distinct
 * powers.
 */
#include "fandata/MotorCurve.h"

#include "fandata/ErpBlock.h"

#include <algorithm>
#include <set>

bool MotorCurveBracket::IsComplete(bool withRpm) const {
    // A point never found stays all zero, which makes the product 0 and the bracket incomplete.
    if (!(upper.efficiency * upper.power * lower.power * lower.efficiency > 0))
        return false;
    return !withRpm || (lower.rpm > 0 && upper.rpm > 0);
}

namespace MotorCurve {

namespace {

// The fault of a row's given values, None when they keep their rules.
MotorCurveFault::Kind ValueFault(const MotorCurveRow& row, bool withRpm) {
    if (row.power && !IsPower(*row.power))
        return MotorCurveFault::Power;
    if (row.efficiency && !IsEfficiency(*row.efficiency))
        return MotorCurveFault::Efficiency;
    if (withRpm && row.rpm && !IsRpm(*row.rpm))
        return MotorCurveFault::Rpm;
    return MotorCurveFault::None;
}

// A row that takes part in the search: its values given and within their rules.
bool TakesPart(const MotorCurveRow& row, bool withRpm) {
    return row.power && row.efficiency && (!withRpm || row.rpm) &&
           ValueFault(row, withRpm) == MotorCurveFault::None;
}

} // namespace

bool IsPower(double kw) {
    return kw > 0;
}

bool IsEfficiency(double percent) {
    return ErpBlock::IsMotorEfficiency(percent);
}

bool IsRpm(double rpm) {
    return rpm > 0;
}

MotorCurveFault FirstFault(const std::vector<MotorCurveRow>& rows, bool withRpm) {
    // Value faults in every row are reported before any repeated power, so a bad efficiency in row
    // 5 comes before a repeat in row 2.
    for (int i = 0; i < static_cast<int>(rows.size()); ++i)
        if (const auto kind = ValueFault(rows[static_cast<size_t>(i)], withRpm);
            kind != MotorCurveFault::None)
            return {kind, i};
    std::set<double> powers;
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const MotorCurveRow& row = rows[static_cast<size_t>(i)];
        // The repeat is reported at the later row; rows that take no part never clash.
        if (TakesPart(row, withRpm) && !powers.insert(*row.power).second)
            return {MotorCurveFault::RepeatedPower, i};
    }
    return {};
}

MotorCurveBracket FindBracket(const std::vector<MotorCurveRow>& rows, double pm, bool withRpm) {
    MotorCurveBracket b;
    for (int i = 0; i < static_cast<int>(rows.size()); ++i)
        if (TakesPart(rows[static_cast<size_t>(i)], withRpm))
            b.usedRows.push_back(i);
    // Typed order is no order of power: the neighbours in power bracket pm.
    std::stable_sort(b.usedRows.begin(), b.usedRows.end(), [&rows](int l, int r) {
        return *rows[static_cast<size_t>(l)].power < *rows[static_cast<size_t>(r)].power;
    });
    bool haveUpper = false;
    for (int i : b.usedRows) {
        const MotorCurveRow& row = rows[static_cast<size_t>(i)];
        const MotorCurvePoint point{*row.power, *row.efficiency, withRpm ? *row.rpm : 0.0};
        // Rows come in rising power, so lower keeps being overwritten up to the last power at most
        // pm, while upper takes the first power at least pm. Powers 1.5, 3 and 5.5 with pm 4 give
        // 3 and 5.5. A pm equal to a row's power gives that row on both sides, and a pm below
        // every row leaves lower at zero.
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
    // Example: pm 4 between (3, 80) and (5.5, 85) gives 85 - 1.5 × 5 / 2.5 = 82.
    return vUpper - (pUpper - pm) * (vUpper - vLower) / (pUpper - pLower);
}

} // namespace MotorCurve
