// Measure-only layout of a typical worksheet expression: a fraction with a radical and powers,
// laid out cold (cache cleared every time) and warm (the second measure, from the cache).

#include "core/drawing/MDrawContext.h"
#include "core/drawing/MLayoutBox.h"
#include "core/drawing/MathFonts.h"
#include "math/tree/MExpression.h"

#include <benchmark/benchmark.h>

namespace {

const char* const kTypical = "(sqrt(x^2+1)-3x^3)/(2(x-1)^2)";

void BM_ExpressionMeasureCold(benchmark::State& state)
{
    MDrawContext context;
    context.setTwipsMapping(0, 1.0);
    MExpression e(kTypical);
    const QFont font = defaultMathFont();
    for (auto _ : state) {
        e.clearLayoutCache();
        MIntPoint pen(0, 0);
        MLayoutBox box;
        e.draw(box, context, pen, font, false, false, false, true, false);
        benchmark::DoNotOptimize(box);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ExpressionMeasureCold);

void BM_ExpressionMeasureCached(benchmark::State& state)
{
    MDrawContext context;
    context.setTwipsMapping(0, 1.0);
    MExpression e(kTypical);
    const QFont font = defaultMathFont();
    MIntPoint pen(0, 0);
    MLayoutBox box;
    e.draw(box, context, pen, font, false, false, false, true, false);
    for (auto _ : state) {
        e.draw(box, context, pen, font, false, false, false, true, false);
        benchmark::DoNotOptimize(box);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ExpressionMeasureCached);

} // namespace
