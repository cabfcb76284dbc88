#pragma once

#include "document/NoiseSpectrum.h"

#include <QColor>
#include <QString>

class QChart;

// What a noise spectrum chart says beside its bars: the value axis title and
// the label of the total's bar, in the language of the screen or the paper.
struct NoiseChartTexts {
    QString title;
    QString totalLabel;
};

// Fills `chart` with one spectrum: a bar per octave band and one for the
// total, the value axis from 0 to a round top. What the chart showed before
// (series and axes) is removed first. An invalid colour keeps the theme's.
void FillNoiseChart(QChart* chart, const NoiseSpectrum& spectrum, const NoiseChartTexts& texts,
                    const QColor& colour);
