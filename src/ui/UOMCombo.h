#pragma once

#include "ui/DAOCombo.h"

// The units of one quantity type. The owner initialises the recordset with
// key column 0 and display column 1: the items show UNIT and carry ID, and
// GetSelectedValue(2) and (3) give the selected unit's factor and offset.
class CUOMCombo : public CDAOCombo {
    Q_OBJECT
public:
    using CDAOCombo::CDAOCombo;

    // Lists the units of quantityType and selects unitId. A type without
    // units leaves the previous list, in which unitId is then looked up.
    void LoadUnits(int quantityType, int unitId);
};
