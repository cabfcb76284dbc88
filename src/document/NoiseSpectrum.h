#pragma once

#include <array>

class PLXFan;
struct KeptResultParams;

// A kept result's sound by octave band (63 Hz to 8 kHz) and its total.
struct NoiseSpectrum {
    static constexpr int kBands = 8;
    std::array<double, kBands> bands{};
    double total = 0;
};

// The level of the bands together: 10 log10 of the sum of 10^(L/10); 0 for
// no band.
double EnergySum(const double* levels, int count);

// The spectrum at flow q (m3/h) on the reloaded fan with a sound option of
// the sound model (0 power, 10 A-weighted power, 1 pressure, 11 A-weighted
// pressure), the listening distance (m) and the reflecting walls.
NoiseSpectrum ComputeNoiseSpectrum(PLXFan& fan, const KeptResultParams& p, double q, int soundOption,
                                   double distance, double walls);
