/*
 * Draws a histogram of a randomly chosen data set and asks how much of the data lies on one side
 * of a bin edge or between two edges. The chart has to be drawn first, because it leaves the data
 * set in m_data and the bins in m_bins, and the question reads both. The answer is the sum of
 * whole bins, so it can be read off the bars without knowing single values. The wording is looked
 * up by the id of the data set that was drawn.
 */
#include "generators/statistics/topics/MInterpretingHistogramsGenerator.h"

#include "core/util/RandomHelpers.h"
#include "core/util/TextUtils.h"

#include <iterator>
#include <tuple>

ZV_IMPLEMENT_SERIAL(MInterpretingHistogramsGenerator, "CObject", 1)

namespace {

// The data sets a histogram question can be worded for, and their wording: less than, at
// least, at least but less than. Money and masses print their edges grouped in thousands
// ("%s"), the others as whole numbers ("%d").
struct HistogramWording
{
    // Matched against the id of the chosen data set.
    int setId;
    // Must agree with the patterns: true passes the bounds as text for "%s", false passes them as
    // int for "%d".
    bool grouped;
    // Indexed by the question kind, 0 to 2. The first "%s" in each takes the opening of the
    // question, and only the last pattern takes two bounds.
    const char* patterns[3];
};

// This table is also the list of sets to draw from, so a new row here makes its set eligible for a
// chart.
constexpr HistogramWording kHistogramWordings[] = {
    { 102, false, { "%s people slept less than %d hours?", "%s people slept at least %d hours?",
                      "%s people slept at least %d hours but less than %d hours?" } },
    { 104, false, { "%s men are less than %d centimeters tall?", "%s men are at least %d centimeters tall?",
                      "%s men are at least %d centimeters tall but less than %d centimeters tall?" } },
    { 106, false, { "%s students scored lower than %d?", "%s students scored at least %d?",
                      "%s students scored at least %d but lower than %d?" } },
    { 110, true, { "%s households have incomes of less than $%s?", "%s households have incomes of at least $%s?",
                     "%s households have incomes of at least $%s but less than $%s?" } },
    { 111, false, { "%s years had rainfall of less than %d centimeters?", "%s years had rainfall of at least %d centimeters?",
                      "%s years had rainfall of at least %d centimeters but less than %d centimeters?" } },
    { 112, true, { "%s months had revenue of less than $%s?", "%s months had revenue of at least $%s?",
                     "%s months had revenue of at least $%s but less than $%s?" } },
    { 113, true, { "%s homes sold for less than $%s?", "%s homes sold for at least $%s?",
                     "%s homes sold for at least $%s but less than $%s?" } },
    { 114, true, { "%s cars weigh less than %s kg?", "%s cars weigh at least %s kg?",
                     "%s cars weigh at least %s kg but less than %s kg?" } },
};

// The sets drawn in customary units are worded in them.
constexpr HistogramWording kCustomaryWordings[] = {
    { 104, false, { "%s men are less than %d inches tall?", "%s men are at least %d inches tall?",
                      "%s men are at least %d inches tall but less than %d inches tall?" } },
    { 111, false, { "%s years had rainfall of less than %d inches?", "%s years had rainfall of at least %d inches?",
                      "%s years had rainfall of at least %d inches but less than %d inches?" } },
    { 114, true, { "%s cars weigh less than %s pounds?", "%s cars weigh at least %s pounds?",
                     "%s cars weigh at least %s pounds but less than %s pounds?" } },
};

// A customary set without a row of its own falls through to the general table: 110 with customary
// true still gets the household income wording. An id found in neither table gets the first row,
// so there is a reference to return in every case.
const HistogramWording& histogramWording(int setId, bool customary)
{
    if (customary) {
        for (const HistogramWording& w : kCustomaryWordings) {
            if (w.setId == setId)
                return w;
        }
    }
    for (const HistogramWording& w : kHistogramWordings) {
        if (w.setId == setId)
            return w;
    }
    return kHistogramWordings[0];
}

constexpr int kHistogramSetCount = int(std::size(kHistogramWordings));
constexpr double kChartHeightInches = 1.1;
// Fewer bins leave no edge inside the data to ask about.
constexpr int kFewestBins = 3;

} // namespace

MInterpretingHistogramsGenerator::MInterpretingHistogramsGenerator()
    : MInterpretingChartGenerator(kInterpretingHistogramsTable, kKindCode, 3, 8, "Interpreting Histograms",
          "For each problem, use the histogram to answer the question.")
{
}

// Gives null when no draw suits within the cap, when the finished chart fails or is crowded, or
// when it has too few bins.
std::unique_ptr<MShape> MInterpretingHistogramsGenerator::drawChart(int count)
{
    bool drawn = false;
    for (int draw = 0; draw < kMaxDataDraws && !drawn; ++draw) {
        const int setId = kHistogramWordings[randomInt(0, kHistogramSetCount - 1)].setId;
        // A set that can't be chosen uses up one of the draws too, which keeps the loop bounded.
        if (!m_data.chooseSet(count, 0, setId))
            continue;
        // The values keep their decimals.
        m_data.sortByValue();
        // The trial has neither the labels nor the height given to the finished chart below, so
        // passing here does not settle the matter and the finished chart is checked for crowding
        // again.
        const MHistogram trial(&m_data.m_data, QColor(Qt::blue));
        drawn = !trial.isCrowded();
    }
    if (!drawn)
        return nullptr;

    auto chart = std::make_unique<MHistogram>(&m_data.m_data, QColor(Qt::blue));
    chart->title = m_data.m_strTitle;
    chart->horizontalAxisLabel = m_data.m_strValueLabel;
    chart->verticalAxisLabel = CString("Count");
    chart->heightInches = kChartHeightInches;
    if (!chart->build() || chart->crowded)
        return nullptr;
    // Read only after build() has succeeded; askQuestion depends on these bins belonging to the
    // chart that is returned.
    m_bins = chart->binCounts();
    // One-sided questions take an edge from 1 to b - 2. Three bins leave just edge 1, and two
    // would leave an empty range.
    if (m_bins.size() < kFewestBins)
        return nullptr;
    return chart;
}

InterpretingAsk MInterpretingHistogramsGenerator::askQuestion(bool percent)
{
    const int b = int(m_bins.size());
    const InterpretingHistogramsFields& f = fields;
    InterpretingAsk ask;
    // The order of the flags fixes the kind numbers, which the cases below and the wording
    // patterns share. The options' rule keeps at least one flag set.
    ask.kind = randomEnabledOption3(f.intervalLessThan, f.intervalGreaterThanEqual, f.intervalBounded);
    // The bins counted, first to last; the first bin's start is never a bound.
    int first = 0;
    int last = 0;
    switch (ask.kind) {
    // The bin starting at the edge is left out, as "less than" excludes the edge itself. With 6
    // bins and i = 3, bins 0 to 2 are counted and the bound is the start of bin 3.
    case 0: {
        const int i = randomInt(1, b - 2);
        last = i - 1;
        ask.low = m_bins.at(i).start;
        break;
    }
    // Stopping at b - 2 means at least the last two bins are counted: with 6 bins and first = 4,
    // bins 4 and 5.
    case 1:
        first = randomInt(1, b - 2);
        last = b - 1;
        ask.low = m_bins.at(first).start;
        break;
    // The upper edge is exclusive, so its own bin is not counted: low = 2 and high = 4 count bins
    // 2 and 3.
    default: {
        const auto [low, high] = interpretingBoundRows(1, b - 3, 2, b - 2);
        first = low;
        last = high - 1;
        ask.low = m_bins.at(low).start;
        ask.high = m_bins.at(high).start;
        break;
    }
    }
    for (int i = first; i <= last; ++i)
        ask.count += m_bins.at(i).count;

    const HistogramWording& wording = histogramWording(m_data.m_nSetId, m_data.m_customaryUnits);
    const char* pattern = wording.patterns[ask.kind];
    const char* opening = interpretingQuestionOpening(percent);
    // These serve the "%d" patterns only; the grouped branch formats ask.low and ask.high
    // themselves.
    const int low = int(ask.low);
    const int high = int(ask.high);
    // The number and types of the arguments have to fit the pattern: an opening and one bound for
    // kinds 0 and 1, a second bound for kind 2. The named strings own the characters that data()
    // points to while the text is formatted.
    if (wording.grouped) {
        const CString lowText = formatNumberGrouped(ask.low);
        const CString highText = formatNumberGrouped(ask.high);
        ask.text = ask.kind == 2 ? formatString(pattern, opening, lowText.data(), highText.data())
                                 : formatString(pattern, opening, lowText.data());
    } else {
        ask.text = ask.kind == 2 ? formatString(pattern, opening, low, high) : formatString(pattern, opening, low);
    }
    return ask;
}
