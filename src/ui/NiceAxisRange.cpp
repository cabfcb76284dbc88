/*
 * Rounds an axis range; passes repeat while a lowered negative lo leaves four steps short of the
 * top.
 */
#include "ui/NiceAxisRange.h"

#include <cmath>
#include <initializer_list>

void NiceAxisRange(double& lo, double& hi) {
    if (!(hi > lo))
        hi = lo + 1;
    const double top = hi + (hi - lo) * 0.05;
    double step = 0;
    for (int pass = 0; pass < 3 && (step == 0 || lo + 4 * step < top); ++pass) {
        const double wanted = (top - lo) / 4;
        const double power = std::pow(10.0, std::floor(std::log10(wanted)));
        // For lo 0, hi 37: wanted 9.71 exceeds every multiple of power 1, so step stays 10 and hi
        // becomes 40.
        step = power * 10;
        for (double m : {1.0, 1.2, 1.5, 2.0, 2.5, 3.0, 4.0, 5.0, 6.0, 8.0})
            if (power * m >= wanted * (1 - 1e-12)) {
                step = power * m;
                break;
            }
        if (lo < 0)
            lo = -std::ceil(-lo / step) * step;
    }
    hi = lo + 4 * step;
}
