#include "document/DocErp.h"

#include <QDate>

DocErp::DocErp() : m_wErpYear(static_cast<uint16_t>(QDate::currentDate().year())) {
    // Efficiencies and compensation factors start neutral.
    m_dErpMotorEfficiency = 1.0;
    m_dErpCm = 1.0;
    m_dErpTransmissionEfficiency = 1.0;
    m_dErpCc = 1.0;
}
