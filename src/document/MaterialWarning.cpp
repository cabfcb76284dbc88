/*
 * Checks the temperature range first, then compares the tip speed with the limit for that
 * temperature.
 */
#include "document/MaterialWarning.h"

namespace MaterialWarning {

int Of(const CatalogueLists::Material& m, double t, double tipSpeed, double a, double b) {
    if (t < m.minTemp || t > m.maxTemp)
        return kTemperature;
    double allowed;
    if (t <= m.temp15)
        allowed = m.tipSpeed15 * a;
    else if (m.maxTemp == m.temp15)
        allowed = m.tipSpeedMax * b;
    else
        allowed = m.tipSpeed15 * a + (m.tipSpeedMax * b - m.tipSpeed15 * a) * (t - m.temp15) / (m.maxTemp - m.temp15);
    return tipSpeed > allowed ? kTipSpeed : 0;
}

} // namespace MaterialWarning
