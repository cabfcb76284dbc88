/*
 * Formats the quoted curve key of a diameter row, which is used to look up measured curves.
 */
#include "fandata/CurveKey.h"

#include "platform/Format.h"

namespace {
QString Quoted(const QString& s) { return QLatin1Char('"') + s + QLatin1Char('"'); }
} // namespace

QString MakeCurveKey(const QString& series, double diameter, const QString& geometry, const QString& angle) {
    // The diameter goes through %.0f, so 315.4 gives "315". The three strings are passed as UTF-8
    // to the printf-style format.
    return Quoted(QFormat("%s / %.0f / %s / %s", series.toUtf8().constData(), diameter,
                          geometry.toUtf8().constData(), angle.toUtf8().constData()));
}

QString MakeCurveKeyFallback(const QString& series, double diameter, const QString& geometry,
                             const QString& angle) {
    // The same key as above, except the angle directly follows the last slash, with no blank.
    return Quoted(QFormat("%s / %.0f / %s /%s", series.toUtf8().constData(), diameter,
                          geometry.toUtf8().constData(), angle.toUtf8().constData()));
}
