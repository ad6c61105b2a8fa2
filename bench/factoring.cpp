#include "core/model/CObList.h"
#include "core/util/RandomHelpers.h"
#include "math/numbers/IntegerFactorization.h"
#include "math/numbers/MIntPolynomial.h"
#include "math/numbers/MultivariateFactorization.h"
#include "math/tree/MExpression.h"

#include <benchmark/benchmark.h>

#include <initializer_list>
#include <string>
#include <tuple>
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

// The complete method on its own: x^n - 1 splits into many cyclotomic factors, so its
// modular factors need recombination, at degrees up to the factoring's limit.
void BM_FactorOverIntegersCyclotomic(benchmark::State& state)
{
    IntCoefficients f(size_t(state.range(0)) + 1, 0);
    f.front() = -1;
    f.back() = 1;
    for (auto _ : state) {
        IntegerFactorization result;
        benchmark::DoNotOptimize(factorOverIntegers(f, result));
        benchmark::DoNotOptimize(result.factors.size());
    }
}
BENCHMARK(BM_FactorOverIntegersCyclotomic)->Arg(12)->Arg(30)->Arg(48);

// Polynomials in several variables, one row per route: the packing into one variable
// (x^2 - y^2 + 2y - 1 and a product in two variables with a large coefficient), a
// homogeneous one and a weighted homogeneous one (one variable set to 1), and one in a
// single monomial.
SparseIntPolynomial sparseOf(std::initializer_list<std::tuple<qint64, int, int, int>> terms)
{
    SparseIntPolynomial f;
    for (const auto& [c, i, j, k] : terms)
        f.push_back({ { i, j, k }, c });
    sortGraded(f);
    return f;
}

void BM_FactorMultivariate(benchmark::State& state)
{
    static const SparseIntPolynomial inputs[] = {
        sparseOf({ { 1, 2, 0, 0 }, { -1, 0, 2, 0 }, { 2, 0, 1, 0 }, { -1, 0, 0, 0 } }),
        // (65536x + 3y - 1)(x^2 + y^2 + 1)
        sparseOf({ { 65536, 3, 0, 0 }, { 3, 2, 1, 0 }, { -1, 2, 0, 0 }, { 65536, 1, 2, 0 }, { 3, 0, 3, 0 },
            { -1, 0, 2, 0 }, { 65536, 1, 0, 0 }, { 3, 0, 1, 0 }, { -1, 0, 0, 0 } }),
        sparseOf({ { 1, 14, 0, 0 }, { -1, 0, 14, 0 } }),
        sparseOf({ { 1, 15, 15, 0 }, { -1, 0, 0, 15 } }),
        sparseOf({ { 1, 10, 5, 0 }, { -32, 0, 0, 0 } }),
    };
    const SparseIntPolynomial& f = inputs[state.range(0)];
    for (auto _ : state) {
        MultivariateFactorization result;
        benchmark::DoNotOptimize(factorMultivariate(f, result));
        benchmark::DoNotOptimize(result.factors.size());
    }
}
BENCHMARK(BM_FactorMultivariate)->DenseRange(0, 4);

// The factored-form transform of the inputs that once came back unfactored.
void BM_FactoredFormPastTheSearches(benchmark::State& state)
{
    static const char* const inputs[]
        = { "65536x^2-1", "1000000x^2-1", "x^2-y^2+2y-1", "x^2+2xy+y^2-1", "x^14-y^14", "x^3+y^3+z^3-3xyz" };
    const MExpression tree(inputs[state.range(0)]);
    for (auto _ : state) {
        MExpression e(tree);
        e.setNormalFormState(MExpression::NotNormalized, true);
        e.transform(601, nullptr);
        benchmark::DoNotOptimize(e.kind);
    }
    state.SetLabel(inputs[state.range(0)]);
}
BENCHMARK(BM_FactoredFormPastTheSearches)->DenseRange(0, 5);

} // namespace

BENCHMARK_MAIN();
