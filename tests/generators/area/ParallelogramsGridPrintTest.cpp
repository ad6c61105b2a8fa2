#include "app/window/MainWindow.h"
#include "core/util/MGlobalObject.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "document/assignment/MDocument.h"
#include "generators/area/MParallelogramsGridGenerator.h"
#include "graphs/MMathList.h"
#include "tests/app/window/FilePrintTestSupport.h"
#include "tests/generators/TopicTestSupport.h"
#include "tests/support/TestSupport.h"
#include <gtest/gtest.h>

namespace parallelograms_grid_print_test {

using namespace zvtest;

using ParallelogramsGridPrint = FileWindowTest;

void appendParallelogramsGridSet(const ParallelogramsGridFields& fields, bool multipleChoice, int count)
{
    auto* set = new MParallelogramsGridGenerator;
    set->fields = fields;
    set->setAnswerType(multipleChoice ? 1 : 0);
    appendGeneratedSet(set, count);
}

// Figures without work, with a moved triangle, enclosed and subtracted, and in multiple choice,
// printed with the key after the worksheet: the directions stand on the sheet and each
// free-response answer in the key, and the work's computations print with answers in context; pictures of the pages are
// left beside the test program for a person to look at.
TEST_F(ParallelogramsGridPrint, DirectionsAnswersAndWorkInTheKey)
{
    MainWindow window;
    MDocument& doc = theGlobalObject.document();
    zvSrand(768);
    appendParallelogramsGridSet({ 1, 0, 0 }, false, 4);
    appendParallelogramsGridSet({ 1, 1, 0 }, false, 4);
    appendParallelogramsGridSet({ 0, 2, 2 }, false, 4);
    appendParallelogramsGridSet({ 0, 0, 2 }, true, 4);

    const QString text = printedText(window, 0, 0, QStringLiteral("generators-parallelograms-grid-page")).simplified();
    EXPECT_TRUE(text.contains(QLatin1String("Find the area of each parallelogram.")));
    EXPECT_TRUE(text.contains(QLatin1String("Each square on the grid represents one square unit.")));
    const qsizetype key = text.indexOf(QStringLiteral("Answers"));
    ASSERT_GT(key, 0);
    const QString keyText = text.mid(key);
    EXPECT_FALSE(text.left(key).contains(QLatin1String("rectangle area"))) << "work on the worksheet";
    QStringList answers;
    for (int s = 0; s < 3; ++s) {
        for (int k = 0; k < doc.questionSetAt(s)->questionCount(); ++k) {
            MExpQuestion* q = doc.questionSetAt(s)->questionAt(k);
            answers << q->choice(q->answerIndex()).toInputText().ToQString();
        }
    }
    EXPECT_EQ(answers.size(), 12);
    expectAnswersInKey(keyText, answers);

    // Answers in context draw the work over the grids with its computation below.
    const QString inContext
        = printedText(window, 0, 2, QStringLiteral("generators-parallelograms-grid-in-context-page")).simplified();
    for (const char* work : { "rectangle area =", "parallelogram area = rectangle area =", "big rectangle area =",
             "small rectangle area =" })
        EXPECT_TRUE(inContext.contains(QLatin1String(work))) << work;
    expectAnsweredSheet(firstQuestionOfEachSet(), QStringLiteral("generators-parallelograms-grid-context.png"));
}

} // namespace parallelograms_grid_print_test
