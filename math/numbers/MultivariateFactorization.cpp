// Factoring in several variables through one: the substitution x_k -> x^(w_k) is a ring
// map, so a factor of f maps to a product of irreducible factors of the image, and with
// weights past every degree of f the factor's exponents are read back from its image.
#include "math/numbers/MultivariateFactorization.h"

#include "math/numbers/IntegerFactorization.h"
#include "math/numbers/SplittingSubsets.h"
#include "math/rewrite/RewriteBudget.h"

#include <algorithm>
#include <numeric>

namespace {

// The packed degree grows as the product of the degrees; past this the one-variable
// factoring would be refused by its degree bound anyway.
constexpr qint64 kMaxPackedDegree = 64;
constexpr long kMaxPackedTrials = 20000;

int totalDegree(const SparseIntTerm& t)
{
    return std::accumulate(t.exponents.begin(), t.exponents.end(), 0);
}

bool gradedBefore(const SparseIntTerm& a, const SparseIntTerm& b)
{
    const int da = totalDegree(a), db = totalDegree(b);
    if (da != db)
        return da > db;
    return a.exponents > b.exponents;
}

struct Packing
{
    std::vector<qint64> weights;
    std::vector<int> degrees;
    int variables = 0;
};

bool makePacking(const SparseIntPolynomial& f, Packing& out)
{
    out.variables = int(f.front().exponents.size());
    out.degrees.assign(size_t(out.variables), 0);
    for (const SparseIntTerm& t : f) {
        if (int(t.exponents.size()) != out.variables)
            return false;
        for (int i = 0; i < out.variables; ++i) {
            if (t.exponents[size_t(i)] < 0)
                return false;
            out.degrees[size_t(i)] = std::max(out.degrees[size_t(i)], t.exponents[size_t(i)]);
        }
    }
    out.weights.assign(size_t(out.variables), 1);
    qint64 top = 0;
    for (int i = 0; i < out.variables; ++i) {
        if (i > 0)
            out.weights[size_t(i)] = out.weights[size_t(i - 1)] * (out.degrees[size_t(i - 1)] + 1);
        top += out.weights[size_t(i)] * out.degrees[size_t(i)];
        if (out.weights[size_t(i)] > kMaxPackedDegree || top > kMaxPackedDegree)
            return false;
    }
    return true;
}

bool pack(const SparseIntPolynomial& f, const Packing& packing, IntCoefficients& out)
{
    out.clear();
    for (const SparseIntTerm& t : f) {
        qint64 e = 0;
        for (int i = 0; i < packing.variables; ++i)
            e += packing.weights[size_t(i)] * t.exponents[size_t(i)];
        if (e > kMaxPackedDegree)
            return false;
        if (out.size() <= size_t(e))
            out.resize(size_t(e) + 1, 0);
        if (__builtin_add_overflow(out[size_t(e)], t.coefficient, &out[size_t(e)]))
            return false;
    }
    while (!out.empty() && out.back() == 0)
        out.pop_back();
    return true;
}

SparseIntPolynomial unpack(const IntCoefficients& g, const Packing& packing)
{
    SparseIntPolynomial f;
    for (size_t e = 0; e < g.size(); ++e) {
        if (g[e] == 0)
            continue;
        SparseIntTerm t;
        t.coefficient = g[e];
        t.exponents.assign(size_t(packing.variables), 0);
        qint64 rest = qint64(e);
        for (int i = packing.variables - 1; i >= 0; --i) {
            t.exponents[size_t(i)] = int(rest / packing.weights[size_t(i)]);
            rest %= packing.weights[size_t(i)];
        }
        f.push_back(std::move(t));
    }
    // Distinct exponents: nothing is added, so the sort cannot overflow.
    sortGraded(f);
    return f;
}

} // namespace

bool multiplySparse(const SparseIntPolynomial& a, const SparseIntPolynomial& b, SparseIntPolynomial& out)
{
    if (!RewriteBudget::chargeOperations(long(a.size() * b.size() * (a.empty() ? 1 : a.front().exponents.size() + 1))))
        return false;
    SparseIntPolynomial product;
    for (const SparseIntTerm& s : a) {
        for (const SparseIntTerm& t : b) {
            SparseIntTerm u;
            if (__builtin_mul_overflow(s.coefficient, t.coefficient, &u.coefficient))
                return false;
            u.exponents.resize(s.exponents.size());
            for (size_t i = 0; i < s.exponents.size(); ++i)
                u.exponents[i] = s.exponents[i] + t.exponents[i];
            product.push_back(std::move(u));
        }
    }
    if (!sortGraded(product))
        return false;
    out = std::move(product);
    return true;
}

namespace {

bool sameTerms(const SparseIntPolynomial& a, const SparseIntPolynomial& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].coefficient != b[i].coefficient || a[i].exponents != b[i].exponents)
            return false;
    }
    return true;
}

// The factor of `remaining` whose image is g, with its cofactor; false when g is the image
// of no factor.
bool readBackFactor(const IntCoefficients& g, const SparseIntPolynomial& remaining, const Packing& packing,
    SparseIntPolynomial& factor, SparseIntPolynomial& cofactor)
{
    IntCoefficients image, q;
    if (!pack(remaining, packing, image) || !divideExactly(image, g, q))
        return false;
    factor = unpack(g, packing);
    cofactor = unpack(q, packing);
    SparseIntPolynomial check;
    return multiplySparse(factor, cofactor, check) && sameTerms(check, remaining);
}

int polynomialDegree(const SparseIntPolynomial& f)
{
    int d = 0;
    for (const SparseIntTerm& t : f)
        d = std::max(d, totalDegree(t));
    return d;
}

// Lower degree first, then term by term in graded order, the smaller coefficient first:
// x - y + 1 before x + y - 1.
bool factorBefore(const SparseIntPolynomial& a, const SparseIntPolynomial& b)
{
    const int da = polynomialDegree(a), db = polynomialDegree(b);
    if (da != db)
        return da < db;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        if (a[i].exponents != b[i].exponents)
            return gradedBefore(a[i], b[i]);
        if (a[i].coefficient != b[i].coefficient)
            return a[i].coefficient < b[i].coefficient;
    }
    return a.size() < b.size();
}

void negate(SparseIntPolynomial& f)
{
    for (SparseIntTerm& t : f)
        t.coefficient = -t.coefficient;
}

} // namespace

bool sortGraded(SparseIntPolynomial& f)
{
    std::sort(f.begin(), f.end(), gradedBefore);
    SparseIntPolynomial merged;
    for (SparseIntTerm& t : f) {
        if (!merged.empty() && merged.back().exponents == t.exponents) {
            if (__builtin_add_overflow(merged.back().coefficient, t.coefficient, &merged.back().coefficient))
                return false;
        } else {
            merged.push_back(std::move(t));
        }
    }
    merged.erase(
        std::remove_if(merged.begin(), merged.end(), [](const SparseIntTerm& t) { return t.coefficient == 0; }),
        merged.end());
    f = std::move(merged);
    return true;
}

namespace {

bool factorPacked(SparseIntPolynomial f, MultivariateFactorization& out);

// Weights tried per variable when looking for a weighted homogeneity.
constexpr int kMaxWeight = 12;
constexpr int kMaxWeightedVariables = 4;
constexpr int kMaxWeightedExponent = 10000;

int weightedDegree(const SparseIntTerm& t, const std::vector<int>& weights)
{
    int d = 0;
    for (size_t i = 0; i < weights.size(); ++i)
        d += weights[i] * t.exponents[i];
    return d;
}

// Positive weights under which every term of f has the same weighted degree, one of them 1
// on a variable that occurs; all ones (plain homogeneity) first. Such an f has only such
// factors, so the variable of weight 1 can be set to 1 and its power read back from the
// weighted degree that each factor misses. False when f has no such weights.
bool findWeights(const SparseIntPolynomial& f, std::vector<int>& weights, int& variable)
{
    const size_t n = f.front().exponents.size();
    std::vector<int> degrees(n, 0);
    for (const SparseIntTerm& t : f) {
        for (size_t i = 0; i < n; ++i)
            degrees[i] = std::max(degrees[i], t.exponents[i]);
    }
    std::vector<size_t> occurring;
    for (size_t i = 0; i < n; ++i) {
        if (degrees[i] > 0)
            occurring.push_back(i);
    }
    // Exponents past the packing's reach would only make the weighted degrees overflow.
    if (f.size() < 2 || occurring.size() < 2 || occurring.size() > size_t(kMaxWeightedVariables)
        || *std::max_element(degrees.begin(), degrees.end()) > kMaxWeightedExponent)
        return false;
    weights.assign(n, 0);
    std::vector<int> w(occurring.size(), 1);
    for (;;) {
        // Up to kMaxWeight^4 weightings, each over every term.
        if (!RewriteBudget::chargeOperations(long(f.size() * n)))
            return false;
        for (size_t k = 0; k < occurring.size(); ++k)
            weights[occurring[k]] = w[k];
        const int degree = weightedDegree(f.front(), weights);
        const bool uniform = std::all_of(
            f.begin(), f.end(), [&](const SparseIntTerm& t) { return weightedDegree(t, weights) == degree; });
        if (uniform && std::find(w.begin(), w.end(), 1) != w.end()) {
            // Of the variables of weight 1, the one of highest degree: the packed image of
            // what remains is then smallest.
            variable = -1;
            for (size_t i : occurring) {
                if (weights[i] == 1 && (variable < 0 || degrees[i] > degrees[size_t(variable)]))
                    variable = int(i);
            }
            return true;
        }
        size_t k = 0;
        while (k < w.size() && w[k] == kMaxWeight)
            w[k++] = 1;
        if (k == w.size())
            return false;
        ++w[k];
    }
}

bool factorWeightedHomogeneous(
    const SparseIntPolynomial& f, const std::vector<int>& weights, int variable, MultivariateFactorization& out)
{
    const size_t v = size_t(variable);
    SparseIntPolynomial g = f;
    for (SparseIntTerm& t : g)
        t.exponents[v] = 0;
    // Distinct terms of one weighted degree stay distinct without a variable of weight 1.
    MultivariateFactorization dehomogenized;
    if (!sortGraded(g) || !factorMultivariate(g, dehomogenized))
        return false;
    MultivariateFactorization result;
    result.unit = dehomogenized.unit;
    int left = weightedDegree(f.front(), weights);
    for (SparseIntPolynomial& h : dehomogenized.factors) {
        int degree = 0;
        for (const SparseIntTerm& t : h)
            degree = std::max(degree, weightedDegree(t, weights));
        for (SparseIntTerm& t : h)
            t.exponents[v] = degree - weightedDegree(t, weights);
        sortGraded(h);
        if (h.front().coefficient < 0) {
            negate(h);
            result.unit = -result.unit;
        }
        left -= degree;
        result.factors.push_back(std::move(h));
    }
    SparseIntTerm power;
    power.coefficient = 1;
    power.exponents.assign(f.front().exponents.size(), 0);
    power.exponents[v] = 1;
    for (; left > 0; --left)
        result.factors.push_back({ power });
    std::stable_sort(result.factors.begin(), result.factors.end(), factorBefore);
    out = std::move(result);
    return true;
}

// When every term is c·m^k for one monomial m whose exponents have no common divisor, f is
// F(m) for F in one variable, and F(m) is irreducible whenever F is with F(0) != 0 (a change
// of monomials turns m into a single variable). Its factors are those of F, read back in m,
// with each power of m split into its letters. False when f is not of that form (or
// beyond the one-variable factoring).
bool factorInOneMonomial(const SparseIntPolynomial& f, MultivariateFactorization& out)
{
    const size_t n = f.front().exponents.size();
    std::vector<int> base(n, 0);
    // The monomial: the exponents of the first term (of highest degree) over their divisor.
    const SparseIntTerm& first = f.front();
    int g = 0;
    for (int e : first.exponents)
        g = std::gcd(g, e);
    if (g == 0)
        return false;
    for (size_t i = 0; i < n; ++i)
        base[i] = first.exponents[i] / g;
    if (std::count_if(base.begin(), base.end(), [](int e) { return e > 0; }) < 2)
        return false;
    const size_t lead = size_t(std::find_if(base.begin(), base.end(), [](int e) { return e > 0; }) - base.begin());
    IntCoefficients image;
    for (const SparseIntTerm& t : f) {
        const int k = t.exponents[lead] / base[lead];
        // The one-variable factoring refuses such degrees anyway; the array is not sized for them.
        if (k > kMaxPackedDegree)
            return false;
        for (size_t i = 0; i < n; ++i) {
            if (t.exponents[i] != k * base[i])
                return false;
        }
        if (image.size() <= size_t(k))
            image.resize(size_t(k) + 1, 0);
        image[size_t(k)] = t.coefficient;
    }
    IntegerFactorization found;
    if (!factorOverIntegers(image, found))
        return false;
    MultivariateFactorization result;
    result.unit = found.unit;
    for (const IntCoefficients& h : found.factors) {
        if (h.size() == 2 && h[0] == 0) {
            // A power of m: one factor per letter and power.
            for (size_t i = 0; i < n; ++i) {
                SparseIntTerm letter;
                letter.coefficient = 1;
                letter.exponents.assign(n, 0);
                letter.exponents[i] = 1;
                for (int k = 0; k < base[i]; ++k)
                    result.factors.push_back({ letter });
            }
            continue;
        }
        SparseIntPolynomial factor;
        for (size_t k = 0; k < h.size(); ++k) {
            if (h[k] == 0)
                continue;
            SparseIntTerm t;
            t.coefficient = h[k];
            t.exponents.resize(n);
            for (size_t i = 0; i < n; ++i)
                t.exponents[i] = int(k) * base[i];
            factor.push_back(std::move(t));
        }
        sortGraded(factor);
        if (factor.front().coefficient < 0) {
            negate(factor);
            result.unit = -result.unit;
        }
        result.factors.push_back(std::move(factor));
    }
    std::stable_sort(result.factors.begin(), result.factors.end(), factorBefore);
    out = std::move(result);
    return true;
}

// Variables that stand with the same exponent in every term (x, y, z and w in xyzw - a) are
// one variable to the factoring: f is F(m, ...) for the product m of those letters, and as
// m's exponents have no common divisor, F(m, ...) splits exactly as F does (a change of
// monomials turns m into a single variable). F is factored with one variable for each such
// group, so a product of many letters costs what one letter costs. False when no two
// variables stand alike, or when F is beyond the factoring.
bool factorMergedVariables(const SparseIntPolynomial& f, MultivariateFactorization& out)
{
    const size_t n = f.front().exponents.size();
    // Each variable's group is named by its first member.
    std::vector<size_t> group(n);
    bool merged = false;
    for (size_t i = 0; i < n; ++i) {
        group[i] = i;
        const bool occurs = std::any_of(f.begin(), f.end(), [i](const SparseIntTerm& t) { return t.exponents[i] > 0; });
        for (size_t j = 0; j < i && occurs; ++j) {
            if (group[j] == j && std::all_of(f.begin(), f.end(), [i, j](const SparseIntTerm& t) {
                    return t.exponents[i] == t.exponents[j];
                })) {
                group[i] = j;
                merged = true;
                break;
            }
        }
    }
    if (!merged)
        return false;
    SparseIntPolynomial g = f;
    for (SparseIntTerm& t : g) {
        for (size_t i = 0; i < n; ++i) {
            if (group[i] != i)
                t.exponents[i] = 0;
        }
    }
    MultivariateFactorization reduced;
    if (!factorMultivariate(g, reduced))
        return false;
    MultivariateFactorization result;
    result.unit = reduced.unit;
    for (SparseIntPolynomial& h : reduced.factors) {
        if (h.size() == 1 && totalDegree(h.front()) == 1) {
            // The group's monomial: one factor per letter.
            const size_t v = size_t(std::find(h.front().exponents.begin(), h.front().exponents.end(), 1)
                - h.front().exponents.begin());
            for (size_t i = 0; i < n; ++i) {
                if (group[i] != v)
                    continue;
                SparseIntTerm letter;
                letter.coefficient = 1;
                letter.exponents.assign(n, 0);
                letter.exponents[i] = 1;
                result.factors.push_back({ letter });
            }
            continue;
        }
        for (SparseIntTerm& t : h) {
            for (size_t i = 0; i < n; ++i)
                t.exponents[i] = t.exponents[group[i]];
        }
        sortGraded(h);
        if (h.front().coefficient < 0) {
            negate(h);
            result.unit = -result.unit;
        }
        result.factors.push_back(std::move(h));
    }
    std::stable_sort(result.factors.begin(), result.factors.end(), factorBefore);
    out = std::move(result);
    return true;
}

} // namespace

bool factorMultivariate(const SparseIntPolynomial& input, MultivariateFactorization& out)
{
    SparseIntPolynomial f = input;
    if (!sortGraded(f) || f.empty())
        return false;
    if (factorMergedVariables(f, out))
        return true;
    std::vector<int> weights;
    int variable = -1;
    // Each route that refuses leaves the next one to try.
    if (polynomialDegree(f) >= 2 && findWeights(f, weights, variable)
        && factorWeightedHomogeneous(f, weights, variable, out))
        return true;
    MultivariateFactorization oneMonomial;
    if (polynomialDegree(f) >= 2 && factorInOneMonomial(f, oneMonomial)) {
        out = std::move(oneMonomial);
        return true;
    }
    return factorPacked(std::move(f), out);
}

namespace {

bool factorPacked(SparseIntPolynomial f, MultivariateFactorization& out)
{
    Packing packing;
    if (!makePacking(f, packing))
        return false;
    MultivariateFactorization result;
    qint64 content = 0;
    for (const SparseIntTerm& t : f)
        content = std::gcd(content, t.coefficient < 0 ? -t.coefficient : t.coefficient);
    result.unit = f.front().coefficient < 0 ? -content : content;
    SparseIntPolynomial remaining = f;
    for (SparseIntTerm& t : remaining)
        t.coefficient /= result.unit;
    // A primitive polynomial of degree 1 is irreducible.
    if (polynomialDegree(f) <= 1) {
        if (polynomialDegree(f) == 1)
            result.factors.push_back(std::move(remaining));
        out = std::move(result);
        return true;
    }
    IntCoefficients image;
    IntegerFactorization packed;
    if (!pack(f, packing, image) || !factorOverIntegers(image, packed))
        return false;
    std::vector<IntCoefficients> items = packed.factors;
    long trials = 0;
    const auto trial = [&](const std::vector<int>& subset, const std::vector<IntCoefficients>& parts) {
        if (++trials > kMaxPackedTrials || !RewriteBudget::chargeOperations(long(remaining.size())))
            return SubsetTrial::GiveUp;
        IntCoefficients g { 1 };
        bool fits = true;
        for (int i : subset)
            fits = fits && multiplyChecked(g, parts[size_t(i)], g);
        SparseIntPolynomial factor, cofactor;
        if (!fits || !readBackFactor(g, remaining, packing, factor, cofactor))
            return SubsetTrial::Next;
        if (factor.front().coefficient < 0) {
            negate(factor);
            negate(cofactor);
        }
        result.factors.push_back(std::move(factor));
        remaining = std::move(cofactor);
        return SubsetTrial::Split;
    };
    if (!walkSplittingSubsets(items, trial))
        return false;
    // What is left is irreducible, or the unit 1 (a leading term of the product is the
    // product of the leading terms, so the sign has stayed positive).
    if (!(remaining.size() == 1 && totalDegree(remaining.front()) == 0))
        result.factors.push_back(std::move(remaining));
    std::stable_sort(result.factors.begin(), result.factors.end(), factorBefore);
    out = std::move(result);
    return true;
}

} // namespace
