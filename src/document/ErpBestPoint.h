#pragma once

class PLXFan;
struct ErpBlock;
struct KeptResultParams;

// The point of best static efficiency on a kept result's curve at its speed,
// for the ErP check: sets the best efficiency, its flow, static pressure and
// shaft power (kW, times powerFactor), the largest shaft power over the curve
// and the speed. Samples run from flow 0 in steps of Qmax / 2000; of two
// points with the same static efficiency the one at lower flow is kept.
void ComputeErpBestPoint(PLXFan& fan, const KeptResultParams& p, double powerFactor, ErpBlock& erp);
