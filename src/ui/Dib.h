#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QRect>

class QPainter;

// A picture with its own colour palette that draws itself stretched into a
// rectangle or at its own size with one colour left out. The report printer
// draws template pictures with it.
class CDib {
public:
    CDib() = default;

    // Takes the picture and builds the palette: the picture's colour table
    // (at most 256 entries) or, for a picture without one, a halftone palette.
    // False for a null picture; the palette is then empty.
    bool Attach(const QImage& image);
    bool IsNull() const { return m_image.isNull(); }

    int Width() const { return m_image.width(); }
    int Height() const { return m_image.height(); }
    int BitsPerPixel() const { return m_image.isNull() ? 0 : m_image.depth(); }
    const QImage& Image() const { return m_image; }
    const QList<QRgb>& Palette() const { return m_palette; }

    // The whole picture into target (null: its own size at the origin).
    // An exact fit is copied; any other size is stretched pixel by pixel,
    // without blending colours. False when there is nothing to draw.
    bool Draw(QPainter& painter, const QRect& target = QRect()) const;

    // The picture at (x, y) in its own size, every pixel of the colour
    // transparent left out.
    virtual void DrawTransparent(QPainter& painter, int x, int y, const QColor& transparent) const;

    virtual ~CDib() = default;

    // 256 colours covering the colour space evenly: a 6x6x6 cube and a grey ramp.
    static QList<QRgb> HalftonePalette();

private:
    QImage m_image;
    QList<QRgb> m_palette;
};
