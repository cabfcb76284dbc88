/*
 * Works out a kept result's octave-band sound: the pressure and efficiency at the flow come from
 * the fan first, then its sound model gives the bands and total. Band levels are combined by
 * energy.
 */
#include "document/NoiseSpectrum.h"

#include "document/KeptResult.h"
#include "fandata/ReflectingWalls.h"
#include "fandata/VentolaCentrifuga.h"

#include <cmath>

double EnergySum(const double* levels, int count) {
    if (count <= 0)
        return 0;
    double sum = 0;
    for (int i = 0; i < count; ++i)
        sum += std::pow(10.0, levels[i] / 10.0);
    return 10.0 * std::log10(sum);
}

NoiseSpectrum ComputeNoiseSpectrum(PLXFan& fan, const KeptResultParams& p, double q, int soundOption,
                                   double distance, double walls) {
    NoiseSpectrum s;
    // A row outside the fan's rows gives an all-zero spectrum.
    if (p.row < 0 || p.row >= fan.GetRowCount())
        return s;
    const double tip = p.tip;
    const double pt = fan.GetPressure(p.row, 3, p.inlet, q, p.densityRatio, p.diameter, p.speed, tip);
    const double eta = fan.GetEfficiency(p.row, p.inlet, q, p.densityRatio, p.diameter, p.speed, tip);
    // The sound model takes the tip index shifted up by one and a wall count rather than the
    // stored wall value.
    s.total = fan.GetSoundLevel(q, p.speed, p.diameter, p.row, pt, eta, p.tip + 1, p.bladeCount, distance,
                                ReflectingWalls::Count(walls), p.inlet, soundOption, s.bands.data());
    return s;
}
