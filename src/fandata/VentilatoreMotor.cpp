// Choice of a standard motor for a duty point.
#include "fandata/MotorTables.h"
#include "fandata/Ventilatore.h"

// With a pole choice of 1 to 4 that pole index is used and the required power is the margined
// shaft power in kW; otherwise the index is derived from the speed and the power is also scaled by
// the density ratio.
void CVentilatore::SelectMotor(double powerW, double n) {
    const bool mains60 = m_request[REQ_MAINS_60HZ] == 1;
    const double margin = 1 + m_dMotorMargin / 100;
    const double choice = m_request[REQ_POLE_CHOICE];

    int poleIndex;
    double required;
    if (choice >= 1 && choice <= 4) {
        poleIndex = static_cast<int>(choice);
        required = margin * powerW / 1000;
        if (m_bVariableFrequency) {
            const double mains = mains60 ? 60 : 50;
            const double f = n / MotorTables::NominalSpeed(poleIndex, mains60) * mains;
            // f is the supply frequency that gives speed n; on 50 Hz mains, n at 2.2 times the
            // nominal speed gives 110 Hz, so no motor is chosen.
            if (f > 100) {
                m_dMotorPower = 0;
                m_dMotorPoles = -1;
                m_strMotorFrame = QStringLiteral("not selected");
                return;
            }
            // Below mains frequency the power is raised by mains/f; 25 Hz on 50 Hz mains doubles
            // it.
            if (f < mains)
                required *= mains / f;
        }
    } else {
        // The pole count that turns at least this fast; above the two-pole
        // speed the two-pole motors are the nearest fit.
        poleIndex = 1;
        // The highest index whose threshold reaches n is taken; if none does, index 1 stays.
        for (int i = 4; i >= 1; --i) {
            if (MotorTables::SpeedThreshold(i, mains60) >= n) {
                poleIndex = i;
                break;
            }
        }
        required = margin * powerW * m_request[REQ_DENSITY_RATIO] / 1000;
    }

    const auto& powers = MotorTables::Powers(poleIndex);
    // If no listed power reaches the required one, the last entry is kept.
    int k = MotorTables::kPowers - 1;
    for (int i = 0; i < MotorTables::kPowers; ++i) {
        if (powers[static_cast<size_t>(i)] >= required) {
            k = i;
            break;
        }
    }
    m_dMotorPower = powers[static_cast<size_t>(k)];
    m_dMotorPoles = 2.0 * poleIndex;
    m_strMotorFrame =
        QString::fromLatin1(MotorTables::Frames(poleIndex)[static_cast<size_t>(std::min(k, 23))]);
}
