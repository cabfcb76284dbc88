/*
 * Samples a centrifugal fan's characteristic curves over its usable flow range at one speed.
 * CurveSampleFlows lays out evenly spaced flows from 0 to just below the top flow,
 * UsableSampleFlows slips the lowest usable flow in among them, and SampleResultCurves asks the
 * fan for pressures, power, efficiencies and sound at each flow from that minimum up, storing each
 * as a (flow, value) point. The fan's minimum and maximum flow are queried first because every
 * sampling loop filters on them.
 */
#include "ui/ResultCurves.h"

#include "fandata/FanQuantities.h"
#include "fandata/ReflectingWalls.h"
#include "fandata/VentolaCentrifuga.h"

#include <algorithm>

std::vector<double> CurveSampleFlows(double qmax) {
    std::vector<double> flows;
    const double last = qmax - 0.1;
    // The negated test also returns empty for a NaN top flow; a top flow of 0.1 gives a last
    // sample of 0 and so no samples.
    if (!(last > 0))
        return flows;
    // For qmax = 1000 the step is 5: samples 0, 5, …, 995, then at k = 200 q = 1000 passes 999.9,
    // so 999.9 closes the list with 201 samples in all.
    const double step = qmax / 200.0;
    for (int k = 0; k <= 20000; ++k) {
        const double q = k * step;
        if (q > last) {
            flows.push_back(last);
            break;
        }
        flows.push_back(q);
    }
    return flows;
}

namespace {

// The sample flows with the lowest usable flow among them, so that the
// curves start where the fan's usable flows do rather than up to one step
// later.
std::vector<double> UsableSampleFlows(double qmin, double qmax) {
    std::vector<double> flows = CurveSampleFlows(qmax);
    // lower_bound relies on the samples rising, as CurveSampleFlows makes them; with a step of 5
    // and qmin = 12, 12 goes in between 10 and 15. A qmin above every sample finds the end and
    // adds nothing.
    const auto first = std::lower_bound(flows.begin(), flows.end(), qmin);
    if (qmin > 0 && first != flows.end() && *first != qmin)
        flows.insert(first, qmin);
    return flows;
}

} // namespace

ResultCurves SampleResultCurves(CVentolaCentrifuga& fan, const ResultCurveInput& in) {
    ResultCurves c;
    c.qmin = fan.GetMinFlowAtSpeed(in.row, in.tip, in.inlet, in.speed, in.diameter);
    c.qmax = fan.GetMaxFlowAtSpeed(in.row, in.tip, in.inlet, in.speed, in.diameter);
    const std::vector<double> flows = UsableSampleFlows(c.qmin, c.qmax);
    const double tip = in.tip;
    for (double q : flows) {
        // Samples under the usable minimum are skipped, so every curve starts at qmin.
        if (q < c.qmin)
            continue;
        // Kind 3 gives the total pressure and kind 1 the static one, as the variables that hold
        // them name them.
        const double total =
            fan.GetPressure(in.row, 3, in.inlet, q, in.densityRatio, in.diameter, in.speed, tip);
        // A total pressure of 0 ends the pressure curves here, while the dynamic curve below keeps
        // going to the last sample.
        if (total == 0)
            break;
        const double stat =
            fan.GetPressure(in.row, 1, in.inlet, q, in.densityRatio, in.diameter, in.speed, tip);
        c.staticPressure.emplace_back(q, stat);
        c.totalPressure.emplace_back(q, total);
    }
    // Below the lowest catalogue point the evaluator only repeats the first
    // value, which no fan does: every curve starts at that point.
    for (double q : flows) {
        if (q < c.qmin)
            continue;
        c.dynamicPressure.emplace_back(
            q, fan.GetDynamicPressure(in.row, in.inlet, q, in.densityRatio, in.diameter, in.speed, tip));
    }
    for (double q : flows) {
        // Flows at or past the top flow are left out of power, efficiency and sound.
        if (q < c.qmin || q >= c.qmax)
            continue;
        const double total =
            fan.GetPressure(in.row, 3, in.inlet, q, in.densityRatio, in.diameter, in.speed, tip);
        const double stat =
            fan.GetPressure(in.row, 1, in.inlet, q, in.densityRatio, in.diameter, in.speed, tip);
        const double eff =
            fan.GetEfficiency(in.row, in.inlet, q, in.densityRatio, in.diameter, in.speed, tip);
        const double power = fan.GetPower(in.row, in.inlet, q, in.densityRatio, in.diameter, in.speed, tip);
        c.power.emplace_back(q, power);
        // The evaluator's efficiency is a fraction; the curve holds percent.
        c.totalEfficiency.emplace_back(q, eff * 100.0);
        // Static efficiency is derived from the total efficiency and the ratio of static to total
        // pressure at the same flow.
        c.staticEfficiency.emplace_back(q, StaticEfficiency(eff, stat, total) * 100.0);
        c.sound.emplace_back(q,
                             fan.GetSoundLevel(q, in.speed, in.diameter, in.row, total, eff, in.tip + 1,
                                               in.bladeCount, in.noiseDistance,
                                               ReflectingWalls::Count(in.walls), in.inlet, in.soundOption));
    }
    return c;
}
