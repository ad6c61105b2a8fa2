#include "app/window/MainWindow.h"
#include "core/util/MGlobalObject.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "document/assignment/MDocument.h"
#include "generators/statistics/topics/MInterpretingBoxPlotsGenerator.h"
#include "graphs/MMathList.h"
#include "tests/app/window/FilePrintTestSupport.h"
#include "tests/support/TestSupport.h"
#include <gtest/gtest.h>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace interpreting_box_plots_print_test {

using namespace zvtest;

namespace {

using InterpretingBoxPlotsPrint = FileWindowTest;

// A set of six of the complexity, added to the document as an accepted dialog adds it; gives
// the "number)answer" entries a free-response key must show, blanks left out.
QStringList appendBoxPlotSet(int complexity, bool multipleChoice)
{
    auto* set = new MInterpretingBoxPlotsGenerator;
    set->fields.complexity = complexity;
    set->setAnswerType(multipleChoice ? 1 : 0);
    appendGeneratedSet(set, 6);
    QStringList answers;
    for (int k = 0; k < set->questionCount() && !multipleChoice; ++k) {
        MExpQuestion* q = set->questionAt(k);
        QString answer = q->choice(q->answerIndex()).toInputText().ToQString();
        answer.remove(QLatin1Char(' '));
        answers << QStringLiteral("%1)%2").arg(q->number()).arg(answer);
    }
    return answers;
}

// Sets of the five kinds of question, the last one multiple choice, printed with the answer
// key after the worksheet, to a PDF and to pictures beside the test program for a person to
// look at: the plot above each question's words, the key in red.
TEST_F(InterpretingBoxPlotsPrint, SetsPrintWithTheirAnswerKey)
{
    MainWindow window;
    zvSrand(792);
    QStringList answers;
    for (int complexity = 0; complexity < 4; ++complexity)
        answers += appendBoxPlotSet(complexity, false);
    appendBoxPlotSet(4, true);

    const QString text = printedText(window, 0, 0, QStringLiteral("generators-box-plots-page"));
    const qsizetype key = text.indexOf(QStringLiteral("Answers"));
    ASSERT_GT(key, 0);
    EXPECT_TRUE(text.left(key).contains(QStringLiteral("For each problem, use the box plot to answer the question.")));
    ASSERT_EQ(answers.size(), 24);
    expectAnswersInKey(text.mid(key), answers);

    // The answers in context as well: the right choice marked and each free answer in red.
    printedText(window, 0, 2, QStringLiteral("generators-box-plots-in-context-page"));
}

} // namespace

} // namespace interpreting_box_plots_print_test
