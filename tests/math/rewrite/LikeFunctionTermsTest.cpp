// Like terms that hold functions (multiples of sin(x)cos(x)^2, of ln(x)y) join when a sum is
// simplified, whatever the coefficients; unlike ones stay apart. Each term's form without its
// coefficients is normalised once for all the pairs it enters, so the work of a sum grows with
// its number of terms, not with the number of pairs.
#include "core/util/RandomHelpers.h"
#include "math/rewrite/RewriteBudget.h"
#include "math/tree/MExpression.h"
#include "tests/math/ExpressionShape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace like_function_terms_test {

using zvtest::text;

namespace {

const char* const kMonomials[] = { "sin(x)", "cos(x)", "sin(x)*cos(x)", "sin(x)^2", "cos(x)^3", "sin(x)*cos(x)^2",
    "ln(x)", "ln(x)*y", "ln(x)^2", "sqrt(x)", "sqrt(x)*y", "x*sin(x)", "(2^x)*sin(x)" };

double valueAt(const MExpression& e, double x, double y)
{
    MExpression bound(e);
    bound.substitute('x', MExpression(x));
    bound.substitute('y', MExpression(y));
    double v = 0;
    return bound.evaluate(v, 0, 0) ? v : NAN;
}

int termCount(const MExpression& e)
{
    if (e.kind == MExpression::Leaf && e.term.coefficient().isZero())
        return 0;
    return e.kind == MExpression::Sum ? e.childCount() : 1;
}

// The units a simplify of the text draws from the rewrite budget.
long workOf(const std::string& input)
{
    MExpression e(input.c_str());
    const long before = RewriteBudget::drawn();
    e.simplify(nullptr);
    EXPECT_NE(e.kind, MExpression::Illegal) << input;
    return RewriteBudget::drawn() - before;
}

} // namespace

// Random sums of multiples of the monomials: the simplified sum keeps one term per monomial
// whose coefficients do not cancel, and its value.
TEST(LikeFunctionTerms, JoinByMonomialWhateverTheCoefficients)
{
    zvSrand(5301);
    for (int round = 0; round < 60; ++round) {
        std::map<int, int> totals;
        std::string input;
        const int terms = randomInt(2, 9);
        for (int i = 0; i < terms; ++i) {
            const int m = randomInt(0, int(std::size(kMonomials)) - 1);
            const int c = randomInt(-3, 3, true);
            totals[m] += c;
            input += (c < 0 ? "-" : i ? "+" : "") + std::to_string(std::abs(c)) + "*" + kMonomials[m];
        }
        int expected = 0;
        for (const auto& [m, c] : totals)
            expected += c != 0 ? 1 : 0;
        const MExpression original(input.c_str());
        MExpression e(original);
        e.simplify(nullptr);
        ASSERT_NE(e.kind, MExpression::Illegal) << input;
        EXPECT_EQ(termCount(e), expected) << input << " -> " << text(e);
        for (const double x : { 0.3, 1.7 }) {
            const double before = valueAt(original, x, -0.6);
            EXPECT_NEAR(valueAt(e, x, -0.6), before, 1e-9 * std::max(1.0, std::fabs(before))) << input << " -> " << text(e);
        }
    }
}

// n distinct terms in sin and cos: comparing every pair with fresh normalised copies made the
// work grow with n²; with each term's form made once, doubling n must not nearly quadruple it.
TEST(LikeFunctionTerms, WorkGrowsWithTheTermsNotThePairs)
{
    const auto sumOf = [](int n) {
        std::string s;
        for (int k = 1; k <= n; ++k)
            s += (k > 1 ? "+" : "") + std::to_string(k) + "*sin(x)^" + std::to_string(k) + "*cos(x)^" + std::to_string(n + 1 - k);
        return s;
    };
    const long small = workOf(sumOf(20));
    const long large = workOf(sumOf(40));
    EXPECT_LT(large, 3 * small) << small << " units for 20 terms, " << large << " for 40";
}

} // namespace like_function_terms_test
