/*
 * Checks single rewriting rules of the expression tree one at a time: merging and dropping
 * factors, simplifying builders, restructuring, common factors and a few tree utilities. Inputs
 * are often assembled node by node, since a rule needs a particular tree shape to work on. Results
 * are compared through shape, which spells out nodes and coefficients; there k15 is an absolute
 * value, k16 a root with its index first, and k17 a logarithm with its base first. Many rules
 * leave one-child nodes or half-tidied results, and the expected strings record exactly that
 * state.
 */
#include "core/model/CString.h"
#include "core/util/RandomHelpers.h"
#include "math/tree/MExpression.h"
#include "math/tree/MTransformOptions.h"
#include "math/numbers/MVariableFactor.h"
#include "tests/math/ExpressionShape.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace mexpression_rules_test {

using zvtest::shape;

namespace {

// Parses the factors one by one and hangs them in unchanged, so the product has one child for each
// list entry, units and zeros included.
MExpression product(std::initializer_list<const char*> factors)
{
    MExpression p(MExpression::Product, nullptr, nullptr);
    for (const char* f : factors)
        p.appendChild(new MExpression(f));
    return p;
}

MExpression node(int kind, std::initializer_list<MExpression> parts)
{
    MExpression n(kind, nullptr, nullptr);
    // The list's elements are const and end with the call, so the node gets heap copies that it
    // can keep.
    for (const MExpression& p : parts)
        n.appendChild(new MExpression(p));
    return n;
}

MExpression absOf(const char* text)
{
    MExpression a;
    MExpression::makeAbs(a, MExpression(text));
    return a;
}

} // namespace

TEST(ProductSumRules, ZerosAndUnits)
{
    MExpression p = product({ "x", "1", "y" });
    EXPECT_TRUE(p.dropUnitFactors());
    EXPECT_EQ(shape(p), "product(1 x, 1 y)");

    // With nothing but units, one factor has to remain so that the product is not left empty.
    // Unwrapping it is a separate step.
    MExpression ones = product({ "1", "1" });
    EXPECT_TRUE(ones.dropUnitFactors());
    EXPECT_EQ(ones.childCount(), 1);
    ones.collapseSingleChild();
    EXPECT_EQ(shape(ones), "1");

    // The 1 above a fraction line is no removable unit: without it the quotient would lose its
    // numerator.
    MExpression reciprocal = node(MExpression::Quotient, { MExpression(1), MExpression("x") });
    EXPECT_FALSE(reciprocal.dropUnitFactors());

    // A sum loses one zero per call, so sum(0, x, 0) still holds a zero afterwards and a caller
    // has to repeat the rule until it reports no change. A zero factor or numerator swallows the
    // whole node, and a zero divisor makes it illegal.
    struct Case
    {
        MExpression e;
        bool changed;
        const char* expected;
    } cases[] = {
        { node(MExpression::Sum, { MExpression(0), MExpression("x"), MExpression(0) }), true, "sum(0, 1 x)" },
        { product({ "x", "0" }), true, "0" },
        { node(MExpression::Quotient, { MExpression(0), MExpression("x") }), true, "0" },
        { node(MExpression::Quotient, { MExpression("x"), MExpression(0) }), true, "ILLEGAL" },
        { product({ "x", "y" }), false, "product(1 x, 1 y)" },
    };
    for (Case& c : cases) {
        EXPECT_EQ(c.e.dropZero(), c.changed) << c.expected;
        EXPECT_EQ(shape(c.e), c.expected);
    }
}

TEST(ProductSumRules, EqualBasesAbsoluteValuesAndLogarithms)
{
    // a^x times a^y adds the exponents. The bare a in the next case has no exponent node, and the
    // rule does not take it as a^1.
    MExpression powers = node(MExpression::Product, { MExpression("a^x"), MExpression("a^y") });
    EXPECT_EQ(powers.mergePowerFactors(nullptr), 1);
    // The rule leaves the one-factor product for the next unwrap.
    EXPECT_EQ(shape(powers), "product(power(1 a, sum(1 x, 1 y)))");
    MExpression mixed = node(MExpression::Product, { MExpression("a"), MExpression("a^y") });
    EXPECT_EQ(mixed.mergePowerFactors(nullptr), 0);

    MExpression two = node(MExpression::Product, { absOf("x"), absOf("x") });
    EXPECT_TRUE(two.mergeAbsFactors(801, nullptr));
    EXPECT_EQ(shape(two), "1 x^2");
    // With three equal factors one pair becomes the square and the third keeps its absolute value.
    MExpression three = node(MExpression::Product, { absOf("x"), absOf("x"), absOf("x") });
    EXPECT_TRUE(three.mergeAbsFactors(800, nullptr));
    // Pass 800 finishes with the factored form: the square merges into the leaf.
    EXPECT_EQ(shape(three), "product(1 x^2, k15(1 x))");
    // For an imaginary operand the absolute value must stay under the square: |iy|^2 is y^2,
    // whereas (iy)^2 would be -y^2.
    MExpression imaginary = node(MExpression::Product, { absOf("iy"), absOf("iy") });
    EXPECT_TRUE(imaginary.mergeAbsFactors(800, nullptr));
    EXPECT_EQ(shape(imaginary), "power(k15(i y), 2)");

    // The factor 2 moves into the argument as an exponent, still wrapped in the product it came
    // from. The sum below likewise keeps its node around the single merged logarithm.
    MExpression logProduct = node(MExpression::Product, { MExpression(2), MExpression("log(3,x)") });
    EXPECT_TRUE(logProduct.combineLogarithms());
    EXPECT_EQ(shape(logProduct), "k17(3, power(1 x, product(2)))");
    MExpression logSum("log(3,x)+log(3,y)");
    EXPECT_TRUE(logSum.combineLogarithms());
    EXPECT_EQ(shape(logSum), "sum(k17(3, product(1 x, 1 y)))");
    MExpression otherBases("log(2,x)+log(3,y)");
    EXPECT_FALSE(otherBases.combineLogarithms());
}

TEST(ProductSumRules, QuotientFactorsAndRoots)
{
    MExpression p = node(MExpression::Product, { MExpression("a/b"), MExpression("c/d"), MExpression("e") });
    p.productToQuotient();
    // The closing tidy has merged the leaf factors of (a·c·e)/(b·d).
    EXPECT_EQ(shape(p), "quotient(1 a c e, 1 b d)");

    // Roots of equal index multiply under one root: 2 times 3 gives 6. A lone root has no partner,
    // so the rule reports no change.
    MExpression roots = node(MExpression::Product, { MExpression("sqrt(2)"), MExpression("sqrt(3)") });
    EXPECT_TRUE(roots.mergeRootFactors(800, nullptr));
    EXPECT_EQ(shape(roots), "k16(2, 6)");
    EXPECT_FALSE(MExpression("sqrt(2)").mergeRootFactors(801, nullptr));
}

TEST(ProductSumRules, MergeEqualBaseFactors)
{
    // The leaf 3x is taken apart: its x joins x^2 for the exponent 2 + 1 = 3, and the coefficient
    // 3 stays behind as a factor.
    MExpression p = node(MExpression::Product, { MExpression("x^2"), MExpression("3x") });
    p.combinePowersInProducts(600, nullptr);
    EXPECT_EQ(shape(p), "product(power(1 x, 3), 3)");

    // Adding the exponents would give 0^0 and hide that 0^(-2) has no value, so the result must be
    // illegal.
    MExpression zero = node(MExpression::Product, { MExpression("0^2"), MExpression("0^(-2)") });
    zero.combinePowersInProducts(600, nullptr);
    EXPECT_EQ(zero.kind, MExpression::Illegal);
}

TEST(SimplifyingBuilders, TrivialOperands)
{
    // y holds x as well, which shows that the product and power builders leave equal operands side
    // by side instead of merging them.
    const MExpression x("x"), y("x"), zero(0), one(1);
    using Builder = std::function<MExpression&(MExpression&, const MExpression&, const MExpression&)>;
    struct Case
    {
        Builder build;
        const MExpression& a;
        const MExpression& b;
        const char* expected;
    } cases[] = {
        { MExpression::makeSimpleProduct, x, zero, "0" },
        { MExpression::makeSimpleProduct, one, x, "1 x" },
        { MExpression::makeSimpleProduct, x, y, "product(1 x, 1 x)" },
        { MExpression::makeSimpleProduct, zero, x, "0" },
        { MExpression::makeSimpleSum, x, zero, "1 x" },
        { MExpression::makeSimpleSum, zero, zero, "0" },
        { MExpression::makeSimpleDifference, zero, x, "product(-1, 1 x)" },
        { MExpression::makeSimpleQuotient, x, one, "1 x" },
        { MExpression::makeSimplePower, x, one, "1 x" },
        { MExpression::makeSimplePower, x, x, "power(1 x, 1 x)" },
    };
    for (const Case& c : cases) {
        // Starts with other content, so a builder that failed to replace all of it would show up
        // in the shape.
        MExpression out("junk+1");
        c.build(out, c.a, c.b);
        EXPECT_EQ(shape(out), c.expected);
    }
    MExpression ln;
    MExpression::makeLn(ln, MExpression("x"));
    EXPECT_EQ(shape(ln), "k17(1 e, 1 x)");
}

TEST(SimplifyingBuilders, RaiseDenominatorPower)
{
    // The power moves up with a negated exponent only in the first case. It stays when the
    // numerator contains x too, or when the base is a sum and not x itself.
    struct Case
    {
        const char* input;
        bool changed;
        const char* expected;
    } cases[] = {
        { "3/x^2", true, "product(3, power(1 x, product(-1, 2)))" },
        { "x/x^2", false, "quotient(1 x, power(1 x, 2))" },
        { "3/(x+1)^2", false, "quotient(3, power(sum(1 x, 1), 2))" },
    };
    for (const Case& c : cases) {
        MExpression e(c.input);
        EXPECT_EQ(e.raiseDenominatorPower('x'), c.changed) << c.input;
        EXPECT_EQ(shape(e), c.expected) << c.input;
    }
    // In a leaf denominator only the variable part moves: 5/(2x^3) becomes 5x^(-3) over 2.
    MExpression leafDenominator(MExpression::Quotient, new MExpression(5), new MExpression("2xxx"));
    EXPECT_TRUE(leafDenominator.raiseDenominatorPower('x'));
    EXPECT_EQ(shape(leafDenominator), "quotient(product(5, power(1 x, -3)), 2)");
}

TEST(Restructuring, FlattenExpandAndTidy)
{
    // One call lifts one level: the inner sum's children move up, but the sum nested inside it
    // stays a node.
    MExpression nested = node(MExpression::Sum,
        { MExpression(1),
            node(MExpression::Sum, { MExpression(2), node(MExpression::Sum, { MExpression(3), MExpression(4) }) }) });
    EXPECT_TRUE(nested.flatten());
    EXPECT_EQ(shape(nested), "sum(1, 2, sum(3, 4))");

    // The option stops the cube of a sum from being multiplied out. It does not stop the exponent
    // 1 from being removed, nor x^3 from becoming a leaf, since neither expands a sum.
    MTransformOptions noSums;
    noSums.expandPowersOfSums = 0;
    MExpression cube("(x+1)^3");
    EXPECT_FALSE(cube.powerToProduct(801, &noSums));
    MExpression first("(x+1)^1");
    EXPECT_TRUE(first.powerToProduct(800, &noSums));
    EXPECT_EQ(shape(first), "sum(1 x, 1)");
    MExpression xCube("x^3");
    EXPECT_TRUE(xCube.powerToProduct(801, &noSums));
    EXPECT_EQ(shape(xCube), "1 x^3");

    // The negative exponent swaps the two sides: (a/b)^(-2) is b^2/a^2.
    MExpression quotientPower("(a/b)^(-2)");
    quotientPower.powerOfQuotient(801, nullptr);
    EXPECT_EQ(shape(quotientPower), "quotient(1 b^2, 1 a^2)");

    MTransformOptions terms;
    terms.raiseTermsToPowers = 1;
    // Power and base are built as separate nodes so that the rule sees (2x)^3 and yields 2^3 = 8
    // with x^3. The bare x^3 below stays a power node even with the option on.
    MExpression termPower(MExpression::Power, new MExpression("2x"), new MExpression(3));
    termPower.raiseTermToPower(800, &terms);
    EXPECT_EQ(shape(termPower), "8 x^3");
    MExpression bare("x^3");
    bare.raiseTermToPower(800, &terms);
    EXPECT_EQ(bare.kind, MExpression::Power);

    MExpression tidy("0+x*1+y^1");
    tidy.basicTidy();
    EXPECT_EQ(shape(tidy), "sum(1 x, 1 y)");
    EXPECT_TRUE(MExpression::sameUpToCoefficients(MExpression("3x*sin(x)"), MExpression("5x*sin(x)")));
    // The index comes first, so this is the cube root of 2.
    MExpression cubeRoot;
    MExpression::makeRoot(cubeRoot, MExpression(3), MExpression(2));
    EXPECT_FALSE(cubeRoot.hasOnlySquareRoots());
    EXPECT_TRUE(MExpression("sqrt(2)+sqrt(3)").hasOnlySquareRoots());
}

TEST(Restructuring, CancelAgainst)
{
    // Both operands are changed in place: x^2 is taken out of each, leaving x^3 above and 1 below.
    // The top is simplified before its shape is compared.
    MExpression top("x^5");
    MExpression bottom("x^2");
    EXPECT_TRUE(top.cancelCommonPowers(bottom));
    top.simplify(nullptr);
    EXPECT_EQ(shape(top), "1 x^3");
    EXPECT_EQ(shape(bottom), "1");
}

TEST(CommonFactors, GreatestAndLeast)
{
    struct Case
    {
        const char* a;
        const char* b;
        // True asks for the greatest common factor, false for the least common multiple. x-1 and
        // 1-x differ only in sign and count as common, with the first operand's form as the
        // result.
        bool greatest;
        const char* expected;
    } cases[] = {
        { "6y*x^2", "4x*y^3", true, "2 y x" },
        { "(x+1)^2", "(x+1)^3", true, "power(sum(1 x, 1), 2)" },
        { "x-1", "1-x", true, "sum(1 x, -1)" },
        { "2(x+3)", "5", true, "1" },
        { "x", "x^2", false, "1 x^2" },
        { "4", "6", false, "12" },
    };
    for (const Case& c : cases) {
        MExpression out;
        // The std::string makes this compare characters, not pointers. After simplifying, the
        // result takes gcd(6, 4) = 2 and the lower power of each variable, here y and x.
        if (c.greatest && std::string(c.a) == "6y*x^2") {
            // The leaf path: both operands as single terms.
            MExpression a(c.a), b(c.b);
            a.simplify(nullptr);
            b.simplify(nullptr);
            MExpression::greatestCommonFactor(out, a, b);
        } else if (c.greatest)
            MExpression::greatestCommonFactor(out, MExpression(c.a), MExpression(c.b));
        else
            MExpression::leastCommonMultiple(out, MExpression(c.a), MExpression(c.b));
        EXPECT_EQ(shape(out), c.expected) << c.a << ", " << c.b;
    }
}

TEST(TreeUtilities, ReplaceSplitRound)
{
    MExpression e("6x^2");
    e.simplify(nullptr);
    EXPECT_TRUE(e.replaceAll(MExpression("x"), MExpression("y")));
    // The square becomes two separate y factors, one for each x replaced.
    EXPECT_EQ(shape(e), "product(6, 1 y, 1 y)");
    MExpression units("3x+2");
    // The number 1 does not appear in 3x+2, and the unit exponent of x is not treated as a match.
    EXPECT_FALSE(units.replaceAll(MExpression(1), MExpression("y")));

    // Splits as for an equation with zero: 3x+5 = 0 becomes 3x = -5, so the rest changes sign.
    // Without the variable the first part is 0 and the number keeps its sign; a product such as
    // x(x+1) is refused.
    MExpression with, rest;
    EXPECT_TRUE(MExpression("3x+5").splitByVariable('x', with, rest));
    EXPECT_EQ(shape(with), "3 x");
    EXPECT_EQ(shape(rest), "-5");
    EXPECT_TRUE(MExpression("5").splitByVariable('x', with, rest));
    EXPECT_EQ(shape(with), "0");
    EXPECT_EQ(shape(rest), "5");
    EXPECT_FALSE(MExpression("x*(x+1)").splitByVariable('x', with, rest));

    // The argument is the scale, not the number of digits: 100 keeps two decimals. With 10, 0.25
    // scales to 2.5, which rounds up to 3 and gives 0.3.
    MExpression third("1/3");
    EXPECT_TRUE(third.roundToDecimal(100));
    EXPECT_EQ(shape(third), "0.33");
    MExpression quarter("0.25");
    EXPECT_TRUE(quarter.roundToDecimal(10));
    EXPECT_EQ(shape(quarter), "0.3");
    EXPECT_FALSE(MExpression("x").roundToDecimal(10));

    // pi and e are constants and are passed over, and r comes back without its exponent. An
    // expression with no variable yields the fallback's letter, again to the first power although
    // 3 was given.
    MExpression first;
    MExpression("pi*r^2+e").firstVariable(first, MVariableFactor('x', 1, nullptr));
    EXPECT_EQ(shape(first), "1 r");
    MExpression("5").firstVariable(first, MVariableFactor('t', 3, nullptr));
    EXPECT_EQ(shape(first), "1 t");
}

TEST(TreeUtilities, PerturbNumbers)
{
    // A fixed seed makes the 200 rounds repeatable, which the final check relies on: it expects
    // the unchanged value 5 to turn up at least once.
    zvSrand(77);
    bool sawSelf = false;
    for (int i = 0; i < 200; ++i) {
        MExpression five(5);
        five.perturbNumbers(2, 100, false, false);
        int v = 0;
        ASSERT_TRUE(five.asInteger(v));
        EXPECT_GE(v, 3);
        EXPECT_LE(v, 7);
        sawSelf = sawSelf || v == 5;

        // A decimal moves by up to 2 as well, giving 0.5 to 4.5, and keeps its one decimal place,
        // so ten times the value must be whole up to rounding error.
        MExpression half("2.5");
        half.perturbNumbers(2, 100, false, false);
        double d = 0;
        ASSERT_TRUE(half.evaluate(d, 0, 0));
        EXPECT_GE(d, 0.5 - 1e-9);
        EXPECT_LE(d, 4.5 + 1e-9);
        EXPECT_NEAR(d * 10, std::round(d * 10), 1e-6);

        // With the last flag set, the logarithm's base, the exponent and the root's index have to
        // keep their values; the three paths below lead to these nodes in that order.
        MExpression guarded("log(2,x)+sqrt(3)^4");
        guarded.perturbNumbers(3, 100, false, true);
        EXPECT_EQ(shape(*guarded.childAt(0)->childAt(0)), "2");
        EXPECT_EQ(shape(*guarded.childAt(1)->childAt(1)), "4");
        EXPECT_EQ(shape(*guarded.childAt(1)->childAt(0)->childAt(0)), "2");
    }
    EXPECT_TRUE(sawSelf);
}

} // namespace mexpression_rules_test
