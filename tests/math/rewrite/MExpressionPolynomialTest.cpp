/*
 * Checks how expression trees answer questions about polynomials, limits, jumps and logarithms,
 * and how they divide, sort and isolate. Most tests walk a table: the input text is parsed into a
 * tree, one operation runs on it, and the printed result is compared as text, so the order of
 * terms counts as well as the value. Output arguments often start with a marker such as "y" or
 * "q", which shows whether a refused call left them alone. The tests share no state and can run in
 * any order.
 */
#include "core/model/CString.h"
#include "math/tree/MExpression.h"
#include "tests/math/ExpressionShape.h"

#include <gtest/gtest.h>

#include <string>

using zvtest::text;

TEST(PolynomialQueries, PolynomialTestsAndTermCounts)
{
    struct Case
    {
        const char* input;
        bool polynomial;
        // Counted on the written-out form: x(x+1)(x-1) is x^3 - x, hence 2. A divisor that is a
        // plain number adds no term, and -1 is the answer for what is no polynomial.
        int terms;
    } cases[] = {
        { "3x^2+2x+1", true, 3 },
        { "(x+1)^2", true, 3 },
        { "5", true, 1 },
        { "(x^2+1)/2", true, 2 },
        { "x(x+1)(x-1)", true, 2 },
        { "sin(x)", false, -1 },
        { "1/x", false, -1 },
        { "x^(1/2)+sin(0)", false, -1 },
        { "root(2, 3)x + 1", true, 2 },
    };
    for (const Case& c : cases) {
        const MExpression e(c.input);
        EXPECT_EQ(e.isPolynomial(), c.polynomial) << c.input;
        EXPECT_EQ(e.termCount(), c.terms) << c.input;
    }
    MExpression illegal;
    illegal.clear();
    EXPECT_FALSE(illegal.isPolynomial());
}

TEST(PolynomialQueries, ShapeLooksOnlyAtDivisorsAndExponents)
{
    // The shape test is weaker than isPolynomial: sin(x) fails in the table above, yet passes here
    // because its divisor is a constant.
    EXPECT_TRUE(MExpression("sin(x)/2").isPolynomialShape());
    EXPECT_FALSE(MExpression("2/x").isPolynomialShape());
    EXPECT_FALSE(MExpression("2^x").isPolynomialShape());
    EXPECT_TRUE(MExpression("(x+1)^3").isPolynomialShape());
}

TEST(PolynomialQueries, CoefficientOfEachDegree)
{
    const MExpression p("3x^2+2x+1");
    // Indexed by degree, so the constant term comes first. Degree 3 does not occur in p and must
    // give 0, not an error.
    const char* expected[] = { "1", "2", "3", "0" };
    for (int d = 0; d < 4; ++d) {
        MExpression out;
        MExpression::coefficientOfDegree(p, out, d, true, true);
        EXPECT_EQ(text(out), expected[d]) << d;
    }
    // Starts as x, so that reading 0 afterwards proves the negative degree overwrote it.
    MExpression out("x");
    MExpression::coefficientOfDegree(p, out, -1, true, true);
    EXPECT_EQ(text(out), "0");
    MExpression::coefficientOfDegree(MExpression("4xxx+x"), out, 3, true, true);
    EXPECT_EQ(text(out), "4");
}

TEST(PolynomialQueries, LimitsAtInfinity)
{
    struct Case
    {
        const char* input;
        // 1 means a limit was found and written. -1 comes back for x^2/x and (x^3+1)/(x+2), where
        // the numerator has the higher degree, and also for the constant 4/2. 0 comes back for
        // sin(x)/x, which is no quotient of polynomials.
        int result;
        const char* limit;
    } cases[] = {
        { "(2x^2+1)/(3x^2-x)", 1, "2 / 3" },
        { "x/(x^2+1)", 1, "0" },
        { "x^2/x", -1, "" },
        { "4/2", -1, "" },
        { "(x^3+1)/(x+2)", -1, "" },
        { "sin(x)/x", 0, "" },
    };
    for (const Case& c : cases) {
        MExpression out("y");
        EXPECT_EQ(MExpression::limitAtInfinity(MExpression(c.input), out), c.result) << c.input;
        // Only result 1 may touch the output; with 0 or -1 the marker y has to survive.
        EXPECT_EQ(text(out), c.result == 1 ? c.limit : "y") << c.input;
    }
}

TEST(PolynomialQueries, LimitNodeCarriesItsSideOnlyWhenOneSided)
{
    const MExpression x("x");
    const MExpression zero(0);
    const MExpression f("1/x");
    // The 5 is no valid side and must give the same three-child node as 0.
    for (int side : { -1, 0, 1, 5 }) {
        MExpression out;
        MExpression::makeLimit(out, x, zero, f, side);
        EXPECT_EQ(out.kind, MExpression::Limit);
        EXPECT_EQ(out.normalFormState, MExpression::NotNormalized);
        const bool sided = side == 1 || side == -1;
        // Stops the test on a wrong count, because the children are read by index right below.
        ASSERT_EQ(out.childCount(), sided ? 4 : 3) << side;
        EXPECT_TRUE(MExpression::isIdentical(*out.childAt(2), f));
        if (sided) {
            EXPECT_TRUE(out.childAt(3)->isLeafEqualTo(side));
        }
    }
}

TEST(PolynomialDivision, QuotientAndRemainder)
{
    // The third-last kind of case worth tracing is 2x^3+3x^2-x+5 by x^2+1: 2x leaves 3x^2-3x+5,
    // then 3 leaves -3x+2, whose degree is below the divisor's. The ascending input 1+x^2 still
    // gives a quotient in falling powers.
    struct Case
    {
        const char* dividend;
        const char* divisor;
        const char* quotient;
        const char* remainder;
    } cases[] = {
        { "x^2+3x+2", "x+1", "x + 2", "0" },
        { "x^2+1", "x", "x", "1" },
        { "x^3-1", "x-1", "xx + x + 1", "0" },
        { "2x^3+3x^2-x+5", "x^2+1", "2x + 3", "-3x + 2" },
        { "1+x^2", "1+x", "x - 1", "2" },
        { "x^2+1", "2", "(xx + 1) / 2", "0" },
    };
    for (const Case& c : cases) {
        MExpression q("q");
        MExpression r("r");
        ASSERT_TRUE(MExpression::dividePolynomials(MExpression(c.dividend), MExpression(c.divisor), q, r))
            << c.dividend;
        EXPECT_EQ(text(q), c.quotient) << c.dividend;
        EXPECT_EQ(text(r), c.remainder) << c.dividend;
    }
}

TEST(PolynomialDivision, RefusesWhatIsNoPolynomialDivision)
{
    const char* refused[][2] = {
        { "x", "x^2+1" }, // divisor of higher degree
        { "sin(x)", "x" }, { "x^2", "1/x" }, { "x^2+1", "0" }, { "x^2+y^2", "x+y" }, // the leading terms never cancel
    };
    for (const auto& c : refused) {
        MExpression q("q");
        MExpression r("r");
        EXPECT_FALSE(MExpression::dividePolynomials(MExpression(c[0]), MExpression(c[1]), q, r)) << c[0];
        EXPECT_EQ(text(q), "q") << c[0];
    }
}

TEST(PolynomialDivision, ExpandedFormWithDivisionSplitsQuotients)
{
    // Mode 603 divides where it can: x^2+3x+5 is (x+1)(x+2)+3, so 3 stays over the divisor. A
    // numerator of lower degree than the denominator leaves the quotient whole.
    struct Case
    {
        const char* input;
        const char* expected;
    } cases[] = {
        { "(x^2+3x+5)/(x+1)", "x + 2 + (3 / (x + 1))" },
        { "(6x+4)/2", "3x + 2" },
        { "(x^2+1)/(x^3+1)", "(xx + 1) / (xxx + 1)" },
    };
    for (const Case& c : cases) {
        MExpression e(c.input);
        e.transform(603, nullptr);
        EXPECT_EQ(text(e), c.expected) << c.input;
    }
}

TEST(PolynomialDivision, SortsTermsByDegreeAndExponent)
{
    // Built by hand from separately parsed nodes, so powers stay nodes of their own and print as
    // ((x) ^ 3) rather than xxx. Nothing here deletes the nodes, so the sum has to take them over.
    MExpression sum(MExpression::Sum, new MExpression("2x"), new MExpression("5"));
    sum.appendChild(new MExpression("x^3"));
    sum.appendChild(new MExpression("4x^2"));
    MExpression::sortByDegree(sum);
    EXPECT_EQ(text(sum), "((x) ^ 3) + (4 ((x) ^ 2)) + 2x + 5");

    // Here the terms are leaves with repeated letters. 500 sorts by rising exponent and 501 by
    // falling; another code, such as 502, is refused, and so is a sum with a term like sin(x).
    MExpression leaves("2x+5+3xxx+xx");
    EXPECT_TRUE(MExpression::sortByExponent(leaves, 'x', 500));
    EXPECT_EQ(text(leaves), "5 + 2x + xx + 3xxx");
    EXPECT_TRUE(MExpression::sortByExponent(leaves, 'x', 501));
    EXPECT_EQ(text(leaves), "3xxx + xx + 2x + 5");
    MExpression mixed("x^2+sin(x)");
    EXPECT_FALSE(MExpression::sortByExponent(mixed, 'x', 500));
    EXPECT_FALSE(MExpression::sortByExponent(leaves, 'x', 502));
}

TEST(PlottedJumps, JumpsAndSteepSides)
{
    struct Case
    {
        const char* input;
        double x;
        // Expected answers for the last argument 0, 1 and 2. x/abs(x) goes from -1 to 1 with no
        // value at 0, while 1/x has no finite values to jump between. int(x) steps at 1 but has a
        // value there, and the answer is false.
        bool left, right, both;
    } cases[] = {
        { "x/abs(x)", 0, true, true, true },
        { "1/x", 0, false, false, false },
        { "int(x)", 1, false, false, false },
        { "x", 0, false, false, false },
    };
    for (const Case& c : cases) {
        const MExpression f(c.input);
        EXPECT_EQ(f.jumpAt(c.x, 'x', 0), c.left) << c.input;
        EXPECT_EQ(f.jumpAt(c.x, 'x', 1), c.right) << c.input;
        EXPECT_EQ(f.jumpAt(c.x, 'x', 2), c.both) << c.input;
        EXPECT_FALSE(f.jumpAt(c.x, 'x', 3)) << c.input;
    }
}

TEST(PlottedJumps, EndCodesOfAnInterval)
{
    int low = -1;
    int high = -1;
    // x/abs(x) is undefined at 0 with a finite jump: the end at 0 is open.
    EXPECT_TRUE(MExpression("x/abs(x)").compareEnds(1, 0, 'x', low, high));
    // low and high go by the size of the two arguments, not by their order: 0 is the smaller end
    // here and the larger one in the next call, and the code 2 follows it.
    EXPECT_EQ(low, 2);
    EXPECT_EQ(high, 0);
    EXPECT_TRUE(MExpression("x/abs(x)").compareEnds(-1, 0, 'x', low, high));
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 2);
    // A step of the integer part: the end whose value lies further from the argument.
    EXPECT_TRUE(MExpression("int(x)").compareEnds(2.1, 1.9, 'x', low, high));
    // int(2.1) is 2, off by 0.1, and int(1.9) is 1, off by 0.9. The 1 lands on high, the end at
    // 2.1; in the next call it lands on low, the end at 1.2.
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 1);
    EXPECT_TRUE(MExpression("int(x)").compareEnds(1.2, 2.9, 'x', low, high));
    EXPECT_EQ(low, 1);
    EXPECT_EQ(high, 0);
    // Found inside a sum through the fallback on its children.
    EXPECT_TRUE(MExpression("int(x)+1").compareEnds(1.2, 2.9, 'x', low, high));
    EXPECT_EQ(low, 1);
    // Reset so that the refused calls below can be seen to write nothing. Between 1 and 1.9 the
    // integer part stays 1, so there is no step.
    low = high = -1;
    EXPECT_FALSE(MExpression("int(x)").compareEnds(1, 1.9, 'x', low, high));
    EXPECT_FALSE(MExpression("x^2").compareEnds(0, 2, 'x', low, high));
    EXPECT_EQ(low, -1);
}

TEST(Logarithms, LogarithmInABase)
{
    // The whole input must be a power of the base: 4xx is (2x)^2 and gives 2, but 2x is no power
    // of x because of its coefficient.
    struct Case
    {
        const char* input;
        const char* base;
        const char* expected; // null: no logarithm
    } cases[] = {
        { "1", "x", "0" },
        { "x", "x", "1" },
        { "x^3", "x", "3" },
        { "xxx", "x", "3" },
        { "4xx", "2x", "2" },
        { "root(2, x)", "x", "1 / 2" },
        { "x^2 x^3", "x", "5" },
        { "x^5/x^2", "x", "3" },
        { "2x", "x", nullptr },
        { "sin(x)", "x", nullptr },
        { "y", "x", nullptr },
    };
    for (const Case& c : cases) {
        MExpression out("z");
        const bool ok = MExpression::logarithmInBase(MExpression(c.input), MExpression(c.base), out);
        EXPECT_EQ(ok, c.expected != nullptr) << c.input;
        // The second condition keeps a null pointer out of the comparison when a call succeeds
        // unexpectedly; the check above has then already reported it.
        if (ok && c.expected) {
            EXPECT_EQ(text(out), c.expected) << c.input;
        }
    }
}

TEST(Isolation, RearrangesForTheTarget)
{
    struct Case
    {
        const char* expression;
        const char* target;
        // Goes in as the other side of the equation and comes out rearranged: for 3x+2 = 8 it
        // becomes (8 - 2) / 3, which is 2. When the target is absent, or stands both above and
        // below as in x/x, it keeps its value.
        const char* other;
        bool ok;
        const char* expected;
    } cases[] = {
        { "3x+2", "x", "8", true, "2" },
        { "2x+x+y", "x", "0", true, "-y / 3" },
        { "5x", "x", "10", true, "2" },
        { "x/4", "x", "3", true, "12" },
        { "12/x", "x", "3", true, "4" },
        { "x", "x", "7", true, "7" },
        { "y+1", "x", "7", false, "7" },
        { "x/x", "x", "7", false, "7" },
    };
    for (const Case& c : cases) {
        MExpression other(c.other);
        EXPECT_EQ(MExpression::isolateSubexpression(MExpression(c.expression), MExpression(c.target), other), c.ok)
            << c.expression;
        // Normalized on a copy, so the table pins the value and not the form in which the moved
        // operations were left.
        MExpression value(other);
        value.transform(600, nullptr);
        EXPECT_EQ(text(value), c.expected) << c.expression;
    }
}
