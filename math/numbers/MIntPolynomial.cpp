// Integer factoring works in place on one coefficient array. Every stored value stays
// within ±kRange, so a product of two stored values plus a third always fits in 64 bits;
// each such result is tested before it is stored.
#include "math/numbers/MIntPolynomial.h"

#include "core/model/CObList.h"
#include "math/numbers/IntegerFactorization.h"
#include "math/rewrite/RewriteBudget.h"
#include "math/tree/MExpression.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <numeric>
#include <vector>

namespace {

// An array built from an expression holds at most 10000 entries, because a term with a higher
// exponent makes the constructor give up before it allocates.
constexpr int kMaxDegree = 9999;

// The parameter is 64 bits wide so that a result can be tested before it is narrowed to a qint32
// entry. A test after the cast would see a value that had already wrapped.
inline bool inRange(qint64 v)
{
    return v >= -MIntPolynomial::kRange && v <= MIntPolynomial::kRange;
}

// A pair says that value has count divisors and that no smaller number of its table has as many:
// 12 stands with 6, for 1, 2, 3, 4, 6 and 12.
struct DivisorRecord
{
    qint64 value;
    int count;
};

// Record setters of the divisor function: every number below the next value has at most
// the count of the one before it.
constexpr DivisorRecord kEvenRecords[] = { { 1LL, 1 }, { 2LL, 2 }, { 4LL, 3 }, { 6LL, 4 }, { 12LL, 6 }, { 24LL, 8 },
    { 36LL, 9 }, { 48LL, 10 }, { 60LL, 12 }, { 120LL, 16 }, { 180LL, 18 }, { 240LL, 20 }, { 360LL, 24 }, { 720LL, 30 },
    { 840LL, 32 }, { 1260LL, 36 }, { 1680LL, 40 }, { 2520LL, 48 }, { 5040LL, 60 }, { 7560LL, 64 }, { 10080LL, 72 },
    { 15120LL, 80 }, { 20160LL, 84 }, { 25200LL, 90 }, { 27720LL, 96 }, { 45360LL, 100 }, { 50400LL, 108 },
    { 55440LL, 120 }, { 83160LL, 128 }, { 110880LL, 144 }, { 166320LL, 160 }, { 221760LL, 168 }, { 277200LL, 180 },
    { 332640LL, 192 }, { 498960LL, 200 }, { 554400LL, 216 }, { 665280LL, 224 }, { 720720LL, 240 }, { 1081080LL, 256 },
    { 1441440LL, 288 }, { 2162160LL, 320 }, { 2882880LL, 336 }, { 3603600LL, 360 }, { 4324320LL, 384 },
    { 6486480LL, 400 }, { 7207200LL, 432 }, { 8648640LL, 448 }, { 10810800LL, 480 }, { 14414400LL, 504 },
    { 17297280LL, 512 }, { 21621600LL, 576 }, { 32432400LL, 600 }, { 36756720LL, 640 }, { 43243200LL, 672 },
    { 61261200LL, 720 }, { 73513440LL, 768 }, { 110270160LL, 800 }, { 122522400LL, 864 }, { 147026880LL, 896 },
    { 183783600LL, 960 }, { 245044800LL, 1008 }, { 294053760LL, 1024 }, { 367567200LL, 1152 }, { 551350800LL, 1200 },
    { 698377680LL, 1280 }, { 735134400LL, 1344 }, { 1102701600LL, 1440 }, { 1396755360LL, 1536 },
    { 2095133040LL, 1600 }, { 2205403200LL, 1680 }, { 2327925600LL, 1728 }, { 2793510720LL, 1792 },
    { 3491888400LL, 1920 }, { 4655851200LL, 2016 } };
// Odd numbers lack the factor 2 and so have fewer divisors, which makes a separate table much
// tighter: an odd number below 105 has at most 6, while the even 60 already has 12.
constexpr DivisorRecord kOddRecords[] = { { 1LL, 1 }, { 3LL, 2 }, { 9LL, 3 }, { 15LL, 4 }, { 45LL, 6 }, { 105LL, 8 },
    { 225LL, 9 }, { 315LL, 12 }, { 945LL, 16 }, { 1575LL, 18 }, { 2835LL, 20 }, { 3465LL, 24 }, { 10395LL, 32 },
    { 17325LL, 36 }, { 31185LL, 40 }, { 45045LL, 48 }, { 121275LL, 54 }, { 135135LL, 64 }, { 225225LL, 72 },
    { 405405LL, 80 }, { 675675LL, 96 }, { 1576575LL, 108 }, { 2027025LL, 120 }, { 2297295LL, 128 }, { 3828825LL, 144 },
    { 6891885LL, 160 }, { 11486475LL, 192 }, { 26801775LL, 216 }, { 34459425LL, 240 }, { 43648605LL, 256 },
    { 72747675LL, 288 }, { 130945815LL, 320 }, { 218243025LL, 384 }, { 509233725LL, 432 }, { 654729075LL, 480 },
    { 1003917915LL, 512 }, { 1527701175LL, 576 }, { 3011753745LL, 640 }, { 4583103525LL, 720 } };

// Positive divisors in the search order: 1, then ascending up to v / 2, then v itself;
// the list of 0 is 1, 0.
void listDivisors(qint64 v, std::vector<qint64>& out)
{
    out.clear();
    // The sign is dropped because the searches add the negative candidates themselves.
    v = v < 0 ? -v : v;
    if (v == 0) {
        out.push_back(1);
        out.push_back(0);
        return;
    }
    // The bound only sizes the allocation; the contents of the list do not depend on it.
    out.reserve(size_t(divisorCountBound(v)));
    std::vector<qint64> upper;
    // Trial division stops at the square root: each i that divides v also yields the cofactor v /
    // i. For 12, out gets 1, 2, 3 and upper gets 12, 6, 4, which is appended backwards as 4, 6,
    // 12.
    for (qint64 i = 1; i * i <= v; ++i) {
        if (v % i)
            continue;
        out.push_back(i);
        // For a square the root is its own cofactor and must be listed once: 36 gives 6 a single
        // time.
        if (i != v / i)
            upper.push_back(v / i);
    }
    out.insert(out.end(), upper.rbegin(), upper.rend());
}

} // namespace

// Gives the count of the last record not above |v|, from the table of v's parity. For 100 that is
// the record of 60, so the answer is 12, although 100 has only 9 divisors. Zero lies below the
// first record and gives 1.
int divisorCountBound(qint64 v)
{
    // The smallest 64-bit value has no positive counterpart, so it is replaced by the largest one
    // instead of being negated.
    if (v < 0)
        v = v == std::numeric_limits<qint64>::min() ? std::numeric_limits<qint64>::max() : -v;
    const bool odd = v % 2 != 0;
    const DivisorRecord* begin = odd ? std::begin(kOddRecords) : std::begin(kEvenRecords);
    const DivisorRecord* end = odd ? std::end(kOddRecords) : std::end(kEvenRecords);
    int count = 1;
    for (const DivisorRecord* r = begin; r != end && r->value <= v; ++r)
        count = r->count;
    return count;
}

// ---------------------------------------------------------------- construction

MIntPolynomial::MIntPolynomial() = default;

// Makes n zero entries with degree n - 1. The caller has to fill in the leading entry, since
// nothing is trimmed here. With n of 0 or less no array is allocated.
MIntPolynomial::MIntPolynomial(int n)
{
    if (n > 0)
        allocate(n);
}

// Arguments run from the highest power down, while the array runs from the constant up. A leading
// 0 lowers the degree, so (0, 5) becomes the constant 5.
MIntPolynomial::MIntPolynomial(int a1, int a0)
{
    allocate(2);
    coefficients[0] = a0;
    coefficients[1] = a1;
    trimDegree();
}

MIntPolynomial::MIntPolynomial(int a2, int a1, int a0)
{
    allocate(3);
    coefficients[0] = a0;
    coefficients[1] = a1;
    coefficients[2] = a2;
    trimDegree();
}

MIntPolynomial::MIntPolynomial(int a3, int a2, int a1, int a0)
{
    allocate(4);
    coefficients[0] = a0;
    coefficients[1] = a1;
    coefficients[2] = a2;
    coefficients[3] = a3;
    trimDegree();
}

// Reads a sum of terms, or a single term, in at most one variable. One pass checks the terms and
// finds the top exponent, a second adds up like powers, and the array is allocated only after
// both. Any refusal therefore leaves the object without coefficients.
MIntPolynomial::MIntPolynomial(const MExpression& expression, int minimumTermCount)
{
    const bool leaf = expression.kind == MExpression::Leaf;
    // A leaf counts as one term, so it is refused once the caller asks for two or more. Anything
    // else has to be a sum with enough children.
    if (leaf ? minimumTermCount > 1 : expression.kind != MExpression::Sum || expression.childCount() < minimumTermCount)
        return;
    if (expression.countVariables(false, false) > 1)
        return;
    const int count = leaf ? 1 : expression.childCount();
    int top = 0;
    for (int i = 0; i < count; ++i) {
        const MExpression& t = leaf ? expression : *expression.childAt(i);
        if (t.kind != MExpression::Leaf || t.term.isImaginary())
            return;
        const MNumber c = t.term.coefficient();
        if (c.kind != MNumber::Integer || c.isImaginary())
            return;
        // Exponents past the documented search limit would only size a huge empty array.
        const int d = t.term.degree(false);
        if (d < 0 || d > kMaxDegree)
            return;
        top = std::max(top, d);
    }
    // Several terms may share a power, so they are summed in 64 bits first: 3x + 2x^2 + 4x gives
    // 0, 7, 2.
    std::vector<qint64> sums(size_t(top) + 1, 0);
    for (int i = 0; i < count; ++i) {
        const MTerm& term = (leaf ? expression : *expression.childAt(i)).term;
        qint64& s = sums[size_t(term.degree(false))];
        const qint64 c = term.coefficient().integer;
        // Both the term and the running sum are tested, so the 64-bit addition cannot overflow. A
        // sum that leaves the range midway is refused even if a later term would bring it back.
        if (!inRange(c))
            return;
        s += c;
        if (!inRange(s))
            return;
    }
    allocate(top + 1);
    for (int k = 0; k <= top; ++k)
        coefficients[k] = qint32(sums[size_t(k)]);
    // Terms of the top power may have cancelled: x^2 - x^2 + 3 ends with degree 0.
    trimDegree();
}

MIntPolynomial::MIntPolynomial(const MIntPolynomial& other)
{
    *this = other;
}

// Makes a deep copy of all size entries, including those above the degree.
MIntPolynomial& MIntPolynomial::operator=(const MIntPolynomial& other)
{
    // Without this test, self-assignment would free the array it is about to copy from.
    if (this == &other)
        return *this;
    coefficients.reset();
    size = 0;
    degree = -1;
    if (!other.coefficients)
        return *this;
    allocate(other.size);
    std::copy(other.coefficients.get(), other.coefficients.get() + other.size, coefficients.get());
    // allocate has set the degree to size - 1, which is too high when the source was trimmed or
    // divided, so the real one is put back afterwards.
    degree = other.degree;
    return *this;
}

MIntPolynomial::~MIntPolynomial() = default;

// Replaces the array with n zeros, so a caller that still needs the old entries must have copied
// them. The degree is set to n - 1 whatever the entries are, and holds only once the top one is
// filled or trimDegree has run.
void MIntPolynomial::allocate(int n)
{
    coefficients = std::make_unique<qint32[]>(size_t(n));
    size = n;
    degree = n - 1;
}

// Stops at degree 0, so the zero polynomial keeps one entry, 0, and stays distinct from an object
// without coefficients, whose degree is -1.
void MIntPolynomial::trimDegree()
{
    while (degree > 0 && coefficients[degree] == 0)
        --degree;
}

// Divides by x^by, dropping the lowest entries. Copying upward is needed in place, since each
// entry is read before it is overwritten. The size stays, and the entries left above the new
// degree are stale, so loops must end at degree.
void MIntPolynomial::shiftDown(int by)
{
    for (int k = by; k <= degree; ++k)
        coefficients[k - by] = coefficients[k];
    degree -= by;
}

// ---------------------------------------------------------------- small queries

int MIntPolynomial::coefficient(int k) const
{
    if (k < 0 || k > degree || !coefficients)
        return 0;
    return coefficients[k];
}

// Checks the index against size, not degree, and leaves the degree as it is. The value is stored
// without a range test, which is why the arithmetic below tests entries it reads.
void MIntPolynomial::setCoefficient(int k, int value)
{
    if (k >= 0 && k < size)
        coefficients[k] = value;
}

void MIntPolynomial::negate()
{
    // The range keeps every entry away from the one value whose negation overflows; an
    // entry stored from outside through setCoefficient saturates instead.
    for (int k = 0; k <= degree; ++k)
        coefficients[k] = coefficients[k] == std::numeric_limits<qint32>::min() ? std::numeric_limits<qint32>::max()
                                                                                : -coefficients[k];
}

bool MIntPolynomial::isConstantNegative() const
{
    return isValid() && coefficients[0] < 0;
}

// Reads the entry at degree, so the answer is the sign of the polynomial only while leading zeros
// are trimmed.
bool MIntPolynomial::isLeadingNegative() const
{
    return isValid() && coefficients[degree] < 0;
}

int MIntPolynomial::termCount() const
{
    int n = 0;
    for (int k = 0; k <= degree; ++k)
        n += coefficients[k] != 0;
    return n;
}

namespace {

// Arithmetic modulo the prime 2^31 - 1, past every coefficient the range admits.
constexpr qint64 kPrime = 2147483647;

// The remainder takes the sign of v in C++, so negative ones are moved up into 0 to kPrime - 1: -5
// becomes kPrime - 5.
qint64 modPrime(qint64 v)
{
    v %= kPrime;
    return v < 0 ? v + kPrime : v;
}

// The argument must be a nonzero residue, since 0 has no inverse and would give 0.
qint64 inverseModPrime(qint64 a)
{
    // Fermat: a^(p-2).
    qint64 result = 1;
    // Square and multiply takes at most 31 rounds. Both factors stay below 2^31, so each product
    // fits 64 bits before it is reduced.
    qint64 base = a;
    for (qint64 e = kPrime - 2; e > 0; e >>= 1) {
        if (e & 1)
            result = result * base % kPrime;
        base = base * base % kPrime;
    }
    return result;
}

// Coefficients modulo the prime, entry k for x^k, without leading zeros.
std::vector<qint64> reducedModPrime(const MIntPolynomial& p)
{
    std::vector<qint64> r(size_t(p.degree) + 1);
    for (int k = 0; k <= p.degree; ++k)
        r[size_t(k)] = modPrime(p.coefficients[k]);
    // The zero polynomial ends up empty here, unlike in MIntPolynomial, where it keeps one entry.
    while (!r.empty() && r.back() == 0)
        r.pop_back();
    return r;
}

} // namespace

namespace {

// Bounds of the expanded form read from a tree: enough for the quotients texts hold.
constexpr int kExpandedDegreeCap = 64;

using Coefficients = std::vector<qint64>; // entry k for x^k

// Takes 128 bits so that sums can be tested before they are narrowed.
bool withinRange(__int128 v)
{
    return v >= -__int128(MIntPolynomial::kRange) && v <= __int128(MIntPolynomial::kRange);
}

// Both inputs need at least one entry, or the size computation wraps; expandInto keeps to that.
// Only the finished sums are tested, so partial sums may leave the range. After a failure out may
// be partly written and has to be discarded.
bool multiplyInto(const Coefficients& a, const Coefficients& b, Coefficients& out)
{
    // A product has one entry fewer than its factors together: degrees 40 and 25 give 41 + 26 - 1
    // = 66 entries, one more than the 65 that degree 64 allows.
    if (a.size() + b.size() - 1 > size_t(kExpandedDegreeCap) + 1)
        return false;
    std::vector<__int128> sums(a.size() + b.size() - 1, 0);
    for (size_t i = 0; i < a.size(); ++i) {
        for (size_t j = 0; j < b.size(); ++j) {
            // At most 65 products of two coefficients in range: far inside 128 bits.
            sums[i + j] += __int128(a[i]) * b[j];
        }
    }
    out.assign(sums.size(), 0);
    for (size_t k = 0; k < sums.size(); ++k) {
        if (!withinRange(sums[k]))
            return false;
        out[k] = qint64(sums[k]);
    }
    return true;
}

// Factors and bases with a negative leading coefficient are refused: the factored form the
// quotient rules build from them moves signs about, which the expanded form does not show.
bool expandInto(const MExpression& e, char& symbol, Coefficients& out)
{
    // The recursion shares symbol: the first letter met is stored when it starts as 0, and every
    // later leaf must use the same one. It may already be set when the expansion fails. A success
    // leaves at least one entry in out, which the back() calls rely on.
    switch (e.kind) {
    case MExpression::Leaf: {
        const MTerm& t = e.term;
        if (!t.normalizesToItself())
            return false;
        const MNumber c = t.coefficient();
        const MVariableList& v = t.variables();
        if (c.kind != MNumber::Integer || c.isImaginary() || !withinRange(c.integer) || v.count() > 1)
            return false;
        int degree = 0;
        if (v.count() == 1) {
            const MVariableFactor& f = v[0];
            // Letters only: e, i and the special symbols are numbers or carry rules of their own.
            const bool letter = (f.symbol >= 'a' && f.symbol <= 'z') || (f.symbol >= 'A' && f.symbol <= 'Z');
            if (!letter || f.symbol == 'e' || f.symbol == 'i' || f.attached || f.exponent < 0
                || f.exponent > kExpandedDegreeCap || (symbol && symbol != f.symbol))
                return false;
            symbol = f.symbol;
            degree = f.exponent;
        }
        // A zero coefficient is stored as the constant 0 whatever its exponent, so no leading
        // zeros arise. The term 3x^2 becomes 0, 0, 3.
        out.assign(c.integer == 0 ? 1 : size_t(degree) + 1, 0);
        out.back() = c.integer;
        return true;
    }
    case MExpression::Sum: {
        // The sum starts as the constant 0 and grows to the longest part. Every partial sum is
        // tested, so the order of the children can decide whether large terms that cancel are
        // accepted.
        out.assign(1, 0);
        Coefficients part;
        for (const MExpression* c : e.children) {
            if (!expandInto(*c, symbol, part))
                return false;
            if (part.size() > out.size())
                out.resize(part.size(), 0);
            for (size_t k = 0; k < part.size(); ++k) {
                if (!withinRange(__int128(out[k]) + part[k]))
                    return false;
                out[k] += part[k];
            }
        }
        // Terms that cancel leave no leading zeros: the leading sign is read from the back.
        while (out.size() > 1 && out.back() == 0)
            out.pop_back();
        return true;
    }
    case MExpression::Product: {
        // Starts from the constant 1 and multiplies the children in one by one. The result goes to
        // a separate buffer that is then swapped in.
        out.assign(1, 1);
        Coefficients part, product;
        for (const MExpression* c : e.children) {
            if (!expandInto(*c, symbol, part) || part.back() < 0 || !multiplyInto(out, part, product))
                return false;
            out.swap(product);
        }
        return true;
    }
    case MExpression::Power: {
        // The power is multiplied out step by step: (2x + 1)^2 goes from 1 to 1, 2 and then to 1,
        // 4, 4. Exponent 0 gives 1. The degree cap and the range stop large powers early.
        int n = 0;
        Coefficients base, product;
        if (e.childCount() != 2 || !e.childAt(1)->asInteger(n) || n < 0 || n > kExpandedDegreeCap
            || !expandInto(*e.childAt(0), symbol, base) || base.back() < 0)
            return false;
        out.assign(1, 1);
        for (int k = 0; k < n; ++k) {
            if (!multiplyInto(out, base, product))
                return false;
            out.swap(product);
        }
        return true;
    }
    default:
        return false;
    }
}

} // namespace

// Returns a polynomial without coefficients when the tree cannot be expanded. With symbol 0 any
// one letter is accepted and reported back; a preset letter must match.
MIntPolynomial MIntPolynomial::expandedForm(const MExpression& tree, char& symbol)
{
    MIntPolynomial result;
    Coefficients c;
    if (!expandInto(tree, symbol, c))
        return result;
    result.allocate(int(c.size()));
    for (size_t k = 0; k < c.size(); ++k)
        result.coefficients[k] = qint32(c[k]);
    // A product with a zero factor can leave leading zeros: 0 times (x + 1) comes back as 0, 0.
    result.trimDegree();
    return result;
}

// True proves that no integer above 1 and no polynomial divides both. False may only mean that
// this was not shown, since a common factor modulo the prime need not exist over the integers.
bool MIntPolynomial::isCoprimeTo(const MIntPolynomial& other) const
{
    if (!isValid() || !other.isValid())
        return false;
    // The gcd runs over the entries of both polynomials together, so 2x + 2 and 3x + 3 pass with
    // content 1 and are caught by the Euclidean steps below. Two zero polynomials give 0 and are
    // refused.
    qint64 content = 0;
    for (const MIntPolynomial* p : { this, &other }) {
        for (int k = 0; k <= p->degree; ++k)
            content = std::gcd(content, qint64(p->coefficients[k]));
    }
    if (content != 1)
        return false;
    // The leading coefficients stay nonzero modulo the prime, so the degree of the gcd
    // modulo the prime bounds the degree of the gcd over the integers: a constant there
    // leaves no common factor of positive degree.
    std::vector<qint64> a = reducedModPrime(*this);
    std::vector<qint64> b = reducedModPrime(other);
    // A zero polynomial reduces to an empty list and is refused here, as is one whose leading
    // entry vanishes.
    if (a.size() != size_t(degree) + 1 || b.size() != size_t(other.degree) + 1)
        return false;
    // Euclid's algorithm: for x^2 - 1 and x - 1 the remainder becomes empty, the swap leaves x - 1
    // in a, and its two entries mean a common factor. If a starts shorter than b, the first round
    // merely swaps them.
    while (!b.empty()) {
        // a becomes a mod b, then the two swap.
        const qint64 lead = inverseModPrime(b.back());
        while (a.size() >= b.size()) {
            // f is chosen so that the top entries cancel. Each pass thus shortens a by at least
            // one entry, which is what ends the loop.
            const qint64 f = a.back() * lead % kPrime;
            const size_t shift = a.size() - b.size();
            for (size_t k = 0; k < b.size(); ++k)
                a[shift + k] = modPrime(a[shift + k] - f * b[k] % kPrime);
            while (!a.empty() && a.back() == 0)
                a.pop_back();
            if (a.empty())
                break;
        }
        a.swap(b);
    }
    return a.size() == 1;
}

bool MIntPolynomial::operator==(const MIntPolynomial& other) const
{
    // Spare entries above the degree do not count, so polynomials with arrays of different size
    // can be equal.
    if (degree != other.degree)
        return false;
    for (int k = 0; k <= degree; ++k) {
        if (coefficients[k] != other.coefficients[k])
            return false;
    }
    return true;
}

// Horner's scheme, with out written only on success. For 2x^2 - 3x + 1 at 2 the values are 2, 1,
// 3. An intermediate value out of range fails the call even if the final one would fit.
bool MIntPolynomial::evaluate(int t, qint64& out) const
{
    if (!isValid())
        return false;
    if (!inRange(t))
        return false;
    qint64 v = coefficients[degree];
    if (!inRange(v))
        return false;
    for (int k = degree - 1; k >= 0; --k) {
        v = v * t + coefficients[k];
        if (!inRange(v))
            return false;
    }
    out = v;
    return true;
}

// The list owns its entries as untyped pointers, so it may hold nothing but MIntPolynomial
// objects; deleting through the cast is what runs their destructor.
void MIntPolynomial::deleteFactors(CPtrList& list)
{
    while (!list.IsEmpty())
        delete static_cast<MIntPolynomial*>(list.RemoveHead());
}

// ---------------------------------------------------------------- division

bool MIntPolynomial::dividesExactly(int a, int b) const
{
    // The divisor tested is a·x - b, and the polynomial is not changed.
    if (a == 0 || !isValid() || !inRange(a) || !inRange(b))
        return false;
    qint64 d = coefficients[degree];
    if (d % a)
        return false;
    d /= a;
    // d runs through the quotient's entries from the top. For 2x^2 - x - 3 by 2x - 3 they are 1
    // and 1, and the last step gives 3 - 3 = 0. That last value is the remainder, so it has to be
    // 0 and not merely a multiple of a.
    for (int k = degree - 1; k >= 0; --k) {
        const qint64 e = qint64(b) * d + coefficients[k];
        if (e % a)
            return false;
        d = e / a;
        if (!inRange(d))
            return false;
    }
    return d == 0;
}

// On success this polynomial becomes the quotient and the divisor a·x - b is returned. On nullptr
// its entries are unchanged, so a search can go straight on to the next candidate.
std::unique_ptr<MIntPolynomial> MIntPolynomial::divideByLinear(int a, int b)
{
    // The divisor searches try many divisors on a polynomial of up to kMaxDegree: each
    // division draws on the rewrite under way, and a spent budget divides no more.
    if (a == 0 || !isValid() || degree < 1 || !inRange(a) || !inRange(b) || !RewriteBudget::chargeOperations(degree))
        return nullptr;
    if (a == 1) {
        // With a = 1 nothing has to be divided, and v ends as the polynomial's value at b, which
        // is 0 exactly when x - b is a factor. For x^2 - 5x + 6 and b = 2 it runs 1, -3, 0,
        // leaving x - 3.
        qint64 v = coefficients[degree];
        for (int k = degree - 1; k >= 0; --k) {
            v = qint64(b) * v + coefficients[k];
            if (!inRange(v))
                return nullptr;
        }
        if (v != 0)
            return nullptr;
        // The intermediates just tested are exactly the values stored here.
        for (int k = degree; k >= 1; --k)
            coefficients[k - 1] = qint32(qint64(b) * coefficients[k] + coefficients[k - 1]);
    } else {
        // The whole division is tried first, because the loop below overwrites entries and could
        // not be undone.
        if (!dividesExactly(a, b))
            return nullptr;
        qint64 c = coefficients[degree];
        for (int k = degree; k >= 1; --k) {
            const qint64 stored = c / a;
            if (!inRange(stored))
                return nullptr;
            coefficients[k] = qint32(stored);
            // The entry below is read here before the next round overwrites it with a quotient
            // value.
            c = qint64(b) * stored + coefficients[k - 1];
        }
    }
    shiftDown(1);
    return std::make_unique<MIntPolynomial>(a, -b);
}

// The divisor is a·x^2 + b·x + c. Here c is added, whereas divideByLinear subtracts its second
// argument, hence the change of sign when a is 0.
std::unique_ptr<MIntPolynomial> MIntPolynomial::divideByQuadratic(int a, int b, int c)
{
    if (!RewriteBudget::chargeOperations(2L * degree))
        return nullptr;
    if (a == 0) {
        if (!inRange(-qint64(c)))
            return nullptr;
        return divideByLinear(b, -c);
    }
    if (!isValid() || degree < 2 || !inRange(a) || !inRange(b) || !inRange(c))
        return nullptr;
    // The first run only checks; the second stores the quotient over the entries it has read.
    for (int store = 0; store < 2; ++store) {
        // r1 and r0 are the two top entries of the running remainder. For x^3 - 1 by x^2 + x + 1
        // they go from 1, 0 to -1, -1 to 0, 0, and the values of h, 1 and -1, form the quotient x
        // - 1.
        qint64 r1 = coefficients[degree];
        qint64 r0 = coefficients[degree - 1];
        for (int j = degree; j >= 2; --j) {
            if (r1 % a)
                return nullptr;
            const qint64 h = r1 / a;
            if (!inRange(h))
                return nullptr;
            const qint64 next1 = r0 - qint64(b) * h;
            const qint64 next0 = coefficients[j - 2] - qint64(c) * h;
            if (!inRange(next1) || !inRange(next0))
                return nullptr;
            // Entry j has already been taken into the remainder and later rounds read only lower
            // ones, so its slot is free for the quotient.
            if (store)
                coefficients[j] = qint32(h);
            r1 = next1;
            r0 = next0;
        }
        if (!store && (r1 != 0 || r0 != 0))
            return nullptr;
    }
    // The quotient lies in the entries from 2 up, two places above its own powers.
    shiftDown(2);
    return std::make_unique<MIntPolynomial>(a, b, c);
}

// ---------------------------------------------------------------- factoring

bool MIntPolynomial::extractContent(CPtrList& list)
{
    // A constant term of 1 or -1 rules out both a common divisor and a power of x.
    if (!isValid() || degree == 0 || coefficients[0] == 1 || coefficients[0] == -1)
        return false;
    qint64 g = std::abs(qint64(coefficients[degree]));
    int nonzero = 0;
    for (int k = degree; k >= 0; --k) {
        if (coefficients[k] == 0)
            continue;
        ++nonzero;
        if (g >= 2)
            g = std::gcd(g, std::abs(qint64(coefficients[k])));
    }
    // A single term is left whole, as it would be all content.
    if (g <= 0 || !inRange(g) || nonzero < 2)
        return false;
    int j = 0;
    while (coefficients[j] == 0)
        ++j;
    if (g == 1 && j == 0)
        return false;
    // The number and the power of x go out as one factor: 6x^3 + 4x^2 yields 2x^2 and leaves 3x +
    // 2. The divisor is positive, so the sign stays with the polynomial.
    auto content = std::make_unique<MIntPolynomial>(j + 1);
    content->coefficients[j] = qint32(g);
    for (int k = j; k <= degree; ++k)
        coefficients[k - j] = qint32(coefficients[k] / g);
    degree -= j;
    // Ownership passes to the list, whose holder frees the entries, for instance with
    // deleteFactors.
    list.AddTail(content.release());
    return true;
}

// Appends the factors found to list and keeps the remaining cofactor in this polynomial, so the
// original is the product of the appended factors and what is left here. The cofactor is not
// appended, and the result is true on every path.
bool MIntPolynomial::factor(CPtrList& list, int bound, int withLinearTerm)
{
    if (!isValid())
        return true;
    extractContent(list);
    if (degree <= 1)
        return true;
    bool searchable = true;
    // A positive bound keeps polynomials with large entries out of the divisor searches, whose
    // candidate lists grow with those entries; they go straight to splitRemainder. A bound of 0 or
    // less sets no limit.
    if (bound > 0) {
        for (int k = 0; k <= degree && searchable; ++k)
            searchable = coefficients[k] < bound && coefficients[k] > -bound;
    }
    if (searchable && tryHalfDegreeForm(list, bound, withLinearTerm))
        return true;
    if (searchable) {
        // Linear factors go first, since the quadratic search would otherwise also meet products
        // of two of them.
        findLinearFactors(list);
        findQuadraticFactors(list, withLinearTerm);
        if (searchesWereComplete(withLinearTerm))
            return true;
    }
    splitRemainder(list, withLinearTerm);
    return true;
}

// A polynomial of degree 5 that splits has a part of degree 1 or 2, and one of degree 3 has a
// linear part. Without the flag the limit is 3, because degree 4 may split into two quadratics
// with linear terms, which that search skips.
bool MIntPolynomial::searchesWereComplete(int withLinearTerm) const
{
    // A factor's coefficients stay below 2^degree times the polynomial's norm, so with small
    // entries and degree no division of a true factor leaves the range, and what has no
    // linear (and, with the flag, no quadratic) factor up to these degrees has none at all.
    if (degree > (withLinearTerm ? 5 : 3))
        return false;
    for (int k = 0; k <= degree; ++k) {
        if (coefficients[k] >= (1 << 20) || coefficients[k] <= -(1 << 20))
            return false;
    }
    return true;
}

namespace {

// The order in which the divisor searches meet factors: linear factors p·x - q by positive
// roots first, then by ascending p, then by descending |q|; then higher degrees, lowest first.
bool comesBefore(const IntCoefficients& a, const IntCoefficients& b)
{
    // The vector size is the degree plus one, so lower degrees come first.
    if (a.size() != b.size())
        return a.size() < b.size();
    if (a.size() == 2) {
        // The stored constant is -q, so a negative entry means a positive root. Thus x - 3 comes
        // before x - 1, then 2x - 1, and x + 2 follows after all of these.
        const bool positiveA = a[0] < 0, positiveB = b[0] < 0;
        if (positiveA != positiveB)
            return positiveA;
        if (a[1] != b[1])
            return a[1] < b[1];
        return std::abs(a[0]) > std::abs(b[0]);
    }
    // The reverse iterators compare from the leading entry down.
    return std::lexicographical_compare(a.rbegin(), a.rend(), b.rbegin(), b.rend());
}

bool isQuadraticWithLinearTerm(const IntCoefficients& f)
{
    return f.size() == 3 && f[1] != 0;
}

} // namespace

// Works on copies and touches neither the list nor this polynomial until every result is known to
// fit. Each early return therefore leaves the earlier state intact.
void MIntPolynomial::splitRemainder(CPtrList& list, int withLinearTerm)
{
    if (!isValid() || degree < 2)
        return;
    IntegerFactorization complete;
    if (!factorOverIntegers(IntCoefficients(coefficients.get(), coefficients.get() + degree + 1), complete))
        return;
    // Factors the caller does not want split off stay together in the cofactor.
    std::vector<IntCoefficients> split;
    // The listed factors are primitive with positive leading entries, so the sign and any integer
    // content exist only in unit and have to start off the cofactor.
    IntCoefficients rest { complete.unit };
    for (const IntCoefficients& f : complete.factors) {
        if (withLinearTerm || !isQuadraticWithLinearTerm(f))
            split.push_back(f);
        else if (!multiplyChecked(rest, f, rest))
            return;
    }
    std::stable_sort(split.begin(), split.end(), comesBefore);
    // When only a constant would remain, the last factor goes back into the cofactor, as the
    // searches also leave their final factor in place. An irreducible polynomial thus empties
    // split and is left unchanged.
    if (rest.size() == 1 && !split.empty()) {
        if (!multiplyChecked(rest, split.back(), rest))
            return;
        split.pop_back();
    }
    if (split.empty())
        return;
    auto fits = [](const IntCoefficients& f) {
        return std::all_of(f.begin(), f.end(), [](qint64 c) { return inRange(c); });
    };
    if (!fits(rest) || !std::all_of(split.begin(), split.end(), fits))
        return;
    for (const IntCoefficients& f : split) {
        auto factor = std::make_unique<MIntPolynomial>(int(f.size()));
        std::copy(f.begin(), f.end(), factor->coefficients.get());
        list.AddTail(factor.release());
    }
    // The old array can go, since the factorisation worked on a copy.
    allocate(int(rest.size()));
    std::copy(rest.begin(), rest.end(), coefficients.get());
}

// Treats a·x^n + b·x^(n/2) + c as a quadratic in y = x^(n/2). For x^4 - 5x^2 + 4 that is y^2 - 5y
// + 4 with parts y - 4 and y - 1, which become x^2 - 4 and x^2 - 1 and are factored further.
bool MIntPolynomial::tryHalfDegreeForm(CPtrList& list, int bound, int withLinearTerm)
{
    const int n = degree;
    // Degree 2 has to be refused, because q below has that degree and its own factor call comes
    // back here.
    if (n < 4 || n % 2)
        return false;
    const int half = n / 2;
    for (int k = 1; k < n; ++k) {
        if (k != half && coefficients[k] != 0)
            return false;
    }
    MIntPolynomial q(coefficients[n], coefficients[half], coefficients[0]);
    CPtrList found;
    // One linear part lands in found and the other stays behind in q, which is why the test below
    // looks at both.
    q.factor(found, bound, withLinearTerm);
    // Only a split into exactly two linear parts in y carries over to x^(n/2); anything
    // else would lose a factor of the product.
    const bool split = found.GetCount() == 1 && q.degree == 1
        && static_cast<MIntPolynomial*>(found.GetValueAt(found.GetHeadPosition()))->degree == 1;
    if (!split) {
        deleteFactors(found);
        return false;
    }
    std::unique_ptr<MIntPolynomial> first(static_cast<MIntPolynomial*>(found.RemoveHead()));
    auto lift = [half](const MIntPolynomial& linear) {
        auto p = std::make_unique<MIntPolynomial>(half + 1);
        p->coefficients[0] = linear.coefficients[0];
        p->coefficients[half] = linear.coefficients[1];
        return p;
    };
    std::unique_ptr<MIntPolynomial> parts[] = { lift(*first), lift(q) };
    for (auto& part : parts) {
        // factor leaves each part's last piece in the part itself, so that piece is appended too
        // unless it is the constant 1.
        part->factor(list, bound, withLinearTerm);
        if (part->degree > 0 || part->coefficients[0] != 1)
            list.AddTail(part.release());
    }
    // Everything is in the list by now, so 1 is left here and the product stays right.
    allocate(1);
    coefficients[0] = 1;
    return true;
}

void MIntPolynomial::findLinearFactors(CPtrList& list)
{
    if (!isValid() || degree <= 1)
        return;
    // A negative discriminant means no real root. The products are formed in 128 bits.
    if (degree == 2) {
        const __int128 a = coefficients[2], b = coefficients[1], c = coefficients[0];
        if (b * b - 4 * a * c < 0)
            return;
    }
    std::vector<qint64> leading;
    std::vector<qint64> constant;
    // If p·x - q divides the polynomial, p divides the leading entry and q the constant one. The
    // lists are built once, since the end entries of each quotient divide those of the original.
    listDivisors(coefficients[degree], leading);
    listDivisors(coefficients[0], constant);
    // A quadratic with only positive entries has no positive root, so that half of the search is
    // skipped.
    const bool tryPositive = degree > 2 || coefficients[0] <= 0 || coefficients[1] <= 0 || coefficients[2] <= 0;
    for (int sign : { 1, -1 }) {
        if (sign > 0 && !tryPositive)
            continue;
        for (qint64 p : leading) {
            for (auto it = constant.rbegin(); it != constant.rend(); ++it) {
                const qint64 q = sign * *it;
                if (!inRange(p) || !inRange(q))
                    continue;
                // The same divisor is tried again until it fails, which collects repeated factors.
                // The last linear factor stays in this polynomial: 2x^2 - 5x + 3 yields x - 1 and
                // keeps 2x - 3.
                while (auto f = divideByLinear(int(p), int(q))) {
                    list.AddTail(f.release());
                    if (degree < 2)
                        return;
                }
            }
        }
    }
}

// If d·x^2 + e·x + v divides the polynomial, its values u, v and w at -1, 0 and 1 divide the
// polynomial's values there. Each choice of the three fixes one candidate. For x^4 + x^2 + 1 the
// values are 3, 1, 3, and u = 1, v = 1, w = 3 give x^2 + x + 1.
void MIntPolynomial::findQuadraticFactors(CPtrList& list, int withLinearTerm)
{
    if (!isValid() || degree <= 2)
        return;
    qint64 m1 = 0, m0 = 0, m2 = 0;
    if (!evaluate(-1, m1) || !evaluate(0, m0) || !evaluate(1, m2))
        return;
    m1 = std::abs(m1);
    m0 = std::abs(m0);
    m2 = std::abs(m2);
    std::vector<qint64> us, vs;
    listDivisors(m1, us);
    listDivisors(m0, vs);
    const size_t positives = vs.size();
    // Only v gets negatives here. A factor and its negation are equally good, so u can be kept
    // from being negative. The count is saved beforehand because the loop appends to the list it
    // reads.
    for (size_t i = 0; i < positives; ++i) {
        if (vs[i] != 0)
            vs.push_back(-vs[i]);
    }
    // The candidates for q(1) run through the divisors of m2, then their negatives. Only
    // those giving a leading coefficient d that divides the polynomial's can succeed, so
    // they are derived from the divisors d instead and visited in that same list order.
    auto positionInList = [m2](qint64 w) -> qint64 {
        // For a value of 0 the list is just 1, 0, -1. Otherwise positives sort by size and
        // negatives after them: with m2 = 6, the value 6 has position 6 and -1 has position 8.
        if (m2 == 0)
            return w == 1 ? 0 : w == 0 ? 1 : 2;
        return w > 0 ? w : m2 + 1 - w;
    };
    auto inList = [m2](qint64 w) {
        if (m2 == 0)
            return w >= -1 && w <= 1;
        return w != 0 && m2 % std::abs(w) == 0;
    };
    std::vector<qint64> leadDivisors;
    qint64 leadListed = 0;
    std::vector<qint64> ws;
    for (qint64 u : us) {
        for (qint64 v : vs) {
            const qint64 lead = coefficients[degree];
            // A division that succeeded may have changed the leading entry, and its divisors are
            // listed anew only then.
            if (lead != leadListed) {
                listDivisors(lead, leadDivisors);
                const size_t n = leadDivisors.size();
                for (size_t i = 0; i < n; ++i)
                    leadDivisors.push_back(-leadDivisors[i]);
                leadListed = lead;
            }
            ws.clear();
            for (qint64 d : leadDivisors) {
                // Solves u = d - e + v and w = d + e + v for w, which removes e. It also makes u +
                // w and w - u even, so the halvings below are exact.
                const qint64 w = 2 * (d + v) - u;
                if (inList(w))
                    ws.push_back(w);
            }
            std::sort(ws.begin(), ws.end(), [&](qint64 a, qint64 b) { return positionInList(a) < positionInList(b); });
            ws.erase(std::unique(ws.begin(), ws.end()), ws.end());
            for (qint64 w : ws) {
                const qint64 d = (u + w) / 2 - v;
                const qint64 e = (w - u) / 2;
                // The leading entry is tested again because an earlier candidate of this same loop
                // may have reduced it. Without the flag only candidates of the form d·x^2 + v go
                // on.
                if (d == 0 || coefficients[degree] % d || (!withLinearTerm && e != 0))
                    continue;
                if (!inRange(d) || !inRange(e) || !inRange(v))
                    continue;
                while (auto f = divideByQuadratic(int(d), int(e), int(v))) {
                    list.AddTail(f.release());
                    // What remains has degree 2 or less and stays here as the cofactor.
                    if (degree < 3)
                        return;
                }
            }
        }
    }
}
