/*
 * Writes one kept fan's performance table to a .kuliMfan text file. The function checks the fan,
 * series and row indexes, then gathers geometry, blade angle, ambient air and unit labels into
 * KuliFanValues. It asks for a path, with an empty answer cancelling. It fills the table from the
 * characteristic row by row and writes the text through QSaveFile.
 */
#include "export/ExportKuliFanFile.h"

#include "document/FormatResultValue.h"
#include "document/TARVIKDoc.h"
#include "export/KuliFanFile.h"
#include "export/KuliFilePrompt.h"
#include "fandata/FanMultiResult.h"
#include "fandata/NumberFormat.h"
#include "fandata/PerformanceTable.h"
#include "fandata/QuantityType.h"

#include <QSaveFile>

namespace {

struct TableRow {
    double flow = 0, pressure = 0, power = 0;
};

// The table reads the characteristic loaded in the document's first series
// at the current fan's speed and diameter.
TableRow ReadRow(CTARVIKDoc& doc, int row) {
    // Every field stays 0 when there is no current fan or no series, so such a row is written as
    // zeros.
    TableRow r;
    const int cur = doc.m_shown.Current();
    if (cur < 0 || static_cast<size_t>(cur) >= doc.m_arrResults.size() || doc.m_arrSerie.empty())
        return r;
    PLXFan& series = doc.m_arrSerie.front();
    const FANMULTIRESULT& fan = doc.m_arrResults[static_cast<size_t>(cur)];
    using PerformanceTable::Column;
    PerformanceTable::Value(series, doc.m_nParamIndex, fan, Column::Flow, row, r.flow);
    PerformanceTable::Value(series, doc.m_nParamIndex, fan, Column::StaticPressure, row, r.pressure);
    PerformanceTable::Value(series, doc.m_nParamIndex, fan, Column::ShaftPower, row, r.power);
    return r;
}

} // namespace

void ExportKuliFanFile(CTARVIKDoc& doc, int fan, KuliFilePrompt& prompt, const QDateTime& now) {
    if (fan < 0 || static_cast<size_t>(fan) >= doc.m_arrResults.size())
        return;
    if (doc.m_nSerieIndex < 0 || static_cast<size_t>(doc.m_nSerieIndex) >= doc.m_arrSerie.size())
        return;
    const PLXFan& series = doc.m_arrSerie[static_cast<size_t>(doc.m_nSerieIndex)];
    if (doc.m_nParamIndex < 0 || doc.m_nParamIndex >= series.GetRowCount())
        return;

    const FANMULTIRESULT& result = doc.m_arrResults[static_cast<size_t>(fan)];
    // The export uses the snapshot of the shown units taken for printing and export, not the live
    // table. The false below asks for no rounding.
    const UnitTable& units = doc.m_unitsB;
    auto display = [&](double v, int type) { return units.ToDisplayUnit(v, type, false, doc.m_dDensity); };

    KuliFanValues v;
    // The hub number and blade count come from the geometry text of the chosen series row.
    KuliFanFile::ParseGeometry(series.Row(doc.m_nParamIndex).strGeometria, v.hubNumber, v.bladeCount);
    // The blade angle is read from the kept fan's name, not from a result field.
    v.bladeAngle = KuliFanFile::ParseBladeAngle(doc.ResultName(static_cast<size_t>(fan)));
    v.diameter = result[FMR_DIAMETER].toDouble();
    v.speed = result[FMR_SPEED].toDouble();
    // The ambient pressure is derived from the fan's altitude rather than stored.
    v.pressureHpa = KuliFanFile::AmbientPressureHpa(result[FMR_ALTITUDE].toDouble());
    v.humidity = result[FMR_HUMIDITY].toDouble();
    FormatResultValue(doc, v.temperatureText, fan, FMR_TEMPERATURE, Quantity::Temperature);
    v.temperatureUnit = units.Label(Quantity::Temperature);
    v.flowUnit = units.Label(Quantity::Flow);
    v.pressureUnit = units.Label(Quantity::Pressure);
    v.powerUnit = units.Label(Quantity::Power);

    const QString path = prompt.AskSaveFileName(KuliFanFile::ProposedFileName(v), QStringLiteral("kuliMfan"),
                                                QStringLiteral("Text Files (*.kuliMfan)|*.kuliMfan|"));
    if (path.isEmpty())
        return;

    // Rows 4 to 15, with a midpoint after each of rows 12, 13 and 14.
    int line = 0;
    auto put = [&](const TableRow& r) {
        v.table[static_cast<size_t>(line++)] = {FormatNumber(display(r.flow, Quantity::Flow), true),
                                                FormatNumber(display(r.pressure, Quantity::Pressure), true),
                                                FormatNumber(display(r.power, Quantity::Power), true)};
    };
    // Zero at first, but it is read only from row 13 on, by which time it holds row 12's values.
    TableRow previous;
    for (int row = PerformanceTable::kFirstRow; row <= PerformanceTable::kLastRow; ++row) {
        const TableRow r = ReadRow(doc, row);
        // A midpoint goes in before rows 13, 14 and 15. For example, flows of 1000 at row 12 and
        // 1200 at row 13 put a line of 1100 between them.
        if (row > 12)
            put({(previous.flow + r.flow) / 2, (previous.pressure + r.pressure) / 2,
                 (previous.power + r.power) / 2});
        put(r);
        previous = r;
    }

    // The file text carries the date taken from `now` and the chosen path.
    const QString text = KuliFanFile::Text(v, KuliFanFile::DateText(now), path);
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and replaces the target only at commit. If opening
    // fails, nothing is written and nothing is reported.
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(KuliFanFile::FileBytes(text));
    file.commit();
}
