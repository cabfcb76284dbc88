// The main window as the user drives it, offscreen, on the demo data folder:
// CALCOLA of the demo duty (3600 m3/h, 80 Pa) until the results grid is
// filled and the window painted, a row chosen until its chart is painted,
// and a switch to the comparison page and back. Beside them in the same run,
// and interleaved with them, the same selection by the engine alone, so the
// window's own share shows. Counters are milliseconds per action.
#include "DemoProgramFolder.h"
#include "app/AppPrompts.h"
#include "app/TARVIKApp.h"
#include "app/UpdateService.h"
#include "document/SelectionStart.h"
#include "document/TARVIKDoc.h"
#include "fandata/CoefficientTables.h"
#include "fandata/DatabaseFiles.h"
#include "fandata/EngineCoefficients.h"
#include "fandata/Gas.h"
#include "fandata/mradors.h"
#include "frame/CommandIds.h"
#include "frame/MainFrame.h"
#include "frame/project/AppFrame.h"
#include "frame/project/TARVIKDocAdapter.h"
#include "platform/ConfigDefaults.h"
#include "platform/ConfigMaps.h"
#include "platform/DecryptConfigFile.h"
#include "platform/RecordingMessageSink.h"
#include "ui/DemoTab.h"
#include "ui/EditHNum.h"
#include "ui/InputTabView.h"
#include "ui/ResultGridCtrl.h"
#include "ui/TARVIKView.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// The program started on a private copy of the demo data, with its main
// window shown and one new project open.
struct RunningProgram {
    QTemporaryDir root;
    std::unique_ptr<DemoEnvironment> demo;
    std::unique_ptr<CTARVIKApp> app;
    CMainFrame* frame = nullptr;
    CTARVIKView* form = nullptr;

    bool Start() {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        if (!PrepareDataFolder(root.path(), true))
            return false;
        demo = std::make_unique<DemoEnvironment>(root.path());
        demo->env.mainFrameFactory = CreateMainFrame;
        demo->env.documentTemplateFactory = CreateProjectDocTemplate;
        static int argc = 1;
        static char name[] = "bench_main_window";
        static char* argv[] = {name, nullptr};
        ResetConfigMaps();
        app = std::make_unique<CTARVIKApp>(argc, argv, demo->env);
        if (!app->InitInstance())
            return false;
        frame = qobject_cast<CMainFrame*>(app->MainWindow());
        if (!frame)
            return false;
        frame->resize(1600, 1000);
        frame->show();
        if (!frame->findChild<CTARVIKView*>())
            frame->Command(CommandIds::kFileNew)->trigger();
        QApplication::processEvents();
        form = frame->findChild<CTARVIKView*>();
        return form != nullptr;
    }
    const CTARVIKDoc& Doc() const { return *qobject_cast<TARVIKDocAdapter*>(frame->ActiveDocument())->Doc(); }
    // Paints the whole window now, as its next frame would.
    void Paint() { frame->repaint(); }
    ~RunningProgram() {
        if (app)
            app->ExitInstance();
    }
};

// The engine alone on the same catalogue and duty, every blade type.
struct EngineAlone {
    RecordingMessageSink sink;
    CAdoConnection machines{&sink};
    EngineCoefficients coeffs;
    std::unique_ptr<CTARVIKDoc> doc;
    SelectionInputs in;

    bool Load(const QString& archivi, SelectionInputs inputs, const CTARVIKDoc& shown) {
        if (!machines.Open(archivi + DatabaseFiles::kMachines))
            return false;
        LoadCoefficientTables(machines, coeffs);
        DocumentContext context;
        context.machines = &machines;
        context.messages = &sink;
        doc = std::make_unique<CTARVIKDoc>(context);
        doc->m_nIdTipoPala = shown.m_nIdTipoPala;
        in = std::move(inputs);
        return true;
    }
    size_t Run() {
        CSelectionStart start(*doc, &machines, &coeffs);
        start.ComputeDensity(in, CGas());
        start.Run(in);
        return doc->m_ventilatore.m_arrSelection.size();
    }
};

void BM_MainWindowAgainstEngine(benchmark::State& state) {
    RunningProgram program;
    if (!program.Start()) {
        state.SkipWithError("the program did not start on the demo data");
        return;
    }
    CTARVIKView& form = *program.form;
    form.FlowEdit()->setText(QStringLiteral("3600"));
    form.PressureEdit()->setText(QStringLiteral("80"));
    form.CalculateButton()->click();
    EngineAlone engine;
    if (!engine.Load(program.root.path() + "/data/ARCHIVI/", form.CollectInputs(), program.Doc())) {
        state.SkipWithError("demo machines database not built");
        return;
    }
    CResultGridCtrl* grid = form.ResultsPage()->Grid();

    double engineMs = 0, calculate = 0, row = 0, tabs = 0, paint = 0;
    size_t engineResults = 0;
    int64_t rounds = 0;
    QElapsedTimer clock;
    auto timed = [&](double& total, auto action) {
        clock.start();
        action();
        program.Paint();
        total += static_cast<double>(clock.nsecsElapsed()) / 1e6;
    };
    for (auto _ : state) {
        clock.start();
        engineResults = engine.Run();
        engineMs += static_cast<double>(clock.nsecsElapsed()) / 1e6;
        timed(calculate, [&] { form.CalculateButton()->click(); });
        timed(row, [&] { grid->selectRow(static_cast<int>(rounds % std::max(grid->rowCount(), 1))); });
        timed(tabs, [&] {
            form.TabControl()->setCurrentIndex(1);
            program.Paint();
            form.TabControl()->setCurrentIndex(0);
        });
        timed(paint, [] {});
        ++rounds;
    }
    const double n = static_cast<double>(std::max<int64_t>(rounds, 1));
    state.counters["engine_ms"] = engineMs / n;
    state.counters["calcola_ms"] = calculate / n;
    state.counters["row_ms"] = row / n;
    state.counters["calcola+row_ms"] = (calculate + row) / n;
    state.counters["tab_there_back_ms"] = tabs / n;
    state.counters["paint_only_ms"] = paint / n;
    state.counters["window/engine"] = (calculate + row) / engineMs;
    state.counters["rows"] = grid->rowCount();
    state.counters["engine_rows"] = static_cast<double>(engineResults);
}
BENCHMARK(BM_MainWindowAgainstEngine)->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace
