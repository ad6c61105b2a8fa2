/*
 * Checks how quotients are cancelled, reduced, split, merged and turned into other number forms.
 * Most tests parse a small fraction, run one rule directly on its root and compare the result, so
 * the intermediate form a rule leaves behind is part of what is fixed here. Shapes are compared
 * where leftover ones and leaf coefficients matter, and plain text where the arrangement is
 * enough. Cancelling and coefficient reduction are separate steps: the first leaves 6xx over 4x
 * alone and the second reduces it. The last test runs the whole transform and fixes the canonical
 * form that comes out.
 */
#include "core/model/CString.h"
#include "core/util/RandomHelpers.h"
#include "math/tree/MExpression.h"
#include "math/tree/MTransformOptions.h"
#include "math/numbers/MVariableFactor.h"
#include "tests/math/ExpressionShape.h"

#include <gtest/gtest.h>

#include <string>

using zvtest::shape;
using zvtest::text;

// Cancellation works on the factors as the tree holds them; the caller tidies the ones.
TEST(QuotientCancellation, CancelsWhatMustCancelAndNothingElse)
{
    // A cancelled factor leaves a 1 in its place, which is why both products in the (x+2) row keep
    // two entries. Opposite sums cancel to -1, and 0/0 turns illegal. Powers of one base subtract
    // their exponents: 3x - x leaves 2^(2x) upstairs, and x - (x+3) leaves 2^3 downstairs. Powers
    // of a sum with plain number exponents, such as 5 and 2, are left as they are.
    struct Case
    {
        const char* input;
        const char* expected; // shape after cancelQuotient, before any tidy
    } cases[] = {
        { "(x+1)/(x+1)", "1" },
        { "(x-1)/(1-x)", "-1" },
        { "(x-x)/(x-x)", "ILLEGAL" },
        { "((x+1)(x+2))/((x+2)(x+3))", "quotient(product(sum(1 x, 1), 1), product(1, sum(1 x, 3)))" },
        { "((a+1)(b+1))/((a+1)(b+1))", "1" },
        { "(2^(x+3))/(2^x)", "quotient(power(2, 3), 1)" },
        { "(2^x)/(2^(x+3))", "quotient(1, power(2, 3))" },
        { "(2^(3x))/(2^x)", "quotient(power(2, 2 x), 1)" },
        // a summed exponent has no sign, so it stays upstairs
        { "(x^a)/(x^b)", "quotient(power(1 x, sum(1 a, -1 b)), 1)" },
        { "((x+1)^5)/((x+1)^2)", "quotient(power(sum(1 x, 1), 5), power(sum(1 x, 1), 2))" },
        { "(2sqrt(6))/(x*sqrt(2))", "quotient(product(2, k16(2, 3)), product(1 x, k16(2, 1)))" },
        // must not cancel
        { "(x+1)/(x+2)", "quotient(sum(1 x, 1), sum(1 x, 2))" },
        { "(x+1)/(x-1)", "quotient(sum(1 x, 1), sum(1 x, -1))" },
        { "(x(x+1))/(x+2)", "quotient(product(1 x, sum(1 x, 1)), sum(1 x, 2))" },
        { "(6xx)/(4x)", "quotient(6 x x, 4 x)" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        MExpression e(c.input);
        e.cancelQuotient(nullptr);
        EXPECT_EQ(shape(e), c.expected) << text(e);
    }
}

TEST(QuotientCancellation, KeepQuotientFactorsLeavesCompoundSidesAlone)
{
    MTransformOptions options;
    // Without this option the same input collapses to 1, as the first row of the table above
    // shows.
    options.keepQuotientFactors = 1;
    MExpression e("(x+1)/(x+1)");
    const std::string before = shape(e);
    e.cancelQuotient(&options);
    EXPECT_EQ(shape(e), before);
}

TEST(QuotientCancellation, LeafFactorsReduceLikeNumbers)
{
    // The numbers are divided by their common factor and shared variables drop out: 6 and 9 become
    // 2 and 3, and the x on both sides goes. In the last row x is a term of the numerator's sum
    // and not a factor of it, so nothing may be reduced.
    struct Case
    {
        const char* input;
        bool reduced;
        const char* expected;
    } cases[] = {
        { "(6xx)/(4x)", true, "quotient(3 x, 2)" },
        { "(6x(x+1))/(9xy)", true, "quotient(product(2, sum(1 x, 1)), 3 y)" },
        { "(x+1)/(2x)", false, "quotient(sum(1 x, 1), 2 x)" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        MExpression e(c.input);
        EXPECT_EQ(e.tidyQuotientCoefficients(), c.reduced);
        EXPECT_EQ(shape(e), c.expected) << text(e);
    }
}

TEST(QuotientRules, DivisionMovesAround)
{
    struct Case
    {
        const char* input;
        // A plain function pointer is enough because the lambdas capture nothing. Some of them
        // return a constant true to fit this signature.
        bool (*rule)(MExpression&);
        const char* expected;
    } cases[] = {
        { "(6x+4)/2", [](MExpression& e) { return e.splitOverLeafDenominator(nullptr); }, "3x + 2" },
        { "(6x+4)/2", [](MExpression& e) { return e.divideOutQuotient(nullptr); }, "3x + 2" },
        { "(x+1)/(x+2)", [](MExpression& e) { return e.splitOverLeafDenominator(nullptr); }, "(x + 1) / (x + 2)" },
        { "(x+y)/z", [](MExpression& e) { return e.splitQuotientOverSum(600); }, "(x / z) + (y / z)" },
        { "a/(b/c)",
            [](MExpression& e) {
                // Dividing by b/c becomes multiplying by its inverse c/b, and the product is not
                // merged into one fraction.
                e.invertDenominatorQuotient(0, nullptr);
                return true;
            },
            "a (c / b)" },
        { "(a/b)/c",
            [](MExpression& e) {
                e.mergeNumeratorQuotient(0, nullptr);
                return true;
            },
            "a / (b * c)" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        MExpression e(c.input);
        // The flag is dropped, so a rule that does not apply, as with the denominator x+2, is
        // recognised by its unchanged text.
        c.rule(e);
        EXPECT_EQ(text(e), c.expected);
    }
}

TEST(QuotientRules, FractionCoefficientsBecomeQuotients)
{
    // The terms are built directly, so the fraction sits inside the leaf's coefficient instead of
    // being parsed as a division. An imaginary coefficient is split further: 2/3 times i becomes
    // the product of 2 and i over 3.
    struct Case
    {
        MTerm term;
        const char* expected;
    } cases[] = {
        { MTerm(MNumber(3, 4, 0, 0), MVariableFactor('x', 1, nullptr)), "quotient(3 x, 4)" },
        { MTerm(MNumber(-5, 2, 0, 0)), "quotient(-5, 2)" },
        { MTerm(MNumber(2, 3, 0, 1)), "quotient(product(2, i), 3)" },
        { MTerm(MNumber(7)), "7" },
    };
    for (const Case& c : cases) {
        MExpression e(c.term);
        e.fractionNumbersToQuotients();
        EXPECT_EQ(shape(e), c.expected);
    }
}

TEST(QuotientRules, AddTwoFractionsOverTheSharedDenominator)
{
    MExpression e("1/(2x) + 1/(3x)");
    ASSERT_TRUE(e.addTwoFractions(nullptr));
    ASSERT_EQ(e.kind, MExpression::Quotient) << text(e);
    // The denominators share x, so each numerator is multiplied just by the other's number, 3 and
    // 2, and the common denominator is 2x * 3. Nothing is multiplied out yet.
    EXPECT_EQ(text(e), "((1 * 3) + (1 * 2)) / (2x * 3)");
    // The root is a quotient now and no longer a sum of two fractions, so a second call has to
    // refuse.
    EXPECT_FALSE(e.addTwoFractions(nullptr));
    MExpression single("1/x + 2");
    EXPECT_FALSE(single.addTwoFractions(nullptr));
}

TEST(QuotientRules, MixedNumbersAndConstantLeaves)
{
    zvSrand(7);
    // At 100 and 0 percent the outcome is fixed in spite of the random choice. 7/2 splits into 3
    // and 1/2, 2/7 has no whole part and stays, and the 9/4 row shows that fractions below the
    // root are reached too.
    struct Case
    {
        const char* input;
        int percent;
        const char* expected;
    } cases[] = {
        { "7/2", 100, "3 1/2" },
        { "-7/2", 100, "-3 1/2" },
        { "2/7", 100, "quotient(2, 7)" },
        { "7/x", 100, "quotient(7, 1 x)" },
        { "7/2", 0, "quotient(7, 2)" },
        { "x + 9/4", 100, "sum(1 x, 2 1/4)" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        MExpression e(c.input);
        MExpression::toMixedNumbersRandomly(e, c.percent);
        EXPECT_EQ(shape(e), c.expected);
    }
    // A quotient of decimals is worked out, 2.5/0.5 giving 5, while 3/4 of exact integers must
    // remain a quotient.
    MExpression decimal("2.5/0.5");
    decimal.evaluateDecimalQuotient();
    EXPECT_TRUE(decimal.isLeafEqualTo(5));
    MExpression exact("3/4");
    exact.evaluateDecimalQuotient();
    EXPECT_EQ(exact.kind, MExpression::Quotient);
}

// Sides that share no factor skip the factoring in a copy; the canonical form is the one the
// factoring gave, signs included, and sides that share one still cancel.
TEST(QuotientRules, CanonicalFormWhetherOrNotTheSidesShareAFactor)
{
    // The sign rows show where a minus ends up: -4*(5-x) is -20 + 4x, and the result carries the
    // minus in the numerator over 20 - 4x. In the row with 6x+12 both sides share 2(x+2), which
    // leaves x over 3.
    const struct
    {
        const char* input;
        const char* expected;
    } cases[] = {
        { "(2*x+1)^3/4", "(8xxx + 12xx + 6x + 1) / 4" },
        { "3*(x-2)^2+1/(2*x)", "(6xxx - 24xx + 24x + 1) / 2x" },
        { "5/(x+3)-2/x", "(3x - 6) / (xx + 3x)" },
        { "x/(-4*(5-x))", "-x / (20 - 4x)" },
        { "x^2/(-4*(5-x))", "-xx / (20 - 4x)" },
        { "(x^2-1)/(x+1)", "x - 1" },
        { "(2*x^2+4*x)/(6*x+12)", "x / 3" },
        { "(x^2+2*x+1)/((x+1)*(x-1))", "(x + 1) / (x - 1)" },
    };
    for (const auto& c : cases) {
        MExpression e(c.input);
        e.transform(600, nullptr);
        CString out;
        e.toInputText(out);
        EXPECT_EQ(std::string(out.data()), c.expected) << c.input;
    }
}
