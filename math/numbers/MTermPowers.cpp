// Power relations between terms, used by the root derivative and by logarithms in a base.
#include "core/util/NumericUtils.h"
#include "math/numbers/MTerm.h"
#include "math/numbers/MVariableFactor.h"

#include <cmath>
#include <numeric>

namespace {

using UWide = unsigned __int128;

// c^e == u, decided in exact 128-bit arithmetic (a power past u is simply not equal).
bool powerEquals(UWide c, int e, UWide u)
{
    UWide p = 1;
    for (int i = 0; i < e; ++i) {
        if (__builtin_mul_overflow(p, c, &p) || p > u)
            return false;
    }
    return p == u;
}

// u = root^e with e as large as possible; 0 for u = 1, which is every power of anything.
int largestPowerExponent(UWide u, UWide& root)
{
    root = u;
    if (u <= 1)
        return 0;
    for (int e = 127; e >= 2; --e) {
        // The rounded floating root only proposes a candidate; the exact test decides.
        const double guess = std::round(std::pow(double(u), 1.0 / e));
        const UWide r = guess < 2 ? 2 : UWide(guess);
        for (UWide c = r - 1; c <= r + 1; ++c) {
            if (c >= 2 && powerEquals(c, e, u)) {
                root = c;
                return e;
            }
        }
    }
    return 1;
}

UWide integerPower(UWide c, int e)
{
    UWide p = 1;
    for (int i = 0; i < e; ++i)
        p *= c;
    return p;
}

// A positive exact rational n/d (reduced) as (base)^e with the largest e: base is then no
// power of a smaller rational, and two numbers are rational powers of each other exactly
// when their bases are equal or reciprocal. Values past the 64-bit parts count too (2^63 is
// a decimal that still stands for its exact value).
struct PrimitivePower
{
    UWide n = 1;
    UWide d = 1;
    int e = 0; // 0 for the number 1
};

bool primitivePower(const MNumber& value, PrimitivePower& out)
{
    __int128 n = 0, d = 1;
    if (value.isImaginary() || !value.exactValue(n, d) || n <= 0 || d <= 0)
        return false;
    UWide rn = 0, rd = 0;
    const int en = largestPowerExponent(UWide(n), rn);
    const int ed = largestPowerExponent(UWide(d), rd);
    out.e = std::gcd(en, ed);
    if (out.e == 0)
        return true;
    out.n = en ? integerPower(rn, en / out.e) : 1;
    out.d = ed ? integerPower(rd, ed / out.e) : 1;
    return true;
}

// k with a = b^k for exact positive rationals, decided without floating rounding.
bool exactLogarithm(const MNumber& a, const MNumber& b, MNumber& k)
{
    PrimitivePower pa, pb;
    if (!primitivePower(a, pa) || !primitivePower(b, pb) || pb.e == 0)
        return false;
    if (pa.e == 0) {
        k = MNumber(0);
        return true;
    }
    int sign = 0;
    if (pa.n == pb.n && pa.d == pb.d)
        sign = 1;
    else if (pa.n == pb.d && pa.d == pb.n)
        sign = -1;
    else
        return false;
    k = MNumber(sign * pa.e, pb.e, 0, 0);
    k.reduce();
    return true;
}

bool isExactNumber(const MNumber& v)
{
    __int128 n = 0, d = 1;
    return v.exactValue(n, d);
}

} // namespace

bool MTerm::takeExponent(int& exponent)
{
    MTerm scratch;
    const MTerm& t = normalizedView(scratch);
    if (!(t.m_number == MNumber::one()) || t.m_variables.count() != 1)
        return false;
    const MVariableFactor& factor = t.m_variables[0];
    if (factor.exponent == 1)
        return false;
    exponent = factor.exponent;
    const char symbol = factor.symbol;
    *this = t;
    m_variables.setExponent(symbol, 1);
    changed(NotNormalized);
    return true;
}

bool MTerm::powerRelation(const MTerm& base, MNumber& k) const
{
    MTerm sa;
    MTerm sb;
    const MTerm& a = normalizedView(sa);
    const MTerm& b = base.normalizedView(sb);
    if (a.m_number.isImaginary() || b.m_number.isImaginary() || a.m_variables.count() != b.m_variables.count())
        return false;
    const bool constants = b.m_variables.count() == 0;
    MNumber ratio(1);
    for (int i = 0; i < b.m_variables.count(); ++i) {
        const MVariableFactor& factor = b.m_variables[i];
        const int mine = a.exponentOf(factor.symbol);
        if (mine == 0 || factor.exponent == 0)
            return false;
        MNumber r(mine, factor.exponent, 0, 0);
        r.reduce();
        if (i == 0)
            ratio = r;
        else if (!(r == ratio))
            return false;
    }
    if (isExactNumber(a.m_number) && isExactNumber(b.m_number)) {
        const bool aUnit = a.m_number == MNumber::one();
        const bool bUnit = b.m_number == MNumber::one();
        if (bUnit) {
            if (!aUnit)
                return false;
        } else {
            MNumber exact;
            // Between numbers alone the exact rational is the answer: log(8, 4) is 2/3.
            if (!exactLogarithm(a.m_number, b.m_number, exact) || (!constants && !(exact == ratio)))
                return false;
            if (constants)
                ratio = exact;
        }
        k = ratio;
        return true;
    }
    const bool aUnit = a.m_number == MNumber::one();
    const bool bUnit = b.m_number == MNumber::one();
    if (aUnit != bUnit)
        return false;
    if (!aUnit) {
        const double logs = std::log(a.m_number.toDouble()) / std::log(b.m_number.toDouble());
        if (!nearlyEqual(logs, ratio.toDouble()))
            return false;
    }
    k = ratio;
    return true;
}
