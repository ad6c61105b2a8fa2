// Term parsing throughput: the expression parser hands every operand of a typed or
// generated expression to the term parser, so short monomials dominate.
#include "math/numbers/MTerm.h"

#include <benchmark/benchmark.h>

namespace {

const char* const kTerms[] = { "-3xxy", "1/2ab", "2.5x", "x", "-7", "4PI", "12abc", "0.25y" };

void BM_ParseShortTerms(benchmark::State& state)
{
    std::size_t i = 0;
    for (auto _ : state) {
        MTerm t;
        benchmark::DoNotOptimize(MTerm::parse(t, kTerms[i++ % std::size(kTerms)]));
        benchmark::DoNotOptimize(t);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ParseShortTerms);

void BM_ParseAndNormalize(benchmark::State& state)
{
    std::size_t i = 0;
    for (auto _ : state) {
        MTerm t;
        MTerm::parse(t, kTerms[i++ % std::size(kTerms)]);
        t.normalize(MTerm::kShortestForm);
        benchmark::DoNotOptimize(t);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ParseAndNormalize);

void BM_ConstructFromText(benchmark::State& state)
{
    for (auto _ : state) {
        MTerm t("-3xxy");
        benchmark::DoNotOptimize(t);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ConstructFromText);

} // namespace

BENCHMARK_MAIN();
