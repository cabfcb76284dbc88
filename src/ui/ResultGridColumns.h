#pragma once

#include "document/ResultRowCells.h"
#include "fandata/QuantityType.h"

#include <array>
#include <initializer_list>
#include <utility>

// The columns both result grids share, and their cells, are declared with
// the row builder (ResultGridColumns, ResultRowCells).

// One column of a result grid: its header and starting width.
struct ColumnDef {
    int textId;        // 0: the fixed header
    const char* fixed; // header without a text id
    const char* plainUnit;
    int unitType; // 0: no unit in the header
    int width;
    bool hidden;
};

// The column rows of a grid of N columns: column 0 (the tick) and the shared
// columns as both grids show them, the grid's own columns as given.
template <int N>
constexpr std::array<ColumnDef, N> ResultColumnDefs(std::initializer_list<std::pair<int, ColumnDef>> own) {
    using C = ResultGridColumns;
    std::array<ColumnDef, N> defs{};
    defs[0] = {0, "X", nullptr, 0, 24, false};
    defs[C::kColDescription] = {960, nullptr, nullptr, 0, 100, false};
    defs[C::kColDiameter] = {1080, nullptr, "mm", Quantity::Length, 70, false};
    defs[C::kColFlow] = {970, nullptr, "m3/h", Quantity::Flow, 70, false};
    defs[C::kColStatic] = {1250, nullptr, "Pa", Quantity::Pressure, 70, false};
    defs[C::kColDynamic] = {1270, nullptr, "Pa", Quantity::Pressure, 70, false};
    defs[C::kColTotal] = {1090, nullptr, "Pa", Quantity::Pressure, 70, false};
    defs[C::kColPower] = {1000, nullptr, "kW", Quantity::Power, 70, false};
    defs[C::kColEfficiency] = {990, nullptr, nullptr, 0, 70, false};
    defs[C::kColStaticEfficiency] = {1295, nullptr, nullptr, 0, 70, false};
    defs[C::kColSpeed] = {980, nullptr, "RPM", Quantity::Speed, 60, false};
    defs[C::kColSound] = {1010, nullptr, nullptr, 0, 70, false};
    defs[C::kColDensity] = {1500, nullptr, "kg/m3", Quantity::Density, 50, false};
    defs[C::kColFanIndex] = {0, "posizione array serie", nullptr, 0, 50, true};
    defs[C::kColResultIndex] = {0, "posizione", nullptr, 0, 50, true};
    defs[C::kColRowIndex] = {0, "posizione database", nullptr, 0, 50, true};
    defs[C::kColBladeType] = {0, "id pala", nullptr, 0, 50, true};
    defs[C::kColAngle] = {0, "idamngolo", nullptr, 0, 50, true};
    defs[C::kColTipClearance] = {1504, nullptr, nullptr, 0, 50, false};
    defs[C::kColInlet] = {1505, nullptr, nullptr, 0, 50, false};
    defs[C::kColTipSpeed] = {1280, nullptr, "m/s", Quantity::Velocity, 60, false};
    for (const auto& [column, def] : own)
        defs[column] = def;
    return defs;
}
