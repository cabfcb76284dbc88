#pragma once

#include <QString>

// The curve key of a diameter row: "\"<series> / <diameter> / <geometry> / <angle>\"",
// the diameter without decimals. The fallback variant has no blank before the angle.
QString MakeCurveKey(const QString& series, double diameter, const QString& geometry, const QString& angle);
QString MakeCurveKeyFallback(const QString& series, double diameter, const QString& geometry,
                             const QString& angle);
