// Draws the start-up picture "intro.bmp" of the demo data: the program's
// name beside an axial impeller on a blue band.
//
//   draw_intro <output.bmp>
#include <QColor>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>
#include <cstdio>

namespace {

constexpr int kWidth = 520;
constexpr int kHeight = 300;

// An axial impeller seen from the inlet: a hub and swept blades.
void DrawImpeller(QPainter& p, QPointF centre, double radius, int blades) {
    // Everything below is drawn around the origin at centre; the restore at the end undoes the
    // translation.
    p.save();
    p.translate(centre);
    p.setPen(QPen(QColor(255, 255, 255, 90), 2));
    p.setBrush(Qt::NoBrush);
    // The thin ring at 1.06 radius outlines the swept circle just outside the blade tips.
    p.drawEllipse(QPointF(0, 0), radius * 1.06, radius * 1.06);
    const double hub = radius * 0.32;
    for (int i = 0; i < blades; ++i) {
        p.save();
        // Each blade is drawn in its own rotated frame; with 7 blades the step is about 51.4
        // degrees.
        p.rotate(360.0 * i / blades);
        QPainterPath blade;
        // The blade runs from just inside the hub edge, spanning plus or minus 0.35 of the hub
        // radius, out to its tip at 0.98 radius. With radius 95 the hub is 30.4 and the tip
        // reaches x = 93.1.
        blade.moveTo(hub * 0.9, -hub * 0.35);
        blade.cubicTo(radius * 0.55, -radius * 0.55, radius * 0.95, -radius * 0.30, radius * 0.98, 0.0);
        blade.cubicTo(radius * 0.90, radius * 0.22, radius * 0.50, radius * 0.20, hub * 0.9, hub * 0.35);
        blade.closeSubpath();
        // The gradient follows the rotated x axis, so each blade is light at the root and darker
        // towards the tip.
        QLinearGradient fill(QPointF(hub, 0), QPointF(radius, 0));
        fill.setColorAt(0, QColor(226, 234, 244));
        fill.setColorAt(1, QColor(160, 182, 210));
        p.setBrush(fill);
        p.setPen(QPen(QColor(40, 70, 110), 1.2));
        p.drawPath(blade);
        p.restore();
    }
    // The hub is drawn after the blades so it covers their roots. Its highlight sits up and to the
    // left.
    QRadialGradient hubFill(QPointF(-hub * 0.3, -hub * 0.3), hub * 1.4);
    hubFill.setColorAt(0, QColor(250, 250, 252));
    hubFill.setColorAt(1, QColor(120, 132, 150));
    p.setBrush(hubFill);
    p.setPen(QPen(QColor(40, 60, 90), 1.5));
    p.drawEllipse(QPointF(0, 0), hub, hub);
    p.restore();
}

QImage DrawIntro() {
    // RGB32 has no alpha; the band fill below covers every pixel, so no uninitialised pixel
    // remains.
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient band(0, 0, kWidth, kHeight);
    band.setColorAt(0, QColor(22, 58, 110));
    band.setColorAt(1, QColor(42, 99, 168));
    p.fillRect(image.rect(), band);
    // A thin frame, so the borderless splash stands apart from the desktop.
    p.setPen(QPen(QColor(12, 30, 60), 2));
    // With a 2-pixel pen the rectangle inset by 1 keeps the whole frame inside the image.
    p.drawRect(QRectF(1, 1, kWidth - 2, kHeight - 2));

    // Centre (130, 140) and radius 95 put the outer ring between x 29.3 and 230.7, left of the
    // text column at 250.
    DrawImpeller(p, QPointF(130, 140), 95, 7);

    p.setPen(Qt::white);
    QFont title(QStringLiteral("DejaVu Sans"));
    title.setPixelSize(46);
    title.setBold(true);
    p.setFont(title);
    p.drawText(QRectF(250, 70, 260, 60), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Brisanto"));

    QFont subtitle(QStringLiteral("DejaVu Sans"));
    subtitle.setPixelSize(17);
    p.setFont(subtitle);
    p.setPen(QColor(214, 226, 242));
    p.drawText(QRectF(252, 130, 260, 50), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
               QStringLiteral("Industrial axial fan selection"));

    QFont small(QStringLiteral("DejaVu Sans"));
    small.setPixelSize(12);
    p.setFont(small);
    p.setPen(QColor(180, 198, 224));
    // The footer box spans y 266 to 286, 14 pixels above the bottom edge.
    p.drawText(QRectF(20, kHeight - 34, kWidth - 40, 20), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Demo catalogue - loading..."));
    p.end();
    return image;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: draw_intro <output.bmp>\n");
        return 2;
    }
    // Fonts need a GUI application; no display is needed to draw into an image.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString out = QString::fromLocal8Bit(argv[1]);
    // A failed save exits with 1, a usage error with 2.
    if (!DrawIntro().save(out, "BMP")) {
        std::fprintf(stderr, "draw_intro: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
