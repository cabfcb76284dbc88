#include "ui/UOMCombo.h"

#include "platform/Format.h"

void CUOMCombo::LoadUnits(int quantityType, int unitId) {
    // Both values are integers, so the text cannot carry anything else.
    OpenSource(QFormat("SELECT ID, UNIT, EquivalentValue,OFFSET,DECIMAL,TYPE FROM [UNITA DI MISURA - DETAIL] "
                       "WHERE TYPE = %d and UK = %d ORDER BY ID",
                       quantityType, 0),
               kSqlText);
    FillFromRecordset(0);
    SelectByItemData(unitId);
}
