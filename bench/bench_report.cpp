// Assembling and printing a long report: twenty fans, each with its head,
// duty point, impeller and performance-table sheets, from the demo templates.
#include "OffscreenApp.h"
#include "report/PrnGridView.h"
#include "report/ReportContent.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Fixed content for the benchmarks: twenty fans, every fan plotted, no print switch on and no
// chart image, so each run lays out the same sheets.
class BenchContent : public ReportContent {
public:
    QString PrintLabel(int id) const override { return QStringLiteral("Label %1").arg(id); }
    // Codes of 8000 and above return empty once their last three digits reach 10, which ends a
    // table at its tenth row; for example 8009 gives "12013.5" and 8010 gives an empty string,
    // while 1234 gives "1851.0".
    QString DocumentValue(int code) override {
        // Tables end after ten rows, like the ErP block.
        return code % 1000 >= 10 && code >= 8000 ? QString() : QString::number(code * 1.5, 'f', 1);
    }
    // For example, quantity 3 in row 4 gives 3 * 100 / 4 = "75.00".
    QString TableCell(int quantity, int row) override {
        return QString::number(quantity * 100.0 / row, 'f', 2);
    }
    int FanCount() const override { return 20; }
    bool IsPlotted(int) const override { return true; }
    // The hue advances 37 degrees per fan and wraps at 360, so fan 10 gets hue 10.
    QColor CurveColor(int fan) const override { return QColor::fromHsv((fan * 37) % 360, 200, 220); }
    QString ChartImage(const QString&) const override { return QString(); }
    double CurrentFanFlow() const override { return 1000; }
    bool IsSwitchedOn(PrintSwitch) const override { return false; }
};

void EnsureApp() {
    EnsureOffscreenApp<QGuiApplication>("bench_report");
}

// OnInitialUpdate comes first. Then each of the twenty fans, matching FanCount, adds its result
// sheets, two templates and a section end.
void Assemble(CPrnGridView& view) {
    view.OnInitialUpdate(PrintMargins{});
    for (int fan = 0; fan < 20; ++fan) {
        view.AppendResultSheets(0);
        view.AppendTemplate(QStringLiteral("tabella.ogl"));
        view.AppendTemplate(QStringLiteral("note.ogl"));
        view.EndSection();
    }
}

const QString kReport = QStringLiteral(BRISANTO_STAGE_DIR "/report");
const QString kBmp = QStringLiteral(BRISANTO_STAGE_DIR "/BMP");

void BM_AssembleReport(benchmark::State& state) {
    EnsureApp();
    BenchContent content;
    for (auto _ : state) {
        // The view is built inside the loop, so every iteration times construction and assembly
        // from scratch.
        CPrnGridView view(content, kReport, kBmp);
        Assemble(view);
        benchmark::DoNotOptimize(view.Rows().size());
    }
}
BENCHMARK(BM_AssembleReport)->Unit(benchmark::kMillisecond);

void BM_PrintReportToPdf(benchmark::State& state) {
    EnsureApp();
    BenchContent content;
    // The report is assembled once, outside the timed loop, so only PrintToPdf is measured; every
    // iteration writes to the same path in the temporary folder.
    CPrnGridView view(content, kReport, kBmp);
    Assemble(view);
    QTemporaryDir dir;
    for (auto _ : state)
        benchmark::DoNotOptimize(view.PrintToPdf(dir.filePath(QStringLiteral("bench.pdf"))));
}
BENCHMARK(BM_PrintReportToPdf)->Unit(benchmark::kMillisecond);

} // namespace
