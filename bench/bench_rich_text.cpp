// Laying out a rich-text report cell: the RTF is read into a document whose
// layout is attached, as when a report is printed. Time must grow linearly
// with the length of the text and with the number of format changes.
#include "OffscreenApp.h"
#include "report/RichText.h"

#include <QFont>
#include <QGuiApplication>
#include <QTextDocument>
#include <benchmark/benchmark.h>

namespace {

void EnsureApp() {
    EnsureOffscreenApp<QGuiApplication>("bench_rich_text");
}

// One paragraph of `characters` characters of words.
QString PlainRtf(qsizetype characters) {
    QString text = QStringLiteral("{\\rtf1\\ansi ");
    const QString word = QStringLiteral("Axial fan ");
    while (text.size() < characters)
        text += word;
    return text + QLatin1Char('}');
}

// One paragraph of `characters` characters whose every word switches
// between bold and plain.
QString TogglingRtf(qsizetype characters) {
    QString text = QStringLiteral("{\\rtf1\\ansi ");
    qsizetype shown = 0;
    for (int i = 0; shown < characters; ++i, shown += 5)
        text += i % 2 ? QStringLiteral("\\plain fan ") : QStringLiteral("\\b fan ");
    return text + QLatin1Char('}');
}

void Layout(benchmark::State& state, const QString& rtf) {
    EnsureApp();
    const QFont font(QStringLiteral("DejaVu Sans"), 9);
    double height = 0;
    for (auto _ : state) {
        QTextDocument doc;
        height = LayoutRichText(rtf, font, 300, doc);
        benchmark::DoNotOptimize(height);
    }
    state.SetComplexityN(state.range(0));
    // Grows with the text when all of it is laid out.
    state.counters["height"] = height;
}

void BM_LayoutRichTextPlain(benchmark::State& state) {
    Layout(state, PlainRtf(state.range(0)));
}
BENCHMARK(BM_LayoutRichTextPlain)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_LayoutRichTextBoldPlainToggles(benchmark::State& state) {
    Layout(state, TogglingRtf(state.range(0)));
}
BENCHMARK(BM_LayoutRichTextBoldPlainToggles)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace
