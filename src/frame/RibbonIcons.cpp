/*
 * Paints every ribbon picture with QPainter vector drawing instead of image files. Draw picks a
 * picture by index and uses helpers that paint pages, a floppy, a printer, a gear, a fan, a cross
 * and arrows on a 32-unit grid. Render scales that grid into a transparent square pixmap of the
 * requested size, and Sizes gathers 16, 24, 32 and 48 pixel renderings into one QIcon so Qt can
 * choose the nearest size. Each exported function wraps Draw, or a fixed drawing, in one of these
 * two renderers.
 */
#include "frame/RibbonIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace {

const QColor kInk(40, 60, 90);
const QColor kPaper(250, 250, 245);
const QColor kBlue(40, 110, 190);
const QColor kGreen(40, 150, 80);
const QColor kRed(200, 50, 40);
const QColor kYellow(235, 190, 60);

// Every picture is drawn on a 32 x 32 grid and scaled to the size asked.
void Page(QPainter& p, const QRectF& r) {
    // The outline cuts the top-right corner by 7 units, and the two lines after it draw the fold.
    // For r = (7, 3, 18, 26), right() is 25, so the cut runs from (18, 3) to (25, 10).
    QPainterPath path;
    path.moveTo(r.left(), r.top());
    path.lineTo(r.right() - 7, r.top());
    path.lineTo(r.right(), r.top() + 7);
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    // Helpers set their own pen and brush, and that state carries into whatever the caller draws
    // next.
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(kPaper);
    p.drawPath(path);
    p.drawLine(QPointF(r.right() - 7, r.top()), QPointF(r.right() - 7, r.top() + 7));
    p.drawLine(QPointF(r.right() - 7, r.top() + 7), QPointF(r.right(), r.top() + 7));
}

void Lines(QPainter& p, qreal x, qreal y, qreal w, int n) {
    // Draws n rules 4 units apart: Lines(p, 7, 10, 10, 3) draws rules at y 10, 14 and 18, from x 7
    // to x 17.
    p.setPen(QPen(QColor(150, 160, 175), 1.5));
    for (int i = 0; i < n; ++i)
        p.drawLine(QPointF(x, y + i * 4), QPointF(x + w, y + i * 4));
}

void Floppy(QPainter& p) {
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(kBlue);
    // This gives a blue body with a paper label across the top and a grey shutter at the bottom.
    p.drawRoundedRect(QRectF(5, 5, 22, 22), 2, 2);
    p.setBrush(kPaper);
    p.drawRect(QRectF(9, 5, 14, 8));
    p.setBrush(QColor(200, 210, 225));
    p.drawRect(QRectF(9, 18, 14, 9));
}

void Printer(QPainter& p) {
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(kPaper);
    p.drawRect(QRectF(9, 4, 14, 10));
    p.setBrush(QColor(120, 130, 145));
    p.drawRoundedRect(QRectF(4, 12, 24, 11), 2, 2);
    p.setBrush(kPaper);
    p.drawRect(QRectF(9, 19, 14, 9));
    p.setBrush(kGreen);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(24, 15.5), 1.3, 1.3);
}

void Magnifier(QPainter& p, QPointF c, qreal r) {
    p.setPen(QPen(kInk, 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c + QPointF(r * 0.7, r * 0.7), c + QPointF(r * 1.6, r * 1.6));
    p.setPen(QPen(kInk, 1.8));
    p.setBrush(QColor(200, 225, 250, 220));
    p.drawEllipse(c, r, r);
}

void Gear(QPainter& p) {
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(QColor(140, 150, 165));
    QPainterPath path;
    const QPointF c(16, 16);
    // Sixteen steps of pi/8 alternate between radius 13 (tooth) and radius 10 (gap), giving 8
    // teeth. Each step adds two points at the same radius, which flattens the teeth. The -pi/16
    // offset puts the first tooth, from -pi/16 to +pi/16, across the positive x axis.
    for (int i = 0; i < 16; ++i) {
        const qreal a = i * M_PI / 8 - M_PI / 16;
        const qreal r = (i % 2 == 0) ? 13 : 10;
        const QPointF pt = c + QPointF(r * qCos(a), r * qSin(a));
        const QPointF pt2 = c + QPointF(r * qCos(a + M_PI / 8), r * qSin(a + M_PI / 8));
        if (i == 0)
            path.moveTo(pt);
        else
            path.lineTo(pt);
        path.lineTo(pt2);
    }
    path.closeSubpath();
    p.drawPath(path);
    p.setBrush(kPaper);
    p.drawEllipse(c, 4.5, 4.5);
}

void Cross(QPainter& p, QPointF c, qreal r) {
    p.setPen(QPen(kRed, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c + QPointF(-r, -r), c + QPointF(r, r));
    p.drawLine(c + QPointF(-r, r), c + QPointF(r, -r));
}

// An axial impeller seen from the front: hub and swept blades.
void Fan(QPainter& p, const QColor& blade, int blades) {
    const QPointF c(16, 16);
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(blade);
    // Each blade is drawn in a frame moved to the centre and turned by 360/blades degrees; five
    // blades are 72 degrees apart. save and restore undo the transform before the next blade. The
    // hub is painted afterwards so it covers the blade roots.
    for (int i = 0; i < blades; ++i) {
        p.save();
        p.translate(c);
        p.rotate(i * 360.0 / blades);
        QPainterPath b;
        b.moveTo(0, -4);
        b.cubicTo(6, -8, 10, -12, 5, -14.5);
        b.cubicTo(1, -15, -3, -11, 0, -4);
        p.drawPath(b);
        p.restore();
    }
    p.setBrush(QColor(90, 100, 115));
    p.drawEllipse(c, 4.5, 4.5);
    p.setBrush(kPaper);
    p.drawEllipse(c, 1.5, 1.5);
}

void Arrow(QPainter& p, QPointF from, QPointF to, const QColor& color) {
    p.setPen(QPen(color, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(from, to);
    // u is the unit direction of the shaft and n is its perpendicular. The head lines run 5 units
    // back and 4 units to each side: from (15, 20) to (29, 20), u = (1, 0) and n = (0, 1), so the
    // head ends at (24, 24) and (24, 16).
    const QPointF d = to - from;
    const qreal len = std::hypot(d.x(), d.y());
    const QPointF u = d / len;
    const QPointF n(-u.y(), u.x());
    p.drawLine(to, to - u * 5 + n * 4);
    p.drawLine(to, to - u * 5 - n * 4);
}

void Draw(QPainter& p, int index) {
    // Indices without a case, such as 9, fall to the default fan.
    switch (index) {
    case 0: // new
        Page(p, QRectF(7, 3, 18, 26));
        p.setPen(Qt::NoPen);
        p.setBrush(kYellow);
        p.drawEllipse(QPointF(24, 24), 5, 5);
        p.setPen(QPen(kInk, 1.8));
        p.drawLine(QPointF(24, 21), QPointF(24, 27));
        p.drawLine(QPointF(21, 24), QPointF(27, 24));
        break;
    case 1: { // open
        p.setPen(QPen(kInk, 1.5));
        p.setBrush(QColor(225, 180, 70));
        p.drawRect(QRectF(3, 8, 22, 18));
        p.drawRect(QRectF(3, 6, 9, 3));
        QPolygonF front({QPointF(7, 13), QPointF(29, 13), QPointF(25, 26), QPointF(3, 26)});
        p.setBrush(kYellow);
        p.drawPolygon(front);
        break;
    }
    case 2: // save
        Floppy(p);
        break;
    case 3: // save as
        Floppy(p);
        p.setPen(QPen(kRed, 3.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(18, 28), QPointF(29, 17));
        break;
    case 4: // print
        Printer(p);
        break;
    case 5: // options
        Gear(p);
        break;
    case 6: // print preview
        Page(p, QRectF(4, 3, 18, 24));
        Lines(p, 7, 10, 10, 3);
        Magnifier(p, QPointF(19, 18), 6);
        break;
    case 7:
    case 11: // ErP calculation: a leaf with the efficiency mark
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(kGreen);
        {
            QPainterPath leaf;
            leaf.moveTo(5, 27);
            leaf.cubicTo(4, 12, 14, 4, 28, 4);
            leaf.cubicTo(28, 18, 20, 28, 5, 27);
            p.drawPath(leaf);
        }
        p.setPen(QPen(kPaper, 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(8, 24), QPointF(22, 10));
        break;
    case 8: // close
        Page(p, QRectF(5, 3, 18, 25));
        Lines(p, 8, 10, 10, 3);
        Cross(p, QPointF(23, 23), 4.5);
        break;
    case 10:
    case 12: // KULI export: a fan curve leaving a page
        Page(p, QRectF(3, 3, 18, 25));
        p.setPen(QPen(kBlue, 2));
        p.setBrush(Qt::NoBrush);
        {
            QPainterPath curve;
            curve.moveTo(6, 10);
            curve.cubicTo(11, 10, 14, 14, 17, 24);
            p.drawPath(curve);
        }
        Arrow(p, QPointF(15, 20), QPointF(29, 20), kGreen);
        break;
    default:
        Fan(p, kBlue, 5);
        break;
    }
}

QPixmap Render(int size, const std::function<void(QPainter&)>& draw) {
    QPixmap pixmap(size, size);
    // Filling with transparency first keeps every pixel the drawing misses see-through.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // One grid unit becomes size/32 pixels, so at 16 pixels the scale is 0.5 and (32, 32) maps to
    // (16, 16).
    p.scale(size / 32.0, size / 32.0);
    draw(p);
    return pixmap;
}

QIcon Sizes(const std::function<void(QPainter&)>& draw) {
    QIcon icon;
    // One pixmap is added per size; QIcon picks or scales the nearest one for each requested size.
    for (int size : {16, 24, 32, 48})
        icon.addPixmap(Render(size, draw));
    return icon;
}

} // namespace

namespace RibbonIcons {

QPixmap Image(int index, int size) {
    // Image returns a single pixmap at one size, whereas Icon carries all four sizes.
    return Render(size, [index](QPainter& p) { Draw(p, index); });
}

QIcon Icon(int index) {
    return Sizes([index](QPainter& p) { Draw(p, index); });
}

QIcon ApplicationButton() {
    return Sizes([](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(230, 238, 248));
        // A light disc of radius 15.5 fills nearly the whole grid behind the five-blade fan.
        p.drawEllipse(QPointF(16, 16), 15.5, 15.5);
        Fan(p, kBlue, 5);
    });
}

QIcon About() {
    return Sizes([](QPainter& p) {
        p.setPen(QPen(kInk, 1.5));
        p.setBrush(kBlue);
        p.drawEllipse(QPointF(16, 16), 13, 13);
        p.setPen(QPen(kPaper, 3.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(16, 14), QPointF(16, 23));
        // With a round cap and a 3.5 pen, the point is drawn as the dot over the vertical stroke.
        p.drawPoint(QPointF(16, 9));
    });
}

QIcon Undo() {
    return Sizes([](QPainter& p) {
        p.setPen(QPen(kBlue, 3, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        QPainterPath arc;
        arc.moveTo(8, 12);
        arc.cubicTo(20, 6, 30, 14, 24, 26);
        p.drawPath(arc);
        // These two short strokes meet at the curve's start, (8, 12), to form its arrowhead.
        p.drawLine(QPointF(8, 12), QPointF(13, 6));
        p.drawLine(QPointF(8, 12), QPointF(14, 16));
    });
}

} // namespace RibbonIcons
