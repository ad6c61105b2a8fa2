#include "kit/words/FractionDivisionChoosers.h"

#include "core/util/RandomHelpers.h"
#include "graphs/MMathList.h"
#include "kit/values/DrawLimit.h"
#include "math/numbers/MNumber.h"
#include "math/objects/MMathObject.h"
#include "math/tree/MExpression.h"

#include <map>
#include <mutex>
#include <numeric>
#include <optional>
#include <set>
#include <tuple>
#include <vector>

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

// Every raw draw (numerator, denominator) of a fraction from the two ranges that the test
// lets through, once per draw that gives it, so that a uniform pick among them weighs each
// value as drawing until accepted does.
template <class Accept>
std::vector<ChooserFraction> acceptedDraws(int aLow, int aHigh, int bLow, int bHigh, Accept accepted)
{
    std::vector<ChooserFraction> out;
    for (int a = aLow; a <= aHigh; ++a)
        for (int b = bLow; b <= bHigh; ++b) {
            if (b == 0)
                continue;
            const ChooserFraction f(a, b);
            if (accepted(f))
                out.push_back(f);
        }
    return out;
}

// A word problem's numbers, all worked out: X, Y, P = X·Y, the unit fraction, the common
// factor and the counts of units in P and in X.
struct ChooserProblem
{
    ChooserFraction x, y, p, unit, common, pUnits, xUnits;
};

struct ProblemSetting
{
    int countTest, firstKind;
    bool secondIsFraction, productIsFractional;
    int problemKind, denominatorRule;
    bool operator<(const ProblemSetting& o) const
    {
        return std::tie(countTest, firstKind, secondIsFraction, productIsFractional, problemKind, denominatorRule)
            < std::tie(o.countTest, o.firstKind, o.secondIsFraction, o.productIsFractional, o.problemKind,
                o.denominatorRule);
    }
};

// Every problem of the setting, once per pair of raw draws that makes it: a pick among them
// has the distribution of drawing X and Y until the pair fits, without the misses.
std::vector<ChooserProblem> enumerateProblems(const ProblemSetting& s)
{
    std::vector<ChooserFraction> xs;
    switch (s.firstKind) {
    case 0:
        for (int n = 2; n <= 9; ++n)
            xs.push_back(chooserWhole(n));
        break;
    case 1:
        for (int d = 2; d <= 9; ++d)
            xs.emplace_back(1, d);
        break;
    case 2:
        xs = acceptedDraws(1, 9, 1, 9, [](const ChooserFraction& f) { return !f.whole() && f < kChooserOne && f.num != 1; });
        break;
    case 3:
        xs = acceptedDraws(1, 9, 1, 9, [](const ChooserFraction& f) { return !f.whole() && f < kChooserOne; });
        break;
    default:
        xs = acceptedDraws(
            1, 9, 1, 9, [](const ChooserFraction& f) { return !f.whole() && kChooserOne < f && f < chooserWhole(10); });
        break;
    }
    std::vector<ChooserFraction> ys;
    if (!s.secondIsFraction) {
        for (int n = 3; n <= 20; ++n)
            ys.push_back(chooserWhole(n));
    } else if (s.problemKind >= 2) {
        ys = acceptedDraws(1, 8, 2, 9, [](const ChooserFraction& f) { return !f.whole() && f < kChooserOne; });
    } else {
        for (int i = 1; i <= 9; ++i)
            for (int k = 1; k <= 9; ++k)
                ys.emplace_back(10 * i + k, 10);
    }

    std::vector<ChooserProblem> out;
    for (const ChooserFraction& x : xs)
        for (const ChooserFraction& y : ys) {
            const ChooserFraction p = x * y;
            if (p.whole() == s.productIsFractional)
                continue;
            const ChooserFraction& compared = s.problemKind == 0 || s.problemKind == 2 ? x : y;
            if (!(p.whole() || compared.whole() || denominatorRuleHolds(s.denominatorRule, p.den, compared.den)))
                continue;
            const ChooserFraction common(std::gcd(x.num, p.num), std::lcm(x.den, p.den));
            const ChooserFraction unit(1, common.den);
            const ChooserFraction pUnits = p / unit;
            const ChooserFraction xUnits = x / unit;
            const ChooserFraction& counted = s.countTest == 0 ? pUnits : xUnits;
            if (unit.den >= 10 || !(chooserWhole(2) < counted && counted < chooserWhole(21)))
                continue;
            out.push_back({ x, y, p, unit, common, pUnits, xUnits });
        }
    return out;
}

// The problems of each setting met so far, worked out once; generator threads share them.
const std::vector<ChooserProblem>& fittingProblems(const ProblemSetting& s)
{
    static std::mutex guard;
    static std::map<ProblemSetting, std::vector<ChooserProblem>> known;
    const std::lock_guard<std::mutex> lock(guard);
    auto it = known.find(s);
    if (it == known.end())
        it = known.emplace(s, enumerateProblems(s)).first;
    // Entries are never erased, and a map's nodes stay put, so the reference outlives the lock.
    return it->second;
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
    const std::vector<ChooserProblem>& fits = fittingProblems(
        { countTest, firstKind, secondIsFraction, productIsFractional, problemKind, denominatorRule });
    if (fits.empty())
        return false;
    const ChooserProblem& chosen = fits[static_cast<size_t>(randomInt(0, static_cast<int>(fits.size()) - 1))];
    first = chooserExpression(chosen.x, 600);
    second = chooserExpression(chosen.y, 600);
    product = chooserExpression(chosen.p, 600);
    productInUnits = chooserExpression(chosen.pUnits, 601);
    firstInUnits = chooserExpression(chosen.xUnits, 601);
    unitFraction = chooserExpression(chosen.unit, 601);
    commonFactor = chooserExpression(chosen.common, 601);
    unitList.clear();
    unitList.append(MMathObject(unitFraction));
    return true;
}

int countFractionDivisionProblems(
    int countTest, int firstKind, bool secondIsFraction, bool productIsFractional, int problemKind, int denominatorRule)
{
    // The list holds a problem once per draw that makes it; a set tells problems apart by X and Y.
    std::set<std::tuple<qint64, qint64, qint64, qint64>> distinct;
    for (const ChooserProblem& p :
        fittingProblems({ countTest, firstKind, secondIsFraction, productIsFractional, problemKind, denominatorRule }))
        distinct.emplace(p.x.num, p.x.den, p.y.num, p.y.den);
    return static_cast<int>(distinct.size());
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
