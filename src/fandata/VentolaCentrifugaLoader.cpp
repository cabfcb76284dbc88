// Loading a series' diameter rows from the machines database.

#include "fandata/CurveKey.h"
#include "fandata/FanCurveMap.h"
#include "fandata/VentolaCentrifuga.h"
#include "fandata/mradors.h"
#include "platform/Format.h"
#include "platform/MessageSink.h"

#include <algorithm>
#include <cmath>

namespace {

// Value of a geometry or angle choice that stands for every entry.
constexpr int32_t kAllChoices = 99999;

// One entry is chosen only by an id of at least 1 other than 99999, so 0, any negative value
// (including the -1 that StoredChoice writes) and 99999 all load every entry.
bool IsSingleChoice(int32_t choice) {
    return choice >= 1 && choice != kAllChoices;
}

// What a row stores for the choice: "all" (99999) becomes -1, which selects
// the same rows when handed back.
int32_t StoredChoice(int32_t choice) {
    return choice == kAllChoices ? -1 : choice;
}

// Closing first lets each recordset be reopened for the next query inside the loops. Callers
// ignore the result and test IsEOF instead.
bool OpenSql(CAdoRecordset& rs, const QString& sql) {
    rs.Close();
    // A query that does not open reads as one without rows.
    return rs.Open(adOpenKeyset, sql, adLockOptimistic, adCmdText);
}

// An empty result reports BOF, so MoveFirst is skipped and the caller's IsEOF loop ends at once.
void First(CAdoRecordset& rs) {
    if (!rs.IsBOF())
        rs.MoveFirst();
}

// A NULL text reads as an empty text.
QString Text(CAdoRecordset& rs, int field) {
    return rs.GetFieldValue(field).ToString();
}

// Selects the geometries whose DIAMMIN..DIAMMAX range holds d. %.0f rounds d to a whole number, so
// 630.4 is tested as 630.
QString GeometrySql(int32_t idTipoPala, double d) {
    return QFormat("select DESCRGEOMETRIA, IDGEOMETRIA from GEOMETRIEPERPALA where IDINFOPALA = %d and "
                   "DIAMMIN <= %.0f and DIAMMAX >= %.0f",
                   idTipoPala, d, d);
}

// Serves both the single-geometry choice and the check that one geometry also covers the requested
// diameter.
QString GeometrySql(int32_t idTipoPala, double d, int32_t idGeometria) {
    return QFormat("select DESCRGEOMETRIA, IDGEOMETRIA from GEOMETRIEPERPALA where IDINFOPALA = %d and "
                   "DIAMMIN <= %.0f and DIAMMAX >= %.0f and IDGEOMETRIA = %d",
                   idTipoPala, d, d, idGeometria);
}

void ShowReadError(MessageSink* sink, const CAdoComError& error) {
    ShowComErrorBox(sink, error);
    ShowMessageTo(sink,
                  QStringLiteral("Errore nella lettura della tabella MODELLO. Verificare versione database"));
}

} // namespace

// Returns false only when the series is not found. Read errors are reported and the load still
// returns true with the rows appended before the error.
bool CVentolaCentrifuga::LoadSeries(CAdoConnection& connection, int32_t nIdTipoPala, int32_t nIdGeometria,
                                    int32_t nIdAngolo, double dDiametro) {
    MessageSink* sink = connection.Sink();
    m_nIdTipoPala = nIdTipoPala;

    // One row object is reused for every appended row. Fields set in an outer loop carry into all
    // rows of the inner loops, and these defaults stay if reading the PALA record throws.
    ParametriSerie row;
    row.dDensDef = 1.225;
    row.dPala7 = 0;
    row.dPala8 = 1;
    row.dPala9 = 1;

    CAdoRecordset rsSeries(&connection);
    CAdoRecordset rsGeometry(&connection);
    CAdoRecordset rsAngle(&connection);
    CAdoRecordset rsFilter(&connection);
    for (CAdoRecordset* rs : {&rsSeries, &rsGeometry, &rsAngle, &rsFilter})
        rs->SetCursorLocation(adUseClient);

    // Returning here leaves the rows of an earlier load in place, since they are cleared only
    // further down.
    OpenSql(rsSeries, QFormat("select * from PALA where idTIPOPALA = %d", nIdTipoPala));
    if (rsSeries.IsEOF()) {
        rsSeries.Close();
        ShowMessageTo(sink, QStringLiteral("Serie non selezionata o serie non trovata"));
        return false;
    }
    try {
        First(rsSeries);
        m_strSerie = Text(rsSeries, 1);
        row.dDensDef = rsSeries.GetFieldValue(5).ToDouble();
        row.dPala7 = rsSeries.GetFieldValue(7).ToDouble();
        row.dPala8 = rsSeries.GetFieldValue(8).ToDouble();
        row.dPala9 = rsSeries.GetFieldValue(9).ToDouble();
    } catch (const CAdoComError& error) {
        ShowComErrorBox(sink, error);
    }
    rsSeries.Close();

    // Zero lets AppendLoadedRow take the test speed from the first row whose curve is found.
    m_dTestRpm = 0;
    // Swapping with an empty vector releases the capacity as well as the rows.
    std::vector<ParametriSerie>().swap(m_arrParam);
    m_pSharedRows = nullptr;
    // The group maxima describe the rows loaded now, not those of an
    // earlier load into the same object.
    m_mapMaxDiameter.clear();

    // These values are not read from the database and are the same in every row of this load.
    row.dRpmMin = 0;
    row.dRpmMax = 100000;
    std::fill(std::begin(row.dSpeedClass), std::end(row.dSpeedClass), 0.0);
    row.dScaleA = row.dScaleB = 1.0;
    row.dOutletDiameter = row.dOutletSideB = row.dOutletSideA = 1000;
    row.nDirectDriveOnly = 0;

    const bool oneGeometry = IsSingleChoice(nIdGeometria);
    const bool oneAngle = IsSingleChoice(nIdAngolo);
    // The angle query depends on neither diameter nor geometry, so it is built once. A single
    // angle is read by id from ANGOLO; otherwise the series' angles are read from ANGOLIPERPALA.
    const QString angleSql =
        oneAngle ? QFormat("select ANGOLO, IDANGOLO from ANGOLO where IDANGOLO = %d", nIdAngolo)
                 : QFormat("select ANGOLO, IDANGOLO from ANGOLIPERPALA where IDPALA = %d", nIdTipoPala);

    try {
        // Rows with IDPALA -1 are loaded alongside the series' own. The RIF, diameter order
        // decides which rows end up first and last, and so m_dDiamMin and m_dDiamMax.
        OpenSql(rsSeries,
                QFormat("select * from DIAMETRO where IDPALA = %d or IDPALA = -1 order by RIF, diametro",
                        nIdTipoPala));
        for (First(rsSeries); !rsSeries.IsEOF(); rsSeries.MoveNext()) {
            // The diameter is read as an integer and stored as a double.
            const double d = rsSeries.GetFieldValue(1).ToInt32();
            row.dDiametro = d;
            // An error while reading one diameter's geometries is reported, and the loop goes on
            // with the next diameter.
            try {
                OpenSql(rsGeometry, oneGeometry ? GeometrySql(nIdTipoPala, d, nIdGeometria)
                                                : GeometrySql(nIdTipoPala, d));
                for (First(rsGeometry); !rsGeometry.IsEOF(); rsGeometry.MoveNext()) {
                    row.strGeometria = Text(rsGeometry, 0);
                    const int32_t idGeometria = rsGeometry.GetFieldValue(1).ToInt32();
                    // With a requested diameter, only geometries that also cover it are kept. For
                    // example, at diameter 500 a geometry whose range is 400 to 700 is skipped
                    // when dDiametro is 800.
                    if (dDiametro > 0) {
                        OpenSql(rsFilter, GeometrySql(nIdTipoPala, dDiametro, idGeometria));
                        const bool covers = !rsFilter.IsEOF();
                        rsFilter.Close();
                        if (!covers)
                            continue;
                    }
                    row.nIdGeometriaSel = StoredChoice(nIdGeometria);
                    row.nIdGeometria = idGeometria;
                    try {
                        // Reopened for every geometry, so each geometry gets every angle.
                        OpenSql(rsAngle, angleSql);
                        for (First(rsAngle); !rsAngle.IsEOF(); rsAngle.MoveNext()) {
                            row.strAngolo = Text(rsAngle, 0);
                            row.nIdAngolo = rsAngle.GetFieldValue(1).ToInt32();
                            row.nIdAngoloSel = StoredChoice(nIdAngolo);
                            AppendLoadedRow(row);
                        }
                    } catch (const CAdoComError& error) {
                        ShowReadError(sink, error);
                    }
                    rsAngle.Close();
                }
            } catch (const CAdoComError& error) {
                ShowReadError(sink, error);
            }
            rsGeometry.Close();
        }
    } catch (const CAdoComError& error) {
        ShowReadError(sink, error);
    }
    rsSeries.Close();

    // With no rows loaded, the previous diameter limits are kept.
    if (!m_arrParam.empty()) {
        m_dDiamMin = m_arrParam.front().dDiametro;
        m_dDiamMax = m_arrParam.back().dDiametro;
    }
    return true;
}

// Fills in the row's curve key and appends a copy of the row.
void CVentolaCentrifuga::AppendLoadedRow(ParametriSerie& row) {
    const double d = row.dDiametro;
    row.strKey = MakeCurveKey(m_strSerie, d, row.strGeometria, row.strAngolo);
    auto curve = g_mapDatFan.constFind(row.strKey);
    if (curve == g_mapDatFan.constEnd()) {
        // Older workbooks wrote the key without the blank before the angle.
        row.strKey = MakeCurveKeyFallback(m_strSerie, d, row.strGeometria, row.strAngolo);
        curve = g_mapDatFan.constFind(row.strKey);
    }
    // Only the first row whose curve exists sets the test speed.
    if (m_dTestRpm == 0 && curve != g_mapDatFan.constEnd())
        m_dTestRpm = curve->TestRpm();

    const int64_t group = row.GroupKey();
    const auto held = m_mapMaxDiameter.constFind(group);
    // The map ends up holding the largest diameter of each group. For rows 500, 630 and 560 in one
    // group, it holds 630.
    if (held == m_mapMaxDiameter.constEnd() || *held <= d)
        m_mapMaxDiameter.insert(group, d);
    m_arrParam.push_back(row);
}
