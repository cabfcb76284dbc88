/*
 * Holds an image with a palette of at most 256 colours and draws it in one of three ways: copied
 * at its own size, stretched without smoothing, or with one colour keyed out. Attach must succeed
 * before any drawing, because each draw call does nothing on a null image or an inactive painter.
 */
#include "ui/Dib.h"

#include <QPainter>

// Both members are reset first, so a failed attach leaves neither the picture nor the palette of
// an earlier one.
bool CDib::Attach(const QImage& image) {
    m_palette.clear();
    m_image = QImage();
    if (image.isNull())
        return false;
    m_image = image;
    const QList<QRgb> table = image.colorTable();
    if (table.isEmpty())
        m_palette = HalftonePalette();
    else
        m_palette = table.mid(0, 256);
    return true;
}

// The 216 cube colours in steps of 51 plus 40 greys make exactly 256; the greys run from 1*255/41
// = 6 to 40*255/41 = 248.
QList<QRgb> CDib::HalftonePalette() {
    QList<QRgb> palette;
    palette.reserve(256);
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                palette.append(qRgb(r * 51, g * 51, b * 51));
    // 40 greys between the cube's own grey steps.
    for (int i = 1; palette.size() < 256; ++i)
        palette.append(qRgb(i * 255 / 41, i * 255 / 41, i * 255 / 41));
    return palette;
}

bool CDib::Draw(QPainter& painter, const QRect& target) const {
    if (m_image.isNull() || !painter.isActive())
        return false;
    const QRect rc = target.isNull() ? QRect(0, 0, m_image.width(), m_image.height()) : target;
    if (rc.size() == m_image.size()) {
        painter.drawImage(rc.topLeft(), m_image);
    } else {
        // Nearest pixel, like a colour-on-colour stretch: no blended colours.
        painter.save();
        // The save and restore around this keep the caller's own render hint.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(rc, m_image);
        painter.restore();
    }
    return true;
}

void CDib::DrawTransparent(QPainter& painter, int x, int y, const QColor& transparent) const {
    if (m_image.isNull() || !painter.isActive())
        return;
    // ARGB32 gives 32-bit pixels to compare with alpha ignored. A match becomes fully transparent
    // and every other pixel fully opaque, so a red key also removes half-transparent red.
    QImage masked = m_image.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = transparent.rgb() & 0x00ffffff;
    for (int row = 0; row < masked.height(); ++row) {
        auto* line = reinterpret_cast<QRgb*>(masked.scanLine(row));
        for (int col = 0; col < masked.width(); ++col)
            line[col] = (line[col] & 0x00ffffff) == key ? 0 : (line[col] | 0xff000000);
    }
    painter.drawImage(QPoint(x, y), masked);
}
