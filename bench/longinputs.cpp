// Operations on typed inputs of about 1,000 characters, the longest a custom question takes
// in practice: each must finish well inside a second. Products of many different letters
// (the derivative must cost about what expanding costs) and a product of powers of one base
// whose exponents' common denominator passes 64 bits.
#include "math/tree/MExpression.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

std::string numberedProduct(const char* letter, int count)
{
    std::string text;
    for (int k = 1; k <= count; ++k)
        text += (k > 1 ? "*" : "") + std::string(letter) + std::to_string(k);
    return text;
}

std::string fractionPowers(int last)
{
    std::string text;
    for (int k = 2; k <= last; ++k)
        text += (k > 2 ? "*x^(1/" : "x^(1/") + std::to_string(k) + ")";
    return text;
}

// The derivative in x where asked, then the transform of that mode where it is not 0.
void run(benchmark::State& state, const std::string& text, bool derivative, int mode)
{
    const MExpression input(text.c_str());
    for (auto _ : state) {
        MExpression e(input);
        if (derivative)
            e.differentiate('x', 0);
        if (mode)
            e.transform(mode, nullptr);
        benchmark::DoNotOptimize(e.kind);
    }
    state.SetLabel(std::to_string(text.size()) + " characters");
}

} // namespace

BENCHMARK_CAPTURE(run, x1_to_x222_derivative, numberedProduct("x", 222), true, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(run, x1_to_x222_derivative_simplify, numberedProduct("x", 222), true, 604)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(run, x1_to_x222_expand, numberedProduct("x", 222), false, 600)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(run, x1_to_x300_minus_a_derivative, numberedProduct("x", 300) + "-a", true, 0)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(run, x1_to_x300_minus_a_expand, numberedProduct("x", 300) + "-a", false, 600)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(run, a1_to_a200_derivative, numberedProduct("a", 200), true, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(run, a1_to_a200_expand, numberedProduct("a", 200), false, 600)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(run, fraction_powers_59_derivative_simplify, fractionPowers(59), true, 604)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(run, fraction_powers_100_derivative_simplify, fractionPowers(100), true, 604)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(run, fraction_powers_59_simplify, fractionPowers(59), false, 604)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(run, fraction_powers_59_expand, fractionPowers(59), false, 600)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
