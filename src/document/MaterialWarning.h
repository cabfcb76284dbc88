#pragma once

#include "fandata/CatalogueLists.h"

// The blade material's limits for a fan at a temperature: the warning text
// id, or 0 when the fan is within them. The temperature (degrees C) must lie
// in the material's range; the allowed tip speed is the material's at its
// TEMP15 times the row's factor a up to TEMP15, then falls in a straight
// line to its speed at MAXTEMP times the row's factor b.
namespace MaterialWarning {

constexpr int kTemperature = 2520;
constexpr int kTipSpeed = 2521;

int Of(const CatalogueLists::Material& material, double temperature, double tipSpeed, double a, double b);

} // namespace MaterialWarning
