#include "generators/statistics/data/MRealWorldData.h"

#include "core/util/RandomHelpers.h"
#include "generators/statistics/data/RealWorldDataCatalogue.h"
#include "kit/values/QuestionValues.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

// Fresh choices before a chooser gives up; far more than any caller's count needs, since
// every set of a group is large enough for the counts the topics ask for.
constexpr int kMaxAttempts = 64;

bool inRange(int id, int first, int last)
{
    return id >= first && id <= last;
}

} // namespace

void MRealWorldData::clear()
{
    m_data.clear();
    m_strTitle = CString();
    m_strItemLabel = CString();
    m_strValueLabel = CString();
    m_itemNames.clear();
    m_strChartTitle = CString();
    m_strQuantityTitle = CString();
    m_nSetId = 0;
    m_customaryUnits = false;
    m_secondVariant = false;
    m_wholeItemNames.clear();
}

void MRealWorldData::cutTo(int count)
{
    const int n = m_data.count();
    if (n <= count)
        return;
    // The same draws as removing one value at a time, made on positions: removing each row
    // from the values and names moved every value and name behind it. A build keeps these
    // draws, so that a seed gives the sets it always gave.
    std::vector<int> kept(static_cast<std::size_t>(n));
    std::iota(kept.begin(), kept.end(), 0);
    while (int(kept.size()) > count)
        kept.erase(kept.begin() + randomInt(0, int(kept.size()) - 1));
    keepRows(kept);
}

void MRealWorldData::pickRows(int count)
{
    const int n = m_data.count();
    if (n <= count)
        return;
    // Every subset of count rows as likely as by cutTo, from count draws rather than one per
    // removed row (Floyd's selection): a wrong answer's redraw cuts a table of hundreds of
    // rows to a few, thousands of times a set.
    std::vector<int> kept;
    kept.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int last = n - count; last < n; ++last) {
        const int at = randomInt(0, last);
        kept.push_back(std::find(kept.begin(), kept.end(), at) == kept.end() ? at : last);
    }
    std::sort(kept.begin(), kept.end());
    keepRows(kept);
}

void MRealWorldData::keepRows(const std::vector<int>& rows)
{
    const bool named = !m_itemNames.isEmpty();
    QList<double> values;
    QStringList names;
    values.reserve(qsizetype(rows.size()));
    if (named)
        names.reserve(qsizetype(rows.size()));
    for (int at : rows) {
        values.append(m_data.at(at));
        if (named)
            names.append(m_itemNames.at(at));
    }
    m_data = MStatisticsData(std::move(values));
    m_itemNames = std::move(names);
}

bool MRealWorldData::chooseSet(int count, int itemPercent, int setId)
{
    const bool named = setId > 0;
    if (named && !inRange(setId, kFirstItemSet, kLastItemSet) && !inRange(setId, kFirstSampleSet, kLastSampleSet)) {
        clear();
        return false;
    }
    const bool itemGroup = randomChance(itemPercent);
    for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
        clear();
        int id = setId;
        if (!named && itemGroup) {
            // Boiling and melting points exist only in degrees Celsius.
            for (int draw = 0; draw < kMaxAttempts; ++draw) {
                id = randomInt(kFirstItemSet, kLastItemSet);
                if (!prefersImperialUnits() || (id != 20 && id != 21))
                    break;
            }
        } else if (!named) {
            id = randomInt(kFirstSampleSet, kLastSampleSet);
        }
        buildRealWorldSet(*this, id, count);
        cutTo(count);
        if (m_data.count() >= count)
            return true;
        // A named set does not grow by building it again.
        if (named)
            break;
    }
    clear();
    return false;
}

void MRealWorldData::keepPositions(int first, int stride, int count)
{
    const bool named = !m_itemNames.isEmpty();
    MStatisticsData kept;
    QStringList keptNames;
    for (int k = 0; k < count; ++k) {
        const int at = first + k * stride;
        kept.append(m_data.at(at));
        if (named)
            keptNames.append(m_itemNames.at(at));
    }
    m_data = kept;
    m_itemNames = keptNames;
}

bool MRealWorldData::chooseSeries(int count, int setId)
{
    // Thinning divides by count - 1.
    const bool named = setId > 0;
    if (count < 2 || (named && !inRange(setId, kFirstSeriesSet, kLastSeriesSet))) {
        clear();
        return false;
    }
    for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
        clear();
        buildRealWorldSet(*this, named ? setId : randomInt(kFirstSeriesSet, kLastSeriesSet), count);
        if (takeSeriesWindow(count))
            return true;
        if (named)
            break;
    }
    clear();
    return false;
}

bool MRealWorldData::takeSeriesWindow(int count)
{
    const int n = m_data.count();
    if (n < count)
        return false;
    if (n == count)
        return true;
    const int step = (n - 1) / (count - 1);
    if (step >= 2 && randomChance(50)) {
        int stride = 2;
        if (step >= 20)
            stride = weightedChoice4(1, 1, 1, 1, 2, 5, 10, 20);
        else if (step >= 10)
            stride = weightedChoice3(1, 1, 1, 2, 5, 10);
        else if (step >= 5)
            stride = weightedChoice2(1, 1, 2, 5);
        keepPositions(0, stride, (n - 1) / stride + 1);
    }
    if (m_data.count() > count)
        keepPositions(randomIntRisingWeights(0, m_data.count() - count), 1, count);
    return true;
}

bool MRealWorldData::chooseCountSet(int count, int setId)
{
    if (!inRange(setId, kFirstCountSet, kLastCountSet)) {
        clear();
        return false;
    }
    // These sets make exactly count values, so one attempt is enough.
    clear();
    buildRealWorldSet(*this, setId, count);
    cutTo(count);
    if (m_data.count() >= count)
        return true;
    clear();
    return false;
}

void MRealWorldData::redraw()
{
    // The set's texts and names stay as its build made them: only the values are drawn again.
    const int count = m_data.count();
    bool drawn = false;
    if (inRange(m_nSetId, kFirstItemSet, kLastItemSet) || inRange(m_nSetId, kFirstSampleSet, kLastSampleSet)) {
        // The draw a fresh choice spends on the group, kept so that a seed gives the sets it gave.
        zvRand();
        drawn = redrawRealWorldValues(*this, count);
        pickRows(count);
        drawn = drawn && m_data.count() >= count;
    } else if (inRange(m_nSetId, kFirstSeriesSet, kLastSeriesSet)) {
        drawn = count >= 2 && redrawRealWorldValues(*this, count) && takeSeriesWindow(count);
    } else {
        return;
    }
    if (!drawn)
        clear();
}

void MRealWorldData::shuffle()
{
    const int n = m_data.count();
    const bool named = m_itemNames.size() == n;
    for (int i = 0; i < n - 1; ++i) {
        const int j = randomInt(i, n - 1);
        if (j == i)
            continue;
        m_data.swapItemsAt(i, j);
        if (named)
            m_itemNames.swapItemsAt(i, j);
    }
}

void MRealWorldData::sortByValue()
{
    if (m_itemNames.isEmpty()) {
        m_data.sort();
        return;
    }
    const int n = m_data.count();
    QList<int> order(n);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) { return m_data.at(a) < m_data.at(b); });
    MStatisticsData sorted;
    QStringList names;
    names.reserve(n);
    for (int at : order) {
        sorted.append(m_data.at(at));
        names.append(m_itemNames.at(at));
    }
    m_data = sorted;
    m_itemNames = names;
}

CString MRealWorldData::chartTitle() const
{
    return m_strChartTitle.IsEmpty() ? m_strTitle : m_strChartTitle;
}

CString MRealWorldData::quantityTitle() const
{
    if (!m_strQuantityTitle.IsEmpty())
        return m_strQuantityTitle;
    return chartTitle();
}
