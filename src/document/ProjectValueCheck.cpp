#include "document/ProjectValueCheck.h"

#include "document/AirDensity.h"
#include "document/NoiseDistance.h"
#include "document/ProjectFields.h"
#include "document/SelectionLimits.h"
#include "document/SelectionStart.h"
#include "fandata/Gas.h"
#include "fandata/Language.h"
#include "fandata/QuantityType.h"
#include "fandata/ReflectingWalls.h"
#include "fandata/UnitTable.h"

#include <QDir>
#include <cmath>

namespace {

constexpr int kTextValuesReset = 190501;

static_assert(SelectionLimits::kCount == ProjectFields::kLimits);

// What a rule may look at besides the value: the project as checked so far
// (every value before it in the file already holds) and the unit the inlet
// depression is held in.
struct CheckContext {
    const ProjectFields& fields;
    double depressionPaPerUnit;
};

struct CheckedValue {
    double ProjectFields::*field; // null for a limit
    int limit;                    // index into m_dLimits when field is null
    bool (*possible)(const CheckContext&, double);
    ResetValue name;
};

bool Finite(const CheckContext&, double v) {
    return std::isfinite(v);
}

// A duty or size as CALCOLA takes one typed: a number, not below 0.
bool NotNegative(const CheckContext&, double v) {
    return v >= 0 && std::isfinite(v);
}

bool Temperature(const CheckContext&, double v) {
    return AirLimits::IsPossibleTemperature(v);
}

bool Altitude(const CheckContext&, double v) {
    return AirLimits::IsPossibleAltitude(v);
}

bool Density(const CheckContext&, double v) {
    return AirLimits::IsPossibleDensity(v);
}

// The altitude the project has once it is checked: the depression comes
// before it in the file.
double CheckedAltitude(const ProjectFields& f) {
    return AirLimits::IsPossibleAltitude(f.m_dAltitude) ? f.m_dAltitude : ProjectFields().m_dAltitude;
}

// The depression leaves the air some pressure.
bool Depression(const CheckContext& c, double v) {
    return std::isfinite(v) &&
           StandardAtmospherePressure(CheckedAltitude(c.fields)) - v * c.depressionPaPerUnit > 0;
}

// The vapour of the humidity stays below the pressure of the project's air.
bool Humidity(const CheckContext& c, double v) {
    const ProjectFields& f = c.fields;
    const CGas air;
    return AirLimits::IsPossibleHumidity(air, v, f.m_dTemperature, f.m_dAltitude,
                                         f.m_dDepressione * c.depressionPaPerUnit);
}

template <int Slot> bool Limit(const CheckContext&, double v) {
    return SelectionLimits::IsPossible(Slot, v);
}

bool Distance(const CheckContext&, double v) {
    return NoiseDistance::IsPossible(v);
}

bool WallsChoice(const CheckContext&, double v) {
    return ReflectingWalls::Choice(v).has_value();
}

// The numbers of a project the program reads, in the file's order, each
// with the rule its typed twin is held to.
constexpr CheckedValue kChecked[] = {
    {&ProjectFields::m_dPressure, 0, NotNegative, {190510, "duty pressure"}},
    {&ProjectFields::m_dFlow, 0, NotNegative, {190511, "duty flow"}},
    {&ProjectFields::m_dDepressione, 0, Depression, {190512, "inlet depression"}},
    {&ProjectFields::m_dPerditeAggiuntive, 0, Finite, {190513, "additional losses"}},
    {&ProjectFields::m_dTemperature, 0, Temperature, {190514, "temperature"}},
    {&ProjectFields::m_dAltitude, 0, Altitude, {190515, "altitude"}},
    {&ProjectFields::m_dDesignTemperature, 0, Temperature, {190516, "design temperature"}},
    {&ProjectFields::m_dDensity, 0, Density, {190517, "density"}},
    {&ProjectFields::m_dOperatingDensity, 0, Density, {190518, "operating density"}},
    {&ProjectFields::m_dHumidity, 0, Humidity, {190519, "relative humidity"}},
    {nullptr, 0, Limit<0>, {190520, "selection limits: minimum fan efficiency"}},
    {nullptr, 1, Limit<1>, {190521, "selection limits: maximum shaft power"}},
    {nullptr, 2, Limit<2>, {190522, "selection limits: maximum diameter"}},
    {nullptr, 3, Limit<3>, {190523, "selection limits: maximum tip speed"}},
    {nullptr, 4, Limit<4>, {190524, "selection limits: maximum speed"}},
    {nullptr, 5, Limit<5>, {190525, "selection limits: minimum speed"}},
    {nullptr, 6, Limit<6>, {190526, "selection limits: maximum sound level"}},
    {&ProjectFields::m_dDiameter, 0, NotNegative, {190527, "requested diameter"}},
    {&ProjectFields::m_dRpm, 0, NotNegative, {190528, "requested speed"}},
    {&ProjectFields::m_dNoiseDistance, 0, Distance, {190529, "sound-pressure distance"}},
    {&ProjectFields::m_dWalls, 0, WallsChoice, {190530, "reflecting walls"}},
};

double& ValueOf(ProjectFields& f, const CheckedValue& c) {
    return c.field ? f.*c.field : f.m_dLimits[c.limit];
}

// Pa per unit of the project's pressure unit, in which the inlet depression
// is held; 1 without a units table.
double DepressionPaPerUnit(const ProjectFields& f, CAdoConnection* units) {
    if (!units || f.m_nUnitPressure == CSelectionStart::kPressureUnitPa)
        return 1;
    UnitTable table;
    table.SetUnit(units, Quantity::Pressure, f.m_nUnitPressure);
    const double factor = table.Unit(Quantity::Pressure).dEquivalentValue;
    return std::isfinite(factor) && factor > 0 ? factor : 1;
}

} // namespace

std::vector<ResetValue> ResetImpossibleValues(ProjectFields& fields, CAdoConnection* units) {
    std::vector<ResetValue> reset;
    ProjectFields fresh;
    const CheckContext context{fields, DepressionPaPerUnit(fields, units)};
    for (const CheckedValue& c : kChecked) {
        double& value = ValueOf(fields, c);
        if (c.possible(context, value))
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
