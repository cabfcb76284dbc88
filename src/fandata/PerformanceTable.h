#pragma once

#include <cstdint>
#include <optional>

class CVentolaCentrifuga;
class FANMULTIRESULT;

// The performance table of the printed reports and the fan file: template
// rows 4 to 15 show the 12 points of a series' loaded characteristic (row 4
// the point of lowest flow, row 15 the highest usable flow), scaled to a
// fan's speed and diameter, one quantity per column (Column).
namespace PerformanceTable {

inline constexpr int kFirstRow = 4;
inline constexpr int kLastRow = 15;

// The quantity of a column, numbered as a template's "/cN" cell names it,
// 1 to 7 without gaps. Values are in base units.
enum class Column : int {
    Flow = 1,             // m3/h
    StaticPressure = 2,   // Pa
    DynamicPressure = 3,  // Pa
    TotalPressure = 4,    // Pa
    ShaftPower = 5,       // W
    Efficiency = 6,       // %
    StaticEfficiency = 7, // %
};

// The column a template's "/cN" names; none for any other N (8 to 10 have
// no defined meaning).
constexpr std::optional<Column> ColumnOfCode(int code) {
    if (code < static_cast<int>(Column::Flow) || code > static_cast<int>(Column::StaticEfficiency))
        return std::nullopt;
    return static_cast<Column>(code);
}

// The value (base units, before any display conversion) of one cell for
// `fan` on diameter row `row` of `series`. False, with value 0, when the
// template row or column is outside the table, `row` is not one of the
// series' rows, or the fan's diameter, speed, tip clearance or inlet kind is
// a value no fan has (FanValueLimits). Evaluations reload the series' characteristic.
bool Value(CVentolaCentrifuga& series, int32_t row, const FANMULTIRESULT& fan, Column column, int templateRow,
           double& value);

} // namespace PerformanceTable
