/*
 * Tests CDib, which wraps a QImage and its palette. Attach keeps an indexed image's own colour
 * table, gives any other image the 256-entry halftone palette, and fails on a null image, leaving
 * no palette. Draw copies the picture at its size or stretches it to a rectangle without blending
 * colours. DrawTransparent leaves out one colour so the background shows through.
 */
#include "ui/Dib.h"

#include <QPainter>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// 4x2 picture: left half red, right half blue, one green pixel.
QImage SamplePicture() {
    QImage image(4, 2, QImage::Format_RGB32);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            image.setPixel(x, y, x < 2 ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
    image.setPixel(1, 1, qRgb(0, 255, 0));
    return image;
}

TEST(Dib, PaletteFromColourTableOrHalftone) {
    QImage indexed(8, 8, QImage::Format_Indexed8);
    QList<QRgb> table;
    for (int i = 0; i < 16; ++i)
        table.append(qRgb(i * 16, 0, 255 - i * 16));
    indexed.setColorTable(table);
    // Every pixel takes index 3; only the colour table matters to the palette check.
    indexed.fill(3);
    CDib dib;
    ASSERT_TRUE(dib.Attach(indexed));
    EXPECT_EQ(dib.Palette(), table);

    ASSERT_TRUE(dib.Attach(SamplePicture()));
    EXPECT_EQ(dib.Palette().size(), 256);
    EXPECT_EQ(dib.Palette(), CDib::HalftonePalette());
    EXPECT_EQ(dib.Width(), 4);
    EXPECT_EQ(dib.Height(), 2);
}

TEST(Dib, NullPictureFailsAndLeavesNoPalette) {
    CDib dib;
    ASSERT_TRUE(dib.Attach(SamplePicture()));
    // A failed Attach also drops the picture attached before it, so the palette is empty and Draw
    // returns false.
    EXPECT_FALSE(dib.Attach(QImage()));
    EXPECT_TRUE(dib.Palette().isEmpty());
    QImage target(4, 4, QImage::Format_RGB32);
    QPainter painter(&target);
    EXPECT_FALSE(dib.Draw(painter));
}

TEST(Dib, ExactSizeCopiesAndOtherSizesStretchWithoutBlending) {
    CDib dib;
    ASSERT_TRUE(dib.Attach(SamplePicture()));

    QImage same(4, 2, QImage::Format_RGB32);
    same.fill(Qt::white);
    {
        QPainter painter(&same);
        EXPECT_TRUE(dib.Draw(painter));
    }
    // At natural size the copy must match the source pixel for pixel.
    EXPECT_EQ(same, SamplePicture());

    // One pixel larger each way: the whole target is covered and every pixel
    // is one of the picture's own colours.
    QImage larger(5, 3, QImage::Format_RGB32);
    larger.fill(Qt::white);
    {
        QPainter painter(&larger);
        // Smooth scaling is requested so the check shows Draw still adds no blended colours.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        EXPECT_TRUE(dib.Draw(painter, QRect(0, 0, 5, 3)));
    }
    const QSet<QRgb> allowed{qRgb(255, 0, 0), qRgb(0, 0, 255), qRgb(0, 255, 0)};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_TRUE(allowed.contains(larger.pixel(x, y) | 0xff000000)) << x << "," << y;
}

TEST(Dib, TransparentColourLeavesTheBackgroundShowing) {
    CDib dib;
    ASSERT_TRUE(dib.Attach(SamplePicture()));
    QImage target(6, 4, QImage::Format_RGB32);
    target.fill(Qt::white);
    {
        QPainter painter(&target);
        // Drawn at (1,1): source red (0,0) lands on (1,1), green (1,1) on (2,2) and blue (2,0) on
        // (3,1).
        dib.DrawTransparent(painter, 1, 1, QColor(255, 0, 0));
    }
    EXPECT_EQ(target.pixel(1, 1), qRgb(255, 255, 255)) << "red is left out";
    EXPECT_EQ(target.pixel(2, 2), qRgb(0, 255, 0));
    EXPECT_EQ(target.pixel(3, 1), qRgb(0, 0, 255));
    EXPECT_EQ(target.pixel(0, 0), qRgb(255, 255, 255)) << "nothing outside the picture";
}

} // namespace
