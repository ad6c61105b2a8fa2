/*
 * Computes summary statistics over a list of values, changes the list in place, and appends random
 * values drawn from a density. The statistics leave the list's order alone: those that need sorted
 * values work on a sorted copy. Each sampler passes a range, a step and a density to one grid
 * sampler, which lays grid points over the range, turns densities into running integer weights,
 * and draws indexes from them. Weights of the named densities stay in a small per-thread cache, so
 * a repeated draw skips the costly evaluation. Samplers append to whatever the list already holds.
 */
#include "generators/statistics/data/MStatisticsData.h"

#include "core/util/NumericUtils.h"
#include "core/util/RandomHelpers.h"
#include "math/tree/MExpression.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace {

constexpr double kUndefined = MStatisticsData::kUndefined;

// The one test of equality behind counts, modes, duplicates and removals, so they agree with one
// another. It lets 0.1 + 0.2 match 0.3, which an exact comparison would tell apart.
bool sameValue(double a, double b)
{
    return nearlyEqual(a, b, 4);
}

// Median of sorted[first … first + n − 1].
double medianOfRun(const QList<double>& sorted, qsizetype first, qsizetype n)
{
    // For an even run of 4 starting at 0, middle is 2 and positions 1 and 2 are averaged. n must
    // be at least 1: an empty run would read the position before its start.
    const qsizetype middle = first + n / 2;
    return n % 2 == 1 ? sorted.at(middle) : (sorted.at(middle - 1) + sorted.at(middle)) / 2;
}

// Hundredths half away from zero, without the 32-bit limit of roundToInt.
qint64 hundredths(double value)
{
    // Values that are not finite, or too large for 64 bits once scaled, all share the lowest
    // qint64 as a marker. The limit of 9.2e18 lies just under 2^63, so the cast below it cannot
    // overflow.
    const double scaled = value * 100;
    if (!std::isfinite(scaled) || std::fabs(scaled) >= 9.2e18)
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(scaled >= 0 ? std::floor(scaled + 0.5) : std::ceil(scaled - 0.5));
}

// A signature number keeps its value when it fits in 32 bits; a wider one mixes its high
// half into its low half, so large data still gives distinct signatures.
int foldTo32(qint64 value)
{
    // 5,000,000,000 does not fit: its high half is 1 and its low half 705,032,704, so the result
    // is 705,032,705.
    if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max())
        return static_cast<int>(value);
    const quint64 bits = static_cast<quint64>(value);
    return static_cast<int>(static_cast<quint32>(bits ^ (bits >> 32)));
}

double noiseStepFor(double sd)
{
    double threshold = 1000000;
    for (int i = 0; i < 9; ++i) {
        if (sd > threshold)
            return threshold / 100;
        threshold /= 10;
    }
    return 0.00001;
}

// The Gumbel density with its long tail to the right (mirrored when left is set).
std::function<bool(double, double&)> gumbelDensity(double location, double scale, bool left)
{
    // Captures by value, so the returned function does not depend on this call's arguments staying
    // alive. The density peaks at x = location, where z is 0.
    return [=](double x, double& out) {
        const double z = left ? (location - x) / scale : (x - location) / scale;
        out = std::exp(-(z + std::exp(-z))) / scale;
        return std::isfinite(out);
    };
}

const double kPi = 3.14159265358979323846;

// A whole number from -c to c. One draw of the run-time generator holds 15 bits, so a wider
// range takes two: a single draw would reach only the lowest 32,768 offsets and move every
// large value down by nearly the whole fraction.
int jitterOffset(int c)
{
    // For c = 20,000 the width is 40,001: the remainder runs from 0 to 40,000, and subtracting c
    // gives -20,000 to 20,000. The 64-bit width keeps 2c + 1 from overflowing.
    const qint64 width = 2 * static_cast<qint64>(c) + 1;
    if (c < 0 || width <= kRandMax + 1)
        return randomInt(-c, c);
    const qint64 wide = static_cast<qint64>(zvRand()) * (kRandMax + 1) + zvRand();
    return static_cast<int>(-static_cast<qint64>(c) + wide % width);
}

} // namespace

MStatisticsData::MStatisticsData(QList<double> values)
    : m_values(std::move(values))
{
}

double MStatisticsData::mean() const
{
    if (m_values.isEmpty())
        return kUndefined;
    double sum = 0;
    for (double v : m_values)
        sum += v;
    return sum / count();
}

double MStatisticsData::median() const
{
    if (m_values.isEmpty())
        return kUndefined;
    return quartileOfSorted(2, sortedCopy());
}

// Q2 goes to median() because a single value has a median, while Q1 and Q3 need two values for
// each half to hold at least one.
double MStatisticsData::quartile(int which) const
{
    if (which == 2)
        return median();
    if ((which != 1 && which != 3) || count() < 2)
        return kUndefined;
    return quartileOfSorted(which, sortedCopy());
}

// For an odd count the middle value belongs to neither half: 1, 2, 3, 4, 5 gives Q1 = 1.5 from the
// first two and Q3 = 4.5 from the last two. Nothing is checked here, so one value asked for Q1 or
// Q3 would read outside the list.
double MStatisticsData::quartileOfSorted(int which, MStatisticsData sorted)
{
    const QList<double>& v = sorted.m_values;
    const qsizetype n = v.size();
    const qsizetype half = n / 2;
    switch (which) {
    case 1:
        return medianOfRun(v, 0, half);
    case 2:
        return medianOfRun(v, 0, n);
    case 3:
        return medianOfRun(v, n - half, half);
    default:
        return kUndefined;
    }
}

// Fewer than two values give a spread of 0 here, not kUndefined. Both quartiles come from one
// sorted copy, which saves sorting twice.
double MStatisticsData::interquartileRange() const
{
    if (count() < 2)
        return 0;
    const MStatisticsData sorted = sortedCopy();
    return quartileOfSorted(3, sorted) - quartileOfSorted(1, sorted);
}

double MStatisticsData::minimum() const
{
    if (m_values.isEmpty())
        return kUndefined;
    return *std::min_element(m_values.cbegin(), m_values.cend());
}

double MStatisticsData::maximum() const
{
    if (m_values.isEmpty())
        return kUndefined;
    return *std::max_element(m_values.cbegin(), m_values.cend());
}

double MStatisticsData::range() const
{
    // Without this check an empty list would give 0, since both ends would be -99.
    if (m_values.isEmpty())
        return kUndefined;
    return maximum() - minimum();
}

double MStatisticsData::meanAbsoluteDeviation() const
{
    if (m_values.isEmpty())
        return kUndefined;
    const double m = mean();
    double sum = 0;
    for (double v : m_values)
        sum += std::fabs(m - v);
    return sum / count();
}

// Divides by the count, not by count - 1, so this is the population form: 2, 4, 4, 4, 5, 5, 7, 9
// has mean 5 and standard deviation 2. A single value gives 0.
double MStatisticsData::standardDeviation() const
{
    if (m_values.isEmpty())
        return kUndefined;
    const double m = mean();
    double sum = 0;
    for (double v : m_values)
        sum += (m - v) * (m - v);
    return std::sqrt(sum / count());
}

QList<double> MStatisticsData::modes() const
{
    if (m_values.isEmpty())
        return {kUndefined};
    // Runs of equal neighbours; every run of the greatest length gives its last value.
    const QList<MFrequencyPair> runs = frequencies();
    int most = 0;
    for (const MFrequencyPair& run : runs)
        most = std::max(most, run.count);
    // The run lengths index into this list, which works because frequencies() sorts the same
    // values the same way. For 1, 1, 2, 3, 3 the runs end at 2, 3 and 5, and the runs of length 2
    // give positions 1 and 4, the values 1 and 3. When no value repeats, every value is a mode.
    const QList<double> sorted = sortedCopy().m_values;
    QList<double> result;
    qsizetype end = 0;
    for (const MFrequencyPair& run : runs) {
        end += run.count;
        if (run.count == most)
            result.append(sorted.at(end - 1));
    }
    return result;
}

// Pairs come out in ascending order. Each value is compared with its neighbour, not with the first
// of its run, and the pair keeps the run's first value.
QList<MFrequencyPair> MStatisticsData::frequencies() const
{
    QList<MFrequencyPair> result;
    const QList<double> sorted = sortedCopy().m_values;
    for (qsizetype i = 0; i < sorted.size(); ++i) {
        if (i > 0 && sameValue(sorted.at(i), sorted.at(i - 1)))
            ++result.last().count;
        else
            result.append({sorted.at(i), 1});
    }
    return result;
}

int MStatisticsData::countOf(double value) const
{
    // An empty list gives -99, which differs from the 0 for a value that does not occur.
    if (m_values.isEmpty())
        return -99;
    return static_cast<int>(std::count_if(
        m_values.cbegin(), m_values.cend(), [value](double v) { return sameValue(v, value); }));
}

// An empty list counts as all whole, as std::all_of gives true for no elements.
bool MStatisticsData::allIntegers() const
{
    return std::all_of(m_values.cbegin(), m_values.cend(), [](double v) { return isNearlyInteger(v, 400); });
}

double MStatisticsData::finestGranularity() const
{
    if (m_values.isEmpty())
        return -1;
    double finest = std::numeric_limits<double>::max();
    for (double v : m_values) {
        const double g = valueGranularity(v);
        if (g == -1)
            return -1;
        finest = std::min(finest, g);
    }
    return finest;
}

// The share of neighbouring pairs, in list order, whose values differ: 3, 3, 5, 5 has one change
// in three pairs, so 1/3. Sorting the list first would change the result.
double MStatisticsData::changeRatio() const
{
    if (count() < 2)
        return 0;
    int changes = 0;
    for (qsizetype i = 1; i < m_values.size(); ++i) {
        if (!sameValue(m_values.at(i - 1), m_values.at(i)))
            ++changes;
    }
    return static_cast<double>(changes) / (count() - 1);
}

QList<double> MStatisticsData::outliers(bool enabled) const
{
    if (!enabled || count() < 3)
        return {};
    return outliersBeyondFences(true, quartile(1), quartile(3));
}

// Takes the quartiles from the caller, so it can test against others than the list's own. With q1
// = 10 and q3 = 20 the fences are -5 and 35; a value exactly on a fence is not an outlier. Results
// keep list order and repeats.
QList<double> MStatisticsData::outliersBeyondFences(bool enabled, double q1, double q3) const
{
    QList<double> result;
    if (!enabled || count() < 3)
        return result;
    const double iqr = q3 - q1;
    const double lowerFence = q1 - 1.5 * iqr;
    const double upperFence = q3 + 1.5 * iqr;
    for (double v : m_values) {
        if (v < lowerFence || v > upperFence)
            result.append(v);
    }
    return result;
}

// For an empty list n is 0 and each of the five statistics is -9900, the hundredths of kUndefined.
qint64 MStatisticsData::summaryHundredths(int& n, qint64& minimumOut, qint64& maximumOut, qint64& medianOut,
    qint64& meanOut, qint64& standardDeviationOut) const
{
    n = count();
    minimumOut = hundredths(minimum());
    maximumOut = hundredths(maximum());
    medianOut = hundredths(median());
    meanOut = hundredths(mean());
    standardDeviationOut = hundredths(standardDeviation());
    return standardDeviationOut;
}

void MStatisticsData::summarySignature(
    int& countAndMinimum, int& maximumOut, int& medianOut, int& meanOut, int& standardDeviationOut) const
{
    int n = 0;
    qint64 lo = 0, hi = 0, mid = 0, avg = 0, sd = 0;
    summaryHundredths(n, lo, hi, mid, avg, sd);
    // Packs two numbers into one: 20 values with minimum 3.50 give 200,000 + 350 = 200,350. The
    // product is formed in 64 bits before folding.
    countAndMinimum = foldTo32(static_cast<qint64>(n) * 10000 + lo);
    maximumOut = foldTo32(hi);
    medianOut = foldTo32(mid);
    meanOut = foldTo32(avg);
    standardDeviationOut = foldTo32(sd);
}

MStatisticsData MStatisticsData::sortedCopy() const
{
    MStatisticsData copy(*this);
    copy.sort();
    return copy;
}

// Moves values only. A caller that keeps names beside them must reorder both, as
// MRealWorldData::sortByValue does through a list of positions.
void MStatisticsData::sort()
{
    std::sort(m_values.begin(), m_values.end());
}

void MStatisticsData::roundAll(double step)
{
    for (double& v : m_values)
        v = roundToMultiple(v, step);
}

int MStatisticsData::removeAllOf(const MStatisticsData& other)
{
    const qsizetype removed = m_values.removeIf([&other](double v) {
        return std::any_of(
            other.m_values.cbegin(), other.m_values.cend(), [v](double w) { return sameValue(v, w); });
    });
    return static_cast<int>(removed);
}

// The first of each group of equal values stays and the order is kept: 5, 2, 5, 2 becomes 5, 2 and
// the result is 2. Each value is compared with all kept so far, so the cost grows with the square
// of the distinct values.
int MStatisticsData::removeDuplicates()
{
    QList<double> kept;
    kept.reserve(m_values.size());
    for (double v : std::as_const(m_values)) {
        if (std::none_of(kept.cbegin(), kept.cend(), [v](double w) { return sameValue(v, w); }))
            kept.append(v);
    }
    const int removed = static_cast<int>(m_values.size() - kept.size());
    m_values = std::move(kept);
    return removed;
}

// An sd of 0 or less means the list's own standard deviation, and a step of 0 or less one derived
// from sd, so sd must be settled first. The floor applies only to values that receive noise; an
// unchosen value below it stays.
void MStatisticsData::addNoise(double sd, double step, double floor, int percent)
{
    if (sd <= 0)
        sd = standardDeviation();
    if (step <= 0)
        step = noiseStepFor(sd);
    // Every noise value is drawn before any is applied, so the draws do not depend on which
    // values are chosen.
    QList<double> noise;
    noise.reserve(m_values.size());
    for (qsizetype i = 0; i < m_values.size(); ++i)
        noise.append(randomNormalRounded(sd, 0, step));
    for (qsizetype i = 0; i < m_values.size(); ++i) {
        if (!randomChance(percent))
            continue;
        double& v = m_values[i];
        v += noise.at(i);
        if (v < floor)
            v = floor;
    }
}

void MStatisticsData::capAt(double ceiling)
{
    for (double& v : m_values)
        v = std::min(v, ceiling);
}

// Moves each value by up to the given fraction of itself, in thousandths: fraction 0.25 on 8 gives
// c = 2000, so the result lies between 6 and 10. A step of 0 or less leaves it unrounded.
void MStatisticsData::jitter(double fraction, double step)
{
    for (double& v : m_values) {
        const int c = floorToInt(fraction * v * 1000);
        v += jitterOffset(c) / 1000.0;
        if (step > 0)
            v = roundToMultiple(v, step);
    }
}

namespace {

// The grid points of a density: multiples of step from firstIndex × step on.
struct GridRange
{
    int firstIndex = 0;
    int points = 0;
};

// Rounds both ends inward to multiples of step, so no point falls outside the range. From 1.2 to
// 3.3 by 0.5 the ends become 1.5 and 3.0, giving firstIndex 3 and 4 points. Returns false, leaving
// range untouched, when no multiple lies between the ends or there are too many.
bool gridRange(double low, double high, double step, GridRange& range)
{
    double first = roundToMultiple(low, step);
    if (low > first)
        first += step;
    double last = roundToMultiple(high, step);
    if (last > high)
        last -= step;
    const int firstIndex = roundToInt(first / step);
    const int lastIndex = roundToInt(last / step);
    // A grid of more than a few million points is no density a data set asks for.
    constexpr int kMaxGridPoints = 4000000;
    const qint64 points = static_cast<qint64>(lastIndex) - firstIndex + 1;
    if (points <= 0 || points > kMaxGridPoints)
        return false;
    range = { firstIndex, static_cast<int>(points) };
    return true;
}

// Integer weights whose sum stays below 2^31, kept as running sums so that each draw is a
// bisection rather than a walk over the whole grid. Empty when the density has no weight.
std::vector<quint32> gridRunningSums(
    const GridRange& range, double step, const std::function<bool(double, double&)>& density)
{
    const int m = range.points;
    std::vector<double> densities(m, 0.0);
    double sum = 0;
    for (int i = 0; i < m; ++i) {
        double d = 0;
        if (!density((range.firstIndex + i) * step, d))
            d = 0;
        if (d < 0)
            return {};
        densities[i] = d;
        sum += d;
    }
    // Written as a negation so that a NaN sum is refused too.
    if (!(sum > 0))
        return {};
    std::vector<quint32> runningSums(m);
    // Rounding can add up to half a unit per point, so m is held back from the total. The last
    // running sum then stays below 2^31.
    const double scale = (2147483632.0 - m) / sum;
    quint32 running = 0;
    for (int i = 0; i < m; ++i) {
        running += static_cast<quint32>(roundToInt(scale * densities[i]));
        runningSums[i] = running;
    }
    return runningSums;
}

// Every question of a data-set topic draws its values again from the same few densities, and
// their grids hold tens of thousands of points: the weights of the last few are kept, per thread.
// A named density depends on x only through x − location, so where that difference is exact
// (whole numbers well inside a double's range) one grid serves every location.
struct GridCacheKey
{
    // The fields together fix every weight of a grid, so a hit needs all of them equal, compared
    // exactly. A new parameter that changes a density must be added here, or draws would reuse the
    // wrong weights.
    int density = -1;
    double location = 0, scale = 0, step = 0, firstOffset = 0;
    int points = 0;
    bool operator==(const GridCacheKey&) const = default;
};

using GridWeights = std::shared_ptr<const std::vector<quint32>>;

// Keeps its entries with the most recently used first. A hit rotates to the front, so the entry
// dropped from the back when the list is full is the one unused for longest. insert() does not
// look for an equal key; it is called after find() has failed.
class GridWeightsCache
{
public:
    GridWeights find(const GridCacheKey& key)
    {
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
            if (it->first == key) {
                std::rotate(m_entries.begin(), it, it + 1);
                return m_entries.front().second;
            }
        }
        return nullptr;
    }

    void insert(const GridCacheKey& key, GridWeights grid)
    {
        if (m_entries.size() == kEntries)
            m_entries.pop_back();
        m_entries.insert(m_entries.begin(), { key, std::move(grid) });
    }

private:
    static constexpr std::size_t kEntries = 8;
    std::vector<std::pair<GridCacheKey, GridWeights>> m_entries;
};

// Only grids this small are kept, so the cache stays a few megabytes at most.
constexpr int kMaxCachedGridPoints = 200000;

// The bound of 2^50 leaves room below 2^53, up to which doubles hold every whole number, so sums
// and differences of such values are exact. NaN and infinity fail the first test.
bool isExactWhole(double v)
{
    return std::fabs(v) < 0x1p50 && std::floor(v) == v;
}

// A normal density with sd 6 and step 1 starts at 40 for mean 100 and at 440 for mean 500. Both
// have offset -60 and 121 points, so they share one entry with location 0. Otherwise the real
// location and first point go into the key, and only an identical request matches.
GridCacheKey gridCacheKey(int densityKind, double location, double scale, double step, const GridRange& range)
{
    const double firstPoint = range.firstIndex * step;
    if (isExactWhole(location) && isExactWhole(step) && isExactWhole(firstPoint)
        && isExactWhole(firstPoint + range.points * step))
        return { densityKind, 0, scale, step, firstPoint - location, range.points };
    return { densityKind, location, scale, step, firstPoint, range.points };
}

} // namespace

void MStatisticsData::sampleFromGrid(int count, double low, double high, double step,
    const std::function<bool(double, double&)>& density, int densityKind, double location, double scale)
{
    if (count <= 0 || !(step > 0))
        return;
    GridRange range;
    if (!gridRange(low, high, step, range))
        return;
    GridWeights grid;
    GridCacheKey key;
    thread_local GridWeightsCache cache;
    // A density without a kind must bypass the cache, since nothing in the key would tell two such
    // functions apart.
    if (densityKind >= 0) {
        key = gridCacheKey(densityKind, location, scale, step, range);
        grid = cache.find(key);
    }
    if (!grid) {
        auto sums = std::make_shared<const std::vector<quint32>>(gridRunningSums(range, step, density));
        if (sums->empty())
            return;
        grid = std::move(sums);
        if (densityKind >= 0 && range.points <= kMaxCachedGridPoints)
            cache.insert(key, grid);
    }
    // Cached weights give only an index within the grid; this call's own firstIndex turns it into
    // a value, which lets one grid serve several locations. Draws are independent, so values can
    // repeat.
    m_values.reserve(m_values.size() + count);
    for (int k = 0; k < count; ++k)
        m_values.append((range.firstIndex + randomIndexFromRunningSums(grid->data(), range.points)) * step);
}

// The lambda may hold the expression by reference because sampleFromGrid uses it only during this
// call.
void MStatisticsData::sampleFromDensity(
    int count, const MExpression& density, double low, double high, double step)
{
    const char variable = density.singleVariable();
    sampleFromGrid(count, low, high, step,
        [&density, variable](double x, double& out) { return density.evaluate(out, variable, x); });
}

// The named densities are evaluated directly rather than through an expression tree: the
// grids of the larger data sets hold tens of thousands of points.
void MStatisticsData::sampleNormal(int count, double mean, double sd, double step)
{
    const double factor = 1 / (std::sqrt(2 * kPi) * sd);
    sampleFromGrid(
        count, mean - 10 * sd, mean + 10 * sd, step,
        [=](double x, double& out) {
            out = factor * std::exp((-1 / (2 * sd * sd)) * (x - mean) * (x - mean));
            return std::isfinite(out);
        },
        kNormalDensity, mean, sd);
}

void MStatisticsData::sampleGumbel(int count, double location, double scale, double step)
{
    // s is the standard deviation of a Gumbel distribution with this scale, about 1.28 × scale. A
    // scale of 10 therefore cuts the grid off about 38.5 on either side of location.
    const double s = scale * kPi / std::sqrt(6.0);
    sampleFromGrid(count, location - 3 * s, location + 3 * s, step, gumbelDensity(location, scale, false),
        kGumbelDensity, location, scale);
}

// Takes a standard deviation and inverts the conversion in sampleGumbel: an sd of 10 becomes a
// scale of about 7.8, and the grid reaches 30 to each side. location is the peak, not the mean.
void MStatisticsData::sampleSkewedRight(int count, double location, double sd, double step)
{
    sampleGumbel(count, location, sd * std::sqrt(6.0) / kPi, step);
}

// Unlike sampleSkewedRight, this takes the Gumbel scale itself, not a standard deviation. The
// mirrored weights need their own density kind, or they would be confused with the right-tailed
// ones in the cache.
void MStatisticsData::sampleSkewedLeft(int count, double location, double scale, double step)
{
    const double s = scale * kPi / std::sqrt(6.0);
    sampleFromGrid(count, location - 3 * s, location + 3 * s, step, gumbelDensity(location, scale, true),
        kLeftGumbelDensity, location, scale);
}

// Equal weights at every grid point: 1 to 6 by 1 makes six equally likely values, both ends
// included. Location and scale are fixed at 0 as the density uses neither, so the key tells grids
// apart by first point, step and point count.
void MStatisticsData::sampleUniform(int count, double low, double high, double step)
{
    sampleFromGrid(
        count, low, high, step,
        [](double, double& out) {
            out = 1;
            return true;
        },
        kUniformDensity, 0, 0);
}
