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

// A text whose parentheses nest depth deep: x+(x+(x+ ... ))), one parse level per layer.
std::string nestedText(int depth)
{
    std::string text = "x";
    for (int i = 0; i < depth; ++i)
        text = "2x+(" + text + ")";
    return text;
}

void BM_ExpressionParseNested(benchmark::State& state)
{
    const std::string text = nestedText(int(state.range(0)));
    for (auto _ : state) {
        const MExpression e(text.c_str());
        benchmark::DoNotOptimize(e.kind);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ExpressionParseNested)->Arg(25)->Arg(50)->Arg(100)->Arg(190)->Complexity();

// A long flat text: a sum of n products of a quotient and a power.
void BM_ExpressionParseLong(benchmark::State& state)
{
    std::string text = "1";
    for (int i = 0; i < state.range(0); ++i)
        text += "+3x^2/(x-1)";
    for (auto _ : state) {
        const MExpression e(text.c_str());
        benchmark::DoNotOptimize(e.kind);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ExpressionParseLong)->Arg(100)->Arg(400)->Arg(1600)->Complexity();

} // namespace

BENCHMARK_MAIN();
