// Random trees written in the input language and read back: the writer's raw text and its
// tidied text must both give the tree again, or, where the reader groups a leaf's factors
// differently, a tree of the same value at every point.
#include "core/model/CString.h"
#include "math/numbers/MNumber.h"
#include "math/numbers/MTerm.h"
#include "math/numbers/MVariableFactor.h"
#include "math/tree/MExpression.h"
#include "tests/math/ExpressionShape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>

namespace {

constexpr unsigned char kPiCode = 1;

class TreeMaker
{
public:
    explicit TreeMaker(unsigned seed)
        : m_random(seed)
    {
    }

    std::unique_ptr<MExpression> tree(int depth)
    {
        if (depth <= 0 || pick(4) == 0)
            return leaf();
        static constexpr int kKinds[] = { MExpression::Sum, MExpression::Product, MExpression::Quotient,
            MExpression::Power, MExpression::Abs, MExpression::Sin, MExpression::Root, MExpression::Log,
            MExpression::Floor };
        const int kind = kKinds[pick(int(std::size(kKinds)))];
        auto node = std::make_unique<MExpression>(kind, nullptr, nullptr);
        int count = 1;
        if (kind == MExpression::Sum || kind == MExpression::Product)
            count = 2 + pick(2);
        else if (kind == MExpression::Quotient || kind == MExpression::Power || kind == MExpression::Root
            || kind == MExpression::Log)
            count = 2;
        for (int i = 0; i < count; ++i)
            node->appendChild(tree(depth - 1).release());
        return node;
    }

private:
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }

    MNumber coefficient()
    {
        static constexpr double kDecimals[] = { 0.5, 2.25, -0.75, 0.0000001, 0.00000123, 1234567.891, 3.14159265358,
            98765.4321, 0.1, 1e-9, 2.5e-12, -0.000045 };
        switch (pick(7)) {
        case 0:
        case 1:
            return MNumber(pick(41) - 20);
        case 2:
            return MNumber(kDecimals[pick(int(std::size(kDecimals)))]);
        case 3:
            return MNumber(1 + pick(9) * (pick(2) ? 1 : -1), 2 + pick(7), 0, 0);
        case 4:
            return MNumber(1 + pick(9) * (pick(2) ? 1 : -1), 2 + pick(7), 0, 1);
        case 5: {
            const int denominator = 2 + pick(7);
            const int numerator = (denominator + 1 + pick(4 * denominator)) * (pick(2) ? 1 : -1);
            return MNumber(numerator, denominator, 1, 0);
        }
        default:
            return MNumber(1 + pick(5), pick(2));
        }
    }

    std::unique_ptr<MExpression> leaf()
    {
        MTerm term(coefficient());
        const int shape = pick(7);
        if (shape == 1 || shape == 4)
            term *= MTerm('x', 1 + pick(3));
        if (shape == 2 || shape == 4)
            term *= MTerm(kPiCode, 1 + pick(2), 1);
        if (shape == 3)
            term *= MTerm("e");
        if (shape == 5)
            term *= MTerm("x2y");
        if (shape == 6)
            term *= MTerm("x_[n+1]");
        auto e = std::make_unique<MExpression>();
        e->kind = MExpression::Leaf;
        e->term = term;
        return e;
    }

    std::mt19937 m_random;
};

std::string rawText(const MExpression& e)
{
    CString text;
    e.writeInputText(text);
    return text.data() ? text.data() : "";
}

// The term that a product or quotient of leaves stands for, computed here from the read tree;
// false for any other shape.
bool termOf(const MExpression& e, MTerm& out)
{
    if (e.kind == MExpression::Leaf) {
        out = e.term;
        return true;
    }
    if (e.kind == MExpression::Product) {
        out = MTerm(1);
        for (int i = 0; i < e.childCount(); ++i) {
            MTerm factor;
            if (!termOf(*e.childAt(i), factor))
                return false;
            out *= factor;
        }
        return true;
    }
    MTerm top;
    if (e.kind != MExpression::Quotient || e.childCount() != 2 || !termOf(*e.childAt(0), top))
        return false;
    const MExpression& bottom = *e.childAt(1);
    if (bottom.kind != MExpression::Leaf || bottom.term.countVariables(false, false) != 0)
        return false;
    MNumber c;
    top.coefficient().divide(bottom.term.coefficient(), c);
    top.setCoefficient(c);
    out = top;
    return true;
}

// The reader may group a leaf's factors as a product or quotient of leaves (x2*y, (3x / 4)).
// The tree read back must be the original with each leaf read from its own text, and each
// leaf's text must read back as the leaf's term.
bool leavesReadBack(const MExpression& e, std::string& why)
{
    if (e.kind != MExpression::Leaf) {
        for (int i = 0; i < e.childCount(); ++i) {
            if (!leavesReadBack(*e.childAt(i), why))
                return false;
        }
        return true;
    }
    const MExpression read(rawText(e).c_str());
    MTerm term;
    if (termOf(read, term) && term == e.term)
        return true;
    why = "leaf " + zvtest::shape(e) + " written " + rawText(e) + " reads back as " + zvtest::shape(read);
    return false;
}

std::unique_ptr<MExpression> withLeavesRead(const MExpression& e)
{
    if (e.kind == MExpression::Leaf)
        return std::make_unique<MExpression>(rawText(e).c_str());
    auto copy = std::make_unique<MExpression>(e.kind, nullptr, nullptr);
    for (int i = 0; i < e.childCount(); ++i)
        copy->appendChild(withLeavesRead(*e.childAt(i)).release());
    return copy;
}

} // namespace

TEST(InputTextRoundTrip, RandomTreesReadBack)
{
    TreeMaker maker(20261213);
    int failures = 0;
    for (int n = 0; n < 4000 && failures < 20; ++n) {
        const std::unique_ptr<MExpression> original = maker.tree(3);
        std::string why;
        if (!leavesReadBack(*original, why)) {
            ++failures;
            ADD_FAILURE() << why;
            continue;
        }
        const std::unique_ptr<MExpression> expected = withLeavesRead(*original);
        expected->flattenSumsAndProducts();
        for (const bool tidy : { false, true }) {
            CString text;
            if (tidy)
                original->toInputText(text);
            else
                original->writeInputText(text);
            const MExpression read(text.data());
            if (MExpression::isIdentical(read, *expected))
                continue;
            ++failures;
            ADD_FAILURE() << text.data() << "\n  tree " << zvtest::shape(*expected) << "\n  read "
                          << zvtest::shape(read);
        }
    }
}

// The samples that did not read back: pi squared, a small decimal, a leaf with a digit
// subscript under a quotient.
TEST(InputTextRoundTrip, SamplesReadBack)
{
    const struct
    {
        const char* text;
        double x;
    } cases[] = { { "(pi)^2", 1 }, { "0.0000001", 1 }, { "1/(x2y)", 1 }, { "3x^(1/2)", 2 }, { "(2/3)^x", 2 } };
    for (const auto& c : cases) {
        const MExpression original(c.text);
        CString text;
        original.toInputText(text);
        const MExpression read(text.data());
        EXPECT_TRUE(MExpression::isIdentical(read, original)) << c.text << " -> " << text.data() << " -> "
                                                               << zvtest::shape(read);
    }
}

// The reader drops spaces, so a mixed number written as "3 1/2" would come back as 31/2; the
// writer gives its improper fraction, which reads back to the same value, alone and as a
// coefficient, under a power and a quotient.
TEST(InputTextRoundTrip, MixedNumbersReadBackToTheirValue)
{
    const struct
    {
        int numerator, denominator;
        const char* letters;
        const char* shape;
    } cases[] = { { 7, 2, "", "%s" }, { -7, 2, "", "%s" }, { 19, 4, "x", "%s" }, { 7, 3, "", "(%s)^2" },
        { -11, 3, "", "1/(%s)" }, { 7, 2, "", "x - %s" } };
    for (const auto& c : cases) {
        MTerm term = *c.letters ? MTerm(c.letters) : MTerm(1);
        term.setCoefficient(MNumber(c.numerator, c.denominator, 1, 0));
        ASSERT_EQ(term.coefficient().kind, MNumber::Mixed);
        MExpression leaf(term);
        CString leafInput;
        leaf.toInputText(leafInput);
        CString whole;
        whole.Format(c.shape, leafInput.data());
        // The same expression built with the value typed as a plain fraction.
        CString plain;
        plain.Format("(%d/%d)%s", c.numerator, c.denominator, c.letters);
        CString expectedText;
        expectedText.Format(c.shape, plain.data());
        const MExpression read(whole.data());
        const MExpression expected(expectedText.data());
        SCOPED_TRACE(whole.data());
        for (const double x : { -1.5, 0.5, 2.0 }) {
            double got = 0, want = 0;
            ASSERT_TRUE(read.evaluate(got, 'x', x));
            ASSERT_TRUE(expected.evaluate(want, 'x', x));
            EXPECT_NEAR(got, want, 1e-9 * (1 + std::fabs(want)));
        }
    }
}
