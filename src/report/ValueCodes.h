#pragma once

#include <algorithm>
#include <iterator>

// The value codes of the report templates: a "/vN" cell prints the value of
// code N for the current compared fan (ReportValues). This is the one list
// of them; a template code missing here prints nothing.
enum class ValueCode : int {
    // Header of a fan's sheets.
    FanTitle = 1, // "Fan: " and the description
    Date = 2,
    Customer = 3,
    Phone = 4,
    // Air and impeller.
    Density = 5,
    Temperature = 6,
    Altitude = 7,
    Diameter = 8,
    TipClearance = 9, // "0.5", "1.0" or "1.5" for indexes 0 to 2
    // Fields of the description "model/ hub/ angle/ series/ material".
    Series = 10,
    BladeAngle = 11,
    Speed = 12,
    BladeMaterial = 13,
    Hub = 14,
    // Working point: a caption with its unit, then the value.
    FlowCaption = 15,
    Flow = 16,
    StaticPressureCaption = 17,
    StaticPressure = 18,
    DynamicPressureCaption = 19,
    DynamicPressure = 20,
    TotalPressureCaption = 21,
    TotalPressure = 22,
    ShaftPowerCaption = 23,
    ShaftPower = 24,
    EfficiencyCaption = 25,
    Efficiency = 26,   // %
    SoundCaption = 27, // sound power or pressure, dB or dB(A), as the options say
    SoundLevel = 28,
    StaticEfficiencyCaption = 29,
    StaticEfficiency = 30, // %
    // Data sheet.
    AxialThrust = 31,
    Torque = 32,
    PeripheralSpeed = 33,
    AxialVelocity = 34,
    ThrustPerBlade = 35,
    PowerPerBlade = 36,
    MaxDiameter = 37,
    MaxPower = 38,
    PeripheralSpeedLimit = 39,
    MaterialTemperatures = 40,
    TipClearanceMm = 41, // "%.1f" of any index
    Inlet = 51,
    LimitText = 100, // the text that names the limit the fan reached
    // Noise.
    ReflectingWalls = 150,
    NoiseDistance = 151,
    // Unit labels: plain, in brackets or per blade.
    FlowUnit = 560,
    PressureUnit = 561,
    PowerUnit = 562,
    VelocityUnit = 563,
    TorqueUnit = 564,
    ForceUnit = 565,
    ForcePerBladeUnit = 566,
    PowerPerBladeUnit = 567,
    MaxPowerUnit = 568,
    TemperatureUnit = 569,
    LengthUnit = 570,
    DensityUnit = 1005,
    AirTemperatureUnit = 1006,
    AltitudeUnit = 1007,
    DiameterUnit = 1008,
    SpeedUnit = 1009,
    Note = 5000, // the project's note and the limit text
    // ErP sheet.
    ErpEfficiency = 8000,
    ErpCategory = 8001,
    ErpEfficiencyCaption = 8002,
    ErpGrade = 8003,
    ErpBestFlow = 8004, // m3/s
    ErpBestPressure = 8005,
    ErpBestPower = 8006,
    ErpSpeed = 8007,
    ErpYear = 8008,
    ErpManufacturer = 8009,
    ErpModel = 8010,
    ErpSpeedDrive = 8043,
    ErpCompliance = 8047,
    ErpVerdict = 8048,
    // Compared fans 1 to 15, one per curve colour of the comparison sheet:
    // the code makes that fan current and prints its description.
    FirstFan = 10001,
    LastFan = 10015,
    // Captions shown only for a fan with a working point.
    WorkingPointCaption = 15620,
    DistanceCaption = 15621,
    // Data-sheet captions whose unit follows the printing units.
    AxialThrustCaption = 80031,
    TorqueCaption = 80032,
    PeripheralSpeedCaption = 80033,
    AxialVelocityCaption = 80034,
};

// Every code above, in increasing order; the compared fans as their first
// and last code. A code added to the enum goes here too (a test reads the
// enum and finds each of its codes in this list).
inline constexpr ValueCode kValueCodes[] = {
    ValueCode::FanTitle,
    ValueCode::Date,
    ValueCode::Customer,
    ValueCode::Phone,
    ValueCode::Density,
    ValueCode::Temperature,
    ValueCode::Altitude,
    ValueCode::Diameter,
    ValueCode::TipClearance,
    ValueCode::Series,
    ValueCode::BladeAngle,
    ValueCode::Speed,
    ValueCode::BladeMaterial,
    ValueCode::Hub,
    ValueCode::FlowCaption,
    ValueCode::Flow,
    ValueCode::StaticPressureCaption,
    ValueCode::StaticPressure,
    ValueCode::DynamicPressureCaption,
    ValueCode::DynamicPressure,
    ValueCode::TotalPressureCaption,
    ValueCode::TotalPressure,
    ValueCode::ShaftPowerCaption,
    ValueCode::ShaftPower,
    ValueCode::EfficiencyCaption,
    ValueCode::Efficiency,
    ValueCode::SoundCaption,
    ValueCode::SoundLevel,
    ValueCode::StaticEfficiencyCaption,
    ValueCode::StaticEfficiency,
    ValueCode::AxialThrust,
    ValueCode::Torque,
    ValueCode::PeripheralSpeed,
    ValueCode::AxialVelocity,
    ValueCode::ThrustPerBlade,
    ValueCode::PowerPerBlade,
    ValueCode::MaxDiameter,
    ValueCode::MaxPower,
    ValueCode::PeripheralSpeedLimit,
    ValueCode::MaterialTemperatures,
    ValueCode::TipClearanceMm,
    ValueCode::Inlet,
    ValueCode::LimitText,
    ValueCode::ReflectingWalls,
    ValueCode::NoiseDistance,
    ValueCode::FlowUnit,
    ValueCode::PressureUnit,
    ValueCode::PowerUnit,
    ValueCode::VelocityUnit,
    ValueCode::TorqueUnit,
    ValueCode::ForceUnit,
    ValueCode::ForcePerBladeUnit,
    ValueCode::PowerPerBladeUnit,
    ValueCode::MaxPowerUnit,
    ValueCode::TemperatureUnit,
    ValueCode::LengthUnit,
    ValueCode::DensityUnit,
    ValueCode::AirTemperatureUnit,
    ValueCode::AltitudeUnit,
    ValueCode::DiameterUnit,
    ValueCode::SpeedUnit,
    ValueCode::Note,
    ValueCode::ErpEfficiency,
    ValueCode::ErpCategory,
    ValueCode::ErpEfficiencyCaption,
    ValueCode::ErpGrade,
    ValueCode::ErpBestFlow,
    ValueCode::ErpBestPressure,
    ValueCode::ErpBestPower,
    ValueCode::ErpSpeed,
    ValueCode::ErpYear,
    ValueCode::ErpManufacturer,
    ValueCode::ErpModel,
    ValueCode::ErpSpeedDrive,
    ValueCode::ErpCompliance,
    ValueCode::ErpVerdict,
    ValueCode::FirstFan,
    ValueCode::LastFan,
    ValueCode::WorkingPointCaption,
    ValueCode::DistanceCaption,
    ValueCode::AxialThrustCaption,
    ValueCode::TorqueCaption,
    ValueCode::PeripheralSpeedCaption,
    ValueCode::AxialVelocityCaption,
};
static_assert(std::is_sorted(std::begin(kValueCodes), std::end(kValueCodes)) &&
                  std::adjacent_find(std::begin(kValueCodes), std::end(kValueCodes)) == std::end(kValueCodes),
              "value codes listed once each, in increasing order");

constexpr bool IsFanCode(int code) {
    return code >= static_cast<int>(ValueCode::FirstFan) && code <= static_cast<int>(ValueCode::LastFan);
}

// Whether a template's "/vN" names a value.
constexpr bool IsValueCode(int code) {
    return IsFanCode(code) ||
           std::binary_search(std::begin(kValueCodes), std::end(kValueCodes), static_cast<ValueCode>(code));
}
