#pragma once

#include "fandata/QuantityType.h"

#include <array>
#include <initializer_list>
#include <utility>

// The columns of a fan result that the selection grid and the comparison
// grid both show, at the same places. Each grid's class adds its own.
struct ResultGridColumns {
    enum : int {
        kColDescription = 1,
        kColDiameter = 2,
        kColFlow = 3,
        kColStatic = 4,
        kColDynamic = 5,
        kColTotal = 6,
        kColPower = 7,
        kColEfficiency = 8,
        kColStaticEfficiency = 9,
        kColSpeed = 10,
        kColSound = 11,
        kColDensity = 12,
        kColFanIndex = 13,
        kColResultIndex = 14,
        kColRowIndex = 15,
        kColBladeType = 16,
        kColAngle = 18,
        kColTipClearance = 19,
        kColInlet = 20,
        kColTipSpeed = 22,
    };
};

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
