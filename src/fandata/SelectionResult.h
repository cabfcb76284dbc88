#pragma once

#include <QString>
#include <cstdint>

// One accepted combination of series, diameter row and speed. All zero and an
// empty description when new.
struct selectionResult {
    double dSpeed = 0;         // rpm
    double dDiameter = 0;      // working diameter, mm
    double dFlow = 0;          // m3/h, x REQ_FLOW_FACTOR
    double dTotalPressure = 0; // Pa
    double dShaftPower = 0;    // W
    double dSpare = 0;
    double dEfficiency = 0;      // total efficiency, fraction
    double dDynamicPressure = 0; // Pa
    double dAccessoryLoss = 0;   // Pa
    QString strDescription;
    int32_t nRow = 0;         // row index in the series
    int32_t nSpeedClass = 0;  // 1..4
    double dSoundLevel = 0;   // dB
    double dMotorPower = 0;   // rated motor power, kW
    double dDensity = 0;      // kg/m3
    int32_t nSeriesIndex = 0; // index in the candidate array
    double dFlowMargin = 0;   // %
    double dStallMargin = 0;  // %
    double dMotorPoles = 0;
    double dOutletArea = 0;      // rectangular outlet area, m2 (as the row gives its sides)
    int32_t nIdTipoPala = 0;     // blade type
    int32_t nIdGeometriaSel = 0; // geometry the series was loaded for
    int32_t nIdAngolo = 0;       // blade angle of the row
    double dTipClearance = 0;    // index 0..2
    int32_t nInletKind = 0;
    int32_t nIdAngoloSel = 0; // angle the series was loaded for
    double dDensityRatio = 0;
    double dRequestedPressure = 0; // Pa
    double dRequestedFlow = 0;     // m3/h
};
