#include "core/model/CString.h"
#include "core/util/RandomHelpers.h"
#include "math/tree/MExpression.h"

#include <benchmark/benchmark.h>

#include <string>
#include <thread>
#include <vector>

namespace {

// A product of up to two factors (each a sum of up to three terms in x and y, squared at
// times), so the degree stays at 4 or below, as generators' polynomials do.
std::string randomPolynomialText(bool twoVariables)
{
    std::string s;
    const int factors = randomInt(1, 2);
    for (int f = 0; f < factors; ++f) {
        if (f)
            s += "*";
        s += "(";
        const int terms = randomInt(2, 3);
        for (int t = 0; t < terms; ++t) {
            const int c = randomInt(-9, 9, true);
            if (t && c > 0)
                s += "+";
            s += std::to_string(c);
            if (t < terms - 1)
                s += (twoVariables && randomChance(50)) ? "y" : "x";
        }
        s += ")";
        if (randomChance(40))
            s += "^2";
    }
    return s;
}

std::vector<MExpression> randomPolynomials(bool twoVariables)
{
    zvSrand(4242);
    std::vector<MExpression> trees;
    for (int i = 0; i < 256; ++i)
        trees.emplace_back(randomPolynomialText(twoVariables).c_str());
    return trees;
}

void BM_CanonicalForm(benchmark::State& state)
{
    const std::vector<MExpression> trees = randomPolynomials(state.range(0) == 2);
    size_t i = 0;
    for (auto _ : state) {
        MExpression e(trees[i]);
        e.transform(600, nullptr);
        benchmark::DoNotOptimize(e.kind);
        i = (i + 1) % trees.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CanonicalForm)->Arg(1)->Arg(2);

// What a caller does with one expression, over and over: every transform mode, then the
// derivative, the rationality query and the text read back of each result. Inputs whose
// powers of sums cannot be multiplied out are refused in every one of these, and each
// refusal once cost a whole rewrite budget.
void BM_WholeRound(benchmark::State& state)
{
    static const char* const kInputs[]
        = { "1/(4c-1m9J-q^i9-2m9-3^A)^40", "1/(x-y^A-3^B+2)^30+1/(2x+y)^31", "((2^x+1)^2+y)^27" };
    static const int kModes[] = { 600, 601, 603, 604, 605, 606, 607, 610, 630, 631, 632, 641, 642, 643, 644, 646,
        647, 660, 670, 671, 672, 700, 710 };
    const char* input = kInputs[state.range(0)];
    const auto round = [input] {
        const MExpression parsed(input);
        for (int mode : kModes) {
            MExpression e(parsed);
            e.transform(mode, nullptr);
            MExpression derivative(e);
            derivative.differentiate('x', 0);
            benchmark::DoNotOptimize(e.isRational(false));
            CString written;
            e.toInputText(written);
            benchmark::DoNotOptimize(MExpression(written.data() ? written.data() : "").kind);
        }
    };
    for (auto _ : state) {
        // A thread of its own: nothing the rewrites remember per thread carries over from
        // the round before.
        std::thread worker(round);
        worker.join();
    }
    state.SetLabel(input);
}
BENCHMARK(BM_WholeRound)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
