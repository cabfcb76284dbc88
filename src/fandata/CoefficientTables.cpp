#include "fandata/CoefficientTables.h"

#include "fandata/EngineCoefficients.h"
#include "fandata/mradors.h"
#include "platform/MessageSink.h"

#include <exception>

namespace {

bool OpenQuery(CAdoRecordset& rs, const char* sql) {
    rs.Close();
    return rs.Open(adOpenKeyset, QString::fromLatin1(sql), adLockOptimistic, adCmdText);
}

void Walk(CAdoRecordset& rs, const auto& perRecord) {
    if (!rs.IsBOF())
        rs.MoveFirst();
    while (!rs.IsEOF()) {
        perRecord();
        rs.MoveNext();
    }
}

} // namespace

void LoadCoeffTable(CAdoConnection& connection, EngineCoefficients& coeffs) {
    const EngineCoefficients& defaults = EngineCoefficients::Defaults();
    coeffs.m_dFlowTolerance = defaults.m_dFlowTolerance;
    coeffs.m_dCoeff20 = defaults.m_dCoeff20;
    coeffs.m_dCoeff21 = defaults.m_dCoeff21;
    coeffs.m_dCoeff22 = defaults.m_dCoeff22;
    coeffs.m_dPressureTolerance = defaults.m_dPressureTolerance;

    CAdoRecordset rs(&connection);
    rs.SetCursorLocation(adUseClient);
    try {
        OpenQuery(rs, "select * from COEFF order by IDCOEFF");
        Walk(rs, [&] {
            const int32_t id = rs.GetFieldValue(2).ToInt32();
            double* target = nullptr;
            switch (id) {
            case 1:
                target = &coeffs.m_dFlowTolerance;
                break;
            case 20:
                target = &coeffs.m_dCoeff20;
                break;
            case 21:
                target = &coeffs.m_dCoeff21;
                break;
            case 22:
                target = &coeffs.m_dCoeff22;
                break;
            case 23:
                target = &coeffs.m_dPressureTolerance;
                break;
            default:
                break;
            }
            if (target)
                *target = rs.GetFieldValue(0).ToDouble();
        });
    } catch (const CAdoComError& error) {
        ShowComErrorBox(connection.Sink(), error);
    }
    rs.Close();
}

void LoadCoefficientiVentTable(CAdoConnection& connection, EngineCoefficients& coeffs) {
    // The sound matrix and records 2 and 3 start from zero; the other values
    // of record 0 keep what they hold.
    for (int r = 0; r < EngineCoefficients::kVentRecords; ++r)
        for (int f = 3; f <= 12; ++f)
            if ((r <= 1 && f <= 10) || r >= 2)
                coeffs.SetCoeffVent(r, f, 0.0);

    CAdoRecordset rs(&connection);
    rs.SetCursorLocation(adUseClient);
    try {
        OpenQuery(rs, "select * from COEFFICIENTIVENT order by IDCOEFF");
        int r = 0;
        Walk(rs, [&] {
            if (r < EngineCoefficients::kVentRecords) {
                for (int f = 0; f < EngineCoefficients::kVentFields; ++f)
                    if (EngineCoefficients::IsVentField(r, f))
                        coeffs.SetCoeffVent(r, f, rs.GetFieldValue(f).ToDouble());
            }
            ++r;
        });
    } catch (const CAdoComError& error) {
        ShowComErrorBox(connection.Sink(), error);
    }
    rs.Close();
}

void LoadRelPortateTable(CAdoConnection& connection, EngineCoefficients& coeffs) {
    // A second load replaces the factors instead of keeping stale ones
    // ahead of the new (the evaluator takes the first match).
    coeffs.m_arrRelPortate.clear();
    CAdoRecordset rs(&connection);
    rs.SetCursorLocation(adUseClient);
    try {
        // The evaluator takes the first matching factor, so the records must
        // come in the order they were stored on every run: ask for it rather
        // than rely on the database's scan order. A table without row ids
        // (a view) is read as it comes.
        if (!OpenQuery(rs, "select * from RELPORTATE order by rowid") &&
            !OpenQuery(rs, "select * from RELPORTATE"))
            return;
        Walk(rs, [&] {
            relPortate rec;
            rec.nIdTipoPala = rs.GetFieldValue(0).ToInt32();
            rec.nIdAngolo = rs.GetFieldValue(1).ToInt32();
            rec.nCode = rs.GetFieldValue(2).ToInt32();
            rec.dFactor = rs.GetFieldValue(3).ToDouble();
            coeffs.m_arrRelPortate.push_back(rec);
        });
    } catch (const std::exception&) {
        ShowMessageTo(connection.Sink(), QStringLiteral(" ERRORE TABELLA RELPORTATE "),
                      QStringLiteral("ERRORE TABELLA RELPORTATE"));
    }
    rs.Close();
}

void LoadCoefficientTables(CAdoConnection& connection, EngineCoefficients& coeffs) {
    LoadCoeffTable(connection, coeffs);
    LoadCoefficientiVentTable(connection, coeffs);
    LoadRelPortateTable(connection, coeffs);
}
