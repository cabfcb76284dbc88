#include "report/ReportValues.h"

#include "document/FormatResultValue.h"
#include "document/TARVIKDoc.h"
#include "fandata/FanValueLimits.h"
#include "fandata/Language.h"
#include "fandata/NumberFormat.h"
#include "fandata/PerformanceTable.h"
#include "fandata/ReflectingWalls.h"
#include "fandata/TipClearance.h"
#include "platform/Format.h"
#include "platform/Settings.h"
#include "report/PrnGridView.h"

#include <QDate>
#include <limits>
#include <optional>

using namespace ReportValues;

namespace {

// Quantity types of the unit table.
enum UnitType : int {
    kTemperature = 1,
    kFlow = 2,
    kVelocity = 7,
    kPressure = 9,
    kPower = 10,
    kLength = 13,
    kDensity = 17,
    kAltitude = 19,
    kSpeed = 20,
    kForce = 21,
    kTorque = 22,
    kDistance = 24,
};

const QString kIdDescr = QStringLiteral("IDDESCR");

// The current fan, or -1.
int CurrentFan(const CTARVIKDoc& doc) {
    const int cur = doc.m_shown.Current();
    return cur >= 0 && static_cast<size_t>(cur) < doc.m_arrResults.size() ? cur : -1;
}

QString PrintText(const CTARVIKDoc& doc, int id) {
    const CLanguage* print = doc.Context().printLanguage;
    return print ? print->GetText(id) : QString();
}

int Option(const CTARVIKDoc& doc, const char* key) {
    const Settings* s = doc.Context().settings;
    return s ? s->GetProfileInt(QStringLiteral("Options"), QString::fromLatin1(key), 0) : 0;
}

const QString& Label(const CTARVIKDoc& doc, int type) {
    return doc.m_unitsB.Label(type);
}

QString Bracketed(const CTARVIKDoc& doc, int type) {
    return QLatin1Char('[') + Label(doc, type) + QLatin1Char(']');
}

// A caption followed by " [unit]".
QString Caption(const CTARVIKDoc& doc, int textId, int type) {
    return PrintText(doc, textId) + QStringLiteral(" [") + Label(doc, type) + QLatin1Char(']');
}

// The fields of a description "a/ b/ c/ d/ e" between its first four "/ ":
// field 1 after the first slash, ..., field 4 after the fourth.
QString DescriptionField(const QString& description, int field) {
    const QLatin1String separator("/ ");
    qsizetype slashes[4];
    int found = 0;
    for (qsizetype from = 0; found < 4;) {
        const qsizetype at = description.indexOf(separator, from);
        if (at < 0)
            break;
        slashes[found++] = at;
        from = at + 1;
    }
    if (field > found)
        return QString();
    const qsizetype begin = slashes[field - 1] + 1;
    if (field == 4 || field == found)
        return field == 4 ? description.mid(begin) : QString();
    return description.mid(begin, slashes[field] - begin);
}

// The tip clearance of index 0 to 2 in mm; empty for any other index.
QString TipClearanceText(std::optional<int> index) {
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
    if (!(limit > 0))
        return std::nullopt;
    return IntegerPart(limit, 0, std::numeric_limits<int>::max());
}

QString ErpValue(const CTARVIKDoc& doc, int code) {
    const DocErp& erp = doc.m_erp;
    switch (code) {
    case 8000:
        return FormatNumber(erp.m_dErpEfficiency, false);
    case 8001:
        return erp.m_strErpCategory;
    case 8002:
        return PrintText(doc, 5589);
    case 8003:
        return FormatNumber(erp.m_dErpGrade, false);
    case 8004:
        return FormatNumber(erp.m_dErpBestFlow / 3600, false);
    case 8005:
        return FormatNumber(erp.m_dErpBestPressure, false);
    case 8006:
        return FormatNumber(erp.m_dErpBestPower, false);
    case 8008:
        return QFormat("%d", static_cast<int>(erp.m_wErpYear));
    case 8009:
        return erp.m_strErpManufacturer;
    case 8010:
        return erp.m_strErpModel;
    case 8043:
        return PrintText(doc, erp.m_nErpSpeedDrive != 0 ? 8043 : 8049);
    case 8047:
        return PrintText(doc, erp.m_bErpPass ? 8047 : 5669);
    case 8048:
        return PrintText(doc, erp.m_bErpPass ? 8000 : 8001);
    default:
        return QString();
    }
}

// Codes that print one slot of the fan in its printing unit.
struct SlotCode {
    int code;
    int slot;
    int type;
};
constexpr SlotCode kSlotCodes[] = {
    {5, FMR_DENSITY, kDensity},
    {6, FMR_TEMPERATURE, kTemperature},
    {7, FMR_ALTITUDE, kAltitude},
    {16, FMR_FLOW, kFlow},
    {20, FMR_DYNAMIC_PRESSURE, kPressure},
    {22, FMR_TOTAL_PRESSURE, kPressure},
    {24, FMR_SHAFT_POWER, kPower},
    {31, FMR_AXIAL_THRUST, kForce},
    {32, FMR_TORQUE, kTorque},
    {33, FMR_PERIPHERAL_SPEED, kVelocity},
    {34, FMR_AXIAL_VELOCITY, kVelocity},
    {35, FMR_THRUST_PER_BLADE, kForce},
    {36, FMR_POWER_PER_BLADE, kPower},
    {37, FMR_MAX_DIAMETER, kLength},
    {38, FMR_MAX_POWER, kPower},
    {39, FMR_PERIPHERAL_SPEED_LIMIT, kVelocity},
};

// Codes that print a caption with its unit: "caption [unit]".
struct CaptionCode {
    int code;
    int textId;
    int type;
};
constexpr CaptionCode kCaptionCodes[] = {
    {15, kTextFlow, kFlow},      {17, kTextStatic, kPressure}, {19, kTextDynamic, kPressure},
    {21, kTextTotal, kPressure}, {23, kTextPower, kPower},
};

// Codes that print a unit label: as it stands, "[label]" or "[label/blade]".
enum class LabelForm { Plain, Bracketed, PerBlade };
struct LabelCode {
    int code;
    int type;
    LabelForm form;
};
constexpr LabelCode kLabelCodes[] = {
    {560, kFlow, LabelForm::Plain},
    {561, kPressure, LabelForm::Plain},
    {562, kPower, LabelForm::Plain},
    {563, kVelocity, LabelForm::Bracketed},
    {564, kTorque, LabelForm::Bracketed},
    {565, kForce, LabelForm::Bracketed},
    {566, kForce, LabelForm::PerBlade},
    {567, kPower, LabelForm::PerBlade},
    {568, kPower, LabelForm::Bracketed},
    {569, kTemperature, LabelForm::Bracketed},
    {570, kLength, LabelForm::Bracketed},
    {1005, kDensity, LabelForm::Bracketed},
    {1006, kTemperature, LabelForm::Bracketed},
    {1007, kAltitude, LabelForm::Bracketed},
    {1008, kLength, LabelForm::Bracketed},
    {1009, kSpeed, LabelForm::Bracketed},
};

// Codes that print a fixed print text.
struct PrintTextCode {
    int code;
    int textId;
};
constexpr PrintTextCode kPrintTextCodes[] = {{25, kTextEfficiency}, {29, kTextStaticEfficiency}};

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
std::optional<QString> TableValue(const CTARVIKDoc& doc, int cur, int code) {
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
    const size_t i = static_cast<size_t>(code - kFirstFanCode);
    if (i >= doc.m_arrResults.size() || doc.m_arrResults[i][FMR_PLOTTED].toDouble() == 0)
        return QString();
    doc.m_shown.SetCurrent(static_cast<int>(i));
    return i < doc.m_arrResultNames.size() ? doc.m_arrResultNames[i] : QString();
}

// The codes each with a rule of its own.
QString SpecialValue(const CTARVIKDoc& doc, int cur, int code) {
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
    const bool workingPoint = pt * slot(FMR_FLOW) > 0;
    const std::optional<int> tipIndex = FanValueLimits::TipClearanceIndex(slot(FMR_TIP_CLEARANCE));
    const std::optional<int> limitText = LimitTextId(slot(FMR_LIMIT));
    const double speed = slot(FMR_SPEED);
    const bool fanSpeed = FanValueLimits::IsFanSpeed(speed);

    switch (code) {
    case 1:
        return PrintText(doc, kTextFan) + description;
    case 2:
        return PrintText(doc, kTextDate) + QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    case 3:
        return PrintText(doc, kTextCustomer) + doc.m_strTexts[ProjectFields::m_strCliente];
    case 4:
        return PrintText(doc, kTextPhone) + doc.m_strTexts[ProjectFields::m_strTelefono];
    case 8:
        return FanValueLimits::DiameterMm(slot(FMR_DIAMETER)) ? asType(FMR_DIAMETER, kLength) : QString();
    case 9:
        return TipClearanceText(tipIndex);
    case 10:
        return DescriptionField(description, 3);
    case 11: {
        // No lone degree sign for a description without a blade angle.
        const QString angle = DescriptionField(description, 2);
        return angle.isEmpty() ? angle : angle + QStringLiteral("°");
    }
    case 12:
        return fanSpeed ? asType(FMR_SPEED, kSpeed) : QString();
    case 13:
        return DescriptionField(description, 4);
    case 14:
        return DescriptionField(description, 1);
    case 18:
        return FormatNumber(ToPrintUnit(doc, pt - pd, kPressure), false);
    case 26:
        return FormatNumber(slot(FMR_EFFICIENCY) * 100, false);
    case 27:
        return PrintText(doc, Option(doc, "SoundP") == 1 ? kTextSoundPressure : kTextSoundPower) +
               (Option(doc, "DB") == 1 ? QStringLiteral(" [dB(A)]") : QStringLiteral(" [dB]"));
    case 28:
        return FormatNumber(slot(FMR_SOUND_LEVEL), false);
    case 30:
        // Without a total pressure there is no static efficiency to print.
        return pt != 0 ? FormatNumber((pt - pd) / pt * slot(FMR_EFFICIENCY) * 100, false) : QString();
    case 40: {
        const QString materials = fan[FMR_MATERIAL_TEMPERATURES].toString();
        return materials == kIdDescr ? QStringLiteral("N.A.") : materials;
    }
    case 41:
        return TipClearanceMm(tipIndex);
    case 51:
        return PrintText(doc, slot(FMR_INLET_KIND) != 0 ? kTextDuctedInlet : kTextFreeInlet);
    case 100:
        return limitText ? PrintText(doc, *limitText) : QString();
    case 150:
        return workingPoint ? QFormat("%d", ReflectingWalls::Count(doc.m_dWalls)) : QString();
    case 151:
        if (!workingPoint)
            return QString();
        return QStringLiteral("%1 [%2]").arg(
            FormatNumber(doc.m_unitsB.ToDisplayUnit(doc.m_dNoiseDistance, kDistance, false, doc.m_dDensity),
                         false),
            Label(doc, kDistance));
    case 5000: {
        QString note = doc.m_strTexts[ProjectFields::m_strNote];
        if (limitText)
            note += QLatin1Char('\n') + PrintText(doc, *limitText);
        return note;
    }
    case 8007:
        return fanSpeed ? QFormat("%.0f", speed) : QString();
    case 15620:
    case 15621:
        return workingPoint ? PrintText(doc, code) : QString();
    case 80031:
        return PrintText(doc, code).replace(QStringLiteral("[N]"), Bracketed(doc, kForce));
    case 80032:
        return PrintText(doc, code).replace(QStringLiteral("[N*m]"), Bracketed(doc, kTorque));
    case 80033:
    case 80034:
        return PrintText(doc, code).replace(QStringLiteral("[m/s]"), Bracketed(doc, kVelocity));
    default:
        return code >= 8000 && code <= 8048 ? ErpValue(doc, code) : QString();
    }
}

} // namespace

QString GetTemplateValue(CTARVIKDoc& doc, int code, QString& text) {
    text.clear();
    const int cur = CurrentFan(doc);
    if (cur < 0)
        return text;
    if (code >= kFirstFanCode && code <= kLastFanCode)
        text = FanCodeValue(doc, code);
    else if (std::optional<QString> value = TableValue(doc, cur, code))
        text = *value;
    else
        text = SpecialValue(doc, cur, code);
    return text;
}

double GetTableCell(CTARVIKDoc& doc, int quantity, int templateRow, QString& text) {
    text.clear();
    const int cur = CurrentFan(doc);
    // Quantities 8 to 10 have no defined meaning: their cells stay empty.
    if (cur < 0 || doc.m_arrSerie.empty() || quantity < 1 || quantity > 7)
        return 0;
    double value = 0;
    if (!PerformanceTable::Value(doc.m_arrSerie.front(), doc.m_nParamIndex,
                                 doc.m_arrResults[static_cast<size_t>(cur)], quantity, templateRow, value))
        return 0;
    switch (quantity) {
    case 1:
        text = FormatNumber(ToPrintUnit(doc, value, kFlow), false);
        break;
    case 2:
    case 3:
    case 4:
        text = FormatNumber(ToPrintUnit(doc, value, kPressure), true);
        break;
    case 5:
        text = FormatNumber(ToPrintUnit(doc, value, kPower), true);
        break;
    default: // efficiencies in %
        text = FormatNumber(value, true);
        break;
    }
    return value;
}

void AddPrintTemplates(CTARVIKDoc& doc, CPrnGridView& view) {
    const int cur = doc.m_shown.Current();
    if (cur < 0 || static_cast<size_t>(cur) >= doc.m_arrResults.size() ||
        static_cast<size_t>(cur) >= doc.m_arrResultNames.size())
        return;
    const bool scaled = true;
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
