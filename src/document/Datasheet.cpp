/*
 * Works out an impeller data sheet for a kept result. It covers the closed mechanical formulas at
 * the working point, the largest shaft power over the usable curve, the blade material's limits
 * from the machines database and the largest catalogue diameter. Compute drives the rest and
 * writes each value into the kept record as well as into Values. The fan must already be reloaded
 * as the document's first series.
 */
#include "document/Datasheet.h"

#include "document/KeptResult.h"
#include "document/TARVIKDoc.h"
#include "fandata/FanQuantities.h"
#include "fandata/NumberFormat.h"
#include "fandata/QuantityType.h"
#include "fandata/TipClearance.h"
#include "fandata/VentolaCentrifuga.h"
#include "fandata/mradors.h"
#include "platform/Format.h"

#include <algorithm>

namespace Datasheet {

namespace {

constexpr double kReferenceTemperature = 15.0; // °C of the catalogue's V5

} // namespace

Mechanical ComputeMechanical(double d, double n, double q, double pt, double p, int z) {
    Mechanical m;
    const double dm = d / 1000.0;
    m.peripheralSpeed = TipSpeed(d, n);
    // Q = 36000 m3/h through D = 1000 mm gives 10 m3/s x 4 / pi = 12.73 m/s. A zero diameter,
    // speed or blade count gives 0 rather than dividing by it.
    m.axialVelocity = dm > 0 ? (q / 3600.0) * 4.0 / (dm * dm * kEnginePi) : 0.0;
    // P = 10000 W at 1450 rpm gives 10000 x 30 / (1450 pi) = 65.9 N m.
    m.torque = n > 0 ? p * 30.0 / (n * kEnginePi) : 0.0;
    m.axialThrust = pt * kEnginePi * dm * dm * 0.25;
    m.thrustPerBlade = z > 0 ? pt * kEnginePi * dm * dm / (z * 4.0) : 0.0;
    m.powerPerBlade = z > 0 ? p / z : 0.0;
    return m;
}

MaterialLimits LookupMaterial(CAdoConnection& machines, const QString& material) {
    MaterialLimits m;
    CAdoRecordset rs(&machines);
    rs.SetCursorLocation(adUseClient);
    if (!rs.OpenWithValues(QStringLiteral("select * from MATERIALI where DESCR = ?"),
                           {Variant(material.trimmed())}))
        return m;
    if (!rs.IsEOF()) {
        m.found = true;
        // Columns are read by position: 3 and 4 are the temperatures, 5 and 6 the speeds. A failed
        // query or an empty result leaves found false and every limit at 0.
        m.minTemperature = rs.GetFieldValue(3).ToDouble();
        m.maxTemperature = rs.GetFieldValue(4).ToDouble();
        m.tipSpeed15 = rs.GetFieldValue(5).ToDouble();
        m.tipSpeedMax = rs.GetFieldValue(6).ToDouble();
    }
    rs.Close();
    return m;
}

double AllowedPeripheralSpeed(double t, const MaterialLimits& m, double f8, double f9) {
    const double atReference = f8 * m.tipSpeed15;
    const double atMax = f9 * m.tipSpeedMax;
    if (t <= kReferenceTemperature)
        return atReference;
    if (t > m.maxTemperature)
        return atMax;
    // T4 at or below 15 °C leaves no line to follow: the reference value holds.
    if (m.maxTemperature <= kReferenceTemperature)
        return atReference;
    // With V5 x f8 = 100, V6 x f9 = 80, T4 = 115 and t = 65, this gives 100 - 20 x 50 / 100 = 90
    // m/s.
    return atReference +
           (atMax - atReference) * (t - kReferenceTemperature) / (m.maxTemperature - kReferenceTemperature);
}

double MaxPowerOnCurve(PLXFan& fan, const KeptResultParams& p) {
    const double qmin = fan.GetMinFlowAtSpeed(p.row, p.tip, p.inlet, p.speed, p.diameter);
    const double qmax = fan.GetMaxFlowAtSpeed(p.row, p.tip, p.inlet, p.speed, p.diameter);
    double best = 0;
    for (int k = 0; k <= 2000; ++k) {
        double q = k * qmax / 2000.0;
        // The last sample is pulled down to Qmax - 0.1 so it passes the q < Qmax test; there are
        // at most 2001 samples.
        const bool last = q > qmax - 0.1;
        if (last)
            q = qmax - 0.1;
        if (q >= qmin && q < qmax)
            best =
                std::max(best, fan.GetPower(p.row, p.inlet, q, p.densityRatio, p.diameter, p.speed, p.tip));
        if (last)
            break;
    }
    return best;
}

double MaxImpellerDiameter(CAdoConnection* machines, int geometryId, int bladeType, double seriesMax) {
    double d = RoundTo(seriesMax, 0);
    if (!machines)
        return d;
    CAdoRecordset rs(machines);
    rs.SetCursorLocation(adUseClient);
    // The rows are sorted descending, so the first row holds the largest diameter; it is read as
    // an integer.
    if (rs.OpenWithValues(QStringLiteral("select DIAMMAX from GEOMETRIEPERPALA where IDGEOMETRIA = ? AND "
                                         "IDINFOPALA = ? order by DIAMMAX desc"),
                          {Variant(geometryId), Variant(bladeType)}) &&
        !rs.IsEOF())
        d = rs.GetFieldValue(0).ToInt32();
    rs.Close();
    return d;
}

bool Compute(CTARVIKDoc& doc, const KeptResultParams& p, double flow, const QString& material, Values& out) {
    if (p.record < 0 || static_cast<size_t>(p.record) >= doc.m_arrResults.size() || doc.m_arrSerie.empty())
        return false;
    PLXFan& fan = doc.m_arrSerie.front();
    if (p.row < 0 || p.row >= fan.GetRowCount())
        return false;
    FANMULTIRESULT& r = doc.m_arrResults[static_cast<size_t>(p.record)];
    const ParametriSerie& row = fan.Row(p.row);

    const double tip = p.tip;
    const double pt = fan.GetPressure(p.row, 3, p.inlet, flow, p.densityRatio, p.diameter, p.speed, tip);
    const double power = fan.GetPower(p.row, p.inlet, flow, p.densityRatio, p.diameter, p.speed, tip);
    // Values is reset first, so nothing from an earlier sheet survives in out.
    out = Values();
    out.mechanical = ComputeMechanical(p.diameter, p.speed, flow, pt, power, p.bladeCount);
    out.maxPower = MaxPowerOnCurve(fan, p);

    const Mechanical& m = out.mechanical;
    r[FMR_PERIPHERAL_SPEED] = m.peripheralSpeed;
    r[FMR_AXIAL_VELOCITY] = m.axialVelocity;
    r[FMR_TORQUE] = m.torque;
    r[FMR_AXIAL_THRUST] = m.axialThrust;
    r[FMR_THRUST_PER_BLADE] = m.thrustPerBlade;
    r[FMR_POWER_PER_BLADE] = m.powerPerBlade;
    // Only a positive largest power is written, so a curve with no usable sample keeps the
    // record's previous value.
    if (out.maxPower > 0)
        r[FMR_MAX_POWER] = out.maxPower;

    CAdoConnection* machines = doc.Context().machines;
    if (machines)
        out.material = LookupMaterial(*machines, material);
    if (out.material.found) {
        const MaterialLimits& lim = out.material;
        out.temperatureRange =
            QFormat("%s / %s",
                    FormatNumber(doc.ToDisplayUnit(lim.minTemperature, Quantity::Temperature, false), false)
                        .toUtf8()
                        .constData(),
                    FormatNumber(doc.ToDisplayUnit(lim.maxTemperature, Quantity::Temperature, false), false)
                        .toUtf8()
                        .constData());
        // The temperature comes from the record's own slot, not from an input of this call.
        out.allowedPeripheralSpeed =
            AllowedPeripheralSpeed(r[FMR_TEMPERATURE].toDouble(), lim, row.dPala8, row.dPala9);
    }
    out.maxDiameter = MaxImpellerDiameter(machines, row.nIdGeometria, p.bladeType, fan.m_dDiamMax);
    r[FMR_MAX_DIAMETER] = out.maxDiameter;
    // Without the material's row there is no allowed speed, not one of 0:
    // the slot holds no value, and the sheet prints none, as the screen.
    r[FMR_PERIPHERAL_SPEED_LIMIT] = out.material.found ? QVariant(out.allowedPeripheralSpeed) : QVariant();
    r[FMR_MATERIAL_TEMPERATURES] = out.temperatureRange;
    out.tipClearance = TipClearanceNumber(p.tip);
    return true;
}

} // namespace Datasheet
