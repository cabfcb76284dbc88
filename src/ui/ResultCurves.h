#pragma once

#include <QPointF>
#include <vector>

class CVentolaCentrifuga;

// Flows at which a fan's curves are sampled: from 0 in steps of 1/200 of the
// highest usable flow, the last sample 0.1 m3/h below that flow. Empty when
// the highest flow leaves no such range (0.1 m3/h or less).
std::vector<double> CurveSampleFlows(double qmax);

// What the curves of one fan are worked out for (base units: mm, rpm).
struct ResultCurveInput {
    int row = 0;
    int tip = 0;   // tip-clearance index
    int inlet = 0; // inlet kind
    double speed = 0;
    double diameter = 0;
    double densityRatio = 1.0;
    // For the sound curve.
    int bladeCount = 0;
    double noiseDistance = 1.0;
    double walls = 0;
    int soundOption = 0;
};

// A fan's characteristic curves in base units: flow in m3/h, pressures in
// Pa, shaft power in W (as the result records hold it), efficiencies in percent, sound in dB.
struct ResultCurves {
    double qmin = 0;
    double qmax = 0;
    std::vector<QPointF> staticPressure, totalPressure, dynamicPressure;
    std::vector<QPointF> power, totalEfficiency, staticEfficiency, sound;
};

// Samples the curves over the flows the catalogue curve covers at the fan's
// speed: from its lowest usable flow (the first sample), then on the steps
// of CurveSampleFlows. The pressure curves stop at the first
// sample whose total pressure is 0; power, efficiency and sound leave out the
// highest flow itself.
ResultCurves SampleResultCurves(CVentolaCentrifuga& fan, const ResultCurveInput& in);
