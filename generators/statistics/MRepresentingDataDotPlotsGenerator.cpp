#include "generators/statistics/MRepresentingDataDotPlotsGenerator.h"

#include "core/drawing/MDrawContext.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "figures/MPointElement.h"
#include "generators/statistics/MDataList.h"
#include "generators/statistics/MDotPlot.h"
#include "math/objects/MMathObject.h"

#include <algorithm>

ZV_IMPLEMENT_SERIAL(MRepresentingDataDotPlotsGenerator, "CObject", 1)

namespace {

constexpr int kDotPlotRed = 255;
// Values spanning more than this would need a number line no page holds.
constexpr double kLargestRange = 1000;
// The data list is laid out this wide; a list taller than kTallestDataList gets the page's width.
constexpr double kDataListInches = 2.75;
constexpr double kWideDataListInches = 7.0;
constexpr int kTallestDataList = 3600;
// Draw caps: a data set whose values crowd even a 7-inch line, a set whose plot is crowded
// beside its list, and a wrong plot that stays crowded are each drawn again this often before
// the question (or the wrong choice) is given up.
constexpr int kMaxSetDraws = 200;
constexpr int kMaxContentDraws = 100;
constexpr int kMaxWrongPlotDraws = 200;
// Space after a question, in twips: in multiple choice, beside a number line to complete,
// and under the answer's own height when the whole plot is drawn.
constexpr int kMultipleChoiceSpace = 360;
constexpr int kCompleteSpace = 250;
constexpr int kDrawMargin = 540;

int valueCountForSize(int dataSetSize)
{
    switch (dataSetSize) {
    case 0: return randomInt(9, 11);
    case 2: return randomInt(21, 23);
    default: return randomInt(15, 17);
    }
}

int itemPercentForPresentation(int presentation)
{
    if (presentation == 0)
        return 0;
    return presentation == 1 ? 100 : 50;
}

int laidOutHeight(MMathList& list)
{
    MDrawContext context;
    MLayoutBox box;
    MIntPoint position;
    list.layout(&box, &context, &position, 1);
    return box.height();
}

} // namespace

MRepresentingDataDotPlotsGenerator::MRepresentingDataDotPlotsGenerator()
    : MTopicGenerator(kRepresentingDataDotPlotsTable, kKindCode, WrongAnswersFromBuilder)
{
}

MRepresentingDataDotPlotsGenerator::~MRepresentingDataDotPlotsGenerator() = default;

std::unique_ptr<MShape> MRepresentingDataDotPlotsGenerator::makeDotPlot(
    const CString& title, const CString& axisLabel, const MStatisticsData& values) const
{
    if (values.range() > kLargestRange)
        return nullptr;
    // Beside a narrow list the plot keeps to the column; under a wide one it stays a little
    // narrower than the list.
    const double listInches = m_dataListSize.cx / 1440.0;
    const double width = listInches > 3.0 ? listInches - 0.75 : 2.25;
    MDotPlot plot(&values);
    plot.title = title;
    plot.horizontalAxisLabel = axisLabel;
    plot.widthInches = std::min(width, plot.naturalWidthInches());
    if (!plot.build() || plot.crowded)
        return nullptr;
    return std::make_unique<MShape>(plot);
}

bool MRepresentingDataDotPlotsGenerator::chooseRoomySet(int count, int itemPercent)
{
    for (int draw = 0; draw < kMaxSetDraws; ++draw) {
        if (!m_dataSet.chooseSet(count, itemPercent, -1))
            return false;
        // The list and the plot show whole numbers only.
        m_dataSet.m_data.roundAll(1);
        MDotPlot trial(&m_dataSet.m_data);
        trial.widthInches = kWideDataListInches;
        if (!trial.isCrowded())
            return true;
    }
    return false;
}

bool MRepresentingDataDotPlotsGenerator::buildContent(std::unique_ptr<MShape>& answerPlot)
{
    const RepresentingDataDotPlotsFields& f = fields;
    for (int draw = 0; draw < kMaxContentDraws; ++draw) {
        if (!chooseRoomySet(valueCountForSize(f.dataSetSize), itemPercentForPresentation(f.presentation)))
            return false;
        m_dataSet.shuffle();
        if (f.sortValues)
            m_dataSet.sortByValue();

        MDataList list(m_dataSet);
        list.textSize = 10;
        list.build(kDataListInches);
        m_dataListSize = list.size();
        if (m_dataListSize.cy > kTallestDataList) {
            list.deleteAllElements();
            list.build(kWideDataListInches);
            m_dataListSize = list.size();
        }
        m_questionContent = MMathList(MMathObject(static_cast<const MShape&>(list)));

        answerPlot = makeDotPlot(m_dataSet.chartTitle(), m_dataSet.m_strValueLabel, m_dataSet.m_data);
        if (answerPlot)
            return true;
    }
    return false;
}

void MRepresentingDataDotPlotsGenerator::splitIntoLineAndDots(const MShape& answerPlot)
{
    MShape work(answerPlot);
    work.translate(0, work.size().cy - 2000);
    // The answer figure is placed by its bounds: a paper-white speck at the origin keeps its
    // dots where they stand over the number line.
    work.addDot(MPoint(0, 0), 0xFFFFFF);
    auto answer = std::make_unique<MShape>();
    work.moveElementsOfType<MPointElement>(answer.get());
    m_current->setWorkShapeCopy(work);
    MShape::setColorRecursive(answer.get(), kDotPlotRed, nullptr, 1);
    m_current->setAnswerShape(answer.release());
}

void MRepresentingDataDotPlotsGenerator::buildQuestion(bool answerOnly)
{
    std::unique_ptr<MShape> answerPlot;
    if (!buildContent(answerPlot)) {
        requestRestart();
        return;
    }
    m_answerContent = MMathList(MMathObject(*answerPlot));
    if (fields.complexity == 0)
        splitIntoLineAndDots(*answerPlot);

    m_workingValues = m_dataSet.m_data;
    m_standardDeviation = m_workingValues.standardDeviation();
    m_minimum = m_workingValues.minimum();

    int countAndMinimum = 0, maximum = 0, median = 0, mean = 0, spread = 0;
    m_dataSet.m_data.summarySignature(countAndMinimum, maximum, median, mean, spread);
    m_signatureInts = { 0, countAndMinimum, maximum, median, mean, spread };

    if (answerOnly)
        return;
    if (answerType() != 0)
        setSpaceAfter(kMultipleChoiceSpace);
    else if (fields.complexity == 1)
        setSpaceAfter(laidOutHeight(m_answerContent) + kDrawMargin);
    else
        setSpaceAfter(kCompleteSpace);
}

MMathList MRepresentingDataDotPlotsGenerator::makeWrongAnswer()
{
    for (int draw = 0; draw < kMaxWrongPlotDraws; ++draw) {
        // Half the time the noise starts again from the question's values; otherwise it builds
        // on the previous wrong plot's.
        if (randomChance(50))
            m_workingValues = m_dataSet.m_data;
        m_workingValues.addNoise(m_standardDeviation / 2, -1, m_minimum, 75);
        m_workingValues.roundAll(1);
        if (std::unique_ptr<MShape> plot
            = makeDotPlot(m_dataSet.chartTitle(), m_dataSet.m_strValueLabel, m_workingValues))
            return MMathList(MMathObject(*plot));
    }
    requestRestart();
    return MMathList();
}

void MRepresentingDataDotPlotsGenerator::setDirections()
{
    setDescription("Drawing Dot Plots");
    setGeneratedDirections(CString(fields.complexity != 0 ? "Draw a dot plot for each data set."
                                                          : "Use the number line to make a dot plot for each data set."));
}
