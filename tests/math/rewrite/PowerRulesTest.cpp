/*
 * Checks the rewriting of powers, roots, logarithms and a few functions against expected results.
 * Inputs are parsed from text, a rule changes the expression in place, and the outcome is read
 * back as text, as a shape or as a number. Some rules are called directly on the parsed node,
 * while folding and exact function values go through simplify or transform. Several rules also
 * return a flag, which is checked beside the node kind because the same flag can go with different
 * outcomes.
 */
#include "core/model/CString.h"
#include "math/tree/MExpression.h"
#include "math/tree/MTransformOptions.h"
#include "tests/math/ExpressionShape.h"

#include <gtest/gtest.h>

#include <string>

using zvtest::shape;
using zvtest::text;

namespace {

struct RuleCase
{
    const char* input;
    const char* expected; // input-language text after the rule
};

template <typename Rule> void runTable(const RuleCase* begin, const RuleCase* end, Rule rule)
{
    for (const RuleCase* c = begin; c != end; ++c) {
        SCOPED_TRACE(c->input);
        MExpression e(c->input);
        rule(e);
        EXPECT_EQ(text(e), c->expected) << shape(e);
    }
}

} // namespace

TEST(PowerRules, RationalPowersAndRoots)
{
    // The exponent's numerator moves into the radicand and its denominator becomes the index, so
    // x^(2/3) turns into the cube root of xx. In a/3 the numerator is no number, and the power
    // stays.
    const RuleCase toRoot[] = {
        { "x^(2/3)", "root(3, xx)" },
        { "x^(a/3)", "(x) ^ ((a / 3))" },
        { "x^(1/2)", "root(2, x)" },
    };
    runTable(std::begin(toRoot), std::end(toRoot), [](MExpression& e) { e.fractionalExponentToRoot(800, nullptr); });

    // With the option off the call still returns true although the node stays a power, so true
    // does not mean that a root was made.
    MTransformOptions keep;
    keep.fractionalExponentsToRoots = 0;
    MExpression kept("x^(2/3)");
    EXPECT_TRUE(kept.fractionalExponentToRoot(801, &keep));
    EXPECT_EQ(kept.kind, MExpression::Power);

    // The radicand's exponent is divided by the index: 6/3 and 4/2 both give 2, while the bare 3x
    // gets the fraction 1/2.
    const RuleCase toPower[] = {
        { "root(3, (x+1)^6)", "(x + 1) ^ 2" },
        { "root(2, xxxx)", "(x) ^ 2" },
        { "root(2, 3x)", "(3x) ^ ((1 / 2))" },
    };
    runTable(std::begin(toPower), std::end(toPower), [](MExpression& e) { e.rootToPower(600, nullptr); });

    MExpression nested("root(2, root(3, x))");
    nested.nestedRoots(nullptr);
    EXPECT_EQ(text(nested), "root(6, x)");
}

TEST(PowerRules, FoldsAndTrivialPowers)
{
    const RuleCase cases[] = {
        { "2^3", "8" },
        // the input text keeps the digits that read back as this double
        { "2^0.5", "1.4142135623730951" },
        // not folded: the negative power is inverted instead
        { "2^(-1)", "1 / 2" },
        // exact numbers are not folded as a power, but the logarithm evaluates exactly
        { "log(2, 8)", "3" },
        { "abs(x)^4", "xxxx" },
        { "abs(x)^3", "(abs(x)) ^ 3" },
        { "5^log(5, y)", "y" },
        { "(x+1)^(-2)", "1 / (xx + 2x + 1)" },
        { "(2^x)^3", "2 ^ 3x" },
    };
    runTable(std::begin(cases), std::end(cases), [](MExpression& e) { e.simplify(nullptr); });

    // An illegal result counts as applied: 0^0 returns true just as 1^x does.
    struct Trivial
    {
        const char* base;
        const char* exponent;
        bool applies;
        const char* expected;
    } trivial[] = {
        { "0", "0", true, "ILLEGAL" },
        { "0", "x", true, "0" },
        { "1", "x", true, "1" },
        { "x", "1", true, "1 x" },
        { "x", "2", false, "power(1 x, 2)" },
    };
    for (const Trivial& c : trivial) {
        SCOPED_TRACE(testing::Message() << c.base << "^" << c.exponent);
        MExpression e;
        MExpression::makePower(MExpression(c.base), e, MExpression(c.exponent));
        EXPECT_EQ(e.tidyPower(), c.applies);
        EXPECT_EQ(shape(e), c.expected);
    }
}

TEST(PowerRules, LogarithmDomainAndRoots)
{
    // False covers two outcomes: a logarithm outside its domain turns illegal, while log(7, x)
    // below stays a logarithm, so the kind has to be checked as well.
    for (const char* illegal : { "log(1, x)", "log(-2, x)", "log(3, 0)" }) {
        MExpression e(illegal);
        EXPECT_FALSE(e.evaluateLogarithm()) << illegal;
        EXPECT_EQ(e.kind, MExpression::Illegal) << illegal;
    }
    MExpression one("log(7, 1)");
    EXPECT_TRUE(one.evaluateLogarithm());
    EXPECT_TRUE(one.isLeafEqualTo(0));
    MExpression open("log(7, x)");
    EXPECT_FALSE(open.evaluateLogarithm());
    EXPECT_EQ(open.kind, MExpression::Log);

    const RuleCase roots[] = {
        { "root(1, x+1)", "x + 1" },
        { "root(3, 0)", "0" },
        { "root(3, 1)", "1" },
    };
    runTable(std::begin(roots), std::end(roots), [](MExpression& e) { e.tidyRoot(nullptr); });
    // Unlike the logarithm, a root that turns illegal reports true.
    MExpression zeroIndex("root(0, x)");
    EXPECT_TRUE(zeroIndex.tidyRoot(nullptr));
    EXPECT_EQ(zeroIndex.kind, MExpression::Illegal);
}

TEST(PowerRules, FunctionsWithExactValues)
{
    const RuleCase degrees[] = {
        { "sin(30)", "1 / 2" },
        { "cos(180)", "-1" },
        { "sin(x)", "sin(x)" },
        { "sin(10)", "sin(10)" },
        { "asin(1/2)", "30" },
        { "acos(-1)", "180" },
        { "floor(7/2)", "3" },
        { "abs(abs(x))", "abs(x)" },
    };
    runTable(std::begin(degrees), std::end(degrees), [](MExpression& e) { e.transform(600, nullptr); });

    for (const char* input : { "sin(PI/6)", "asin(1/2)" }) {
        SCOPED_TRACE(input);
        MExpression e(input);
        // The style must be set before transform, because it decides whether asin(1/2) becomes 30
        // or pi/6.
        e.setTreePrintStyle(MExpression::Radians);
        e.transform(600, nullptr);
        double v = 0;
        ASSERT_TRUE(e.evaluate(v, 0, 0));
        // Shows that transform itself found the value, and not just the numeric evaluation above.
        EXPECT_FALSE(e.hasTrigFunction()) << text(e);
        EXPECT_NEAR(v, std::string(input) == "asin(1/2)" ? 3.14159265358979 / 6 : 0.5, 1e-12);
    }
}
