#pragma once

#include <QCategoryAxis>

// Value axis whose labels never show a value below 1e-6 (negative ones
// included) as anything but 0. Qt's value axis formats labels itself, so the
// labels are kept as categories on the tick values and rebuilt whenever the
// range, the tick count or the label format changes.
class CCustomYAxisBase : public QCategoryAxis {
    Q_OBJECT
public:
    explicit CCustomYAxisBase(QObject* parent = nullptr);

    // The text of one label: the axis' label format (printf style, C locale)
    // or, without one, as many decimals as the tick spacing needs.
    QString FormatLabel(double value) const;

    // The tick values, evenly spaced from the minimum to the maximum.
    QList<double> TickValues() const;

    // Width the axis needs beside the plot: ticks, labels and title.
    double MeasureWidth() const;

    static constexpr double kTickLength = 5;
    static constexpr double kLabelPad = 3;

private:
    void RebuildLabels();
    bool m_bRebuilding = false;
};
