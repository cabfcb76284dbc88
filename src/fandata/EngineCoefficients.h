#pragma once

#include <cstdint>
#include <vector>

// One RELPORTATE record: a flow factor per blade type, blade angle and
// inlet/tip-clearance code (inlet kind x 10 + tip-clearance index + 1).
struct relPortate {
    int32_t nIdTipoPala = 0;
    int32_t nIdAngolo = 0;
    int32_t nCode = 0;
    double dFactor = 0;
};

// The coefficient tables read once at start-up (COEFF, COEFFICIENTIVENT,
// RELPORTATE). The application object owns one; the engine reads it through
// a pointer so that tests can hand in their own.
struct EngineCoefficients {
    // COEFF rows 1, 20, 21, 22 and 23.
    double m_dFlowTolerance = 6.0;
    double m_dCoeff20 = 2.0;
    double m_dCoeff21 = 1.8;
    double m_dCoeff22 = 2.05;
    double m_dPressureTolerance = 12.0;

    // COEFFICIENTIVENT values by record r (0..3, IDCOEFF order) and field f
    // (column index in the record). Only the fields the engine uses are ever
    // filled; the rest stay 0.
    static constexpr int kVentRecords = 4;
    static constexpr int kVentFields = 48;
    double m_coeffVent[kVentRecords][kVentFields] = {};

    std::vector<relPortate> m_arrRelPortate; // in database order

    // Whether (r, f) is one of the values the block holds.
    static bool IsVentField(int r, int f);
    double CoeffVent(int r, int f) const;
    void SetCoeffVent(int r, int f, double value);

    // The defaults that hold before and without loading.
    static const EngineCoefficients& Defaults();
};
