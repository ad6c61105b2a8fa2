// A derivative that reports success must be the derivative: its value matches a central
// difference of the expression at random points, before and after the canonical form. The
// expressions are drawn at random with a fixed seed from a grammar that includes absolute
// values, even roots of even powers and trigonometric functions, read in radians (the rules
// are the calculus of radians; in degrees only the unit of the new nodes is checked).
#include "core/util/RandomHelpers.h"
#include "math/tree/MExpression.h"
#include "tests/math/ExpressionShape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace derivative_property_test {

using zvtest::text;

namespace {

bool allNodesHaveAngleUnit(const MExpression& e, int unit)
{
    if (e.angleUnit != unit)
        return false;
    for (const MExpression* c : e.children) {
        if (!allNodesHaveAngleUnit(*c, unit))
            return false;
    }
    return true;
}

MExpression inUnit(const char* input, int unit)
{
    MExpression e(input);
    e.setTreePrintStyle(unit);
    return e;
}

std::string drawExpression(int depth)
{
    if (depth <= 0) {
        switch (randomInt(0, 3)) {
        case 0:
            return "x";
        case 1:
            return std::to_string(randomInt(2, 4)) + "x";
        case 2:
            return "(x+" + std::to_string(randomInt(-2, 2)) + ")";
        default:
            return std::to_string(randomInt(1, 3));
        }
    }
    const std::string a = drawExpression(depth - 1);
    // Powers and roots of powers take a simple argument, so degrees stay small enough for
    // exact 32-bit coefficients.
    const std::string atom = drawExpression(0);
    switch (randomInt(0, 12)) {
    case 0:
        return "sin(" + a + ")";
    case 1:
        return "cos(" + a + ")";
    case 2:
        return "abs(" + a + ")";
    case 3:
        return "(" + atom + ")^" + std::to_string(randomInt(2, 3));
    case 4:
        return "sqrt((" + atom + ")^" + std::to_string(2 * randomInt(1, 3)) + ")";
    case 5:
        return "root(4,(" + atom + ")^4)";
    case 6:
        return "abs(" + a + ")^2";
    case 7:
        return "e^(" + atom + ")";
    case 8:
        return "(" + a + ")*(" + drawExpression(depth - 1) + ")";
    case 9:
        return "(" + a + ")/(" + drawExpression(depth - 1) + ")";
    case 10:
        return "(" + a + ")-(" + drawExpression(depth - 1) + ")";
    case 11:
        return "sqrt(" + a + ")";
    default:
        return "(" + a + ")+(" + drawExpression(depth - 1) + ")";
    }
}

bool hasImaginaryLeaf(const MExpression& e)
{
    if (e.kind == MExpression::Leaf)
        return e.term.isImaginary();
    for (const MExpression* c : e.children) {
        if (hasImaginaryLeaf(*c))
            return true;
    }
    return false;
}

bool valueAt(const MExpression& e, double x, double& out)
{
    return e.evaluate(out, 'x', x) && std::isfinite(out);
}

// The central difference at x when it is stable (two step sizes agree), so points next to a
// kink or a pole are skipped instead of judged.
bool slopeAt(const MExpression& e, double x, double& out)
{
    double a = 0, b = 0, c = 0, d = 0;
    const double h = 1e-4;
    if (!valueAt(e, x + h, a) || !valueAt(e, x - h, b) || !valueAt(e, x + h / 4, c) || !valueAt(e, x - h / 4, d))
        return false;
    const double coarse = (a - b) / (2 * h);
    const double fine = (c - d) / (h / 2);
    if (std::fabs(coarse - fine) > 1e-5 * std::max(1.0, std::fabs(fine)))
        return false;
    out = fine;
    return true;
}

} // namespace

TEST(DerivativeProperty, NewNodesTakeTheAngleUnitOfTheTree)
{
    for (const char* input : { "sin(x)", "cos(2x)", "tan(x)", "asin(x)", "x*sin(x)" }) {
        for (int unit : { int(MExpression::Radians), int(MExpression::Degrees) }) {
            MExpression e = inUnit(input, unit);
            ASSERT_EQ(e.differentiate('x', 0), 1) << input;
            EXPECT_TRUE(allNodesHaveAngleUnit(e, unit)) << input << " unit " << unit << " -> " << text(e);
        }
    }
    // In radians the derivative of sin is cos, numerically.
    MExpression d = inUnit("sin(x)", MExpression::Radians);
    ASSERT_EQ(d.differentiate('x', 0), 1);
    double v = 0;
    ASSERT_TRUE(d.evaluate(v, 'x', 1.0));
    EXPECT_NEAR(v, std::cos(1.0), 1e-12) << text(d);
}

TEST(DerivativeProperty, EvenRootsOfEvenPowersAndAbsoluteValuesKeepTheirSign)
{
    struct Case
    {
        const char* input;
        double x;
        double slope;
    } cases[] = {
        { "root(4,x^4)", -2, -1 },
        { "root(4,x^4)", 3, 1 },
        { "sqrt(x^6)", -2, -12 },
        { "sqrt(x^6)", 2, 12 },
        { "sqrt(x^2)", -1, -1 },
        { "abs(x)", -5, -1 },
        { "abs(x)^2", -3, -6 },
        { "abs(x)*abs(x)", -3, -6 },
        { "abs(x^2-4)", 1, -2 },
        { "abs(x)^3", -2, -12 },
    };
    for (const Case& c : cases) {
        MExpression e(c.input);
        ASSERT_EQ(e.differentiate('x', 0), 1) << c.input;
        ASSERT_TRUE(e.isWellFormed()) << c.input << " -> " << text(e);
        double v = 0;
        ASSERT_TRUE(e.evaluate(v, 'x', c.x)) << c.input << " -> " << text(e);
        EXPECT_NEAR(v, c.slope, 1e-9) << c.input << " at " << c.x << " -> " << text(e);
        e.transform(600, nullptr);
        ASSERT_TRUE(e.evaluate(v, 'x', c.x)) << c.input << " -> " << text(e);
        EXPECT_NEAR(v, c.slope, 1e-9) << c.input << " canonical at " << c.x << " -> " << text(e);
    }
}

TEST(DerivativeProperty, FailureIsReportedAndLeavesNoIllegalPart)
{
    // int(x) has no derivative rule: the whole derivative fails instead of holding an
    // illegal factor.
    for (const char* input : { "int(x)", "x*int(x)", "int(x)^2", "x+int(x)" }) {
        MExpression e(input);
        EXPECT_EQ(e.differentiate('x', 0), 0) << input;
        EXPECT_EQ(e.kind, MExpression::Illegal) << input << " -> " << text(e);
    }
}

TEST(DerivativeProperty, MatchesCentralDifferences)
{
    zvSrand(5150);
    int compared = 0;
    int drawn = 0;
    for (int round = 0; round < 2000; ++round) {
        const std::string input = drawExpression(randomInt(1, 3));
        const MExpression original = inUnit(input.c_str(), MExpression::Radians);
        MExpression derivative(original);
        ASSERT_EQ(derivative.differentiate('x', 0), 1) << input;
        ASSERT_TRUE(derivative.isWellFormed()) << input << " -> " << text(derivative);
        MExpression canonical(derivative);
        canonical.transform(600, nullptr);
        ++drawn;
        for (int i = 0; i < 4; ++i) {
            // Off the small rationals where the drawn parts vanish: |u|' = u'·u/|u| is
            // undefined where u is 0, even where the whole has a slope.
            const double x = (randomInt(-300, 300) + 0.37) / 101.0;
            double slope = 0;
            if (!slopeAt(original, x, slope))
                continue;
            const double tolerance = 1e-4 * std::max(1.0, std::fabs(slope));
            double v = 0;
            ASSERT_TRUE(valueAt(derivative, x, v)) << input << " -> " << text(derivative) << " at " << x;
            EXPECT_NEAR(v, slope, tolerance) << input << " -> " << text(derivative) << " at " << x;
            // The canonical form writes the root of a negative multiple of x with i, which
            // the real evaluation does not read.
            if (hasImaginaryLeaf(canonical))
                continue;
            ASSERT_TRUE(valueAt(canonical, x, v)) << input << " -> " << text(canonical) << " at " << x;
            EXPECT_NEAR(v, slope, tolerance) << input << " canonical -> " << text(canonical) << " at " << x;
            ++compared;
        }
        if (HasFailure())
            break;
    }
    EXPECT_EQ(drawn, 2000);
    EXPECT_GT(compared, 3000);
}

} // namespace derivative_property_test
