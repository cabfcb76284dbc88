#pragma once

#include "fandata/UnitInfo.h"

#include <QString>
#include <array>

class CAdoConnection;

// The display-unit table of a document: one UnitInfo and one label per
// quantity type (Quantity::Type). Values are held in base units and
// converted only for display (UnitConversion). An entry never loaded is the
// identity unit.
class UnitTable {
public:
    static constexpr int kTypes = 50;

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
