#include "ui/CustomYAxisBase.h"

#include <QFontMetricsF>
#include <QRegularExpression>
#include <cmath>

namespace {

// Applies a printf label format as Qt's value axis does: one numeric
// conversion, integer conversions getting the rounded value. Anything else
// (no conversion, several, %s or %n) is not handed to printf at all.
bool ApplyLabelFormat(const QString& format, double value, QString& text) {
    static const QRegularExpression conversion(QStringLiteral("%[-+ #0]*\\d*(?:\\.\\d+)?([a-zA-Z])"));
    // "%%" is a literal percent sign, not a conversion.
    QString work = format;
    work.replace(QStringLiteral("%%"), QStringLiteral("\x01"));
    if (work.count(u'%') != 1)
        return false;
    QRegularExpressionMatchIterator it = conversion.globalMatch(work);
    if (!it.hasNext())
        return false;
    const QRegularExpressionMatch match = it.next();
    if (it.hasNext())
        return false;
    const QChar type = match.captured(1).at(0);
    const bool real = QStringLiteral("fFeEgGaA").contains(type);
    const bool integer = QStringLiteral("dixXou").contains(type);
    if (!real && !integer)
        return false;
    if (integer) {
        QString spec = match.captured(0);
        spec.insert(spec.size() - 1, QStringLiteral("ll"));
        work.replace(match.capturedStart(0), match.capturedLength(0), spec);
    }
    work.replace(QChar(0x01), QStringLiteral("%%"));
    const QByteArray utf8 = work.toUtf8();
    text = real ? QString::asprintf(utf8.constData(), value)
                : QString::asprintf(utf8.constData(), static_cast<long long>(std::llround(value)));
    return true;
}

} // namespace

CCustomYAxisBase::CCustomYAxisBase(QObject* parent) : QCategoryAxis(parent) {
    setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    connect(this, &QValueAxis::rangeChanged, this, &CCustomYAxisBase::RebuildLabels);
    connect(this, &QValueAxis::tickCountChanged, this, &CCustomYAxisBase::RebuildLabels);
    connect(this, &QValueAxis::labelFormatChanged, this, &CCustomYAxisBase::RebuildLabels);
    RebuildLabels();
}

QList<double> CCustomYAxisBase::TickValues() const {
    QList<double> ticks;
    const int count = std::max(2, tickCount());
    const double lo = min(), hi = max();
    for (int i = 0; i < count; ++i)
        ticks.append(lo + (hi - lo) * i / (count - 1));
    return ticks;
}

QString CCustomYAxisBase::FormatLabel(double value) const {
    if (value < 1e-6)
        value = 0;
    if (!labelFormat().isEmpty()) {
        QString text;
        if (ApplyLabelFormat(labelFormat(), value, text))
            return text;
    }
    const int count = std::max(2, tickCount());
    const double step = (max() - min()) / (count - 1);
    // As many decimals as the tick spacing needs to be shown exactly (at most
    // three): 3.75 gives two, 250 none.
    int decimals = 0;
    if (step > 0 && std::isfinite(step))
        while (decimals < 3) {
            const double scaled = step * std::pow(10.0, decimals);
            if (std::abs(scaled - std::round(scaled)) < 1e-6 * std::max(1.0, scaled))
                break;
            ++decimals;
        }
    return QString::number(value, 'f', decimals);
}

void CCustomYAxisBase::RebuildLabels() {
    if (m_bRebuilding)
        return;
    m_bRebuilding = true;
    for (const QString& label : categoriesLabels())
        remove(label);
    const QList<double> ticks = TickValues();
    // Labels stand on category ends; the start value itself has none. Start
    // one tick below the range so that the minimum gets its label too.
    setStartValue(2 * ticks[0] - ticks[1]);
    // Category labels are keys, yet several ticks may read "0": make the
    // repeats distinct with zero-width spaces, which do not show.
    QStringList used;
    for (double tick : ticks) {
        QString label = FormatLabel(tick);
        while (used.contains(label))
            label += QChar(0x200B);
        used.append(label);
        append(label, tick);
    }
    m_bRebuilding = false;
}

double CCustomYAxisBase::MeasureWidth() const {
    const QFontMetricsF metrics(labelsFont());
    double widest = 0;
    if (labelsVisible())
        for (double tick : TickValues())
            widest = std::max(widest, metrics.horizontalAdvance(FormatLabel(tick)));
    double width = kTickLength + kLabelPad + widest;
    if (isTitleVisible() && !titleText().isEmpty())
        width += kLabelPad + QFontMetricsF(titleFont()).height();
    return width;
}
