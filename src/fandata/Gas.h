#pragma once

// Properties of moist air from empirical formulas. Units: temperature t in
// degrees C, relative humidity phi in %, absolute pressure p in bar, humidity
// ratio x in g/kg unless a function says kg/kg.
class CGas {
public:
    // A relative humidity below 0, or one whose vapour would reach the whole
    // pressure, is an input error: the functions that take one return this
    // value instead of a property.
    static constexpr double kInputError = -99;

    CGas() = default;
    virtual double ReferenceValue() const { return 29.8; }
    virtual ~CGas() = default;
    virtual double ThermalConductivity(double t) const;                 // W/(m K)
    virtual double SpecificHeat(double t, double phi, double p) const;  // J/(kg K)
    virtual double Density(double t, double phi, double p) const;       // kg/m3
    virtual double DynamicViscosity(double t, double unused = 0) const; // Pa s
    virtual double Enthalpy(double t, double xKgPerKg, double p) const; // J/kg
    virtual double SaturationPressure(double t) const;                  // kPa
    virtual double UnsupportedProperty(double) const { return -99; }
    virtual double HumidityRatio(double t, double phi, double p) const; // g/kg
    virtual double DewPointFromEnthalpy(double t, double h, double p) const;
    virtual double DewPointFromHumidityRatio(double x, double p) const;
    virtual double UnsupportedConstant() const { return -99; }
    virtual double RelativeHumidityFromEnthalpy(double h, double t, double p) const; // %
    virtual double MaxRelativeHumidity() const { return 100; }
    virtual double MolarMassRatio() const { return 0.622; }

private:
    // Humidity ratio (kg/kg) of air of enthalpy h at t.
    double HumidityRatioFromEnthalpy(double t, double h, double p) const;
};
