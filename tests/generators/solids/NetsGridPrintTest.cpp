#include "app/window/MainWindow.h"
#include "core/util/MGlobalObject.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "document/assignment/MDocument.h"
#include "generators/solids/MNetsGridGenerator.h"
#include "graphs/MMathList.h"
#include "tests/app/window/FilePrintTestSupport.h"
#include "tests/generators/TopicTestSupport.h"
#include "tests/support/TestSupport.h"
#include <gtest/gtest.h>

namespace nets_grid_print_test {

using namespace zvtest;

using NetsGridPrint = FileWindowTest;

void appendNetsGridSet(const NetsGridFields& fields, bool multipleChoice, int count)
{
    auto* set = new MNetsGridGenerator;
    set->fields = fields;
    set->setAnswerType(multipleChoice ? 1 : 0);
    appendGeneratedSet(set, count);
}

// Names of every solid, surface areas of harder nets, and a multiple-choice set, printed with
// the key after the worksheet: each set's directions stand on the sheet and every free-response
// answer in the key; pictures of the pages are left beside the test program for a person to
// look at.
TEST_F(NetsGridPrint, DirectionsAndAnswersInTheKey)
{
    MainWindow window;
    MDocument& doc = theGlobalObject.document();
    zvSrand(779);
    appendNetsGridSet({ 0, 1, 1, 1, 1, 1, 0 }, false, 4);
    appendNetsGridSet({ 1, 1, 0, 1, 1, 0, 1 }, false, 4);
    appendNetsGridSet({ 1, 0, 0, 1, 1, 1, 1 }, true, 4);

    const QString text = printedText(window, 0, 0, QStringLiteral("generators-nets-grid-page")).simplified();
    for (const char* directions : { "Name the polyhedron that can be assembled from each net.",
             "Find the surface area of the polyhedron that can be assembled from each net.",
             "Each square on the grid represents one square unit." })
        EXPECT_TRUE(text.contains(QLatin1String(directions))) << directions;
    const qsizetype key = text.indexOf(QStringLiteral("Answers"));
    ASSERT_GT(key, 0);
    EXPECT_TRUE(text.left(key).contains(QString::fromUtf8("units²"))) << "the choices of the last set";
    QStringList answers;
    for (int s = 0; s < 2; ++s) {
        for (int k = 0; k < doc.questionSetAt(s)->questionCount(); ++k) {
            MExpQuestion* q = doc.questionSetAt(s)->questionAt(k);
            answers << q->choice(q->answerIndex()).toInputText().ToQString().trimmed();
        }
    }
    EXPECT_EQ(answers.size(), 8);
    expectAnswersInKey(text.mid(key), answers);
    expectAnsweredSheet(firstQuestionOfEachSet(), QStringLiteral("generators-nets-grid-context.png"));
}

} // namespace nets_grid_print_test
