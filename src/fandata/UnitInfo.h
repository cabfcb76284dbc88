#pragma once

// One display unit of a quantity type: base units per display unit, the
// offset added after the division and the decimals of displayed values.
// A factor of 9999999990 or more marks a mass-flow unit (code = factor -
// 9999999990: 1 kg/h, 2 kg/s, 3 lb/s) converted through the density.
struct UnitInfo {
    double dUnitId = 0;
    double dEquivalentValue = 1.0;
    double dOffset = 0;
    double dDecimals = 2;
};
