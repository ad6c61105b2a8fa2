// Exact inputs whose exact forms grow wide: large common denominators of exponents, products
// of roots of one number, long sums of quotients and coefficients past 64 bits. Each must stay
// exact and be given, not refused, and keep its value.
#include "tests/math/ExpressionShape.h"
#include "math/tree/MExpression.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <set>
#include <utility>
#include <string>
#include <vector>

namespace wide_exact_forms_test {

namespace {

double valueAt(const MExpression& e, double x)
{
    double v = NAN;
    e.evaluateAt(x, v, 0);
    return v;
}

bool sameValue(const MExpression& a, const MExpression& b, const std::vector<double>& points)
{
    for (const double x : points) {
        const double u = valueAt(a, x), v = valueAt(b, x);
        if (!(std::fabs(u - v) <= 1e-7 * std::max(1.0, std::fabs(u))))
            return false;
    }
    return true;
}

bool holdsDecimalPoint(const MExpression& e)
{
    return zvtest::text(e).find('.') != std::string::npos;
}

} // namespace

// The tidied derivative of (x+a)^(1/p) (x+a)^(1/q) for every pair of small exponents: the
// raw derivative is right, so the tidied one must be given and equal to it.
TEST(WideExactForms, DerivativeOfTwoFractionalPowersOfOneBase)
{
    std::vector<std::string> refused, wrong;
    int pairs = 0;
    for (const int shift : { -3, 5 })
        for (int p = 2; p <= 9; ++p)
            for (int q = p + 1; q <= 9; ++q) {
                const std::string base = "(x" + std::string(shift < 0 ? "" : "+") + std::to_string(shift) + ")";
                const std::string text = base + "^(1/" + std::to_string(p) + ")*" + base + "^(1/" + std::to_string(q) + ")";
                MExpression raw(text.c_str());
                ASSERT_EQ(raw.differentiate('x', 0), 1) << text;
                MExpression tidy(raw);
                tidy.transform(600, nullptr);
                ++pairs;
                if (!tidy.isValid())
                    refused.push_back(text);
                else if (!sameValue(raw, tidy, { 7.5, 9.25, 12.0 }))
                    wrong.push_back(text);
            }
    EXPECT_TRUE(refused.empty()) << refused.size() << " of " << pairs << ": " << ::testing::PrintToString(refused);
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " of " << pairs << ": " << ::testing::PrintToString(wrong);
}

// Products of three roots of one number expand exactly, never to a decimal.
TEST(WideExactForms, ProductsOfRootsOfOneNumberStayExact)
{
    int decimal = 0, wrong = 0, products = 0;
    for (const int n : { 2, 3, 5, 7 })
        for (int a = 2; a <= 6; ++a)
            for (int b = a + 1; b <= 7; ++b)
                for (int c = b + 1; c <= 8; ++c) {
                    const std::string r = "," + std::to_string(n) + ")";
                    const std::string text = "root(" + std::to_string(a) + r + "*root(" + std::to_string(b) + r
                        + "*root(" + std::to_string(c) + r;
                    const MExpression e(text.c_str());
                    for (const int mode : { 600, 601, 603 }) {
                        MExpression t(e);
                        t.transform(mode, nullptr);
                        ++products;
                        if (!t.isValid() || holdsDecimalPoint(t))
                            ++decimal;
                        else if (!sameValue(e, t, { 0.0 }))
                            ++wrong;
                    }
                }
    EXPECT_EQ(decimal, 0) << "of " << products;
    EXPECT_EQ(wrong, 0) << "of " << products;
}

// Sums of 5 to 30 linear quotients: expanded, factored and the tidied derivative are given.
TEST(WideExactForms, LongSumsOfLinearQuotientsAreGiven)
{
    const auto sum = [](int count, const std::string& numerator, const char* sign) {
        std::string text;
        for (int i = 1; i <= count; ++i)
            text += (i > 1 ? "+" : "") + numerator + "/(x" + sign + std::to_string(i) + ")";
        return text;
    };
    std::vector<std::string> refused;
    for (const int count : { 5, 12, 20 })
        for (const auto& [numerator, sign] : { std::pair<std::string, const char*> { "1", "+" }, { "x", "-" } }) {
            const std::string text = sum(count, numerator, sign);
            const MExpression e(text.c_str());
            for (const int mode : { 600, 601 }) {
                MExpression t(e);
                t.transform(mode, nullptr);
                if (!t.isValid() || !sameValue(e, t, { 0.37, 41.5 }))
                    refused.push_back(std::to_string(mode) + (t.isValid() ? " value " : " refused ") + text.substr(0, 24)
                        + "… (" + std::to_string(count) + ")");
            }
            MExpression derivative(e);
            ASSERT_EQ(derivative.differentiate('x', 0), 1);
            MExpression tidy(derivative);
            tidy.transform(600, nullptr);
            if (!tidy.isValid() || !sameValue(derivative, tidy, { 0.37, 41.5 }))
                refused.push_back(std::string("derivative") + (tidy.isValid() ? " value " : " refused ")
                    + text.substr(0, 24) + "… (" + std::to_string(count) + ")");
        }
    // The longest sums are written out too; their numerators' coefficients pass 64 bits.
    for (const int count : { 30 }) {
        const std::string text = sum(count, "1", "+");
        const MExpression e(text.c_str());
        MExpression t(e);
        t.transform(600, nullptr);
        if (!t.isValid() || !sameValue(e, t, { 0.37, 41.5 }))
            refused.push_back("600 " + text.substr(0, 24) + "… (30)");
    }
    EXPECT_TRUE(refused.empty()) << ::testing::PrintToString(refused);
}

// Nested powers with coefficients past 64 bits expand to a polynomial with one term a degree.
TEST(WideExactForms, WideCoefficientsJoinLikeTerms)
{
    const struct
    {
        const char* text;
        int degree;
    } cases[] = { { "((5x+2)^12)^2", 24 }, { "((3x-7)^11)^2", 22 }, { "((2x+9)^8)^3", 24 } };
    for (const auto& c : cases) {
        MExpression e(c.text);
        e.transform(600, nullptr);
        ASSERT_TRUE(e.isValid()) << c.text;
        EXPECT_EQ(e.kind, MExpression::Sum) << c.text;
        EXPECT_EQ(e.childCount(), c.degree + 1) << c.text << " → " << zvtest::text(e);
        // Near 0 the terms fall fast, so their sum in doubles keeps its digits.
        EXPECT_TRUE(sameValue(MExpression(c.text), e, { 0.01, -0.02 })) << c.text;
    }
}

} // namespace wide_exact_forms_test
