#include "generators/number-lines/OrderingSteps.h"

#include "core/model/CString.h"
#include "core/util/RandomHelpers.h"
#include "generators/number-lines/MOrderingOptions.h"
#include "generators/rational-numbers/MComparingAbsoluteValuesGenerator.h"
#include "generators/rational-numbers/NumberKindOptions.h"
#include "graphs/MMathList.h"
#include "math/objects/MMathObject.h"
#include "math/tree/ExpressionUtils.h"
#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The expanded simplification: the form two numbers are compared in.
constexpr int kOrderingCompareMode = 600;
// Values nearer than this are too close to order at sight. Exactly 0.2 apart is enough;
// the slack lets 1.3 and 1.1, whose difference in doubles falls just below 0.2, both stand.
constexpr double kOrderingMinimumGap = 0.2 - 1e-9;

double orderingValue(const MExpression& e)
{
    double v = 0;
    e.evaluate(v, 'x', 0);
    return v;
}

// The numbers placed so far in the form and by the value they are compared in, each
// simplified once.
struct OrderingPlacedNumbers
{
    OrderingSlots simplified;
    std::array<double, kOrderingSlots> values {};
    int count = 0;

    // Places the candidate unless it is equal to or too near one placed before it.
    bool place(const MExpression& candidate)
    {
        MExpression mine(candidate);
        mine.transform(kOrderingCompareMode, nullptr);
        const double value = orderingValue(mine);
        for (int k = 0; k < count; ++k) {
            if (MExpression::isEqual(mine, simplified[k]) || std::fabs(value - values[k]) < kOrderingMinimumGap)
                return false;
        }
        simplified[count] = std::move(mine);
        values[count] = value;
        ++count;
        return true;
    }
};

// Sign of each place; with either sign, drawn again until both signs occur.
bool drawOrderingSigns(int sign, int count, std::array<bool, kOrderingSlots>& negative)
{
    if (sign != 2) {
        negative.fill(sign == 1);
        return true;
    }
    for (int pattern = 0; pattern < kMaxSignPatternDraws; ++pattern) {
        int negatives = 0;
        for (int p = 0; p < count; ++p) {
            negative[p] = !randomChance(50);
            negatives += negative[p] ? 1 : 0;
        }
        if (negatives > 0 && negatives < count)
            return true;
    }
    return false;
}

// One list of numbers by the place signs; false when one place found no number far enough
// from the earlier ones.
bool drawOrderingList(
    const OrderingFields& f, bool withBars, const std::array<bool, kOrderingSlots>& negative, OrderingDraw& draw)
{
    const int n = draw.count;
    const int bound = orderingMagnitudeBound(f);
    std::array<bool, kOrderingSlots> bars {};
    if (withBars) {
        for (int mark = 0; mark < n / 2; ++mark)
            bars[randomInt(0, n - 1)] = true;
    }
    OrderingPlacedNumbers placed;
    for (int p = 0; p < n; ++p) {
        bool accepted = false;
        for (int attempt = 0; attempt < kMaxPlaceDraws && !accepted; ++attempt) {
            const int kind = randomEnabledOption4(
                f.numbersIntegers, f.numbersMixedFractions, f.numbersImproperFractions, f.numbersDecimals);
            MExpression candidate = makeOrderingNumber(bound, f.allowZero, negative[p], kind, bars[p]);
            if (placed.place(candidate)) {
                draw.shown[p] = std::move(candidate);
                accepted = true;
            }
        }
        if (!accepted)
            return false;
    }
    return true;
}

bool orderingListSorted(const OrderingSlots& numbers, int count, bool ascending)
{
    for (int k = 1; k < count; ++k) {
        if (expressionAtLeast(numbers[k], numbers[k - 1]) != ascending)
            return false;
    }
    return true;
}

} // namespace

int orderingMagnitudeBound(const OrderingFields& f)
{
    const bool oneSign = f.sign != 2;
    if (integersOnly(f))
        return oneSign ? 2 * f.numberCountIndex + 9 : f.numberCountIndex + 5;
    return oneSign ? 10 : 5;
}

MExpression makeOrderingNumber(int bound, bool allowZero, bool negative, int kind, bool withBars)
{
    const int m = randomInt(1, bound - 1);
    const int v = negative ? -m : m;
    MExpression number = kind >= 1 ? MComparingAbsoluteValuesGenerator::withPartBelowOne(v, kind) : MExpression(v);
    if (withBars) {
        MExpression bars;
        MExpression::makeAbs(bars, number);
        return bars;
    }
    if (allowZero && randomChance(2))
        return MExpression(0);
    return number;
}

bool drawOrderingNumbers(const OrderingFields& f, bool withBars, OrderingDraw& draw)
{
    // The count is clamped here as well as on loading: the lists have room for 20.
    draw.count = std::clamp(orderingNumberCount(f), 4, kMaxOrderedNumbers);
    const int n = draw.count;
    std::array<bool, kOrderingSlots> negative {};
    if (!drawOrderingSigns(f.sign, n, negative))
        return false;
    bool drawn = false;
    for (int list = 0; list < kMaxListDraws && !drawn; ++list)
        drawn = drawOrderingList(f, withBars, negative, draw);
    if (!drawn)
        return false;

    if (orderingListSorted(draw.shown, n, true) || orderingListSorted(draw.shown, n, false))
        std::swap(draw.shown[0], draw.shown[1]);
    draw.sorted = draw.shown;
    for (int i = 0; i < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
            if (expressionAtLeast(draw.sorted[i], draw.sorted[j]))
                std::swap(draw.sorted[i], draw.sorted[j]);
        }
    }
    return true;
}

MMathList orderedList(const OrderingSlots& sorted, int count, bool ascending, bool withSymbols)
{
    const char* separator = !withSymbols ? ", " : ascending ? " < " : " > ";
    MMathList list;
    for (int k = 0; k < count; ++k) {
        if (k > 0)
            list.append(MMathObject(separator));
        list.append(MMathObject(sorted[ascending ? k : count - 1 - k]));
    }
    return list;
}

MMathList orderingAnswer(const OrderingSlots& sorted, int count, int complexity)
{
    return orderedList(sorted, count, complexity <= 1, complexity == 1 || complexity == 3);
}

MMathList orderingQuestion(const OrderingDraw& draw)
{
    MMathList list;
    for (int k = 0; k < draw.count; ++k) {
        if (k > 0)
            list.append(MMathObject(", "));
        list.append(MMathObject(draw.shown[k]));
    }
    return list;
}

std::array<qint32, 6> orderingSignature(const OrderingDraw& draw, int complexity)
{
    std::array<qint32, 6> signature {};
    for (int k = 0; k < 5; ++k)
        signature[k] = static_cast<qint32>(MExpression::hash(k < draw.count ? draw.shown[k] : MExpression(0)));
    signature[5] = complexity + 1;
    return signature;
}

MMathList swappedOrder(const OrderingFields& f, const OrderingSlots& sorted)
{
    OrderingSlots swapped = sorted;
    const int n = std::clamp(orderingNumberCount(f), 4, kMaxOrderedNumbers);
    int p = 0;
    int q = 1;
    if (randomChance(90)) {
        p = randomInt(0, n - 2);
        q = p + 1;
    } else {
        p = randomInt(0, n - 1);
        q = p;
        for (int draws = 0; draws < kMaxSignPatternDraws && q == p; ++draws)
            q = randomInt(0, n - 1);
        // Never reached in practice (each draw differs with odds of at least 3 in 4); the
        // neighbour keeps the choice a wrong order all the same.
        if (q == p)
            q = (p + 1) % n;
    }
    std::swap(swapped[p], swapped[q]);
    return orderingAnswer(swapped, n, f.complexity);
}

CString orderingDirections(const OrderingFields& f)
{
    const bool ascending = f.complexity == 0 || f.complexity == 1;
    const char* sentence = nullptr;
    if (f.ascendingDescendingTerminology)
        sentence = ascending ? "Write the numbers in ascending order." : "Write the numbers in descending order.";
    else
        sentence = ascending ? "Order the numbers from least to greatest." : "Order the numbers from greatest to least.";
    CString text(sentence);
    if (f.complexity == 1)
        text += "  Use the < symbol in between each sorted number.";
    else if (f.complexity == 3)
        text += "  Use the > symbol in between each sorted number.";
    return text;
}
