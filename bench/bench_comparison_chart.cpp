// Rebuilding the comparison page's performance chart with ten ticked kept
// results of a selection on the demo catalogue (20000 m3/h, 400 Pa): what the
// user waits for after each tick, click, delete or reset. Beside it, the
// reloads of those ten fans from the database that a rebuild without its
// series cache would make (two per fan).
#include "document/KeptResult.h"
#include "document/SelectionStart.h"
#include "document/TARVIKDoc.h"
#include "fandata/CoefficientTables.h"
#include "fandata/DatabaseFiles.h"
#include "fandata/EngineCoefficients.h"
#include "fandata/FanCurveMap.h"
#include "fandata/FanDataWorkbook.h"
#include "fandata/Gas.h"
#include "fandata/mradors.h"
#include "platform/RecordingMessageSink.h"
#include "ui/ComparisonTableModel.h"
#include "ui/CustomChart.h"
#include "ui/ResultTabView.h"
#include "OffscreenApp.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

constexpr int kTicked = 10;

void EnsureApp() { EnsureOffscreenApp<QApplication>("bench_comparison_chart"); }

// The demo catalogue and a project keeping ten results of one selection.
struct Fixture {
    RecordingMessageSink sink;
    CAdoConnection machines{&sink};
    EngineCoefficients coeffs;
    std::unique_ptr<CTARVIKDoc> doc;

    bool Load() {
        const QString archivi = QStringLiteral(BRISANTO_STAGE_DIR "/ARCHIVI/");
        if (!machines.Open(archivi + DatabaseFiles::kMachines))
            return false;
        LoadCoefficientTables(machines, coeffs);
        g_mapDatFan.clear();
        LoadFanDataWorkbook(
            archivi, [this](const QString& text, const QString& caption) { sink.ShowMessage(text, caption); },
            [] { return QStringLiteral("workbook not loaded"); });
        DocumentContext context;
        context.machines = &machines;
        context.messages = &sink;
        doc = std::make_unique<CTARVIKDoc>(context);
        SelectionInputs in;
        in.flowText = QStringLiteral("20000");
        in.pressureText = QStringLiteral("400");
        UnitInfo one;
        one.dEquivalentValue = 1;
        in.flowUnit = in.pressureUnit = in.diameterUnit = in.speedUnit = in.temperatureUnit =
            in.altitudeUnit = in.depressionUnit = one;
        for (int32_t id = 1; id <= 5; ++id)
            in.bladeTypes.push_back({id, QString::number(id), 1.2});
        in.bladeTypes.push_back({CSelectionStart::kAllItems, QStringLiteral("All"), 0});
        in.selectedBladeType = 5;
        in.materialId = 1;
        in.materialText = QStringLiteral("PPG");
        doc->m_nIdTipoPala = -1;
        CSelectionStart start(*doc, &machines, &coeffs);
        start.ComputeDensity(in, CGas());
        start.Run(in);
        const auto& results = doc->m_ventilatore.m_arrSelection;
        if (results.empty())
            return false;
        // Ten results spread over the run (several series and rows).
        for (int k = 0; k < kTicked; ++k) {
            FANMULTIRESULT r;
            doc->m_ventilatore.GetResultValues(static_cast<int>(k * results.size() / kTicked), r.m_var);
            r[FMR_SELECTION_DIAMETER] = doc->m_dDiameter;
            doc->m_arrResults.push_back(r);
            doc->m_arrResultNames.push_back(r[FMR_DESCRIPTION].toString());
        }
        return true;
    }
    ~Fixture() { g_mapDatFan.clear(); }
};

void BM_RebuildComparisonChartTenFans(benchmark::State& state) {
    EnsureApp();
    Fixture f;
    if (!f.Load()) {
        state.SkipWithError("demo catalogue not built or no results");
        return;
    }
    CResultTabView page(f.doc.get(), &f.coeffs);
    page.resize(1400, 800);
    page.OnInitialUpdate();
    page.FillGrid();
    CComparisonTableModel* model = page.Model();
    for (int r = 0; r < model->Count(); ++r)
        model->setData(model->index(r, CComparisonTableModel::kColCheck), Qt::Checked, Qt::CheckStateRole);
    for (auto _ : state) {
        page.RebuildPerformanceChart();
        benchmark::DoNotOptimize(page.GetPerformanceChart()->series().size());
    }
    state.counters["series"] = static_cast<double>(page.GetPerformanceChart()->series().size());
}
BENCHMARK(BM_RebuildComparisonChartTenFans)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Twenty database reloads: what two uncached passes over ten fans would cost.
void BM_TwentyUncachedReloads(benchmark::State& state) {
    Fixture f;
    if (!f.Load()) {
        state.SkipWithError("demo catalogue not built or no results");
        return;
    }
    for (auto _ : state) {
        for (int pass = 0; pass < 2; ++pass)
            for (int k = 0; k < kTicked; ++k) {
                KeptResultParams p;
                benchmark::DoNotOptimize(ReloadKeptResultFan(*f.doc, k, &f.coeffs, p));
            }
    }
}
BENCHMARK(BM_TwentyUncachedReloads)->Unit(benchmark::kMillisecond);

} // namespace
