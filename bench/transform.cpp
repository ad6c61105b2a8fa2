#include "core/util/RandomHelpers.h"
#include "math/tree/MExpression.h"

#include <benchmark/benchmark.h>

#include <string>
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

} // namespace

BENCHMARK_MAIN();
