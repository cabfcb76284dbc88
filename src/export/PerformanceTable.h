#pragma once

class CTARVIKDoc;

// The performance table of the printed reports and the fan file: template
// rows 4 to 15 show the 12 points of the characteristic loaded in the first
// series of the document (row 4 the point of lowest flow, row 15 the highest
// usable flow), scaled to the current fan's speed and diameter. Quantities:
// 1 flow m3/h, 2 static, 3 dynamic, 4 total pressure Pa, 5 shaft power W,
// 6 efficiency %, 7 static efficiency %, 8 to 10 evaluator quantities 7 to 9.
namespace PerformanceTable {

inline constexpr int kFirstRow = 4;
inline constexpr int kLastRow = 15;

// The value (base units, before any display conversion) of one cell. False,
// with value 0, when there is no current fan, the row or quantity is outside
// the table, there is no series or the document's row index is not one of
// its rows. Evaluations reload the series' characteristic, so the document
// is not const.
bool Value(CTARVIKDoc& doc, int quantity, int row, double& value);

} // namespace PerformanceTable
