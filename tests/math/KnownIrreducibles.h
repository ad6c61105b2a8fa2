#pragma once

// Integer polynomials that are irreducible by construction, and the little arithmetic the
// factoring tests check results with, independent of the engine's own.
#include "core/util/RandomHelpers.h"
#include "math/numbers/IntegerFactorization.h"
#include "math/numbers/MultivariateFactorization.h"

#include <numeric>
#include <string>
#include <vector>

namespace zvtest {

using Poly = IntCoefficients;
using Sparse = SparseIntPolynomial;

inline std::string str(const Poly& p)
{
    std::string s = "[";
    for (auto it = p.rbegin(); it != p.rend(); ++it)
        s += std::to_string(*it) + (it + 1 == p.rend() ? "" : " ");
    return s + "]";
}

inline Poly times(const Poly& a, const Poly& b)
{
    Poly c(a.size() + b.size() - 1, 0);
    for (size_t i = 0; i < a.size(); ++i) {
        for (size_t j = 0; j < b.size(); ++j)
            c[i + j] += a[i] * b[j];
    }
    return c;
}

// Primitive, with a positive leading entry.
inline Poly normalized(Poly p)
{
    qint64 g = 0;
    for (qint64 c : p)
        g = std::gcd(g, c < 0 ? -c : c);
    if (p.back() < 0)
        g = -g;
    for (qint64& c : p)
        c /= g;
    return p;
}

// A primitive linear factor, an Eisenstein polynomial for a prime, or one of a few known
// irreducibles. Large coefficients (past the divisor searches' bound) only where asked, so
// that a product of a few stays within the factoring's size bound.
inline Poly randomIrreducible(bool large)
{
    switch (large ? 0 : randomInt(0, 3)) {
    case 0: {
        static const int leads[] = { 1, 2, 3, 5, 12, 256, 1000, 65536 };
        const qint64 a = leads[randomInt(0, large ? 7 : 4)];
        qint64 b = 0;
        do
            b = large ? randomInt(-100000, 100000, true) : randomInt(-12, 12, true);
        while (std::gcd(a, b) != 1);
        return { b, a };
    }
    case 1: {
        static const int primes[] = { 2, 3, 5, 7 };
        const qint64 p = primes[randomInt(0, 3)];
        const int n = randomInt(2, 5);
        Poly f(size_t(n) + 1);
        f[size_t(n)] = 1;
        for (int k = 1; k < n; ++k)
            f[size_t(k)] = p * randomInt(-2, 2);
        qint64 u = 0;
        do
            u = randomInt(-3, 3, true);
        while (u % p == 0);
        f[0] = p * u;
        return f;
    }
    default: {
        static const Poly known[] = { { 1, 0, 1 }, { 1, 1, 1 }, { 1, 0, 0, 0, 1 }, { 1, 1, 1, 1, 1 }, { 1, 1, 0, 0, 1 },
            { -2, 0, 0, 1 }, { 2, 0, 3 }, { 1, -1, 1 } };
        return known[randomInt(0, 7)];
    }
    }
}

// c·x^i·y^j for each (c, i, j).
inline Sparse sparse(std::initializer_list<std::tuple<qint64, int, int>> terms)
{
    Sparse f;
    for (const auto& [c, ex, ey] : terms)
        f.push_back({ { ex, ey }, c });
    sortGraded(f);
    return f;
}

inline std::string str(const Sparse& f)
{
    std::string s;
    for (const SparseIntTerm& t : f) {
        s += (t.coefficient < 0 ? "-" : "+") + std::to_string(t.coefficient < 0 ? -t.coefficient : t.coefficient);
        for (size_t i = 0; i < t.exponents.size(); ++i) {
            if (t.exponents[i])
                s += std::string(1, char('x' + i)) + "^" + std::to_string(t.exponents[i]);
        }
    }
    return s;
}

inline Sparse times(const Sparse& a, const Sparse& b)
{
    Sparse c;
    for (const SparseIntTerm& s : a) {
        for (const SparseIntTerm& t : b) {
            SparseIntTerm u { s.exponents, s.coefficient * t.coefficient };
            for (size_t i = 0; i < u.exponents.size(); ++i)
                u.exponents[i] += t.exponents[i];
            c.push_back(u);
        }
    }
    sortGraded(c);
    return c;
}

// With its first term in graded order positive.
inline Sparse positiveFirst(Sparse f)
{
    if (!f.empty() && f.front().coefficient < 0) {
        for (SparseIntTerm& t : f)
            t.coefficient = -t.coefficient;
    }
    return f;
}

// In x and y: a primitive linear form, a primitive polynomial of degree 1 in y whose y has a
// unit coefficient, or a known irreducible in x alone.
inline Sparse randomIrreducibleInTwoVariables()
{
    switch (randomInt(0, 2)) {
    case 0: {
        qint64 a = 0, b = 0, c = 0;
        do {
            a = randomInt(-4, 4);
            b = randomInt(-4, 4);
            c = randomInt(-6, 6);
        } while ((a == 0 && b == 0) || std::gcd(std::gcd(a, b), c) != 1);
        return sparse({ { a, 1, 0 }, { b, 0, 1 }, { c, 0, 0 } });
    }
    case 1:
        return sparse({ { randomChance(50) ? 1 : -1, 0, 1 }, { randomInt(-3, 3, true), randomInt(1, 3), 0 },
            { randomInt(-3, 3), 1, 0 }, { randomInt(-5, 5), 0, 0 } });
    default:
        return randomChance(50) ? sparse({ { 1, 2, 0 }, { 1, 0, 0 } }) : sparse({ { 1, 2, 0 }, { 1, 1, 0 }, { 1, 0, 0 } });
    }
}

} // namespace zvtest
