/*
 * Checks symbolic differentiation of expression trees by their printed form. Input text is parsed,
 * differentiated in place under a mode number and written back as bracketed text, which must match
 * a table row literally. Mode 0 asks for the true derivative; the other modes ask for an altered
 * rule or, in the seeded helper, a random integer leaf. Further tests cover refusals, derivative
 * nodes left as notation, and a property run comparing random functions' derivatives with numeric
 * slopes.
 */
#include "core/model/CString.h"
#include "core/util/RandomHelpers.h"
#include "math/tree/MExpression.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace mexpression_derivative_test {

namespace {

// The raw input text brackets every compound node, so a row shows the rule's exact shape.
std::string text(const MExpression& e)
{
    CString out;
    e.writeInputText(out);
    // A std::string must not be built from a null pointer, so null data becomes empty text.
    return out.data() ? out.data() : "";
}

// The result of differentiate is dropped here, so a refusal shows up only as a text that differs
// from the row.
std::string derivative(const char* input, int mode, char variable = 'x')
{
    MExpression e(input);
    e.differentiate(variable, mode);
    return text(e);
}

struct Row
{
    const char* input;
    int mode;
    const char* expected;
};

void expectRows(const Row* rows, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        EXPECT_EQ(derivative(rows[i].input, rows[i].mode), rows[i].expected)
            << rows[i].input << " mode " << rows[i].mode;
}

// A random result is a single integer leaf within the rule's bounds.
void expectRandomLeaf(const char* input, int mode, int low, int high)
{
    // Reseeding on each round makes a failing draw repeatable. The ASSERT checks leave only this
    // helper, so the calling test goes on with its next line.
    for (unsigned seed = 1; seed <= 20; ++seed) {
        zvSrand(seed);
        MExpression e(input);
        e.differentiate('x', mode);
        int value = 0;
        ASSERT_EQ(e.kind, MExpression::Leaf) << input << " mode " << mode;
        ASSERT_TRUE(e.asInteger(value)) << input << " mode " << mode;
        EXPECT_GE(value, low);
        EXPECT_LE(value, high);
    }
}

} // namespace

// Equal derivatives in another shape fail here: x^2/3 must print as ((2 * x) / 3), with the
// product left standing.
TEST(Derivatives, TrueDerivativesKeepTheRuleShape)
{
    const Row rows[] = {
        // A constant over a power of x is rewritten with a negative exponent first.
        { "3/x^2", 0, "(3 * ((-1 * 2) * ((x) ^ -3)))" },
        { "(x+1)/(x-1)", 0, "(((x + -1) + (-1 * ((x + 1) * 1))) / ((x + -1) ^ 2))" },
        { "5/(x+1)", 0, "((-1 * 5) / ((x + 1) ^ 2))" },
        { "x^2/3", 0, "((2 * x) / 3)" },
        { "2^x", 0, "(((2 ^ x) * log(e, 2)) * 1)" },
        { "e^x", 0, "((e ^ x) * 1)" },
        { "(x+1)^3", 0, "(3 * ((x + 1) ^ 2))" },
        { "x^x", 0, "(((x) ^ x) * ((1 * log(e, x)) + (x / x)))" },
        { "log(10, x)", 0, "((1 / (x * log(e, 10))) * 1)" },
        { "x y z", 0, "yz" },
        { "root(3, x^2)", 0, "((2 / 3) * ((x) ^ ((-1 / 3))))" },
        { "sin(3x)", 0, "(cos(3x) * 3)" },
        { "asec(x)", 0, "((1 / (abs(x) * root(2, (((x) ^ 2) + (-1 * 1))))) * 1)" },
        { "cot(x)", 0, "((-1 * ((csc(x)) ^ 2)) * 1)" },
        { "acos(x)", 0, "(((-1 * 1) / root(2, (1 + (-1 * ((x) ^ 2))))) * 1)" },
        { "3x^2+5", 0, "(3 * (2 * x))" },
        { "7/3", 0, "0" },
    };
    expectRows(rows, std::size(rows));
}

// For (x+1)/(x-1) both inner derivatives are 1. Mode 102 leaves out the denominator, 103 does not
// square it, and 104 subtracts the bare derivatives, 1 + (-1 * 1), without the cross factors.
TEST(Derivatives, QuotientRuleErrors)
{
    const Row rows[] = {
        { "5/(x+1)", 101, "((-1 * 5) / (5 ^ 2))" },
        { "(x+1)/(x-1)", 102, "((x + -1) + (-1 * (x + 1)))" },
        { "(x+1)/(x-1)", 103, "(((x + -1) + (-1 * (x + 1))) / (x + -1))" },
        { "(x+1)/(x-1)", 104, "((1 + (-1 * 1)) / ((x + -1) ^ 2))" },
        { "5/(x+1)", 104, "(1 / ((x + 1) ^ 2))" },
        { "x^2/3", 104, "((2 * x) / (3 ^ 2))" },
        // Only the numerator varies: the power-rule error reaches the inner derivative.
        { "x^2/3", 303, "(x / 3)" },
    };
    expectRows(rows, std::size(rows));
    expectRandomLeaf("x/(x+1)", 150, -10, 10);
    expectRandomLeaf("x/(x+1)", 650, -10, 10);
    // The same 7/3 gives the leaf 0 under mode 0, so a constant quotient also takes part in the
    // error modes.
    expectRandomLeaf("7/3", 101, -10, 10);
    // A constant quotient does not simply become 0: with a zero denominator the node turns
    // Illegal.
    MExpression byZero("3/0");
    byZero.differentiate('x', 0);
    EXPECT_EQ(byZero.kind, MExpression::Illegal);
}

// One mode number means different errors for different nodes. Mode 301 keeps the exponent 3 in
// (x+1)^3, while for 2^x it omits the exponent's own derivative, the trailing * 1 of the mode 0
// text.
TEST(Derivatives, PowerRuleErrors)
{
    const Row rows[] = {
        { "(x+1)^3", 301, "(3 * ((x + 1) ^ 3))" },
        { "(x+1)^3", 302, "(3 * (x + 1))" },
        { "(x+1)^3", 303, "((x + 1) ^ 2)" },
        { "(x+1)^3", 304, "(2 * ((x + 1) ^ 2))" },
        { "(x+1)^3", 305, "(3 * ((x + 1) ^ 2))" },
        { "(x+1)^3", 306, "1" },
        { "2^x", 301, "((2 ^ x) * log(e, 2))" },
        { "e^x", 301, "(e ^ x)" },
        { "2^x", 302, "1" },
        { "2^x", 303, "((2 ^ (((x + -1) * log(e, 2)))) * 1)" },
        // Mode 304 keeps the exponent difference unsimplified.
        { "e^x", 304, "((e ^ (x + (-1 * 1))) * x)" },
        { "x^x", 305, "((((x) ^ x) * log(e, x)) * 1)" },
    };
    expectRows(rows, std::size(rows));
    expectRandomLeaf("(x+1)^3", 307, -10, 10);
    expectRandomLeaf("2^x", 399, -10, 10);
}

// The base is the first argument. With x as the base, log(x, 3) is log(e, 3) / log(e, x), so its
// true derivative has a minus sign and x times the squared logarithm below.
TEST(Derivatives, LogarithmAndRootErrors)
{
    const Row rows[] = {
        { "log(10, x)", 301, "(log(e, 10) / 1)" },
        { "log(10, x)", 302, "x" },
        { "log(10, x)", 303, "(log(e, 10) / x)" },
        { "log(10, x)", 304, "1" },
        { "log(e, 2x)", 0, "((1 / 2x) * 2)" },
        { "log(x, 3)", 0, "(((-1 * 1) * log(e, 3)) / (x * ((log(e, x)) ^ 2)))" },
        { "root(3, x^2)", 302, "((2 / 3) * x)" },
        { "root(2, 5)", 0, "0" },
    };
    expectRows(rows, std::size(rows));
    // The logarithm checks accept only positive leaves, 1 to 10, unlike the root check after them.
    expectRandomLeaf("log(10, x)", 601, 1, 10);
    expectRandomLeaf("log(x, x+1)", 301, 1, 10);
    expectRandomLeaf("root(2, 5)", 320, -10, 10);
}

// With the factor derivatives 1 and cos(x) * 1, mode 202 keeps only the first summand of the true
// rule, 204 only the second, and 203 adds the two derivatives. Modes 205 and 206 give fixed
// leaves.
TEST(Derivatives, ProductRuleErrors)
{
    const Row rows[] = {
        { "x*sin(x)", 0, "((x * (cos(x) * 1)) + sin(x))" },
        { "x*sin(x)", 201, "((cos(x) * 1) + (cos(x) * 1))" },
        { "x*sin(x)", 202, "(x * (cos(x) * 1))" },
        { "x*sin(x)", 203, "(1 + (cos(x) * 1))" },
        { "x*sin(x)", 204, "sin(x)" },
        { "x*sin(x)", 205, "5" },
        { "x*sin(x)", 206, "6" },
    };
    expectRows(rows, std::size(rows));
    expectRandomLeaf("x*sin(x)", 250, -10, 10);
}

TEST(Derivatives, TrigonometricErrors)
{
    const Row rows[] = {
        { "sin(x^2)", 301, "(sec(((x) ^ 2)) * (2 * x))" },
        { "sin(x^2)", 303, "((-1 * cos(((x) ^ 2))) * (2 * x))" },
        // Mode 304 drops the inner derivative of the plain functions only.
        { "sin(x^2)", 304, "(-1 * cos(((x) ^ 2)))" },
        { "tan(x)", 302, "(((sin(x)) ^ 2) * 1)" },
        { "csc(x)", 305, "(((-1 * csc(x)) * cos(x)) * 1)" },
        { "atan(x)", 304, "((1 / ((x) ^ 2)) * 1)" },
        { "acsc(x)", 301, "(((-1 * acsc(x)) * tan(x)) * 1)" },
        // The inner derivative always uses the true rule.
        { "sin(x^3)", 302, "(tan(((x) ^ 3)) * (3 * ((x) ^ 2)))" },
    };
    expectRows(rows, std::size(rows));
    expectRandomLeaf("atan(x)", 305, -10, 10);
    // The second letter spreads the modes: 'i' is 105, so sin(x) runs under 306 + 105 % 90 = 321,
    // and cos(2x) under 327. The remainder keeps the mode between 306 and 395.
    for (const char* f : { "sin(x)", "cos(2x)", "asin(x)", "acot(x)" })
        expectRandomLeaf(f, 306 + int(f[1]) % 90, -10, 10);
}

// Variable 0 asks differentiate to find the variable itself. That works only when there is exactly
// one: "x y" and "5" are refused, while "e x" succeeds because e does not count as a variable.
TEST(Derivatives, DispatcherRefusesAndResolvesVariables)
{
    MExpression only("t^2+3");
    EXPECT_EQ(only.differentiate(0, 0), 1);
    EXPECT_EQ(text(only), "(2 * t)");

    MExpression two("x y");
    EXPECT_EQ(two.differentiate(0, 0), 0);
    MExpression constant("5");
    EXPECT_EQ(constant.differentiate(0, 0), 0);
    MExpression withE("e x");
    EXPECT_EQ(withE.differentiate(0, 0), 1);
    EXPECT_EQ(text(withE), "e");
    MExpression byE("e^2");
    EXPECT_EQ(byE.differentiate('e', 0), 0);

    // An unsupported node is refused and also overwritten: the tree is Illegal afterwards, so a
    // caller who needs the original must copy it first.
    MExpression floorNode("int(x)");
    EXPECT_EQ(floorNode.differentiate('x', 0), 0);
    EXPECT_EQ(floorNode.kind, MExpression::Illegal);

    // Constant terms vanish; a sum of constants becomes the leaf 0.
    MExpression sum("x+2+y");
    sum.differentiate('x', 0);
    EXPECT_EQ(text(sum), "1");
    MExpression constants("2+y");
    constants.differentiate('x', 0);
    EXPECT_EQ(text(constants), "0");

    // An inner failure fails the whole derivative: no success holding an illegal part.
    MExpression inner("sin(int(x))");
    EXPECT_EQ(inner.differentiate('x', 0), 0);
    EXPECT_EQ(inner.kind, MExpression::Illegal);
}

// The arguments are order, function and variable. transform carries the derivative out, so order 2
// on x^3 goes through 3x^2 to 6x, and two nested first derivatives reach the same result.
TEST(Derivatives, LeibnizNodes)
{
    MExpression second("leibniz(2, x^3, x)");
    second.transform(600, nullptr);
    EXPECT_EQ(text(second), "6x");

    // Order 10 is not carried out, although x^3 has derivative 0 from order 4 on; the node keeps
    // its kind.
    MExpression high("leibniz(10, x^3, x)");
    high.transform(600, nullptr);
    EXPECT_EQ(high.kind, MExpression::Leibniz);

    MExpression nested("leibniz(1, leibniz(1, x^3, x), x)");
    nested.transform(600, nullptr);
    EXPECT_EQ(text(nested), "6x");

    // Here y stands for an unknown function of x, so differentiating by x raises the order in
    // child 0 from 1 to 2. A node written in t refuses x.
    MExpression notation("leibniz(1, y, x)");
    EXPECT_EQ(notation.differentiate('x', 0), 1);
    EXPECT_TRUE(notation.childAt(0)->isLeafEqualTo(2));
    MExpression other("leibniz(1, y, t)");
    EXPECT_EQ(other.differentiate('x', 0), 0);
}

namespace {

// Random functions of x built as input text from the rules' node kinds.
std::string randomFunction(int depth)
{
    // Depth 0 forces the plain term, which ends the recursion, since each nested call passes a
    // depth one smaller.
    const int pick = depth <= 0 ? 0 : randomInt(0, 14);
    // The parentheses make an operator apply to the whole piece, and they also serve as the
    // argument brackets after a function name.
    auto sub = [depth] { return "(" + randomFunction(depth - 1) + ")"; };
    switch (pick) {
    case 0: {
        const int a = randomInt(-5, 5, true);
        const int n = randomInt(0, 3);
        // A power is written only for a nonzero n: -3 and 2 give "-3x^2", -3 and 0 give "-3".
        return std::to_string(a) + (n ? "x^" + std::to_string(n) : "");
    }
    case 1:
        return sub() + "+" + sub();
    case 2:
        return sub() + "*" + sub();
    case 3:
        return sub() + "*" + sub() + "*" + sub();
    case 4:
        return sub() + "/" + sub();
    case 5:
        return std::to_string(randomInt(1, 9)) + "/" + sub();
    case 6:
        return sub() + "^" + std::to_string(randomInt(2, 4));
    case 7:
        return "e^" + sub();
    case 8:
        return "2^" + sub();
    case 9:
        return "log(e, " + sub() + ")";
    case 10:
        return "root(" + std::to_string(randomInt(2, 3)) + ", " + sub() + ")";
    case 11: {
        static const char* names[] = { "sin", "cos", "tan", "sec", "csc", "cot" };
        return std::string(names[randomInt(0, 5)]) + sub();
    }
    case 12: {
        static const char* names[] = { "asin", "acos", "atan", "asec", "acsc", "acot" };
        return std::string(names[randomInt(0, 5)]) + sub();
    }
    case 13:
        return "log(" + sub() + ", 3)";
    default:
        return "x^" + sub();
    }
}

// The size bound protects the numeric slope: rounding near 1e6 costs about 1e-10, which division
// by a step of 1e-5 turns into about 1e-5, still below the 1e-4 tolerance.
bool valueAt(const MExpression& f, double x, double& out)
{
    return f.evaluate(out, 'x', x) && std::isfinite(out) && std::fabs(out) < 1e6;
}

} // namespace

TEST(Derivatives, AgreeWithDifferenceQuotients)
{
    zvSrand(20261213);
    const double h = 1e-5;
    int compared = 0;
    int attempted = 0;
    for (int n = 0; n < 400; ++n) {
        const std::string input = randomFunction(randomInt(1, 3));
        MExpression f(input.c_str());
        ASSERT_TRUE(f.isValid()) << input;
        // The derivative of sin is cos only for angles in radians, so both trees need this style
        // before they are evaluated.
        f.setTreePrintStyle(MExpression::Radians);
        MExpression df(f);
        // A single refusal ends the test, so randomFunction may only produce nodes that
        // differentiate supports.
        ASSERT_EQ(df.differentiate('x', 0), 1) << input;
        df.setTreePrintStyle(MExpression::Radians);
        for (int k = 0; k < 5; ++k) {
            // Counted before the domain check: 400 functions with 5 points make 2000 attempts, so
            // the last check needs more than 666 comparisons.
            ++attempted;
            // The offset keeps x at least 0.0037 away from whole hundredths such as 0 or 1, far
            // more than the stencil's reach of 2e-5.
            const double x = randomInt(-300, 300) / 100.0 + 0.0037;
            double left = 0, right = 0, farLeft = 0, farRight = 0, exact = 0;
            // The point is skipped unless all four neighbours and the derivative have usable
            // values; very steep places, where the stencil loses accuracy, are left out as well.
            if (!valueAt(f, x - h, left) || !valueAt(f, x + h, right) || !valueAt(f, x - 2 * h, farLeft)
                || !valueAt(f, x + 2 * h, farRight) || !valueAt(df, x, exact) || std::fabs(exact) > 1e3)
                continue;
            // Five-point stencil: accurate to h^4, so the tolerance can stay tight.
            const double numeric = (farLeft - 8 * left + 8 * right - farRight) / (12 * h);
            // The tolerance is absolute up to a slope of 1 and relative beyond it: a slope of 50
            // allows 5e-3.
            EXPECT_NEAR(exact, numeric, 1e-4 * std::max(1.0, std::fabs(exact))) << input << " at x = " << x;
            ++compared;
        }
    }
    // Most sample points lie inside the domains, so the property is really exercised.
    EXPECT_GT(compared, attempted / 3);
}

} // namespace mexpression_derivative_test
