#include "document/ProjectValueCheck.h"

#include "document/NoiseDistance.h"
#include "document/ProjectFields.h"
#include "fandata/Language.h"
#include "fandata/ReflectingWalls.h"

#include <QDir>
#include <cmath>

namespace {

constexpr int kTextValuesReset = 190501;

struct CheckedValue {
    double ProjectFields::*field; // null for a limit
    int limit;                    // index into m_dLimits when field is null
    bool (*possible)(double);
    ResetValue name;
};

bool Finite(double v) {
    return std::isfinite(v);
}

bool WallsChoice(double v) {
    return ReflectingWalls::Choice(v).has_value();
}

// The numbers of a project the program reads, in the file's order.
constexpr CheckedValue kChecked[] = {
    {&ProjectFields::m_dPressure, 0, Finite, {190510, "duty pressure"}},
    {&ProjectFields::m_dFlow, 0, Finite, {190511, "duty flow"}},
    {&ProjectFields::m_dDepressione, 0, Finite, {190512, "inlet depression"}},
    {&ProjectFields::m_dPerditeAggiuntive, 0, Finite, {190513, "additional losses"}},
    {&ProjectFields::m_dTemperature, 0, Finite, {190514, "temperature"}},
    {&ProjectFields::m_dAltitude, 0, Finite, {190515, "altitude"}},
    {&ProjectFields::m_dDesignTemperature, 0, Finite, {190516, "design temperature"}},
    {&ProjectFields::m_dDensity, 0, Finite, {190517, "density"}},
    {&ProjectFields::m_dOperatingDensity, 0, Finite, {190518, "operating density"}},
    {&ProjectFields::m_dHumidity, 0, Finite, {190519, "relative humidity"}},
    {nullptr, 0, Finite, {190520, "selection limits: minimum fan efficiency"}},
    {nullptr, 1, Finite, {190521, "selection limits: maximum shaft power"}},
    {nullptr, 2, Finite, {190522, "selection limits: maximum diameter"}},
    {nullptr, 3, Finite, {190523, "selection limits: maximum tip speed"}},
    {nullptr, 4, Finite, {190524, "selection limits: maximum speed"}},
    {nullptr, 5, Finite, {190525, "selection limits: minimum speed"}},
    {nullptr, 6, Finite, {190526, "selection limits: maximum sound level"}},
    {&ProjectFields::m_dDiameter, 0, Finite, {190527, "requested diameter"}},
    {&ProjectFields::m_dRpm, 0, Finite, {190528, "requested speed"}},
    {&ProjectFields::m_dNoiseDistance, 0, NoiseDistance::IsPossible, {190529, "sound-pressure distance"}},
    {&ProjectFields::m_dWalls, 0, WallsChoice, {190530, "reflecting walls"}},
};

double& ValueOf(ProjectFields& f, const CheckedValue& c) {
    return c.field ? f.*c.field : f.m_dLimits[c.limit];
}

} // namespace

std::vector<ResetValue> ResetImpossibleValues(ProjectFields& fields) {
    std::vector<ResetValue> reset;
    ProjectFields fresh;
    for (const CheckedValue& c : kChecked) {
        double& value = ValueOf(fields, c);
        if (c.possible(value))
            continue;
        value = ValueOf(fresh, c);
        reset.push_back(c.name);
    }
    return reset;
}

QString ResetValuesMessage(const CLanguage* language, const QString& path,
                           const std::vector<ResetValue>& reset) {
    QString text = TextOrEnglish(language, kTextValuesReset,
                                 "The project %1 held values no project can hold. They were set to the "
                                 "values of a new project; check them before the next selection:")
                       .arg(QDir::toNativeSeparators(path));
    for (const ResetValue& r : reset)
        text += QStringLiteral("\n- ") + TextOrEnglish(language, r.textId, r.english);
    return text;
}
