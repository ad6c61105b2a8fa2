/*
 * Checks what an expression tree can answer about itself, from its variables, kinds and numeric
 * properties to its degree, together with some local rewrites and the decisions made for printing.
 * Most cases parse a short text, ask one query and compare the answer with a literal or with the
 * text dump that shape gives. Leaves holding repeated letters are built from terms, because the
 * parser turns a written power into a node. Where a print answer depends on a style field, the
 * test sets that field on the node before asking.
 */
#include "core/model/CString.h"
#include "math/printing/ExpressionPen.h"
#include "math/tree/MExpression.h"
#include "math/numbers/MVariableFactor.h"
#include "math/numbers/MVariableList.h"
#include "tests/math/ExpressionShape.h"

#include <QtGui/QFont>
#include <QtGui/QPen>
#include <gtest/gtest.h>
#include <memory>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace mexpression_queries_test {

using zvtest::shape;

namespace {

// The symbol under which pi sits among a term's variables. It lets a test ask for pi as it would
// for a letter: hasVariable denies it, hasVariableSymbol finds it.
constexpr char kPi = 1;

MExpression tree(const char* text)
{
    // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that returns
    // a value. A text that fails to parse is reported and the test goes on with the bad tree.
    MExpression e(text);
    EXPECT_TRUE(e.isWellFormed()) << text;
    return e;
}

} // namespace

TEST(MExpressionQueries, Variables)
{
    // A variable that occurs twice still counts as one. The result 0 covers both several variables
    // and none; singleVariableOr replaces it by the fallback for none, so "5" gives 't' while
    // "a+b" stays 0.
    EXPECT_EQ(tree("2x+3x").singleVariable(), 'x');
    EXPECT_EQ(tree("2x+y").singleVariable(), 0);
    EXPECT_EQ(tree("pi+1").singleVariable(), 0);
    EXPECT_EQ(tree("e^x").singleVariable(), 'x');
    EXPECT_EQ(tree("5").singleVariableOr('t'), 't');
    EXPECT_EQ(tree("5a").singleVariableOr('t'), 'a');
    EXPECT_EQ(tree("a+b").singleVariableOr('t'), 0);

    // z has coefficient 0 and is not counted, which leaves x and y. With both flags false pi and e
    // count as well, so the next text goes from 1 (r) to 3.
    EXPECT_EQ(tree("x^2y+y^3+0z").countVariables(true, true), 2);
    EXPECT_EQ(tree("pi*r^2+e").countVariables(true, true), 1);
    EXPECT_EQ(tree("pi*r^2+e").countVariables(false, false), 3);

    // Parsed powers are power nodes; exponents inside a leaf come from terms.
    MExpression twoLeaves;
    MExpression::makeSum(MExpression(MTerm("xxy")), twoLeaves, MExpression(MTerm("xxxxx")));
    MVariableList list;
    twoLeaves.collectVariables(list);
    MVariableFactor x('x', 0, nullptr);
    // The collected exponent is the highest found in one leaf, not the total: x has 2 in the first
    // leaf and 5 in the second, and the list holds 5 rather than 7. The 0 in the lookup factor
    // plays no part.
    EXPECT_EQ(list.exponentOf(x), 5);

    // Symbols come in order of appearance, not sorted. Passing false adds e, but pi stays out of
    // the text in both cases.
    EXPECT_STREQ(tree("b+a*pi+e").variablesText(true).data(), "ba");
    EXPECT_STREQ(tree("b+a*pi+e").variablesText(false).data(), "bae");
    int count = 0;
    const std::unique_ptr<char[]> symbols = tree("y*x+x").listVariables(count, true, true);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(symbols[0], 'y');
    EXPECT_EQ(symbols[1], 'x');
    // Without variables the result is a null pointer and count is set back to 0, overwriting the 2
    // left by the call before.
    EXPECT_FALSE(tree("3+4").listVariables(count, true, true));
    EXPECT_EQ(count, 0);

    MTerm product(1);
    MExpression::makeSum(MExpression(MTerm("xyy")), twoLeaves, MExpression(MTerm("0w")));
    // Multiplies the leaves' variables into the term passed in, which therefore has to start at 1.
    // The leaf with coefficient 0 contributes nothing, so w is missing from the product.
    twoLeaves.variableProduct(product, true, true);
    EXPECT_EQ(zvtest::dump(product), "1 x y^2");

    MVariableFactor single;
    ASSERT_TRUE(tree("3t^4+t").singleVariableFactor(single, true, true, true));
    EXPECT_EQ(single.symbol, 't');
    // The factor identifies the variable and has exponent 1, even though the tree contains t^4.
    EXPECT_EQ(single.exponent, 1);
    EXPECT_FALSE(tree("s+t").singleVariableFactor(single, true, true, true));

    EXPECT_TRUE(tree("sin(x)+1").hasVariable('x'));
    EXPECT_FALSE(tree("pi+1").hasVariable(kPi));
    EXPECT_TRUE(tree("pi+1").hasVariableSymbol(kPi));
    EXPECT_TRUE(tree("pi").hasVariables(false));
    EXPECT_FALSE(MExpression(MNumber(2, 1)).hasVariables(false));
    EXPECT_TRUE(MExpression(MNumber(2, 1)).hasVariables(true));
    // What counts is a variable in the exponent itself: in x^2 it is in the base, and in 2^e the
    // exponent is a constant.
    EXPECT_TRUE(tree("2^x").hasVariableInExponent());
    EXPECT_FALSE(tree("x^2").hasVariableInExponent());
    EXPECT_FALSE(tree("2^e").hasVariableInExponent());
    EXPECT_TRUE(tree("x+3i").isImaginary());
    // Counts leaves rather than terms of the sum: the x under the power and the x in the product
    // make 2.
    EXPECT_EQ(tree("x^2+x*y+y").countLeavesWithVariable('x'), 2);
}

TEST(MExpressionQueries, KindsAndShape)
{
    EXPECT_TRUE(tree("abs(x)+1").containsFunction());
    EXPECT_FALSE(tree("lim(x,0,x)+compose(f,g)").containsFunction());
    EXPECT_TRUE(tree("2*lim(x,0,x)").hasBigOperator());
    EXPECT_FALSE(tree("2*sin(x)").hasBigOperator());
    EXPECT_TRUE(tree("x").isLeafOrObject());
    EXPECT_FALSE(tree("x+1").isLeafOrObject());

    MExpression broken("x+1");
    // Clearing turns the child illegal while the root stays a sum. isWellFormed notices this below
    // the root; isValid still answers true.
    broken.childAt(1)->clear();
    EXPECT_FALSE(broken.isWellFormed());
    EXPECT_TRUE(broken.isValid());
    EXPECT_TRUE(tree("x").isWellFormed());

    // The optional fourth argument gives the side. Both -1 and a missing argument mean the limit
    // is not right-sided.
    EXPECT_TRUE(tree("lim(x,0,1/x,1)").isRightSidedLimit());
    EXPECT_FALSE(tree("lim(x,0,1/x,-1)").isRightSidedLimit());
    EXPECT_FALSE(tree("lim(x,0,1/x)").isRightSidedLimit());

    MExpression found;
    // With the last argument true, a match must contain a variable, so sin(2) is passed over. With
    // false the first sine in reading order wins. In the dump, k20 is the kind number of Sin.
    ASSERT_TRUE(tree("sin(2)+sin(x)").findKind(MExpression::Sin, found, true));
    EXPECT_EQ(shape(found), "k20(1 x)");
    ASSERT_TRUE(tree("sin(2)+sin(x)").findKind(MExpression::Sin, found, false));
    EXPECT_EQ(shape(found), "k20(2)");
    EXPECT_FALSE(tree("sin(2)").findKind(MExpression::Sin, found, true));
    // When the match is the base of a power, the whole power is returned, not the bare sine.
    ASSERT_TRUE(tree("1+sin(x)^2").findKindOrPowerOfKind(MExpression::Sin, found));
    EXPECT_EQ(shape(found), "power(k20(1 x), 2)");
    EXPECT_TRUE(tree("x*cot(x)").hasTrigFunction());
    EXPECT_FALSE(tree("x*asin(x)").hasTrigFunction());
    EXPECT_TRUE(tree("2*(x+1)").containsNodeKind(MExpression::Sum));
    EXPECT_TRUE(tree("2*(x+1)").containsKind(MExpression::Sum));
    EXPECT_FALSE(tree("2*(x+1)").containsKind(MExpression::Quotient));

    EXPECT_TRUE(tree("3x^2+sin(x)").containsSubexpression(tree("sin(x)")));
    EXPECT_TRUE(tree("3x^2y").containsSubexpression(tree("x")));
    EXPECT_FALSE(tree("3x^2+1").containsSubexpression(tree("y")));

    MExpression withFunctions("sin(x)*abs(log(2,x))+2^cos(x)");
    MExpressionList list;
    // The nodes arrive in reading order, including the one inside an exponent. The log within abs
    // is not in the list, hence 3 entries and not 4.
    withFunctions.collectFunctionNodes(list);
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list[0]->kind, MExpression::Sin);
    EXPECT_EQ(list[1]->kind, MExpression::Abs);
    EXPECT_EQ(list[2]->kind, MExpression::Cos);
}

TEST(MExpressionQueries, NumberTests)
{
    int n = 0;
    ASSERT_TRUE(tree("7").asInteger(n));
    EXPECT_EQ(n, 7);
    // Refused are a number with a pi or i factor, a decimal, a variable and a quotient, so
    // asInteger accepts a leaf like 7 but does not evaluate 3/4.
    for (const char* text : { "7pi", "7i", "3.5", "x", "3/4" })
        EXPECT_FALSE(tree(text).asInteger(n)) << text;
    EXPECT_TRUE(tree("-4").isInteger());
    EXPECT_TRUE(tree("2.5").isDecimalConstant());
    EXPECT_FALSE(tree("2").isDecimalConstant());

    EXPECT_TRUE(tree("pi/2").isFractionOfConstants());
    EXPECT_FALSE(tree("pi/2").isFractionOfNumbers());
    EXPECT_TRUE(tree("3/4").isFractionOfNumbers());
    // A leading minus is allowed in front of the fraction, but another factor such as 2 is not.
    EXPECT_TRUE(tree("-(3/4)").isConstantFraction());
    EXPECT_FALSE(tree("2*(3/4)").isConstantFraction());

    EXPECT_TRUE(tree("-1").isLeafEqualTo(-1));
    EXPECT_FALSE(tree("-1x").isLeafEqualTo(-1));
    // Coefficient and exponent must both be 1. The first flag admits i and the second e; pi is
    // refused even with both set.
    EXPECT_TRUE(tree("x").isSingleVariable(false, false));
    EXPECT_FALSE(tree("2x").isSingleVariable(false, false));
    EXPECT_FALSE(tree("x^2").isSingleVariable(false, false));
    EXPECT_FALSE(tree("pi").isSingleVariable(true, true));
    EXPECT_FALSE(tree("e").isSingleVariable(false, false));
    EXPECT_TRUE(tree("e").isSingleVariable(false, true));
    EXPECT_TRUE(tree("i").isSingleVariable(true, false));
    EXPECT_FALSE(tree("i").isSingleVariable(false, false));

    EXPECT_TRUE(tree("x^(-2)").hasNegativeExponent());
    // The exponent is evaluated: 1-3 gives -2, although no minus sign leads it.
    EXPECT_TRUE(tree("x^(1-3)").hasNegativeExponent());
    EXPECT_FALSE(tree("x^2").hasNegativeExponent());

    // True means that the form guarantees a value of at least 0; false means no such guarantee,
    // not that the value is negative. For example, log(2,8) is 3, log(2,0.5) is -1, and x^3
    // depends on x.
    struct Sign
    {
        const char* text;
        bool nonNegative;
    } signs[] = {
        { "x^2", true },
        { "x^3", false },
        { "(x-3)^2", true },
        { "sqrt(x)", true },
        { "root(3,x)", false },
        { "sqrt(x^2)", true },
        { "abs(x)-0", true },
        { "abs(x)*2", true },
        { "log(2,8)", true },
        { "log(2,0.5)", false },
        { "floor(x^2)", true },
        { "-x^2", false },
        { "sin(x)", false },
        { "2x^2y^4", true },
        { "comb(5,2)", true },
    };
    for (const Sign& s : signs)
        EXPECT_EQ(tree(s.text).isNonNegative(), s.nonNegative) << s.text;

    // Numbers are judged by value in a quotient, so 6/3 passes and 7/2 fails. A decimal factor
    // spoils a product even when the result is whole: 2.5*2 is 5 but gives false. A factorial
    // passes even though x alone does not.
    struct Whole
    {
        const char* text;
        bool integerValued;
    } wholes[] = {
        { "3+4*2", true },
        { "2^3", true },
        { "6/3", true },
        { "7/2", false },
        { "factorial(x)", true },
        { "x", false },
        { "2.5*2", false },
        { "log(2,8)", true },
    };
    for (const Whole& w : wholes)
        EXPECT_EQ(tree(w.text).isIntegerValued(), w.integerValued) << w.text;

    // The flag decides whether pi is tolerated. A plain variable does not make an expression
    // irrational.
    EXPECT_TRUE(tree("3/4+x").isRational(false));
    EXPECT_FALSE(tree("pi+1").isRational(false));
    EXPECT_FALSE(tree("sqrt(2)").isRational(false));
    EXPECT_TRUE(tree("pi+1").isRational(true));

    ASSERT_TRUE(tree("6/4").coefficientAsInteger(n) == false);
    ASSERT_TRUE(tree("-12x").coefficientAsInteger(n));
    EXPECT_EQ(n, -12);

    // Looks at the first factor of a product or at the numerator of a quotient. A sum is not
    // entered, so -2x+3 gives false.
    EXPECT_TRUE(tree("(-2x)*y").hasNegativeLeadingFactor());
    EXPECT_FALSE(tree("-2x+3").hasNegativeLeadingFactor());
    EXPECT_TRUE(tree("(-3)/4").hasNegativeLeadingFactor());
    EXPECT_TRUE(tree("x*y").hasMonicLeadingFactor());
    EXPECT_FALSE(tree("2x*y").hasMonicLeadingFactor());
    // A bare number 1 in front does not count as monic; the leading factor needs a variable with
    // coefficient 1.
    EXPECT_FALSE(tree("1*y").hasMonicLeadingFactor());
    MExpression negated("2x*y+1");
    // Flips the sign of the first leaf alone. The following + 1 keeps its sign, so this does not
    // negate the whole sum.
    EXPECT_TRUE(negated.negateLeadingLeaf());
    EXPECT_EQ(shape(negated), "sum(product(-2 x, 1 y), 1)");
}

TEST(MExpressionQueries, DegreeAccessorsAndLocalRewrites)
{
    // Products add degrees, sums take the largest and whole powers multiply, so x^2*y^3 gives 5
    // and (x+1)^2 gives 2. The result -1 marks something that is not a polynomial, such as sin(x)
    // or 1/x. Unless replaced, pi counts as a variable: pi*x^2 has degree 3, and 2 with the flag.
    struct Case
    {
        const char* text;
        bool replacePi;
        int degree;
    } degrees[] = {
        { "x^2*y^3", false, 5 },
        { "(x^3+1)/2", false, 3 },
        { "sin(x)", false, -1 },
        { "7", false, 0 },
        { "pi*x^2", false, 3 },
        { "pi*x^2", true, 2 },
        { "(x+1)^2", false, 2 },
        { "1/x", false, -1 },
        { "x^2+sqrt(2)*x", false, 2 },
    };
    for (const Case& c : degrees)
        EXPECT_EQ(MExpression::degree(tree(c.text), c.replacePi, false), c.degree) << c.text;
    EXPECT_EQ(MExpression::degree(tree("e*x"), false, true), 1);

    MExpression out("untouched");
    // On failure the output expression keeps its old content. The word was parsed as a product of
    // single letters, which is why the dump lists them apart.
    EXPECT_FALSE(tree("x+1").denominator(out));
    EXPECT_EQ(shape(out), "1 u n t o u c h e d");
    ASSERT_TRUE(tree("x/(y+1)").denominator(out));
    EXPECT_EQ(shape(out), "sum(1 y, 1)");
    EXPECT_EQ(shape(tree("a+b+c").child(out, 2)), "1 c");
    // Valid indices here are 0 to 2; one past the end yields zero.
    EXPECT_EQ(shape(tree("a+b+c").child(out, 3)), "0");

    MExpression polynomial;
    MExpression::makeSum(MExpression(MTerm("6xxx")), polynomial, MExpression(MTerm("4xx")));
    // Each summand is divided in turn: 6x^3 / 2x^2 = 3x and 4x^2 / 2x^2 = 2. The call fails if one
    // summand lacks the variable, as the 1 in x+1 does.
    ASSERT_TRUE(polynomial.divideByTerm(MTerm("2xx"), out));
    EXPECT_EQ(shape(out), "sum(3 x, 2)");
    EXPECT_FALSE(tree("x+1").divideByTerm(MTerm("x"), out));
    EXPECT_FALSE(tree("sin(x)").divideByTerm(MTerm("x"), out));

    EXPECT_EQ(shape(tree("x^2+1").substituteSingleVariable(out, tree("y+1"))), "sum(power(sum(1 y, 1), 2), 1)");
    // With two different variables there is no single one to replace, and the result is 0. The
    // next line shows the same when both sit in one leaf.
    EXPECT_EQ(shape(tree("x*y").substituteSingleVariable(out, tree("2"))), "0");
    EXPECT_EQ(shape(MExpression(MTerm("3xxy")).substituteSingleVariable(out, tree("2"))), "0");
    MExpression leafWithPowers(MTerm("3xxz"));
    leafWithPowers.substitute('x', tree("t+1"));
    // A leaf cannot hold a sum, so replacing x splits it: the remaining 3z stays a leaf and x^2
    // becomes a power node over t+1.
    EXPECT_EQ(shape(leafWithPowers), "product(3 z, power(sum(1 t, 1), 2))");

    EXPECT_EQ(tree("3*x^2").maxDigits(), 1);
    // The decimal point is not counted: 123.45 has 5 digits. The unwritten coefficient of -x
    // counts as 0.
    EXPECT_EQ(tree("x+123.45").maxDigits(), 5);
    EXPECT_EQ(tree("-x").maxDigits(), 0);

    // A power of a sum counts once per repetition, but a power of a single variable is one factor.
    EXPECT_EQ(tree("(x+1)^3").factorCount(), 3);
    EXPECT_EQ(tree("x^3").factorCount(), 1);
    EXPECT_EQ(tree("x+1").factorCount(), 1);
}

TEST(MExpressionQueries, PowerExtraction)
{
    MExpression denominator("y*(x+1)^3");
    const MExpression base("x+1");
    // The caller owns the result. The whole third power is removed although exponent 2 was asked
    // for, and a 1 is left in its place so that the product keeps both factors.
    std::unique_ptr<MExpression> found(MExpression::extractPower(denominator, base, MExpression(2)));
    ASSERT_TRUE(found);
    EXPECT_EQ(shape(*found), "power(sum(1 x, 1), 3)");
    EXPECT_EQ(shape(denominator), "product(1 y, 1)");

    MExpression leafTree(MTerm("5xxxy"));
    // Here the power is inside the term: x^3 is taken out of the leaf itself and 5y remains.
    found.reset(MExpression::extractPower(leafTree, MExpression("x"), MExpression(1)));
    ASSERT_TRUE(found);
    EXPECT_EQ(shape(*found), "power(1 x, 3)");
    EXPECT_EQ(zvtest::dump(leafTree.term), "5 y");

    MExpression untouched("z^2");
    EXPECT_EQ(MExpression::extractPower(untouched, MExpression("x"), MExpression(1)), nullptr);

    // A fractional numerator exponent does not cancel against a whole one.
    EXPECT_FALSE(powerCancellationAllowed(MExpression("1/2"), MExpression(2)));
    EXPECT_TRUE(powerCancellationAllowed(MExpression("1/2"), MExpression("1/2")));
    EXPECT_TRUE(powerCancellationAllowed(MExpression(1), MExpression(2)));
    EXPECT_TRUE(powerCancellationAllowed(MExpression("n"), MExpression(2)));
    MExpression halfPower("x^2");
    // extractPower keeps to the cancellation rule as well: for exponent 1/2 against x^2 it returns
    // null and leaves the tree as it was.
    EXPECT_EQ(MExpression::extractPower(halfPower, MExpression("x"), MExpression("1/2")), nullptr);
    EXPECT_EQ(shape(halfPower), "power(1 x, 2)");
}

TEST(MExpressionQueries, FlatnessAndTextCapability)
{
    MExpression quotient("x/2");
    EXPECT_FALSE(quotient.isFlat());
    // A parsed quotient starts out stacked and so takes more than one line; the inline style makes
    // it flat.
    quotient.quotientStyle = MExpression::QuotientInline;
    EXPECT_TRUE(quotient.isFlat());
    EXPECT_FALSE(tree("x^2").isFlat());
    EXPECT_TRUE(MExpression(MTerm("3xx")).isFlat());
    EXPECT_TRUE(tree("2*sin(x+1)").isFlat());
    EXPECT_FALSE(tree("2*asin(x)").isFlat());

    EXPECT_TRUE(tree("x/2+sin(x)").canWriteText(0));
    EXPECT_TRUE(tree("x/2+sin(x)").canWriteText(1));
    MExpression broken("x+1");
    broken.childAt(0)->clear();
    EXPECT_FALSE(broken.canWriteText(0));
}

// ---------------------------------------------------------------- print decisions

TEST(MExpressionPrint, StackedFractionsAndBaseBrackets)
{
    MExpression q("3/4");
    q.quotientStyle = MExpression::QuotientStackedLeaves;
    EXPECT_TRUE(q.isStackedFraction());
    // Two leaves alone are not enough for the leaves-only style: this numerator is refused, unlike
    // the plain 3 of 3/4.
    MExpression mixed(MExpression::Quotient, new MExpression(MNumber(3, 2, 1, 0)), new MExpression(3));
    mixed.quotientStyle = MExpression::QuotientStackedLeaves;
    EXPECT_FALSE(mixed.isStackedFraction());
    MExpression compound("(x+1)/2");
    compound.quotientStyle = MExpression::QuotientStackedLeaves;
    EXPECT_FALSE(compound.isStackedFraction());
    compound.quotientStyle = MExpression::QuotientStacked;
    EXPECT_TRUE(compound.isStackedFraction());
    compound.quotientStyle = MExpression::QuotientInline;
    EXPECT_FALSE(compound.isStackedFraction());

    // Brackets are needed where the exponent could seem to cover just part of the base: a sum, a
    // sign, a coefficient, a function or another power. Single symbols and plain numbers need
    // none, and abs and floor bring their own delimiters.
    struct Case
    {
        const char* power;
        bool brackets;
    } bases[] = {
        { "(x+1)^2", true },
        { "x^2", false },
        { "5^2", false },
        { "e^x", false },
        { "i^2", false },
        { "(-5)^2", true },
        { "(2x)^2", true },
        { "(pi)^2", false },
        { "(2i)^2", true },
        { "abs(x)^2", false },
        { "floor(x)^2", false },
        { "sin(x)^2", true },
        { "(x^2)^3", true },
    };
    for (const Case& c : bases) {
        const MExpression p(c.power);
        // Guards the next line, which takes child 0 to be the base.
        ASSERT_EQ(p.kind, MExpression::Power) << c.power;
        EXPECT_EQ(p.childAt(0)->baseNeedsBrackets(), c.brackets) << c.power;
    }
}

TEST(MExpressionPrint, FactorParentheses)
{
    struct Case
    {
        const char* factor;
        int first;
        int signOmitted;
        int style;
        int negativeStyle;
        bool parentheses;
    } cases[] = {
        { "x+1", 0, 0, 201, 302, true },
        { "compose(f,g)", 1, 0, 201, 302, true },
        { "x", 0, 0, 201, 302, false },
        { "x", 0, 0, 203, 302, true },
        { "sin(x)^2", 0, 0, 203, 302, true },
        { "x^2", 0, 0, 203, 302, true },
        { "(x+1)^2", 0, 0, 203, 302, false },
        { "(-3)/4", 0, 0, 201, 301, true },
        { "(-3)/4", 1, 1, 201, 301, false },
        { "(-3)/4", 0, 0, 201, 302, false },
        { "3/4", 0, 0, 201, 301, false },
    };
    for (const Case& c : cases) {
        MExpression f(c.factor);
        // This style is read from the node, whereas the product style is an argument. With 301 the
        // factor (-3)/4 gets parentheses unless it comes first with its sign omitted; with 302 it
        // gets none.
        f.negativeStyle = c.negativeStyle;
        EXPECT_EQ(f.needsParentheses(c.first, c.signOmitted, c.style), c.parentheses) << c.factor << " " << c.style;
    }
}

TEST(MExpressionPrint, ProductSigns)
{
    // A sign is required where two factors would run together, as 2 and 3 would read as 23. The
    // order matters: 2 before x needs none, but x^2 before 3 does. The unit column changes the row
    // for -1, which drops the sign when unit is 1.
    struct Case
    {
        const char* left;
        const char* right;
        int index;
        int unit;
        bool sign;
    } cases[] = {
        { "2", "x", 0, 0, false }, // a constant before coefficient 1
        { "2", "3", 0, 0, true }, { "x", "y", 0, 0, true },
        { "2", "x+1", 0, 0, false }, // a leaf before a sum passes every rule
        { "3", "x^2", 0, 0, false }, // a leaf before a power of a single variable
        { "2", "sin(x)^2", 0, 0, false }, { "sin(x)", "sin(y)", 0, 0, false }, { "sin(x)", "y", 0, 0, true },
        { "x^2", "y^2", 0, 0, false }, { "x^2", "3", 0, 0, true }, { "x/2", "x+1", 0, 0, false },
        { "x/2", "y", 0, 0, true }, { "(x+1)", "(x+2)^2", 0, 0, false }, { "(x+1)", "3", 0, 0, true },
        { "(x+1)", "y", 0, 0, false }, { "abs(x)", "abs(y)", 0, 0, true }, { "sqrt(2)", "sqrt(3)", 0, 0, true },
        { "factorial(3)", "factorial(2)", 0, 0, false }, { "factorial(3)", "x+1", 0, 0, true },
        { "comb(5,2)", "x+1", 0, 0, true }, { "log(2,x)", "y", 0, 0, true }, { "floor(x)", "y", 0, 0, true },
        { "-1", "x^2*y", 0, 1, false }, { "-1", "x^2*y", 0, 0, true },
        { "x", "dx", 0, 0, true }, // only the calculus edition drops this sign
    };
    for (const Case& c : cases) {
        const MExpression left(c.left), right(c.right);
        MExpression product;
        // The query takes the enclosing product as well as the two neighbours, so each row builds
        // a real node.
        MExpression::makeProduct(left, product, right);
        MExpression scratch;
        EXPECT_EQ(MExpression::needsProductSign(product, left, right, c.index, c.unit, scratch), c.sign)
            << c.left << " . " << c.right;
    }
}

TEST(MExpressionPrint, ExpressionPen)
{
    struct Case
    {
        int pixels;
        int width;
    } cases[] = { { 48, 2 }, { 240, 10 }, { 23, 0 }, { 24, 1 } };
    // The widths match the pixel size divided by 24 and rounded down: 48 gives 2, 23 gives 0. Qt
    // draws a pen of width 0 one pixel wide, so small fonts still get a visible line. Flat caps
    // and miter joins differ from Qt's defaults and must be set explicitly.
    for (const Case& c : cases) {
        QFont font;
        font.setPixelSize(c.pixels);
        QPen pen;
        makeExpressionPen(pen, font, QColor(200, 0, 0));
        EXPECT_EQ(pen.width(), c.width) << c.pixels;
        EXPECT_EQ(pen.color(), QColor(200, 0, 0));
        EXPECT_EQ(pen.capStyle(), Qt::FlatCap);
        EXPECT_EQ(pen.joinStyle(), Qt::MiterJoin);
    }
}

} // namespace mexpression_queries_test
