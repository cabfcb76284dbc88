/*
 * Builds the cells of the shared grid columns for one fan result. Stored values are converted to
 * display units and formatted as text, and each cell keeps its number for sorting.
 */
#include "document/ResultRowCells.h"

#include "document/TARVIKDoc.h"
#include "fandata/FanMultiResult.h"
#include "fandata/FanQuantities.h"
#include "fandata/NumberFormat.h"
#include "fandata/QuantityType.h"
#include "fandata/TipClearance.h"

#include <stdexcept>

std::vector<ValueCell> ResultRowCells(const CTARVIKDoc& doc, const FANMULTIRESULT& r,
                                      const QString& description, int columns) {
    using C = ResultGridColumns;
    // The highest index written is kColTipSpeed (22), so a row needs at least 23 cells.
    if (columns <= C::kColTipSpeed)
        throw std::invalid_argument("ResultRowCells: too few columns");
    // `number` formats a value as it is, `shown` first converts it through doc.ToDisplayUnit, and
    // `whole` is for integer ids.
    const auto number = [](double value) { return ValueCell{value, FormatNumber(value, false), {}}; };
    const auto shown = [&](double value, int type) { return number(doc.ToDisplayUnit(value, type, false)); };
    const auto whole = [](int value) { return ValueCell{value, QString::number(value), {}}; };
    // Columns the shared set skips (0, 17, 21 and those past 22) stay default-constructed for the
    // grid to fill.
    std::vector<ValueCell> c(static_cast<size_t>(columns));
    const double total = Num(r[FMR_TOTAL_PRESSURE]);
    const double dynamic = Num(r[FMR_DYNAMIC_PRESSURE]);
    const double efficiency = Num(r[FMR_EFFICIENCY]);
    const double diameter = Num(r[FMR_DIAMETER]);
    const double speed = Num(r[FMR_SPEED]);
    c[C::kColDescription] = ValueCell{description, description, description};
    c[C::kColDiameter] = shown(diameter, Quantity::Length);
    c[C::kColFlow] = shown(Num(r[FMR_FLOW]), Quantity::Flow);
    // Static pressure is total minus dynamic: a total of 500 with a dynamic of 120 gives 380,
    // before conversion.
    c[C::kColStatic] = shown(total - dynamic, Quantity::Pressure);
    c[C::kColDynamic] = shown(dynamic, Quantity::Pressure);
    c[C::kColTotal] = shown(total, Quantity::Pressure);
    c[C::kColPower] = shown(Num(r[FMR_SHAFT_POWER]), Quantity::Power);
    // Efficiency is shown as a percentage: 0.78 shows as 78.
    c[C::kColEfficiency] = number(efficiency * 100.0);
    c[C::kColStaticEfficiency] = number(StaticEfficiency(efficiency, total - dynamic, total) * 100.0);
    c[C::kColSpeed] = shown(speed, Quantity::Speed);
    // The sound level is shown without any unit conversion.
    c[C::kColSound] = number(Num(r[FMR_SOUND_LEVEL]));
    c[C::kColDensity] = shown(Num(r[FMR_DENSITY]), Quantity::Density);
    c[C::kColFanIndex] = whole(r[FMR_FAN_INDEX].toInt());
    c[C::kColResultIndex] = whole(r[FMR_RESULT_INDEX].toInt());
    c[C::kColRowIndex] = whole(r[FMR_ROW_INDEX].toInt());
    c[C::kColBladeType] = whole(r[FMR_BLADE_TYPE_ID].toInt());
    c[C::kColAngle] = whole(r[FMR_ANGLE_ID].toInt());
    const double clearance = TipClearanceNumber(Num(r[FMR_TIP_CLEARANCE]));
    c[C::kColTipClearance] = ValueCell{clearance, QString::number(clearance), {}};
    // An inlet kind of 0 shows STD, and any other value shows OP.
    const QString inlet = r[FMR_INLET_KIND].toInt() == 0 ? QStringLiteral("STD") : QStringLiteral("OP");
    c[C::kColInlet] = ValueCell{inlet, inlet, {}};
    c[C::kColTipSpeed] = shown(TipSpeed(diameter, speed), Quantity::Velocity);
    return c;
}
