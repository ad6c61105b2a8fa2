// Exact inputs whose exact forms grow wide: large common denominators of exponents, products
// of roots of one number, long sums of quotients and coefficients past 64 bits. Each must stay
// exact and be given, not refused, and keep its value.
#include "tests/math/ExpressionShape.h"
#include "math/tree/MExpression.h"

#include <gtest/gtest.h>

#include <QtCore/QCryptographicHash>

#include <algorithm>
#include <cmath>
#include <functional>
#include <regex>
#include <set>
#include <utility>
#include <string>
#include <tuple>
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

// Whether the result keeps its value read back from its text (at points where doubles keep
// the digits of a wide polynomial) and holds no double that its text would write out as a
// whole number: every coefficient read back is exact.
bool readsBackExactly(const MExpression& truth, const MExpression& result, const std::vector<double>& points)
{
    const std::function<bool(const MExpression&)> exact = [&exact](const MExpression& e) {
        if (e.kind == MExpression::Leaf) {
            __int128 n = 0, d = 0;
            const MNumber c = e.term.coefficient();
            return c.kind != MNumber::Decimal || c.exactValue(n, d);
        }
        return std::all_of(e.children.begin(), e.children.end(), [&exact](const MExpression* c) { return exact(*c); });
    };
    const MExpression read(zvtest::text(result).c_str());
    return exact(result) && exact(read) && sameValue(truth, read, points);
}

// The highest degree in x that a tree's leaves and whole powers reach.
int degreeInX(const MExpression& e)
{
    switch (e.kind) {
    case MExpression::Leaf: {
        int degree = 0;
        const MVariableList& v = e.term.variables();
        for (int i = 0; i < v.count(); ++i)
            degree += v[i].symbol == 'x' ? v[i].exponent : 0;
        return degree;
    }
    case MExpression::Power: {
        int k = 0;
        return e.childAt(1)->asInteger(k) ? k * degreeInX(*e.childAt(0)) : degreeInX(*e.childAt(0));
    }
    case MExpression::Product: {
        int degree = 0;
        for (const MExpression* c : e.children)
            degree += degreeInX(*c);
        return degree;
    }
    default: {
        int degree = 0;
        for (const MExpression* c : e.children)
            degree = std::max(degree, degreeInX(*c));
        return degree;
    }
    }
}

// The highest degree of any radicand in the tree.
int radicandDegree(const MExpression& e)
{
    int degree = e.kind == MExpression::Root ? degreeInX(*e.childAt(1)) : 0;
    for (const MExpression* c : e.children)
        degree = std::max(degree, radicandDegree(*c));
    return degree;
}

// numerator/(slope x + k) for count shifts k from start in steps, alternately added and
// taken away where asked; the numerator "k" is each term's shift.
std::string linearQuotientSum(int count, int step, int start, const std::string& numerator, bool alternate, int slope)
{
    std::string text;
    for (int i = 0; i < count; ++i) {
        const int k = start + i * step;
        const std::string top = numerator == "k" ? std::to_string(std::abs(k)) : numerator;
        text += (i == 0 ? "" : (alternate && i % 2 ? "-" : "+")) + top + "/(" + (slope > 1 ? std::to_string(slope) : "")
            + "x" + (k < 0 ? "-" : "+") + std::to_string(std::abs(k)) + ")";
    }
    return text;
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

// Sums of 19 to 24 linear quotients of several shapes, and nested powers whose coefficients
// pass even what a decimal remembers: the tidied derivative and the canonical form are exact
// and keep the value read back from their text, or are refused; a double written out as a
// whole number reads back as another number (at x = -10.5 far off).
TEST(WideExactForms, ResultsPastWhatADecimalRemembersAreNotWrittenAsExact)
{
    const auto sum = linearQuotientSum;
    std::vector<std::string> inputs = { sum(20, 1, 1, "1", false, 1), sum(20, -1, -1, "x", false, 1),
        sum(19, 3, 1, "2", false, 1), sum(22, 1, 1, "1", true, 1), sum(24, 1, 1, "k", false, 2),
        sum(21, 2, -5, "1", false, 3) };
    for (const char* nested : { "((5x+7)^12)^3", "((7x+7)^13)^3", "((6x-7)^12)^3" })
        inputs.emplace_back(nested);
    const std::vector<double> points = { 0.37, 1.7 };
    std::vector<std::string> wrong;
    for (const std::string& text : inputs) {
        const MExpression e(text.c_str());
        MExpression derivative(e);
        ASSERT_EQ(derivative.differentiate('x', 0), 1) << text;
        MExpression tidy(derivative);
        tidy.transform(600, nullptr);
        if (tidy.isValid() && !readsBackExactly(derivative, tidy, points))
            wrong.push_back("derivative of " + text.substr(0, 30));
        MExpression canonical(e);
        canonical.transform(600, nullptr);
        if (canonical.isValid() && !readsBackExactly(e, canonical, points))
            wrong.push_back("600 " + text.substr(0, 30));
    }
    EXPECT_TRUE(wrong.empty()) << wrong.size() << ": " << ::testing::PrintToString(wrong);
    // The sums are given, not refused: their quotients stand apart where joining them would
    // pass what the numbers hold.
    MExpression derivative(inputs.front().c_str());
    ASSERT_EQ(derivative.differentiate('x', 0), 1);
    derivative.transform(600, nullptr);
    EXPECT_TRUE(derivative.isValid() && zvtest::text(derivative).find('.') == std::string::npos)
        << zvtest::text(derivative).substr(0, 80);
}

// Fraction powers of (x+a) with denominators from 18 to 40, and products of two such powers:
// the tidied derivative and the canonical form never write a radicand out past the degree its
// small form needs (the root of the joined exponent's power, or what completes it in a
// denominator), and keep their value.
TEST(WideExactForms, RadicandsStayWithinTheInputsDegree)
{
    struct Case
    {
        std::string text;
        int degree;
        bool canonicalToo;
    };
    const Case cases[] = { { "(x+1)^(1/18)", 1, true }, { "(x+1)^(-17/18)", 1, true }, { "(x-3)^(7/30)", 7, true },
        { "(x-5)^(-5/18)", 13, true }, { "(x-3)^(5/26)", 5, true }, { "(x+1)^(1/20)", 1, true },
        { "(x-1)^(5/27)", 5, true }, { "(x-3)^(1/6)*(x-3)^(1/8)", 7, true }, { "(x-5)^(2/12)*(x-5)^(-1/9)", 1, false },
        { "(x+1)^(1/9)*(x+1)^(1/12)", 7, true }, { "(x-3)^(1/3)*(x-3)^(-1/11)", 8, false },
        { "(x-3)^(-1/6)*(x-3)^(2/9)", 1, false },
        // Where the coefficients of the completed power pass the number's parts the root
        // cannot be cleared, and the power stays a power.
        { "(x-2)^(1/40)", 1, true }, { "(x-3)^(-1/12)*(x-3)^(2/9)", 5, false } };
    std::vector<std::string> wide, wrong;
    for (const Case& c : cases) {
        const MExpression e(c.text.c_str());
        MExpression derivative(e);
        ASSERT_EQ(derivative.differentiate('x', 0), 1) << c.text;
        MExpression tidy(derivative);
        tidy.transform(600, nullptr);
        MExpression canonical(e);
        canonical.transform(600, nullptr);
        for (const auto& [name, result, truth] :
            { std::tuple<const char*, const MExpression*, const MExpression*> { "derivative", &tidy, &derivative },
                { "600", &canonical, &e } }) {
            if (!result->isValid() || (result == &canonical && !c.canonicalToo))
                continue;
            if (radicandDegree(*result) > c.degree)
                wide.push_back(std::string(name) + " " + c.text + " → " + zvtest::text(*result).substr(0, 60));
            if (!sameValue(*truth, *result, { 7.5, 9.25, 12.0 }))
                wrong.push_back(std::string(name) + " " + c.text);
        }
    }
    EXPECT_TRUE(wide.empty()) << wide.size() << ": " << ::testing::PrintToString(wide);
    EXPECT_TRUE(wrong.empty()) << ::testing::PrintToString(wrong);
}

// Sums of 13 to 17 linear quotients whose joined forms hold only what the numbers hold
// exactly: the tidied derivative and the canonical form keep, to the byte, the text they had
// before results past what a decimal remembers were kept apart (a digest of each text).
TEST(WideExactForms, ExactJoinedSumsKeepTheirEarlierForms)
{
    const struct
    {
        int count, step, start;
        const char* numerator;
        bool alternate;
        int slope;
        bool derivative;
        const char* digest;
    } rows[] = { { 13, 2, -5, "x", false, 3, true, "b1fd83bea786bd17" }, { 14, 2, -5, "x", false, 3, true, "1ad9fe5404497214" },
        { 13, 1, 1, "2", false, 3, true, "6325b6b5640c02a7" }, { 14, -1, -1, "x", false, 2, true, "31206207f57cd252" },
        { 14, 1, 1, "2", true, 3, true, "c052810ceaae9d42" }, { 14, -1, -1, "2", true, 3, true, "0533c2c081af7cc8" },
        { 17, 3, 1, "1", false, 2, false, "b1411a4018bbefe9" }, { 17, 3, 1, "1", true, 2, false, "ac67e01d0aed85a2" } };
    for (const auto& row : rows) {
        const std::string text = linearQuotientSum(row.count, row.step, row.start, row.numerator, row.alternate, row.slope);
        MExpression e(text.c_str());
        if (row.derivative)
            ASSERT_EQ(e.differentiate('x', 0), 1) << text;
        e.transform(600, nullptr);
        const std::string written = zvtest::text(e);
        EXPECT_EQ(QCryptographicHash::hash(QByteArray::fromStdString(written), QCryptographicHash::Sha1)
                      .toHex()
                      .left(16)
                      .toStdString(),
            row.digest)
            << (row.derivative ? "derivative of " : "") << text.substr(0, 30) << " → " << written.substr(0, 80);
    }
}

} // namespace wide_exact_forms_test
