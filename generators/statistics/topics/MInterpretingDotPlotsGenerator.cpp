/*
 * Makes dot-plot questions that ask how many values, or what percent of them, lie in an interval.
 * The base class frame calls drawChart first, which leaves a sorted, whole-number data set in
 * m_data and returns its plot, or null to be called again with a new count. It then calls
 * askQuestion, which reads the same m_data, picks an interval by rows of distinct values, totals
 * their counts and words the question from the pattern table.
 */
#include "generators/statistics/topics/MInterpretingDotPlotsGenerator.h"

#include "core/util/NumericUtils.h"
#include "core/util/RandomHelpers.h"
#include "core/util/TextUtils.h"
#include "generators/statistics/charts/MDotPlot.h"

#include <algorithm>
#include <iterator>
#include <tuple>

ZV_IMPLEMENT_SERIAL(MInterpretingDotPlotsGenerator, "CObject", 1)

namespace {

// The data sets a dot-plot question can be worded for, and their wording: at most, exactly,
// at least, from through. The heights are worded in the unit they are drawn in.
struct DotPlotWording
{
    int setId;
    // Indexed by the question kind 0 to 3 that askQuestion draws. Each pattern takes the opening
    // words first, then one whole number, or two in the last pattern, so the placeholders must
    // keep that order and number.
    const char* patterns[4];
};

constexpr DotPlotWording kDotPlotWordings[] = {
    { 101, { "%s World Series had at most %d games?", "%s World Series had exactly %d games?",
               "%s World Series had at least %d games?", "%s World Series had at least %d games but no more than %d games?" } },
    { 102, { "%s people slept at most %d hours?", "%s people slept exactly %d hours?", "%s people slept at least %d hours?",
               "%s people slept at least %d hours but no more than %d hours?" } },
    { 103, { "%s women wear shoes of size %d or smaller?", "%s women wear shoes of size %d?",
               "%s women wear shoes of size %d or larger?", "%s women wear shoes of size %d through size %d?" } },
    { 104, { "%s men are at most %d centimeters tall?", "%s men are exactly %d centimeters tall?",
               "%s men are at least %d centimeters tall?",
               "%s men are at least %d centimeters tall but no more than %d centimeters tall?" } },
    { 105, { "%s hacky sack rounds had %d or fewer hits?", "%s hacky sack rounds had exactly %d hits?",
               "%s hacky sack rounds had %d or more hits?", "%s hacky sack rounds had at least %d hits but no more than %d hits?" } },
    { 106, { "%s students scored %d or lower?", "%s students scored exactly %d?", "%s students scored %d or higher?",
               "%s students scored at least %d but no more than %d?" } },
    { 107, { "%s hockey games ended with %d or fewer goals?", "%s hockey games ended with exactly %d goals?",
               "%s hockey games ended with %d or more goals?",
               "%s hockey games ended with at least %d goals but no more than %d goals?" } },
    { 108, { "%s runners finished the race in %d minutes or less?", "%s runners finished the race in exactly %d minutes?",
               "%s runners finished the race in %d minutes or more?",
               "%s runners finished the race from %d minutes through %d minutes?" } },
    { 109, { "%s workers started their first job at an age of %d or younger?",
               "%s workers started their first job at the exact age of %d?",
               "%s workers started their first job at an age of %d or older?",
               "%s workers started their first job from the age of %d through the age of %d?" } },
    { 116, { "%s books have %d words or fewer in their title?", "%s books have exactly %d words in their title?",
               "%s books have %d words or more in their title?",
               "%s books have at least %d words but no more than %d words in their title?" } },
};

constexpr const char* kCustomaryHeights[4] = { "%s men are at most %d inches tall?", "%s men are exactly %d inches tall?",
    "%s men are at least %d inches tall?", "%s men are at least %d inches tall but no more than %d inches tall?" };

// Taken from the table's size, so a row added to the table can be drawn without another change.
constexpr int kDotPlotSetCount = int(std::size(kDotPlotWordings));

const DotPlotWording& dotPlotWording(int setId)
{
    for (const DotPlotWording& w : kDotPlotWordings) {
        if (w.setId == setId)
            return w;
    }
    // Fallback for an id with no row. drawChart requests ids from the table only, so a lookup
    // normally ends inside the loop.
    return kDotPlotWordings[0];
}

// Wider than this the number line cannot be drawn at all; narrower, the chart is judged at
// the width it is printed at.
constexpr double kTrialWidthInches = 7;
constexpr double kLargestWidthInches = 2.25;
// Fewer distinct values leave no interval with a bound inside the data.
constexpr int kFewestDistinctValues = 4;
// Caps the redraws of an "exactly" question that keeps landing on the value 1; askQuestion then
// picks a row directly.
constexpr int kMaxRowDraws = 100;

} // namespace

// The 0 is the topic's marker in the signature, and 6 keeps a wrong percent within six whole
// percent of the answer.
MInterpretingDotPlotsGenerator::MInterpretingDotPlotsGenerator()
    : MInterpretingChartGenerator(kInterpretingDotPlotsTable, kKindCode, 0, 6, "Interpreting Dot Plots",
          "For each problem, use the dot plot to answer the question.")
{
}

std::unique_ptr<MShape> MInterpretingDotPlotsGenerator::drawChart(int count)
{
    bool drawn = false;
    for (int draw = 0; draw < kMaxDataDraws && !drawn; ++draw) {
        // Only the sets with a wording, each as likely as the others.
        const int setId = kDotPlotWordings[randomInt(0, kDotPlotSetCount - 1)].setId;
        if (!m_data.chooseSet(count, 0, setId))
            continue;
        // askQuestion treats row positions as ascending values, so that row 0 is the smallest.
        m_data.sortByValue();
        // Plotted, counted and signed as whole numbers.
        m_data.m_data.roundAll(1);
        // Counted after the rounding, which can merge values: 169.8 and 170.2 both become 170 and
        // share one row.
        if (m_data.m_data.frequencies().size() < kFewestDistinctValues)
            continue;
        MDotPlot trial(&m_data.m_data);
        trial.widthInches = kTrialWidthInches;
        drawn = !trial.isCrowded();
    }
    if (!drawn)
        return nullptr;

    auto chart = std::make_unique<MDotPlot>(m_data);
    // The printed plot can be much narrower than the trial, so a data set that passed there may
    // still be crowded here. Null then sends the frame back for a new count.
    chart->widthInches = std::min(kLargestWidthInches, chart->naturalWidthInches());
    if (!chart->build() || chart->crowded)
        return nullptr;
    return chart;
}

InterpretingAsk MInterpretingDotPlotsGenerator::askQuestion(bool percent)
{
    const QList<MFrequencyPair> rows = m_data.m_data.frequencies();
    const int r = int(rows.size());
    const InterpretingDotPlotsFields& f = fields;
    InterpretingAsk ask;
    // The order of the four settings fixes the meaning of kind, and must match both the switch
    // below and the order of the patterns.
    ask.kind = randomEnabledOption4(f.intervalLessThanEqual, f.intervalEqual, f.intervalGreaterThanEqual, f.intervalClosed);
    int first = 0;
    int last = 0;
    switch (ask.kind) {
    case 0: // at most: never the largest value, nor the smallest
        // With five rows, last is 1, 2 or 3, so the interval holds at least two rows and leaves
        // out at least one.
        last = randomInt(1, r - 2);
        ask.low = rows.at(last).value;
        break;
    case 1: { // exactly: never a lone 1 ("exactly 1 goals")
        int i = randomInt(0, r - 1);
        for (int draw = 0; draw < kMaxRowDraws && roundToInt(rows.at(i).value) == 1; ++draw)
            i = randomInt(0, r - 1);
        // Reached with a 1 only when the redraws ran out. Rows hold distinct values, so if row 0
        // is 1 then row 1 is not, and otherwise row 0 will do.
        if (roundToInt(rows.at(i).value) == 1)
            i = roundToInt(rows.at(0).value) == 1 ? 1 : 0;
        first = last = i;
        ask.low = rows.at(i).value;
        break;
    }
    case 2: // at least: never the smallest value, nor the largest
        first = randomInt(1, r - 2);
        last = r - 1;
        ask.low = rows.at(first).value;
        break;
    default: // from through: both bounds strictly inside the data
        // The first bound comes from rows 1 to r - 3 and the last from rows 2 to r - 2. Four rows
        // leave just 1 and 2, which is why drawChart rejects fewer distinct values.
        std::tie(first, last) = interpretingBoundRows(1, r - 3, 2, r - 2);
        ask.low = rows.at(first).value;
        ask.high = rows.at(last).value;
        break;
    }
    // Adds whole rows, both bounds included. If the rows from first to last have counts 2, 5 and
    // 6, the answer count is 13.
    for (int i = first; i <= last; ++i)
        ask.count += rows.at(i).count;

    // The table words set 104 in centimeters, so heights drawn in customary units need the inch
    // patterns to agree with the plot.
    const bool inches = m_data.m_nSetId == 104 && m_data.m_customaryUnits;
    const char* pattern = inches ? kCustomaryHeights[ask.kind] : dotPlotWording(m_data.m_nSetId).patterns[ask.kind];
    const char* opening = interpretingQuestionOpening(percent);
    ask.text = ask.kind == 3 ? formatString(pattern, opening, roundToInt(ask.low), roundToInt(ask.high))
                             : formatString(pattern, opening, roundToInt(ask.low));
    return ask;
}
