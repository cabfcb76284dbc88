#pragma once

#include <QVariant>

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

// A value of a fan result as a number; 0 where it is not set.
inline double Num(const QVariant& v) {
    return v.isValid() ? v.toDouble() : 0.0;
}
