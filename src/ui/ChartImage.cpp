#include "ui/ChartImage.h"

#include <QChart>
#include <QChartView>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QPainter>

QImage RenderChartImage(QChartView* view, const QSize& size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QChart* chart = view->chart();
    const QRectF shown = chart->geometry();
    const QRectF target(QPointF(0, 0), QSizeF(size));
    chart->setGeometry(target);
    if (QGraphicsLayout* layout = chart->layout())
        layout->activate();
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        chart->scene()->render(&painter, target, target);
    }
    chart->setGeometry(shown);
    return image;
}
