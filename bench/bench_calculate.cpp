// The CALCOLA command without its window on the demo catalogue: density,
// conversions, series loading and one engine run per blade type with every
// blade type, hub and angle allowed. This is what the user waits for after
// pressing the button.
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

#include <benchmark/benchmark.h>

namespace {

UnitInfo Identity(double id) {
    UnitInfo u;
    u.dUnitId = id;
    return u;
}

void BM_CalculateAllBladeTypes(benchmark::State& state) {
    const QString archivi = QStringLiteral(BRISANTO_STAGE_DIR "/ARCHIVI/");
    RecordingMessageSink sink;
    CAdoConnection machines(&sink);
    if (!machines.Open(archivi + DatabaseFiles::kMachines)) {
        state.SkipWithError("demo machines database not built");
        return;
    }
    EngineCoefficients coeffs;
    LoadCoefficientTables(machines, coeffs);
    g_mapDatFan.clear();
    LoadFanDataWorkbook(
        archivi, [&sink](const QString& text, const QString& caption) { sink.ShowMessage(text, caption); },
        [] { return QStringLiteral("workbook not loaded"); });

    SelectionInputs in;
    in.flowText = QStringLiteral("3600");
    in.pressureText = QStringLiteral("80");
    in.flowUnit = Identity(8);
    in.pressureUnit = Identity(45);
    in.diameterUnit = Identity(88);
    in.speedUnit = Identity(122);
    in.temperatureUnit = Identity(1);
    in.altitudeUnit = Identity(84);
    in.depressionUnit = Identity(45);
    // Material 2 is made for three of the five blade types.
    for (int32_t id = 1; id <= 5; ++id)
        in.bladeTypes.push_back({id, QString::number(id), 1.2});
    in.bladeTypes.push_back({CSelectionStart::kAllItems, QStringLiteral("All"), 0});
    in.selectedBladeType = 5;
    in.materialId = 2;

    DocumentContext context;
    context.machines = &machines;
    context.messages = &sink;
    CTARVIKDoc doc(context);
    const CGas gas;
    size_t results = 0;
    for (auto _ : state) {
        doc.m_nIdTipoPala = -1;
        CSelectionStart start(doc, &machines, &coeffs);
        start.ComputeDensity(in, gas);
        start.Run(in);
        results = doc.m_ventilatore.m_arrSelection.size();
        benchmark::DoNotOptimize(results);
    }
    state.counters["results"] = static_cast<double>(results);
    g_mapDatFan.clear();
}
BENCHMARK(BM_CalculateAllBladeTypes)->Unit(benchmark::kMillisecond);

} // namespace
