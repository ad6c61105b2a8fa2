/*
 * Checks what transform does to an expression tree in its numbered modes, mainly the expanded form
 * of mode 600. Most tests parse a text, transform the tree in place, and compare its printed text,
 * its node shape or its kind with a fixed expectation. Shape is used where the text would hide how
 * nodes are nested. The later tests build trees by hand, then feed random polynomials through mode
 * 600 and compare values before and after. Options objects are reused between calls in places, so
 * those tests also rely on transform leaving the depth budget as it found it.
 */
#include "core/model/CString.h"
#include "core/util/RandomHelpers.h"
#include "math/tree/MExpression.h"
#include "math/tree/MTransformOptions.h"
#include "math/tree/TextNesting.h"
#include "math/numbers/MVariableFactor.h"
#include "tests/math/ExpressionShape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace mexpression_transform_test {

using zvtest::shape;
using zvtest::text;

namespace {

// The input text writes x^2 inside a term as "xx".
std::string transformed(const char* input, int mode, MTransformOptions* options = nullptr)
{
    MExpression e(input);
    e.transform(mode, options);
    return text(e);
}

// Walks the tree from the root and stops at the first node with another unit, so a single new node
// that missed the unit makes the result false.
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

// The leaf 3/4·x, a fraction coefficient as generators build it.
MExpression threeQuartersX()
{
    // The coefficient 3/4 sits inside the one leaf's term, so the tree has no quotient node until
    // a transform creates one.
    return MExpression(MTerm(MNumber(3, 4, 0, 0), MVariableFactor('x', 1, nullptr)));
}

} // namespace

TEST(ExpandedForm, CanonicalFormsKeepFirstOccurrenceOrder)
{
    // The first two rows hold the same polynomial in a different order: the result follows the
    // input, not the degree. For 1/x+1/(2x) the common denominator is 2x, so 2/2x + 1/2x gives 3 /
    // 2x.
    struct Case
    {
        const char* input;
        const char* expected;
    } cases[] = {
        { "x(x+3)+2", "xx + 3x + 2" },
        { "2+x(x+3)", "2 + xx + 3x" },
        { "(x+1)(x-1)", "xx - 1" },
        { "2x^2-3x+1", "2xx - 3x + 1" },
        { "(x+y)^3", "xxx + 3xxy + 3xyy + yyy" },
        { "1/2+1/3", "5 / 6" },
        { "1/x+1/(2x)", "3 / 2x" },
        { "x+1/x", "(xx + 1) / x" },
        { "4/6", "2 / 3" },
        { "6/3", "2" },
        { "x^-2", "1 / xx" },
        { "(a/b)^-2", "bb / aa" },
        { "(2x)^3", "8xxx" },
        { "x*1*y", "xy" },
        { "x/1", "x" },
        { "0/x", "0" },
        { "abs(-3)", "3" },
        { "abs(x^2)", "xx" },
        { "abs(x)", "abs(x)" },
        { "x-x", "0" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(transformed(c.input, 600), c.expected) << c.input;
}

TEST(ExpandedForm, FailuresEndIllegal)
{
    // In 1/(x-x) the denominator becomes zero only once its terms are collected, so the failure
    // has to be noticed during the transform, not just in the typed text.
    for (const char* input : { "x/0", "0^0", "1/(x-x)" }) {
        MExpression e(input);
        e.transform(600, nullptr);
        EXPECT_EQ(e.kind, MExpression::Illegal) << input;
    }
    // An illegal term makes the whole sum illegal, not only its own slot.
    MExpression sum("x + 1/0");
    sum.transform(600, nullptr);
    EXPECT_EQ(sum.kind, MExpression::Illegal);
}

TEST(ExpandedForm, PowersOfSums)
{
    MExpression twelve("(x+1)^12"), thirteen("(x+1)^13");
    twelve.transform(600, nullptr);
    thirteen.transform(600, nullptr);
    ASSERT_EQ(twelve.kind, MExpression::Sum);
    ASSERT_EQ(thirteen.kind, MExpression::Sum);
    // The expanded (x+1)^n has n+1 terms, one for each power of x from n down to 0.
    EXPECT_EQ(twelve.childCount(), 13);
    EXPECT_EQ(thirteen.childCount(), 14);
    // Child 6 is the seventh term, counted from the highest power: C(12,6) = 924 with x^6, and
    // C(13,6) = 1716 with x^7.
    EXPECT_EQ(shape(*twelve.childAt(6)), "924 x^6");
    EXPECT_EQ(shape(*thirteen.childAt(6)), "1716 x^7");
    for (const MExpression* e : { &twelve, &thirteen }) {
        // At x = 1 the expansion equals the sum of its coefficients, 2^12 = 4096 or 2^13 = 8192,
        // so a wrong coefficient anywhere in the sum shows up here.
        double got = 0;
        ASSERT_TRUE(e->evaluate(got, 'x', 1.0));
        EXPECT_DOUBLE_EQ(got, e == &twelve ? 4096.0 : 8192.0);
    }

    MTransformOptions keep;
    // With the option at 0 both powers must keep their Power node, although the default run above
    // expands the same inputs.
    keep.expandPowersOfSums = 0;
    for (const char* input : { "(x+1)^12", "(x+1)^13" }) {
        MExpression e(input);
        e.transform(600, &keep);
        EXPECT_EQ(e.kind, MExpression::Power) << input;
    }
    // A typed exponent far past any worksheet stays a power instead of exploding.
    MExpression huge("(x+y+z)^100000");
    huge.transform(600, nullptr);
    EXPECT_EQ(huge.kind, MExpression::Power);
}

TEST(ExpandedForm, DepthBudgetMakesDeepTreesIllegal)
{
    // Nested as deep as text may be, far deeper than the depth budget below.
    std::string deep = "x";
    for (int i = 0; i < kMaxTextNesting; ++i)
        deep = "(" + deep + "+1)*2";
    MExpression e(deep.c_str());
    // The parser must accept the text first; otherwise the Illegal below could come from parsing
    // instead of the depth budget.
    ASSERT_TRUE(e.isValid());
    MTransformOptions options;
    options.depthBudget = 20;
    e.transform(600, &options);
    EXPECT_EQ(e.kind, MExpression::Illegal);
    // The budget is back at 20 even though the transform failed, so a caller can use the same
    // options again.
    EXPECT_EQ(options.depthBudget, 20);

    MExpression shallow("2(x+1)");
    options.depthBudget = 20;
    shallow.transform(600, &options);
    EXPECT_EQ(text(shallow), "2x + 2");
}

TEST(TransformModes, ShortestFormPrefersEarlierModesOnTies)
{
    // 600 and 603 tie here (no division applies) and the tidied 601 form is longer.
    for (const char* input : { "x(x+3)+2", "1/x+1/(2x)" }) {
        MExpression expanded(input), shortest(input);
        expanded.transform(600, nullptr);
        shortest.transform(604, nullptr);
        EXPECT_TRUE(MExpression::isIdentical(expanded, shortest)) << input;
    }
    // The 601 form wins only when strictly shorter: (x+1)^2 (5) against xx + 2x + 1 (6).
    MExpression square("(x+1)^2");
    square.transform(604, nullptr);
    EXPECT_EQ(shape(square), "power(sum(1 x, 1), 2)");
    MTransformOptions options;
    options.depthBudget = 50;
    MExpression e("(x+2)^3");
    e.transform(604, &options);
    EXPECT_EQ(options.depthBudget, 50);
}

TEST(TransformModes, AngleUnitOfTheRootCoversNewNodes)
{
    MExpression e("sin(x)*(x+1)+1/2");
    // The unit is set before the transform, so nodes created during it can get Radians only from
    // the transform itself.
    e.setTreePrintStyle(MExpression::Radians);
    e.transform(600, nullptr);
    // Distribution and the common denominator built new nodes on the way.
    EXPECT_EQ(e.kind, MExpression::Quotient);
    EXPECT_TRUE(allNodesHaveAngleUnit(e, MExpression::Radians));

    MExpression f(threeQuartersX());
    f.setTreePrintStyle(MExpression::Radians);
    // Mode 610 splits the single leaf into a quotient of 3x and 4, so here every node below the
    // root is new.
    f.transform(610, nullptr);
    EXPECT_EQ(f.kind, MExpression::Quotient);
    EXPECT_TRUE(allNodesHaveAngleUnit(f, MExpression::Radians));
}

TEST(TransformModes, PreludeAndSmallModes)
{
    // 605 has no prelude: the fraction stays a coefficient.
    MExpression parsed(threeQuartersX());
    parsed.transform(605, nullptr);
    EXPECT_EQ(parsed.kind, MExpression::Leaf);
    MExpression tidied(threeQuartersX());
    tidied.transform(610, nullptr);
    EXPECT_EQ(shape(tidied), "quotient(3 x, 4)");

    // Shapes show what the text would not: 606 flattens nested products and merges 3 and y into
    // one leaf, while 710 drops neutral operands but leaves 3*(2x) as two factors. Mode 999 leaves
    // x+2x uncollected.
    struct Case
    {
        const char* input;
        int mode;
        const char* expected;
    } cases[] = {
        { "x*(y*z)", 606, "1 x y z" },
        { "(x+1)*3*y", 606, "product(3 y, sum(1 x, 1))" },
        { "0+x", 710, "1 x" },
        { "1*x", 710, "1 x" },
        { "x/1", 710, "1 x" },
        { "x^1", 710, "1 x" },
        { "3*x", 710, "3 x" },
        { "3*(2x)", 710, "product(3, 2 x)" },
        { "x+2x", 999, "sum(1 x, 2 x)" },
    };
    for (const Case& c : cases) {
        MExpression e(c.input);
        e.transform(c.mode, nullptr);
        EXPECT_EQ(shape(e), c.expected) << c.input << " mode " << c.mode;
    }
}

TEST(TransformModes, ComplexityAndFactorOrder)
{
    EXPECT_EQ(MExpression("3x+5").complexity(), 4);
    EXPECT_EQ(MExpression("x").complexity(), 1);
    EXPECT_EQ(MExpression("3xy").complexity(), 3);

    // Both products below take their own copy of q, so neither tree shares a node with the other.
    MExpression q(MExpression::Quotient, new MExpression("1"), new MExpression("y"));
    MExpression grouped(MExpression::Product, new MExpression("a"), new MExpression("b"));
    grouped.appendChild(new MExpression(q));
    EXPECT_TRUE(grouped.groupQuotientFactors());
    EXPECT_EQ(shape(grouped), "product(quotient(1, 1 y), 1 a, 1 b)");

    // Here the quotient stands between the letters instead of after them, and the order stays as
    // built.
    MExpression early(MExpression::Product, new MExpression("a"), new MExpression(q));
    early.appendChild(new MExpression("b"));
    early.appendChild(new MExpression("c"));
    early.groupQuotientFactors();
    EXPECT_EQ(shape(early), "product(1 a, quotient(1, 1 y), 1 b, 1 c)");
}

// Random polynomials of degree up to 4 in x and y, built as texts so the parser's trees
// are what the canonical form meets in use.
static std::string randomPolynomialText()
{
    std::string s;
    const int factors = randomInt(1, 3);
    for (int f = 0; f < factors; ++f) {
        if (f)
            s += "*";
        s += "(";
        const int terms = randomInt(1, 3);
        for (int t = 0; t < terms; ++t) {
            // A negative number brings its own minus sign, so only a positive one after the first
            // term needs a plus: -3 and then 5 can give (-3x+5y).
            const int c = randomInt(-9, 9, true);
            if (t && c > 0)
                s += "+";
            s += std::to_string(c);
            if (randomChance(70))
                s += randomChance(50) ? "x" : "y";
        }
        s += ")";
        if (randomChance(25))
            s += "^2";
    }
    if (randomChance(30))
        s += "+" + std::to_string(randomInt(1, 9)) + "/(" + std::to_string(randomInt(1, 5)) + "x)";
    return s;
}

TEST(ExpandedForm, PropertyValueKeptAndIdempotent)
{
    // A fixed seed repeats the same inputs in every run, so a failure can be reproduced.
    zvSrand(20261213);
    // No point has x = 0, because the random text may end in a fraction such as 4/(3x).
    const double points[][2] = { { 0.5, -1.25 }, { 1.75, 2.0 }, { -2.5, 0.75 }, { 3.0, -0.5 } };
    for (int n = 0; n < 300; ++n) {
        const std::string input = randomPolynomialText();
        const MExpression original(input.c_str());
        ASSERT_TRUE(original.isValid()) << input;
        MExpression once(original);
        once.transform(600, nullptr);
        ASSERT_TRUE(once.isValid()) << input;
        for (const auto& p : points) {
            MExpression a(original), b(once);
            // Evaluation takes a value for one letter only, so y is replaced by a number in both
            // copies first.
            a.substitute('y', MExpression(p[1]));
            b.substitute('y', MExpression(p[1]));
            double before = 0, after = 0;
            ASSERT_TRUE(a.evaluate(before, 'x', p[0])) << input;
            ASSERT_TRUE(b.evaluate(after, 'x', p[0])) << input << " -> " << text(once);
            // The tolerance is relative for values above 1 in size and absolute below: a value of
            // 5000 may differ by 5e-6.
            EXPECT_NEAR(before, after, 1e-9 * std::max(1.0, std::fabs(before))) << input << " -> " << text(once);
        }
        MExpression twice(once);
        // The copy also carries the state left by the first transform; resetting it makes the
        // second run work on the tree afresh, so the comparison really tests that expanding twice
        // changes nothing.
        twice.setNormalFormState(MExpression::NotNormalized, true);
        twice.transform(600, nullptr);
        EXPECT_TRUE(MExpression::isIdentical(once, twice)) << input << ": " << text(once) << " then " << text(twice);
    }
}

} // namespace mexpression_transform_test
