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
} // namespace AirLimits

// The first of temperature, altitude and humidity outside the air model;
// Pressure when the inlet depression leaves no absolute pressure; None when
// a density can be worked out.
AirInput ImpossibleAirInput(const CGas& gas, double t, double phi, double altitudeM, double depressionPa);
