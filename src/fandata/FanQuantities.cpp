/*
 * Static efficiency and blade tip speed from basic fan values.
 */
#include "fandata/FanQuantities.h"

#include "fandata/VentolaCentrifuga.h"

double StaticEfficiency(double totalEfficiency, double staticPressure, double totalPressure) {
    return totalPressure != 0 ? totalEfficiency * (staticPressure / totalPressure) : 0.0;
}

// Example: 1000 mm at 1450 rpm gives about 75.9 m/s.
double TipSpeed(double diameterMm, double rpm) {
    return diameterMm * kEnginePi * rpm / 60000.0;
}
