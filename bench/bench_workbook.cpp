// Start-up load of a large fan-data workbook: decrypting DATA.def in memory,
// reading the package and storing every curve in the fan-curve map.
#include "fandata/FanDataWorkbook.h"
#include "platform/DecryptConfigFile.h"
#include "platform/XlsxReader.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>
#include <xlsxwriter.h>

namespace {

constexpr int kCurves = 5000;

// Writes kCurves blocks over `kSheets` sheets, encrypted as DATA.def in `dir`.
bool MakeDataDef(const QString& dir, int kSheets) {
    const QByteArray plainPath = (dir + "/plain.xlsx").toUtf8();
    lxw_workbook* wb = workbook_new(plainPath.constData());
    const int perSheet = kCurves / kSheets;
    char name[64];
    for (int s = 0; s < kSheets; ++s) {
        lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
        for (int i = 0; i < perSheet; ++i) {
            const int n = s * perSheet + i;
            const lxw_row_t b = static_cast<lxw_row_t>(17 * i);
            std::snprintf(name, sizeof name, "S%02d H%d-%d / %d / %d", n % 40, 3 + n % 5, 4 + n % 7,
                          20 + n % 25, n);
            worksheet_write_string(ws, b, 0, name, nullptr);
            worksheet_write_string(ws, b + 1, 0, "20 C 1.204 kg/m3 1013 mbar", nullptr);
            for (int p = 0; p < 12; ++p)
                for (int c = 1; c <= 10; ++c)
                    worksheet_write_number(ws, b + 4 + p, static_cast<lxw_col_t>(c),
                                           (12 - p) * 0.731 * c + n * 0.001, nullptr);
        }
    }
    if (workbook_close(wb) != LXW_NO_ERROR)
        return false;
    QFile in(dir + "/plain.xlsx");
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QByteArray plain = in.readAll();
    in.close();
    in.remove();
    QFile out(dir + "/DATA.def");
    return out.open(QIODevice::WriteOnly) &&
           out.write(CryptWithPassPhrase(plain, ConfigDefaults::kWorkbookPassPhrase)) > 0;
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
