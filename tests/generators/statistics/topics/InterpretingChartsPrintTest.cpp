#include "app/window/MainWindow.h"
#include "core/util/MGlobalObject.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "document/assignment/MDocument.h"
#include "generators/statistics/topics/MInterpretingDotPlotsGenerator.h"
#include "generators/statistics/topics/MInterpretingHistogramsGenerator.h"
#include "graphs/MMathList.h"
#include "tests/app/window/FilePrintTestSupport.h"
#include "tests/support/TestSupport.h"
#include <gtest/gtest.h>

namespace interpreting_charts_print_test {

using namespace zvtest;

using InterpretingChartsPrint = FileWindowTest;

// A dot-plot set and a histogram set of counts and percents, printed with the key after the
// worksheet: the directions and the questions stand on the sheet, each free-response answer
// in the key; pictures of the pages are left beside the test program for a person to look at.
TEST_F(InterpretingChartsPrint, DirectionsQuestionsAndAnswersInTheKey)
{
    MainWindow window;
    MDocument& doc = theGlobalObject.document();
    zvSrand(787789);
    auto* dots = new MInterpretingDotPlotsGenerator;
    dots->fields = { 1, 1, 1, 1, 1, 2 };
    appendGeneratedSet(dots, 4);
    auto* bars = new MInterpretingHistogramsGenerator;
    bars->fields = { 0, 1, 1, 1, 2 };
    appendGeneratedSet(bars, 4);

    const QString text = printedText(window, 0, 0, QStringLiteral("generators-interpreting-charts-page")).simplified();
    for (const char* directions : { "For each problem, use the dot plot to answer the question.",
             "For each problem, use the histogram to answer the question.", "Count" })
        EXPECT_TRUE(text.contains(QLatin1String(directions))) << directions;
    const qsizetype key = text.indexOf(QStringLiteral("Answers"));
    ASSERT_GT(key, 0);
    QStringList answers;
    for (int s = 0; s < 2; ++s) {
        ASSERT_EQ(doc.questionSetAt(s)->questionCount(), 4);
        for (int k = 0; k < 4; ++k) {
            MExpQuestion* q = doc.questionSetAt(s)->questionAt(k);
            answers << q->choice(q->answerIndex()).toInputText().ToQString().remove(QLatin1Char(' '));
        }
    }
    expectAnswersInKey(text.mid(key).remove(QLatin1Char(' ')), answers);
}

} // namespace interpreting_charts_print_test
