#pragma once

#include "fandata/FanMultiResult.h"

// A compared fan as the print commands see it: flow, pressure, speed and
// whether it is plotted.
inline FANMULTIRESULT PrintedFan(double flow, int plotted) {
    FANMULTIRESULT f;
    f[FMR_FLOW] = flow;
    f[FMR_TOTAL_PRESSURE] = 400.0;
    f[FMR_SPEED] = 1450.0;
    f[FMR_PLOTTED] = plotted;
    return f;
}
