#pragma once

class CCustomChart;
class CCustomAxisY;
class CCustomYAxisBase;
class QValueAxis;

// The five axes of a performance chart: flow along the bottom, pressure and
// power on the chart's own Y axes, sound and efficiency as extra axes.
struct PerformanceAxes {
    QValueAxis* flow = nullptr;
    CCustomYAxisBase* pressure = nullptr;
    CCustomYAxisBase* power = nullptr;
    CCustomAxisY* sound = nullptr;
    CCustomAxisY* efficiency = nullptr;
};

// Adds the five axes to the chart with 12-point titles shown and ranges 0-1,
// and puts the legend at the bottom. The titles are the caller's.
PerformanceAxes CreatePerformanceAxes(CCustomChart& chart);
