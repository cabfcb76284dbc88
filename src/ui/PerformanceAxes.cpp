#include "ui/PerformanceAxes.h"

#include "ui/CustomAxisY.h"
#include "ui/CustomChart.h"
#include "ui/CustomYAxisBase.h"

#include <QLegend>
#include <QValueAxis>

PerformanceAxes CreatePerformanceAxes(CCustomChart& chart) {
    PerformanceAxes a;
    a.flow = new QValueAxis;
    chart.addAxis(a.flow, Qt::AlignBottom);
    a.pressure = new CCustomYAxisBase;
    chart.SetPrimaryAxisY(a.pressure);
    a.power = new CCustomYAxisBase;
    chart.SetSecondaryAxisY(a.power);
    a.sound = chart.AddCustomAxisY();
    a.efficiency = chart.AddCustomAxisY();
    QFont font = chart.font();
    font.setPointSize(12);
    for (QAbstractAxis* axis : {static_cast<QAbstractAxis*>(a.flow), static_cast<QAbstractAxis*>(a.pressure),
                                static_cast<QAbstractAxis*>(a.power), static_cast<QAbstractAxis*>(a.sound),
                                static_cast<QAbstractAxis*>(a.efficiency)}) {
        axis->setTitleFont(font);
        axis->setTitleVisible(true);
        axis->setRange(0, 1);
    }
    chart.legend()->setAlignment(Qt::AlignBottom);
    chart.legend()->setVisible(true);
    return a;
}
