#include "app/window/MainWindow.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "generators/solids/MNetsGridCompareGenerator.h"
#include "graphs/MMathList.h"
#include "tests/app/window/FilePrintTestSupport.h"
#include "tests/support/TestSupport.h"
#include <gtest/gtest.h>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace nets_grid_compare_print_test {

using namespace zvtest;

namespace {

using NetsGridComparePrint = FileWindowTest;

// A set of four, added to the document as an accepted dialog adds it; gives the
// "number)statement" entries a free-response key must show, the statement's first line.
QStringList appendNetsCompareSet(int solid, int complexity, bool multipleChoice)
{
    auto* set = new MNetsGridCompareGenerator;
    set->fields = { solid, complexity };
    set->setAnswerType(multipleChoice ? 1 : 0);
    appendGeneratedSet(set, 4);
    QStringList answers;
    for (int k = 0; k < set->questionCount() && !multipleChoice; ++k) {
        MExpQuestion* q = set->questionAt(k);
        const bool can = !q->choice(q->answerIndex()).accessibleText(1).ToQString().contains(QLatin1String("cannot"));
        answers << QStringLiteral("%1)The net %2 be assembled").arg(q->number()).arg(can ? "can" : "cannot");
    }
    return answers;
}

// Sets of each solid, one in multiple choice, printed with the answer key after the worksheet,
// to a PDF and to pictures beside the test program for a person to look at: a grid with its
// faces for each question, the key in red.
TEST_F(NetsGridComparePrint, SetsPrintWithTheirAnswerKey)
{
    MainWindow window;
    zvSrand(780);
    QStringList answers;
    answers += appendNetsCompareSet(0, 0, false);
    answers += appendNetsCompareSet(2, 1, false);
    answers += appendNetsCompareSet(3, 1, false);
    appendNetsCompareSet(1, 0, true);

    const QString text = printedText(window, 0, 0, QStringLiteral("generators-nets-grid-compare-page"));
    const qsizetype key = text.indexOf(QStringLiteral("Answers"));
    ASSERT_GT(key, 0);
    const QString sheet = text.left(key);
    for (const char* solid : { "cube", "square prism", "rectangular prism", "triangular prism" })
        EXPECT_TRUE(sheet.contains(QStringLiteral("Determine if each net can be assembled into a %1.").arg(solid)))
            << solid;
    ASSERT_EQ(answers.size(), 12);
    expectAnswersInKey(text.mid(key), answers);
    EXPECT_TRUE(text.mid(key).contains(QStringLiteral("into a triangular prism.")));

    printedText(window, 0, 2, QStringLiteral("generators-nets-grid-compare-in-context-page"));
}

} // namespace

} // namespace nets_grid_compare_print_test
