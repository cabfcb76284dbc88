#pragma once

class CAdoConnection;
struct EngineCoefficients;

// Reads the three coefficient tables of the machines database into `coeffs`
// at start-up: COEFF (the tolerances and factors, reset to their defaults
// first, so a missing row keeps its default), COEFFICIENTIVENT (the sound
// matrix and the records 2 and 3 are zeroed first) and RELPORTATE (replaced,
// in the order the rows were stored). A failing step shows its message
// through the connection's message sink and loading goes on with the next.
void LoadCoefficientTables(CAdoConnection& connection, EngineCoefficients& coeffs);

// The three steps one by one (LoadCoefficientTables runs them in this order).
void LoadCoeffTable(CAdoConnection& connection, EngineCoefficients& coeffs);
void LoadCoefficientiVentTable(CAdoConnection& connection, EngineCoefficients& coeffs);
void LoadRelPortateTable(CAdoConnection& connection, EngineCoefficients& coeffs);
