#pragma once

// Quantities worked out from a fan's values the same way wherever they are
// shown or printed.

// Static efficiency from the total efficiency: efficiency x static / total
// pressure (any consistent units); 0 when the total pressure is 0.
double StaticEfficiency(double totalEfficiency, double staticPressure, double totalPressure);

// Blade tip speed in m/s of an impeller of diameterMm turning at rpm.
double TipSpeed(double diameterMm, double rpm);
