/*
 * Makes repeatable random choices: numbers in a range, weighted picks, shuffles, divisors and list
 * items. They all draw from zvRand, whose state belongs to the calling thread, so after zvSrand
 * the same calls in the same order give the same results. Some helpers use its 15-bit values
 * directly, while others go through draw32 and drawBelow for wide ranges. An added, dropped or
 * reordered draw therefore shifts every later choice on that thread.
 */
#include "core/util/RandomHelpers.h"

#include "core/model/CObList.h"
#include "core/model/CString.h"
#include "core/util/NumericUtils.h"

#include <QtCore/QTime>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// Each thread starts at 1 and must be seeded by itself; zvSrand on one thread leaves the others as
// they were.
thread_local quint32 t_randState = 1;

// Retry loops below stop after this many draws. The generator reaches every residue long
// before, so the cap only guards against a caller whose conditions can never be met.
constexpr int kMaxDraws = 100000;

// A uniform 32-bit value from the thread's own generator (15 + 15 + 2 bits), so that every
// draw follows from the seed of the set being made and from nothing made before it.
quint32 draw32()
{
    // Three separate statements fix the order of the draws. Within one expression the compiler
    // could choose the order, and a seed would no longer give the same value everywhere.
    const auto high = static_cast<quint32>(zvRand());
    const auto middle = static_cast<quint32>(zvRand());
    const auto low = static_cast<quint32>(zvRand());
    return (high << 17) | (middle << 2) | (low & 3u);
}

// A draw in [0, total) without modulo bias.
quint32 drawBelow(quint32 total)
{
    // The total must not be 0, as both remainders divide by it; the callers return before that
    // case.
    const quint32 limit = 0xFFFFFFFFu - (0xFFFFFFFFu % total);
    // Each draw is rejected with a chance below one half; the cap only bounds the loop.
    quint32 u = draw32();
    for (int i = 0; i < kMaxDraws && u > limit; ++i)
        u = draw32();
    return u % total;
}

// Returns -99 for a negative weight or when no weight is positive. The values list must be as long
// as the weights list, since both are walked together.
int weightedChoice(std::initializer_list<int> weights, std::initializer_list<int> values)
{
    qint64 total = 0;
    for (int w : weights) {
        if (w < 0)
            return -99;
        total += w;
    }
    if (total <= 0)
        return -99;
    // Counting from 1 makes zero weights unreachable: with weights 3, 0 and 1, the numbers 1 to 3
    // take the first value and 4 takes the third.
    const qint64 r = 1 + zvRand() % total;
    qint64 running = 0;
    auto value = values.begin();
    for (int w : weights) {
        running += w;
        if (r <= running)
            return *value;
        ++value;
    }
    return *(values.end() - 1);
}

// Draws among all the flags until one that is set comes up, which treats the enabled options alike
// but uses a varying number of draws. If no flag is set the answer is 0, the same as for option 0,
// so callers must tell these cases apart themselves.
int randomEnabledOption(std::initializer_list<bool> flags)
{
    const int n = static_cast<int>(flags.size());
    const bool* f = flags.begin();
    if (std::none_of(flags.begin(), flags.end(), [](bool b) { return b; }))
        return 0;
    for (int i = 0; i < kMaxDraws; ++i) {
        const int k = zvRand() % n;
        if (f[k])
            return k;
    }
    return static_cast<int>(std::find(flags.begin(), flags.end(), true) - flags.begin());
}

} // namespace

void zvSrand(unsigned seed)
{
    t_randState = seed;
}

// A linear congruential step that wraps at 32 bits. The result is 0 to 32767, taken from the upper
// bits because the lowest bits of such a generator repeat after short periods. After zvSrand(1)
// the state becomes 2745024 and the first result is 41.
int zvRand()
{
    t_randState = t_randState * 214013u + 2531011u;
    return static_cast<int>((t_randState >> 16) & 0x7FFFu);
}

// At 10:20:30.500 the seed is 500 × 30 + 20 × 10 = 15200.
void seedRandom()
{
    const QTime now = QTime::currentTime();
    zvSrand(static_cast<unsigned>(now.msec() * now.second() + now.minute() * now.hour()));
}

// When low is not below high the result is low without a draw, even if that is 0 and nonZero is
// set.
int randomInt(int low, int high, bool nonZero)
{
    if (low >= high)
        return low;
    const qint64 count = qint64(high) - low + 1;
    for (int i = 0; i < kMaxDraws; ++i) {
        // The offset -low is the one that would land on 0: for -3 to 3 a draw of 3 is refused and
        // repeated.
        const qint64 d = zvRand() % count;
        if (!nonZero || d != -qint64(low))
            return static_cast<int>(low + d);
    }
    // Unreachable with the real generator; still a non-zero value of the range.
    return low != 0 ? low : 1;
}

// A percent of 0 or less never succeeds and 100 or more always does, yet one draw is used in
// either case.
bool randomChance(int percent)
{
    return zvRand() % 100 < percent;
}

int weightedChoice2(int w1, int w2, int x1, int x2)
{
    return weightedChoice({ w1, w2 }, { x1, x2 });
}

int weightedChoice3(int w1, int w2, int w3, int x1, int x2, int x3)
{
    return weightedChoice({ w1, w2, w3 }, { x1, x2, x3 });
}

int weightedChoice4(int w1, int w2, int w3, int w4, int x1, int x2, int x3, int x4)
{
    return weightedChoice({ w1, w2, w3, w4 }, { x1, x2, x3, x4 });
}

// The draw starts at 0, so the running sum must be strictly greater. With weights 0, 5 and 5,
// draws 0 to 4 give index 1 and 5 to 9 give index 2; a zero weight is never picked.
int randomWeightedIndex(const quint32* weights, int count)
{
    if (!weights || count <= 0)
        return 0;
    quint32 total = 0;
    for (int i = 0; i < count; ++i)
        total += weights[i];
    if (total == 0)
        return 0;
    const quint32 r = drawBelow(total);
    quint32 running = 0;
    for (int i = 0; i < count; ++i) {
        running += weights[i];
        if (running > r)
            return i;
    }
    return count - 1;
}

// The sums must not decrease, as the search is binary. For 2, 5, 5, 9 a draw of 5 gives index 3;
// index 2 adds nothing to the sum and is passed over.
int randomIndexFromRunningSums(const quint32* runningSums, int count)
{
    if (!runningSums || count <= 0)
        return 0;
    const quint32 total = runningSums[count - 1];
    if (total == 0)
        return 0;
    const quint32 r = drawBelow(total);
    return static_cast<int>(std::upper_bound(runningSums, runningSums + count, r) - runningSums);
}

// Each number is likelier than the one before it. From 3 to 5 the weights are 1, 2 and 3: draw 0
// gives 3, draws 1 and 2 give 4, and draws 3 to 5 give 5.
int randomIntRisingWeights(int start, int end)
{
    if (end < start)
        return 0;
    if (end == start)
        return start;
    // The weights 1, 2, …, n are not built: a wide range would need gigabytes. Their running
    // sums are the triangular numbers, so the index follows from the draw directly.
    const quint64 n = quint64(qint64(end) - start) + 1;
    const quint32 total = static_cast<quint32>(n * (n + 1) / 2);
    if (total == 0)
        return start;
    const quint64 r = drawBelow(total);
    // The first i with (i + 1)(i + 2) / 2 > r.
    quint64 i = static_cast<quint64>(toInt32((std::sqrt(8.0 * static_cast<double>(r) + 1) - 1) / 2));
    // The square root only estimates the index and may miss by rounding, so exact integer steps
    // correct it downwards and then upwards.
    while (i > 0 && i * (i + 1) / 2 > r)
        --i;
    while ((i + 1) * (i + 2) / 2 <= r)
        ++i;
    if (i >= n)
        i = n - 1;
    return static_cast<int>(start + static_cast<qint64>(i));
}

void shuffleInts(int* values, int count)
{
    if (!values || count < 2)
        return;
    for (int i = 0; i < count - 1; ++i) {
        // The partner comes from i onwards, i included, so an element may stay in place. Drawing
        // from the whole array at each step would favour some orders.
        const int j = i + static_cast<int>(drawBelow(static_cast<quint32>(count - i)));
        std::swap(values[i], values[j]);
    }
}

// This and the wider forms below return the position of the chosen flag, counted from 0: false,
// true, true gives 1 or 2.
int randomEnabledOption3(bool f0, bool f1, bool f2)
{
    return randomEnabledOption({ f0, f1, f2 });
}

int randomEnabledOption4(bool f0, bool f1, bool f2, bool f3)
{
    return randomEnabledOption({ f0, f1, f2, f3 });
}

int randomEnabledOption5(bool f0, bool f1, bool f2, bool f3, bool f4)
{
    return randomEnabledOption({ f0, f1, f2, f3, f4 });
}

int randomEnabledOption6(bool f0, bool f1, bool f2, bool f3, bool f4, bool f5)
{
    return randomEnabledOption({ f0, f1, f2, f3, f4, f5 });
}

int randomEnabledOption7(bool f0, bool f1, bool f2, bool f3, bool f4, bool f5, bool f6)
{
    return randomEnabledOption({ f0, f1, f2, f3, f4, f5, f6 });
}

int randomEnabledOption9(bool f0, bool f1, bool f2, bool f3, bool f4, bool f5, bool f6, bool f7, bool f8)
{
    return randomEnabledOption({ f0, f1, f2, f3, f4, f5, f6, f7, f8 });
}

int randomEnabledOption10(bool f0, bool f1, bool f2, bool f3, bool f4, bool f5, bool f6, bool f7, bool f8, bool f9)
{
    return randomEnabledOption({ f0, f1, f2, f3, f4, f5, f6, f7, f8, f9 });
}

int randomEnabledOption11(
    bool f0, bool f1, bool f2, bool f3, bool f4, bool f5, bool f6, bool f7, bool f8, bool f9, bool f10)
{
    return randomEnabledOption({ f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10 });
}

int randomEnabledOption12(
    bool f0, bool f1, bool f2, bool f3, bool f4, bool f5, bool f6, bool f7, bool f8, bool f9, bool f10, bool f11)
{
    return randomEnabledOption({ f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11 });
}

int randomEnabledOption13(bool f0, bool f1, bool f2, bool f3, bool f4, bool f5, bool f6, bool f7, bool f8, bool f9,
    bool f10, bool f11, bool f12)
{
    return randomEnabledOption({ f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12 });
}

int randomEnabledOption14(bool f0, bool f1, bool f2, bool f3, bool f4, bool f5, bool f6, bool f7, bool f8, bool f9,
    bool f10, bool f11, bool f12, bool f13)
{
    return randomEnabledOption({ f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13 });
}

int randomEnabledOption18(bool f0, bool f1, bool f2, bool f3, bool f4, bool f5, bool f6, bool f7, bool f8, bool f9,
    bool f10, bool f11, bool f12, bool f13, bool f14, bool f15, bool f16, bool f17)
{
    return randomEnabledOption({ f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17 });
}

// Adds twelve draws of 0 to 255, whose sum is close to a normal distribution but can stray only
// about six deviations from the mean. A sum of 1785 is about one deviation: with deviation 2, mean
// 10 and step 0.5 the result is 12. The step must not be 0.
double randomNormalRounded(double standardDeviation, double mean, double step)
{
    int sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += zvRand() % 256;
    // 1530 is the mean of the sum and sqrt(65024) its standard deviation.
    const double z = (sum - 1530) / std::sqrt(65024.0);
    const double v = (z * standardDeviation + mean) / step;
    return std::trunc(v >= 0 ? v + 0.5 : v - 0.5) * step;
}

int randomDivisor(int n, bool includeOne)
{
    if (n <= 1)
        return 1;
    // Divisors come in pairs around the square root, so large n costs no long loop.
    std::vector<int> small;
    std::vector<int> large;
    // The product is formed in 64 bits, since k × k could pass the int range when n is near its
    // end.
    for (int k = 2; static_cast<qint64>(k) * k <= n; ++k) {
        if (n % k == 0) {
            small.push_back(k);
            // A square root is its own partner and must be listed once, or 6 would be twice as
            // likely for 36.
            if (k != n / k)
                large.push_back(n / k);
        }
    }
    // For 12 the list becomes 2, 3, 4, 6, 12 and, if asked for, 1. The order is part of the
    // result, because the draw picks by position.
    std::vector<int> divisors(small);
    divisors.insert(divisors.end(), large.rbegin(), large.rend());
    divisors.push_back(n);
    if (includeOne)
        divisors.push_back(1);
    // A prime without the 1 leaves only itself and uses no draw.
    if (divisors.size() == 1)
        return divisors.front();
    return divisors[static_cast<size_t>(zvRand()) % divisors.size()];
}

// Only items between two commas can go; the first and the last stay, and a text with fewer than
// two commas returns unchanged. In "a,b,c,d", k = 1 deletes "b" with the comma after it and leaves
// "a,c,d".
CString removeRandomListItem(const CString& text)
{
    std::vector<int> commas;
    for (int i = 0; i < text.GetLength(); ++i) {
        if (text.GetAt(i) == ',')
            commas.push_back(i);
    }
    const int c = static_cast<int>(commas.size());
    if (c <= 1)
        return text;
    const int k = c - 1 <= 1 ? 1 : 1 + zvRand() % (c - 1);
    const int from = commas[k - 1] + 1;
    const int to = commas[k];
    CString result(text);
    result.Delete(from, to - from + 1);
    return result;
}

void CObList::Shuffle()
{
    const int n = GetCount();
    if (n < 2)
        return;
    // The pointers are copied out first because the list is emptied and refilled. Shuffling
    // positions instead of elements keeps repeated pointers as separate entries.
    std::vector<CObject*> elements;
    elements.reserve(static_cast<size_t>(n));
    for (ListPosition pos = GetHeadPosition(); pos;)
        elements.push_back(GetNext(pos));
    std::vector<int> order(elements.size());
    for (int i = 0; i < n; ++i)
        order[static_cast<size_t>(i)] = i;
    shuffleInts(order.data(), n);
    RemoveAll();
    for (int i : order)
        AddTail(elements[static_cast<size_t>(i)]);
}
