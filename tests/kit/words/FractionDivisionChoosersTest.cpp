// Fraction-division choosers: for each difficulty setting the callers use, every returned
// number is read back as an exact fraction and checked against the conditions it promises.

#include "kit/words/FractionDivisionChoosers.h"
#include "core/util/RandomHelpers.h"
#include "graphs/MMathList.h"
#include "math/tree/MExpression.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace fraction_division_choosers_test {

namespace {

// Kept exact so that products can be compared with == and need no tolerance. The parts must be in
// lowest terms with a positive denominator, because whole and == take them as they stand: 4/2
// would count neither as whole nor as equal to 2/1.
struct Fraction
{
    long long num = 0;
    long long den = 1;
    bool whole() const { return den == 1; }
    double value() const { return double(num) / double(den); }
    bool operator==(const Fraction& o) const { return num == o.num && den == o.den; }
};

// Multiplies first and reduces afterwards, which fits the small operands used here. A zero product
// works too: gcd(0, d) is d, so the result is 0/1.
Fraction times(Fraction a, Fraction b)
{
    const long long n = a.num * b.num, d = a.den * b.den, g = std::gcd(n, d);
    return { n / g, d / g };
}

// The value of a constant expression as a fraction in lowest terms (denominators below 1000).
Fraction fractionOf(const MExpression& e)
{
    double v = 0;
    EXPECT_TRUE(e.evaluate(v, 0, 0.0));
    // Denominators are tried upwards, so the first one that fits gives lowest terms: 0.75 yields
    // 0.75, 1.5, 2.25 and then 3, hence 3/4.
    for (long long d = 1; d < 1000; ++d) {
        const double n = v * double(d);
        // A fraction with denominator q misses a whole number by at least 1/q, here more than
        // 0.001, so this tolerance absorbs rounding without accepting a wrong d.
        if (std::fabs(n - std::round(n)) < 1e-7)
            return { (long long)std::llround(n), d };
    }
    ADD_FAILURE() << "not a small fraction: " << v;
    // Returns 0/1 after recording the failure, so the test goes on to its remaining checks.
    return {};
}

} // namespace

TEST(FractionDivisionChoosers, RandomProperAndImproperFractions)
{
    zvSrand(105);
    for (int n = 0; n < 2000; ++n) {
        MExpression proper, improper;
        ASSERT_TRUE(randomProperFraction(proper));
        ASSERT_TRUE(randomImproperFraction(improper));
        const Fraction p = fractionOf(proper), q = fractionOf(improper);
        // Values are reduced before the test, so a drawn 2/4 would fail as 1/2 just as 1/3 does,
        // while 2/3 passes.
        EXPECT_TRUE(!p.whole() && p.value() < 1 && p.num != 1 && p.den <= 9) << p.num << "/" << p.den;
        EXPECT_TRUE(!q.whole() && q.value() > 1 && q.value() < 10 && q.den <= 9) << q.num << "/" << q.den;
    }
}

TEST(FractionDivisionChoosers, WordProblemNumbersKeepEveryPromise)
{
    // countTest selects which count must lie between 3 and 20, and firstKind the case in the
    // switch below. problemKind affects the form of Y and which operand's denominator is compared
    // with that of P; denominatorRule 0 makes those two denominators differ.
    struct Setting
    {
        int countTest, firstKind;
        bool secondIsFraction, productIsFractional;
        int problemKind, denominatorRule;
    };
    // The settings the word-problem topics pass, by kind and difficulty.
    const Setting settings[] = {
        { 0, 1, false, false, 0, 1 },
        { 0, 0, false, false, 0, 1 },
        { 0, 2, false, false, 0, 0 },
        { 0, 2, false, true, 0, 0 },
        { 0, 4, true, true, 0, 1 },
        { 0, 3, true, true, 1, 0 },
        { 0, 2, false, true, 1, 1 },
        { 1, 3, true, true, 2, 0 },
        { 1, 2, true, true, 2, 1 },
        { 1, 1, true, true, 2, 1 },
    };
    zvSrand(3736);
    for (const Setting& s : settings)
        for (int n = 0; n < 150; ++n) {
            // X times Y is P. The unit is a fraction with numerator 1, and pUnits and xUnits are P
            // and X counted in it.
            MExpression x, y, p, pUnits, xUnits, unit, common;
            MMathList unitList;
            ASSERT_TRUE(
                chooseFractionDivisionProblem(s.countTest, s.firstKind, s.secondIsFraction, s.productIsFractional,
                    s.problemKind, s.denominatorRule, x, y, p, pUnits, xUnits, unit, common, unitList))
                << "kind " << s.problemKind << " first " << s.firstKind;
            const Fraction fx = fractionOf(x), fy = fractionOf(y), fp = fractionOf(p), fu = fractionOf(unit);
            EXPECT_EQ(fp, times(fx, fy));
            EXPECT_EQ(fp.whole(), !s.productIsFractional);
            switch (s.firstKind) {
            case 0:
                EXPECT_TRUE(fx.whole() && fx.num >= 2 && fx.num <= 9);
                break;
            case 1:
                EXPECT_TRUE(fx.num == 1 && fx.den >= 2 && fx.den <= 9);
                break;
            case 2:
                // Numerator 1 is refused here but accepted by kind 3 below, so 1/4 fits kind 3 and
                // not kind 2.
                EXPECT_TRUE(!fx.whole() && fx.value() < 1 && fx.num != 1);
                break;
            case 3:
                EXPECT_TRUE(!fx.whole() && fx.value() < 1);
                break;
            default:
                EXPECT_TRUE(!fx.whole() && fx.value() > 1 && fx.value() < 10);
                break;
            }
            if (!s.secondIsFraction) {
                EXPECT_TRUE(fy.whole() && fy.num >= 3 && fy.num <= 20);
            } else if (s.problemKind >= 2) {
                EXPECT_TRUE(!fy.whole() && fy.value() < 1 && fy.den <= 9);
            } else {
                // Denominators dividing 10 are 1, 2, 5 and 10, so Y may also be whole here, as
                // long as it lies between 1 and 10.
                EXPECT_TRUE(fy.value() > 1 && fy.value() < 10 && 10 % fy.den == 0);
            }
            // A unit fraction below a tenth never appears, and it cuts X and P into whole counts.
            EXPECT_EQ(fu.num, 1);
            EXPECT_LT(fu.den, 10);
            const Fraction inUnitsP = fractionOf(pUnits), inUnitsX = fractionOf(xUnits);
            EXPECT_TRUE(inUnitsP.whole() && inUnitsX.whole());
            // For P = 3/4 and a unit of 1/8 this gives 3 * 8 / 4 = 6. The division leaves no
            // remainder when the unit's denominator is a multiple of P's.
            EXPECT_EQ(inUnitsP.num, fp.num * fu.den / fp.den);
            EXPECT_EQ(inUnitsX.num, fx.num * fu.den / fx.den);
            // The limit of 3 to 20 applies to the pieces in P when countTest is 0, otherwise to
            // those in X. Thus 3/4 cut into quarters gives 3 and passes, while 1/2 cut into halves
            // gives 1 and fails.
            const long long counted = s.countTest == 0 ? inUnitsP.num : inUnitsX.num;
            EXPECT_GE(counted, 3);
            EXPECT_LE(counted, 20);
            // Problem kind 1 compares P with the second number, the others with the first. Whole
            // numbers are left out of the comparison, since their denominator of 1 differs from
            // that of a true fraction anyway.
            const Fraction& compared = s.problemKind == 1 ? fy : fx;
            if (!fp.whole() && !compared.whole() && s.denominatorRule == 0) {
                EXPECT_NE(fp.den, compared.den);
            }
            EXPECT_EQ(unitList.count(), 1);
            EXPECT_EQ(fractionOf(common).den, fu.den);
            // How many groups with one part in k: Y is a multiple of k when P is whole.
            if (s.firstKind == 1 && !s.secondIsFraction && !s.productIsFractional) {
                // With X = 1/4, Y = 12 gives P = 3, whereas Y = 10 would give 5/2.
                EXPECT_EQ(fy.num % fx.den, 0);
            }
        }
}

TEST(FractionDivisionChoosers, ComputedOperandsStayInsideTheirBounds)
{
    // First kinds run from whole, unit fraction and proper fraction to improper fraction; second
    // kinds are whole, proper and improper. Product rules 0 to 3 ask for a whole number, a unit
    // fraction, another proper fraction, or a fraction above 1.
    struct Setting
    {
        int limit, firstKind, secondKind, productRule, denominatorRule;
    };
    // The first row wants a whole number times a proper fraction with a whole product, such as 6 *
    // 2/3 = 4 within the limit 9.
    const Setting settings[] = {
        { 9, 0, 1, 0, 1 },
        { 9, 1, 0, 1, 1 },
        { 12, 2, 1, 2, 0 },
        { 9, 3, 2, 3, 1 },
        { 9, 2, 0, 3, 2 },
        { 10, 3, 1, 2, 0 },
        { 6, 1, 1, 1, 1 },
    };
    zvSrand(1051);
    for (const Setting& s : settings)
        for (int n = 0; n < 150; ++n) {
            MExpression a, b, p;
            ASSERT_TRUE(chooseFractionDivisionOperands(
                s.limit, s.firstKind, s.secondKind, s.productRule, s.denominatorRule, a, b, p))
                << s.firstKind << " " << s.secondKind << " " << s.productRule;
            const Fraction fa = fractionOf(a), fb = fractionOf(b), fp = fractionOf(p);
            const long long N = s.limit;
            EXPECT_EQ(fp, times(fa, fb));
            switch (s.firstKind) {
            case 0:
                EXPECT_TRUE(fa.whole() && fa.num >= 2 && fa.num <= N);
                break;
            case 1:
                EXPECT_TRUE(fa.num == 1 && fa.den >= 2 && fa.den <= N);
                break;
            case 2:
                EXPECT_TRUE(!fa.whole() && fa.value() < 1 && fa.num != 1 && fa.den <= N);
                break;
            default:
                EXPECT_TRUE(!fa.whole() && fa.value() > 1 && fa.num <= N && fa.den <= N);
                break;
            }
            switch (s.secondKind) {
            case 0:
                EXPECT_TRUE(fb.whole() && fb.num >= 2 && fb.num <= N);
                break;
            case 1:
                // Unlike first kind 2, this kind lets numerator 1 through, so 1/3 is a valid
                // second number.
                EXPECT_TRUE(!fb.whole() && fb.value() < 1 && fb.den <= N);
                break;
            default:
                // With the limit 9 the denominator must be 3 or 9, so 4/3 passes and 5/4 does not;
                // the value itself may go up to 10.
                EXPECT_TRUE(!fb.whole() && fb.value() > 1 && fb.value() <= N + 1 && N % fb.den == 0);
                break;
            }
            switch (s.productRule) {
            case 0:
                EXPECT_TRUE(fp.whole());
                break;
            case 1:
                EXPECT_TRUE(!fp.whole() && fp.num == 1 && fp.den <= N) << fp.num << "/" << fp.den;
                break;
            case 2:
                EXPECT_TRUE(!fp.whole() && fp.value() < 1 && fp.num != 1 && fp.den <= N);
                break;
            default:
                // The limit holds for the value and the denominator, not for the numerator: with
                // the limit 9, a product of 35/8 passes.
                EXPECT_TRUE(!fp.whole() && fp.value() >= 1 && fp.value() <= N && fp.den <= N);
                break;
            }
            // Rule 0 wants different denominators, 2 wants equal ones, and 1 leaves them free. For
            // example, 2/3 * 4 = 8/3 keeps the thirds and meets rule 2.
            if (!fa.whole() && !fp.whole()) {
                if (s.denominatorRule == 0) {
                    EXPECT_NE(fa.den, fp.den);
                }
                if (s.denominatorRule >= 2) {
                    EXPECT_EQ(fa.den, fp.den);
                }
            }
        }
}

TEST(FractionDivisionChoosers, SettingsWithoutNumbersReportFailure)
{
    // The starting value 7 makes any write by a failed call visible.
    MExpression a(7), b(7), p(7);
    // No proper fraction with both parts up to 2 has a numerator other than 1.
    EXPECT_FALSE(chooseFractionDivisionOperands(2, 2, 0, 0, 1, a, b, p));
    // A whole first number times a whole second number is never fractional.
    MExpression x(7), y, q, qUnits, xUnits, unit, common;
    MMathList list;
    EXPECT_FALSE(chooseFractionDivisionProblem(0, 0, false, true, 0, 1, x, y, q, qUnits, xUnits, unit, common, list));
    EXPECT_TRUE(MExpression::isEqual(a, MExpression(7)) && MExpression::isEqual(x, MExpression(7)))
        << "outputs stay untouched";
    // Whole first numbers start at 2, so a limit of 1 leaves no candidate.
    EXPECT_FALSE(chooseFractionDivisionOperands(1, 0, 0, 0, 1, a, b, p));
}

} // namespace fraction_division_choosers_test
