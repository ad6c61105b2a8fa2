/*
 * Checks numeric evaluation of expression trees. Text is parsed into an MExpression, the angle
 * unit is set on the tree, and evaluate either fills a double or reports that there is no value.
 * The two valueOf helpers fold that pair into an optional, so a missing value and a value of zero
 * stay distinct. One table holds texts with known results and one holds texts that must have no
 * value; the last test binds a variable by letter or leaves evaluateAt to find it.
 */
#include "math/tree/MExpression.h"

#include <cmath>
#include <gtest/gtest.h>
#include <optional>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace mexpression_eval_test {

namespace {

// The default letter 0 binds no variable, so a tree with a free variable such as x+1 comes back as
// nullopt.
std::optional<double> valueOf(const MExpression& e, char variable = 0, double value = 0)
{
    double out = 0;
    if (!e.evaluate(out, variable, value))
        return std::nullopt;
    return out;
}

// The unit goes onto the parsed tree before evaluation, since it changes results: in the table
// asin(0.5) is 30 under unit 90 and pi/6 under unit 91.
std::optional<double> valueOf(const char* text, int angleUnit = MExpression::Degrees)
{
    MExpression e(text);
    e.setTreePrintStyle(angleUnit);
    return valueOf(e);
}

} // namespace

TEST(MExpressionEval, ValuesByKind)
{
    const double pi = 3.14159265358979323846;
    // A negative base stays real when the exponent is a fraction with an odd denominator: the cube
    // root of -8 is -2, its square is 4 and its reciprocal is -0.5. Floor rounds towards minus
    // infinity, so -2.5 gives -3.
    struct Case
    {
        const char* text;
        int angleUnit;
        double value;
    } cases[] = {
        { "2^-1", 90, 0.5 },
        { "(-8)^(1/3)", 90, -2 },
        { "(-8)^(2/3)", 90, 4 },
        { "(-8)^(-1/3)", 90, -0.5 },
        { "root(3,-27)", 90, -3 },
        { "sqrt(16)", 90, 4 },
        { "log(2,8)", 90, 3 },
        { "ln(e^2)", 90, 2 },
        { "sin(30)", 90, 0.5 },
        { "asin(0.5)", 90, 30 },
        { "asin(0.5)", 91, pi / 6 },
        { "cos(pi)", 91, -1 },
        { "tan(45)", 90, 1 },
        { "sec(60)", 90, 2 },
        { "csc(30)", 90, 2 },
        { "cot(45)", 90, 1 },
        { "acos(0)", 90, 90 },
        { "atan(1)", 91, pi / 4 },
        { "asec(2)", 90, 60 },
        { "acsc(2)", 90, 30 },
        { "acot(1)", 90, 45 },
        { "acot(1)", 91, pi / 4 },
        { "floor(2.5)", 90, 2 },
        { "floor(-2.5)", 90, -3 },
        { "factorial(0)", 90, 1 },
        { "factorial(12)", 90, 479001600 },
        { "comb(5,2)", 90, 10 },
        { "perm(5,2)", 90, 20 },
        { "abs(3-5)", 90, 2 },
        { "3(2-2)^2+1/(2*4)", 90, 0.125 },
        { "2pi", 90, 2 * pi },
        { "e", 90, std::exp(1.0) },
    };
    for (const Case& c : cases) {
        const auto v = valueOf(c.text, c.angleUnit);
        // Stops before the optional is dereferenced below, which would be undefined without a
        // value.
        ASSERT_TRUE(v.has_value()) << c.text;
        // The tolerance is relative for values above 1 and absolute below: 1e-9 for 0.125, but
        // about 0.479 for 479001600.
        EXPECT_NEAR(*v, c.value, 1e-9 * std::max(1.0, std::fabs(c.value))) << c.text;
    }

    // floor keeps a value that is a whole number within tolerance.
    const double almostThree = 2.9999999999999996;
    // The node is built directly, so the exact double reaches floor without passing through text.
    // A plain floor would give 2, and the exact comparison also rules out rounding to 3.
    MExpression floorNode;
    MExpression::makeFunction(floorNode, MExpression::Floor, MExpression(almostThree));
    EXPECT_EQ(valueOf(floorNode), almostThree);

    // Without children a sum gives 0 and a product 1, the neutral values of their operations.
    MExpression emptySum(MExpression::Sum, nullptr, nullptr);
    MExpression emptyProduct(MExpression::Product, nullptr, nullptr);
    EXPECT_EQ(valueOf(emptySum), 0.0);
    EXPECT_EQ(valueOf(emptyProduct), 1.0);
}

TEST(MExpressionEval, Failures)
{
    // Many causes must end alike in no value: poles, arguments out of range, kinds that have no
    // numeric result here, unbound variables, and a tree with an unreadable part such as
    // 1+sin(1,2).
    struct Case
    {
        const char* text;
        int angleUnit;
    } cases[] = {
        { "0^0", 90 },
        { "0^-1", 90 },
        { "1/0", 90 },
        { "root(2,-4)", 90 },
        { "root(0,5)", 90 },
        { "root(-2,4)", 90 },
        { "root(2.5,-4)", 90 },
        { "log(1,5)", 90 },
        { "log(-2,5)", 90 },
        { "log(2,0)", 90 },
        { "ln(0)", 90 },
        { "tan(90)", 90 },
        { "sec(90)", 90 },
        { "cot(0)", 90 },
        { "csc(180)", 90 },
        { "asin(2)", 90 },
        { "acos(-1.5)", 90 },
        { "asec(0.5)", 90 },
        { "acsc(-0.5)", 90 },
        { "factorial(-1)", 90 },
        { "factorial(2.5)", 90 },
        { "comb(2,5)", 90 },
        { "perm(5,2.5)", 90 },
        { "lim(x,0,x)", 90 },
        { "compose(f,g)", 90 },
        { "lagrange(1,f)", 90 },
        { "leibniz(1,f,x)", 90 },
        { "norm(v)", 90 },
        { "x+1", 90 },
        { "2i", 90 },
        { "x&", 90 },
        { "1+sin(1,2)", 90 },
        // A negative base under an even root is no real number; the value is not finite.
        { "(-8)^(1/2)", 90 },
        { "(-2)^0.3", 90 },
        // Overflow to infinity is no value either.
        { "10^400", 90 },
        { "1/(10^-400)", 90 },
    };
    for (const Case& c : cases)
        EXPECT_FALSE(valueOf(c.text, c.angleUnit).has_value()) << c.text;
}

TEST(MExpressionEval, VariableBinding)
{
    const MExpression e("3(x-2)^2+1/(2x)");
    // At x = 1 this is 3*1 + 1/2 = 3.5. At x = 0 the quotient divides by zero, which leaves the
    // whole sum without a value.
    EXPECT_EQ(valueOf(e, 'x', 1.0), 3.5);
    EXPECT_FALSE(valueOf(e, 'y', 1.0).has_value());
    EXPECT_FALSE(valueOf(e, 'x', 0.0).has_value());
    // A variable other than the bound one has no value.
    EXPECT_FALSE(valueOf(MExpression("x+y"), 'x', 1.0).has_value());
    EXPECT_FALSE(valueOf(MExpression("y"), 'x', 1.0).has_value());
    // A leaf read as letters (x·x not yet merged) is still one variable.
    EXPECT_EQ(valueOf(MExpression("xx+1"), 'x', 3.0), 10.0);
    EXPECT_EQ(valueOf(MExpression("2xyx"), 'x', 3.0), std::nullopt);

    double out = 0;
    // Letter 0 leaves the choice of variable to evaluateAt. Two letters are refused, no letter at
    // all is accepted, and pi does not count as one, so t is found in the third text.
    EXPECT_FALSE(MExpression("x*y").evaluateAt(2.0, out, 0));
    ASSERT_TRUE(MExpression("5").evaluateAt(2.0, out, 0));
    EXPECT_EQ(out, 5.0);
    ASSERT_TRUE(MExpression("t^2+pi-pi").evaluateAt(3.0, out, 0));
    EXPECT_NEAR(out, 9.0, 1e-12);
    ASSERT_TRUE(MExpression("t^2").evaluateAt(3.0, out, 't'));
    EXPECT_EQ(out, 9.0);

    // Evaluation leaves the tree as it was.
    const MExpression before(e);
    // Only the effect on the tree matters here, so the result is dropped.
    valueOf(e, 'x', 2.0);
    EXPECT_TRUE(MExpression::isIdentical(e, before));
    EXPECT_EQ(e.normalFormState, before.normalFormState);
}

} // namespace mexpression_eval_test
