// An undefined value (a zero divisor, 0 to a power of 0 or below, a pole of a trigonometric
// function) must leave the tree illegal in every normal form, never become a number. The
// property test draws constant expressions and computes their exact value itself with
// rational arithmetic.
#include "core/util/RandomHelpers.h"
#include "math/tree/MExpression.h"
#include "tests/math/ExpressionShape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numeric>
#include <string>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace undefined_values_test {

using zvtest::text;

namespace {

// An exact rational, or undefined; too large a value marks the case as unusable.
struct Rational
{
    std::int64_t num = 0;
    std::int64_t den = 1;
    bool defined = true;
    bool tooLarge = false;
};

Rational make(std::int64_t n, std::int64_t d)
{
    Rational r;
    if (d == 0) {
        r.defined = false;
        return r;
    }
    if (d < 0) {
        n = -n;
        d = -d;
    }
    const std::int64_t g = std::gcd(n < 0 ? -n : n, d);
    r.num = g ? n / g : n;
    r.den = g ? d / g : d;
    r.tooLarge = std::llabs(r.num) > 100000 || r.den > 100000;
    return r;
}

Rational combine(const Rational& a, const Rational& b, Rational r)
{
    r.defined = r.defined && a.defined && b.defined;
    r.tooLarge = r.tooLarge || a.tooLarge || b.tooLarge;
    return r;
}

Rational add(const Rational& a, const Rational& b, int sign)
{
    return combine(a, b, make(a.num * b.den + sign * b.num * a.den, a.den * b.den));
}

Rational times(const Rational& a, const Rational& b)
{
    return combine(a, b, make(a.num * b.num, a.den * b.den));
}

Rational over(const Rational& a, const Rational& b)
{
    return combine(a, b, make(a.num * b.den, a.den * b.num));
}

Rational toPower(const Rational& a, int k)
{
    if (a.num == 0 && k <= 0)
        return combine(a, a, make(1, 0));
    Rational r = make(1, 1);
    for (int i = 0; i < std::abs(k); ++i)
        r = times(r, a);
    return combine(a, a, k < 0 ? over(make(1, 1), r) : r);
}

// A random constant expression in fully bracketed text, with its exact value.
struct Drawn
{
    std::string text;
    Rational value;
};

Drawn draw(int depth)
{
    const int choice = depth <= 0 ? randomInt(0, 1) : randomInt(0, 7);
    if (choice == 0) {
        const int n = randomInt(-3, 3);
        return { "(" + std::to_string(n) + ")", make(n, 1) };
    }
    if (choice == 1) {
        // sin, cos, tan, sec, csc, cot at a quadrant angle: 0, 1, -1 or a pole.
        static const char* const names[] = { "sin", "cos", "tan", "sec", "csc", "cot" };
        const int f = randomInt(0, 5);
        const int q = randomInt(0, 3);
        const int s = q == 1 ? 1 : (q == 3 ? -1 : 0);
        const int c = q == 0 ? 1 : (q == 2 ? -1 : 0);
        const int num[] = { s, c, s, 1, 1, c };
        const int den[] = { 1, 1, c, c, s, s };
        return { std::string(names[f]) + "(" + std::to_string(90 * q) + ")", make(num[f], den[f]) };
    }
    const Drawn a = draw(depth - 1);
    if (choice == 2 || choice == 3) {
        const int k = randomInt(-2, 2);
        return { "(" + a.text + ")^(" + std::to_string(k) + ")", toPower(a.value, k) };
    }
    const Drawn b = draw(depth - 1);
    switch (choice) {
    case 4:
        return { "(" + a.text + "+" + b.text + ")", add(a.value, b.value, 1) };
    case 5:
        return { "(" + a.text + "-" + b.text + ")", add(a.value, b.value, -1) };
    case 6:
        return { "(" + a.text + "*" + b.text + ")", times(a.value, b.value) };
    default:
        return { "(" + a.text + "/" + b.text + ")", over(a.value, b.value) };
    }
}

} // namespace

TEST(UndefinedValues, BecomeIllegalInEveryForm)
{
    for (const char* input : { "0^-1", "(x-x)^-1", "0^(-1/2)", "(2-2)^(-2)", "0^0", "tan(90)", "sec(270)",
             "cot(0)", "csc(180)", "1+0^-1", "x*(x-x)^-1", "sin(x)+tan(90)" }) {
        for (int mode : { 600, 601, 603, 604 }) {
            MExpression e(input);
            e.transform(mode, nullptr);
            EXPECT_EQ(e.kind, MExpression::Illegal) << input << " mode " << mode << " -> " << text(e);
        }
        MExpression tidied(input);
        tidied.transform(610, nullptr);
        double ignored = 0;
        EXPECT_FALSE(tidied.isWellFormed() && tidied.evaluate(ignored, 'x', 0.5))
            << input << " mode 610 -> " << text(tidied);
    }
    // Radians: the pole of tan lies at pi/2.
    MExpression radians("tan(PI/2)");
    radians.setTreePrintStyle(MExpression::Radians);
    radians.transform(600, nullptr);
    EXPECT_EQ(radians.kind, MExpression::Illegal) << text(radians);
    // Defined neighbours stay numbers.
    for (const char* input : { "0^2", "(x-x)^3", "tan(45)", "2^-1" }) {
        MExpression e(input);
        e.transform(600, nullptr);
        EXPECT_TRUE(e.isWellFormed()) << input << " -> " << text(e);
    }
}

TEST(UndefinedValues, PropertyAgainstExactArithmetic)
{
    zvSrand(1312);
    int defined = 0;
    int undefined = 0;
    for (int round = 0; round < 4000; ++round) {
        const Drawn d = draw(3);
        if (d.value.tooLarge)
            continue;
        for (int mode : { 600, 601 }) {
            MExpression e(d.text.c_str());
            e.transform(mode, nullptr);
            if (!d.value.defined) {
                EXPECT_EQ(e.kind, MExpression::Illegal) << d.text << " mode " << mode << " -> " << text(e);
                continue;
            }
            ASSERT_TRUE(e.isWellFormed()) << d.text << " mode " << mode << " -> " << text(e);
            double v = 0;
            ASSERT_TRUE(e.evaluate(v, 0, 0)) << d.text << " mode " << mode << " -> " << text(e);
            const double want = double(d.value.num) / double(d.value.den);
            EXPECT_NEAR(v, want, 1e-9 * std::max(1.0, std::fabs(want))) << d.text << " mode " << mode << " -> " << text(e);
        }
        (d.value.defined ? defined : undefined) += 1;
        if (HasFailure())
            break;
    }
    // Both outcomes must be well represented for the test to mean anything.
    EXPECT_GT(defined, 1000);
    EXPECT_GT(undefined, 300);
}

} // namespace undefined_values_test
