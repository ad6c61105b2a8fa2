// Exact arithmetic against 128-bit rationals computed here: a result is the exact reduced
// value when its parts fit 64 bits, and the decimal of that value otherwise, never a wrapped
// one and never undefined. Decimal arithmetic against scaled integers computed here.
#include "math/numbers/MNumber.h"

#include "core/model/CString.h"
#include "core/util/RandomHelpers.h"
#include "math/numbers/MTerm.h"
#include "math/tree/MExpression.h"
#include "tests/math/ExpressionShape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace mnumber_exactness_test {

namespace {

using Wide = __int128;

struct Rational
{
    Wide n;
    Wide d;
};

Wide gcdWide(Wide a, Wide b)
{
    a = a < 0 ? -a : a;
    b = b < 0 ? -b : b;
    while (b != 0) {
        const Wide t = a % b;
        a = b;
        b = t;
    }
    return a;
}

Rational reduced(Wide n, Wide d)
{
    if (d < 0) {
        n = -n;
        d = -d;
    }
    const Wide g = gcdWide(n, d);
    return g > 1 ? Rational { n / g, d / g } : Rational { n, d };
}

// The smallest 64-bit value is no part: its negation would not fit.
bool fitsPart(Wide v)
{
    return v > std::numeric_limits<qint64>::min() && v <= std::numeric_limits<qint64>::max();
}

// Parts near the ends of the 32-bit and 64-bit ranges as often as small ones.
qint64 drawPart(bool nonZero)
{
    for (;;) {
        qint64 v = 0;
        switch (randomInt(0, 5)) {
        case 0:
            v = randomInt(-12, 12);
            break;
        case 1:
            v = (qint64(zvRand()) << 16) | zvRand();
            break;
        case 2:
            v = std::numeric_limits<qint32>::max() - randomInt(0, 1000);
            break;
        case 3:
            v = (qint64(1) << randomInt(10, 62)) + randomInt(-3, 3);
            break;
        case 4:
            v = std::numeric_limits<qint64>::max() - randomInt(0, 1000);
            break;
        default:
            v = (qint64(zvRand()) << 45) ^ (qint64(zvRand()) << 30) ^ (qint64(zvRand()) << 15) ^ zvRand();
            break;
        }
        if (randomChance(50))
            v = -v;
        if (!nonZero || v != 0)
            return v;
    }
}

MNumber drawNumber(Rational& exact)
{
    const qint64 n = drawPart(false);
    if (randomChance(40)) {
        exact = { n, 1 };
        return MNumber::fromInteger(n);
    }
    const qint64 d = drawPart(true);
    exact = reduced(n, d);
    MNumber v(n, d, 0, 0);
    v.reduce();
    return v;
}

void expectExact(const MNumber& got, const Rational& want, const std::string& label)
{
    const Rational r = reduced(want.n, want.d);
    if (!fitsPart(r.n) || !fitsPart(r.d)) {
        const long double value = static_cast<long double>(r.n) / static_cast<long double>(r.d);
        // However small or large: the nearest double, which is neither 0 nor whole.
        ASSERT_EQ(got.kind, MNumber::Decimal) << label << " gave " << got.toPlainText().data();
        EXPECT_NEAR(got.decimal, double(value), 1e-15 * std::fabs(double(value))) << label;
        EXPECT_FALSE(got.isZero()) << label;
        EXPECT_NE(got, MNumber::zero()) << label;
        MNumber normalized(got);
        normalized.normalize();
        EXPECT_EQ(normalized.kind, MNumber::Decimal) << label;
        return;
    }
    ASSERT_TRUE(got.isDefined()) << label;
    if (r.d == 1) {
        EXPECT_EQ(got.kind, MNumber::Integer) << label;
        EXPECT_EQ(Wide(got.integer), r.n) << label << " gave " << got.toPlainText().data();
    } else {
        EXPECT_EQ(got.kind, MNumber::Fraction) << label;
        EXPECT_EQ(Wide(got.numerator), r.n) << label << " gave " << got.toPlainText().data();
        EXPECT_EQ(Wide(got.denominator), r.d) << label << " gave " << got.toPlainText().data();
    }
}

} // namespace

TEST(MNumberExactness, ArithmeticIsExactOrDecimal)
{
    zvSrand(3101);
    for (int i = 0; i < 4000; ++i) {
        Rational ea, eb;
        const MNumber a = drawNumber(ea);
        const MNumber b = drawNumber(eb);
        const std::string label
            = std::string(a.toPlainText().data()) + " and " + std::string(b.toPlainText().data());
        MNumber sum, difference, product, quotient;
        ASSERT_TRUE(a.add(b, sum));
        ASSERT_TRUE(a.subtract(b, difference));
        a.multiply(b, product);
        expectExact(sum, { ea.n * eb.d + eb.n * ea.d, ea.d * eb.d }, label + " +");
        expectExact(difference, { ea.n * eb.d - eb.n * ea.d, ea.d * eb.d }, label + " -");
        expectExact(product, { ea.n * eb.n, ea.d * eb.d }, label + " *");
        if (eb.n != 0) {
            a.divide(b, quotient);
            expectExact(quotient, { ea.n * eb.d, ea.d * eb.n }, label + " /");
        }
        expectExact(a.negated(), { -ea.n, ea.d }, label + " negated");
        // Exact values order exactly, even where their doubles agree.
        const Wide cross = ea.n * eb.d - eb.n * ea.d;
        EXPECT_EQ(a == b, cross == 0) << label;
        EXPECT_EQ(a < b, cross < 0) << label;
        EXPECT_EQ(a > b, cross > 0) << label;
        if (HasFailure())
            return;
    }
}

// A product of large parts whose reduced value is small is held, not refused.
TEST(MNumberExactness, LargeIntermediatesThatReduceAreHeld)
{
    const int big = std::numeric_limits<qint32>::max();
    MNumber r;
    MNumber(big, big - 1, 0, 0).multiply(MNumber(big - 1, big, 0, 0), r);
    EXPECT_TRUE(r.isInteger(1));
    MNumber s;
    // (2^31 - 1 + 1) / (2^31 - 2): the numerator passes 32 bits until it is reduced by 2.
    ASSERT_TRUE(MNumber(big, big - 1, 0, 0).add(MNumber(1, big - 1, 0, 0), s));
    EXPECT_EQ(s.kind, MNumber::Fraction);
    EXPECT_EQ(s.numerator, 1 << 30);
    EXPECT_EQ(s.denominator, (1 << 30) - 1);
    MNumber t;
    ASSERT_TRUE(MNumber(big).add(MNumber(big), t));
    EXPECT_EQ(t.kind, MNumber::Integer);
    EXPECT_EQ(t.integer, 2 * qint64(big));
}

namespace {

// x op y over 128-bit rationals; false where 128 bits cannot hold the unreduced parts.
bool exactStep(const Rational& x, char op, const Rational& y, Rational& out)
{
    Wide p = 0, q = 0, n = 0, d = 0;
    switch (op) {
    case '+':
    case '-':
        if (__builtin_mul_overflow(x.n, y.d, &p) || __builtin_mul_overflow(y.n, x.d, &q)
            || (op == '+' ? __builtin_add_overflow(p, q, &n) : __builtin_sub_overflow(p, q, &n))
            || __builtin_mul_overflow(x.d, y.d, &d))
            return false;
        break;
    case '*':
        if (__builtin_mul_overflow(x.n, y.n, &n) || __builtin_mul_overflow(x.d, y.d, &d))
            return false;
        break;
    default:
        if (y.n == 0 || __builtin_mul_overflow(x.n, y.d, &n) || __builtin_mul_overflow(x.d, y.n, &d))
            return false;
        break;
    }
    out = reduced(n, d);
    return true;
}

MNumber numberStep(const MNumber& x, char op, const MNumber& y)
{
    MNumber r;
    switch (op) {
    case '+':
        x.add(y, r);
        break;
    case '-':
        x.subtract(y, r);
        break;
    case '*':
        x.multiply(y, r);
        break;
    default:
        x.divide(y, r);
        break;
    }
    return r;
}

} // namespace

// Runs of products and quotients that leave every exact form on the way: the result is the
// nearest double of the exact value, never 0, never undefined, whatever its size; a run
// whose every step fits the 64-bit parts stays exact.
TEST(MNumberExactness, ProductsPastEveryExactFormAreNeverZero)
{
    zvSrand(3103);
    for (int i = 0; i < 3000; ++i) {
        Rational exact { 1, 1 };
        bool fitted = true;
        long double value = 1;
        MNumber got = MNumber::one();
        std::string label = "1";
        const int steps = randomInt(1, 6);
        for (int k = 0; k < steps; ++k) {
            Rational e;
            const MNumber v = drawNumber(e);
            if (e.n == 0)
                continue;
            const bool divide = randomChance(50);
            MNumber next;
            if (divide)
                got.divide(v, next);
            else
                got.multiply(v, next);
            got = next;
            label += std::string(divide ? " / " : " * ") + v.toPlainText().data();
            const long double ev = static_cast<long double>(e.n) / static_cast<long double>(e.d);
            value = divide ? value / ev : value * ev;
            Rational stepped;
            fitted = fitted && exactStep(exact, divide ? '/' : '*', e, stepped) && fitsPart(stepped.n) && fitsPart(stepped.d);
            if (fitted)
                exact = stepped;
        }
        if (fitted) {
            expectExact(got, exact, label);
        } else if (std::fabs(double(value)) > 1e-300 && std::fabs(double(value)) < 1e300) {
            ASSERT_TRUE(got.isDefined()) << label;
            EXPECT_FALSE(got.isZero()) << label;
            EXPECT_NEAR(got.toDouble(), double(value), 1e-12 * std::fabs(double(value))) << label;
        }
        if (HasFailure())
            return;
    }

    // 3^-40, and 1/(2^40 3^30) built from exact factors.
    MNumber p = MNumber::one();
    for (int k = 0; k < 40; ++k)
        p.divide(MNumber(3), p);
    EXPECT_EQ(p.kind, MNumber::Decimal);
    EXPECT_DOUBLE_EQ(p.decimal, std::pow(3.0L, -40.0L));
    EXPECT_FALSE(p.isZero());
    MNumber q;
    MNumber::one().divide(MNumber::fromInteger(qint64(1) << 40), q);
    q.divide(MNumber::fromInteger(205891132094649), q); // 3^30
    EXPECT_DOUBLE_EQ(q.toDouble(), 1 / (std::ldexp(1.0, 40) * 205891132094649.0));
    EXPECT_FALSE(q.isZero());
    EXPECT_NE(q, MNumber::zero());
}

// A product that passes 128 bits only before its common factors are taken out goes through
// exactly: (2^63 - 1)^2 × 5/(2^63 - 1) / 5 is 2^63 - 1.
TEST(MNumberExactness, ProductsReduceBeforeMultiplying)
{
    const MNumber big = MNumber::fromInteger(std::numeric_limits<qint64>::max());
    MNumber square, product, back;
    big.multiply(big, square);
    square.multiply(MNumber(qint64(5), std::numeric_limits<qint64>::max(), 0, 0), product);
    product.divide(MNumber(5), back);
    EXPECT_EQ(back.kind, MNumber::Integer);
    EXPECT_EQ(back.integer, std::numeric_limits<qint64>::max());
    MNumber quotient;
    square.divide(MNumber(std::numeric_limits<qint64>::max(), qint64(3), 0, 0), quotient);
    quotient.divide(MNumber(3), back);
    EXPECT_EQ(back.kind, MNumber::Integer);
    EXPECT_EQ(back.integer, std::numeric_limits<qint64>::max());
}


// Two operations in a row: a result that fits the 64-bit parts is exact even where the first
// result did not fit (a running sum past 2^63 and back, a product divided back), as long as
// that first result's denominator fits 64 bits, and also when it was negated on the way.
TEST(MNumberExactness, ChainsThroughWideIntermediatesEndExact)
{
    zvSrand(3102);
    static constexpr char kOps[] = { '+', '-', '*', '/' };
    int wideIntermediates = 0;
    for (int i = 0; i < 6000; ++i) {
        Rational ea, eb, ec, first, last;
        const MNumber a = drawNumber(ea);
        const MNumber b = drawNumber(eb);
        MNumber c = drawNumber(ec);
        const char op1 = kOps[randomInt(0, 3)], op2 = kOps[randomInt(0, 3)];
        if (!exactStep(ea, op1, eb, first) || first.d > std::numeric_limits<qint64>::max())
            continue;
        if (randomChance(50)) {
            // Often the operand that brings the value back into range.
            c = MNumber::fromInteger(qint64(randomInt(-9, 9)));
            ec = { c.integer, 1 };
        }
        const bool negate = randomChance(30);
        if (negate)
            first.n = -first.n;
        if (!exactStep(first, op2, ec, last))
            continue;
        MNumber step = numberStep(a, op1, b);
        if (negate)
            step = step.negated();
        wideIntermediates += fitsPart(first.n) ? 0 : 1;
        const std::string label = std::string(a.toPlainText().data()) + " " + op1 + " " + b.toPlainText().data()
            + (negate ? ", negated, " : ", ") + op2 + " " + c.toPlainText().data();
        expectExact(numberStep(step, op2, c), last, label);
        if (HasFailure())
            return;
    }
    EXPECT_GT(wideIntermediates, 500);

    const MNumber big = MNumber::fromInteger(std::numeric_limits<qint64>::max());
    MNumber twice;
    ASSERT_TRUE(big.add(big, twice));
    ASSERT_EQ(twice.kind, MNumber::Decimal);
    MNumber back;
    ASSERT_TRUE(twice.subtract(big, back));
    EXPECT_EQ(back.kind, MNumber::Integer);
    EXPECT_EQ(back.integer, std::numeric_limits<qint64>::max());
}

namespace {

// A decimal with up to nine significant digits and up to nine places, as text and as the
// scaled integer mantissa / 10^scale it spells.
struct DrawnDecimal
{
    Wide mantissa;
    int scale;
    std::string text;
};

std::string scaledText(Wide mantissa, int scale)
{
    std::string digits = std::to_string(static_cast<long long>(mantissa < 0 ? -mantissa : mantissa));
    if (scale > 0) {
        if (int(digits.size()) <= scale)
            digits.insert(0, std::size_t(scale + 1 - int(digits.size())), '0');
        digits.insert(digits.size() - std::size_t(scale), 1, '.');
    }
    return (mantissa < 0 ? "-" : "") + digits;
}

DrawnDecimal drawDecimal()
{
    const int scale = randomInt(1, 9);
    Wide mantissa = 0;
    const int digits = randomInt(1, 9);
    for (int i = 0; i < digits; ++i)
        mantissa = mantissa * 10 + randomInt(0, 9);
    if (mantissa % 10 == 0)
        mantissa += randomInt(1, 9);
    if (randomChance(50))
        mantissa = -mantissa;
    return { mantissa, scale, scaledText(mantissa, scale) };
}

// The decimal the number's read-back digits spell, exactly: what a person sees written.
std::string writtenDecimal(const MNumber& v)
{
    if (v.kind == MNumber::Integer)
        return std::to_string(static_cast<long long>(v.integer));
    return (v.decimal < 0 ? "-" : "") + std::string(v.readBackDigits().data());
}

// m / 10^s without trailing zeros after the point, or the integer when whole.
std::string canonicalDecimal(Wide mantissa, int scale)
{
    while (scale > 0 && mantissa % 10 == 0) {
        mantissa /= 10;
        --scale;
    }
    return scaledText(mantissa, scale);
}

MNumber readDecimal(const std::string& text)
{
    MTerm term;
    EXPECT_EQ(MTerm::parse(term, text.c_str()), 1) << text;
    return term.coefficient();
}

Wide tenTo(int k)
{
    Wide p = 1;
    while (k-- > 0)
        p *= 10;
    return p;
}

} // namespace

// Sums, differences and products of decimals are the exact decimals computed here in scaled
// integers, written with exactly those digits, however the double of either operand rounds;
// products of a decimal and a whole number too. A quotient that terminates is exact as well.
TEST(MNumberExactness, DecimalArithmeticIsExactDecimal)
{
    zvSrand(3103);
    for (int i = 0; i < 3000; ++i) {
        const DrawnDecimal a = drawDecimal();
        const DrawnDecimal b = drawDecimal();
        const MNumber x = readDecimal(a.text);
        const MNumber y = randomChance(25) ? MNumber(double(b.mantissa) / double(tenTo(b.scale))) : readDecimal(b.text);
        const std::string label = a.text + " and " + b.text;
        ASSERT_EQ(x.kind, MNumber::Decimal) << label;
        EXPECT_EQ(writtenDecimal(x), canonicalDecimal(a.mantissa, a.scale)) << label;

        const int scale = std::max(a.scale, b.scale);
        const Wide am = a.mantissa * tenTo(scale - a.scale), bm = b.mantissa * tenTo(scale - b.scale);
        MNumber sum, difference, product, quotient;
        ASSERT_TRUE(x.add(y, sum));
        ASSERT_TRUE(x.subtract(y, difference));
        x.multiply(y, product);
        EXPECT_EQ(writtenDecimal(sum), canonicalDecimal(am + bm, scale)) << label << " +";
        EXPECT_EQ(writtenDecimal(difference), canonicalDecimal(am - bm, scale)) << label << " -";
        EXPECT_EQ(writtenDecimal(product), canonicalDecimal(a.mantissa * b.mantissa, a.scale + b.scale))
            << label << " *";
        // (a·b) / b is a again, exactly.
        product.divide(y, quotient);
        EXPECT_EQ(writtenDecimal(quotient), canonicalDecimal(a.mantissa, a.scale)) << label << " /";

        const int whole = randomInt(-99, 99);
        MNumber scaled;
        MNumber::fromInteger(whole).multiply(x, scaled);
        EXPECT_EQ(writtenDecimal(scaled), canonicalDecimal(a.mantissa * whole, a.scale)) << label << " * " << whole;
        // A written result reads back as the same number.
        const MNumber back = readDecimal(writtenDecimal(product));
        EXPECT_TRUE(back == product && writtenDecimal(back) == writtenDecimal(product))
            << label << ": " << writtenDecimal(product) << " read back as " << writtenDecimal(back);
        if (HasFailure())
            return;
    }
}

// Where the exact decimal does not exist or passes 64 bits, the result is the double nearest
// to the exact value, and a decimal with a fraction stays a decimal.
TEST(MNumberExactness, DecimalsPastTheExactFormAreNearestDoubles)
{
    const struct
    {
        MNumber a;
        char op;
        MNumber b;
        MNumber::Kind kind;
        double value;
    } cases[] = {
        { readDecimal("0.1"), '/', MNumber(3), MNumber::Decimal, 1.0 / 30.0 },
        { readDecimal("0.5"), '*', MNumber(1, 3, 0, 0), MNumber::Decimal, 1.0 / 6.0 },
        { readDecimal("0.25"), '+', MNumber(1, 2, 0, 0), MNumber::Decimal, 0.75 },
        { readDecimal("0.5"), '*', MNumber(2), MNumber::Integer, 1.0 },
        { readDecimal("123456789.123456789"), '*', readDecimal("987654321.987654321"), MNumber::Decimal,
            1.2193263135650053e17 },
    };
    for (const auto& c : cases) {
        MNumber r;
        if (c.op == '+')
            c.a.add(c.b, r);
        else if (c.op == '*')
            c.a.multiply(c.b, r);
        else
            c.a.divide(c.b, r);
        EXPECT_EQ(r.kind, c.kind) << c.a.toPlainText().data() << c.op << c.b.toPlainText().data();
        EXPECT_EQ(r.toDouble(), c.value) << c.a.toPlainText().data() << c.op << c.b.toPlainText().data();
    }
}

// A decimal made by arithmetic on doubles, as generators make factors and answers (ones plus
// tenths / 10, a sum, a product), is the short decimal that was meant: written with those
// digits, and computing exactly from them (0.1 + 0.07 is 0.17, and 0.17 × 0.1 is 0.017).
TEST(MNumberExactness, DecimalsMadeInDoublesAreTheShortDecimalsMeant)
{
    const auto drawShort = [] {
        const int scale = randomInt(0, 3);
        Wide mantissa = randomInt(1, 9999);
        return DrawnDecimal { mantissa, scale, scaledText(mantissa, scale) };
    };
    // Digit by digit, place value by place value, as a person builds the number.
    const auto placeValues = [](const DrawnDecimal& d) {
        double value = 0;
        Wide rest = d.mantissa;
        for (int place = 0; rest != 0; ++place, rest /= 10)
            value += double(rest % 10) * std::pow(10.0, place - d.scale);
        return value;
    };
    zvSrand(5309);
    for (int i = 0; i < 3000; ++i) {
        const DrawnDecimal a = drawShort();
        const DrawnDecimal b = drawShort();
        const double x = placeValues(a), y = placeValues(b);
        const int scale = std::max(a.scale, b.scale);
        const Wide am = a.mantissa * tenTo(scale - a.scale), bm = b.mantissa * tenTo(scale - b.scale);
        const struct
        {
            double value;
            std::string expected;
            const char* op;
        } made[] = {
            { x, canonicalDecimal(a.mantissa, a.scale), "" },
            { x + y, canonicalDecimal(am + bm, scale), " + " },
            { x * y, canonicalDecimal(a.mantissa * b.mantissa, a.scale + b.scale), " * " },
            { -(x * y), "-" + canonicalDecimal(a.mantissa * b.mantissa, a.scale + b.scale), " * -" },
        };
        for (const auto& m : made) {
            const std::string label = a.text + m.op + b.text;
            EXPECT_EQ(zvtest::text(MExpression(m.value)), m.expected) << label;
            // Exact from the short digits on: times a decimal read from text.
            MNumber product;
            MNumber(m.value).multiply(readDecimal(b.text), product);
            Wide mantissa = 0;
            int places = 0;
            const std::string& e = m.expected;
            for (char c : e) {
                if (c == '.')
                    places = 1;
                else if (c != '-') {
                    mantissa = mantissa * 10 + (c - '0');
                    places += places > 0;
                }
            }
            places = places > 0 ? places - 1 : 0;
            if (e.front() == '-')
                mantissa = -mantissa;
            EXPECT_EQ(writtenDecimal(product), canonicalDecimal(mantissa * b.mantissa, places + b.scale))
                << "(" << label << ") * " << b.text;
        }
        if (HasFailure())
            return;
    }
}

// Digits that are really there are kept: a small value is not swallowed by the absolute
// floor of the equality tolerance, a value with more than fifteen meant digits keeps them
// when read from text, and a double with no short decimal near it keeps its round-trip digits.
TEST(MNumberExactness, DecimalsMadeInDoublesKeepTheirRealDigits)
{
    const struct
    {
        MNumber number;
        const char* written;
    } cases[] = {
        { MNumber(0.0001234567890123), "0.0001234567890123" },
        { MNumber(0.1 + 0.2), "0.3" },
        { MNumber(1.234567890123e-10), "0.0000000001234567890123" },
        { readDecimal("0.1234567890123456"), "0.1234567890123456" },
        { readDecimal("0.17000000000000001"), "0.17000000000000001" },
        { MNumber(0.1234567890123456), "0.1234567890123456" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(writtenDecimal(c.number), c.written) << c.written;
}

} // namespace mnumber_exactness_test
