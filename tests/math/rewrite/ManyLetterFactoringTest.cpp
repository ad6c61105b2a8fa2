// Sums of products of many letters factor as they do with few: letters that stand alike in
// every term are one variable to the factoring, so the factored form of such a sum never
// runs past the rewrite budget into an error.
#include "math/tree/MExpression.h"
#include "tests/math/ExpressionShape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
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

} // namespace many_letter_factoring_test
