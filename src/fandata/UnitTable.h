#pragma once

#include "fandata/UnitInfo.h"

#include <QString>
#include <array>

class CAdoConnection;

// The display-unit table of a document: one UnitInfo and one label per
// quantity type (1 temperature, 2 flow, 7 velocity, 9 pressure, 10 power,
// 13 length and diameter, 17 density, 19 altitude, 20 rotational speed,
// 21 force, 22 torque, 24 distance). Values are held in base units and
// converted only for display. An entry never loaded is the identity unit.
class UnitTable {
public:
    static constexpr int kTypes = 50;
    static constexpr double kMassFlowThreshold = 9999999990.0;

    // Loads entry type from the unit row of that type whose ID is unitId
    // (unitId 0: the row flagged as the type's default). No matching row
    // leaves the entry as it was. A type outside 0..49 throws.
    void SetUnit(CAdoConnection* connection, int type, int unitId);

    // value (base unit) in the display unit of entry type, rounded to the
    // entry's decimals on request. density (kg/m3) serves the mass-flow units.
    double ToDisplayUnit(double value, int type, bool applyRounding, double density) const;
    // The inverse, without rounding: a typed display value in the base unit.
    double FromDisplayUnit(double value, int type, double density) const;

    const UnitInfo& Unit(int type) const;
    UnitInfo& Unit(int type);
    const QString& Label(int type) const;
    QString& Label(int type);

private:
    std::array<UnitInfo, kTypes> m_units{};
    std::array<QString, kTypes> m_labels{};
};
