#pragma once

#include <cstdint>

class CVentolaCentrifuga;
class FANMULTIRESULT;

// The performance table of the printed reports and the fan file: template
// rows 4 to 15 show the 12 points of a series' loaded characteristic (row 4
// the point of lowest flow, row 15 the highest usable flow), scaled to a
// fan's speed and diameter. Quantities: 1 flow m3/h, 2 static, 3 dynamic,
// 4 total pressure Pa, 5 shaft power W, 6 efficiency %, 7 static efficiency %,
// 8 to 10 evaluator quantities 7 to 9.
namespace PerformanceTable {

inline constexpr int kFirstRow = 4;
inline constexpr int kLastRow = 15;

// The value (base units, before any display conversion) of one cell for
// `fan` on diameter row `row` of `series`. False, with value 0, when the
// template row or quantity is outside the table, `row` is not one of the
// series' rows, or the fan's diameter, speed, tip clearance or inlet kind is
// a value no fan has (FanValueLimits). Evaluations reload the series' characteristic.
bool Value(CVentolaCentrifuga& series, int32_t row, const FANMULTIRESULT& fan, int quantity, int templateRow,
           double& value);

} // namespace PerformanceTable
