/*
 * Samples one reloaded fan curve for the ErP block. Each sample feeds both the best-point search
 * and the running maximum of power.
 */
#include "document/ErpBestPoint.h"

#include "document/KeptResult.h"
#include "fandata/ErpBlock.h"
#include "fandata/FanQuantities.h"
#include "fandata/VentolaCentrifuga.h"

#include <algorithm>

void ComputeErpBestPoint(PLXFan& fan, const KeptResultParams& p, double powerFactor, ErpBlock& erp) {
    // Every result is cleared and the speed set first, so an invalid row returns zeros rather than
    // a previous fan's values.
    erp.m_dErpBestEfficiency = 0;
    erp.m_dErpBestFlow = 0;
    erp.m_dErpBestPressure = 0;
    erp.m_dErpBestPower = 0;
    erp.m_dErpMaxPower = 0;
    erp.m_dErpRpm = p.speed;
    if (p.row < 0 || p.row >= fan.GetRowCount())
        return;
    const double tip = p.tip;
    const double qmin = fan.GetMinFlowAtSpeed(p.row, p.tip, p.inlet, p.speed, p.diameter);
    const double qmax = fan.GetMaxFlowAtSpeed(p.row, p.tip, p.inlet, p.speed, p.diameter);
    // Steps of Qmax / 2000 reach the capped last sample by i = 2000 at the latest, and its break
    // ends the loop.
    for (int i = 0; i <= 20000; ++i) {
        double q = i * qmax / 2000.0;
        const bool last = q > qmax - 0.1;
        if (last)
            q = qmax - 0.1;
        if (q >= qmin && q < qmax) {
            const double pt = fan.GetPressure(p.row, 3, p.inlet, q, p.densityRatio, p.diameter, p.speed, tip);
            const double ps = fan.GetPressure(p.row, 1, p.inlet, q, p.densityRatio, p.diameter, p.speed, tip);
            const double eta = fan.GetEfficiency(p.row, p.inlet, q, p.densityRatio, p.diameter, p.speed, tip);
            // Power goes from W to kW and is then scaled by powerFactor, so the best power and the
            // largest power share that unit.
            const double power = fan.GetPower(p.row, p.inlet, q, p.densityRatio, p.diameter, p.speed, tip) /
                                 1000.0 * powerFactor;
            const double staticEfficiency = StaticEfficiency(eta, ps, pt);
            if (staticEfficiency > erp.m_dErpBestEfficiency) {
                erp.m_dErpBestEfficiency = staticEfficiency;
                erp.m_dErpBestFlow = q;
                erp.m_dErpBestPressure = ps;
                erp.m_dErpBestPower = power;
            }
            erp.m_dErpMaxPower = std::max(erp.m_dErpMaxPower, power);
        }
        if (last)
            break;
    }
}
