// A ten-fan comparison report of a project, from the print loop to the PDF:
// every fan's head, working point, mechanics, data sheet and performance
// table, then the comparison sheet.
#include "OffscreenApp.h"
#include "document/TARVIKDoc.h"
#include "fandata/CurveKey.h"
#include "fandata/FanCurveMap.h"
#include "report/ReportPrintRun.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void EnsureApp() {
    // Called first in the benchmark, before the document or any report is built.
    EnsureOffscreenApp<QGuiApplication>("bench_compare_report");
}

// Ten compared fans of one series whose characteristic is a falling line.
void FillProject(CTARVIKDoc& doc) {
    // Only this series' curve is left in the global map; the benchmark clears it again when it
    // ends.
    g_mapDatFan.clear();
    ParametriSerie row;
    row.strAngolo = "25";
    row.strGeometria = "6-8";
    row.dDiametro = 800;
    // Far above the result speeds (900 to 1350).
    row.dRpmMax = 100000;
    row.dScaleA = row.dScaleB = 1.0;
    row.dOutletDiameter = row.dOutletSideA = row.dOutletSideB = 800;
    row.dDensDef = 1.2;
    // The same key is used to store the curve at the insert below, which ties the row to its
    // curve.
    row.strKey = MakeCurveKey("AX", row.dDiametro, row.strGeometria, row.strAngolo);
    CDatFan c;
    for (int i = 0; i < CDatFan::kPoints; ++i) {
        double* p = c.table[i];
        // At i = 0: flow 6.0, static pressure 100, total 160; flow falls by 0.3 and static
        // pressure rises by 25 per point.
        p[CDatFan::Flow] = 6.0 - 0.3 * i;
        p[CDatFan::StaticPressure] = 100 + 25 * i;
        p[CDatFan::DynamicPressure] = 60;
        p[CDatFan::TotalPressure] = p[CDatFan::StaticPressure] + 60;
        p[CDatFan::Power] = 2.0;
        p[CDatFan::Efficiency] = 65 + i;
        p[CDatFan::TestSpeed] = 1000;
    }
    g_mapDatFan.insert(row.strKey, c);
    PLXFan series;
    series.m_strSerie = "AX";
    series.m_arrParam.push_back(row);
    doc.m_arrSerie.push_back(series);
    doc.m_arrSerie[0].SetKey(row.strKey, 0, 0, 0);
    doc.m_nParamIndex = 0;
    // Speeds 900 to 1350 in steps of 50, flows 15000 to 19500 and total pressures 300 to 390.
    for (int i = 0; i < 10; ++i) {
        FANMULTIRESULT f;
        f[FMR_SPEED] = 900.0 + 50 * i;
        f[FMR_DIAMETER] = 800.0;
        f[FMR_DENSITY_RATIO] = 1.0;
        f[FMR_TIP_CLEARANCE] = 0;
        f[FMR_INLET_KIND] = 0;
        f[FMR_FLOW] = 15000.0 + 500 * i;
        f[FMR_TOTAL_PRESSURE] = 300.0 + 10 * i;
        f[FMR_DYNAMIC_PRESSURE] = 60.0;
        f[FMR_SHAFT_POWER] = 2000.0 + 100 * i;
        f[FMR_EFFICIENCY] = 0.7;
        f[FMR_PLOTTED] = 1;
        doc.m_arrResults.push_back(f);
        doc.m_arrResultNames.push_back(QStringLiteral("800 / H6-8 / 25 / AX / PAG %1").arg(i));
    }
    // All ten fans in one print, with data sheets, tables and the comparison sheet, but no
    // panoramic graph.
    doc.m_bSingleResultPrint = 0;
    doc.m_nPrintGraphPanoramic = 0;
    doc.m_nPrintDatasheet = 1;
    doc.m_nPrintTable = 1;
    doc.m_nPrintCompare = 1;
}

void BM_TenFanComparisonToPdf(benchmark::State& state) {
    EnsureApp();
    DocumentContext context;
    context.reportPath = QStringLiteral(BRISANTO_STAGE_DIR "/report");
    context.bmpPath = QStringLiteral(BRISANTO_STAGE_DIR "/BMP");
    CTARVIKDoc doc(context);
    FillProject(doc);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("compare.pdf"));
    for (auto _ : state) {
        // A new run in each iteration, so assembling the report is timed along with writing the
        // PDF, which overwrites the same file each time.
        ReportPrintRun run(doc);
        run.Assemble();
        benchmark::DoNotOptimize(run.View().PrintToPdf(pdf));
    }
    g_mapDatFan.clear();
}
// Five repetitions, with only their mean, median and deviation reported.
BENCHMARK(BM_TenFanComparisonToPdf)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace
