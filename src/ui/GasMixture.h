#pragma once

#include <QString>
#include <array>

// The gases of the gas-mixture dialog with their densities (kg/m3 at 0 °C
// and 1.01325 bar), and the density of a mixture of them.
namespace GasMixture {

struct Gas {
    const char* name;
    double density;
};

inline constexpr int kGases = 21;
extern const std::array<Gas, kGases> kGasTable;

enum Rule { Volumetric = 0, ByMass = 1 };

// Shares in percent, one per gas (those of 0 or less take no part). Writes
// the mixture density and the sum of the shares; false when the sum is not
// 100 (within 1e-9, so shares that only differ from 100 by rounding pass).
bool Density(const std::array<double, kGases>& sharesPercent, Rule rule, double& density, double& total);

// The refusal text for a sum other than 100: "Tot. gas = 99.50".
QString TotalMessage(double total);

} // namespace GasMixture
