#pragma once

class CGas;

// Absolute pressure of the standard atmosphere at an altitude (m above sea
// level), Pa: 101325 x (288.15 / (288.15 - 0.0065 h)) ^ -5.25588.
double StandardAtmospherePressure(double altitudeM);

// Operating density of humid air, kg/m3 rounded to three decimals: the
// standard atmosphere at the altitude less the inlet depression (Pa), at
// temperature t (degrees C) and relative humidity phi (%), through gas.
double OperatingAirDensity(const CGas& gas, double t, double phi, double altitudeM, double depressionPa);
