/*
 * Builds an unhinted font of a family at a fractional point size.
 */
#include "report/PrintFont.h"

QFont PrintFont(const QString& family, double points) {
    QFont font(family);
    font.setPointSizeF(points);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}
