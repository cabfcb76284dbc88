#include "export/KuliFanFile.h"

#include "fandata/FanValueLimits.h"
#include "platform/Format.h"
#include "platform/Windows1252.h"

#include <QDateTime>
#include <QLocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace KuliFanFile {

// History records as KULI writes them (date, user, workstation@file, empty);
// fixed samples of this build.
const char* const kHistorySample1 =
    "'mercoledì 4 marzo 2015 "
    "10.12.31'\t'progettazione'\t'UT-STAZIONE01@C:\\KULI\\Ventole\\campione.kuliMfan'\t''";
const char* const kHistorySample2 =
    "'giovedì 5 marzo 2015 "
    "16.40.02'\t'progettazione'\t'UT-STAZIONE01@C:\\KULI\\Ventole\\campione.kuliMfan'\t''";

namespace {

// The leading integer of a text as C's atoi reads it (blanks, sign, digits);
// 0 when there is none.
int LeadingInt(const QString& text) {
    const QByteArray bytes = text.toLatin1();
    return std::atoi(bytes.constData());
}

QString Separator() {
    return QStringLiteral("$ ") + QString(72, QLatin1Char('-'));
}

QString KeyLine(const char* key, const QString& value) {
    return QString::fromLatin1(key).leftJustified(29, QLatin1Char(' ')) + QStringLiteral("= ") + value;
}

// The speed with no decimals; empty for a speed no fan turns at.
QString SpeedText(double rpm) {
    return FanValueLimits::IsFanSpeed(rpm) ? QFormat("%.0f", rpm) : QString();
}

} // namespace

QString ProposedFileName(const KuliFanValues& v) {
    const QString rest = QFormat("%d %d %d Selvadon.kuliMfan", v.hubNumber, v.bladeCount, v.bladeAngle);
    // A diameter no fan has is left out rather than written with 300 digits.
    if (!FanValueLimits::DiameterMm(v.diameter))
        return rest;
    return QFormat("%.0f ", v.diameter) + rest;
}

double AmbientPressureHpa(double h) {
    return std::pow(288.15 / (288.15 - h * 0.0065), -5.25588) * 101325 / 100;
}

void ParseGeometry(const QString& geometry, int& hubNumber, int& bladeCount) {
    const qsizetype dash = geometry.indexOf(QLatin1Char('-'));
    if (dash < 0) {
        hubNumber = 0;
        bladeCount = static_cast<int16_t>(LeadingInt(geometry));
        return;
    }
    // Hub codes may carry a letter prefix ("H3-8"): the hub number is the
    // number that follows it.
    QString hub = geometry.left(dash).trimmed();
    while (!hub.isEmpty() && hub.front().isLetter())
        hub.remove(0, 1);
    hubNumber = static_cast<int16_t>(LeadingInt(hub));
    bladeCount = static_cast<int16_t>(LeadingInt(geometry.mid(dash + 1)));
}

int ParseBladeAngle(const QString& description) {
    const qsizetype first = description.indexOf(QLatin1Char('/'));
    const qsizetype second = description.indexOf(QLatin1Char('/'), first + 2);
    const qsizetype start = second + 2;
    if (start < 0 || start >= description.size())
        return 0;
    return LeadingInt(description.mid(start, 2));
}

QString DateText(const QDateTime& when) {
    return QLocale::c().toString(when, QStringLiteral("ddd MMM dd HH:mm:ss yyyy"));
}

QString Text(const KuliFanValues& v, const QString& date, const QString& path) {
    const QString sep = Separator();
    const QString empty = QStringLiteral("''");
    const QString null = QStringLiteral("null");
    QStringList l;
    l << sep << sep << QStringLiteral("$ NDFWrite Generated Data File, Format Version 2.00")
      << QStringLiteral("$ --- DO NOT EDIT --") << QStringLiteral("$ Build : ") + date;

    l << QStringLiteral("[_NDF_CREATE_DATE]")
      << KeyLine("_CREATE_DATE_0", QLatin1Char('"') + date + QLatin1Char('"'))
      << KeyLine("_THIS_FILE", QLatin1Char('\'') + path + QLatin1Char('\''));
    l << sep << sep << QStringLiteral("$") << sep;

    l << QStringLiteral("[DATEN_INFO]") << KeyLine("SCS_VERSION_ID", QStringLiteral("70002"))
      << KeyLine("DATEN_VOLLSTAENDIG", QStringLiteral("1")) << sep;

    l << QStringLiteral("[MECHLUEFTER]") << KeyLine("BEARBEITER", empty)
      << KeyLine("DATUM", QLatin1Char('\'') + date + QLatin1Char('\''));
    for (const char* key :
         {"BEMERKUNG", "MEMO", "TYP", "HERSTELLER", "BAUREIHE", "SACHNUMMER", "MESSDATENFILE"})
        l << KeyLine(key, empty);

    const std::optional<int> diameter = FanValueLimits::DiameterMm(v.diameter);
    l << KeyLine("AUSSENDURCHM", diameter ? QFormat("'%d'", *diameter) : empty)
      << KeyLine("BLATTBREITE", null) << KeyLine("BLATTANZAHL", QString::number(v.bladeCount));
    l << KeyLine("AUSSEN_MEDIUM", QStringLiteral("'{K:air_b};{p=") + QFormat("%.0f", v.pressureHpa) +
                                      QStringLiteral(" [hPa];t=") + v.temperatureText + QStringLiteral(" [") +
                                      v.temperatureUnit + QStringLiteral("];Humidity=") +
                                      QFormat("%.0f", v.humidity) + QStringLiteral(" [%]}'"));
    for (const char* key :
         {"NABENDURCHM",         "NABENTIEFE",         "UEBERSTAND",          "SPALTBREITE",
          "ABST_Z_PRALLPLATTE",  "B_KUEHLER",          "H_KUEHLER",           "EY_KUEHLER",
          "EZ_KUEHLER",          "X_KUEHLER",          "FILTER_DZ_ABSOLUT",   "FILTER_DZ_RELATIV",
          "FILTER_ETA_ABSOLUT",  "FILTER_ETA_RELATIV", "ZIELDREHZAHL",        "DURCHLAEUFE",
          "ORDNUNG_DZ",          "ORDNUNG_ETA",        "DREHZAHL_SPEZIFISCH", "NUTZE_REG_DATEN",
          "REGRESSION_EXISTIERT"})
        l << KeyLine(key, null);

    l << sep << QStringLiteral("(LUEFTER_DREHZAHL_KENNL)") << KeyLine("K_LUFT_EIN_TEMP", v.temperatureText)
      << KeyLine("K_LUFT_EIN_DRUCK", QFormat("%.0f", v.pressureHpa)) << KeyLine("MISCHVERH_AUSSEN", null)
      << KeyLine("EH_KL_DURCHS", QLatin1Char('\'') + v.flowUnit + QLatin1Char('\''))
      << KeyLine("EH_DRUCKDIFF", QLatin1Char('\'') + v.pressureUnit + QLatin1Char('\''))
      << KeyLine("EH_LEISTUNG", QLatin1Char('\'') + v.powerUnit + QLatin1Char('\''))
      << KeyLine("LUEFTERDREHZAHL", SpeedText(v.speed));

    l << QStringLiteral("{LUFTDURCHSATZ DRUCKDIFFERENZ ANTR_LEISTUNG LUEFTERDRZ_PROT}");
    for (const auto& line : v.table)
        l << line[0] + QStringLiteral("        ") + line[1] + QStringLiteral("       ") + line[2] +
                 QStringLiteral("         ") + SpeedText(v.speed);

    l << QString::fromUtf8(kHistorySample1) << sep
      << QStringLiteral("'") + date + QStringLiteral("'   ''   '") + path + QStringLiteral("'")
      << QString::fromUtf8(kHistorySample2);
    return l.join(QLatin1Char('\n'));
}

QByteArray FileBytes(const QString& text) {
    QString crlf = text;
    crlf.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return EncodeWindows1252(crlf);
}

} // namespace KuliFanFile
