#include "core/model/CObList.h"
#include "core/util/RandomHelpers.h"
#include "math/tree/MExpression.h"
#include "math/numbers/MIntPolynomial.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// Degree 1 to 4, every coefficient below 100 in magnitude, leading coefficient nonzero.
std::vector<MIntPolynomial> randomPolynomials()
{
    zvSrand(2718);
    std::vector<MIntPolynomial> polynomials;
    for (int i = 0; i < 512; ++i) {
        const int degree = randomInt(1, 4);
        MIntPolynomial p(degree + 1);
        for (int k = 0; k <= degree; ++k)
            p.setCoefficient(k, randomInt(-99, 99));
        if (p.coefficient(degree) == 0)
            p.setCoefficient(degree, randomInt(1, 99));
        polynomials.push_back(p);
    }
    return polynomials;
}

// Products of small factors, so that most runs do find factors.
std::vector<MIntPolynomial> randomFactorable()
{
    zvSrand(3141);
    std::vector<MIntPolynomial> polynomials;
    while (polynomials.size() < 512) {
        MIntPolynomial p(1, randomInt(-9, 9));
        MIntPolynomial q = randomChance(50) ? MIntPolynomial(randomInt(1, 3), randomInt(-9, 9))
                                            : MIntPolynomial(1, randomInt(-5, 5), randomInt(-9, 9));
        MIntPolynomial product(p.degree + q.degree + 1);
        for (int i = 0; i <= p.degree; ++i) {
            for (int j = 0; j <= q.degree; ++j)
                product.setCoefficient(i + j, product.coefficient(i + j) + p.coefficient(i) * q.coefficient(j));
        }
        bool small = product.coefficient(product.degree) != 0;
        for (int k = 0; k <= product.degree; ++k)
            small = small && product.coefficient(k) > -100 && product.coefficient(k) < 100;
        if (small)
            polynomials.push_back(product);
    }
    return polynomials;
}

void runFactoring(benchmark::State& state, const std::vector<MIntPolynomial>& polynomials)
{
    size_t i = 0;
    for (auto _ : state) {
        MIntPolynomial p(polynomials[i]);
        CPtrList factors;
        p.factor(factors, 10000, 1);
        benchmark::DoNotOptimize(factors.GetCount());
        MIntPolynomial::deleteFactors(factors);
        i = (i + 1) % polynomials.size();
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_FactorRandomPolynomial(benchmark::State& state)
{
    runFactoring(state, randomPolynomials());
}
BENCHMARK(BM_FactorRandomPolynomial);

void BM_FactorProductOfSmallFactors(benchmark::State& state)
{
    runFactoring(state, randomFactorable());
}
BENCHMARK(BM_FactorProductOfSmallFactors);

// The whole factored-form transform of the same polynomials written as expressions.
void BM_FactoredFormOfSum(benchmark::State& state)
{
    std::vector<MExpression> trees;
    for (const MIntPolynomial& p : randomPolynomials())
        trees.emplace_back(p, 'x', 0);
    size_t i = 0;
    for (auto _ : state) {
        MExpression e(trees[i]);
        e.setNormalFormState(MExpression::NotNormalized, true);
        e.transform(601, nullptr);
        benchmark::DoNotOptimize(e.kind);
        i = (i + 1) % trees.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FactoredFormOfSum);

} // namespace

BENCHMARK_MAIN();
