// Complete factoring of integer polynomials. The classic route: take out the content and
// the repeated factors, factor modulo a prime, and recombine the modular factors into
// integer ones. The prime is chosen above twice the bound on the coefficients of any factor
// (Mignotte), so a modular product in symmetric form is the integer factor itself and no
// lifting is needed. Polynomials a teacher writes stay far inside that bound; larger ones
// are refused instead of being factored slowly.
#include "math/numbers/IntegerFactorization.h"

#include "math/numbers/SplittingSubsets.h"
#include "math/rewrite/RewriteBudget.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

namespace {

using u64 = quint64;
using u128 = unsigned __int128;
using i128 = __int128;

// Degrees past this are refused outright; the coefficient bound refuses most of them anyway.
constexpr int kMaxFactorDegree = 64;
// Subsets of modular factors tried before recombination gives up.
constexpr long kMaxRecombinationTrials = 20000;
// Primes tried for the modular image; the one with the fewest modular factors is used.
constexpr int kPrimeCandidates = 3;

// ---------------------------------------------------------------- the prime field

u64 mulMod(u64 a, u64 b, u64 p)
{
    // Below 2^32 the product fits 64 bits, and the 64-bit remainder is several times faster.
    if (p <= 0xFFFFFFFFULL)
        return a * b % p;
    return u64(u128(a) * b % p);
}

u64 powMod(u64 a, u64 e, u64 p)
{
    u64 r = 1 % p;
    a %= p;
    while (e) {
        if (e & 1)
            r = mulMod(r, a, p);
        a = mulMod(a, a, p);
        e >>= 1;
    }
    return r;
}

bool isPrime64(u64 n)
{
    if (n < 2)
        return false;
    static constexpr u64 kSmall[] = { 2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37 };
    for (u64 q : kSmall) {
        if (n % q == 0)
            return n == q;
    }
    u64 d = n - 1;
    int s = 0;
    while ((d & 1) == 0) {
        d >>= 1;
        ++s;
    }
    // These bases decide primality for every 64-bit number.
    for (u64 a : kSmall) {
        u64 x = powMod(a, d, n);
        if (x == 1 || x == n - 1)
            continue;
        bool composite = true;
        for (int r = 1; r < s && composite; ++r) {
            x = mulMod(x, x, n);
            composite = x != n - 1;
        }
        if (composite)
            return false;
    }
    return true;
}

using PrimeSet = std::array<u64, 6>;

// The six largest primes below the given power of two.
PrimeSet primesBelow(int bits)
{
    PrimeSet found {};
    u64 n = (u64(1) << bits) - 1;
    for (u64& p : found) {
        while (!isPrime64(n))
            n -= 2;
        p = n;
        n -= 2;
    }
    return found;
}

// Primes above the bound, largest first: below 2^32 when they suffice, for the faster
// arithmetic; null past what 64-bit residues can hold.
const PrimeSet* primesAbove(long double bound)
{
    static const PrimeSet small = primesBelow(32);
    static const PrimeSet large = primesBelow(62);
    if (bound < (long double)small.back())
        return &small;
    if (bound < (long double)large.back())
        return &large;
    return nullptr;
}

// The inverse of a (not 0 modulo the prime p) by the extended Euclidean algorithm.
u64 inverseMod(u64 a, u64 p)
{
    i128 r0 = p, r1 = a % p, s0 = 0, s1 = 1;
    while (r1 != 0) {
        const i128 q = r0 / r1;
        const i128 r2 = r0 - q * r1, s2 = s0 - q * s1;
        r0 = r1;
        r1 = r2;
        s0 = s1;
        s1 = s2;
    }
    return u64(s0 < 0 ? s0 + i128(p) : s0);
}

u64 reduce(qint64 v, u64 p)
{
    const qint64 r = v % qint64(p);
    return u64(r < 0 ? r + qint64(p) : r);
}

// ---------------------------------------------------------------- polynomials modulo p

// Entry k is the coefficient of x^k; no zero leading entry; empty is zero.
using ModPoly = std::vector<u64>;

void trim(ModPoly& a)
{
    while (!a.empty() && a.back() == 0)
        a.pop_back();
}

int degreeOf(const ModPoly& a)
{
    return int(a.size()) - 1;
}

ModPoly modImage(const IntCoefficients& f, u64 p)
{
    ModPoly a(f.size());
    for (size_t k = 0; k < f.size(); ++k)
        a[k] = reduce(f[k], p);
    trim(a);
    return a;
}

ModPoly multiply(const ModPoly& a, const ModPoly& b, u64 p)
{
    if (a.empty() || b.empty())
        return {};
    ModPoly c(a.size() + b.size() - 1, 0);
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] == 0)
            continue;
        for (size_t j = 0; j < b.size(); ++j)
            c[i + j] = (c[i + j] + mulMod(a[i], b[j], p)) % p;
    }
    trim(c);
    return c;
}

// a = q·m + r; m nonzero.
void divide(const ModPoly& a, const ModPoly& m, u64 p, ModPoly* q, ModPoly& r)
{
    r = a;
    const int dm = degreeOf(m);
    if (degreeOf(r) < dm) {
        if (q)
            q->clear();
        return;
    }
    const u64 inverse = m.back() == 1 ? 1 : inverseMod(m.back(), p);
    if (q)
        q->assign(size_t(degreeOf(r) - dm + 1), 0);
    for (int k = degreeOf(r); k >= dm; --k) {
        const u64 h = mulMod(r[size_t(k)], inverse, p);
        if (h == 0)
            continue;
        if (q)
            (*q)[size_t(k - dm)] = h;
        for (int j = 0; j <= dm; ++j) {
            u64& e = r[size_t(k - dm + j)];
            e = (e + p - mulMod(h, m[size_t(j)], p)) % p;
        }
    }
    r.resize(size_t(dm));
    trim(r);
    if (q)
        trim(*q);
}

ModPoly remainder(const ModPoly& a, const ModPoly& m, u64 p)
{
    ModPoly r;
    divide(a, m, p, nullptr, r);
    return r;
}

ModPoly quotient(const ModPoly& a, const ModPoly& m, u64 p)
{
    ModPoly q, r;
    divide(a, m, p, &q, r);
    return q;
}

ModPoly monic(ModPoly a, u64 p)
{
    if (a.empty())
        return a;
    if (a.back() == 1)
        return a;
    const u64 inverse = inverseMod(a.back(), p);
    for (u64& e : a)
        e = mulMod(e, inverse, p);
    return a;
}

ModPoly gcd(ModPoly a, ModPoly b, u64 p)
{
    while (!b.empty()) {
        ModPoly r = remainder(a, b, p);
        a = std::move(b);
        b = std::move(r);
    }
    return monic(std::move(a), p);
}

// out := a·b modulo m, m nonzero, a and b of lower degree than m. Works in the caller's
// buffers: the powers below run many rounds, and a fresh vector for every product and
// remainder was most of their time.
void multiplyModulo(const ModPoly& a, const ModPoly& b, const ModPoly& m, u64 p, ModPoly& out, ModPoly& work)
{
    work.assign(a.empty() || b.empty() ? 0 : a.size() + b.size() - 1, 0);
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] == 0)
            continue;
        for (size_t j = 0; j < b.size(); ++j)
            work[i + j] = (work[i + j] + mulMod(a[i], b[j], p)) % p;
    }
    const int dm = degreeOf(m);
    if (int(work.size()) > dm) {
        const u64 inverse = m.back() == 1 ? 1 : inverseMod(m.back(), p);
        for (int k = int(work.size()) - 1; k >= dm; --k) {
            const u64 h = mulMod(work[size_t(k)], inverse, p);
            if (h == 0)
                continue;
            for (int j = 0; j <= dm; ++j) {
                u64& e = work[size_t(k - dm + j)];
                e = (e + p - mulMod(h, m[size_t(j)], p)) % p;
            }
        }
        work.resize(size_t(dm));
    }
    trim(work);
    out.assign(work.begin(), work.end());
}

ModPoly powMod(ModPoly base, u64 e, const ModPoly& m, u64 p)
{
    ModPoly r { 1 }, work;
    base = remainder(base, m, p);
    if (degreeOf(m) == 0)
        return {};
    while (e) {
        if (e & 1)
            multiplyModulo(r, base, m, p, r, work);
        e >>= 1;
        if (e)
            multiplyModulo(base, base, m, p, base, work);
    }
    return r;
}

ModPoly derivative(const ModPoly& a, u64 p)
{
    ModPoly d;
    for (size_t k = 1; k < a.size(); ++k)
        d.push_back(mulMod(a[k], k % p, p));
    trim(d);
    return d;
}

ModPoly subtract(ModPoly a, const ModPoly& b, u64 p)
{
    if (a.size() < b.size())
        a.resize(b.size(), 0);
    for (size_t k = 0; k < b.size(); ++k)
        a[k] = (a[k] + p - b[k]) % p;
    trim(a);
    return a;
}

// x^(i·p) modulo f for i below the degree of f: the p-th power of any h modulo f is then
// the sum of h_i times row i (the coefficients are their own p-th powers), a product by a
// matrix instead of a power with an exponent of 32 or 62 bits.
struct Frobenius
{
    std::vector<ModPoly> rows;
};

Frobenius frobeniusOf(const ModPoly& f, u64 p)
{
    Frobenius q;
    const int n = degreeOf(f);
    q.rows.reserve(size_t(std::max(n, 1)));
    q.rows.push_back({ 1 });
    if (n > 1)
        q.rows.push_back(powMod(ModPoly { 0, 1 }, p, f, p));
    ModPoly work;
    for (int i = 2; i < n; ++i) {
        ModPoly row;
        multiplyModulo(q.rows.back(), q.rows[1], f, p, row, work);
        q.rows.push_back(std::move(row));
    }
    return q;
}

// h^p modulo the f of q, for h of lower degree than f.
ModPoly applyFrobenius(const ModPoly& h, const Frobenius& q, u64 p)
{
    ModPoly c(q.rows.size() + 1, 0);
    for (size_t i = 0; i < h.size() && i < q.rows.size(); ++i) {
        if (h[i] == 0)
            continue;
        const ModPoly& row = q.rows[i];
        for (size_t k = 0; k < row.size(); ++k)
            c[k] = (c[k] + mulMod(h[i], row[k], p)) % p;
    }
    trim(c);
    return c;
}

// Distinct-degree factoring of a monic square-free f: products of the factors of each degree.
std::vector<std::pair<ModPoly, int>> distinctDegreeFactors(ModPoly f, const Frobenius& q, u64 p)
{
    std::vector<std::pair<ModPoly, int>> parts;
    const ModPoly x { 0, 1 };
    // h stays x^(p^d) modulo the original f; each divisor of f takes its own remainder.
    ModPoly h = remainder(x, f, p);
    for (int d = 1; 2 * d <= degreeOf(f); ++d) {
        h = applyFrobenius(h, q, p);
        ModPoly g = gcd(f, subtract(h, x, p), p);
        if (degreeOf(g) > 0) {
            f = quotient(f, g, p);
            parts.emplace_back(std::move(g), d);
        }
    }
    if (degreeOf(f) > 0)
        parts.emplace_back(f, degreeOf(f));
    return parts;
}

int modularFactorCount(const std::vector<std::pair<ModPoly, int>>& parts)
{
    int n = 0;
    for (const auto& [g, d] : parts)
        n += degreeOf(g) / d;
    return n;
}

// A fixed sequence for the random splitting: the factors found do not depend on it, only
// the time, and the question generator's own random sequence stays untouched.
u64 nextSplitter(u64& state)
{
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
}

// Equal-degree splitting of g, a product of monic irreducibles of degree d. Each draw
// splits with probability at least one half, so the cap is never met in practice.
bool equalDegreeFactors(const ModPoly& g, int d, const Frobenius& q, u64 p, u64& state, std::vector<ModPoly>& out)
{
    if (degreeOf(g) <= d) {
        out.push_back(g);
        return true;
    }
    const u64 half = (p - 1) / 2;
    for (int attempt = 0; attempt < 200; ++attempt) {
        ModPoly a(size_t(degreeOf(g)), 0);
        for (u64& e : a)
            e = nextSplitter(state) % p;
        trim(a);
        if (degreeOf(a) < 1)
            continue;
        // a^((p^d - 1) / 2) = (a · a^p · … · a^(p^(d-1)))^((p - 1) / 2)
        ModPoly norm = a;
        ModPoly frobenius = a;
        for (int j = 1; j < d; ++j) {
            frobenius = remainder(applyFrobenius(frobenius, q, p), g, p);
            norm = remainder(multiply(norm, frobenius, p), g, p);
        }
        const ModPoly b = powMod(norm, half, g, p);
        const ModPoly c = gcd(g, subtract(b, ModPoly { 1 }, p), p);
        if (degreeOf(c) > 0 && degreeOf(c) < degreeOf(g))
            return equalDegreeFactors(c, d, q, p, state, out)
                && equalDegreeFactors(quotient(g, c, p), d, q, p, state, out);
    }
    return false;
}

// ---------------------------------------------------------------- integer polynomials

qint64 absolute(qint64 v)
{
    return v < 0 ? -v : v;
}

bool fitsLimit(i128 v)
{
    return v <= kIntCoefficientLimit && v >= -kIntCoefficientLimit;
}

void trim(IntCoefficients& a)
{
    while (!a.empty() && a.back() == 0)
        a.pop_back();
}

qint64 contentOf(const IntCoefficients& f)
{
    qint64 g = 0;
    for (qint64 c : f)
        g = std::gcd(g, absolute(c));
    return g;
}

// Divided by its content, with a positive leading entry.
IntCoefficients primitivePart(IntCoefficients f)
{
    qint64 g = contentOf(f);
    if (g == 0)
        return f;
    if (f.back() < 0)
        g = -g;
    for (qint64& c : f)
        c /= g;
    return f;
}

// Symmetric residues: the integer polynomial whose image modulo p is a.
IntCoefficients symmetric(const ModPoly& a, u64 p)
{
    IntCoefficients f(a.size());
    for (size_t k = 0; k < a.size(); ++k)
        f[k] = a[k] > p / 2 ? qint64(a[k]) - qint64(p) : qint64(a[k]);
    return f;
}

// Twice the bound on the coefficients of lc(h)/lc(g)·g for any factors g | h | f with g of at
// most half the degree of f: each is at most 2^deg(g) times the Mahler measure of f, which is
// at most its Euclidean norm. Only such factors are ever read back from their images: the
// repeated part has at most half the degree, and recombination reads the smaller side of
// every split, taking the other by exact division.
long double recoveryBound(const IntCoefficients& f)
{
    long double sumOfSquares = 0;
    for (qint64 c : f)
        sumOfSquares += (long double)c * (long double)c;
    const long double norm = std::ceil(std::sqrt(sumOfSquares));
    return 2.0L * std::ldexp(norm, (int(f.size()) - 1) / 2);
}

// The factor of f that corresponds to a monic modular divisor h: lc(f)·h in symmetric
// form, made primitive.
IntCoefficients liftedFactor(const ModPoly& h, const IntCoefficients& f, u64 p)
{
    ModPoly scaled = h;
    const u64 lead = reduce(f.back(), p);
    for (u64& e : scaled)
        e = mulMod(e, lead, p);
    return primitivePart(symmetric(scaled, p));
}

// gcd(f, f') over the integers, primitive; false when no prime tried gives it.
bool repeatedPart(const IntCoefficients& f, const PrimeSet& primes, IntCoefficients& out)
{
    IntCoefficients fd;
    for (size_t k = 1; k < f.size(); ++k)
        fd.push_back(qint64(k) * f[k]);
    for (u64 p : primes) {
        if (reduce(f.back(), p) == 0)
            continue;
        const ModPoly h = gcd(modImage(f, p), modImage(fd, p), p);
        if (degreeOf(h) == 0) {
            out = { 1 };
            return true;
        }
        // A prime dividing a resultant can give too large a gcd; the exact test catches it.
        const IntCoefficients candidate = liftedFactor(h, f, p);
        IntCoefficients q;
        if (divideExactly(f, candidate, q) && divideExactly(fd, candidate, q)) {
            out = candidate;
            return true;
        }
    }
    return false;
}

// Groups the monic modular factors of f into integer factors. f is primitive, square-free,
// with a positive leading entry and f(0) != 0.
bool recombine(IntCoefficients f, std::vector<ModPoly> modular, u64 p, std::vector<IntCoefficients>& out)
{
    long trials = 0;
    std::vector<IntCoefficients> found;
    const auto trial = [&](const std::vector<int>& subset, const std::vector<ModPoly>& parts) {
        if (++trials > kMaxRecombinationTrials || !RewriteBudget::chargeOperations(long(f.size() * f.size())))
            return SubsetTrial::GiveUp;
        // The side of the split with at most half the degree is read back (the recovery
        // bound covers only that side), the other one comes by exact division.
        int degree = 0;
        for (int i : subset)
            degree += degreeOf(parts[size_t(i)]);
        const bool complement = 2 * degree > int(f.size()) - 1;
        ModPoly h { 1 };
        for (size_t i = 0, at = 0; i < parts.size(); ++i) {
            const bool inSubset = at < subset.size() && subset[at] == int(i);
            at += inSubset;
            if (inSubset != complement)
                h = multiply(h, parts[i], p);
        }
        const IntCoefficients g = liftedFactor(h, f, p);
        // The constant entries must divide before the whole division is worth trying.
        if (g.front() == 0 || f.front() % g.front() != 0)
            return SubsetTrial::Next;
        IntCoefficients q;
        if (!divideExactly(f, g, q))
            return SubsetTrial::Next;
        if (complement) {
            found.push_back(primitivePart(q));
            f = g;
        } else {
            found.push_back(g);
            f = std::move(q);
        }
        return SubsetTrial::Split;
    };
    if (!walkSplittingSubsets(modular, trial))
        return false;
    if (f.size() > 1)
        found.push_back(primitivePart(f));
    out.insert(out.end(), found.begin(), found.end());
    return true;
}

// f primitive, square-free, positive leading entry, f(0) != 0, degree at least 1.
bool factorSquareFree(const IntCoefficients& f, const PrimeSet& primes, std::vector<IntCoefficients>& out)
{
    if (f.size() <= 2) {
        out.push_back(f);
        return true;
    }
    u64 best = 0;
    std::vector<std::pair<ModPoly, int>> bestParts;
    Frobenius bestFrobenius;
    int tried = 0;
    // Recombination of a few modular factors is cheap whatever their number; only larger
    // degrees pay for comparing primes.
    const int candidates = f.size() <= 7 ? 1 : kPrimeCandidates;
    for (u64 p : primes) {
        if (tried == candidates)
            break;
        if (reduce(f.back(), p) == 0)
            continue;
        const ModPoly image = monic(modImage(f, p), p);
        if (degreeOf(gcd(image, derivative(image, p), p)) != 0)
            continue;
        ++tried;
        Frobenius frobenius = frobeniusOf(image, p);
        auto parts = distinctDegreeFactors(image, frobenius, p);
        if (best == 0 || modularFactorCount(parts) < modularFactorCount(bestParts)) {
            best = p;
            bestParts = std::move(parts);
            bestFrobenius = std::move(frobenius);
        }
        if (modularFactorCount(bestParts) == 1)
            break;
    }
    if (best == 0)
        return false;
    if (modularFactorCount(bestParts) == 1) {
        out.push_back(f);
        return true;
    }
    std::vector<ModPoly> modular;
    u64 state = 0x9E3779B97F4A7C15ULL;
    for (const auto& [g, d] : bestParts) {
        if (!equalDegreeFactors(g, d, bestFrobenius, best, state, modular))
            return false;
    }
    return recombine(f, std::move(modular), best, out);
}

} // namespace

bool multiplyChecked(const IntCoefficients& a, const IntCoefficients& b, IntCoefficients& out)
{
    if (a.empty() || b.empty()) {
        out.clear();
        return true;
    }
    // The searches of factoring multiply and divide again and again: each product and each
    // division draws on the rewrite under way, and a spent budget refuses them.
    if (!RewriteBudget::chargeOperations(long(a.size() * b.size())))
        return false;
    std::vector<i128> c(a.size() + b.size() - 1, 0);
    for (size_t i = 0; i < a.size(); ++i) {
        for (size_t j = 0; j < b.size(); ++j) {
            if (__builtin_add_overflow(c[i + j], i128(a[i]) * b[j], &c[i + j]))
                return false;
        }
    }
    IntCoefficients r(c.size());
    for (size_t k = 0; k < c.size(); ++k) {
        if (!fitsLimit(c[k]))
            return false;
        r[k] = qint64(c[k]);
    }
    trim(r);
    out = std::move(r);
    return true;
}

bool divideExactly(const IntCoefficients& a, const IntCoefficients& b, IntCoefficients& quotient)
{
    if (b.empty())
        return false;
    if (a.empty()) {
        quotient.clear();
        return true;
    }
    if (a.size() < b.size() || !RewriteBudget::chargeOperations(long((a.size() - b.size() + 1) * b.size())))
        return false;
    std::vector<i128> r(a.begin(), a.end());
    const size_t m = b.size() - 1;
    IntCoefficients q(a.size() - m, 0);
    for (size_t k = a.size() - 1; k + 1 > m; --k) {
        if (r[k] % b.back() != 0)
            return false;
        const i128 h = r[k] / b.back();
        if (!fitsLimit(h))
            return false;
        q[k - m] = qint64(h);
        for (size_t j = 0; j <= m; ++j) {
            i128& e = r[k - m + j];
            if (__builtin_sub_overflow(e, h * b[j], &e) || !fitsLimit(e))
                return false;
        }
        if (k == m)
            break;
    }
    for (size_t k = 0; k < m; ++k) {
        if (r[k] != 0)
            return false;
    }
    trim(q);
    quotient = std::move(q);
    return true;
}

bool factorOverIntegers(const IntCoefficients& input, IntegerFactorization& out)
{
    IntCoefficients f = input;
    trim(f);
    if (f.empty() || int(f.size()) - 1 > kMaxFactorDegree)
        return false;
    for (qint64 c : f) {
        if (!fitsLimit(c))
            return false;
    }
    IntegerFactorization result;
    // Powers of x first: the modular steps want a nonzero constant entry.
    size_t low = 0;
    while (f[low] == 0)
        ++low;
    for (size_t k = 0; k < low; ++k)
        result.factors.push_back({ 0, 1 });
    f.erase(f.begin(), f.begin() + qint64(low));
    result.unit = f.back() < 0 ? -contentOf(f) : contentOf(f);
    f = primitivePart(f);
    if (f.size() > 1) {
        const PrimeSet* primes = primesAbove(recoveryBound(f));
        if (!primes)
            return false;
        IntCoefficients repeated;
        IntCoefficients squareFree = f;
        if (!repeatedPart(f, *primes, repeated) || !divideExactly(f, repeated, squareFree))
            return false;
        std::vector<IntCoefficients> irreducible;
        if (!factorSquareFree(primitivePart(squareFree), *primes, irreducible))
            return false;
        // Each irreducible factor divides out of f as often as its power.
        for (const IntCoefficients& g : irreducible) {
            IntCoefficients q;
            while (f.size() > 1 && divideExactly(f, g, q)) {
                result.factors.push_back(g);
                f = std::move(q);
            }
        }
        if (f.size() != 1)
            return false;
    }
    out = std::move(result);
    return true;
}
