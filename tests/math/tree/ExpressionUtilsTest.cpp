/*
 * Checks free functions that step through factor pairs, turn values into text or money, compare
 * expressions and evaluate typed text. Most cases compare one call with a fixed result, with
 * emphasis on what happens when an expression has no numeric value. The factor walk is different:
 * it changes its two numbers in place, and each call continues from the pair the last one left.
 */
#include "math/tree/ExpressionUtils.h"
#include "core/model/CString.h"
#include "math/tree/MExpression.h"
#include "math/numbers/MNumber.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Writes just the whole part of each number, with an i after an imaginary one, which is enough for
// the whole factors in the walk.
std::string pairText(const MNumber& a, const MNumber& b)
{
    auto one = [](const MNumber& n) {
        std::string s = std::to_string(n.integer);
        return n.isImaginary() ? s + "i" : s;
    };
    return one(a) + "," + one(b);
}

} // namespace

// Each step keeps the product at 6. The walk goes through the divisors 1, 2, 3, 6 with both
// factors positive, then both negative, then as i and -i, then as -i and i; for instance 2i * -3i
// = 6. Four classes of four pairs less the starting pair 1,6 leave the 15 listed.
TEST(ExpressionUtils, FactorPairWalk)
{
    MNumber a(1), b(6);
    std::vector<std::string> seen;
    while (changeFactorPair(a, b)) {
        seen.push_back(pairText(a, b));
        // Ends the test if the walk never returns false, instead of looping forever.
        ASSERT_LT(seen.size(), 40u);
    }
    const std::vector<std::string> expected = { "2,3", "3,2", "6,1", "-1,-6", "-2,-3", "-3,-2", "-6,-1", "1i,-6i",
        "2i,-3i", "3i,-2i", "6i,-1i", "-1i,6i", "-2i,3i", "-3i,2i", "-6i,1i" };
    EXPECT_EQ(seen, expected);

    MNumber zero(0), five(5);
    // Zero is refused, and so is 1/2 with 2: the product 1 is whole, but a factor is not.
    EXPECT_FALSE(changeFactorPair(zero, five));
    MNumber half(1, 2, 0, 0), two(2);
    EXPECT_FALSE(changeFactorPair(half, two));
    // |P| = 2^31 does not fit an int; the walk still steps to the next sign class.
    MNumber big(-2147483647 - 1), unit(1);
    // The first factor is negative, so the next class begins at 1i, just as 1i,-6i follows -6,-1
    // above.
    EXPECT_TRUE(changeFactorPair(big, unit));
    EXPECT_EQ(big.integer, 1);
    EXPECT_TRUE(big.isImaginary());
}

// Small and large values are written without an exponent. Money shows cents just for a fractional
// amount, puts the minus after the dollar sign, and is empty when there is no value.
TEST(ExpressionUtils, ValuesAsText)
{
    EXPECT_STREQ(approximateValueText(MExpression("x+1"), 0).data(), "Can't approximate value [e2].");
    EXPECT_STREQ(approximateValueText(MExpression("2.5"), 0).data(), "2.5");
    EXPECT_STREQ(approximateValueString(MExpression("1/4")).data(), "0.25");
    EXPECT_STREQ(approximateValueString(MExpression("1000000")).data(), "1000000");
    EXPECT_STREQ(approximateValueText(MExpression("1/100000"), 0).data(), "0.00001");
    EXPECT_STREQ(approximateValueString(MExpression("x")).data(), "Value could not be approximated [e16].");
    EXPECT_STREQ(formatMoney(MExpression("3")).data(), "$3");
    EXPECT_STREQ(formatMoney(MExpression("2.5")).data(), "$2.50");
    EXPECT_STREQ(formatMoney(MExpression("-2")).data(), "$-2");
    EXPECT_STREQ(formatMoney(MExpression("x")).data(), "");
    // Large amounts keep every digit instead of turning into an exponent.
    EXPECT_STREQ(formatMoney(MExpression("1000000")).data(), "$1000000");
    EXPECT_STREQ(formatMoney(MExpression("1234567.5")).data(), "$1234567.50");
}

// Equal expressions pass without a value, but x+1 against x is false because neither can be
// evaluated. A difference of 0.0000001 still counts, and zero shares its sign with zero alone, not
// with a tiny positive number.
TEST(ExpressionUtils, ComparisonsAndSigns)
{
    EXPECT_TRUE(expressionAtLeast(MExpression("x+1"), MExpression("x+1")));
    EXPECT_FALSE(expressionAtLeast(MExpression("x+1"), MExpression("x")));
    EXPECT_TRUE(expressionAtLeast(MExpression("3/2"), MExpression("1")));
    EXPECT_FALSE(expressionAtLeast(MExpression("1"), MExpression("1.0000001")));
    EXPECT_TRUE(expressionAtMost(MExpression("1"), MExpression("1.0000001")));

    EXPECT_FALSE(haveSameSign(MExpression("0"), MExpression("0.0000001")));
    EXPECT_TRUE(haveSameSign(MExpression("-2"), MExpression("-0.5")));
    EXPECT_TRUE(haveSameSign(MExpression("0"), MExpression("0")));
    EXPECT_FALSE(haveSameSign(MExpression("x"), MExpression("1")));
}

// A text that cannot be read is quoted as typed, while one that reads but has no value is quoted
// as rewritten, with spaces: x-1 becomes 'x - 1'.
TEST(ExpressionUtils, TextsThatEvaluate)
{
    double value = 0.0;
    CString error;
    EXPECT_TRUE(evaluateExpressionText("2(3+1)", value, error, MExpression::Degrees));
    EXPECT_DOUBLE_EQ(value, 8.0);
    EXPECT_FALSE(evaluateExpressionText("2+(", value, error, MExpression::Degrees));
    EXPECT_STREQ(error.data(), "Invalid expression '2+('");
    EXPECT_FALSE(evaluateExpressionText("x-1", value, error, MExpression::Degrees));
    EXPECT_STREQ(error.data(), "Could not approximate 'x - 1'");

    CString name;
    // Starting at -1 shows that the call itself set the count. The values are indexed from 0, so
    // 2/4 is found at 1.
    int count = -1;
    auto values = parseCheckedFunctionCall("f(1, 2/4)", name, count, error, MExpression::Degrees);
    ASSERT_TRUE(values);
    EXPECT_EQ(count, 2);
    EXPECT_DOUBLE_EQ(values[1], 0.5);
}
