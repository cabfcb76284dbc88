#pragma once

#include <QString>

class CAdoConnection;
class CTARVIKDoc;
class PLXFan;
struct KeptResultParams;

// The impeller data sheet of a kept result: mechanical values at its working
// point and the limits of its impeller.
namespace Datasheet {

// The closed formulas, base units: D mm, n rpm, Q m3/h, pt Pa, P W, z blades.
struct Mechanical {
    double peripheralSpeed = 0; // m/s
    double axialVelocity = 0;   // m/s
    double torque = 0;          // N m
    double axialThrust = 0;     // N
    double thrustPerBlade = 0;  // N; 0 without blades
    double powerPerBlade = 0;   // W; 0 without blades
};
Mechanical ComputeMechanical(double d, double n, double q, double pt, double p, int z);

// A blade material's row: temperatures in °C, allowed peripheral speeds in m/s.
struct MaterialLimits {
    bool found = false;
    double minTemperature = 0; // T3
    double maxTemperature = 0; // T4
    double tipSpeed15 = 0;     // V5, at 15 °C
    double tipSpeedMax = 0;    // V6, at T4
};
// The MATERIALI row of a material name (the name is bound as a value, never
// written into the SQL).
MaterialLimits LookupMaterial(CAdoConnection& machines, const QString& material);

// Allowed peripheral speed at temperature t (°C): f8 x V5 up to 15 °C,
// f9 x V6 above T4, on the straight line between them in between.
double AllowedPeripheralSpeed(double t, const MaterialLimits& m, double f8, double f9);

// Largest shaft power (W) over the usable curve at the fan's speed and diameter.
double MaxPowerOnCurve(PLXFan& fan, const KeptResultParams& p);

// Largest impeller diameter (mm): the catalogue's DIAMMAX of the row's hub
// geometry and blade type, else the series' largest diameter rounded.
double MaxImpellerDiameter(CAdoConnection* machines, int geometryId, int bladeType, double seriesMax);

// Everything the data sheet shows, base units.
struct Values {
    Mechanical mechanical;
    double maxDiameter = 0;
    double maxPower = 0;
    double allowedPeripheralSpeed = 0; // 0 when the material has no row
    MaterialLimits material;
    QString temperatureRange;  // "min / max" in the display temperature unit; empty without a row
    double tipClearance = 1.0; // 0.5 / 1.0 / 1.5 (%)
};

// Works out the data sheet of kept result p.record on its reloaded fan
// (the document's first series) at flow `flow`, and writes slots 201 to 210
// of the record (208 only when the largest power is above 0). A material
// without its row clears the limits (slots 209 and 210) rather than keeping
// another fan's. False when the record or the fan's row does not exist.
bool Compute(CTARVIKDoc& doc, const KeptResultParams& p, double flow, const QString& material, Values& out);

} // namespace Datasheet
