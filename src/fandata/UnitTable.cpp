/*
 * Keeps, for each quantity type, the chosen display unit and its label, fills them from the unit
 * rows, and converts values through them. Unit and Label index both arrays by type through At, and
 * the conversions read the stored unit with no database access.
 */
#include "fandata/UnitTable.h"

#include "fandata/NumberFormat.h"
#include "fandata/UnitConversion.h"
#include "fandata/mradors.h"
#include "platform/Format.h"
#include "platform/InvalidArg.h"

#include <cstdint>

const UnitInfo& UnitTable::Unit(int type) const {
    return At(m_units, type);
}
UnitInfo& UnitTable::Unit(int type) {
    return At(m_units, type);
}
const QString& UnitTable::Label(int type) const {
    return At(m_labels, type);
}
QString& UnitTable::Label(int type) {
    return At(m_labels, type);
}

// Reads the unit rows of the type in order and stores the first whose ID equals unitId, or, with
// unitId 0, the first whose eighth field is 1. If no row matches, or an error is shown, the stored
// unit and label stay as they were.
void UnitTable::SetUnit(CAdoConnection* connection, int type, int unitId) {
    // The type is checked before it is formatted into the query and used to index the arrays.
    CheckIndex(type, kTypes);
    CAdoRecordset rs(connection);
    rs.SetCursorLocation(adUseClient);
    try {
        rs.Open(adOpenKeyset, QFormat("select * from [UNITA DI MISURA - DETAIL] where TYPE = %d", type),
                adLockOptimistic, adCmdText);
        if (!rs.IsBOF())
            rs.MoveFirst();
        while (!rs.IsEOF()) {
            int32_t id = 0;
            // A non-whole ID raises an error that the catch below shows, leaving the entry
            // unchanged.
            if (!rs.GetFieldValue(0).TryToInt32(id))
                throw CAdoComError(AdoCode::kTypeMismatch,
                                   QStringLiteral("The unit ID is not a whole number."));
            const bool match = id == unitId || (unitId == 0 && rs.GetFieldValue(7).ToDouble() == 1.0);
            if (match) {
                // Fields used: 0 ID, 1 label, 2 factor, 3 offset, 4 decimals.
                UnitInfo info;
                info.dUnitId = id;
                info.dEquivalentValue = rs.GetFieldValue(2).ToDouble();
                info.dOffset = rs.GetFieldValue(3).ToDouble();
                info.dDecimals = rs.GetFieldValue(4).ToInt32();
                m_units[static_cast<size_t>(type)] = info;
                m_labels[static_cast<size_t>(type)] = rs.GetFieldValue(1).ToString();
                break;
            }
            rs.MoveNext();
        }
    } catch (const CAdoComError& e) {
        ShowComErrorBox(connection ? connection->Sink() : nullptr, e);
    }
    // Reached whether or not an error was shown.
    rs.Close();
}

double UnitTable::ToDisplayUnit(double value, int type, bool applyRounding, double density) const {
    const UnitInfo& e = Unit(type);
    const double result = UnitConversion::ToDisplay(value, e, density);
    // Rounds to the unit's decimals only on request; FromDisplayUnit never rounds.
    return applyRounding ? RoundTo(result, static_cast<int>(e.dDecimals)) : result;
}

double UnitTable::FromDisplayUnit(double value, int type, double density) const {
    return UnitConversion::ToBase(value, Unit(type), density);
}
