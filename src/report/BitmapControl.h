#pragma once

#include <QImage>
#include <QRectF>
#include <QSize>
#include <QString>

class QPainter;

// Draws the picture of a picture cell: the cell's value is the file's path;
// a path ending in "#N" draws the picture at its own size (1 pixel = 1/96
// inch) from the top left, any other is stretched to the cell. The last
// picture stays loaded; a file that cannot be loaded leaves the cell blank.
class CGXBitmapControl {
public:
    void Draw(QPainter& painter, const QRectF& cellRect, const QString& value);

    // How often a file was read (the cache keeps repeated draws cheap).
    int LoadCount() const { return m_loads; }

private:
    const QImage& Load(const QString& path, QSize deviceSize);

    QImage m_image;
    QString m_path;
    QSize m_loadedSize; // the size asked of a scalable (vector) picture
    int m_loads = 0;
};
