#include "math/tree/MExpression.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

// Question texts of the length generators compose: implicit products, powers, signs,
// quotients and a function call.
constexpr const char* kTexts[] = {
    "3(x-2)^2+1/(2x)",
    "2x^2-3x+1",
    "(x+1)(x-1)",
    "-4x^3+2x-7",
    "5/(x+3)-2/x",
    "sqrt(x+9)*2",
    "abs(2x-5)+3",
    "(2x+1)^3/4",
    "7-3(x+2)^2",
    "x^2/(x^2+1)",
};
constexpr int kTextCount = int(sizeof(kTexts) / sizeof(kTexts[0]));

void BM_ExpressionParseAndEvaluate(benchmark::State& state)
{
    int i = 0;
    double value = 0;
    for (auto _ : state) {
        const MExpression e(kTexts[i]);
        benchmark::DoNotOptimize(e.evaluate(value, 'x', 1.5));
        benchmark::DoNotOptimize(value);
        i = (i + 1) % kTextCount;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ExpressionParseAndEvaluate);

void BM_ExpressionParse(benchmark::State& state)
{
    int i = 0;
    for (auto _ : state) {
        const MExpression e(kTexts[i]);
        benchmark::DoNotOptimize(e.kind);
        i = (i + 1) % kTextCount;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ExpressionParse);

void BM_ExpressionEvaluate(benchmark::State& state)
{
    const MExpression e(kTexts[0]);
    double value = 0;
    double x = 1.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(e.evaluate(value, 'x', x));
        x += 0.001;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ExpressionEvaluate);

// 1+(1+(1+...(x)...)): each level adds a sum and a group, so the time against
// depth shows whether a level costs more the deeper it lies.
void BM_ExpressionParseNested(benchmark::State& state)
{
    const int depth = int(state.range(0));
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += "1+(";
    text += "x";
    text.append(size_t(depth), ')');
    for (auto _ : state) {
        const MExpression e(text.c_str());
        benchmark::DoNotOptimize(e.kind);
    }
    state.counters["chars"] = double(text.size());
}
BENCHMARK(BM_ExpressionParseNested)->Arg(25)->Arg(50)->Arg(100)->Arg(190)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
