// Expansion to the canonical form: powers of sums and long products of linear factors. The
// time must grow with the size of the result, not with the number of ways to pick terms.
#include "math/tree/MExpression.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void expand(benchmark::State& state, const std::string& text)
{
    const MExpression input(text.c_str());
    for (auto _ : state) {
        MExpression e(input);
        e.transform(600, nullptr);
        benchmark::DoNotOptimize(e.kind);
    }
}

// (x+1)^n; from n = 34 on the coefficients leave 32 bits and the form turns illegal, which
// is found just as fast.
void BM_BinomialPower(benchmark::State& state)
{
    expand(state, "(x+1)^" + std::to_string(state.range(0)));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_BinomialPower)->Arg(4)->Arg(8)->Arg(12)->Arg(16)->Arg(20)->Arg(24)->Arg(32)->Arg(40)->Arg(48)->Arg(64);

void BM_TrinomialPower(benchmark::State& state)
{
    expand(state, "(x+y+1)^" + std::to_string(state.range(0)));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_TrinomialPower)->Arg(4)->Arg(8)->Arg(13)->Arg(16)->Arg(20);

// n linear factors written out one by one: (x+1)(x-1)(x+1)...
void BM_LinearFactors(benchmark::State& state)
{
    std::string text;
    for (int i = 0; i < state.range(0); ++i)
        text += i % 2 ? "(x-1)" : "(x+1)";
    expand(state, text);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LinearFactors)->Arg(8)->Arg(16)->Arg(20)->Arg(24);

// n distinct factors in two variables: (x+y)(x-y)(x+2)(y-1)...
void BM_DistinctLinearFactors(benchmark::State& state)
{
    const char* const forms[] = { "(x+y)", "(x-y)", "(x+1)", "(y-1)", "(x-1)", "(y+1)", "(2x+y)", "(x-2y)" };
    std::string text;
    for (int i = 0; i < state.range(0); ++i)
        text += forms[i % 8];
    expand(state, text);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DistinctLinearFactors)->Arg(8)->Arg(16)->Arg(24);

// Terms that are not plain monomials: every multiple of 2^(kx) must combine while the power
// is multiplied out, or the work doubles with each factor.
void BM_PowerTermBinomial(benchmark::State& state)
{
    expand(state, "(2^x+1)^" + std::to_string(state.range(0)));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PowerTermBinomial)->Arg(8)->Arg(13)->Arg(16)->Arg(24)->Arg(30)->Arg(40);

// A sum of power terms and a letter raised past the multinomial cap: the coefficients leave
// the engine's numbers on the way for the larger n, and the refusal must come after bounded
// work, not after a full simplify of every product of terms. A refusal is remembered on the
// thread, so the refused rows time the remembered answer after their first iteration.
void BM_PowerTermTrinomial(benchmark::State& state)
{
    expand(state, "((2^x+1)^2+y)^" + std::to_string(state.range(0)));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PowerTermTrinomial)->Arg(7)->Arg(13)->Arg(20)->Arg(27);

// Terms holding functions: each product of two terms is simplified on its own, and the sum
// that comes out looks for like terms among pairs of function terms.
void BM_FunctionTermTrinomial(benchmark::State& state)
{
    expand(state, "(sin(x)+cos(x)+1)^" + std::to_string(state.range(0)));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FunctionTermTrinomial)->Arg(8)->Arg(13)->Arg(16)->Arg(20);

} // namespace

BENCHMARK_MAIN();
