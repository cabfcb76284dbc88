// Start-up of the application on the demo data folder: configuration,
// version check, databases, language tables, coefficient tables, workbook
// and colours, up to the main window. Settings, documents and temporary
// files go to a private folder.
#include "DemoProgramFolder.h"
#include "app/AppPrompts.h"
#include "app/TARVIKApp.h"
#include "app/UpdateService.h"
#include "platform/ConfigDefaults.h"
#include "platform/ConfigMaps.h"
#include "platform/DecryptConfigFile.h"
#include "platform/RecordingMessageSink.h"

#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void BM_StartUpOnDemoData(benchmark::State& state) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir root;
    if (!PrepareDataFolder(root.path())) {
        state.SkipWithError("demo data folder not built");
        return;
    }
    DemoEnvironment demo(root.path());
    AppEnvironment& env = demo.env;
    env.mainFrameFactory = [](CTARVIKApp&) -> QWidget* { return new QMainWindow; };

    int argc = 1;
    char name[] = "bench_startup";
    char* argv[] = {name, nullptr};
    for (auto _ : state) {
        state.PauseTiming();
        ResetConfigMaps();
        auto app = std::make_unique<CTARVIKApp>(argc, argv, env);
        state.ResumeTiming();
        const bool ok = app->InitInstance();
        state.PauseTiming();
        if (!ok)
            state.SkipWithError("start-up failed");
        app->ExitInstance();
        app.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUpOnDemoData)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(3)
    ->ReportAggregatesOnly();

} // namespace
