// A selection over a catalogue of about 12,000 diameter rows, generated in
// memory: 20 series, each with 20 catalogue diameters x 3 hub geometries x 10
// blade angles, rows in the loader's order (diameter outside, angle inside).
// Every characteristic follows one dimensionless family per angle by the fan
// laws, so the duty below is met by a realistic share of the rows.
// On a shared or virtual machine the cores may differ in speed by a third
// from one another and from run to run: for the one-thread ratios run it
// under `taskset -c <core>`, so both ways run on the same core.
#include "fandata/CurveKey.h"
#include "fandata/FanCurveMap.h"
#include "fandata/Ventilatore.h"
#include "fandata/VentolaCentrifuga.h"

#include <QThread>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr double kDiameters[] = {250, 280, 315,  355,  400,  450,  500,  560,  630,  710,
                                 800, 900, 1000, 1120, 1250, 1400, 1600, 1800, 2000, 2240};
constexpr int kSeries = 20, kGeometries = 3, kAngles = 10;
constexpr double kTestRpm = 1450, kRho = 1.2;

// 12 points of the family of one series, geometry and angle at diameter d.
CDatFan MakeCurve(int series, int geometry, int angle, double dMm) {
    const double d = dMm / 1000;
    const double u = 3.1415928 * d * kTestRpm / 60;
    const double area = 3.1415928 * d * d / 4;
    // Larger angles: more flow and pressure; series and geometry vary the
    // pressure coefficient a little.
    const double phiMax = 0.26 + 0.02 * angle + 0.003 * series;
    const double phiMin = 0.35 * phiMax;
    const double psi0 = (0.30 + 0.015 * angle) * (1 + 0.05 * geometry);
    CDatFan c;
    for (int i = 0; i < CDatFan::kPoints; ++i) {
        const double phi = phiMax - (phiMax - phiMin) * i / (CDatFan::kPoints - 1);
        const double x = phi / phiMax;
        const double psi = psi0 * (1.15 - 0.9 * x * x);
        const double eta = std::max(0.3, 0.82 - 1.6 * (x - 0.72) * (x - 0.72));
        const double q = phi * u * area;
        const double pt = psi * kRho / 2 * u * u;
        const double pd = kRho / 2 * (q / area) * (q / area);
        double* p = c.table[i];
        p[CDatFan::Flow] = q;
        p[CDatFan::TotalPressure] = pt;
        p[CDatFan::DynamicPressure] = pd;
        p[CDatFan::StaticPressure] = pt - pd;
        p[CDatFan::Power] = q * pt / eta / 1000;
        p[CDatFan::Efficiency] = eta * 100;
        p[CDatFan::TestSpeed] = kTestRpm;
    }
    return c;
}

struct Catalogue {
    std::vector<std::unique_ptr<PLXFan>> series;
    int rows = 0;

    Catalogue() {
        g_mapDatFan.clear();
        for (int s = 0; s < kSeries; ++s) {
            auto fan = std::make_unique<PLXFan>();
            fan->m_strSerie = QStringLiteral("AX%1").arg(s + 1);
            fan->m_nIdTipoPala = s + 1;
            for (double d : kDiameters) {
                for (int g = 0; g < kGeometries; ++g) {
                    for (int a = 0; a < kAngles; ++a) {
                        ParametriSerie p;
                        p.strGeometria = QStringLiteral("H%1-%2").arg(g + 1).arg(6 + 3 * g);
                        p.strAngolo = QString::number(20 + 3 * a);
                        p.nIdGeometria = g + 1;
                        p.nIdGeometriaSel = -1;
                        p.nIdAngolo = a + 1;
                        p.nIdAngoloSel = -1;
                        p.dDiametro = d;
                        p.dRpmMax = 100000;
                        p.dScaleA = p.dScaleB = 1;
                        p.dOutletDiameter = p.dOutletSideA = p.dOutletSideB = d;
                        p.dDensDef = kRho;
                        p.strKey = MakeCurveKey(fan->m_strSerie, d, p.strGeometria, p.strAngolo);
                        g_mapDatFan.insert(p.strKey, MakeCurve(s, g, a, d));
                        double& maxD = fan->m_mapMaxDiameter[p.GroupKey()];
                        maxD = std::max(maxD, d);
                        fan->m_arrParam.push_back(p);
                        ++rows;
                    }
                }
            }
            fan->m_dDiamMin = fan->m_arrParam.front().dDiametro;
            fan->m_dDiamMax = fan->m_arrParam.back().dDiametro;
            series.push_back(std::move(fan));
        }
    }
};

const Catalogue& TheCatalogue() {
    static const Catalogue catalogue;
    return catalogue;
}

SelectionRequest OrdinaryDuty() {
    SelectionRequest r;
    r[REQ_FLOW] = 20000;   // m3/h
    r[REQ_PRESSURE] = 450; // Pa static
    r[REQ_DENSITY] = kRho;
    r[REQ_DENSITY_RATIO] = 1;
    r[REQ_TEMPERATURE] = 20;
    r[REQ_FLOW_TOLERANCE] = 6;
    r[REQ_PRESSURE_TOLERANCE] = 12;
    r[REQ_FLOW_FACTOR] = 1;
    r[REQ_EFFICIENCY_DIVISOR] = 1;
    r[REQ_MOTOR_MARGIN] = 12;
    r[REQ_SOUND_DISTANCE] = 1.5;
    r[REQ_SOUND_OPTION] = 11;
    r[REQ_DUCT_KIND] = 1;
    return r;
}

// Each mode runs on the literal path and on the fast path (with the
// machine's thread count, then 2 and 1 threads) in one program run, so the
// ratios are measured on one machine at one time.
void RunSelect(benchmark::State& state, const SelectionRequest& request, int poleIndexes) {
    const Catalogue& cat = TheCatalogue();
    CVentilatore engine;
    engine.m_bLiteralSelection = state.range(0) == 1;
    engine.m_nThreads = static_cast<int>(state.range(1));
    for (const auto& fan : cat.series)
        engine.m_arrCandidates.push_back(fan.get());
    engine.SetRequest(request, QStringLiteral("ALU"));
    size_t results = 0;
    for (auto _ : state) {
        engine.m_arrSelection.clear();
        engine.Select();
        results = engine.m_arrSelection.size();
        benchmark::DoNotOptimize(engine.m_arrSelection.data());
    }
    const double visits = static_cast<double>(cat.rows) * poleIndexes;
    state.counters["rows"] = cat.rows;
    state.counters["results"] = static_cast<double>(results);
    state.counters["threads"] = engine.m_bLiteralSelection ? 1
                                : engine.m_nThreads > 0    ? engine.m_nThreads
                                                           : std::max(1, QThread::idealThreadCount());
    // Time per visited row (candidate x speed x row).
    state.counters["per_row"] = benchmark::Counter(visits, benchmark::Counter::kIsIterationInvariantRate |
                                                               benchmark::Counter::kInvert);
}

void FastAndLiteral(benchmark::internal::Benchmark* b) {
    b->ArgNames({"literal", "threads"})
        ->Args({1, 1})
        ->Args({0, 0})
        ->Args({0, 2})
        ->Args({0, 1})
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
    // Wall time: the fast path runs on several threads.
    b->UseRealTime();
}

void BM_SelectFiveMotorSpeeds(benchmark::State& state) {
    RunSelect(state, OrdinaryDuty(), 5);
}
BENCHMARK(BM_SelectFiveMotorSpeeds)->Apply(FastAndLiteral);

void BM_SelectFreeSpeedStatic(benchmark::State& state) {
    SelectionRequest r = OrdinaryDuty();
    r[REQ_DRIVE] = 2;
    RunSelect(state, r, 1);
}
BENCHMARK(BM_SelectFreeSpeedStatic)->Apply(FastAndLiteral);

void BM_SelectFreeSpeedTotal(benchmark::State& state) {
    SelectionRequest r = OrdinaryDuty();
    r[REQ_DRIVE] = 1;
    r[REQ_PRESSURE] = 600;
    r[REQ_PRESSURE_IS_TOTAL] = 1;
    RunSelect(state, r, 1);
}
BENCHMARK(BM_SelectFreeSpeedTotal)->Apply(FastAndLiteral);

} // namespace
