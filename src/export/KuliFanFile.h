#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <array>

// The values of a KULI fan file (NDF data-file format), already formatted
// where the file shows display units.
struct KuliFanValues {
    static constexpr int kTableLines = 15;

    double diameter = 0;     // mm
    int hubNumber = 0;       // number before the "-" of the hub geometry
    int bladeCount = 0;      // number after it
    int bladeAngle = 0;      // from the fan's description
    double speed = 0;        // rpm
    double pressureHpa = 0;  // ambient pressure at the fan's altitude
    double humidity = 0;     // %
    QString temperatureText; // in the display unit
    QString temperatureUnit;
    QString flowUnit;
    QString pressureUnit;
    QString powerUnit;
    // Flow, static pressure difference and drive power of each line, as text.
    std::array<std::array<QString, 3>, kTableLines> table;
};

namespace KuliFanFile {

// The name the save dialog proposes: diameter rounded, hub number, blade
// count, blade angle.
QString ProposedFileName(const KuliFanValues& values);

// Ambient pressure (hPa) of the standard atmosphere at altitude m.
double AmbientPressureHpa(double altitude);

// The hub number and the blade count of a hub-geometry text "a-b"; without
// "-" the hub number is 0 and the whole text is the blade count.
void ParseGeometry(const QString& geometry, int& hubNumber, int& bladeCount);

// The blade angle: the two characters beginning two places after the
// description's second "/".
int ParseBladeAngle(const QString& description);

// The date text of the file header, e.g. "Wed Dec 16 14:25:59 2026".
QString DateText(const QDateTime& when);

// The file's text with "\n" line ends (no line feed after the last line).
QString Text(const KuliFanValues& values, const QString& dateText, const QString& filePath);

// The bytes written to disk: Windows-1252, CR LF line ends.
QByteArray FileBytes(const QString& text);

// The two sample history records that close every file.
extern const char* const kHistorySample1;
extern const char* const kHistorySample2;

} // namespace KuliFanFile
