// Opening and saving a large project: the whole .txp file of a project with
// many kept fans, in memory and through the disk.
#include "document/ProjectFields.h"
#include "document/ProjectFile.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

ProjectFields LargeProject(int fans) {
    ProjectFields f;
    for (int k = 0; k < fans; ++k) {
        FANMULTIRESULT r;
        // Each slot is filled by its kind (text, integer or double), so every kind of field is
        // written and parsed.
        for (int slot = 0; slot < FANMULTIRESULT::kSlots; ++slot) {
            if (FANMULTIRESULT::IsTextSlot(slot))
                r[slot] = QStringLiteral("HX-%1 / %2").arg(k).arg(slot);
            else if (FANMULTIRESULT::IsIntegerSlot(slot))
                r[slot] = k + slot;
            else
                r[slot] = (k + 1) * 0.37 + slot;
        }
        f.m_arrResults.push_back(r);
        f.m_arrResultNames.push_back(QStringLiteral("Axial fan %1 - 1000 mm - 1450 rpm").arg(k));
    }
    // Forty blade ids and a 2000-character note add to the size of every project.
    for (int i = 0; i < 40; ++i)
        f.m_arrIdPala.push_back(i);
    f.m_strTexts[ProjectFields::m_strNote] = QString(2000, QChar('n'));
    return f;
}

void BM_SaveToBytes(benchmark::State& state) {
    const ProjectFields f = LargeProject(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(ProjectFile::ToBytes(f));
    // One more ToBytes, after the loop and outside the timing, gives the size used for the
    // throughput.
    state.SetBytesProcessed(state.iterations() * ProjectFile::ToBytes(f).size());
}

void BM_OpenFromBytes(benchmark::State& state) {
    // The bytes are built once before the loop; each iteration parses them into a fresh
    // ProjectFields.
    const QByteArray bytes = ProjectFile::ToBytes(LargeProject(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        ProjectFields f;
        QString reason;
        if (!ProjectFile::FromBytes(bytes, f, reason))
            state.SkipWithError("read failed");
        benchmark::DoNotOptimize(f);
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void BM_SaveFile(benchmark::State& state) {
    QTemporaryDir dir;
    // Every iteration writes to this same path; the temporary directory is removed when the
    // benchmark returns.
    const QString path = dir.filePath("large.txp");
    const ProjectFields f = LargeProject(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        QString message;
        if (!ProjectFile::Write(path, f, message))
            state.SkipWithError("write failed");
    }
}

void BM_OpenFile(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath("large.txp");
    QString message;
    // The file is written once, before timing, so only reading is measured.
    ProjectFile::Write(path, LargeProject(static_cast<int>(state.range(0))), message);
    for (auto _ : state) {
        ProjectFields f;
        if (!ProjectFile::Read(path, f, message))
            state.SkipWithError("read failed");
        benchmark::DoNotOptimize(f);
    }
}

} // namespace

// Each benchmark runs with 200 and with 500 fans.
BENCHMARK(BM_SaveToBytes)->Arg(200)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenFromBytes)->Arg(200)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveFile)->Arg(200)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenFile)->Arg(200)->Arg(500)->Unit(benchmark::kMillisecond);
