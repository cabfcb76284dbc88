#include "ui/PerformanceAxes.h"

#include "document/UnitTitle.h"
#include "fandata/QuantityType.h"
#include "ui/CustomAxisY.h"
#include "ui/CustomChart.h"
#include "ui/CustomYAxisBase.h"
#include "ui/DocViewTexts.h"

#include <QLegend>
#include <QValueAxis>

namespace {

// The axis-title table: the title text of each axis but the sound axis, the
// unit the text names and the unit's quantity type (0: it names none).
struct AxisTitle {
    int id;
    const char* plain;
    int type;
};
constexpr AxisTitle kFlowTitle{1160, "m3/h", Quantity::Flow};
constexpr AxisTitle kPressureTitle{1170, "Pa", Quantity::Pressure};
constexpr AxisTitle kPowerTitle{1000, "kW", Quantity::Power};
constexpr AxisTitle kEfficiencyTitle{568, "", 0};
constexpr AxisTitle kAxisTitles[] = {kFlowTitle, kPressureTitle, kPowerTitle, kEfficiencyTitle};

// A title in the given form from the interface or print text of its row; on
// paper too the units are the display units the picture's curves are drawn in.
QString Title(const CTARVIKDoc* doc, const AxisTitle& row, AxisTitleForm form, bool print) {
    const QString text = print ? DocPrintText(doc, row.id) : DocText(doc, row.id);
    if (form == AxisTitleForm::AsTheTextsStand)
        return text;
    return UnitTitle(text, QString::fromLatin1(row.plain), DocUnitLabel(doc, row.type));
}

} // namespace

std::array<QValueAxis*, 5> PerformanceAxes::All() const {
    return {flow, pressure, power, sound, efficiency};
}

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
    for (QValueAxis* axis : a.All()) {
        axis->setTitleFont(font);
        axis->setTitleVisible(true);
        axis->setRange(0, 1);
    }
    chart.legend()->setAlignment(Qt::AlignBottom);
    chart.legend()->setVisible(true);
    return a;
}

void SetPerformanceAxisTitles(const PerformanceAxes& axes, const CTARVIKDoc* doc, AxisTitleForm form) {
    axes.flow->setTitleText(Title(doc, kFlowTitle, form, false));
    axes.pressure->setTitleText(Title(doc, kPressureTitle, form, false));
    axes.power->setTitleText(Title(doc, kPowerTitle, form, false));
    axes.sound->setTitleText(SoundColumnTitle(doc));
    axes.efficiency->setTitleText(Title(doc, kEfficiencyTitle, form, false));
}

QHash<QString, QString> PerformanceChartPrintTexts(const CTARVIKDoc* doc, std::span<const int> seriesTexts) {
    QHash<QString, QString> texts;
    for (const AxisTitle& row : kAxisTitles)
        for (AxisTitleForm form : {AxisTitleForm::AsTheTextsStand, AxisTitleForm::WithUnits})
            texts.insert(Title(doc, row, form, false), Title(doc, row, form, true));
    texts.insert(SoundColumnTitle(doc), SoundColumnPrintTitle(doc));
    for (int id : seriesTexts)
        texts.insert(DocText(doc, id), DocPrintText(doc, id));
    texts.remove(QString());
    return texts;
}
