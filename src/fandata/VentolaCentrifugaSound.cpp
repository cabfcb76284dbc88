// Octave-band sound estimate of a fan at a duty point.
#include "fandata/VentolaCentrifuga.h"

#include "fandata/FanQuantities.h"
#include "platform/InvalidArg.h"

#include <cmath>

namespace {

// IEC 61672 A-weighting at the octave centres 63 Hz .. 8 kHz.
constexpr double kAWeighting[CVentolaCentrifuga::kSoundBands] = {-26.2, -16.1, -8.6, -3.2,
                                                                 0.0,   1.2,   1.0,  -1.1};
// Added to every band and picked by tipPlusOne: 1 adds 0 dB, 2 adds 1 dB and 3 adds 1.5 dB.
constexpr double kTipClearanceTerm[3] = {0.0, 1.0, 1.5};
// Extra decibels given only to the octave band that holds the blade-passing frequency.
constexpr double kTonalTerm = 7.0;
constexpr double kFourPi = 12.5663712;

// Octave band of the blade-passing frequency, -1 below 45 Hz.
int BladePassingBand(double f) {
    // A result of -1 matches no band index, so no band gets the tonal term.
    if (f < 45)
        return -1;
    // Upper edges of bands 0 to 6. For example, 600 Hz first fits under 750, so it is band 3, and
    // anything above 3500 Hz falls to band 7.
    constexpr double upper[] = {94, 188, 375, 750, 1500, 2500, 3500};
    for (int b = 0; b < 7; ++b) {
        if (f <= upper[b])
            return b;
    }
    return 7;
}

double Overall(const double* levels) {
    double sum = 0;
    for (int b = 0; b < CVentolaCentrifuga::kSoundBands; ++b)
        sum += std::pow(10.0, levels[b] / 10);
    return 10 * std::log10(sum);
}

} // namespace

double CVentolaCentrifuga::GetSoundLevel(double q, double n, double d, int32_t row, double pt,
                                         double efficiency, int tipPlusOne, int bladeCount, double distance,
                                         double reflectingFaces, int32_t inlet, int soundOption,
                                         double* bands) {
    // 0 is power, 1 is pressure, 10 is A-weighted power and 11 is A-weighted pressure; any other
    // option returns 0 and leaves bands untouched.
    const bool weighted = soundOption == 10 || soundOption == 11;
    const bool pressure = soundOption == 1 || soundOption == 11;
    if (soundOption != 0 && soundOption != 1 && soundOption != 10 && soundOption != 11)
        return 0;

    const ParametriSerie& param = Row(row);
    const double lt = At(kTipClearanceTerm, tipPlusOne - 1);

    // A zero flow is taken as 10, while a negative flow still fails the check below.
    if (q == 0)
        q = 10;
    const double tipSpeed = TipSpeed(d, n);
    // Logarithms of a flow, pressure, tip speed, diameter or distance that is
    // not positive have no level: the fan then has no sound figure.
    if (!(q > 0) || !(pt > 0) || !(tipSpeed > 0) || !(d > 0) || (pressure && !(distance > 0))) {
        if (bands) {
            for (int b = 0; b < kSoundBands; ++b)
                bands[b] = 0;
        }
        return 0;
    }

    const EngineCoefficients& c = Coefficients();
    // Each term is a level in dB: q = 36000 gives 10 and pt = 2000 gives 6.02, while lu alone is a
    // bare log10.
    const double lq = 10 * std::log10(q / 3600);
    const double lp = 20 * std::log10(pt / 1000);
    const double e = efficiency * 100;
    const double le = c.CoeffVent(0, 43) + c.CoeffVent(0, 44) * e + c.CoeffVent(0, 45) * e * e +
                      c.CoeffVent(0, 46) * e * e * e + c.CoeffVent(0, 47) * e * e * e * e;
    const double lu = std::log10(tipSpeed);

    double ld;
    // Up to 900, the natural log of d/1000 is multiplied by a cubic in d whose coefficients start
    // at 13 (d ≤ 450), 23 (≤ 630) or 33. Above 900 a single constant is used, for example
    // coefficient 41 for d = 1050.
    if (d <= 900) {
        const int first = d <= 450 ? 13 : d <= 630 ? 23 : 33;
        const double poly = c.CoeffVent(0, first) + c.CoeffVent(0, first + 1) * d +
                            c.CoeffVent(0, first + 2) * d * d + c.CoeffVent(0, first + 3) * d * d * d;
        ld = std::log(d / 1000) * poly;
    } else {
        ld = c.CoeffVent(0, d <= 1000 ? 40 : d <= 1120 ? 41 : 42);
    }
    const double ls = param.dPala7;
    const double li = inlet == 1 ? c.CoeffVent(2, 3) : 0.0;
    const int tonalBand = BladePassingBand(bladeCount * n / 60);
    // The per-band coefficients 3 to 10 come from record 0 up to d = 1000 and from record 1 above
    // it.
    const int bandRecord = d <= 1000 ? 0 : 1;

    double lw[kSoundBands];
    for (int b = 0; b < kSoundBands; ++b) {
        const double tonal = b == tonalBand ? kTonalTerm : 0.0;
        lw[b] = lq + c.CoeffVent(bandRecord, 3 + b) + lp + le + lu + ld + lt + tonal + ls + li;
    }

    double out[kSoundBands];
    // Distance and reflecting faces turn power into pressure, and each face adds 10·log10 2 ≈ 3.01
    // dB: r = 1 with one face gives -7.98 dB.
    const double spread = pressure ? -10 * std::log10(kFourPi * distance * distance) +
                                         10 * std::log10(std::pow(2.0, reflectingFaces))
                                   : 0.0;
    for (int b = 0; b < kSoundBands; ++b)
        out[b] = lw[b] + spread + (weighted ? kAWeighting[b] : 0.0);

    // An efficiency or coefficient that is not a number gives no level
    // either: a level is finite or there is none.
    const double overall = Overall(out);
    // A NaN or infinite total zeroes every band and the result.
    const bool finite = std::isfinite(overall);
    if (bands) {
        for (int b = 0; b < kSoundBands; ++b)
            bands[b] = finite ? out[b] : 0.0;
    }
    return finite ? overall : 0.0;
}
