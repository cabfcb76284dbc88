#pragma once

#include "fandata/CurveKey.h"
#include "fandata/DatFan.h"
#include "fandata/ParametriSerie.h"

// Test characteristic at 1000 rpm: point i has flow 2.2 - 0.1 i m3/s, static
// pressure 100 + 20 i Pa, dynamic 50 Pa, shaft power 0.5 kW, efficiency 70 + i %.
inline CDatFan TestCurve() {
    CDatFan c;
    for (int i = 0; i < CDatFan::kPoints; ++i) {
        double* p = c.table[i];
        p[CDatFan::Flow] = 2.2 - 0.1 * i;
        p[CDatFan::StaticPressure] = 100 + 20 * i;
        p[CDatFan::DynamicPressure] = 50;
        p[CDatFan::TotalPressure] = p[CDatFan::StaticPressure] + 50;
        p[CDatFan::Power] = 0.5;
        p[CDatFan::Efficiency] = 70 + i;
        p[CDatFan::TestSpeed] = 1000;
    }
    return c;
}

// The series row of a fan "AX" of diameter 300.6 mm (300 mm outlet) on hub
// geometry 6-8 at blade angle 25, keyed for its curve (TestCurve()).
inline ParametriSerie TestCurveRow() {
    ParametriSerie row;
    row.strAngolo = "25";
    row.strGeometria = "6-8";
    row.dDiametro = 300.6;
    row.dRpmMax = 100000;
    row.dScaleA = row.dScaleB = 1.0;
    row.dOutletDiameter = row.dOutletSideA = row.dOutletSideB = 300;
    row.dDensDef = 1.2;
    row.strKey = MakeCurveKey("AX", row.dDiametro, row.strGeometria, row.strAngolo);
    return row;
}
