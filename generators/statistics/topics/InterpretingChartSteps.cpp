/*
 * Provides the steps of an interpreting question that do not depend on the kind of chart: the
 * number of values, the bounds, the answer with its wrong choices, and the signature. The random
 * searches are capped at kMaxDraws and end in a fallback pair of bounds or an empty list. Percents
 * are held as whole tenths throughout and become decimals only for display.
 */
#include "generators/statistics/topics/InterpretingChartSteps.h"

#include "core/util/NumericUtils.h"
#include "core/util/RandomHelpers.h"
#include "generators/statistics/data/MRealWorldData.h"
#include "generators/statistics/data/MStatisticsData.h"
#include "graphs/MMathList.h"
#include "math/objects/MMathObject.h"
#include "math/tree/MExpression.h"

#include <algorithm>
#include <cmath>

namespace {

// A draw loop gives up after this many draws; every answer has several wrong choices within
// reach, and every interval several pairs of bounds.
constexpr int kMaxDraws = 200;

// Percent wrong choices stay strictly inside this band (in tenths), so that none reads as
// "none" or "all" of the values.
constexpr qint64 kLowestWrongTenths = 30;
constexpr qint64 kHighestWrongTenths = 970;

// Mixes in all eight bytes, lowest first, whatever the size of the value. The result depends on
// the order of the calls, so reordering them changes every signature.
void mixInto(quint32& hash, quint64 value)
{
    for (int byte = 0; byte < 8; ++byte) {
        hash ^= static_cast<quint32>((value >> (8 * byte)) & 0xFF);
        hash *= 16777619u;
    }
}

qint64 signatureHundredths(double value)
{
    // Rounding to hundredths keeps tiny floating-point differences out of the signature: 12.34
    // becomes 1234.
    return static_cast<qint64>(std::llround(value * 100));
}

} // namespace

int interpretingValueCount(int dataSetSize)
{
    const int size = std::clamp(dataSetSize, 0, 2);
    // Size 1 gives a middle of 16 and so 15 to 17 values.
    const int middle = 10 + 6 * size;
    return randomInt(middle - 1, middle + 1);
}

bool interpretingAsksPercent(int complexity)
{
    if (complexity == 2)
        return !randomChance(50);
    return complexity == 1;
}

const char* interpretingQuestionOpening(bool percent)
{
    return percent ? "What percent of" : "How many";
}

std::pair<int, int> interpretingBoundRows(int lowFirst, int lowLast, int highFirst, int highLast)
{
    for (int draw = 0; draw < kMaxDraws; ++draw) {
        const int low = randomInt(lowFirst, std::max(lowFirst, lowLast));
        const int high = randomInt(highFirst, std::max(highFirst, highLast));
        if (high > low)
            return { low, high };
    }
    // Reached when no draw succeeded. The higher bound is forced above the lower one even if that
    // takes it past highLast.
    return { lowFirst, std::max(lowFirst + 1, highFirst) };
}

// For 3 of 16 the percent is (6000 + 16) / 32 = 188 tenths, so 18.75 becomes 18.8. The 64-bit
// product avoids overflow, and a total of 0 skips the division.
InterpretingAnswer::InterpretingAnswer(bool percent, int count, int total)
    : m_percent(percent)
    , m_units(count)
{
    // Tenths of a percent, rounded half up: 1000 c / n + 1/2, all in integers.
    if (percent && total > 0)
        m_units = (2000 * qint64(count) + total) / (2 * qint64(total));
}

MMathList InterpretingAnswer::listOf(bool percent, qint64 units)
{
    MMathList list;
    if (!percent) {
        list.append(MMathObject(MExpression(static_cast<int>(units))));
        return list;
    }
    // A double made from whole tenths stands for the short decimal it prints as.
    list.append(MMathObject(MExpression(static_cast<double>(units) / 10)));
    list.append(MMathObject("%"));
    return list;
}

MExpression InterpretingAnswer::value() const
{
    return m_percent ? MExpression(static_cast<double>(m_units) / 10) : MExpression(static_cast<int>(m_units));
}

MMathList InterpretingAnswer::list() const
{
    return listOf(m_percent, m_units);
}

MMathList InterpretingAnswer::wrongAnswer(int largestPercentStep) const
{
    for (int draw = 0; draw < kMaxDraws; ++draw) {
        if (m_percent) {
            const int step = randomInt(1, std::max(1, largestPercentStep));
            // Ten tenths are one whole percent, so the tenths digit survives the move: 18.8 with a
            // step of 3 becomes 21.8 or 15.8.
            const qint64 tenths = m_units + (randomChance(50) ? 10 : -10) * step;
            if (tenths > kLowestWrongTenths && tenths < kHighestWrongTenths)
                return listOf(true, tenths);
            continue;
        }
        // Each draw starts again from the true count, so the shifts do not add up over failed
        // attempts.
        MExpression moved(static_cast<int>(m_units));
        moved.perturbByPercent(10, 5, 40, true);
        double value = 0;
        if (!moved.evaluate(value, 0, 0))
            continue;
        const qint64 count = std::llround(std::fabs(value));
        if (count != 0)
            return listOf(false, count);
    }
    return {};
}

std::array<qint32, 6> interpretingSignature(
    qint32 marker, const MRealWorldData& data, const MStatisticsData& values, const InterpretingAsk& ask, bool percent)
{
    quint32 print = 2166136261u;
    mixInto(print, static_cast<quint32>(marker));
    mixInto(print, static_cast<quint32>(data.m_nSetId));
    const CString title = data.chartTitle();
    // The cast to unsigned char stops bytes above 127 from being sign-extended into the higher
    // bytes that mixInto reads.
    for (const char* c = title.data(); c && *c; ++c)
        mixInto(print, static_cast<unsigned char>(*c));
    // The percent flag sits above the low byte, apart from any kind below 256.
    mixInto(print, static_cast<quint32>(ask.kind) | (percent ? 0x100u : 0u));
    mixInto(print, static_cast<quint64>(signatureHundredths(ask.low)));
    mixInto(print, static_cast<quint64>(signatureHundredths(ask.high)));
    for (double v : values.values())
        mixInto(print, static_cast<quint64>(signatureHundredths(v)));

    std::array<qint32, 6> ints {};
    ints[0] = static_cast<qint32>(print);
    // Fills the other five ints through its arguments.
    values.summarySignature(ints[1], ints[2], ints[3], ints[4], ints[5]);
    return ints;
}
