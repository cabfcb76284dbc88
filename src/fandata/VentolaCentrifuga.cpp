/*
 * Builds series objects and reads their rows. A null coefficients pointer falls back to the
 * defaults, so Coefficients() can always dereference. The sharing constructor copies the owner's
 * settings but points m_pSharedRows at the owner's rows, so Row and GetRowKey, which read through
 * Rows(), see the owner's data.
 */
#include "fandata/VentolaCentrifuga.h"

#include "platform/InvalidArg.h"

CVentolaCentrifuga::CVentolaCentrifuga(const EngineCoefficients* coeffs)
    : m_pCoeffs(coeffs ? coeffs : &EngineCoefficients::Defaults()) {}

void CVentolaCentrifuga::SetCoefficients(const EngineCoefficients* coeffs) {
    m_pCoeffs = coeffs ? coeffs : &EngineCoefficients::Defaults();
}

// m_arrParam stays empty, and m_bKeepRowCurves is not copied, so curve keeping starts off.
CVentolaCentrifuga::CVentolaCentrifuga(const CVentolaCentrifuga& owner, SharingRows)
    : m_dDiamMin(owner.m_dDiamMin), m_dDiamMax(owner.m_dDiamMax), m_curve(owner.m_curve),
      m_strSerie(owner.m_strSerie), m_dQMax(owner.m_dQMax), m_dQMin(owner.m_dQMin),
      m_dTestRpm(owner.m_dTestRpm), m_nSpeedClass(owner.m_nSpeedClass),
      m_dMarginFactor(owner.m_dMarginFactor), m_mapMaxDiameter(owner.m_mapMaxDiameter),
      m_dDutyFlow(owner.m_dDutyFlow), m_nIdTipoPala(owner.m_nIdTipoPala),
      m_bNeighbourKeyCache(owner.m_bNeighbourKeyCache), m_bFastScan(owner.m_bFastScan),
      m_pCoeffs(owner.m_pCoeffs), m_pSharedRows(&owner.Rows()) {}

const ParametriSerie& CVentolaCentrifuga::Row(int32_t row) const {
    return At(Rows(), row);
}

QString PLXFan::GetRowKey(int32_t row) const {
    return At(Rows(), row).strKey;
}
