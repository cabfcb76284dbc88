#pragma once

#include "report/ValueCodes.h"

#include <QString>
#include <QStringList>
#include <vector>

struct ProjectFields;

// The comparison sheet names each compared fan in its table, one row per
// curve colour: kept results 0 to 14 (codes 10001 to 10015). A plotted fan
// beyond them has no row, so the sheet's chart does not draw it either.
namespace ComparisonSheet {

inline constexpr int kNamedFans =
    static_cast<int>(ValueCode::LastFan) - static_cast<int>(ValueCode::FirstFan) + 1;

// The plotted kept results the sheet names and those it leaves out, each
// in record order.
struct Fans {
    std::vector<int> named;
    std::vector<int> leftOut;
};
Fans PlottedFans(const ProjectFields& doc);

// The descriptions of the given kept results (empty for one without a name).
QStringList Names(const ProjectFields& doc, const std::vector<int>& records);

} // namespace ComparisonSheet
