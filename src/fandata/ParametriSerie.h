#pragma once

#include <QString>
#include <cstdint>

// One diameter row of a series: one diameter with one hub geometry and one
// blade angle.
struct ParametriSerie {
    QString strKey;           // curve key of the row
    QString strAngolo;        // blade-angle text
    int32_t nIdAngolo = 0;    // IDANGOLO of the row
    int32_t nIdAngoloSel = 0; // angle the series was loaded for; < 1 for all
    QString strGeometria;     // hub-geometry text DESCRGEOMETRIA
    int32_t nIdGeometriaSel = 0;
    int32_t nIdGeometria = 0;
    double dDiametro = 0;   // mm
    double dRpmMin = 0;     // rpm; 0 = no lower limit
    double dRpmMax = 0;     // rpm
    double dSpeedClass[3] = {};
    double dScaleA = 0;
    double dScaleB = 0;
    double dOutletDiameter = 0; // mm
    double dOutletSideB = 0;    // mm
    double dOutletSideA = 0;    // mm
    int32_t nDirectDriveOnly = 0;
    double dDensDef = 0; // kg/m3 at which the curves were measured
    double dPala7 = 0;   // dB added to every sound level of the series
    double dPala8 = 0;
    double dPala9 = 0;

    // 64 bits: catalogue ids are outside input, and their product must not overflow.
    int64_t GroupKey() const { return static_cast<int64_t>(nIdGeometria) * 1000 + nIdAngolo; }
};
