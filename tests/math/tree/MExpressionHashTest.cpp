/*
 * Pins the structural digest of expression trees and three simple measures of them. A digest is
 * built from the bottom up: the child digests are folded into an inner value, which is multiplied
 * by the cube of a prime that belongs to the kind, 31 for a leaf, 17 for a sum and 23 for a
 * quotient. Sums and products fold without regard to order, quotients and powers by position. The
 * expected values depend on unsigned 32-bit arithmetic that wraps.
 */
#include "math/tree/MExpression.h"
#include "math/numbers/MNumber.h"

#include <gtest/gtest.h>

namespace {

// Rotates right by one bit, so the lowest bit returns as the highest: 1 becomes 0x80000000.
quint32 rotr1(quint32 v)
{
    return (v >> 1) | (v << 31);
}

quint32 digest(const char* text)
{
    return MExpression::hash(MExpression(text));
}

} // namespace

TEST(MExpressionHash, OrderFreeForSumsAndProductsOnly)
{
    EXPECT_EQ(digest("a+b"), digest("b+a"));
    EXPECT_EQ(digest("2*x"), digest("x*2"));
    // Leaf digests ignore which letter is used, so the operands differ in shape here.
    EXPECT_NE(digest("a/2"), digest("2/a"));
    EXPECT_NE(digest("x/(x+1)"), digest("(x+1)/x"));
    EXPECT_NE(digest("x^3"), digest("3^x"));
    EXPECT_NE(digest("a+b"), digest("a*b"));
}

TEST(MExpressionHash, LeafDiffersFromProductOfItsParts)
{
    MExpression leaf("2x");
    ASSERT_EQ(leaf.kind, MExpression::Leaf);
    // The text 2x parses to one leaf that holds both coefficient and letter, while this product
    // keeps 2 and x as two children. The digests must tell the two forms apart although their
    // value is the same.
    MExpression product(MExpression::Product, new MExpression(2), new MExpression(MTerm("x")));
    EXPECT_NE(MExpression::hash(leaf), MExpression::hash(product));
    EXPECT_EQ(MExpression::hash(leaf), 31u * 31u * 31u * leaf.term.hash());
}

TEST(MExpressionHash, QuotientFoldIsPositional)
{
    MExpression a("3a"), b("b^2");
    MExpression q;
    MExpression::makeQuotient(a, q, b);
    const quint32 ha = MExpression::hash(a), hb = MExpression::hash(b);
    // One child digest is doubled and the other rotated before the xor, which is what makes their
    // places count.
    EXPECT_EQ(MExpression::hash(q), 23u * 23u * 23u * ((2u * hb) ^ rotr1(ha)));
}

TEST(MExpressionHash, SumWrapsAndKeepsItsOwnPrimeForOneChild)
{
    MExpression x("x");
    const quint32 hx = MExpression::hash(x);
    MExpression single(MExpression::Sum, new MExpression(x), nullptr);
    // The flattened copy is the leaf, whose inner value is the term digest; the prime is the sum's.
    EXPECT_EQ(MExpression::hash(single), 17u * 17u * 17u * x.term.hash());
    MExpression pair(MExpression::Sum, new MExpression(x), new MExpression(x));
    // Two equal children add up to 2 * hx; folded with a plain xor they would cancel to 0.
    EXPECT_EQ(MExpression::hash(pair), 17u * 17u * 17u * (hx + hx));
    // Nested sums hash as the flat sum.
    EXPECT_EQ(digest("a+(b+c)"), MExpression::hash(MExpression("a+b+c")));
}

TEST(MExpressionHash, IllegalTreeAndIllegalChild)
{
    MExpression bad;
    bad.clear();
    EXPECT_EQ(MExpression::hash(bad), 0xF0F0F0F0u);
    MExpression x("x");
    MExpression sum(MExpression::Sum, new MExpression(x), new MExpression(bad));
    // An illegal child does not make the whole sum illegal; its fixed digest is added like that of
    // another child.
    EXPECT_EQ(MExpression::hash(sum), 17u * 17u * 17u * (MExpression::hash(x) + 0xF0F0F0F0u));
}

TEST(MExpressionHash, UnlistedKindStaysInBounds)
{
    MExpression odd(MExpression::Abs, new MExpression(1), nullptr);
    // The kind is overwritten after construction, so the node keeps its child. A number too large
    // and a negative one must both lead to the same digest, not to a read outside a table.
    odd.kind = 9000;
    const quint32 h = MExpression::hash(odd);
    odd.kind = -5;
    EXPECT_EQ(MExpression::hash(odd), h);
}

TEST(MExpressionMeasures, NodeCountMagnitudeAndDecimals)
{
    EXPECT_EQ(MExpression("x").nodeCount(), 1);
    EXPECT_EQ(MExpression("x+2y").nodeCount(), 3);

    double m = -1.0;
    EXPECT_TRUE(MExpression("3x^5 - 12y").largestMagnitude(m));
    // The sign is dropped, and 12 beats both the coefficient 3 and the exponent 5. In the next
    // text the exponent 7 wins, so exponents count too.
    EXPECT_DOUBLE_EQ(m, 12.0);
    m = -1.0;
    EXPECT_TRUE(MExpression("x^7 + 2").largestMagnitude(m));
    EXPECT_DOUBLE_EQ(m, 7.0);

    MExpression childless(MExpression::Sum, nullptr, nullptr);
    m = 42.0;
    // With nothing to measure the call still succeeds and leaves the out parameter alone, so a
    // caller must set it beforehand.
    EXPECT_TRUE(childless.largestMagnitude(m));
    EXPECT_DOUBLE_EQ(m, 42.0);

    // The largest count among the numbers is reported: 1.25 has two places, 0.5 has one.
    EXPECT_EQ(MExpression("1.25x + 0.5").maxDecimalPlaces(), 2);
    EXPECT_EQ(MExpression("x + 3").maxDecimalPlaces(), 0);
}
