// Fan-law evaluations over a series of many diameter rows: the inner loop of
// a selection and of every chart.
#include "fandata/CurveKey.h"
#include "fandata/FanCurveMap.h"
#include "fandata/VentolaCentrifuga.h"

#include <benchmark/benchmark.h>

namespace {

PLXFan MakeSeries(int rows) {
    PLXFan fan;
    fan.m_strSerie = "AX";
    for (int r = 0; r < rows; ++r) {
        ParametriSerie p;
        // Diameters rise by 50 per row: 20 rows give 315 to 1265.
        p.dDiametro = 315 + 50 * r;
        p.strGeometria = "H1-6";
        p.strAngolo = "25";
        p.dScaleA = p.dScaleB = 1;
        p.dDensDef = 1.2;
        p.strKey = MakeCurveKey(fan.m_strSerie, p.dDiametro, p.strGeometria, p.strAngolo);
        CDatFan c;
        // With scale = D / 500, column 0 grows with its cube, columns 1 to 3 with its square and
        // column 4 with its fifth power, while columns 5 and 7 stay fixed.
        const double scale = p.dDiametro / 500;
        for (int i = 0; i < CDatFan::kPoints; ++i) {
            c.table[i][0] = (2.2 - 0.1 * i) * scale * scale * scale;
            c.table[i][1] = (100 + 20 * i) * scale * scale;
            c.table[i][2] = 50 * scale * scale;
            c.table[i][3] = c.table[i][1] + c.table[i][2];
            c.table[i][4] = 0.5 * scale * scale * scale * scale * scale;
            c.table[i][5] = 70;
            c.table[i][7] = 1450;
        }
        g_mapDatFan.insert(p.strKey, c);
        fan.m_arrParam.push_back(p);
    }
    return fan;
}

void BM_GetValueInterpolated(benchmark::State& state) {
    PLXFan fan = MakeSeries(20);
    const int row = 10;
    fan.SetKey(fan.GetRowKey(row), row, 0, 0);
    // 815 − 20 = 795 mm, between row 9 (765) and row 10 (815).
    const double d = fan.m_arrParam[row].dDiametro - 20;
    for (auto _ : state)
        benchmark::DoNotOptimize(fan.GetPressure(row, 1, 0, 9000, 1.0, d, 1450, 0));
}
BENCHMARK(BM_GetValueInterpolated);

void BM_GetValueFanLaws(benchmark::State& state) {
    PLXFan fan = MakeSeries(20);
    fan.SetKey(fan.GetRowKey(0), 0, 0, 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(fan.GetPressure(0, 1, 0, 2000, 1.0, 330, 1450, 0));
}
BENCHMARK(BM_GetValueFanLaws);

} // namespace
