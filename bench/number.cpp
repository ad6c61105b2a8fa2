/*
 * Times adding, multiplying and comparing MNumber values over one fixed list of ten operands. Each
 * benchmark builds its list before the timed loop, then walks a counter round it, pairing every
 * operand with the one a fixed distance ahead, so ten iterations make a full cycle.
 */
#include "math/numbers/MNumber.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

// A mix of the kinds question generators work with, so every path of the tables is timed.
std::vector<MNumber> sampleNumbers()
{
    return { MNumber(7), MNumber(-12), MNumber(3, 4, 0, 0), MNumber(-5, 6, 0, 0), MNumber(7, 3, 1, 0), MNumber(0.25),
        MNumber(-1.5), MNumber(2, 1), MNumber(144), MNumber(11, 12, 0, 0) };
}

void BM_NumberAdd(benchmark::State& state)
{
    const std::vector<MNumber> v = sampleNumbers();
    MNumber result;
    size_t i = 0;
    for (auto _ : state) {
        const MNumber& a = v[i % v.size()];
        // The modulo follows the offset, so the index stays in range: i = 8 pairs v[8] with v[1].
        const MNumber& b = v[(i + 3) % v.size()];
        benchmark::DoNotOptimize(a.add(b, result));
        benchmark::DoNotOptimize(result);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NumberAdd);

void BM_NumberMultiply(benchmark::State& state)
{
    const std::vector<MNumber> v = sampleNumbers();
    MNumber result;
    size_t i = 0;
    for (auto _ : state) {
        // With ten entries, 7 ahead is 3 back: i = 3 multiplies v[3] by v[0], the addition's first
        // pair swapped.
        v[i % v.size()].multiply(v[(i + 7) % v.size()], result);
        benchmark::DoNotOptimize(result);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NumberMultiply);

void BM_NumberCompare(benchmark::State& state)
{
    const std::vector<MNumber> v = sampleNumbers();
    size_t i = 0;
    for (auto _ : state) {
        const MNumber& a = v[i % v.size()];
        const MNumber& b = v[(i + 1) % v.size()];
        benchmark::DoNotOptimize(a == b);
        benchmark::DoNotOptimize(a < b);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NumberCompare);

} // namespace

BENCHMARK_MAIN();
