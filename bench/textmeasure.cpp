// Measure-only text runs on a context without a painter: the path every layout takes before
// it draws, on the interface thread and on the question-generation threads.
#include "core/drawing/TextMeasure.h"
#include "core/drawing/MDrawContext.h"
#include "core/drawing/MIntRect.h"
#include <benchmark/benchmark.h>

namespace {

void BM_LayoutTextMeasureOnly(benchmark::State& state)
{
    MDrawContext context;
    context.setTwipsMapping(0, 1.0);
    QFont serif(QStringLiteral("Times New Roman"));
    serif.setPixelSize(240);
    QFont symbol(QStringLiteral("Symbol"));
    symbol.setPixelSize(160);
    const QFont* fonts[] = { &serif, &serif, &symbol, &serif };
    const QString runs[]
        = { QStringLiteral("x"), QStringLiteral("12"), QStringLiteral("\u00D6"), QStringLiteral("AV7") };
    size_t i = 0;
    for (auto _ : state) {
        MIntPoint position(0, 0);
        benchmark::DoNotOptimize(layoutText(context, *fonts[i & 3], runs[i & 3], position, true));
        ++i;
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_LayoutTextMeasureOnly);

} // namespace
