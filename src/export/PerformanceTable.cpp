/*
 * Computes one cell of the performance table from the document's current fan result and the
 * characteristic loaded in its first series. Value first checks the result index, the row and
 * quantity ranges and the series row index, then reads speed, diameter, density ratio, tip
 * clearance and inlet kind from the result's slots. It scales the table point for the row to that
 * speed and diameter, caps it at the highest usable flow, and has the series evaluate the chosen
 * quantity at that flow.
 */
#include "export/PerformanceTable.h"

#include "document/TARVIKDoc.h"
#include "fandata/FanMultiResult.h"

#include <algorithm>

namespace PerformanceTable {

namespace {

double Slot(const FANMULTIRESULT& fan, int slot) {
    return fan[slot].toDouble();
}

} // namespace

bool Value(CTARVIKDoc& doc, int quantity, int row, double& value) {
    value = 0;
    // The cast to int16_t makes a stored 0xFFFF read as -1, so it fails the range test instead of
    // indexing past the results.
    const int cur = static_cast<int16_t>(doc.m_wCurResult);
    if (cur < 0 || static_cast<size_t>(cur) >= doc.m_arrResults.size())
        return false;
    if (row < kFirstRow || row > kLastRow || quantity < 1 || quantity > 10 || doc.m_arrSerie.empty())
        return false;
    PLXFan& series = doc.m_arrSerie.front();
    const int32_t param = doc.m_nParamIndex;
    if (param < 0 || param >= series.GetRowCount())
        return false;

    const FANMULTIRESULT& fan = doc.m_arrResults[static_cast<size_t>(cur)];
    const double n = Slot(fan, FMR_SPEED);
    const double d = Slot(fan, FMR_DIAMETER);
    const double densityRatio = Slot(fan, FMR_DENSITY_RATIO);
    const double tip = Slot(fan, FMR_TIP_CLEARANCE);
    // The truncated value goes to the flow scaling calls; GetValue below still gets the full
    // clearance.
    const int tipIndex = static_cast<int16_t>(tip);
    const int32_t inlet = static_cast<int32_t>(Slot(fan, FMR_INLET_KIND));

    // Read the point before any evaluation reloads the characteristic.
    const double pointFlow = series.m_curve.table[kLastRow - row][CDatFan::Flow];
    // Rows run opposite to the table: row 4 reads table[11], row 15 reads table[0].
    const double qs = series.ScaleFlowToSpeed(param, d, tipIndex, inlet, pointFlow, n);
    // Divided by 3600 to match the scale of qs; q below multiplies back to m3/h.
    const double qm = series.GetMaxFlowAtSpeed(param, tipIndex, inlet, n, d) / 3600;
    // The last row is always the highest usable flow; the others never exceed it.
    const double flow = row == kLastRow ? qm : std::min(qs, qm);
    const double q = flow * 3600;

    auto get = [&](int k) {
        return series.GetValue(param, static_cast<int16_t>(k), inlet, q, densityRatio, d, n, tip);
    };
    switch (quantity) {
    case 1:
        value = q;
        break;
    case 2:
    case 3:
    case 4:
        // Quantities 2 to 4 are evaluator indexes 1 to 3.
        value = get(quantity - 1);
        break;
    case 5:
        value = get(4) * 1000;
        break;
    case 6:
        value = get(5) * 100;
        break;
    case 7: {
        const double ps = get(1);
        const double pt = get(3);
        // Efficiency times ps/pt, 0 when total pressure is 0. Example: efficiency 0.6, ps 300, pt
        // 400 gives 0.6*100*0.75 = 45.
        value = pt == 0 ? 0.0 : get(5) * 100 * (ps / pt);
        break;
    }
    default:
        // Quantities 8 to 10 are evaluator indexes 7 to 9.
        value = get(quantity - 1);
        break;
    }
    return true;
}

} // namespace PerformanceTable
