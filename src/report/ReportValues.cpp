#include "report/ReportValues.h"

#include "document/FormatResultValue.h"
#include "document/TARVIKDoc.h"
#include "fandata/FanValueLimits.h"
#include "fandata/Language.h"
#include "fandata/NumberFormat.h"
#include "fandata/PerformanceTable.h"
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

} // namespace

QString GetTemplateValue(CTARVIKDoc& doc, int code, QString& text) {
    text.clear();
    const int cur = CurrentFan(doc);
    if (cur < 0)
        return text;
    const FANMULTIRESULT& fan = doc.m_arrResults[static_cast<size_t>(cur)];
    auto slot = [&](int s) { return fan[s].toDouble(); };
    auto asType = [&](int s, int type) {
        QString t;
        return FormatResultValue(doc, t, cur, s, type);
    };
    auto converted = [&](double v, int type) { return FormatNumber(ToPrintUnit(doc, v, type), false); };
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

    if (code >= kFirstFanCode && code <= kLastFanCode) {
        const int i = code - kFirstFanCode;
        if (static_cast<size_t>(i) < doc.m_arrResults.size() &&
            doc.m_arrResults[static_cast<size_t>(i)][FMR_PLOTTED].toDouble() != 0) {
            if (static_cast<size_t>(i) < doc.m_arrResultNames.size())
                text = doc.m_arrResultNames[static_cast<size_t>(i)];
            doc.m_wCurResult = static_cast<uint16_t>(i);
        }
        return text;
    }
    if (code >= 8000 && code <= 8048) {
        if (code != 8007)
            text = ErpValue(doc, code);
        else if (fanSpeed)
            text = QFormat("%.0f", speed);
        return text;
    }

    switch (code) {
    case 1:
        text = PrintText(doc, kTextFan) + description;
        break;
    case 2:
        text = PrintText(doc, kTextDate) + QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
        break;
    case 3:
        text = PrintText(doc, kTextCustomer) + doc.m_strTexts[ProjectFields::m_strCliente];
        break;
    case 4:
        text = PrintText(doc, kTextPhone) + doc.m_strTexts[ProjectFields::m_strTelefono];
        break;
    case 5:
        text = asType(FMR_DENSITY, kDensity);
        break;
    case 6:
        text = asType(FMR_TEMPERATURE, kTemperature);
        break;
    case 7:
        text = asType(FMR_ALTITUDE, kAltitude);
        break;
    case 8:
        if (FanValueLimits::DiameterMm(slot(FMR_DIAMETER)))
            text = asType(FMR_DIAMETER, kLength);
        break;
    case 9:
        text = TipClearanceText(tipIndex);
        break;
    case 10:
        text = DescriptionField(description, 3);
        break;
    case 11:
        text = DescriptionField(description, 2);
        if (!text.isEmpty())
            text += QStringLiteral("°");
        break;
    case 12:
        if (fanSpeed)
            text = asType(FMR_SPEED, kSpeed);
        break;
    case 13:
        text = DescriptionField(description, 4);
        break;
    case 14:
        text = DescriptionField(description, 1);
        break;
    case 15:
        text = Caption(doc, kTextFlow, kFlow);
        break;
    case 16:
        text = asType(FMR_FLOW, kFlow);
        break;
    case 17:
        text = Caption(doc, kTextStatic, kPressure);
        break;
    case 18:
        text = converted(pt - pd, kPressure);
        break;
    case 19:
        text = Caption(doc, kTextDynamic, kPressure);
        break;
    case 20:
        text = asType(FMR_DYNAMIC_PRESSURE, kPressure);
        break;
    case 21:
        text = Caption(doc, kTextTotal, kPressure);
        break;
    case 22:
        text = asType(FMR_TOTAL_PRESSURE, kPressure);
        break;
    case 23:
        text = Caption(doc, kTextPower, kPower);
        break;
    case 24:
        text = asType(FMR_SHAFT_POWER, kPower);
        break;
    case 25:
        text = PrintText(doc, kTextEfficiency);
        break;
    case 26:
        text = FormatNumber(slot(FMR_EFFICIENCY) * 100, false);
        break;
    case 27:
        text = PrintText(doc, Option(doc, "SoundP") == 1 ? kTextSoundPressure : kTextSoundPower) +
               (Option(doc, "DB") == 1 ? QStringLiteral(" [dB(A)]") : QStringLiteral(" [dB]"));
        break;
    case 28:
        text = FormatNumber(slot(FMR_SOUND_LEVEL), false);
        break;
    case 29:
        text = PrintText(doc, kTextStaticEfficiency);
        break;
    case 30:
        // Without a total pressure there is no static efficiency to print.
        if (pt != 0)
            text = FormatNumber((pt - pd) / pt * slot(FMR_EFFICIENCY) * 100, false);
        break;
    case 31:
        text = asType(FMR_AXIAL_THRUST, kForce);
        break;
    case 32:
        text = asType(FMR_TORQUE, kTorque);
        break;
    case 33:
        text = asType(FMR_PERIPHERAL_SPEED, kVelocity);
        break;
    case 34:
        text = asType(FMR_AXIAL_VELOCITY, kVelocity);
        break;
    case 35:
        text = asType(FMR_THRUST_PER_BLADE, kForce);
        break;
    case 36:
        text = asType(FMR_POWER_PER_BLADE, kPower);
        break;
    case 37:
        text = asType(FMR_MAX_DIAMETER, kLength);
        break;
    case 38:
        text = asType(FMR_MAX_POWER, kPower);
        break;
    case 39:
        text = asType(FMR_PERIPHERAL_SPEED_LIMIT, kVelocity);
        break;
    case 40: {
        const QString materials = fan[FMR_MATERIAL_TEMPERATURES].toString();
        text = materials == kIdDescr ? QStringLiteral("N.A.") : materials;
        break;
    }
    case 41:
        text = TipClearanceMm(tipIndex);
        break;
    case 51:
        text = PrintText(doc, slot(FMR_INLET_KIND) != 0 ? kTextDuctedInlet : kTextFreeInlet);
        break;
    case 100:
        if (limitText)
            text = PrintText(doc, *limitText);
        break;
    case 150:
        if (workingPoint)
            text = QFormat("%.0f", doc.m_dWalls);
        break;
    case 151:
        if (workingPoint)
            text = QStringLiteral("%1 [%2]").arg(
                FormatNumber(
                    doc.m_unitsB.ToDisplayUnit(doc.m_dNoiseDistance, kDistance, true, doc.m_dDensity), false),
                Label(doc, kDistance));
        break;
    case 560:
        text = Label(doc, kFlow);
        break;
    case 561:
        text = Label(doc, kPressure);
        break;
    case 562:
        text = Label(doc, kPower);
        break;
    case 563:
        text = Bracketed(doc, kVelocity);
        break;
    case 564:
        text = Bracketed(doc, kTorque);
        break;
    case 565:
        text = Bracketed(doc, kForce);
        break;
    case 566:
        text = QLatin1Char('[') + Label(doc, kForce) + QStringLiteral("/blade]");
        break;
    case 567:
        text = QLatin1Char('[') + Label(doc, kPower) + QStringLiteral("/blade]");
        break;
    case 568:
        text = Bracketed(doc, kPower);
        break;
    case 569:
        text = Bracketed(doc, kTemperature);
        break;
    case 570:
        text = Bracketed(doc, kLength);
        break;
    case 1005:
        text = Bracketed(doc, kDensity);
        break;
    case 1006:
        text = Bracketed(doc, kTemperature);
        break;
    case 1007:
        text = Bracketed(doc, kAltitude);
        break;
    case 1008:
        text = Bracketed(doc, kLength);
        break;
    case 1009:
        text = Bracketed(doc, kSpeed);
        break;
    case 5000:
        text = doc.m_strTexts[ProjectFields::m_strNote];
        if (limitText)
            text += QLatin1Char('\n') + PrintText(doc, *limitText);
        break;
    case 15620:
    case 15621:
        if (workingPoint)
            text = PrintText(doc, code);
        break;
    case 80031:
        text = PrintText(doc, code).replace(QStringLiteral("[N]"), Bracketed(doc, kForce));
        break;
    case 80032:
        text = PrintText(doc, code).replace(QStringLiteral("[N*m]"), Bracketed(doc, kTorque));
        break;
    case 80033:
    case 80034:
        text = PrintText(doc, code).replace(QStringLiteral("[m/s]"), Bracketed(doc, kVelocity));
        break;
    default:
        break;
    }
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
