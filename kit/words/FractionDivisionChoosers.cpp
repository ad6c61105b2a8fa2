#include "kit/words/FractionDivisionChoosers.h"

#include "core/util/RandomHelpers.h"
#include "graphs/MMathList.h"
#include "kit/values/DrawLimit.h"
#include "math/numbers/MNumber.h"
#include "math/objects/MMathObject.h"
#include "math/tree/MExpression.h"

#include <numeric>
#include <optional>

namespace {

// The choosers work on exact rationals in lowest terms and build expressions only for the
// numbers they hand out; every value here is a quotient of small draws, far inside 64 bits.
struct ChooserFraction
{
    qint64 num = 0;
    qint64 den = 1;

    ChooserFraction() = default;
    ChooserFraction(qint64 n, qint64 d)
    {
        if (d < 0) {
            n = -n;
            d = -d;
        }
        const qint64 g = std::gcd(n, d);
        num = g ? n / g : n;
        den = g ? d / g : d;
    }
    bool whole() const { return den == 1; }
    ChooserFraction operator*(const ChooserFraction& o) const { return { num * o.num, den * o.den }; }
    ChooserFraction operator/(const ChooserFraction& o) const { return { num * o.den, den * o.num }; }
    bool operator<(const ChooserFraction& o) const { return num * o.den < o.num * den; }
    bool operator<=(const ChooserFraction& o) const { return num * o.den <= o.num * den; }
};

ChooserFraction chooserWhole(qint64 n)
{
    return { n, 1 };
}

MExpression chooserExpression(const ChooserFraction& f, int mode)
{
    MExpression e = f.whole() ? MExpression(int(f.num)) : MExpression(MNumber(int(f.num), int(f.den), 0, 0));
    e.transform(mode, nullptr);
    return e;
}

// a ÷ b with a from aLow..aHigh and b from bLow..bHigh, drawn again while rejected says so;
// empty when the cap runs out.
template <class Reject>
std::optional<ChooserFraction> drawChooserFraction(int aLow, int aHigh, int bLow, int bHigh, Reject rejected)
{
    for (int attempt = 0; attempt < kMaxKitDraws; ++attempt) {
        const int a = randomInt(aLow, aHigh);
        const int b = randomInt(bLow, bHigh);
        if (b == 0)
            continue;
        const ChooserFraction f(a, b);
        if (!rejected(f))
            return f;
    }
    return std::nullopt;
}

const ChooserFraction kChooserOne(1, 1);

std::optional<ChooserFraction> chooserProperFraction()
{
    return drawChooserFraction(
        1, 9, 1, 9, [](const ChooserFraction& f) { return f.whole() || kChooserOne <= f || f.num == 1; });
}

std::optional<ChooserFraction> chooserImproperFraction()
{
    return drawChooserFraction(
        1, 9, 1, 9, [](const ChooserFraction& f) { return f.whole() || f <= kChooserOne || chooserWhole(10) <= f; });
}

bool denominatorRuleHolds(int rule, qint64 a, qint64 b)
{
    if (rule == 0)
        return a != b;
    if (rule == 1)
        return true;
    return a == b;
}

} // namespace

bool randomProperFraction(MExpression& out)
{
    const std::optional<ChooserFraction> f = chooserProperFraction();
    if (!f)
        return false;
    out = chooserExpression(*f, 600);
    return true;
}

bool randomImproperFraction(MExpression& out)
{
    const std::optional<ChooserFraction> f = chooserImproperFraction();
    if (!f)
        return false;
    out = chooserExpression(*f, 600);
    return true;
}

bool chooseFractionDivisionProblem(int countTest, int firstKind, bool secondIsFraction, bool productIsFractional,
    int problemKind, int denominatorRule, MExpression& first, MExpression& second, MExpression& product,
    MExpression& productInUnits, MExpression& firstInUnits, MExpression& unitFraction, MExpression& commonFactor,
    MMathList& unitList)
{
    for (int attempt = 0; attempt < kMaxKitDraws; ++attempt) {
        std::optional<ChooserFraction> x;
        switch (firstKind) {
        case 0:
            x = chooserWhole(randomInt(2, 9));
            break;
        case 1:
            x = ChooserFraction(1, randomInt(2, 9));
            break;
        case 2:
            x = chooserProperFraction();
            break;
        case 3:
            x = drawChooserFraction(1, 9, 1, 9, [](const ChooserFraction& f) { return f.whole() || kChooserOne <= f; });
            break;
        default:
            x = chooserImproperFraction();
            break;
        }
        std::optional<ChooserFraction> y;
        if (!secondIsFraction)
            y = chooserWhole(randomInt(3, 20));
        else if (problemKind >= 2)
            y = drawChooserFraction(1, 8, 2, 9, [](const ChooserFraction& f) { return f.whole() || kChooserOne <= f; });
        else
            y = ChooserFraction(10 * randomInt(1, 9) + randomInt(1, 9), 10);
        if (!x || !y)
            return false;

        const ChooserFraction p = *x * *y;
        if (p.whole() == productIsFractional)
            continue;

        const ChooserFraction& compared = problemKind == 0 || problemKind == 2 ? *x : *y;
        const bool denominatorsHold
            = p.whole() || compared.whole() || denominatorRuleHolds(denominatorRule, p.den, compared.den);

        const qint64 commonNum = std::gcd(x->num, p.num);
        const qint64 commonDen = std::lcm(x->den, p.den);
        const ChooserFraction q(commonNum, commonDen);
        const ChooserFraction unit(1, q.den);
        const ChooserFraction pUnits = p / unit;
        const ChooserFraction xUnits = *x / unit;
        const ChooserFraction& counted = countTest == 0 ? pUnits : xUnits;
        if (!denominatorsHold || unit.den >= 10 || !(chooserWhole(2) < counted && counted < chooserWhole(21)))
            continue;

        first = chooserExpression(*x, 600);
        second = chooserExpression(*y, 600);
        product = chooserExpression(p, 600);
        productInUnits = chooserExpression(pUnits, 601);
        firstInUnits = chooserExpression(xUnits, 601);
        unitFraction = chooserExpression(unit, 601);
        commonFactor = chooserExpression(q, 601);
        unitList.clear();
        unitList.append(MMathObject(unitFraction));
        return true;
    }
    return false;
}

bool chooseFractionDivisionOperands(int limit, int firstKind, int secondKind, int productRule, int denominatorRule,
    MExpression& first, MExpression& second, MExpression& product)
{
    // Every kind needs a second value from 2 up.
    if (limit < 2)
        return false;
    const int n = limit;
    const ChooserFraction top = chooserWhole(n);
    for (int attempt = 0; attempt < kMaxKitDraws; ++attempt) {
        std::optional<ChooserFraction> a;
        switch (firstKind) {
        case 0:
            a = chooserWhole(randomInt(2, n));
            break;
        case 1:
            a = ChooserFraction(1, randomInt(2, n));
            break;
        case 2:
            a = drawChooserFraction(
                1, n, 1, n, [](const ChooserFraction& f) { return f.whole() || kChooserOne <= f || f.num == 1; });
            break;
        default:
            a = drawChooserFraction(1, n, 1, n, [](const ChooserFraction& f) { return f.whole() || f <= kChooserOne; });
            break;
        }
        std::optional<ChooserFraction> b;
        switch (secondKind) {
        case 0:
            b = chooserWhole(randomInt(2, n));
            break;
        case 1:
            b = drawChooserFraction(1, n, 2, n, [](const ChooserFraction& f) { return f.whole() || kChooserOne <= f; });
            break;
        default:
            // i + k / n, held as (i n + k) / n.
            for (int draw = 0; draw < kMaxKitDraws && !b; ++draw) {
                const ChooserFraction f(qint64(randomInt(1, n)) * n + randomInt(1, n), n);
                if (!f.whole() && kChooserOne < f)
                    b = f;
            }
            break;
        }
        if (!a || !b || a->den == 0)
            return false;

        const ChooserFraction p = *a * *b;
        bool productHolds = false;
        switch (productRule) {
        case 0:
            productHolds = p.whole();
            break;
        case 1:
            productHolds = !p.whole() && p.num == 1 && p.den <= n;
            break;
        case 2:
            productHolds = !p.whole() && p <= kChooserOne && p.num != 1 && p.den <= n;
            break;
        default:
            productHolds = !p.whole() && kChooserOne <= p && p <= top && p.den <= n;
            break;
        }
        if (!productHolds)
            continue;
        if (!a->whole() && !p.whole() && !denominatorRuleHolds(denominatorRule, p.den, a->den))
            continue;

        first = chooserExpression(*a, 600);
        second = chooserExpression(*b, 600);
        product = chooserExpression(p, 600);
        return true;
    }
    return false;
}
