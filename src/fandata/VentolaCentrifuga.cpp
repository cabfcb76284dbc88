#include "fandata/VentolaCentrifuga.h"

#include "platform/InvalidArg.h"

CVentolaCentrifuga::CVentolaCentrifuga(const EngineCoefficients* coeffs)
    : m_pCoeffs(coeffs ? coeffs : &EngineCoefficients::Defaults()) {}

void CVentolaCentrifuga::SetCoefficients(const EngineCoefficients* coeffs) {
    m_pCoeffs = coeffs ? coeffs : &EngineCoefficients::Defaults();
}

const ParametriSerie& CVentolaCentrifuga::Row(int32_t row) const { return At(m_arrParam, row); }

QString PLXFan::GetRowKey(int32_t row) const { return At(m_arrParam, row).strKey; }
