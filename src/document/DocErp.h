#pragma once

#include "fandata/ErpBlock.h"

#include <QString>
#include <cstdint>

// The document's ErP block: the check's inputs and results plus the choices
// and texts the ErP dialog and the ErP sheet keep with them.
struct DocErp : ErpBlock {
    DocErp();

    // List indexes of the ErP dialog beside the motor kind
    // (m_nErpMotorSource), speed drive, drive and matching of the check.
    int16_t m_nErpPoles = 0;
    int16_t m_nErpPower = 0;
    int16_t m_nErpApplication = 8;
    QString m_strErpManufacturer;
    QString m_strErpModel;
    uint16_t m_wErpYear = 0; // year of manufacture
};
