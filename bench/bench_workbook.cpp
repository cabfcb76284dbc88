// Start-up load of a large fan-data workbook: decrypting DATA.def in memory,
// reading the package and storing every curve in the fan-curve map.
#include "CatalogueWorkbook.h"
#include "fandata/FanDataWorkbook.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

namespace {

constexpr int kCurves = 5000;

// Writes kCurves blocks over `sheets` sheets, encrypted as DATA.def in `dir`.
bool MakeDataDef(const QString& dir, int sheets) {
    const QString path = dir + "/plain.xlsx";
    if (!WriteCatalogueWorkbook(path, kCurves, sheets))
        return false;
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QByteArray plain = in.readAll();
    in.close();
    in.remove();
    return WriteDataDef(dir, plain);
}

// One folder per sheet count, made on first use.
QString DataDir(int sheets) {
    static std::map<int, std::unique_ptr<QTemporaryDir>> dirs;
    auto& dir = dirs[sheets];
    if (!dir) {
        dir = std::make_unique<QTemporaryDir>();
        MakeDataDef(dir->path(), sheets);
    }
    return dir->path();
}

// Argument: the number of sheets the 5,000 curves are spread over (sheets
// are parsed in parallel, so one sheet is the slowest case).
void BM_LoadFanDataWorkbook5000(benchmark::State& state) {
    const QString dir = DataDir(static_cast<int>(state.range(0)));
    int messages = 0;
    for (auto _ : state) {
        g_mapDatFan.clear();
        LoadFanDataWorkbook(
            dir, [&](const QString&, const QString&) { ++messages; },
            [] { return QStringLiteral("load failed"); });
        benchmark::DoNotOptimize(g_mapDatFan.size());
    }
    if (messages || g_mapDatFan.size() != kCurves)
        state.SkipWithError("workbook did not load");
    state.counters["curves"] = static_cast<double>(g_mapDatFan.size());
}
BENCHMARK(BM_LoadFanDataWorkbook5000)->Arg(5)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace
