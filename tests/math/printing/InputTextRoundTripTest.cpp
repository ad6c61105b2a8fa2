#include "core/model/CString.h"
#include "math/numbers/DecimalDigits.h"
#include "math/numbers/MNumber.h"
#include "math/numbers/MTerm.h"
#include "math/numbers/MVariableFactor.h"
#include "math/objects/MMathObject.h"
#include "math/tree/MExpression.h"
#include "tests/math/ExpressionShape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

// The writer's promise: its text reads back into an equal tree. Random trees stand in for
// whatever generators and users build.

namespace {

std::string raw(const MExpression& e)
{
    CString out;
    e.writeInputText(out);
    return out.data() ? out.data() : "";
}

class TreeMaker
{
public:
    explicit TreeMaker(unsigned seed)
        : m_random(seed)
    {
    }

    int below(int n) { return int(m_random() % unsigned(n)); }
    bool chance(int percent) { return below(100) < percent; }

    // Tiny, huge and ordinary decimals, and integers up to the 32-bit edge.
    MNumber number()
    {
        switch (below(5)) {
        case 0:
            return MNumber(below(41) - 20);
        case 1:
            return MNumber(int(m_random() % 2147483647u) * (chance(50) ? -1 : 1));
        default: {
            const int digits = 1 + below(15);
            double mantissa = 1 + below(9);
            for (int i = 1; i < digits; ++i)
                mantissa = mantissa * 10 + below(10);
            const double value = mantissa * std::pow(10.0, below(61) - 30 - digits);
            return MNumber(chance(30) ? -value : value, 0);
        }
        }
    }

    // A subscript the term reader can carry: a whole number, an expression or a word.
    MMathObject* subscript(int depth)
    {
        switch (below(6)) {
        case 0:
            return new MMathObject(MExpression(below(100)));
        case 1:
            return new MMathObject(tree(depth + 2, true));
        case 2:
            return new MMathObject(CString("max"));
        default:
            return nullptr;
        }
    }

    // A monomial the reader builds from one token: a number, then letters or one keyword.
    MTerm token(int depth)
    {
        MNumber coefficient = chance(40) ? MNumber(1) : number();
        static const char kLetters[] = "abnxyzteABQ";
        if (chance(15)) {
            static const int kSymbols[] = { 1, 2, 4, 19, 22, 27, 30 };
            const int code = kSymbols[below(int(std::size(kSymbols)))];
            return MTerm(coefficient, MVariableFactor(code, 1, chance(30) ? subscript(depth) : nullptr));
        }
        if (chance(15))
            coefficient.setImaginary();
        MTerm term(coefficient);
        const int count = below(3);
        for (int i = 0; i < count; ++i) {
            const char letter = kLetters[below(int(std::size(kLetters)) - 1)];
            term *= MTerm(MVariableFactor(letter, 1 + below(3), subscript(depth)));
        }
        return term;
    }

    // A monomial that has no single token: a fraction coefficient, or a keyword beside
    // another symbol.
    MTerm compound()
    {
        const int numerator = 2 * below(10) - 9; // odd, so never a whole number
        MTerm term(MNumber(numerator, 2 + 2 * below(4), chance(50), chance(20)));
        term *= MTerm(MVariableFactor(chance(50) ? 1 : 2, 1 + below(2), nullptr));
        if (chance(60))
            term *= MTerm(MVariableFactor('x', 1 + below(2), nullptr));
        return term;
    }

    MExpression leaf(int depth, bool tokensOnly)
    {
        return MExpression(!tokensOnly && chance(25) ? compound() : token(depth));
    }

    MExpression tree(int depth, bool tokensOnly)
    {
        if (depth >= 4 || chance(25))
            return leaf(depth, tokensOnly);
        using E = MExpression;
        static const int kUnary[]
            = { E::Abs, E::Sin, E::Cos, E::Tan, E::Asin, E::Acot, E::Floor, E::Factorial, E::Norm };
        static const int kBinary[] = { E::Quotient, E::Power, E::Root, E::Log, E::Perm, E::Comb };
        int kind = 0;
        int count = 0;
        switch (below(5)) {
        case 0:
            kind = E::Sum;
            count = 2 + below(3);
            break;
        case 1:
            kind = E::Product;
            count = 2 + below(3);
            break;
        case 2:
            kind = kUnary[below(int(std::size(kUnary)))];
            count = 1;
            break;
        case 3:
            kind = kBinary[below(int(std::size(kBinary)))];
            count = 2;
            break;
        default:
            kind = below(2) ? E::Power : E::Quotient;
            count = 2;
            break;
        }
        MExpression node(kind, nullptr, nullptr);
        for (int i = 0; i < count; ++i)
            node.appendChild(new MExpression(tree(depth + 1, tokensOnly)));
        node.flatten();
        return node;
    }

private:
    std::mt19937 m_random;
};

// The structural equality allows decimals to differ below 1e-13; the coefficients of the
// two trees must agree far more closely than that.
void expectSameCoefficients(const MExpression& a, const MExpression& b, const std::string& text)
{
    if (a.kind == MExpression::Leaf) {
        const double x = a.term.coefficient().toDouble();
        const double y = b.term.coefficient().toDouble();
        EXPECT_LE(std::fabs(x - y), 1e-14 * std::fmax(std::fabs(x), std::fabs(y))) << text;
        return;
    }
    for (int i = 0; i < a.childCount() && i < b.childCount(); ++i)
        expectSameCoefficients(*a.childAt(i), *b.childAt(i), text);
}

bool sameValue(double a, double b)
{
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b);
    return std::fabs(a - b) <= 1e-9 * std::fmax(1.0, std::fmax(std::fabs(a), std::fabs(b)));
}

} // namespace

TEST(InputTextRoundTrip, RandomTreesOfTokenLeavesReadBackIdentical)
{
    TreeMaker maker(20261213);
    for (int i = 0; i < 3000; ++i) {
        const MExpression original = maker.tree(0, true);
        const std::string text = raw(original);
        const MExpression back(text.c_str());
        ASSERT_TRUE(MExpression::isIdentical(back, original))
            << text << "\n  read as " << zvtest::shape(back) << "\n  instead of " << zvtest::shape(original);
        expectSameCoefficients(back, original, text);
        const std::string tidy = zvtest::text(original);
        EXPECT_TRUE(MExpression::isIdentical(MExpression(tidy.c_str()), original)) << tidy;
    }
}

TEST(InputTextRoundTrip, LeavesWithoutATokenReadBackWithTheirValue)
{
    TreeMaker maker(7);
    for (int i = 0; i < 3000; ++i) {
        const MExpression original = maker.leaf(0, false);
        const std::string text = raw(original);
        const MExpression back(text.c_str());
        ASSERT_TRUE(back.isWellFormed()) << text;
        // Once read, the tree is one the reader builds, so its own text reads back identical.
        const std::string again = raw(back);
        EXPECT_TRUE(MExpression::isIdentical(MExpression(again.c_str()), back)) << again;
        if (original.term.isImaginary())
            continue;
        for (const double x : { -1.5, 0.5, 2.0 }) {
            double expected = 0, actual = 0;
            const bool known = original.evaluate(expected, 'x', x);
            ASSERT_EQ(back.evaluate(actual, 'x', x), known) << text;
            if (known) {
                EXPECT_TRUE(sameValue(actual, expected))
                    << text << " at x = " << x << ": " << actual << " vs " << expected;
            }
        }
    }
}

TEST(InputTextRoundTrip, WrittenFormsOfReportedLeaves)
{
    struct Case
    {
        const char* input;
        const char* raw;
    } cases[] = {
        { "(pi)^2", "((PI) ^ 2)" },
        { "0.0000001", "0.0000001" },
        { "1/(x2y)", "(1 / x2y)" },
        { "1.5*10^20", "(1.5 * (10 ^ 20))" },
        { "(2e)^x", "((2e) ^ x)" },
        { "x_[n+1]y", "x_[(n + 1)]y" },
    };
    for (const Case& c : cases) {
        const MExpression e(c.input);
        EXPECT_EQ(raw(e), c.raw) << c.input;
    }
    // Leaves that no parse gives: built directly.
    MTerm huge{ MNumber(1.5e20, 0) };
    EXPECT_EQ(raw(MExpression(huge)), "150000000000000000000");
    MTerm quarter{ MNumber(3, 4, 0, 0) };
    quarter *= MTerm(MVariableFactor('x', 1, nullptr));
    EXPECT_EQ(raw(MExpression(quarter)), "(3x / 4)");
    MTerm circle{ MNumber(2), MVariableFactor(1, 1, nullptr) };
    circle *= MTerm(MVariableFactor('r', 1, nullptr));
    EXPECT_EQ(raw(MExpression(circle)), "(2r * PI)");
}

TEST(InputTextRoundTrip, DecimalDigitsReadBackWithinAFewUlps)
{
    // Digit-by-digit reading cannot reach every double; the digits chosen come back within
    // the tolerance of number equality (a few units in the last place), at every magnitude.
    std::mt19937 random(99);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    for (int i = 0; i < 5000; ++i) {
        const double value = mantissa(random) * std::pow(10.0, int(random() % 61) - 30);
        const std::string digits = decimalInputDigits(value);
        ASSERT_EQ(digits.find_first_not_of("0123456789."), std::string::npos) << digits;
        int pos = 0;
        bool any = false;
        const double back = readDecimalDigits(digits.data(), int(digits.size()), pos, any);
        EXPECT_EQ(pos, int(digits.size()));
        EXPECT_LE(std::fabs(back - value), 1e-15 * value) << digits;
        EXPECT_TRUE(MNumber(back, 0) == MNumber(value, 0)) << digits;
    }
}
