#include "ui/FieldColors.h"

#include <QApplication>
#include <QWidget>
#include <cmath>

namespace {

constexpr QPalette::ColorGroup kGroups[] = {QPalette::Active, QPalette::Inactive};

double Linear(double channel) {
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
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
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
    return Contrast(field.background, field.text) > preferredContrast ? field : preferred;
}

QPalette FieldColors::SourcePalette(const QWidget* widget) {
    QPalette source = widget->palette();
    const QWidget* parent = widget->isWindow() ? nullptr : widget->parentWidget();
    const QPalette inherited = parent ? parent->palette() : QApplication::palette(widget);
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
