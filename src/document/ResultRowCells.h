#pragma once

#include "document/ValueCell.h"

#include <QString>
#include <array>
#include <vector>

class CTARVIKDoc;
class FANMULTIRESULT;

// The columns of a fan result that the selection grid and the comparison
// grid both show, at the same places. Each grid adds its own.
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
    // The columns that show the working point: a result without one has
    // nothing to show in them.
    static constexpr std::array<int, 8> kPointColumns = {
        kColFlow,  kColStatic,     kColDynamic,          kColTotal,
        kColPower, kColEfficiency, kColStaticEfficiency, kColSound};
};

// The cells of the shared columns for result `r`, in the document's display
// units (m_unitsA), in a row of `columns` cells (more than kColTipSpeed); the
// grid fills its own columns. Every cell keeps its value for sorting; the
// text is only how it looks. The description is the grid's own name for the
// fan, shown whole as the cell's tool tip.
std::vector<ValueCell> ResultRowCells(const CTARVIKDoc& doc, const FANMULTIRESULT& r,
                                      const QString& description, int columns);
