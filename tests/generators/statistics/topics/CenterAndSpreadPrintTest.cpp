#include "app/window/MainWindow.h"
#include "core/util/MGlobalObject.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "document/assignment/MDocument.h"
#include "generators/statistics/topics/MCenterAndSpreadMSGenerator.h"
#include "graphs/MMathList.h"
#include "tests/app/window/FilePrintTestSupport.h"
#include "tests/generators/TopicTestSupport.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QRegularExpression>
#include <gtest/gtest.h>

namespace center_and_spread_print_test {

using namespace zvtest;

using CenterAndSpreadPrint = FileWindowTest;

MCenterAndSpreadMSGenerator* appendCenterAndSpreadSet(bool multipleChoice, int count,
    const std::function<void(CenterAndSpreadFields&)>& settings)
{
    auto* set = new MCenterAndSpreadMSGenerator;
    settings(set->fields);
    set->setAnswerType(multipleChoice ? 1 : 0);
    appendGeneratedSet(set, count);
    return set;
}

// Lists and tables with the defaults, every chart with the spread statistics, and a multiple
// choice set, printed with the key after the worksheet: the directions stand on the sheet and
// each free-response answer in the key; pictures of the pages are left beside the test program
// for a person to look at.
TEST_F(CenterAndSpreadPrint, DirectionsAndAnswersInTheKey)
{
    MainWindow window;
    MDocument& doc = theGlobalObject.document();
    zvSrand(791);
    appendCenterAndSpreadSet(false, 4, [](CenterAndSpreadFields& f) { f.givenTable = 1; });
    appendCenterAndSpreadSet(false, 5, [](CenterAndSpreadFields& f) {
        f.givenList = 0;
        f.givenDotPlot = f.givenBarGraph = f.givenLineGraph = f.givenFrequencyTable = 1;
        f.findMean = 0;
        f.findRange = f.findLowerQuartile = f.findUpperQuartile = f.findInterquartileRange = 1;
    });
    appendCenterAndSpreadSet(false, 3, [](CenterAndSpreadFields& f) {
        f.findMedian = f.findMean = 0;
        f.findMode = 1;
    });
    appendCenterAndSpreadSet(true, 3, [](CenterAndSpreadFields& f) { f.findMeanAbsoluteDeviation = 1; });

    const QString text = printedText(window, 0, 0, QStringLiteral("generators-center-and-spread-page")).simplified();
    for (const char* directions : { "Find the median and mean for each data set.",
             "Find the median, range, lower quartile, upper quartile, and interquartile range for each data set.",
             "Find the mode for each data set.", "Round the mean absolute deviation to the nearest hundredth" })
        EXPECT_TRUE(text.contains(QLatin1String(directions))) << directions;
    const qsizetype key = text.indexOf(QStringLiteral("Answers"));
    ASSERT_GT(key, 0);
    QStringList answers;
    static const QRegularExpression markup(QStringLiteral("</?[VL][^>]*>|`|_"));
    for (int s = 0; s < 3; ++s) {
        for (int k = 0; k < doc.questionSetAt(s)->questionCount(); ++k) {
            MExpQuestion* q = doc.questionSetAt(s)->questionAt(k);
            // A key set in columns interleaves the lines of long answers: each line on its own.
            for (const QString& line : spokenLines(q->choice(q->answerIndex())))
                answers << QString(line).remove(markup);
        }
    }
    EXPECT_GE(answers.size(), 12);
    // The quartiles' subscripts sit below the line: beside a taller neighbour in the next
    // column poppler may give them a row of their own, so Q1 and Q3 are read as Q on both sides.
    static const QRegularExpression quartile(QStringLiteral("Q\\s*[13]"));
    for (QString& answer : answers)
        answer.replace(quartile, QStringLiteral("Q"));
    expectAnswersInKey(QString(text.mid(key)).replace(quartile, QStringLiteral("Q")), answers);
}

} // namespace center_and_spread_print_test
