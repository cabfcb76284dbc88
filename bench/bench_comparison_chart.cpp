// The comparison page's performance chart with ten ticked kept results of a
// selection on the demo catalogue (20000 m3/h, 400 Pa): the whole drawing
// (a refill, delete or reset), and beside it in the same run what a tick, an
// untick or a moved working point costs, with and without painting the
// chart. Beside them, the reloads of those ten fans from the database that a
// rebuild without its series cache would make (two per fan).
#include "OffscreenApp.h"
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

#include <QApplication>
#include <QChartView>
#include <QElapsedTimer>
#include <QXYSeries>
#include <benchmark/benchmark.h>

namespace {

constexpr int kTicked = 10;

void EnsureApp() {
    EnsureOffscreenApp<QApplication>("bench_comparison_chart");
}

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

// The page with the ten results ticked, laid out at a window's size.
struct TenFanPage {
    Fixture f;
    std::unique_ptr<CResultTabView> page;

    bool Load(bool shown) {
        EnsureApp();
        if (!f.Load())
            return false;
        page = std::make_unique<CResultTabView>(f.doc.get(), &f.coeffs);
        page->resize(1400, 800);
        page->OnInitialUpdate();
        page->FillGrid();
        for (int r = 0; r < kTicked; ++r)
            Tick(r, true);
        if (shown) {
            page->show();
            QApplication::processEvents();
        }
        return true;
    }
    void Tick(int record, bool on) {
        CComparisonTableModel* model = page->Model();
        model->setData(model->index(model->RowOfRecord(record), CComparisonTableModel::kColCheck),
                       on ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    }
    // Paints the chart now, as the window would on its next frame.
    void Paint() { page->GetPerformanceChartCtrl()->viewport()->repaint(); }
};

void BM_RebuildComparisonChartTenFans(benchmark::State& state) {
    TenFanPage t;
    if (!t.Load(false)) {
        state.SkipWithError("demo catalogue not built or no results");
        return;
    }
    for (auto _ : state) {
        t.page->RebuildPerformanceChart();
        benchmark::DoNotOptimize(t.page->GetPerformanceChart()->series().size());
    }
    state.counters["series"] = static_cast<double>(t.page->GetPerformanceChart()->series().size());
}
BENCHMARK(BM_RebuildComparisonChartTenFans)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A whole drawing, an untick, a tick and a moved working point, interleaved
// in each iteration so the machine's load weighs on all alike; the counters
// are milliseconds per action and the ratio of a tick to a whole drawing;
// beside them the page shown again (its grid refilled).
// Argument 1 paints the chart after each action.
void BM_TickAgainstRebuildTenFans(benchmark::State& state) {
    const bool painted = state.range(0) != 0;
    TenFanPage t;
    if (!t.Load(painted)) {
        state.SkipWithError("demo catalogue not built or no results");
        return;
    }
    double rebuild = 0, untick = 0, tick = 0, move = 0, refill = 0;
    int64_t rounds = 0, moved = 0;
    QElapsedTimer clock;
    auto timed = [&](double& total, auto action) {
        clock.start();
        action();
        if (painted)
            t.Paint();
        total += static_cast<double>(clock.nsecsElapsed()) / 1e6;
    };
    for (auto _ : state) {
        const int k = static_cast<int>(rounds % kTicked);
        timed(rebuild, [&] { t.page->RebuildPerformanceChart(); });
        timed(untick, [&] { t.Tick(k, false); });
        timed(tick, [&] { t.Tick(k, true); });
        // The static-pressure curve of the fan just ticked, at 90 % or 95 %
        // of its working flow.
        const double q = t.f.doc->m_arrResults[static_cast<size_t>(k)][FMR_FLOW].toDouble();
        const int curve = static_cast<int>(t.page->GetPerformanceChart()->series().indexOf(
            t.page->ChartSeries(k, CResultTabView::kStaticCurve)));
        timed(move, [&] { moved += t.page->OnChartClick(curve, q * (rounds % 2 ? 0.95 : 0.9)); });
        // The page shown again: its grid refilled, its fans as they were.
        timed(refill, [&] { t.f.doc->UpdateAllViews(HINT_COMPARISON_CHANGED); });
        ++rounds;
    }
    const double n = static_cast<double>(std::max<int64_t>(rounds, 1));
    state.counters["rebuild_ms"] = rebuild / n;
    state.counters["untick_ms"] = untick / n;
    state.counters["tick_ms"] = tick / n;
    state.counters["move_ms"] = move / n;
    state.counters["shown_again_ms"] = refill / n;
    state.counters["tick/rebuild"] = tick / rebuild;
    if (moved != rounds)
        state.SkipWithError("a click moved no working point");
}
BENCHMARK(BM_TickAgainstRebuildTenFans)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(3.0);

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
