/*
 * Draws a picture cell by handing the path in the cell's value to Load, which keeps one picture
 * and rereads the file only when the path or, for SVG, the requested device size changes. Draw
 * then paints the picture stretched over the cell's inner rectangle, or at its own size clipped to
 * it.
 */
#include "report/BitmapControl.h"

#include <QImageReader>
#include <QPainter>

const QImage& CGXBitmapControl::Load(const QString& path, QSize deviceSize) {
    // Vector pictures are read at the size they are drawn at, so they stay sharp.
    const bool vector = path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive);
    // Raster files get an invalid size, so zooming never rereads them; only SVG compares the
    // device size.
    const QSize wanted = vector ? deviceSize : QSize();
    if (path == m_path && wanted == m_loadedSize && !m_image.isNull())
        return m_image;
    m_path = path;
    m_loadedSize = wanted;
    ++m_loads;
    QImageReader reader(path);
    if (vector && wanted.isValid() && !wanted.isEmpty())
        reader.setScaledSize(wanted);
    m_image = reader.read();
    return m_image;
}

void CGXBitmapControl::Draw(QPainter& painter, const QRectF& cellRect, const QString& value) {
    const QRectF content = cellRect.adjusted(1, 1, -1, -1);
    if (content.width() < 2 || content.height() < 2 || value.isEmpty())
        return;
    QString path = value;
    const bool natural = path.endsWith(QLatin1String("#N"));
    if (natural)
        path.chop(2);
    if (natural) {
        QImageReader probe(path);
        const QSize own = probe.size();
        // The picture's own size mapped through the painter's transform gives the pixel size an
        // SVG is rendered at.
        const QSize device = painter.worldTransform().mapRect(QRectF(QPointF(), QSizeF(own))).toRect().size();
        const QImage& img = Load(path, device);
        if (img.isNull())
            return;
        painter.save();
        painter.setClipRect(content, Qt::IntersectClip);
        painter.drawImage(QRectF(content.topLeft(), QSizeF(own.isValid() ? own : img.size())), img);
        painter.restore();
        return;
    }
    const QSize device = painter.worldTransform().mapRect(content).toRect().size();
    const QImage& img = Load(path, device);
    if (img.isNull())
        return;
    painter.drawImage(content, img);
}
