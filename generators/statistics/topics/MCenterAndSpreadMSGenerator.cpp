#include "generators/statistics/topics/MCenterAndSpreadMSGenerator.h"

#include "core/drawing/MDrawContext.h"
#include "core/util/NumericUtils.h"
#include "core/util/RandomHelpers.h"
#include "core/util/TextPredicates.h"
#include "core/util/TextUtils.h"
#include "document/MExpQuestion.h"
#include "generators/statistics/charts/MBarGraph.h"
#include "generators/statistics/charts/MDataList.h"
#include "generators/statistics/charts/MDotPlot.h"
#include "generators/statistics/charts/MFrequencyTable.h"
#include "generators/statistics/charts/MLineGraphChart.h"
#include "generators/statistics/data/RealWorldDataCatalogue.h"
#include "graphs/MVerticalList.h"
#include "math/objects/MMathObject.h"
#include "math/tree/MExpression.h"

#include <QtGui/QColor>

#include <algorithm>
#include <array>
#include <utility>

ZV_IMPLEMENT_SERIAL(MCenterAndSpreadMSGenerator, "CObject", 1)

namespace {

using Display = MCenterAndSpreadMSGenerator::DisplayKind;

// The catalogue's sets most of whose values stay within the ceiling. Any other set's draw is
// refused by the ceiling almost every time, so drawing it only costs time.
constexpr std::array kLabelledWithinCeiling { 2, 3, 5, 6, 9, 11, 12, 13, 14, 15, 18, 19, 22, 23 };
constexpr std::array kDistributionsWithinCeiling { 101, 102, 103, 104, 105, 106, 107, 108, 109, 111, 116 };
constexpr std::array kSeriesWithinCeiling { 201, 202, 203, 204, 205, 206, 207, 208, 209, 210, 211, 214, 215, 216, 217 };

// Draws of a set before a question is given up (the framework builds it again).
constexpr int kMaxSetDraws = 400;
// Draws that may hit one of the last questions' sets before a repeat is taken anyway.
constexpr int kRepeatDraws = 25;
constexpr int kRecentSets = 5;
// The lines of a choice as written, each as its input text.
QStringList centerSpreadLineTexts(MMathList list)
{
    QStringList texts;
    for (int k = 0; k < list.lineCount(); ++k)
        texts << list.line(k)->toInputText().ToQString();
    return texts;
}

// Reloads of the set before the wrong answer gives the question up.
constexpr int kWrongAnswerReloads = 50;
// A list or table taller than this is laid out across the page instead.
constexpr int kTallList = 3600;
constexpr double kListWidthInches = 2.75;
constexpr double kWideListWidthInches = 7;
constexpr double kWidestDotPlotInches = 6.5;
constexpr int kSeriesMinimumWidth = 3240;

template <std::size_t N> int randomIdOf(const std::array<int, N>& ids)
{
    return ids[randomInt(0, int(N) - 1)];
}

// A bar or line graph at its natural size, kept between 1.8 and 3 inches high and at most 7 wide.
template <class Chart> void sizeValueChart(Chart& chart)
{
    chart.heightInches = std::clamp(chart.naturalHeightInches(), 1.8, 3.0);
    chart.widthInches = std::min(chart.naturalWidthInches(), 7.0);
}

// Whether a built bar or line graph shows every value on its grid, uncrowded.
template <class Chart> bool valueChartSuits(Chart& chart)
{
    return chart.build() && !chart.crowded && chart.valuesOnGrid();
}

// A bar or line graph sized and built for the display, appended when it suits.
template <class Chart> bool appendValueChart(MMathList& display, Chart&& chart)
{
    sizeValueChart(chart);
    if (!valueChartSuits(chart))
        return false;
    display.append(MMathObject(static_cast<const MShape&>(chart)));
    return true;
}

// "4", "4 and 7", "1, 4 and 7".
CString joinedModes(const QList<double>& modes)
{
    CString text;
    for (int i = 0; i < modes.size(); ++i) {
        if (i > 0)
            text += i + 1 == modes.size() ? " and " : ", ";
        text += formatNumberGrouped(modes.at(i));
    }
    return text;
}

// Q with the subscript 1 or 3, written as a one-variable term.
MMathObject quartileName(int which)
{
    const MExpression subscript(static_cast<double>(which));
    return MMathObject(MExpression('Q', &subscript, 1));
}

struct StatisticLine
{
    qint32 CenterAndSpreadFields::*asked;
    const char* label;
    const char* listName;
};

// The statistics in the order the answer and the directions name them.
constexpr std::array<StatisticLine, 8> kStatistics { {
    { &CenterAndSpreadFields::findMode, "Mode = ", "mode" },
    { &CenterAndSpreadFields::findMedian, "Median = ", "median" },
    { &CenterAndSpreadFields::findMean, "Mean = ", "mean" },
    { &CenterAndSpreadFields::findRange, "Range = ", "range" },
    { &CenterAndSpreadFields::findLowerQuartile, nullptr, "lower quartile" },
    { &CenterAndSpreadFields::findUpperQuartile, nullptr, "upper quartile" },
    { &CenterAndSpreadFields::findInterquartileRange, "IQR = ", "interquartile range" },
    { &CenterAndSpreadFields::findMeanAbsoluteDeviation, "MAD = ", "mean absolute deviation" },
} };

CString statisticValue(int index, const MStatisticsData& values)
{
    switch (index) {
    case 0: return joinedModes(values.modes());
    case 1: return formatNumberGrouped(values.median());
    case 2: return formatNumberGrouped(roundToFraction(values.mean(), 100));
    case 3: return formatNumberGrouped(values.range());
    case 4: return formatNumberGrouped(values.quartile(1));
    case 5: return formatNumberGrouped(values.quartile(3));
    case 6: return formatNumberGrouped(values.interquartileRange());
    default: return formatNumberGrouped(roundToFraction(values.meanAbsoluteDeviation(), 100));
    }
}

} // namespace

MCenterAndSpreadMSGenerator::MCenterAndSpreadMSGenerator()
    : MTopicGenerator(kCenterAndSpreadTable, kKindCode, WrongAnswersFromBuilder)
{
}

MCenterAndSpreadMSGenerator::~MCenterAndSpreadMSGenerator() = default;

bool MCenterAndSpreadMSGenerator::setWithinCeiling(int setId)
{
    const auto in = [setId](const auto& ids) { return std::find(ids.begin(), ids.end(), setId) != ids.end(); };
    return in(kLabelledWithinCeiling) || in(kDistributionsWithinCeiling) || in(kSeriesWithinCeiling);
}

bool MCenterAndSpreadMSGenerator::drawCandidate(int count, int labelledPercent, bool series)
{
    if (series)
        return m_data.chooseSeries(count, randomIdOf(kSeriesWithinCeiling));
    const bool labelled = randomChance(labelledPercent);
    return m_data.chooseSet(count, 0, labelled ? randomIdOf(kLabelledWithinCeiling) : randomIdOf(kDistributionsWithinCeiling));
}

bool MCenterAndSpreadMSGenerator::displaySuits() const
{
    switch (m_displayKind) {
    case DotPlot: {
        MDotPlot plot(m_data);
        plot.widthInches = plot.naturalWidthInches();
        return plot.widthInches <= kWidestDotPlotInches && !plot.isCrowded();
    }
    case BarGraph: {
        MBarGraph graph(m_data, QColor(Qt::blue));
        sizeValueChart(graph);
        return !graph.isCrowded() && graph.valuesOnGrid();
    }
    case LineGraph: {
        MLineGraphChart graph(m_data, QColor(Qt::blue));
        sizeValueChart(graph);
        return !graph.isCrowded() && graph.valuesOnGrid();
    }
    case FrequencyTable: return !MFrequencyTable(m_data).isPoor();
    default: return true;
    }
}

bool MCenterAndSpreadMSGenerator::drawDataSet()
{
    const CenterAndSpreadFields& f = fields;
    int count = 0;
    switch (f.dataSetSize) {
    case 1: count = m_displayKind == BarGraph ? randomInt(14, 15) : randomInt(15, 17); break;
    case 2: count = randomInt(21, 23); break;
    default: count = randomInt(9, 11); break;
    }
    int labelledPercent = 50;
    if (m_displayKind == TableOfValues)
        labelledPercent = 100;
    else if (m_displayKind == ListOfNumbers)
        labelledPercent = 0;
    const bool series = m_displayKind == LineGraph || (m_displayKind == BarGraph && randomChance(35));

    int repeatDraws = 0;
    for (int draw = 0; draw < kMaxSetDraws; ++draw) {
        if (!drawCandidate(count, labelledPercent, series))
            continue;
        if (!roundDrawnSet() || m_data.m_data.maximum() > kValueCeiling)
            continue;
        ++repeatDraws;
        if (repeatDraws < kRepeatDraws && m_recentDataSetIds.contains(m_data.m_nSetId))
            continue;
        if (!displaySuits()) {
            repeatDraws = 0;
            continue;
        }
        if (!series) {
            if (f.sortValues)
                m_data.sortByValue();
            else
                m_data.shuffle();
        }
        return true;
    }
    return false;
}

bool MCenterAndSpreadMSGenerator::roundDrawnSet()
{
    if (m_displayKind == DotPlot || fields.integerData)
        m_data.m_data.roundAll(1);
    // Values that round to one number leave nothing to find: every spread is 0, and as a
    // choice its whole numbers stand out among the others' decimals.
    if (!(m_data.m_data.range() > 0))
        return false;
    return !fields.integerMean || isNearlyInteger(m_data.m_data.mean(), 400);
}

MMathList MCenterAndSpreadMSGenerator::makeDataDisplay()
{
    MMathList display;
    switch (m_displayKind) {
    case ListOfNumbers:
    case TableOfValues: {
        MDataList list(m_data);
        list.buildNarrowOrWide(kListWidthInches, kWideListWidthInches, kTallList);
        display.append(MMathObject(static_cast<const MShape&>(list)));
        break;
    }
    case DotPlot: {
        MDotPlot plot(m_data);
        const double width = plot.naturalWidthInches();
        if (width > kWidestDotPlotInches) {
            requestRestart();
            break;
        }
        plot.widthInches = width;
        if (!plot.build() || plot.crowded) {
            requestRestart();
            break;
        }
        display.append(MMathObject(static_cast<const MShape&>(plot)));
        break;
    }
    case BarGraph:
        if (!appendValueChart(display, MBarGraph(m_data, QColor(Qt::blue))))
            requestRestart();
        break;
    case LineGraph:
        if (!appendValueChart(display, MLineGraphChart(m_data, QColor(Qt::blue))))
            requestRestart();
        break;
    case FrequencyTable: {
        MFrequencyTable table(m_data);
        if (!table.build() || table.isPoor()) {
            requestRestart();
            break;
        }
        display.append(MMathObject(static_cast<const MShape&>(table)));
        break;
    }
    default: break;
    }
    return display;
}

MMathList MCenterAndSpreadMSGenerator::makeStatisticsAnswer(const MStatisticsData& values, bool& flagged)
{
    flagged = refusesModes(values);
    return statisticsAnswer(values);
}

bool MCenterAndSpreadMSGenerator::refusesModes(const MStatisticsData& values) const
{
    // Three modes are asked about now and then, more never. A set that is not asked about its
    // mode keeps however many it has: refusing it would refuse every set of distinct values.
    if (!fields.findMode)
        return false;
    const qsizetype modes = values.modes().size();
    return modes > 3 || (modes == 3 && randomChance(60));
}

MMathList MCenterAndSpreadMSGenerator::statisticsAnswer(const MStatisticsData& values)
{
    const CenterAndSpreadFields& f = fields;
    int asked = 0;
    for (const StatisticLine& s : kStatistics)
        asked += f.*s.asked ? 1 : 0;
    this->setSpaceAfter(360 + 144 * asked);

    MVerticalList lines;
    for (int i = 0; i < int(kStatistics.size()); ++i) {
        const StatisticLine& s = kStatistics[i];
        if (!(f.*s.asked))
            continue;
        MMathList line;
        if (asked > 1) {
            if (s.label) {
                line.append(MMathObject(CString(s.label)));
            } else {
                line.append(quartileName(i == 4 ? 1 : 3));
                line.append(MMathObject(CString(" = ")));
            }
        }
        line.append(MMathObject(statisticValue(i, values)));
        lines.addLine(line);
    }
    return MMathList::joinAsSeries(lines, std::max(kSeriesMinimumWidth, m_questionWidth));
}

CString MCenterAndSpreadMSGenerator::statisticsKey(const MStatisticsData& values) const
{
    CString key;
    for (int i = 0; i < int(kStatistics.size()); ++i) {
        if (fields.*kStatistics[i].asked)
            key += statisticValue(i, values) + "\n";
    }
    return key;
}

MExpQuestion* MCenterAndSpreadMSGenerator::makeQuestion()
{
    MExpQuestion* question = MTopicGenerator::makeQuestion();
    if (question) {
        m_recentDataSetIds.prepend(m_shownSetId);
        if (m_recentDataSetIds.size() > kRecentSets)
            m_recentDataSetIds.removeLast();
    }
    return question;
}

void MCenterAndSpreadMSGenerator::buildQuestion(bool answerOnly)
{
    (void)answerOnly;
    const CenterAndSpreadFields& f = fields;
    m_displayKind = randomEnabledOption7(f.givenList, f.givenTable, f.givenDotPlot, false, f.givenBarGraph,
        f.givenLineGraph, f.givenFrequencyTable);
    if (!drawDataSet()) {
        requestRestart();
        return;
    }
    m_questionContent = makeDataDisplay();
    if (restartRequested())
        return;

    MDrawContext context;
    MLayoutBox box;
    MIntPoint position;
    m_questionContent.layout(&box, &context, &position, 1);
    m_questionWidth = box.width();
    m_questionHeight = box.height();

    m_shownSetId = m_data.m_nSetId;

    bool flagged = false;
    m_answerContent = makeStatisticsAnswer(m_data.m_data, flagged);
    if (flagged) {
        requestRestart();
        return;
    }
    m_offeredStatistics.assign(1, statisticsKey(m_data.m_data));
    m_keyLines = centerSpreadLineTexts(m_answerContent);
    m_keyLineShares.assign(m_keyLines.size(), 0);
    const MStatisticsData& v = m_data.m_data;
    m_signatureInts[0] = m_displayKind;
    v.summarySignature(m_signatureInts[1], m_signatureInts[2], m_signatureInts[3], m_signatureInts[4], m_signatureInts[5]);
}

MMathList MCenterAndSpreadMSGenerator::makeWrongAnswer()
{
    // The set's other values (a new subset, new draws or a new window), rounded as the shown
    // set is: statistics that the shown kind of data cannot have would give the answer away.
    // No ceiling or display test: the wrong set is never shown.
    for (int reload = 0; reload < kWrongAnswerReloads; ++reload) {
        m_data.redraw();
        if (!roundDrawnSet())
            continue;
        // A set refused for its modes is passed over before its answer is written.
        if (refusesModes(m_data.m_data))
            continue;
        // Most redraws give statistics a choice shows already: the question would refuse the
        // answer, so it is neither written nor measured.
        CString key = statisticsKey(m_data.m_data);
        if (std::find(m_offeredStatistics.begin(), m_offeredStatistics.end(), key) != m_offeredStatistics.end()) {
            refuseRepeatedWrongAnswer();
            return {};
        }
        // The first wrong choice is whole where the answer is and has a decimal where it does,
        // so the answer never stands alone in its form among the choices.
        const auto hasDecimal = [](const CString& statistics) { return statistics.Find('.') >= 0; };
        if (m_offeredStatistics.size() == 1 && hasDecimal(key) != hasDecimal(m_offeredStatistics.front()))
            continue;
        // One wrong choice may share a line of the right one's statistics, but not among the
        // first three choices, which a page showing three gives alone: more would let the line
        // most choices share pick the key.
        MMathList answer = statisticsAnswer(m_data.m_data);
        const QStringList lines = centerSpreadLineTexts(answer);
        std::vector<int> shared;
        for (int k = 0; k < m_keyLines.size(); ++k) {
            if (lines.contains(m_keyLines.at(k)))
                shared.push_back(k);
        }
        if (!shared.empty()
            && (m_offeredStatistics.size() < 3
                || std::any_of(m_keyLineShares.begin(), m_keyLineShares.end(), [](int n) { return n > 0; })))
            continue;
        for (const int k : shared)
            ++m_keyLineShares[k];
        m_offeredStatistics.push_back(std::move(key));
        return answer;
    }
    requestRestart();
    return {};
}

void MCenterAndSpreadMSGenerator::setDirections()
{
    const CenterAndSpreadFields& f = fields;
    CString list;
    for (const StatisticLine& s : kStatistics) {
        if (f.*s.asked) {
            list += s.listName;
            list += ", ";
        }
    }
    if (list.EndsWith(", "))
        list.RemoveRight(2);
    CString description = list;
    addFinalConjunction(list, CString("and"));

    CString directions = CString("Find the ") + list + " for each data set.";
    if (f.findMeanAbsoluteDeviation)
        directions += "  Round the mean absolute deviation to the nearest hundredth if necessary.";
    setGeneratedDirections(directions);

    if (m_current)
        m_current->questionDirections = CString("Find the ") + list + ".";

    description.Replace("interquartile range", "IQR");
    description.Replace("mean absolute deviation", "MAD");
    description.CapitalizeWords();
    setDescription(CString("Finding ") + description);
}
