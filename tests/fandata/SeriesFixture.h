#pragma once

#include "fandata/CurveKey.h"
#include "fandata/FanCurveMap.h"
#include "fandata/VentolaCentrifuga.h"

// A small synthetic characteristic whose values are easy to work by hand:
// flow 2.2 m3/s at point 0 down to 1.1 m3/s at point 11 in steps of 0.1,
// static pressure 100 + 20·i Pa, dynamic pressure 50 Pa, shaft power 0.5 kW,
// efficiency 70 + i %, test speed 1000 rpm. `flowScale` and `pressureScale`
// multiply the flows and static pressures (to make a smaller diameter).
inline CDatFan MakeTestCurve(double flowScale = 1.0, double pressureScale = 1.0, double testRpm = 1000) {
    CDatFan c;
    for (int i = 0; i < CDatFan::kPoints; ++i) {
        double* p = c.table[i];
        p[CDatFan::Flow] = (2.2 - 0.1 * i) * flowScale;
        p[CDatFan::StaticPressure] = (100 + 20 * i) * pressureScale;
        p[CDatFan::DynamicPressure] = 50;
        p[CDatFan::TotalPressure] = p[CDatFan::StaticPressure] + p[CDatFan::DynamicPressure];
        p[CDatFan::Power] = 0.5;
        p[CDatFan::Efficiency] = 70 + i;
        p[CDatFan::TestSpeed] = testRpm;
    }
    return c;
}

inline ParametriSerie MakeRow(const QString& series, double diameter, int idAngolo = 7,
                              const QString& angle = "25") {
    ParametriSerie p;
    p.strAngolo = angle;
    p.nIdAngolo = idAngolo;
    p.strGeometria = "H1-6";
    p.nIdGeometria = 1;
    p.dDiametro = diameter;
    p.dRpmMax = 100000;
    p.dScaleA = 1.0;
    p.dScaleB = 1.0;
    p.dOutletDiameter = p.dOutletSideA = p.dOutletSideB = 1000;
    p.dDensDef = 1.2;
    p.strKey = MakeCurveKey(series, diameter, p.strGeometria, angle);
    return p;
}

// Clears the global curve map around each test that fills it.
struct CurveMapGuard {
    CurveMapGuard() { g_mapDatFan.clear(); }
    ~CurveMapGuard() { g_mapDatFan.clear(); }
};
