/*
 * Formats one compared fan's stored value for printing, through the document's print unit table B.
 */
#include "document/FormatResultValue.h"

#include "document/TARVIKDoc.h"
#include "fandata/NumberFormat.h"

double ToPrintUnit(const CTARVIKDoc& doc, double value, int type) {
    return doc.m_unitsB.ToDisplayUnit(value, type, false, doc.m_dDensity);
}

QString FormatResultValue(const CTARVIKDoc& doc, QString& text, int fan, int slot, int type) {
    text.clear();
    // The text is cleared first, so every early return leaves it empty.
    if (fan < 0 || static_cast<size_t>(fan) >= doc.m_arrResults.size())
        return text;
    const QVariant& value = doc.m_arrResults[static_cast<size_t>(fan)][slot];
    if (!value.isValid())
        return text; // a value the fan has not got prints nothing
    text = FormatNumber(ToPrintUnit(doc, value.toDouble(), type), false);
    return text;
}
