// Loading the series of the demo catalogue, as the calculate command does for
// every candidate blade type before each selection (one query per diameter,
// one per accepted hub).
#include "fandata/DatabaseFiles.h"
#include "fandata/VentolaCentrifuga.h"
#include "fandata/mradors.h"
#include "platform/RecordingMessageSink.h"

#include <benchmark/benchmark.h>

namespace {

void BM_LoadAllDemoSeries(benchmark::State& state) {
    RecordingMessageSink sink;
    CAdoConnection machines(&sink);
    if (!machines.Open(QStringLiteral(BRISANTO_STAGE_DIR "/ARCHIVI/") + DatabaseFiles::kMachines)) {
        state.SkipWithError("demo machines database not built");
        return;
    }
    int rows = 0;
    for (auto _ : state) {
        rows = 0;
        for (int32_t id = 1; id <= 5; ++id) {
            PLXFan fan;
            fan.LoadSeries(machines, id, 99999, 99999, 0);
            rows += fan.GetRowCount();
        }
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_LoadAllDemoSeries)->Unit(benchmark::kMillisecond);

} // namespace
