// Numbers inside trees against exact rationals computed here. A transformed tree holds the
// exact value while the number's 64-bit parts hold it, and its decimal past that; its text,
// where it has no decimal point, reads back as exactly the value. A refused tree, a wrapped,
// rounded or flushed-to-zero number, or a decimal written as a whole number it is not, is the
// fault this guards.
// Logarithms of exact powers come out exact, decided without floating rounding.
#include "core/util/RandomHelpers.h"
#include "math/tree/MExpression.h"
#include "tests/math/ExpressionShape.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstddef>
#include <limits>
#include <string>
#include <utility>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace exact_numbers_property_test {

using zvtest::text;

namespace {

using Wide = __int128;

struct Rational
{
    Wide n = 0;
    Wide d = 1;
    bool valid = true; // false once a part passed 100 bits
};

Wide absWide(Wide v)
{
    return v < 0 ? -v : v;
}

Rational reduced(Wide n, Wide d)
{
    if (d < 0) {
        n = -n;
        d = -d;
    }
    Wide a = absWide(n), b = d;
    while (b != 0) {
        const Wide t = a % b;
        a = b;
        b = t;
    }
    if (a > 1) {
        n /= a;
        d /= a;
    }
    return { n, d, true };
}

constexpr Wide kLimit = Wide(1) << 100;

Rational times(const Rational& a, const Rational& b)
{
    if (!a.valid || !b.valid || absWide(a.n) > kLimit / (absWide(b.n) + 1) || a.d > kLimit / b.d)
        return { 0, 1, false };
    return reduced(a.n * b.n, a.d * b.d);
}

Rational plus(const Rational& a, const Rational& b)
{
    return reduced(a.n * b.d + b.n * a.d, a.d * b.d);
}

Rational power(const Rational& base, int k)
{
    Rational r { 1, 1, true };
    for (int i = 0; i < std::abs(k); ++i)
        r = times(r, base);
    if (k < 0 && r.valid)
        r = reduced(r.d, r.n);
    return r;
}

bool fits64(const Rational& r)
{
    constexpr Wide lo = std::numeric_limits<qint64>::min();
    constexpr Wide hi = std::numeric_limits<qint64>::max();
    return r.valid && r.n > lo && r.n <= hi && r.d <= hi;
}

std::string rationalText(const Rational& r)
{
    std::string s = std::to_string(static_cast<long long>(r.n));
    if (r.d != 1)
        s = "(" + s + "/" + std::to_string(static_cast<long long>(r.d)) + ")";
    else if (r.n < 0)
        s = "(" + s + ")";
    return s;
}

long double valueOf(const Rational& r)
{
    return static_cast<long double>(r.n) / static_cast<long double>(r.d);
}

// The exact value, at x = 1, of a text of whole numbers, x, + - * / ^, brackets and
// juxtaposition, read here rather than by the engine: false for a decimal point, an
// exponent that is no small whole number, or a value past 100 bits. What a person would take
// an exact-looking text to say.
class ExactTextValue
{
public:
    static bool of(const std::string& text, Rational& out)
    {
        ExactTextValue reader(text);
        out = reader.sum();
        reader.skipBlanks();
        return out.valid && reader.m_at == text.size();
    }

private:
    using uchar = unsigned char;

    explicit ExactTextValue(const std::string& text) : m_text(text) {}

    void skipBlanks()
    {
        while (m_at < m_text.size() && m_text[m_at] == ' ')
            ++m_at;
    }
    char peek()
    {
        skipBlanks();
        return m_at < m_text.size() ? m_text[m_at] : '\0';
    }
    static Rational invalid() { return { 0, 1, false }; }
    static Rational inverse(const Rational& r)
    {
        return r.valid && r.n != 0 ? reduced(r.d, r.n) : invalid();
    }
    static Rational sumOf(const Rational& a, const Rational& b)
    {
        if (!a.valid || !b.valid || absWide(a.n) > kLimit / b.d || absWide(b.n) > kLimit / a.d || a.d > kLimit / b.d)
            return invalid();
        return plus(a, b);
    }
    Rational sum()
    {
        Rational r = product();
        for (char c = peek(); c == '+' || c == '-'; c = peek()) {
            ++m_at;
            Rational t = product();
            if (c == '-')
                t.n = -t.n;
            r = sumOf(r, t);
        }
        return r;
    }
    Rational product()
    {
        Rational r = signedPower();
        for (char c = peek(); c == '*' || c == '/' || c == 'x' || c == '(' || std::isdigit(uchar(c)); c = peek()) {
            if (c == '*' || c == '/')
                ++m_at;
            const Rational f = signedPower();
            r = times(r, c == '/' ? inverse(f) : f);
        }
        return r;
    }
    Rational signedPower()
    {
        if (peek() == '-') {
            ++m_at;
            Rational r = signedPower();
            r.n = -r.n;
            return r;
        }
        const Rational base = primary();
        if (peek() != '^')
            return base;
        ++m_at;
        const Rational exponent = signedPower();
        if (!exponent.valid || exponent.d != 1 || absWide(exponent.n) > 400)
            return invalid();
        return power(base, int(exponent.n));
    }
    Rational primary()
    {
        const char c = peek();
        if (c == '(') {
            ++m_at;
            const Rational r = sum();
            if (peek() != ')')
                return invalid();
            ++m_at;
            return r;
        }
        if (c == 'x') {
            ++m_at;
            return { 1, 1, true };
        }
        Wide n = 0;
        const std::size_t start = m_at;
        for (; m_at < m_text.size() && std::isdigit(uchar(m_text[m_at])); ++m_at) {
            if (n > kLimit / 10)
                return invalid();
            n = n * 10 + (m_text[m_at] - '0');
        }
        if (m_at == start || (m_at < m_text.size() && m_text[m_at] == '.'))
            return invalid();
        return { n, 1, true };
    }

    const std::string& m_text;
    std::size_t m_at = 0;
};

// Written without a decimal point, the tree's text reads back as exactly `want` (at x = 1); a
// decimal is allowed only where the value passed the 64-bit parts.
void checkWritten(const std::string& label, const MExpression& e, const Rational& want)
{
    const std::string written = text(e);
    if (written.find('.') != std::string::npos) {
        EXPECT_FALSE(fits64(want)) << label << " -> " << written;
        return;
    }
    Rational read;
    ASSERT_TRUE(ExactTextValue::of(written, read)) << label << " -> " << written;
    EXPECT_TRUE(read.n == want.n && read.d == want.d) << label << " -> " << written << " reads back as another number";
}

// The tree after the mode is legal with the value `want` (times x where the input has x), and
// its text says so: written without a decimal point it reads back as exactly that value, and
// a decimal is allowed only where the value passed the 64-bit parts.
void checkValue(const std::string& input, int mode, const Rational& want)
{
    MExpression e(input.c_str());
    ASSERT_TRUE(e.isValid()) << input;
    e.transform(mode, nullptr);
    ASSERT_TRUE(e.isValid()) << input << " mode " << mode << " refused a value";
    ASSERT_TRUE(want.valid) << input;
    const double x = 1.75;
    double got = 0;
    ASSERT_TRUE(e.evaluate(got, 'x', x)) << input << " mode " << mode << " -> " << text(e);
    const long double expected = valueOf(want) * (input.find('x') != std::string::npos ? x : 1.0L);
    // Relative, so that a tiny value flushed to 0 fails.
    EXPECT_NEAR(got, double(expected), 1e-9 * std::fabs(double(expected)))
        << input << " mode " << mode << " -> " << text(e);
    checkWritten(input + " mode " + std::to_string(mode), e, want);
}

Rational drawRational(int magnitudeBits)
{
    const int top = 1 << std::min(magnitudeBits, 15);
    Wide n = randomInt(-top, top, true);
    Wide d = randomChance(50) ? 1 : randomInt(1, top);
    if (magnitudeBits > 15) {
        n = n * (Wide(1) << (magnitudeBits - 15)) + randomInt(0, 99);
        if (d != 1)
            d = d * (Wide(1) << (magnitudeBits - 15)) + randomInt(1, 99);
    }
    return reduced(n, d);
}

} // namespace

// Sums and products of like terms with large coefficients, in every normal form.
TEST(ExactNumbersProperty, SumsAndProductsOfLargeCoefficients)
{
    zvSrand(4411);
    for (int i = 0; i < 1500; ++i) {
        const Rational a = drawRational(randomInt(2, 46));
        const Rational b = drawRational(randomInt(2, 46));
        if (!fits64(a) || !fits64(b))
            continue;
        const int mode = randomChance(50) ? 600 : (randomChance(50) ? 601 : 604);
        checkValue(rationalText(a) + "x+" + rationalText(b) + "x", mode, plus(a, b));
        checkValue(rationalText(a) + "*" + rationalText(b) + "*x", mode, times(a, b));
        if (HasFailure())
            return;
    }
    checkValue("2147483647x+2147483647x", 600, { Wide(2) * 2147483647, 1, true });
    checkValue("9223372036854775807x+9223372036854775807x", 600, { Wide(2) * std::numeric_limits<qint64>::max(), 1, true });
}

// Integer and rational powers, also under a quotient: tiny values must not become 0 and
// large ones must not wrap or round.
TEST(ExactNumbersProperty, PowersOfConstants)
{
    zvSrand(4412);
    for (int i = 0; i < 1500; ++i) {
        Rational base = reduced(randomInt(-12, 12, true), randomChance(60) ? 1 : randomInt(1, 12));
        const int k = randomInt(-25, 25);
        const int mode = randomChance(50) ? 600 : (randomChance(50) ? 601 : 604);
        const std::string b = rationalText(base);
        const Rational p = power(base, k);
        if (base.n == 0 && k < 0)
            continue;
        // A negative exponent of a fraction may be kept as a quotient of powers; a power past
        // the 64-bit parts is its nearest double, however small, written as a decimal.
        checkValue(b + "^(" + std::to_string(k) + ")", mode, p);
        if (k > 0)
            checkValue("x/" + b + "^" + std::to_string(k), mode, power(base, -k));
        if (HasFailure())
            return;
    }
    checkValue("x/3^40", 600, power({ 3, 1, true }, -40));
    checkValue("(1/3)^20", 601, power({ 1, 3, true }, 20));

    // Too small for the exact parts: the nearest double, or the quotient, keeps the value.
    const struct
    {
        const char* input;
        double value;
    } tiny[] = { { "x/2^40/2^40", 1.75 * std::ldexp(1.0, -80) }, { "1/(3^40*x)", 1 / (std::pow(3.0, 40) * 1.75) },
        { "3^(-40)x", 1.75 * std::pow(3.0, -40) }, { "3^(-40)", std::pow(3.0, -40) },
        { "1/(2^40*3^30)", 1 / (std::ldexp(1.0, 40) * std::pow(3.0, 30)) }, { "3^(-41)+3^(-40)", 4 * std::pow(3.0, -41) },
        { "(1/2^40)*(1/2^40)*(1/2^40)", std::ldexp(1.0, -120) } };
    for (const auto& t : tiny) {
        for (int mode : { 600, 601, 604 }) {
            MExpression e(t.input);
            e.transform(mode, nullptr);
            double got = 0;
            ASSERT_TRUE(e.evaluate(got, 'x', 1.75)) << t.input << " mode " << mode << " -> " << text(e);
            EXPECT_NEAR(got, t.value, 1e-9 * t.value) << t.input << " mode " << mode << " -> " << text(e);
        }
    }
}

// One term whose coefficient passed what the engine holds exactly, as a power of a fraction
// (9^22 from x/(-1/9)^22, which only a double nearest to it stands for): expanded, factored,
// divided out and as the tidied derivative it is never written as a whole number it is not.
TEST(ExactNumbersProperty, WideCoefficientsOfOneTermAreNotWrittenAsOtherWholeNumbers)
{
    const Rational bases[] = { { -1, 9, true }, { 1, 3, true }, { 7, 3, true }, { -7, 2, true }, { 10, 3, true } };
    for (const Rational& base : bases)
        for (const int k : { 22, 25, 30, 41 }) {
            const std::string b = rationalText(base), p = std::to_string(k);
            for (const auto& [input, value] :
                { std::pair { "x/" + b + "^" + p, power(base, -k) }, std::pair { b + "^" + p + "*x", power(base, k) } }) {
                // Past 100 bits even the value computed here is not exact.
                if (!value.valid)
                    continue;
                for (const int mode : { 600, 601, 603 })
                    checkValue(input, mode, value);
                MExpression derivative((input + "+1").c_str());
                ASSERT_EQ(derivative.differentiate('x', 0), 1) << input;
                derivative.transform(600, nullptr);
                ASSERT_TRUE(derivative.isValid()) << "derivative of " << input;
                checkWritten("derivative of " + input + "+1", derivative, value);
            }
            if (HasFailure())
                return;
        }
}

TEST(ExactNumbersProperty, LogarithmsOfExactPowersAreExact)
{
    const int bases[][2] = { { 2, 1 }, { 3, 1 }, { 5, 1 }, { 6, 1 }, { 7, 1 }, { 10, 1 }, { 12, 1 }, { 1, 2 },
        { 2, 3 }, { 4, 1 }, { 8, 1 }, { 9, 1 }, { 16, 1 }, { 27, 4 }, { 100, 1 } };
    int checked = 0;
    for (const auto& bp : bases) {
        const Rational base = reduced(bp[0], bp[1]);
        for (int k = -12; k <= 12; ++k) {
            const Rational argument = power(base, k);
            if (!fits64(argument))
                continue;
            for (int mode : { 600, 601 }) {
                const std::string input = "log(" + rationalText(base) + "," + rationalText(argument) + ")";
                MExpression e(input.c_str());
                e.transform(mode, nullptr);
                ASSERT_TRUE(e.kind == MExpression::Leaf && e.term.equalsInteger(k))
                    << input << " mode " << mode << " -> " << text(e);
                ++checked;
            }
            // One more than an exact power is no power: it stays a logarithm, with its value.
            if (k > 0 && base.d == 1 && argument.n < std::numeric_limits<qint32>::max()) {
                const std::string input
                    = "log(" + rationalText(base) + "," + std::to_string(static_cast<long long>(argument.n + 1)) + ")";
                MExpression e(input.c_str());
                e.transform(600, nullptr);
                MExpression found;
                EXPECT_TRUE(e.kind == MExpression::Log || e.findKind(MExpression::Log, found, false))
                    << input << " -> " << text(e);
                double got = 0;
                ASSERT_TRUE(e.evaluate(got, 0, 0)) << input;
                EXPECT_NEAR(got,
                    std::log(double(argument.n + 1)) / std::log(double(base.n)), 1e-9)
                    << input;
            }
        }
    }
    EXPECT_GT(checked, 300);
}

// a·b·x/c: the coefficient is the reduced exact value where its parts hold it, however far
// a·b went, and otherwise one decimal coefficient; never a quotient left unevaluated.
TEST(ExactNumbersProperty, CoefficientProductsPastSixtyFourBits)
{
    zvSrand(4414);
    for (int i = 0; i < 400; ++i) {
        const Wide a = drawRational(randomInt(20, 46)).n;
        const Wide b = drawRational(randomInt(20, 46)).n;
        // Often a divisor that shares factors with a·b, so that the quotient fits again.
        Wide c = randomChance(50) ? drawRational(randomInt(2, 46)).n : a * randomInt(1, 9);
        if (a == 0 || b == 0 || c == 0)
            continue;
        if (c < 0)
            c = -c;
        const Rational want = reduced(a * b, c);
        const std::string input = rationalText({ a, 1, true }) + "*" + rationalText({ b, 1, true }) + "*x/"
            + std::to_string(static_cast<long long>(c));
        for (int mode : { 600, 604 }) {
            checkValue(input, mode, want);
            MExpression e(input.c_str());
            e.transform(mode, nullptr);
            if (fits64(want)) {
                // An exact coefficient: kx, or kx / d as a quotient of the numerator term and d.
                const MExpression* top = e.kind == MExpression::Quotient ? e.childAt(0) : &e;
                ASSERT_EQ(top->kind, MExpression::Leaf) << input << " -> " << text(e);
                ASSERT_NE(top->term.coefficient().kind, MNumber::Decimal) << input << " -> " << text(e);
                if (want.d != 1) {
                    ASSERT_EQ(e.kind, MExpression::Quotient) << input << " -> " << text(e);
                }
            } else {
                ASSERT_EQ(e.kind, MExpression::Leaf) << input << " -> " << text(e);
                EXPECT_EQ(e.term.coefficient().kind, MNumber::Decimal) << input << " -> " << text(e);
            }
            if (HasFailure())
                return;
        }
    }
}

namespace {

// The exact rational a constant tree holds: an exact number, or a quotient of two integers.
bool exactRationalOf(const MExpression& e, Rational& out)
{
    auto number = [](const MExpression& leaf, Rational& r) {
        if (leaf.kind != MExpression::Leaf || leaf.term.hasVariables(true))
            return false;
        MNumber n = leaf.term.coefficient();
        n.reduce();
        if (n.kind == MNumber::Integer)
            r = { n.integer, 1, true };
        else if (n.kind == MNumber::Fraction || n.kind == MNumber::Mixed)
            r = reduced(n.numerator, n.denominator);
        else
            return false;
        return true;
    };
    if (e.kind == MExpression::Quotient && e.childCount() == 2) {
        Rational top, bottom;
        if (!number(*e.childAt(0), top) || !number(*e.childAt(1), bottom) || bottom.n == 0)
            return false;
        out = reduced(top.n * bottom.d, top.d * bottom.n);
        return true;
    }
    return number(e, out);
}

} // namespace

// log(c^p, c^q) = q/p for exact rationals c, in every normal form: whole or not, the value
// is the exact rational.
TEST(ExactNumbersProperty, LogarithmsBetweenPowersOfOneNumber)
{
    zvSrand(4242);
    int checked = 0;
    for (int i = 0; i < 600; ++i) {
        const Rational c = reduced(randomInt(2, 12), randomChance(70) ? 1 : randomInt(1, 12));
        if (c.n == c.d)
            continue;
        const int p = randomInt(-5, 5, true);
        const int q = randomInt(-8, 8);
        const Rational base = power(c, p);
        const Rational argument = power(c, q);
        if (!fits64(base) || !fits64(argument))
            continue;
        const int mode = randomChance(50) ? 600 : (randomChance(50) ? 601 : 604);
        const std::string input = "log(" + rationalText(base) + "," + rationalText(argument) + ")";
        MExpression e(input.c_str());
        e.transform(mode, nullptr);
        Rational got;
        ASSERT_TRUE(exactRationalOf(e, got)) << input << " mode " << mode << " -> " << text(e);
        const Rational want = reduced(q, p);
        EXPECT_TRUE(got.n == want.n && got.d == want.d) << input << " mode " << mode << " -> " << text(e);
        ++checked;
        if (HasFailure())
            return;
    }
    EXPECT_GT(checked, 300);
    for (const char* kept : { "log(2,3)", "log(4,6)", "log(8,12)" }) {
        MExpression e(kept);
        e.transform(600, nullptr);
        EXPECT_EQ(e.kind, MExpression::Log) << kept << " -> " << text(e);
    }
}

// The digits of a positive 128-bit integer.
std::string wideDigits(Wide v)
{
    std::string s;
    for (; v != 0 || s.empty(); v /= 10)
        s.insert(s.begin(), char('0' + int(v % 10)));
    return s;
}

// Past the 64-bit parts too: powers of an integer up to 2^126, typed as digits or as powers,
// have the exact rational logarithms of their exponents in each other's base.
TEST(ExactNumbersProperty, LogarithmsBetweenPowersPast64Bits)
{
    zvSrand(4243);
    for (int i = 0; i < 300; ++i) {
        const int c = randomInt(2, 12);
        const int most = int(126 / std::log2(double(c)));
        const int p = randomInt(1, most);
        const int q = randomInt(1, most);
        Wide base = 1, argument = 1;
        for (int k = 0; k < p; ++k)
            base *= c;
        for (int k = 0; k < q; ++k)
            argument *= c;
        const std::string typed = "log(" + wideDigits(base) + "," + wideDigits(argument) + ")";
        const std::string powers
            = "log(" + std::to_string(c) + "^" + std::to_string(p) + "," + std::to_string(c) + "^" + std::to_string(q) + ")";
        for (const std::string& input : { typed, powers }) {
            const int mode = randomChance(50) ? 600 : 601;
            MExpression e(input.c_str());
            e.transform(mode, nullptr);
            Rational got;
            ASSERT_TRUE(exactRationalOf(e, got)) << input << " mode " << mode << " -> " << text(e);
            const Rational want = reduced(q, p);
            EXPECT_TRUE(got.n == want.n && got.d == want.d) << input << " mode " << mode << " -> " << text(e);
        }
        if (HasFailure())
            return;
    }
}

// Whole numbers typed past 64 bits are exact while 127 bits hold them, and their text reads
// back as the same number: N - (N - k) is k before and after a write and read.
TEST(ExactNumbersProperty, WideWholeNumbersReadBackExactly)
{
    zvSrand(4244);
    for (int i = 0; i < 300; ++i) {
        const int bits = randomInt(64, 126);
        Wide n = Wide(1) << bits;
        n += Wide(randomInt(0, 1 << 30)) * Wide(randomInt(1, 1 << 30));
        const int k = randomInt(-1000, 1000);
        const std::string input = wideDigits(n) + "-" + wideDigits(n - k);
        const MExpression typed(input.c_str());
        const MExpression back(text(typed).c_str());
        for (const MExpression* e : { &typed, &back }) {
            MExpression difference(*e);
            difference.transform(600, nullptr);
            Rational got;
            ASSERT_TRUE(exactRationalOf(difference, got)) << input << " -> " << text(*e) << " -> " << text(difference);
            EXPECT_TRUE(got.n == k && got.d == 1) << input << " -> " << text(*e) << " -> " << text(difference);
        }
        if (HasFailure())
            return;
    }
}

namespace {

// n choose k in 128 bits (exact for every n used here).
Wide choose(int n, int k)
{
    Wide r = 1;
    for (int i = 1; i <= k; ++i)
        r = r * (n - k + i) / i;
    return r;
}

// The leaf's number equals the exact integer: exactly while it fits 64 bits, as its decimal
// (to the double's precision) past that.
void expectWhole(const MExpression& e, Wide want, const std::string& label)
{
    ASSERT_EQ(e.kind, MExpression::Leaf) << label << " -> " << text(e);
    const MNumber c = e.term.coefficient();
    if (fits64({ want, 1, true })) {
        ASSERT_EQ(c.kind, MNumber::Integer) << label << " -> " << text(e);
        EXPECT_TRUE(Wide(c.integer) == want) << label << " -> " << text(e);
    } else {
        ASSERT_EQ(c.kind, MNumber::Decimal) << label << " -> " << text(e);
        EXPECT_NEAR(c.decimal, double(want), 1e-13 * std::fabs(double(want))) << label;
    }
}

} // namespace

// Counting functions and powers whose values pass 32 bits are numbers, not refusals.
TEST(ExactNumbersProperty, CountsAndPowersPast32Bits)
{
    Wide factorial = 1;
    for (int n = 0; n <= 30; ++n) {
        factorial *= n > 1 ? n : 1;
        const std::string input = "factorial(" + std::to_string(n) + ")";
        MExpression e(input.c_str());
        e.transform(600, nullptr);
        expectWhole(e, factorial, input);
        double value = 0;
        ASSERT_TRUE(MExpression(input.c_str()).evaluate(value, 0, 0)) << input;
        EXPECT_NEAR(value, double(factorial), 1e-13 * double(factorial)) << input;
    }
    zvSrand(4413);
    for (int i = 0; i < 200; ++i) {
        const int n = randomInt(1, 120);
        const int k = randomInt(0, n);
        const std::string input = "comb(" + std::to_string(n) + "," + std::to_string(k) + ")";
        MExpression e(input.c_str());
        e.transform(600, nullptr);
        expectWhole(e, choose(n, k), input);
        Wide perm = 1;
        for (int j = 0; j < k && perm < (Wide(1) << 100); ++j)
            perm *= n - j;
        if (perm < (Wide(1) << 100)) {
            const std::string p = "perm(" + std::to_string(n) + "," + std::to_string(k) + ")";
            MExpression pe(p.c_str());
            pe.transform(600, nullptr);
            expectWhole(pe, perm, p);
        }
        // Powers of integers, their sums and products around the 32- and 64-bit edges.
        const int base = randomInt(2, 50000);
        const int exponent = randomInt(2, 12);
        Wide power = 1;
        for (int j = 0; j < exponent && power < (Wide(1) << 90); ++j)
            power *= base;
        if (power < (Wide(1) << 90)) {
            const std::string pw = std::to_string(base) + "^" + std::to_string(exponent);
            for (int mode : { 600, 601 }) {
                MExpression pe(pw.c_str());
                pe.transform(mode, nullptr);
                expectWhole(pe, power, pw);
                MExpression plusOne((pw + "+1").c_str());
                plusOne.transform(mode, nullptr);
                expectWhole(plusOne, power + 1, pw + "+1");
            }
        }
        if (HasFailure())
            return;
    }
    const struct
    {
        const char* input;
        Wide value;
    } samples[] = { { "2^31", Wide(1) << 31 }, { "46341^2", Wide(46341) * 46341 }, { "2147483647+1", Wide(1) << 31 },
        { "2^62-1+2^62", (Wide(1) << 63) - 1 }, { "2^64", Wide(1) << 64 }, { "-(2^62)*2", -(Wide(1) << 63) } };
    for (const auto& s : samples) {
        for (int mode : { 600, 601, 604 }) {
            MExpression e(s.input);
            e.transform(mode, nullptr);
            expectWhole(e, s.value, s.input + std::string(" mode ") + std::to_string(mode));
        }
    }
}

// The coefficients of an expanded binomial power are the binomial numbers, past 32 bits too.
TEST(ExactNumbersProperty, BinomialCoefficientsOfExpandedPowers)
{
    for (int n : { 31, 34, 40 }) {
        const std::string input = "(x+1)^" + std::to_string(n);
        MExpression e(input.c_str());
        e.transform(600, nullptr);
        ASSERT_EQ(e.kind, MExpression::Sum) << input << " -> " << text(e);
        ASSERT_EQ(e.childCount(), n + 1) << input << " -> " << text(e);
        for (int i = 0; i < e.childCount(); ++i) {
            const MExpression& t = *e.childAt(i);
            ASSERT_EQ(t.kind, MExpression::Leaf) << input << " -> " << text(e);
            const MExpression number(t.term.coefficient());
            expectWhole(number, choose(n, t.term.degree(false)), input);
        }
        if (HasFailure())
            return;
    }
}

namespace {

// A 64-bit value of about `bits` bits with a random sign.
Wide drawWide(int bits)
{
    Wide v = 0;
    for (int i = 0; i < bits; i += 15)
        v = (v << 15) | randomInt(0, 32767);
    v &= (Wide(1) << bits) - 1;
    return randomChance(50) ? -v : v;
}

std::string wideText(Wide v)
{
    const std::string digits = std::to_string(static_cast<long long>(v < 0 ? -v : v));
    return v < 0 ? "(-" + digits + ")" : digits;
}

// The coefficient of x (or the constant) in a transformed tree: exactly the rational.
void expectExactCoefficient(const std::string& input, int mode, const Rational& want)
{
    MExpression e(input.c_str());
    e.transform(mode, nullptr);
    const std::string label = input + " mode " + std::to_string(mode) + " -> " + text(e);
    ASSERT_TRUE(fits64(want)) << label;
    ASSERT_EQ(e.kind, MExpression::Leaf) << label;
    MNumber c = e.term.coefficient();
    c.reduce();
    Rational got;
    if (c.kind == MNumber::Integer)
        got = { c.integer, 1, true };
    else if (c.kind == MNumber::Fraction)
        got = { c.numerator, c.denominator, true };
    else
        FAIL() << "not exact: " << label;
    EXPECT_TRUE(got.n == want.n && got.d == want.d) << label;
}

} // namespace

// A value that fits the 64-bit parts comes out exact however far the partial results of the
// way there went: running sums of like terms, and the cross term of an expansion whose two
// products pass 64 bits and nearly cancel.
TEST(ExactNumbersProperty, ChainsEndExactWhereTheResultFits)
{
    zvSrand(4414);
    const Wide limit = std::numeric_limits<qint64>::max();
    for (int i = 0; i < 400 && !HasFailure(); ++i) {
        const int mode = randomChance(50) ? 600 : (randomChance(50) ? 601 : 604);

        // Like terms whose partial sums pass 2^63 and come back.
        std::string sum;
        Wide total = 0;
        const int count = randomInt(3, 6);
        for (int k = 0; k < count; ++k) {
            Wide v = drawWide(randomInt(55, 62));
            if (k < 2)
                v = v < 0 ? -v : v;
            if (k == count - 1) {
                // The last term brings the total back into range.
                v = drawWide(randomInt(2, 60)) - total;
                if (v > limit || v < -limit)
                    break;
            }
            sum += (k ? "+" : "") + wideText(v) + "x";
            total += v;
        }
        if (total <= limit && total >= -limit)
            expectExactCoefficient(sum, mode, { total, 1, true });

        // (p x + q)(r x + s): the x coefficient p·s + q·r with both products past 64 bits.
        const Wide p = drawWide(randomInt(33, 40)), q = drawWide(randomInt(33, 40));
        const Wide r = drawWide(randomInt(33, 40));
        const Wide s = -(q * r) / p + drawWide(randomInt(2, 20));
        if (s > limit || s < -limit || s == 0)
            continue;
        const Wide cross = p * s + q * r;
        MExpression e(("(" + wideText(p) + "x+" + wideText(q) + ")(" + wideText(r) + "x+" + wideText(s) + ")").c_str());
        e.transform(600, nullptr);
        ASSERT_EQ(e.kind, MExpression::Sum) << text(e);
        for (const MExpression* t : e.children) {
            if (t->kind != MExpression::Leaf || t->term.degree(false) != 1)
                continue;
            MNumber coefficient = t->term.coefficient();
            if (cross <= limit && cross >= -limit) {
                ASSERT_EQ(coefficient.kind, MNumber::Integer) << text(e);
                EXPECT_TRUE(Wide(coefficient.integer) == cross) << text(e);
            }
        }
    }
}

} // namespace exact_numbers_property_test
