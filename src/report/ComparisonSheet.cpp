/*
 * Splits the plotted kept results into those the comparison sheet names and those past its colour
 * rows, and looks up their descriptions.
 */
#include "report/ComparisonSheet.h"

#include "document/ProjectFields.h"

namespace ComparisonSheet {

Fans PlottedFans(const ProjectFields& doc) {
    Fans fans;
    for (size_t h = 0; h < doc.m_arrResults.size(); ++h) {
        // A nonzero plotted field marks a result as plotted; indices below kNamedFans go to named.
        if (Num(doc.m_arrResults[h][FMR_PLOTTED]) == 0)
            continue;
        (static_cast<int>(h) < kNamedFans ? fans.named : fans.leftOut).push_back(static_cast<int>(h));
    }
    return fans;
}

QStringList Names(const ProjectFields& doc, const std::vector<int>& records) {
    QStringList names;
    // An index outside the names still adds an empty entry, keeping one name per record.
    for (int h : records)
        names << (h >= 0 && static_cast<size_t>(h) < doc.m_arrResultNames.size()
                      ? doc.m_arrResultNames[static_cast<size_t>(h)]
                      : QString());
    return names;
}

} // namespace ComparisonSheet
