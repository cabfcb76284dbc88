#pragma once

class CGas;

// Absolute pressure of the standard atmosphere at an altitude (m above sea
// level), Pa: 101325 x (288.15 / (288.15 - 0.0065 h)) ^ -5.25588.
double StandardAtmospherePressure(double altitudeM);

// Operating density of humid air, kg/m3 rounded to three decimals: the
// standard atmosphere at the altitude less the inlet depression (Pa), at
// temperature t (degrees C) and relative humidity phi (%), through gas.
double OperatingAirDensity(const CGas& gas, double t, double phi, double altitudeM, double depressionPa);

// The air inputs the density is worked out from, and what the air model
// takes of each. A value outside them gives no density (or one no air can
// have): it is refused and named, never replaced by the density before.
enum class AirInput { None, Temperature, Altitude, Humidity, Pressure };
namespace AirLimits {
// At or below this temperature the gas law gives an infinite or negative
// density.
constexpr double kLowestTemperatureC = -273.0;
// The standard-atmosphere formula is that of its lowest layer (a lapse rate
// of 6.5 K/km), which ends at 11 km; below sea level it holds as deep as
// mines go.
constexpr double kLowestAltitudeM = -5000.0;
constexpr double kHighestAltitudeM = 11000.0;
constexpr double kLowestHumidity = 0.0; // %; the highest is the gas's
// The highest humidity is named to this step, rounded down, so the value
// named is itself possible.
constexpr double kHumidityStep = 0.01; // %

// Every door a temperature (degrees C) or an altitude (m) comes in by takes
// it under these rules: typed, computed or read from a project file.
bool IsPossibleTemperature(double t);
bool IsPossibleAltitude(double altitudeM);
// A density (kg/m3) some gas can have: finite and above 0.
bool IsPossibleDensity(double rho);

// The relative humidity (%) at which the water vapour of air at t would make
// up all of the pressure at the altitude less the inlet depression: humid
// air holds less vapour than its pressure, so a humidity at or above it is
// no air. At 100 degrees C and sea level it is 100 %, at 200 degrees C 6.5 %.
double VapourHumidity(const CGas& gas, double t, double altitudeM, double depressionPa);
// A relative humidity (%) air at t and that pressure can have: from 0 to the
// gas's highest humidity, and below VapourHumidity.
bool IsPossibleHumidity(const CGas& gas, double phi, double t, double altitudeM, double depressionPa);
// The highest relative humidity (%) air at t and that pressure can have, as
// the user is told it: the gas's highest, or the vapour's limit rounded down
// to kHumidityStep below it.
double HighestHumidity(const CGas& gas, double t, double altitudeM, double depressionPa);
} // namespace AirLimits

// The first of temperature, altitude and humidity outside the air model;
// Pressure when the inlet depression leaves no absolute pressure; Humidity
// too when the vapour of that humidity would reach the air's pressure; None
// when a density can be worked out.
AirInput ImpossibleAirInput(const CGas& gas, double t, double phi, double altitudeM, double depressionPa);
