// Products of sums multiplied as polynomials against the term-by-term tree products they
// stand in for: the terms must be the same to the last byte of their stored form (order of
// terms, order of variables inside a term, every coefficient's kind and value), and a
// product the tree refuses must be refused too. The generated sums are small and full of
// terms that cancel, so terms die and come back, and they mix the coefficient kinds (exact,
// decimal, imaginary) and negative exponents.
#include "core/util/RandomHelpers.h"
#include "math/rewrite/MExpressionRules.h"
#include "math/rewrite/PlainPolynomial.h"
#include "math/tree/MExpression.h"
#include "tests/math/ArchiveHelpers.h"
#include "tests/math/ExpressionShape.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using zvtest::text;

namespace {

using Terms = std::vector<std::unique_ptr<MExpression>>;

MNumber randomCoefficient()
{
    switch (randomInt(0, 11)) {
    case 0:
        return MNumber(1, 2, 0, 0);
    case 1:
        return MNumber(-3, 4, 0, 0);
    case 2:
        return MNumber(0.5);
    case 3:
        return MNumber(0.1);
    case 4:
        return MNumber(randomInt(-2, 2, true), 1);
    case 5:
        return MNumber(7, 3, 1, 0);
    default:
        return MNumber(randomInt(-2, 2, true));
    }
}

// A normal leaf built factor by factor, so its variables stand in the order drawn; a letter
// drawn twice joins its first place.
MExpression* randomLeaf()
{
    static const char kSymbols[] = { 'x', 'y', 'z', 'e', 1 };
    MTerm term(randomCoefficient());
    term.normalize(MTerm::kShortestForm);
    const int factors = randomInt(0, 3);
    for (int k = 0; k < factors; ++k) {
        const char symbol = kSymbols[randomInt(0, 4)];
        const int exponent = randomInt(-1, 3, true);
        term *= MTerm(MVariableFactor(symbol, exponent, nullptr));
    }
    return new MExpression(term);
}

MExpression randomSum()
{
    MExpression sum(MExpression::Sum, nullptr, nullptr);
    const int count = randomInt(1, 4);
    for (int i = 0; i < count; ++i)
        sum.appendChild(randomLeaf());
    return sum;
}

std::string listText(const std::vector<MExpression>& sums)
{
    std::string s;
    for (const MExpression& sum : sums)
        s += "(" + text(sum) + ")";
    return s;
}

std::string termsText(const Terms& terms)
{
    std::string s;
    for (const auto& t : terms)
        s += zvtest::shape(*t) + "; ";
    return s;
}

// Both roads over the same sums; true when they agree.
void expectSameProduct(const std::vector<MExpression>& sums)
{
    std::vector<const MExpression*> factors;
    for (const MExpression& sum : sums)
        factors.push_back(&sum);
    Terms plain, tree;
    const PlainPolynomial::Outcome outcome = PlainPolynomial::multiply(factors, plain);
    ASSERT_NE(outcome, PlainPolynomial::Outcome::NotPlain) << listText(sums);
    const bool treeMultiplied = exprrules::multiplySumsTermByTerm(factors, nullptr, tree);
    ASSERT_EQ(outcome == PlainPolynomial::Outcome::Multiplied, treeMultiplied) << listText(sums);
    if (!treeMultiplied)
        return;
    ASSERT_EQ(plain.size(), tree.size()) << listText(sums) << "\nplain: " << termsText(plain)
                                         << "\ntree:  " << termsText(tree);
    for (size_t i = 0; i < plain.size(); ++i) {
        EXPECT_TRUE(MExpression::isIdentical(*plain[i], *tree[i])) << listText(sums) << " term " << i;
        EXPECT_EQ(zvtest::storeBytes(*plain[i]), zvtest::storeBytes(*tree[i]))
            << listText(sums) << " term " << i << ": " << zvtest::shape(*plain[i]) << " vs " << zvtest::shape(*tree[i]);
    }
}

} // namespace

TEST(PlainPolynomial, GeneratedProductsMatchTermByTermProducts)
{
    zvSrand(5381);
    for (int i = 0; i < 1000; ++i) {
        std::vector<MExpression> sums;
        const int count = randomInt(2, 5);
        for (int k = 0; k < count; ++k)
            sums.push_back(randomSum());
        expectSameProduct(sums);
        if (HasFatalFailure())
            return;
    }
}

// Powers written out as repeated factors, the road of a power of a sum past the multinomial
// expansion: long chains in which every partial product combines.
TEST(PlainPolynomial, RepeatedFactorsMatchTermByTermProducts)
{
    const char* const bases[] = { "x+1", "x-1", "x+y+1", "2x-3y", "x^2-x+3", "0.5x+y", "x+i", "yx+xy^2-1" };
    for (const char* base : bases) {
        for (int n : { 2, 5, 13 }) {
            std::vector<MExpression> sums;
            for (int k = 0; k < n; ++k) {
                MExpression sum(base);
                sum.transform(600, nullptr);
                ASSERT_EQ(sum.kind, MExpression::Sum) << base;
                sums.push_back(sum);
            }
            expectSameProduct(sums);
        }
    }
}

// Integer coefficients are multiplied as 64-bit integers until a product or a sum would pass
// them; from there the number type takes over, mid-factor, and must go on as the tree does.
// Powers of one sum mix with other sums, so that factors read alike are shared and others not.
TEST(PlainPolynomial, WideIntegerCoefficientsMatchTermByTermProducts)
{
    const char* const bases[] = { "2147483647x-2147483648", "3037000499x+3037000500y", "65536x^2-65535x+1",
        "4611686018427387903x+2", "1000000007x-0.5", "3x+2y-1" };
    for (const char* base : bases) {
        for (int n : { 2, 3, 5 }) {
            MExpression sum(base);
            sum.transform(600, nullptr);
            ASSERT_EQ(sum.kind, MExpression::Sum) << base;
            std::vector<MExpression> sums(size_t(n), sum);
            expectSameProduct(sums);
            MExpression other("x-y+4294967296");
            other.transform(600, nullptr);
            sums.insert(sums.begin() + 1, other);
            expectSameProduct(sums);
        }
    }
}

// A coefficient or an exponent that cannot be held refuses the product on both roads.
TEST(PlainPolynomial, RefusesWhatTheTreeRefuses)
{
    const auto sumOf = [](std::vector<MTerm> terms) {
        MExpression sum(MExpression::Sum, nullptr, nullptr);
        for (MTerm t : terms) {
            t.normalize(MTerm::kShortestForm);
            sum.appendChild(new MExpression(t));
        }
        return sum;
    };
    const MTerm one(1);
    const MTerm big(MNumber(2000000000));
    const MTerm highPower('x', 2000000000);
    const std::vector<std::vector<MExpression>> cases = {
        { sumOf({ highPower, one }), sumOf({ highPower, one }) },
        { sumOf({ big, MTerm('x', 1) }), sumOf({ big, MTerm('y', 1) }), sumOf({ big, one }) },
    };
    for (const auto& sums : cases)
        expectSameProduct(sums);
}

namespace {

// A random term of a sum of power terms, as text: an optional coefficient and plain part,
// times powers of 2, 3 and 5 whose exponents are multiples of x, y and xy.
std::string randomPowerTermText()
{
    // Fractions and negative exponents would turn the sum into a quotient.
    static const char* const kCoefficients[] = { "", "-", "3", "-2", "0.5", "2i", "-7", "1.5" };
    static const char* const kPlain[] = { "", "", "x", "y^2", "xy", "y" };
    static const char* const kPowers[] = { "2^x", "2^(2x)", "3^y", "3^(3y)", "5^(xy)", "2^(5x)" };
    std::string t = kCoefficients[randomInt(0, 7)];
    const std::string plain = kPlain[randomInt(0, 5)];
    t += plain;
    const int powers = randomInt(0, 2);
    for (int k = 0; k < powers; ++k) {
        if (!t.empty() && t != "-")
            t += "*";
        t += kPowers[randomInt(0, 5)];
    }
    if (t.empty() || t == "-")
        t += "1";
    return t;
}

// The sum simplified, as the expansion meets it; false when it is no sum.
bool canonicalSum(const std::string& text, MExpression& out)
{
    out = MExpression(text.c_str());
    out.simplify(nullptr);
    return out.kind == MExpression::Sum;
}

} // namespace

// Sums of power terms: the polynomial form must give the tree's terms to the byte, down to
// which nodes the tree marked changed and whether a term has a coefficient leaf of 1.
TEST(PlainPolynomial, PowerTermProductsMatchTermByTermProducts)
{
    zvSrand(7919);
    int held = 0;
    for (int i = 0; i < 600; ++i) {
        std::vector<MExpression> sums;
        const int count = randomInt(2, 4);
        for (int k = 0; k < count; ++k) {
            std::string text;
            const int terms = randomInt(2, 4);
            for (int t = 0; t < terms; ++t)
                text += (t ? "+" : "") + randomPowerTermText();
            MExpression sum;
            if (canonicalSum(text, sum))
                sums.push_back(sum);
        }
        if (sums.size() < 2)
            continue;
        std::vector<const MExpression*> factors;
        for (const MExpression& sum : sums)
            factors.push_back(&sum);
        Terms probe;
        if (PlainPolynomial::multiply(factors, probe) == PlainPolynomial::Outcome::NotPlain)
            continue;
        ++held;
        expectSameProduct(sums);
        if (HasFatalFailure())
            return;
    }
    // Most generated products are held: the comparison is not an empty one.
    EXPECT_GT(held, 300);
    const char* const bases[] = { "2^x+1", "2^x-1", "3*2^x-0.5", "2^(2x)+2^x+1", "2^x+x", "2^x*3^y+1", "2^x+i",
        "x*2^x+y" };
    for (const char* base : bases) {
        for (int n : { 2, 5, 13 }) {
            MExpression sum;
            ASSERT_TRUE(canonicalSum(base, sum)) << base;
            expectSameProduct(std::vector<MExpression>(size_t(n), sum));
        }
    }
}

// Terms the polynomial form cannot hold leave the product to the tree, untouched.
TEST(PlainPolynomial, LeavesOtherTermsToTheTree)
{
    const char* const cases[][2] = {
        { "x_1+1", "x+1" }, // a subscript
        { "x+1", "x_1+1" }, // a subscript in a factor otherwise like the one before
        { "2^(x+1)+1", "x+1" }, // a power whose exponent is a sum
        { "2^x+2^y", "x+1" }, // powers of one base whose exponents are not multiples of one monomial
        { "e^x+1", "x+1" }, // a base that is not an integer
        { "2^(x/2)+1", "x+1" }, // an exponent that is not a whole multiple
        { "sqrt(x)+1", "x-1" },
        { "a+b+c+d+f+g+h+j", "k+l+m+n+o+p+q+r+s" }, // more symbols than an order holds
    };
    for (const auto& texts : cases) {
        std::vector<MExpression> sums;
        for (const char* t : texts) {
            sums.emplace_back(t);
            sums.back().transform(600, nullptr);
            ASSERT_EQ(sums.back().kind, MExpression::Sum) << t;
        }
        const std::vector<const MExpression*> factors { &sums[0], &sums[1] };
        Terms out;
        EXPECT_EQ(PlainPolynomial::multiply(factors, out), PlainPolynomial::Outcome::NotPlain) << texts[0];
        EXPECT_TRUE(out.empty());
    }
}
