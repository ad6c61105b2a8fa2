// The canonical form (mode 600) runs every step of its rules: common polynomial factors of
// a quotient cancel, limits are evaluated, counting functions are evaluated, and the basic
// tidy multiplies matrices and scales vectors. The property tests build their cases from
// integer polynomials whose values the test computes itself.
#include "core/util/RandomHelpers.h"
#include "math/tree/MExpression.h"
#include "tests/math/ExpressionShape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace canonical_steps_test {

using zvtest::text;

namespace {

std::string transformed(const char* input, int mode)
{
    MExpression e(input);
    e.transform(mode, nullptr);
    return text(e);
}

// An integer polynomial, lowest degree first, written in the input language.
using Poly = std::vector<std::int64_t>;

Poly multiply(const Poly& a, const Poly& b)
{
    Poly out(a.size() + b.size() - 1, 0);
    for (size_t i = 0; i < a.size(); ++i) {
        for (size_t j = 0; j < b.size(); ++j)
            out[i + j] += a[i] * b[j];
    }
    return out;
}

double valueOf(const Poly& p, double x)
{
    double v = 0;
    for (size_t i = p.size(); i-- > 0;)
        v = v * x + double(p[i]);
    return v;
}

std::string textOf(const Poly& p)
{
    std::string out;
    for (size_t i = p.size(); i-- > 0;) {
        const std::int64_t c = p[i];
        if (c == 0)
            continue;
        if (!out.empty())
            out += c < 0 ? "-" : "+";
        else if (c < 0)
            out += "-";
        const std::int64_t m = c < 0 ? -c : c;
        if (m != 1 || i == 0)
            out += std::to_string(m);
        if (i >= 1)
            out += "x";
        if (i >= 2)
            out += "^" + std::to_string(i);
    }
    return out.empty() ? "0" : out;
}

// A product of linear factors (x - r) with roots drawn from [-5, 5] outside the avoided
// ones, times a constant from 1 to 3; the roots drawn are added to the avoided ones.
Poly randomFactors(int count, std::vector<int>& avoid, int& root)
{
    Poly p { randomInt(1, 3) };
    for (int i = 0; i < count; ++i) {
        int r = 0;
        bool clash = true;
        while (clash) {
            r = randomInt(-5, 5);
            clash = false;
            for (int a : avoid)
                clash = clash || a == r;
        }
        avoid.push_back(r);
        root = r;
        p = multiply(p, Poly { -r, 1 });
    }
    return p;
}

bool valueAt(const MExpression& e, double x, double& out)
{
    return e.evaluate(out, 'x', x) && std::isfinite(out);
}

} // namespace

TEST(CanonicalSteps, QuotientsCancelCommonPolynomialFactors)
{
    struct Case
    {
        const char* input;
        const char* expected;
    } cases[] = {
        { "(2x+2)/(x+1)", "2" },
        { "(x^2-1)/(x-1)", "x + 1" },
        { "(x+1)^3/(x+1)^2", "x + 1" },
        { "x/(x^2-x)", "1 / (x - 1)" },
        { "(x^2-x)/x", "x - 1" },
        { "(x^2+5x+6)/(x^2+4x+3)", "(x + 2) / (x + 1)" },
        { "6/(2x+4)", "3 / (x + 2)" },
        // Nothing in common: the expanded sides stay as they were.
        { "(x^2+1)/(x-1)", "(xx + 1) / (x - 1)" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(transformed(c.input, 600), c.expected) << c.input;
    EXPECT_TRUE(MExpression::isEqual(MExpression("(2x+2)/(x+1)"), MExpression(2)));
    EXPECT_TRUE(MExpression::isEqual(MExpression("(x^2-1)/(x-1)"), MExpression("x+1")));
    EXPECT_FALSE(MExpression::isEqual(MExpression("(x^2+1)/(x-1)"), MExpression("x+1")));
}

// (A·G)/(B·G) with G sharing no root with A or B must lose G: the result is defined at G's
// root with the value A/B, and equals A/B wherever that is defined.
TEST(CanonicalSteps, CancellationPropertyAgainstPolynomialArithmetic)
{
    zvSrand(4021);
    int checked = 0;
    for (int round = 0; round < 2000; ++round) {
        std::vector<int> used;
        int g = 0;
        int ignored = 0;
        const Poly common = randomFactors(randomInt(1, 2), used, g);
        const Poly a = randomFactors(randomInt(0, 2), used, ignored);
        const Poly b = randomFactors(randomInt(0, 2), used, ignored);
        const std::string input = "(" + textOf(multiply(a, common)) + ")/(" + textOf(multiply(b, common)) + ")";
        MExpression e(input.c_str());
        e.transform(600, nullptr);
        ASSERT_TRUE(e.isWellFormed()) << input;
        double atRoot = 0;
        ASSERT_TRUE(valueAt(e, g, atRoot)) << input << " -> " << text(e) << " is undefined at x=" << g;
        const double expected = valueOf(a, g) / valueOf(b, g);
        EXPECT_NEAR(atRoot, expected, 1e-9 * std::max(1.0, std::fabs(expected))) << input << " -> " << text(e);
        for (int i = 0; i < 3; ++i) {
            const double x = randomInt(-500, 500) / 97.0;
            const double bx = valueOf(b, x) * valueOf(common, x);
            if (std::fabs(bx) < 1e-6)
                continue;
            double v = 0;
            ASSERT_TRUE(valueAt(e, x, v)) << input << " -> " << text(e);
            const double want = valueOf(a, x) / valueOf(b, x);
            EXPECT_NEAR(v, want, 1e-8 * std::max(1.0, std::fabs(want))) << input << " -> " << text(e) << " at " << x;
        }
        const std::string reduced = "(" + textOf(a) + ")/(" + textOf(b) + ")";
        EXPECT_TRUE(MExpression::isEqual(MExpression(input.c_str()), MExpression(reduced.c_str())))
            << input << " against " << reduced;
        ++checked;
        if (HasFailure())
            break;
    }
    EXPECT_EQ(checked, 2000);
}

TEST(CanonicalSteps, LimitsAreEvaluated)
{
    struct Case
    {
        const char* input;
        double value;
    } cases[] = {
        { "lim(x,2,x^2)", 4 },
        { "lim(x,0,abs(x)/x,-1)", -1 },
        { "lim(x,0,abs(x)/x,1)", 1 },
        { "lim(x,1,(x^2-1)/(x-1))", 2 },
        { "lim(x,3,abs(x-5)/(x-5))", -1 },
        { "lim(x,-2,(x^3+8)/(x+2))", 12 },
    };
    for (const Case& c : cases) {
        MExpression e(c.input);
        e.transform(600, nullptr);
        double v = 0;
        EXPECT_FALSE(e.containsKind(MExpression::Limit)) << c.input << " -> " << text(e);
        ASSERT_TRUE(e.evaluate(v, 0, 0)) << c.input << " -> " << text(e);
        EXPECT_DOUBLE_EQ(v, c.value) << c.input;
    }
    EXPECT_EQ(transformed("lim(x,2,x^2)", 600), "4");
    EXPECT_EQ(transformed("lim(x,0,abs(x)/x,-1)", 600), "-1");
    // No value, or none found: the limit stays a limit, never a wrong number.
    for (const char* input : { "lim(x,0,abs(x)/x)", "lim(x,1,1/(x-1))", "lim(x,0,sin(x)/x)", "lim(x,1,int(x))",
             "lim(x,INFINITY,1/x)" }) {
        MExpression e(input);
        e.transform(600, nullptr);
        EXPECT_TRUE(e.isWellFormed()) << input;
        EXPECT_TRUE(e.containsKind(MExpression::Limit)) << input << " -> " << text(e);
    }
}

// Limits of removable holes, of polynomials, and one-sided limits through |x - a|, each
// against the value the test computes from the polynomials.
TEST(CanonicalSteps, LimitPropertyAgainstPolynomialArithmetic)
{
    zvSrand(77);
    for (int round = 0; round < 1500; ++round) {
        std::vector<int> used;
        int g = 0;
        int ignored = 0;
        const Poly hole = randomFactors(1, used, g);
        const Poly a = randomFactors(randomInt(0, 2), used, ignored);
        const Poly b = randomFactors(randomInt(0, 1), used, ignored);
        const double expected = valueOf(a, g) / valueOf(b, g);
        const std::string at = "(" + std::to_string(g) + ")";
        const std::string quotient = "(" + textOf(multiply(a, hole)) + ")/(" + textOf(multiply(b, hole)) + ")";
        const int side = round % 2 == 0 ? -1 : 1;
        // |x - g| / (x - g) is -1 left of g and 1 right of it.
        const std::string signed_ = "abs(x-" + at + ")*(" + textOf(a) + ")/((x-" + at + ")*(" + textOf(b) + "))";
        struct Probe
        {
            std::string input;
            double value;
        } probes[] = {
            { "lim(x," + at + "," + quotient + ")", expected },
            { "lim(x," + at + "," + textOf(a) + ")", valueOf(a, g) },
            { "lim(x," + at + "," + signed_ + "," + std::to_string(side) + ")", side * expected },
        };
        for (const Probe& p : probes) {
            MExpression e(p.input.c_str());
            e.transform(600, nullptr);
            ASSERT_TRUE(e.isWellFormed()) << p.input;
            ASSERT_FALSE(e.containsKind(MExpression::Limit)) << p.input << " -> " << text(e);
            double v = 0;
            ASSERT_TRUE(e.evaluate(v, 0, 0)) << p.input << " -> " << text(e);
            EXPECT_NEAR(v, p.value, 1e-9 * std::max(1.0, std::fabs(p.value))) << p.input << " -> " << text(e);
        }
        if (HasFailure())
            break;
    }
}

TEST(CanonicalSteps, CountingFunctionsEvaluateInBothForms)
{
    struct Case
    {
        const char* input;
        const char* expected;
    } cases[] = {
        { "factorial(5)", "120" },
        { "perm(5,2)", "20" },
        { "comb(5,2)", "10" },
        { "factorial(2+3)", "120" },
        { "factorial(5)+x", "120 + x" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(transformed(c.input, 600), c.expected) << c.input;
        EXPECT_EQ(transformed(c.input, 601), c.expected) << c.input;
    }
    EXPECT_TRUE(MExpression::isEqual(MExpression("factorial(5)"), MExpression(120)));
    // No integer argument: the node stays, its argument in normal form.
    MExpression symbolic("factorial(x+x)");
    symbolic.transform(600, nullptr);
    EXPECT_EQ(symbolic.kind, MExpression::Factorial);
}

TEST(CanonicalSteps, BasicTidyMultipliesMatricesAndScalesVectors)
{
    struct Case
    {
        const char* input;
        const char* expected;
    } cases[] = {
        { "[[1, 2], [3, 4]]*[[0, 1], [1, 0]]", "[[2, 1], [4, 3]]" },
        { "3*[[1, 2], [3, 4]]", "[[3, 6], [9, 12]]" },
        { "2*vector(1, x)", "vector(2, 2x)" },
        { "vector(1, 2, x)*3", "vector(3, 6, 3x)" },
    };
    for (const Case& c : cases) {
        MExpression e(c.input);
        ASSERT_EQ(e.kind, MExpression::Product) << c.input;
        e.transform(610, nullptr);
        EXPECT_NE(e.kind, MExpression::Product) << c.input << " -> " << text(e);
        EXPECT_TRUE(MExpression::isEqual(e, MExpression(c.expected))) << c.input << " -> " << text(e);
    }
}

} // namespace canonical_steps_test
