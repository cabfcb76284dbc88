/*
 * Turns the curve colour from the context's CurveColors, or the defaults, into a QColor from
 * floating-point red, green and blue.
 */
#include "report/CurveQColor.h"

#include "document/DocumentContext.h"
#include "fandata/CurveColors.h"

QColor CurveQColor(const DocumentContext& context, int index) {
    const CurveColors& colours = context.curveColors ? *context.curveColors : CurveColors::Defaults();
    const CurveColor c = colours.Of(index, context.settings);
    return QColor::fromRgbF(static_cast<float>(c.r), static_cast<float>(c.g), static_cast<float>(c.b));
}
