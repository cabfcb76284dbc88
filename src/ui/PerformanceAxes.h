#pragma once

#include <QHash>
#include <QString>

#include <array>
#include <span>

class CCustomChart;
class CCustomAxisY;
class CCustomYAxisBase;
class CTARVIKDoc;
class QValueAxis;

// The five axes of a performance chart: flow along the bottom, pressure and
// power on the chart's own Y axes, sound and efficiency as extra axes. A
// page keeps one for its chart on screen and makes one for each chart it
// draws for paper; all five are null until the axes are created.
struct PerformanceAxes {
    QValueAxis* flow = nullptr;
    CCustomYAxisBase* pressure = nullptr;
    CCustomYAxisBase* power = nullptr;
    CCustomAxisY* sound = nullptr;
    CCustomAxisY* efficiency = nullptr;

    bool Created() const { return flow != nullptr; }
    // The five in the order above, for what each takes alike (ranges, fonts).
    std::array<QValueAxis*, 5> All() const;
};

// Adds the five axes to the chart with 12-point titles shown and ranges 0-1,
// and puts the legend at the bottom. The titles are set apart
// (SetPerformanceAxisTitles).
PerformanceAxes CreatePerformanceAxes(CCustomChart& chart);

// What the axis titles say: their texts as they stand ("Portata m3/h"), as
// a chart shows them before it draws a fan, or with the display units in
// place of the units they name, as a chart shows them once it draws.
enum class AxisTitleForm { AsTheTextsStand, WithUnits };

// The titles of the five axes from the axis-title table, in the interface
// language of `doc`; the sound axis names sound pressure or power, in dB or
// dB(A), as the options choose (SoundColumnTitle) in either form.
void SetPerformanceAxisTitles(const PerformanceAxes& axes, const CTARVIKDoc* doc, AxisTitleForm form);

// What a performance chart picture says on paper instead of the screen's
// texts: its axis titles in both forms and the names of the series of
// `seriesTexts`, each interface text paired with the print text.
QHash<QString, QString> PerformanceChartPrintTexts(const CTARVIKDoc* doc, std::span<const int> seriesTexts);
