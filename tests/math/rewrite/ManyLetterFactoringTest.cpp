// Sums of products of many letters factor as they do with few: letters that stand alike in
// every term are one variable to the factoring, so the factored form of such a sum never
// runs past the rewrite budget into an error.
#include "math/tree/MExpression.h"
#include "tests/math/ExpressionShape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <vector>
#include <string>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace many_letter_factoring_test {

namespace {

std::string transformed(const std::string& input, int mode)
{
    MExpression e(input.c_str());
    e.transform(mode, nullptr);
    return zvtest::text(e);
}

// Factors of a factored form that are not numbers.
int polynomialFactors(const MExpression& e)
{
    if (e.kind != MExpression::Product)
        return e.kind == MExpression::Leaf && e.term.variables().count() == 0 ? 0 : 1;
    int n = 0;
    for (int i = 0; i < e.childCount(); ++i)
        n += polynomialFactors(*e.childAt(i));
    return n;
}

} // namespace

TEST(ManyLetterFactoring, ProductsOfManyLettersFactor)
{
    const struct
    {
        const char* input;
        const char* expected;
    } cases[] = {
        { "xyzw-a", "xyzw - a" },
        { "xyzw+a", "xyzw + a" },
        { "abcd+fg", "abcd + fg" },
        { "2xyzw-2a", "2 (xyzw - a)" },
        { "(bmzt-c)(bmzt+c)", "(bmzt - c) (bmzt + c)" },
        { "xxyyzzww-aa", "(xyzw - a) (xyzw + a)" },
        { "abcdfgh-1", "abcdfgh - 1" },
        { "x^3y^3z^3w^3v^3-8", "(xyzwv - 2) (xxyyzzwwvv + 2xyzwv + 4)" },
        { "3abcdf+3g+3h", "3 (abcdf + g + h)" },
        { "xyzwv-xyzwu", "xyzw (v - u)" },
        // Few letters factor as before.
        { "xyz-a", "xyz - a" },
        { "xxyyzztt-1", "(xyzt - 1) (xyzt + 1)" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(transformed(c.input, 601), c.expected) << c.input;
}

// Differences and sums of squares and cubes of random monomials in five to eight letters, as
// a teacher types them expanded: the factored form holds every factor and expands back.
TEST(ManyLetterFactoring, RandomMonomialBinomialsFactorCompletely)
{
    std::mt19937 random(20261221);
    const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    int failures = 0;
    for (int n = 0; n < 120 && failures < 5; ++n) {
        std::string letters = "abcdfghjkmnpqrstuvwxyz";
        std::shuffle(letters.begin(), letters.end(), random);
        // Two monomials without a common letter, the first with a letter to the first power,
        // so that m - p and m + p do not split further.
        const int total = 5 + pick(4);
        const int split = 1 + pick(total - 1);
        std::string m, p;
        for (int k = 0; k < total; ++k)
            (k < split ? m : p) += std::string(size_t(k == 0 || pick(5) ? 1 : 2), letters[size_t(k)]);
        const int c = 1 + pick(4);
        std::string product;
        int factors = 0;
        switch (pick(3)) {
        case 0:
            product = "(" + m + "-" + p + ")(" + m + "+" + p + ")";
            factors = 2;
            break;
        case 1:
            product = "(" + m + "-" + p + ")(" + m + m + "+" + m + p + "+" + p + p + ")";
            factors = 2;
            break;
        default:
            product = "(" + m + "+" + p + ")";
            factors = 1;
            break;
        }
        const std::string typed = transformed(std::to_string(c) + product, 600);
        MExpression e(typed.c_str());
        e.transform(601, nullptr);
        const std::string back = transformed(zvtest::text(e), 600);
        if (e.kind != MExpression::Illegal && polynomialFactors(e) == factors && back == typed)
            continue;
        ++failures;
        ADD_FAILURE() << typed << " factors as " << zvtest::text(e) << ", expands back to " << back;
    }
}

// Polynomials in one subscripted letter, typed as a teacher types them, factor into that
// letter with its subscript (x_1^2 - 1 is (x_1 - 1)(x_1 + 1)), so the factored form expands
// back to what was typed.
TEST(ManyLetterFactoring, PolynomialsInOneSubscriptedLetter)
{
    static constexpr std::array<const char*, 7> kVariables { "x_1", "g_3", "x1", "pi_2", "y_[n]", "t_12", "a_\"b\"" };
    std::mt19937 random(20261222);
    const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    constexpr int kPolynomials = 300;
    int lost = 0;
    for (int n = 0; n < kPolynomials; ++n) {
        const std::string v = kVariables[size_t(pick(0, int(kVariables.size()) - 1))];
        // lead * (v - r1)(v - r2)..., coefficients from the lowest degree up.
        std::vector<long> c { pick(1, 3) * (pick(0, 1) ? 1 : -1) };
        const int roots = pick(2, 3);
        for (int k = 0; k < roots; ++k) {
            const long r = pick(-4, 4);
            std::vector<long> next(c.size() + 1, 0);
            for (size_t i = 0; i < c.size(); ++i) {
                next[i + 1] += c[i];
                next[i] -= r * c[i];
            }
            c = next;
        }
        std::string text;
        for (size_t i = c.size(); i-- > 0;) {
            if (c[i] == 0)
                continue;
            if (!text.empty() || c[i] < 0)
                text += c[i] < 0 ? "-" : "+";
            const long size = c[i] < 0 ? -c[i] : c[i];
            if (size != 1 || i == 0)
                text += std::to_string(size);
            if (i > 0)
                text += v + (i > 1 ? "^" + std::to_string(i) : "");
        }
        const MExpression typed(text.c_str());
        MExpression factored(typed);
        factored.transform(601, nullptr);
        MExpression expandedBack(factored), expanded(typed);
        expandedBack.transform(600, nullptr);
        expanded.transform(600, nullptr);
        if (zvtest::text(expandedBack) == zvtest::text(expanded))
            continue;
        if (++lost <= 3)
            ADD_FAILURE() << text << " factors as " << zvtest::text(factored);
    }
    EXPECT_EQ(lost, 0) << "factored into another letter, of " << kPolynomials;
}

} // namespace many_letter_factoring_test
