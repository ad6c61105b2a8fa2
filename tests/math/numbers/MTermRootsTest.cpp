#include "math/tree/MExpression.h"
#include "math/objects/MMathObject.h"
#include "math/numbers/MTerm.h"
#include "math/tree/MTransformOptions.h"
#include "tests/math/ExpressionShape.h"

#include <gtest/gtest.h>

#include <string>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace mterm_roots_test {

using zvtest::shape;

namespace {

MTerm term(const char* text)
{
    MTerm t;
    EXPECT_EQ(MTerm::parse(t, text), 1) << text;
    return t;
}

double valueAt(const MExpression& e, double x)
{
    double v = 0;
    EXPECT_TRUE(e.evaluate(v, 'x', x)) << shape(e);
    return v;
}

} // namespace

TEST(TermRoots, SplitRoot)
{
    struct Case
    {
        const char* term;
        int index;
        const char* outside;
        const char* inside;
    };
    const Case cases[] = {
        // A negative square root takes out i, an odd power of x an absolute value.
        {"-8xxx", 2, "product(2, i, k15(1 x))", "product(2, 1 x)"},
    };
    for (const Case& c : cases) {
        MExpression outside, inside;
        term(c.term).splitRoot(c.index, outside, inside, nullptr);
        EXPECT_EQ(shape(outside), c.outside) << c.term << " index " << c.index;
        EXPECT_EQ(shape(inside), c.inside) << c.term << " index " << c.index;
    }
}

TEST(TermRoots, BuiltExpressionsKeepTheTermsValue)
{
    MExpression out;
    term("12xx").primeFactorization(out, true);
    EXPECT_DOUBLE_EQ(valueAt(out, 2), 48);
    term("-12xx").primeFactorization(out, false);
    EXPECT_DOUBLE_EQ(valueAt(out, 3), -108);
    EXPECT_DOUBLE_EQ(valueAt(term("2x").raiseToPower(MExpression(3)), 2), 64);
    EXPECT_EQ(shape(term("2x").rationalizingFactor(3)), "4 x^2");
    term("3xx").substitute(out, 'x', MExpression(2), true);
    EXPECT_DOUBLE_EQ(valueAt(out, 0), 12);
    term("5i").substitute(out, 'i', MExpression(2), true);
    EXPECT_DOUBLE_EQ(valueAt(out, 0), 10);
}

} // namespace mterm_roots_test
