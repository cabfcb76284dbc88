#include "ui/ChartImage.h"

#include <QChart>
#include <QChartView>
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

// The axes' texts are items of the chart's scene.
bool HasShortenedLabel(const QChart* chart) {
    if (!chart->scene())
        return false;
    for (const QGraphicsItem* item : chart->scene()->items()) {
        const auto* text = qgraphicsitem_cast<const QGraphicsTextItem*>(item);
        if (text && text->isVisible() && text->toPlainText().endsWith(QLatin1String("...")))
            return true;
    }
    return false;
}

} // namespace

QImage RenderChartImage(QChartView* view, const QSize& size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QChart* chart = view->chart();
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
