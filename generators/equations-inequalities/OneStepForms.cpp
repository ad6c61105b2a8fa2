/*
 * Draws the small numbers of one-step equations and inequalities and arranges them into two sides.
 * The numbers a and b that drawOneStepNumbers gives suit buildOneStepForm, which places them
 * around the variable and returns the value that balances the sides. nearbyPositiveValue moves a
 * given value slightly. Computed totals, products, fractions and solutions pass through one
 * simplification, so they show as single numbers. Nothing is kept between calls, and the capped
 * draws report failure through their return value.
 */
#include "generators/equations-inequalities/OneStepForms.h"

#include "core/util/RandomHelpers.h"
#include "kit/values/DrawLimit.h"
#include "math/numbers/MTerm.h"
#include "math/tree/ExpressionUtils.h"

namespace {

constexpr int kOneStepTidyMode = 601;

// The quotient is reduced at once: 6/4 comes back as 3/2 and 8/4 as the whole number 2, so a
// caller that needs a true fraction has to test the result.
MExpression oneStepFraction(int numerator, int denominator)
{
    MExpression q;
    MExpression::makeQuotient(MExpression(numerator), q, MExpression(denominator));
    return oneStepTidied(q);
}

// A whole offset from -reach to reach, never 0.
int oneStepOffset(int reach)
{
    // The disabled option is the middle index, the one the subtraction would turn into 0: for
    // reach 2 the indices 0, 1, 3, 4 become -2, -1, 1, 2. The default case is reach 5.
    switch (reach) {
    case 2: return randomEnabledOption5(true, true, false, true, true) - 2;
    case 3: return randomEnabledOption7(true, true, true, false, true, true, true) - 3;
    default: return randomEnabledOption11(true, true, true, true, true, false, true, true, true, true, true) - 5;
    }
}

} // namespace

bool isOneStepFractionType(int numberType)
{
    return numberType == OneStepMixedFractions || numberType == OneStepImproperFractions;
}

// The parameter is a copy because transform works in place.
MExpression oneStepTidied(MExpression e)
{
    e.transform(kOneStepTidyMode, nullptr);
    return e;
}

OneStepSides buildOneStepForm(int form, int numberType, const MExpression& a, const MExpression& b, char letter)
{
    const MExpression v(MTerm(letter, 1));
    const auto sum = [](const MExpression& p, const MExpression& q) {
        MExpression out;
        MExpression::makeSum(p, out, q);
        return out;
    };
    const auto product = [](const MExpression& p, const MExpression& q) {
        MExpression out;
        MExpression::makeProduct(p, out, q);
        return out;
    };
    const auto quotient = [](const MExpression& p, const MExpression& q) {
        MExpression out;
        MExpression::makeQuotient(p, out, q);
        return out;
    };
    const auto minus = [](const MExpression& p, const MExpression& q) {
        MExpression out;
        p.difference(out, q);
        return out;
    };
    // Subtraction and division forms start from the finished total or product, so their results
    // are again a or b. With a = 3 and b = 4, form 3 is 7 - v against 3 (v = 4), and form 9 is v ÷
    // 3 against 4 (v = 12).
    const MExpression total = oneStepTidied(sum(a, b));
    const MExpression times = oneStepTidied(product(a, b));
    OneStepSides s;
    switch (form) {
    case 0: s = { sum(a, b), v, total }; break;
    case 1: s = { sum(a, v), total, b }; break;
    case 2: s = { sum(v, b), total, a }; break;
    case 3: s = { minus(total, v), a, b }; break;
    case 4: s = { minus(v, b), a, total }; break;
    case 5: s = { minus(total, b), v, a }; break;
    case 6: s = { product(a, b), v, times }; break;
    case 7: s = { product(a, v), times, b }; break;
    case 8: s = { quotient(times, a), v, b }; break;
    case 9: s = { quotient(v, a), b, times }; break;
    default: s = { a, v, a }; break;
    }
    // Decimals read best side by side with their variable (2.6x); two decimals side by side
    // would read as one number (2.34.2), so they keep their sign.
    if (form == 7 && numberType == OneStepDecimals)
        s.left.setPrintStyle(MExpression::ProductNoSign, false);
    if (form == 8 || form == 9)
        s.left.setPrintStyle(
            isOneStepFractionType(numberType) ? MExpression::QuotientStackedLeaves : MExpression::QuotientInline, false);
    // total and times are tidied already, but a and b arrive as the caller built them.
    s.solution = oneStepTidied(s.solution);
    return s;
}

bool drawOneStepNumbers(int numberType, bool sameDenominator, MExpression& a, MExpression& b)
{
    if (numberType == OneStepWholeNumbers) {
        a = MExpression(randomInt(2, 9));
        b = MExpression(randomInt(2, 9));
        return true;
    }
    if (isOneStepFractionType(numberType)) {
        const int d = sameDenominator ? randomInt(2, 9) : 0;
        for (int draw = 0; draw < kMaxKitDraws; ++draw) {
            if (sameDenominator) {
                a = oneStepFraction(randomInt(2, 9), d);
                b = oneStepFraction(randomInt(2, 9), d);
            } else {
                // The numerator is drawn in its own statement because C++ leaves the order of
                // evaluating two arguments open, and the order of the random draws would vary with
                // it.
                const int an = randomInt(2, 9);
                a = oneStepFraction(an, randomInt(2, 9));
                const int bn = randomInt(2, 9);
                b = oneStepFraction(bn, randomInt(2, 9));
            }
            if (!a.isInteger() && !b.isInteger())
                return true;
        }
        return false;
    }
    const auto decimal = [] {
        const int tenths = randomInt(1, 9);
        const int units = randomInt(1, 9);
        // tenths is never 0, so the value is never whole; it runs from 1.1 to 9.9.
        return MExpression(units + tenths / 10.0);
    };
    a = decimal();
    b = decimal();
    return true;
}

bool nearbyPositiveValue(const MExpression& s, bool fractionType, int fractionReach, int wholeReach, MExpression& out)
{
    MExpression top;
    MExpression bottom;
    // An s that is not a fraction of numbers takes the whole-offset path below, even for a
    // fraction type.
    const bool fraction = fractionType && s.isFractionOfNumbers() && s.numerator(top) && s.denominator(bottom);
    double n = 0;
    double d = 1;
    if (fraction && !(top.evaluate(n, 0, 0.0) && bottom.evaluate(d, 0, 0.0)))
        return false;
    for (int draw = 0; draw < kMaxKitDraws; ++draw) {
        if (fraction) {
            int m = 0;
            int tries = 0;
            do {
                m = static_cast<int>(n) + oneStepOffset(fractionReach);
            } while (m <= 1 && ++tries < kMaxKitDraws);
            if (m <= 1)
                return false;
            out = oneStepFraction(m, static_cast<int>(d));
        } else {
            MExpression moved;
            MExpression::makeSum(s, moved, MExpression(oneStepOffset(wholeReach)));
            out = oneStepTidied(moved);
        }
        // A whole step can reach zero or less (2 moved by -2), and such a value is drawn again.
        if (!MExpression::isEqual(out, s) && !expressionAtMost(out, MExpression::zero()))
            return true;
    }
    return false;
}
