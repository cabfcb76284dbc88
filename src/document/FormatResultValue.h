#pragma once

#include <QString>

class CTARVIKDoc;

// A value in base units shown in the printing unit of quantity type `type`
// (the document's unit table B, mass flows through the document's density).
double ToPrintUnit(const CTARVIKDoc& doc, double value, int type);

// Slot `slot` of compared fan `fan` (a number) in the printing unit of `type`,
// formatted with four significant digits; also stored in text. An index
// outside the list, or a slot that holds no value, gives an empty text.
QString FormatResultValue(const CTARVIKDoc& doc, QString& text, int fan, int slot, int type);
