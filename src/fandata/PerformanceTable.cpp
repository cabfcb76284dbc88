/*
 * Works out one cell of the performance table. It checks the template row and column, rejects a
 * fan record whose tip clearance, inlet kind, diameter or speed FanValueLimits does not accept,
 * then takes the characteristic point of the row and scales its flow to the fan's speed and
 * diameter. It caps that flow at the highest flow at that speed and asks the series for the
 * column's quantity at the result, with power and efficiencies converted to W and %.
 */
#include "fandata/PerformanceTable.h"

#include "fandata/FanMultiResult.h"
#include "fandata/FanQuantities.h"
#include "fandata/FanValueLimits.h"
#include "fandata/VentolaCentrifuga.h"

#include <algorithm>

namespace PerformanceTable {

bool Value(CVentolaCentrifuga& series, int32_t param, const FANMULTIRESULT& fan, Column column,
           int templateRow, double& value) {
    value = 0;
    if (templateRow < kFirstRow || templateRow > kLastRow || !ColumnOfCode(static_cast<int>(column)))
        return false;
    if (param < 0 || param >= series.GetRowCount())
        return false;

    auto slot = [&](int s) { return fan[s].toDouble(); };
    const double n = slot(FMR_SPEED);
    const double d = slot(FMR_DIAMETER);
    const double densityRatio = slot(FMR_DENSITY_RATIO);
    const double tip = slot(FMR_TIP_CLEARANCE);
    const std::optional<int> tipIndex = FanValueLimits::TipClearanceIndex(tip);
    const std::optional<int> inletKind = FanValueLimits::InletKind(slot(FMR_INLET_KIND));
    // A damaged record (a diameter, speed or index no fan has) has no table.
    if (!tipIndex || !inletKind || !FanValueLimits::DiameterMm(d) || !FanValueLimits::IsFanSpeed(n))
        return false;
    const int32_t inlet = *inletKind;

    // Read the point before any evaluation reloads the characteristic.
    const double pointFlow = series.m_curve.table[kLastRow - templateRow][CDatFan::Flow];
    const double qs = series.ScaleFlowToSpeed(param, d, *tipIndex, inlet, pointFlow, n);
    // The maximum comes per hour and is divided by 3600 to match qs, so flow is per second and q
    // below is m3/h again.
    const double qm = series.GetMaxFlowAtSpeed(param, *tipIndex, inlet, n, d) / 3600;
    // The last row is always the highest usable flow; the others never exceed it.
    const double flow = templateRow == kLastRow ? qm : std::min(qs, qm);
    const double q = flow * 3600;

    auto get = [&](int k) {
        return series.GetValue(param, static_cast<int16_t>(k), inlet, q, densityRatio, d, n, tip);
    };
    switch (column) {
    case Column::Flow:
        value = q;
        break;
    case Column::StaticPressure:
        value = get(CDatFan::StaticPressure);
        break;
    case Column::DynamicPressure:
        value = get(CDatFan::DynamicPressure);
        break;
    case Column::TotalPressure:
        value = get(CDatFan::TotalPressure);
        break;
    case Column::ShaftPower: // kW on the curve
        // A curve value of 2.2 kW gives 2200 W.
        value = get(CDatFan::Power) * 1000;
        break;
    case Column::Efficiency:
        // The curve gives a fraction: 0.78 shows as 78 %.
        value = get(CDatFan::Efficiency) * 100;
        break;
    case Column::StaticEfficiency: {
        const double ps = get(CDatFan::StaticPressure);
        const double pt = get(CDatFan::TotalPressure);
        // Three evaluations, each of which may reload the characteristic; pointFlow was read
        // before any of them.
        value = StaticEfficiency(get(CDatFan::Efficiency), ps, pt) * 100;
        break;
    }
    }
    return true;
}

} // namespace PerformanceTable
