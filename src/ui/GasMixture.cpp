/*
 * Computes a gas mixture's density from percentage shares of the gases in kGasTable. By volume it
 * is a share-weighted sum of the densities, and by mass it is a harmonic mean. It also formats the
 * share total.
 */
#include "ui/GasMixture.h"

#include "platform/Format.h"

#include <cmath>

namespace GasMixture {

const std::array<Gas, kGases> kGasTable = {{
    {"Argo", 1.784},
    {"Elio", 0.1785},
    {"Aria secca", 1.2928},
    {"Ossigeno", 1.429},
    {"Idrogeno", 0.0899},
    {"Azoto", 1.2505},
    {"Ossido di azoto", 1.3},
    {"Monossido di azoto", 1.25},
    {"Acido cloridrico", 1.639},
    {"Ozono", 2.1428},
    {"Vapore acqueo", 0.804},
    {"Anidride carbonica", 1.9768},
    {"Protossido di azoto", 1.978},
    {"Anidride solforosa", 2.9263},
    {"Acetilene", 1.171},
    {"Ammoniaca", 0.771},
    {"Metano", 0.717},
    {"Metile cloruro", 2.307},
    {"Etilene", 1.2605},
    {"Etano", 1.356},
    {"Dietilene di cloruro", 2.8805},
}};

bool Density(const std::array<double, kGases>& shares, Rule rule, double& density, double& total) {
    double sum = 0;
    total = 0;
    for (int i = 0; i < kGases; ++i) {
        const double s = shares[static_cast<size_t>(i)];
        // Zero, negative and NaN shares are skipped.
        if (!(s > 0))
            continue;
        const double rho = kGasTable[static_cast<size_t>(i)].density;
        // Example with 50 % each of densities 1 and 2: by volume 1.5, by mass 1 / (0.5 + 0.25) =
        // 1.333.
        sum += rule == Volumetric ? s / 100 * rho : s / 100 / rho;
        total += s;
    }
    density = rule == Volumetric ? sum : (sum > 0 ? 1 / sum : 0.0);
    // Density and total are written even when the shares do not add up to 100 within 1e-9.
    return std::fabs(total - 100) <= 1e-9;
}

QString TotalMessage(double total) {
    return QFormat("Tot. gas = %.2f", total);
}

} // namespace GasMixture
