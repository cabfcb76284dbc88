#include "fandata/UnitTable.h"

#include "fandata/NumberFormat.h"
#include "fandata/mradors.h"
#include "platform/Format.h"
#include "platform/InvalidArg.h"

#include <cmath>
#include <cstdint>

namespace {

// The mass-flow code of a factor, or 0 for an ordinary unit.
int MassFlowCode(double factor) {
    if (!(factor >= UnitTable::kMassFlowThreshold))
        return 0;
    const double code = std::trunc(factor - UnitTable::kMassFlowThreshold);
    return code >= 1 && code <= 3 ? static_cast<int>(code) : -1;
}

constexpr double kSecondsPerHour = 3600.0;
constexpr double kPoundsPerKilogram = 2.20462;

} // namespace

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

void UnitTable::SetUnit(CAdoConnection* connection, int type, int unitId) {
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
            if (!rs.GetFieldValue(0).TryToInt32(id))
                throw CAdoComError(AdoCode::kTypeMismatch,
                                   QStringLiteral("The unit ID is not a whole number."));
            const bool match = id == unitId || (unitId == 0 && rs.GetFieldValue(7).ToDouble() == 1.0);
            if (match) {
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
    rs.Close();
}

double UnitTable::ToDisplayUnit(double value, int type, bool applyRounding, double density) const {
    const UnitInfo& e = Unit(type);
    double result;
    switch (MassFlowCode(e.dEquivalentValue)) {
    case 0:
        // A factor of 0 (a broken unit row) shows the value with its offset
        // only, as the unit combo boxes do, instead of dividing by zero.
        result = e.dEquivalentValue == 0 ? value + e.dOffset : value / e.dEquivalentValue + e.dOffset;
        break;
    case 1:
        result = value * density;
        break;
    case 2:
        result = value * (density / kSecondsPerHour);
        break;
    case 3:
        result = value * (density / kSecondsPerHour * kPoundsPerKilogram);
        break;
    default:
        result = value;
        break;
    }
    if (applyRounding)
        result = RoundTo(result, static_cast<int>(e.dDecimals));
    return result;
}

double UnitTable::FromDisplayUnit(double value, int type, double density) const {
    const UnitInfo& e = Unit(type);
    switch (MassFlowCode(e.dEquivalentValue)) {
    case 0:
        return e.dEquivalentValue == 0 ? value - e.dOffset : e.dEquivalentValue * (value - e.dOffset);
    case 1:
        return value / density;
    case 2:
        return value / (density / kSecondsPerHour);
    case 3:
        return value / (density / kSecondsPerHour * kPoundsPerKilogram);
    default:
        return value;
    }
}
