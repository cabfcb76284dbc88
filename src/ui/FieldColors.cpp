/*
 * Picks readable field colours from palettes using relative luminance. Channels are linearised as
 * in sRGB and weighted into a luminance, and Contrast compares two of them. Readable, ReadableText
 * and Refused derive colours that meet kMinContrast, and Pick chooses between two palette role
 * pairs. SourcePalette and ApplyTo read and write a widget's Base and Text so that colours already
 * applied are not read back.
 */
#include "ui/FieldColors.h"

#include <QApplication>
#include <QWidget>
#include <cmath>

namespace {

constexpr QPalette::ColorGroup kGroups[] = {QPalette::Active, QPalette::Inactive};

double Linear(double channel) {
    // Undoes the sRGB gamma for one channel in 0 to 1; the small linear part covers the darkest
    // values.
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor& c) {
    const QColor rgb = c.toRgb();
    return 0.2126 * Linear(rgb.redF()) + 0.7152 * Linear(rgb.greenF()) + 0.0722 * Linear(rgb.blueF());
}

} // namespace

double FieldColors::Contrast(const QColor& a, const QColor& b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    // The 0.05 offset keeps the ratio finite for black: white on black gives 1.05 / 0.05 = 21, and
    // equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor FieldColors::ReadableText(const QColor& background) {
    const QColor black(Qt::black), white(Qt::white);
    return Contrast(background, black) >= Contrast(background, white) ? black : white;
}

QColor FieldColors::Readable(const QColor& colour, const QColor& background) {
    if (Contrast(colour, background) >= kMinContrast)
        return colour;
    // Move the lightness towards the text colour that reads on the
    // background; its end (black or white) always reads.
    const bool lighten = ReadableText(background) == QColor(Qt::white);
    QColor hsl = colour.toHsl();
    const int hue = hsl.hslHue(), saturation = hsl.hslSaturation();
    // Steps of 5 can skip the end value, e.g. counting up from 128 the last value tried is 253, so
    // the loop may end without success and the return below supplies black or white.
    for (int lightness = hsl.lightness(); lightness >= 0 && lightness <= 255; lightness += lighten ? 5 : -5) {
        const QColor candidate = QColor::fromHsl(hue, saturation, lightness).toRgb();
        if (Contrast(candidate, background) >= kMinContrast)
            return candidate;
    }
    return ReadableText(background);
}

FieldColors FieldColors::Refused(const FieldColors& field) {
    const QColor red(Qt::red);
    const QColor& b = field.background;
    // A third of the way towards red: plainly marked in light and dark looks.
    const QColor tinted((b.red() * 2 + red.red()) / 3, (b.green() * 2 + red.green()) / 3,
                        (b.blue() * 2 + red.blue()) / 3);
    return {tinted, Readable(field.text, tinted)};
}

FieldColors FieldColors::Pick(const QPalette& palette, QPalette::ColorRole background,
                              QPalette::ColorRole text) {
    const FieldColors preferred{palette.color(QPalette::Active, background),
                                palette.color(QPalette::Active, text)};
    const double preferredContrast = Contrast(preferred.background, preferred.text);
    if (preferredContrast >= kMinContrast)
        return preferred;
    const FieldColors field{palette.color(QPalette::Active, QPalette::Base),
                            palette.color(QPalette::Active, QPalette::Text)};
    // Strict comparison: on a tie the preferred pair is kept.
    return Contrast(field.background, field.text) > preferredContrast ? field : preferred;
}

QPalette FieldColors::SourcePalette(const QWidget* widget) {
    QPalette source = widget->palette();
    const QWidget* parent = widget->isWindow() ? nullptr : widget->parentWidget();
    const QPalette inherited = parent ? parent->palette() : QApplication::palette(widget);
    // Only the Active and Inactive groups are replaced, the same groups ApplyTo writes; the
    // Disabled group keeps the widget's own colours.
    for (QPalette::ColorGroup group : kGroups)
        for (QPalette::ColorRole role : {QPalette::Base, QPalette::Text})
            source.setColor(group, role, inherited.color(group, role));
    return source;
}

void FieldColors::ApplyTo(QWidget* widget) const {
    QPalette pal = widget->palette();
    for (QPalette::ColorGroup group : kGroups) {
        pal.setColor(group, QPalette::Base, background);
        pal.setColor(group, QPalette::Text, text);
    }
    widget->setPalette(pal);
}
