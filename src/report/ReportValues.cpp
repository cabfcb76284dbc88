/*
 * Turns template value codes and performance-table cells into the texts a printed report shows for
 * the document's current fan. GetTemplateValue first checks for a current fan. It then tries the
 * fan-selection codes, then four lookup tables (slot values, captions with units, unit labels,
 * fixed print texts), then the codes with rules of their own in SpecialValue, which hands unknown
 * codes on to the ErP values. GetTableCell reads a point of the first loaded series and converts
 * it to the printing units. AddPrintTemplates appends the sheet groups the print switches select
 * for the current fan.
 */
#include "report/ReportValues.h"

#include "document/FormatResultValue.h"
#include "document/SoundOption.h"
#include "document/TARVIKDoc.h"
#include "document/UnitTitle.h"
#include "fandata/FanQuantities.h"
#include "fandata/FanValueLimits.h"
#include "fandata/Language.h"
#include "fandata/NumberFormat.h"
#include "fandata/PerformanceTable.h"
#include "fandata/QuantityType.h"
#include "fandata/ReflectingWalls.h"
#include "fandata/TipClearance.h"
#include "platform/Format.h"
#include "platform/ProfileKeys.h"
#include "report/PrnGridView.h"
#include "report/ValueCodes.h"

#include <QDate>
#include <limits>
#include <optional>

using namespace ReportValues;

namespace {

// A materials text equal to this marker prints as "N.A." instead (see MaterialTemperatures).
const QString kIdDescr = QStringLiteral("IDDESCR");

// The current fan, or -1.
int CurrentFan(const CTARVIKDoc& doc) {
    // The cursor counts only when it lies inside the results, so callers can index m_arrResults
    // with any non-negative result without further checks.
    const int cur = doc.m_shown.Current();
    return cur >= 0 && static_cast<size_t>(cur) < doc.m_arrResults.size() ? cur : -1;
}

QString PrintText(const CTARVIKDoc& doc, int id) {
    // Without a print language every print text is empty instead of failing.
    const CLanguage* print = doc.Context().printLanguage;
    return print ? print->GetText(id) : QString();
}

int Option(const CTARVIKDoc& doc, const IntOption& option) {
    return option.Get(doc.Context().settings);
}

const QString& Label(const CTARVIKDoc& doc, int type) {
    return doc.m_unitsB.Label(type);
}

QString Bracketed(const CTARVIKDoc& doc, int type) {
    return BracketedUnit(Label(doc, type));
}

// A caption followed by " [unit]".
QString Caption(const CTARVIKDoc& doc, int textId, int type) {
    return PrintText(doc, textId) + QLatin1Char(' ') + Bracketed(doc, type);
}

// A print text that names its unit in brackets ("[N]") with the printing
// unit of `type` in its place.
QString UnitCaption(const CTARVIKDoc& doc, ValueCode code, QStringView plain, int type) {
    // The value code doubles as the print text id. `plain` is the unit text looked for in that
    // print text.
    return UnitTitle(PrintText(doc, static_cast<int>(code)), plain, Label(doc, type), UnitForm::Bracketed);
}

// The fields of a description "a/ b/ c/ d/ e" between its first four "/ ":
// field 1 after the first slash, ..., field 4 after the fourth.
QString DescriptionField(const QString& description, int field) {
    const QLatin1String separator("/ ");
    qsizetype slashes[4];
    int found = 0;
    // Collects the positions of at most four separators. Each search resumes one past the last
    // hit.
    for (qsizetype from = 0; found < 4;) {
        const qsizetype at = description.indexOf(separator, from);
        if (at < 0)
            break;
        slashes[found++] = at;
        from = at + 1;
    }
    // A field past the separators found gives an empty text. `field` must be 1 to 4, since
    // slashes[field - 1] is read.
    if (field > found)
        return QString();
    // The field starts just after the slash, so it keeps the separator's space: in "a/ b/ c/ d/ e"
    // the slashes sit at 1, 4, 7 and 10, and field 2 is mid(5, 2) = " c".
    const qsizetype begin = slashes[field - 1] + 1;
    // Field 4 runs to the end of the text. Any other field that is the last one found has no
    // closing separator and prints empty: in "a/ b/ c", field 2 is empty while field 1 is " b".
    if (field == 4 || field == found)
        return field == 4 ? description.mid(begin) : QString();
    return description.mid(begin, slashes[field] - begin);
}

// The tip clearance of index 0 to 2 in mm; empty for any other index.
QString TipClearanceText(std::optional<int> index) {
    // A missing index maps to -1 and falls to the empty default.
    switch (index.value_or(-1)) {
    case 0:
        return QStringLiteral("0.5");
    case 1:
        return QStringLiteral("1.0");
    case 2:
        return QStringLiteral("1.5");
    default:
        return QString();
    }
}

// The tip clearance as the data sheet prints it: 1.0 for every index but 0
// and 2; empty when the stored value is no index at all.
QString TipClearanceMm(std::optional<int> index) {
    if (!index)
        return QString();
    return QFormat("%.1f", TipClearanceNumber(*index));
}

// The print text id a result's limit above 0 names; nothing for no limit or
// a value beyond any id.
std::optional<int> LimitTextId(double limit) {
    // The negated test also turns away a NaN limit, since every comparison with NaN is false.
    if (!(limit > 0))
        return std::nullopt;
    return IntegerPart(limit, 0, std::numeric_limits<int>::max());
}

// Reads only the document's ErP block, not the current fan, so these texts are the same for every
// fan. Codes that are not ErP codes give an empty text.
QString ErpValue(const CTARVIKDoc& doc, ValueCode code) {
    const DocErp& erp = doc.m_erp;
    switch (code) {
    case ValueCode::ErpEfficiency:
        return FormatNumber(erp.m_dErpEfficiency, false);
    case ValueCode::ErpCategory:
        return erp.m_strErpCategory;
    case ValueCode::ErpEfficiencyCaption:
        return PrintText(doc, kPrintTextOverallEfficiency);
    case ValueCode::ErpGrade:
        return FormatNumber(erp.m_dErpGrade, false);
    case ValueCode::ErpBestFlow:
        return FormatNumber(erp.m_dErpBestFlow / 3600, false);
    case ValueCode::ErpBestPressure:
        return FormatNumber(erp.m_dErpBestPressure, false);
    case ValueCode::ErpBestPower:
        return FormatNumber(erp.m_dErpBestPower, false);
    case ValueCode::ErpYear:
        // The year is printed as a plain integer.
        return QFormat("%d", static_cast<int>(erp.m_wErpYear));
    case ValueCode::ErpManufacturer:
        return erp.m_strErpManufacturer;
    case ValueCode::ErpModel:
        return erp.m_strErpModel;
    case ValueCode::ErpSpeedDrive:
        // Any nonzero speed-drive value counts as having a speed drive.
        return PrintText(doc,
                         erp.m_nErpSpeedDrive != 0 ? kPrintTextWithSpeedDrive : kPrintTextWithoutSpeedDrive);
    case ValueCode::ErpCompliance:
        return PrintText(doc, erp.m_bErpPass ? kPrintTextCompliant : kPrintTextNotCompliant);
    case ValueCode::ErpVerdict:
        return PrintText(doc, erp.m_bErpPass ? kPrintTextMeetsRegulation : kPrintTextFailsRegulation);
    default:
        return QString();
    }
}

// Codes that print one slot of the fan in its printing unit.
struct SlotCode {
    ValueCode code;
    int slot;
    Quantity::Type type;
};
// Each entry formats its slot through FormatResultValue with its quantity type, so DynamicPressure
// and TotalPressure both print in the printing pressure unit.
constexpr SlotCode kSlotCodes[] = {
    {ValueCode::Density, FMR_DENSITY, Quantity::Density},
    {ValueCode::Temperature, FMR_TEMPERATURE, Quantity::Temperature},
    {ValueCode::Altitude, FMR_ALTITUDE, Quantity::Altitude},
    {ValueCode::Flow, FMR_FLOW, Quantity::Flow},
    {ValueCode::DynamicPressure, FMR_DYNAMIC_PRESSURE, Quantity::Pressure},
    {ValueCode::TotalPressure, FMR_TOTAL_PRESSURE, Quantity::Pressure},
    {ValueCode::ShaftPower, FMR_SHAFT_POWER, Quantity::Power},
    {ValueCode::AxialThrust, FMR_AXIAL_THRUST, Quantity::Force},
    {ValueCode::Torque, FMR_TORQUE, Quantity::Torque},
    {ValueCode::PeripheralSpeed, FMR_PERIPHERAL_SPEED, Quantity::Velocity},
    {ValueCode::AxialVelocity, FMR_AXIAL_VELOCITY, Quantity::Velocity},
    {ValueCode::ThrustPerBlade, FMR_THRUST_PER_BLADE, Quantity::Force},
    {ValueCode::PowerPerBlade, FMR_POWER_PER_BLADE, Quantity::Power},
    {ValueCode::MaxDiameter, FMR_MAX_DIAMETER, Quantity::Length},
    {ValueCode::MaxPower, FMR_MAX_POWER, Quantity::Power},
    {ValueCode::PeripheralSpeedLimit, FMR_PERIPHERAL_SPEED_LIMIT, Quantity::Velocity},
};

// Codes that print a caption with its unit: "caption [unit]".
struct CaptionCode {
    ValueCode code;
    int textId;
    Quantity::Type type;
};
constexpr CaptionCode kCaptionCodes[] = {
    {ValueCode::FlowCaption, kPrintTextFlow, Quantity::Flow},
    {ValueCode::StaticPressureCaption, kPrintTextStatic, Quantity::Pressure},
    {ValueCode::DynamicPressureCaption, kPrintTextDynamic, Quantity::Pressure},
    {ValueCode::TotalPressureCaption, kPrintTextTotal, Quantity::Pressure},
    {ValueCode::ShaftPowerCaption, kPrintTextPower, Quantity::Power},
};

// Codes that print a unit label: as it stands, "[label]" or "[label/blade]".
enum class LabelForm { Plain, Bracketed, PerBlade };
struct LabelCode {
    ValueCode code;
    Quantity::Type type;
    LabelForm form;
};
// The form only decides the brackets; the label itself always comes from unit table B.
constexpr LabelCode kLabelCodes[] = {
    {ValueCode::FlowUnit, Quantity::Flow, LabelForm::Plain},
    {ValueCode::PressureUnit, Quantity::Pressure, LabelForm::Plain},
    {ValueCode::PowerUnit, Quantity::Power, LabelForm::Plain},
    {ValueCode::VelocityUnit, Quantity::Velocity, LabelForm::Bracketed},
    {ValueCode::TorqueUnit, Quantity::Torque, LabelForm::Bracketed},
    {ValueCode::ForceUnit, Quantity::Force, LabelForm::Bracketed},
    {ValueCode::ForcePerBladeUnit, Quantity::Force, LabelForm::PerBlade},
    {ValueCode::PowerPerBladeUnit, Quantity::Power, LabelForm::PerBlade},
    {ValueCode::MaxPowerUnit, Quantity::Power, LabelForm::Bracketed},
    {ValueCode::TemperatureUnit, Quantity::Temperature, LabelForm::Bracketed},
    {ValueCode::LengthUnit, Quantity::Length, LabelForm::Bracketed},
    {ValueCode::DensityUnit, Quantity::Density, LabelForm::Bracketed},
    {ValueCode::AirTemperatureUnit, Quantity::Temperature, LabelForm::Bracketed},
    {ValueCode::AltitudeUnit, Quantity::Altitude, LabelForm::Bracketed},
    {ValueCode::DiameterUnit, Quantity::Length, LabelForm::Bracketed},
    {ValueCode::SpeedUnit, Quantity::Speed, LabelForm::Bracketed},
};

// Codes that print a fixed print text.
struct PrintTextCode {
    ValueCode code;
    int textId;
};
constexpr PrintTextCode kPrintTextCodes[] = {
    {ValueCode::EfficiencyCaption, kPrintTextEfficiency},
    {ValueCode::StaticEfficiencyCaption, kPrintTextStaticEfficiency}};

// For example, PerBlade with a force label "N" gives "[N/blade]". Every LabelForm returns inside
// the switch; the final return only covers a value outside the enum.
QString UnitLabelText(const CTARVIKDoc& doc, const LabelCode& c) {
    switch (c.form) {
    case LabelForm::Plain:
        return Label(doc, c.type);
    case LabelForm::Bracketed:
        return Bracketed(doc, c.type);
    case LabelForm::PerBlade:
        return QLatin1Char('[') + Label(doc, c.type) + QStringLiteral("/blade]");
    }
    return QString();
}

// The text of a code found in one of the tables; nothing for other codes.
std::optional<QString> TableValue(const CTARVIKDoc& doc, int cur, ValueCode code) {
    // The four tables are searched in this order and the first match wins, so a code listed in two
    // tables only ever uses the earlier one.
    for (const SlotCode& c : kSlotCodes)
        if (c.code == code) {
            QString text;
            return FormatResultValue(doc, text, cur, c.slot, c.type);
        }
    for (const CaptionCode& c : kCaptionCodes)
        if (c.code == code)
            return Caption(doc, c.textId, c.type);
    for (const LabelCode& c : kLabelCodes)
        if (c.code == code)
            return UnitLabelText(doc, c);
    for (const PrintTextCode& c : kPrintTextCodes)
        if (c.code == code)
            return PrintText(doc, c.textId);
    return std::nullopt;
}

// Codes that make a compared fan current and print its description.
QString FanCodeValue(CTARVIKDoc& doc, int code) {
    // Fan codes count up from ValueCode::FirstFan: FirstFan + 2 selects result 2. A fan past the
    // results, or one that is not plotted, prints empty and leaves the current fan as it was.
    const size_t i = static_cast<size_t>(code - static_cast<int>(ValueCode::FirstFan));
    if (i >= doc.m_arrResults.size() || doc.m_arrResults[i][FMR_PLOTTED].toDouble() == 0)
        return QString();
    // Selecting the fan is a side effect: later cells of the template print values of this fan.
    doc.m_shown.SetCurrent(static_cast<int>(i));
    // A fan without a name still becomes current, but prints empty.
    return i < doc.m_arrResultNames.size() ? doc.m_arrResultNames[i] : QString();
}

// The codes each with a rule of its own.
QString SpecialValue(const CTARVIKDoc& doc, int cur, ValueCode code) {
    // `cur` is a valid result index here. The shared quantities below are computed for every code,
    // whether or not that code uses them.
    const FANMULTIRESULT& fan = doc.m_arrResults[static_cast<size_t>(cur)];
    auto slot = [&](int s) { return fan[s].toDouble(); };
    auto asType = [&](int s, int type) {
        QString t;
        return FormatResultValue(doc, t, cur, s, type);
    };
    const QString description = static_cast<size_t>(cur) < doc.m_arrResultNames.size()
                                    ? doc.m_arrResultNames[static_cast<size_t>(cur)]
                                    : QString();
    const double pt = slot(FMR_TOTAL_PRESSURE);
    const double pd = slot(FMR_DYNAMIC_PRESSURE);
    // A working point needs total pressure and flow of the same sign, neither of them zero: pt 500
    // with flow 2 gives 1000 > 0, while pt 0 gives none. Without one, the walls, the noise
    // distance and their captions print empty.
    const bool workingPoint = pt * slot(FMR_FLOW) > 0;
    const std::optional<int> tipIndex = FanValueLimits::TipClearanceIndex(slot(FMR_TIP_CLEARANCE));
    const std::optional<int> limitText = LimitTextId(slot(FMR_LIMIT));
    const double speed = slot(FMR_SPEED);
    const bool fanSpeed = FanValueLimits::IsFanSpeed(speed);

    switch (code) {
    case ValueCode::FanTitle:
        return PrintText(doc, kPrintTextFan) + description;
    case ValueCode::Date:
        // The date is today's, not one stored with the project, written as day.month.four-digit
        // year.
        return PrintText(doc, kPrintTextDate) + QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    case ValueCode::Customer:
        return PrintText(doc, kPrintTextCustomer) + doc.m_strTexts[ProjectFields::m_strCliente];
    case ValueCode::Phone:
        return PrintText(doc, kPrintTextPhone) + doc.m_strTexts[ProjectFields::m_strTelefono];
    case ValueCode::Diameter:
        // The diameter prints only when FanValueLimits accepts the stored value.
        return FanValueLimits::DiameterMm(slot(FMR_DIAMETER)) ? asType(FMR_DIAMETER, Quantity::Length)
                                                              : QString();
    case ValueCode::TipClearance:
        return TipClearanceText(tipIndex);
    case ValueCode::Series:
        return DescriptionField(description, 3);
    case ValueCode::BladeAngle: {
        // No lone degree sign for a description without a blade angle.
        const QString angle = DescriptionField(description, 2);
        // For example, a field " 30" becomes " 30°".
        return angle.isEmpty() ? angle : angle + QStringLiteral("°");
    }
    case ValueCode::Speed:
        return fanSpeed ? asType(FMR_SPEED, Quantity::Speed) : QString();
    case ValueCode::BladeMaterial:
        return DescriptionField(description, 4);
    case ValueCode::Hub:
        return DescriptionField(description, 1);
    case ValueCode::StaticPressure:
        // Static pressure is total minus dynamic, converted after the subtraction: pt 500 and pd
        // 120 give 380 before conversion to the printing pressure unit.
        return FormatNumber(ToPrintUnit(doc, pt - pd, Quantity::Pressure), false);
    case ValueCode::Efficiency:
        // The stored efficiency is multiplied by 100: 0.82 prints as 82.
        return FormatNumber(slot(FMR_EFFICIENCY) * 100, false);
    case ValueCode::SoundCaption:
        // Option value 1 selects the sound pressure caption; any other value selects sound power.
        // The unit comes from the settings, not from unit table B.
        return PrintText(doc, Option(doc, ProfileKeys::kSoundPressure) == 1 ? kPrintTextSoundPressure
                                                                            : kPrintTextSoundPower) +
               QLatin1Char(' ') + BracketedUnit(SoundUnit(doc.Context().settings));
    case ValueCode::SoundLevel:
        return FormatNumber(slot(FMR_SOUND_LEVEL), false);
    case ValueCode::StaticEfficiency:
        // Without a total pressure there is no static efficiency to print.
        return pt != 0 ? FormatNumber(StaticEfficiency(slot(FMR_EFFICIENCY), pt - pd, pt) * 100, false)
                       : QString();
    case ValueCode::MaterialTemperatures: {
        const QString materials = fan[FMR_MATERIAL_TEMPERATURES].toString();
        return materials == kIdDescr ? QStringLiteral("N.A.") : materials;
    }
    case ValueCode::TipClearanceMm:
        return TipClearanceMm(tipIndex);
    case ValueCode::Inlet:
        // Any nonzero inlet kind counts as ducted.
        return PrintText(doc, slot(FMR_INLET_KIND) != 0 ? kPrintTextDuctedInlet : kPrintTextFreeInlet);
    case ValueCode::LimitText:
        return limitText ? PrintText(doc, *limitText) : QString();
    case ValueCode::ReflectingWalls:
        // The walls are counted from the document's wall setting, not from the fan's results.
        return workingPoint ? QFormat("%d", ReflectingWalls::Count(doc.m_dWalls)) : QString();
    case ValueCode::NoiseDistance:
        if (!workingPoint)
            return QString();
        // The noise distance is a project value. It is converted through unit table B with the
        // document's density, then followed by its bracketed unit.
        return FormatNumber(doc.m_unitsB.ToDisplayUnit(doc.m_dNoiseDistance, Quantity::Distance, false,
                                                       doc.m_dDensity),
                            false) +
               QLatin1Char(' ') + Bracketed(doc, Quantity::Distance);
    case ValueCode::Note: {
        QString note = doc.m_strTexts[ProjectFields::m_strNote];
        // When there is a limit text, it is added on its own line below the project note.
        if (limitText)
            note += QLatin1Char('\n') + PrintText(doc, *limitText);
        return note;
    }
    case ValueCode::ErpSpeed:
        // Printed with no decimals in the stored unit, not converted to the printing speed unit
        // the way Speed is.
        return fanSpeed ? QFormat("%.0f", speed) : QString();
    case ValueCode::WorkingPointCaption:
    case ValueCode::DistanceCaption:
        // Both captions use the code as the print text id and vanish without a working point.
        return workingPoint ? PrintText(doc, static_cast<int>(code)) : QString();
    case ValueCode::AxialThrustCaption:
        return UnitCaption(doc, code, u"N", Quantity::Force);
    case ValueCode::TorqueCaption:
        return UnitCaption(doc, code, u"N*m", Quantity::Torque);
    case ValueCode::PeripheralSpeedCaption:
    case ValueCode::AxialVelocityCaption:
        return UnitCaption(doc, code, u"m/s", Quantity::Velocity);
    default:
        // Every code not handled above ends here, and ErpValue returns empty for any code that is
        // not an ErP code.
        return ErpValue(doc, code);
    }
}

} // namespace

// The result is written to `text` and also returned. Fan-selection codes also need a current fan
// already, because this check comes first.
QString GetTemplateValue(CTARVIKDoc& doc, int code, QString& text) {
    text.clear();
    const int cur = CurrentFan(doc);
    if (cur < 0)
        return text;
    if (!IsValueCode(code))
        return text;
    // Fan codes go first because they change the current fan instead of reading it.
    if (IsFanCode(code))
        text = FanCodeValue(doc, code);
    else if (std::optional<QString> value = TableValue(doc, cur, static_cast<ValueCode>(code)))
        text = *value;
    else
        text = SpecialValue(doc, cur, static_cast<ValueCode>(code));
    return text;
}

double GetTableCell(CTARVIKDoc& doc, int quantity, int templateRow, QString& text) {
    text.clear();
    using PerformanceTable::Column;
    const int cur = CurrentFan(doc);
    // A number that names no column (8 to 10 have no defined meaning) leaves its cell empty.
    const std::optional<Column> column = PerformanceTable::ColumnOfCode(quantity);
    // Each failed precondition returns 0 with the text left empty. Only the first loaded series is
    // ever read.
    if (cur < 0 || doc.m_arrSerie.empty() || !column)
        return 0;
    double value = 0;
    // PerformanceTable::Value finds the point for templateRow from the parameter index and the
    // fan's row. When it finds none, the cell stays empty. The returned value stays in the series'
    // own units; only the text is converted.
    if (!PerformanceTable::Value(doc.m_arrSerie.front(), doc.m_nParamIndex,
                                 doc.m_arrResults[static_cast<size_t>(cur)], *column, templateRow, value))
        return 0;
    // The efficiency columns are printed as they come, with no unit conversion. The pressures, the
    // power and the flow pass through the printing units.
    switch (*column) {
    case Column::Flow:
        text = FormatNumber(ToPrintUnit(doc, value, Quantity::Flow), false);
        break;
    case Column::StaticPressure:
    case Column::DynamicPressure:
    case Column::TotalPressure:
        text = FormatNumber(ToPrintUnit(doc, value, Quantity::Pressure), true);
        break;
    case Column::ShaftPower:
        text = FormatNumber(ToPrintUnit(doc, value, Quantity::Power), true);
        break;
    case Column::Efficiency: // in %
    case Column::StaticEfficiency:
        text = FormatNumber(value, true);
        break;
    }
    return value;
}

void AddPrintTemplates(CTARVIKDoc& doc, CPrnGridView& view) {
    // This check is stricter than CurrentFan: the fan must also have a name, or nothing is
    // appended.
    const int cur = doc.m_shown.Current();
    if (cur < 0 || static_cast<size_t>(cur) >= doc.m_arrResults.size() ||
        static_cast<size_t>(cur) >= doc.m_arrResultNames.size())
        return;
    // Only the chart templates get the scaled flag; the others use the default.
    const bool scaled = true;
    // Each switch adds its own group, independently and in this fixed order, so several switches
    // give several groups. Only the panoramic group passes 1 to AppendResultSheets.
    if (doc.m_nPrintGraphPanoramic) {
        view.AppendResultSheets(1);
        view.AppendTemplate(QStringLiteral("graph.ogl"), scaled);
        view.AppendTemplate(QStringLiteral("noisegraph.ogl"), scaled);
        view.AppendTemplate(QStringLiteral("notepanoramica.ogl"));
        view.EndSection();
    }
    if (doc.m_nPrintGraph) {
        view.AppendResultSheets(0);
        view.AppendTemplate(QStringLiteral("graph.ogl"), scaled);
        view.AppendTemplate(QStringLiteral("note.ogl"));
        view.EndSection();
    }
    if (doc.m_nPrintNoise) {
        view.AppendResultSheets(0);
        view.AppendTemplate(QStringLiteral("noise.ogl"));
        view.AppendTemplate(QStringLiteral("noisegraph.ogl"), scaled);
        view.AppendTemplate(QStringLiteral("note.ogl"));
        view.EndSection();
    }
    if (doc.m_nPrintDatasheet) {
        view.AppendResultSheets(0);
        view.AppendTemplate(QStringLiteral("datasheet.ogl"));
        view.AppendTemplate(QStringLiteral("notepanoramica.ogl"));
        view.EndSection();
    }
    if (doc.m_nPrintTable) {
        view.AppendResultSheets(0);
        view.AppendTemplate(QStringLiteral("tabella.ogl"));
        view.AppendTemplate(QStringLiteral("notepanoramica.ogl"));
        view.EndSection();
    }
}
