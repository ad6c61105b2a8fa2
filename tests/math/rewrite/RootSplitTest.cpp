// Perfect powers leaving roots: the split itself, both normal forms, powers of roots and
// the rationalised denominators that rely on the split.
#include "core/util/RandomHelpers.h"
#include "math/tree/MExpression.h"
#include "math/numbers/MTerm.h"
#include "math/tree/MTransformOptions.h"
#include "tests/math/ExpressionShape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace root_split_test {

using zvtest::shape;
using zvtest::text;

namespace {

// One table row: input text to parse and the exact text expected after a transform. Rows are
// compared as strings, so an equal value written in another order or form still fails.
struct Case
{
    const char* input;
    const char* expected; // input-language text
};

// Parses the input, transforms the tree in place with the given mode and prints it. The options
// pointer is handed on as it is, null included.
std::string transformed(const char* input, int mode, MTransformOptions* options = nullptr)
{
    MExpression e(input);
    e.transform(mode, options);
    return text(e);
}

// The canonical text of a part, so a table does not depend on how the part was assembled.
std::string canonical(const MExpression& part)
{
    // transform rewrites its object, so the work is done on a copy and the caller can still print
    // the untouched part with shape when a check fails.
    MExpression copy(part);
    copy.transform(600, nullptr);
    return text(copy);
}

// Gives the value at a point, or false when evaluation fails or yields an infinity or NaN. Callers
// read false as the expression having no usable value there.
bool valueAt(const MExpression& e, double x, double y, double& out)
{
    MExpression bound(e);
    // evaluate binds a single variable, here x, so y has to be replaced by its number first, on
    // the copy.
    if (bound.hasVariable('y'))
        bound.substitute('y', MExpression(y));
    return bound.evaluate(out, 'x', x) && std::isfinite(out);
}

} // namespace

TEST(RootSplit, RadicandParts)
{
    struct SplitCase
    {
        const char* radicand;
        int n;
        bool absOnEvenRoots;
        const char* out;
        const char* in;
    };
    // In each row Out^n times In equals the radicand, up to the absolute values. 12 is 2^2 * 3,
    // -16 is (-2)^3 * 2, and -4 is (2i)^2 * 1. With index 4 the sign stays inside: -32 is 2^4 *
    // -2. For (x+1)^7 and index 3, 7 = 2*3 + 1, so the square leaves and one factor remains.
    const SplitCase cases[] = {
        { "12", 2, true, "2", "3" },
        { "-16", 3, true, "-2", "2" },
        { "-4", 2, true, "2i", "1" },
        { "-32", 4, true, "2", "-2" },
        { "xxx", 2, true, "abs(x)", "x" },
        { "xxx", 2, false, "x", "x" },
        { "8xxyyy", 2, true, "2 * abs(x) * abs(y)", "2y" },
        { "(x+1)^3", 2, true, "abs((x + 1))", "x + 1" },
        { "(x+1)^3", 2, false, "x + 1", "x + 1" },
        { "(x+1)^7", 3, true, "xx + 2x + 1", "x + 1" },
        { "(x+1)^2", 3, true, "1", "xx + 2x + 1" },
        // A product is split factor by factor, the parts collected in factor order.
        { "9y(x+1)^2", 2, true, "3 * abs((x + 1))", "y" },
        // Nothing to take out: Out is 1 and In the whole radicand.
        { "3x", 2, true, "1", "3x" },
        { "x+1", 2, true, "1", "x + 1" },
        { "3", 3, true, "1", "3" },
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(std::string(c.radicand) + " index " + std::to_string(c.n));
        MTransformOptions options;
        // With the option on, an even root of xx gives abs(x), which holds for either sign of x;
        // with it off the plain x is expected. Odd indices need no absolute value, as the (x+1)^7
        // row shows.
        options.absOnEvenRoots = c.absOnEvenRoots ? 1 : 0;
        MExpression out, in;
        MExpression::splitRadicand(MExpression(c.radicand), c.n, out, in, &options);
        EXPECT_EQ(canonical(out), c.out) << shape(out);
        EXPECT_EQ(canonical(in), c.in) << shape(in);
    }
    // A negative exponent stays inside whole rather than being lost to a zero quotient.
    MExpression out, in;
    MExpression::splitRadicand(MExpression("(x+1)^(-3)"), 2, out, in, nullptr);
    // The shapes are checked without the canonical pass, which could rewrite the negative power
    // and hide whether the split left that node intact.
    EXPECT_EQ(shape(out), "1");
    EXPECT_EQ(shape(in), "power(sum(1 x, 1), -3)");
}

TEST(RootSplit, ExpandedForm)
{
    // Nested roots multiply their indices before the split: root(2, root(2, 32)) is a fourth root,
    // and 32 = 2^4 * 2 gives 2 * root(4, 2). Quotients are handled above and below the line:
    // 24/125 is (2^3 * 3) / 5^3. A negative square root yields i, while root(4, -3) keeps its sign
    // inside.
    const Case cases[] = {
        { "root(2, 12)", "2 * root(2, 3)" },
        { "root(3, -16)", "-2 * root(3, 2)" },
        { "root(3, -8)", "-2" },
        { "root(2, -4)", "2i" },
        { "root(2, -3)", "i * root(2, 3)" },
        { "(-8)^(1/3)", "-2" },
        { "root(2, -2.25)", "1.5i" },
        { "root(2, xxx)", "abs(x) * root(2, x)" },
        { "root(2, 8xxyyy)", "2 * abs(x) * abs(y) * root(2, 2y)" },
        { "root(2, (x+1)^3)", "abs((x + 1)) * root(2, (x + 1))" },
        { "root(2, xx+2x+1)", "abs((x + 1))" },
        { "root(2, root(3, 64))", "2" },
        { "root(2, root(2, 32))", "2 * root(4, 2)" },
        { "root(3, 24/125)", "(2 * root(3, 3)) / 5" },
        { "root(2, 1/2)", "root(2, 2) / 2" },
        // Nothing leaves these roots.
        { "root(2, 3)", "root(2, 3)" },
        { "root(3, 4)", "root(3, 4)" },
        { "root(2, x+1)", "root(2, (x + 1))" },
        { "root(2, 3x)", "root(2, 3x)" },
        { "root(4, -3)", "root(4, -3)" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(transformed(c.input, 600), c.expected) << c.input;

    // The same radicands as in the table above, now without absolute values, so the option is
    // shown to reach the split through transform.
    MTransformOptions noAbs;
    noAbs.absOnEvenRoots = 0;
    EXPECT_EQ(transformed("root(2, xxx)", 600, &noAbs), "x * root(2, x)");
    EXPECT_EQ(transformed("root(2, (x+1)^3)", 600, &noAbs), "(x + 1) * root(2, (x + 1))");
}

TEST(RootSplit, NormOfAVectorIsItsLength)
{
    // The length is a square root of a sum of squares, so it passes through the same split: 4 + 16
    // + 16 = 36 gives 6, and 4 + 4 = 8 leaves 2 * root(2, 2).
    EXPECT_EQ(transformed("norm(vector(3, 4))", 600), "5");
    EXPECT_EQ(transformed("norm(vector(3, 4))", 601), "5");
    EXPECT_EQ(transformed("norm(vector(2, 4, 4))", 600), "6");
    EXPECT_EQ(transformed("norm(vector(2, 2))", 600), "2 * root(2, 2)");
}

TEST(RootSplit, FactoredForm)
{
    // Here the radicand is factored as well: 4xx-4 becomes 4(x-1)(x+1), the 4 leaves as 2 and the
    // product stays under the root.
    const Case cases[] = {
        { "root(2, 12)", "2 * root(2, 3)" },
        { "root(3, -16)", "-2 * root(3, 2)" },
        { "root(2, -4)", "2i" },
        { "root(2, xx+2x+1)", "abs((x + 1))" },
        { "root(2, 4xx-4)", "2 * root(2, ((x - 1) (x + 1)))" },
        { "root(2, root(3, x))", "root(6, x)" },
        { "root(2, 2/9)", "root(2, 2) / 3" },
        { "root(2, x+1)", "root(2, (x + 1))" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(transformed(c.input, 601, nullptr), c.expected) << c.input;
}

TEST(RootSplit, PowersOfRoots)
{
    struct PowerCase
    {
        const char* input;
        const char* expanded;
        const char* factored;
    };
    // Exponent and index are reduced together: for (root(6, x))^4 the common factor 2 leaves
    // exponent 2 and index 3, hence root(3, xx). The two modes differ only for the negative
    // exponent, a quotient in one and a power in the other.
    const PowerCase cases[] = {
        { "(root(2, x))^4", "xx", "xx" },
        { "(root(4, x))^2", "root(2, x)", "root(2, x)" },
        { "(root(3, x))^3", "x", "x" },
        { "(root(6, x))^4", "root(3, xx)", "root(3, xx)" },
        { "(root(2, x))^(-2)", "1 / x", "(x) ^ -1" },
        { "(root(2, 5))^2", "5", "5" },
    };
    for (const PowerCase& c : cases) {
        EXPECT_EQ(transformed(c.input, 600), c.expanded) << c.input;
        EXPECT_EQ(transformed(c.input, 601), c.factored) << c.input;
    }

    // The rule alone: exponent and index both divided by their common factor, nothing more
    // when they share none.
    MExpression reduced("(root(4, x))^6");
    ASSERT_TRUE(reduced.simplifyPowerOfRoot(0, nullptr));
    EXPECT_EQ(text(reduced), "(root(2, x)) ^ 3");
    // The rule must report false for each of these: 2 and 3 share no factor, a symbolic exponent
    // or index has no common factor to divide by, and x^2 has no root as its base.
    for (const char* kept : { "(root(3, x))^2", "(root(2, x))^x", "(root(x, 2))^2", "x^2" }) {
        MExpression e(kept);
        EXPECT_FALSE(e.simplifyPowerOfRoot(0, nullptr)) << kept;
    }
}

TEST(RootSplit, SquareRootDenominatorsAreRationalised)
{
    // Both modes must print the same text. 3/root(2, 12) is 3/(2 * root(2, 3)), and widening by
    // root(2, 3) gives 3 * root(2, 3) / 6, half the root. For 1/(1+root(2, 2)) the conjugate makes
    // the denominator 1 - 2 = -1, which flips the signs.
    const Case cases[] = {
        { "1/root(2, 2)", "root(2, 2) / 2" },
        { "3/root(2, 12)", "root(2, 3) / 2" },
        { "2/root(2, 8)", "root(2, 2) / 2" },
        { "x/root(2, 3)", "(x * root(2, 3)) / 3" },
        { "1/(1+root(2, 2))", "-1 + root(2, 2)" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(transformed(c.input, 600), c.expected) << c.input;
        EXPECT_EQ(transformed(c.input, 601), c.expected) << c.input;
    }
    MTransformOptions keep;
    keep.rationalizeDenominators = 0;
    EXPECT_EQ(transformed("1/root(2, 2)", 600, &keep), "1 / root(2, 2)");
    EXPECT_EQ(transformed("1/root(2, 2)", 601, &keep), "1 / root(2, 2)");
}

// Out^n · In must give the radicand back, and the rewritten root must keep its value, for
// random monomial radicands. Even roots of negative numbers are imaginary and only take part
// where the index lets the sign stay inside.
TEST(RootSplit, SplitKeepsTheValue)
{
    // A fixed seed repeats the same radicands and points on each run. Adding, removing or
    // reordering a draw below shifts all later cases.
    zvSrand(20261213);
    for (int round = 0; round < 200; ++round) {
        const int n = 2 + zvRand() % 4;
        int coefficient = 1 + zvRand() % 400;
        // The index runs from 2 to 5. Square roots keep a positive coefficient because a negative
        // one would bring in i, which has no real value to compare.
        if (n != 2 && zvRand() % 2)
            coefficient = -coefficient;
        const int a = zvRand() % 8;
        const int b = zvRand() % 8;
        const std::string radicandText
            = std::to_string(coefficient) + "x^" + std::to_string(a) + "y^" + std::to_string(b);
        SCOPED_TRACE(radicandText + " index " + std::to_string(n));
        const MExpression radicand(radicandText.c_str());

        MExpression out, in;
        MExpression::splitRadicand(radicand, n, out, in, nullptr);
        // Rebuilds Out^n * In from the parts and leaves it untransformed, so this check does not
        // lean on the normal forms that are tested separately below.
        MExpression power, back;
        MExpression::makePower(out, power, MExpression(n));
        MExpression::makeProduct(power, back, in);

        MExpression root;
        MExpression::makeRoot(root, MExpression(n), radicand);
        MExpression simplified(root);
        simplified.transform(600, nullptr);
        MExpression factored(root);
        factored.transform(601, nullptr);

        for (int point = 0; point < 4; ++point) {
            // x takes both signs, which is what exposes a missing absolute value: at x = -1 the
            // square root of xx is 1, not -1. Both variables stay at least 0.5 away from zero.
            const double x = (zvRand() % 2 ? 1 : -1) * (0.5 + zvRand() / 32767.0 * 2);
            const double y = 0.5 + zvRand() / 32767.0 * 2;
            double expected = 0, got = 0;
            ASSERT_TRUE(valueAt(radicand, x, y, expected));
            ASSERT_TRUE(valueAt(back, x, y, got)) << shape(back);
            // The tolerance is relative above 1 and absolute below it, since 400x^7y^7 reaches
            // about 1.5e8 when x and y are 2.5.
            EXPECT_NEAR(got, expected, 1e-9 * std::max(1.0, std::fabs(expected)));
            // Points where the original root has no real value are skipped, but only after the
            // split itself has been checked there.
            if (!valueAt(root, x, y, expected))
                continue;
            for (const MExpression* rewritten : { &simplified, &factored }) {
                ASSERT_TRUE(valueAt(*rewritten, x, y, got)) << text(*rewritten);
                EXPECT_NEAR(got, expected, 1e-9 * std::max(1.0, std::fabs(expected))) << text(*rewritten);
            }
        }
    }
}

// Radicands of every shape the split meets keep the root's value in both forms and through
// the quotient-keeping mode, at points where the original is defined.
TEST(RootSplit, AssortedRadicalsKeepTheirValue)
{
    const char* const inputs[] = {
        "root(3, (x-1)^4 (x+2)^5)",
        "root(2, x^2+1)",
        "root(2, 1/x)",
        "root(2, x^2/(4y))",
        "root(2, 2)*root(2, 8)",
        "root(3, 2)*root(3, 4x^3)",
        "1/root(3, 2)",
        "1/root(2, x)",
        "x/(root(2, x)+1)",
        "root(4, 16x^4y^5)",
        "root(2, root(3, x^6))",
        "(root(2, x+1))^6",
        "root(5, -64x^7)",
    };
    zvSrand(7);
    for (const char* input : inputs) {
        const MExpression original(input);
        // Counts the comparisons over all three modes. Undefined points are skipped, so without
        // the final check an input that never evaluates would pass untested.
        int compared = 0;
        for (int mode : { 600, 601, 607 }) {
            MExpression rewritten(original);
            rewritten.transform(mode, nullptr);
            ASSERT_NE(rewritten.kind, MExpression::Illegal) << input << " mode " << mode;
            for (int point = 0; point < 6; ++point) {
                // Positive points keep roots such as root(2, 1/x) real, while x still falls on
                // both sides of 1, where x-1 vanishes.
                const double x = 0.3 + zvRand() / 32767.0 * 3;
                const double y = 0.3 + zvRand() / 32767.0 * 3;
                double expected = 0, got = 0;
                if (!valueAt(original, x, y, expected))
                    continue;
                ASSERT_TRUE(valueAt(rewritten, x, y, got)) << input << " mode " << mode << " -> " << text(rewritten);
                EXPECT_NEAR(got, expected, 1e-9 * std::max(1.0, std::fabs(expected)))
                    << input << " mode " << mode << " -> " << text(rewritten);
                ++compared;
            }
        }
        EXPECT_GT(compared, 0) << input;
    }
}

} // namespace root_split_test
