#include "document/FormatResultValue.h"

#include "document/TARVIKDoc.h"
#include "fandata/NumberFormat.h"

double ToPrintUnit(const CTARVIKDoc& doc, double value, int type) {
    return doc.m_unitsB.ToDisplayUnit(value, type, false, doc.m_dDensity);
}

QString FormatResultValue(const CTARVIKDoc& doc, QString& text, int fan, int slot, int type) {
    text.clear();
    if (fan < 0 || static_cast<size_t>(fan) >= doc.m_arrResults.size())
        return text;
    text = FormatNumber(ToPrintUnit(doc, doc.m_arrResults[static_cast<size_t>(fan)][slot].toDouble(), type),
                        false);
    return text;
}
