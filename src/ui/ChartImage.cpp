#include "ui/ChartImage.h"

#include <QAbstractSeries>
#include <QBarCategoryAxis>
#include <QChart>
#include <QCoreApplication>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QPainter>

namespace {

// Up to three times the asked size, an eighth of it at a time.
constexpr int kWideningSteps = 16;

void LayOut(QChart* chart, const QSizeF& size) {
    chart->setGeometry(QRectF(QPointF(0, 0), size));
    if (QGraphicsLayout* layout = chart->layout())
        layout->activate();
}

// Whether `item` or one below it shows one of `categories` shortened: a text
// ending in "..." whose start begins a category. Only the chart's own items
// count (an axis taken off the chart may leave its texts in the scene), and
// only category labels (titles and values do not widen the picture).
bool ShowsShortened(const QGraphicsItem* item, const QStringList& categories) {
    const QLatin1String ellipsis("...");
    for (const QGraphicsItem* child : item->childItems()) {
        if (!child->isVisible())
            continue;
        if (const auto* text = qgraphicsitem_cast<const QGraphicsTextItem*>(child)) {
            const QString shown = text->toPlainText();
            if (shown.endsWith(ellipsis)) {
                const QString start = shown.chopped(ellipsis.size());
                for (const QString& category : categories)
                    if (category != shown && category.startsWith(start))
                        return true;
            }
        }
        if (ShowsShortened(child, categories))
            return true;
    }
    return false;
}

bool HasShortenedLabel(QChart* chart) {
    QStringList categories;
    for (QAbstractAxis* axis : chart->axes())
        if (auto* bars = qobject_cast<QBarCategoryAxis*>(axis))
            for (const QString& category : bars->categories())
                categories << QString(category).replace(QLatin1String("<br>"), QLatin1String("\n"));
    return !categories.isEmpty() && ShowsShortened(chart, categories);
}

} // namespace

QImage RenderChartImage(QChart* chart, const QSize& size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    const QRectF shown = chart->geometry();
    const QRectF target(QPointF(0, 0), QSizeF(size));
    LayOut(chart, target.size());
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        chart->scene()->render(&painter, target, target);
    }
    chart->setGeometry(shown);
    return image;
}

void BreakCategoryLabels(QChart* chart) {
    for (QAbstractAxis* axis : chart->axes()) {
        auto* bars = qobject_cast<QBarCategoryAxis*>(axis);
        if (!bars)
            continue;
        for (const QString& category : bars->categories()) {
            if (category.contains(QLatin1Char(' ')))
                bars->replace(category,
                              category.toHtmlEscaped().replace(QLatin1Char(' '), QLatin1String("<br>")));
        }
    }
}

QSize SizeForWholeLabels(QChart* chart, const QSize& size) {
    const QRectF shown = chart->geometry();
    QSize candidate = size;
    for (int step = 1; step <= kWideningSteps; ++step) {
        LayOut(chart, candidate);
        if (!HasShortenedLabel(chart))
            break;
        candidate = (QSizeF(size) * (1.0 + 0.125 * step)).toSize();
    }
    chart->setGeometry(shown);
    return candidate;
}

ChartTextSwap::ChartTextSwap(QChart* chart, const QHash<QString, QString>& texts) {
    for (QAbstractAxis* axis : chart->axes()) {
        const auto found = texts.constFind(axis->titleText());
        if (found != texts.constEnd() && *found != axis->titleText()) {
            m_titles.insert(axis, axis->titleText());
            axis->setTitleText(*found);
        }
    }
    for (QAbstractSeries* series : chart->series()) {
        const auto found = texts.constFind(series->name());
        if (found != texts.constEnd() && *found != series->name()) {
            m_names.insert(series, series->name());
            series->setName(*found);
        }
    }
    ShowTexts();
}

void ChartTextSwap::ShowTexts() {
    // Axis titles and legend labels take a new text at the next layout pass,
    // which the event loop runs; the picture is taken before it would.
    if (!m_titles.isEmpty() || !m_names.isEmpty())
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

ChartTextSwap::~ChartTextSwap() {
    for (auto it = m_titles.cbegin(); it != m_titles.cend(); ++it)
        it.key()->setTitleText(it.value());
    for (auto it = m_names.cbegin(); it != m_names.cend(); ++it)
        it.key()->setName(it.value());
    ShowTexts();
}
