#pragma once

// Widens [lo, hi] to four intervals of a round step (1, 1.2, 1.5, 2, 2.5, 3,
// 4, 5, 6 or 8 times a power of ten) reaching at least 5 % above hi, so an
// axis with five ticks shows readable labels. lo stays unless it is
// negative, when it moves down to a whole step.
void NiceAxisRange(double& lo, double& hi);
