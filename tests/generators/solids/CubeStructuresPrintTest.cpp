#include "app/window/MainWindow.h"
#include "core/util/MGlobalObject.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "document/assignment/MDocument.h"
#include "generators/solids/MCubeStructuresGenerator.h"
#include "graphs/MMathList.h"
#include "tests/app/window/FilePrintTestSupport.h"
#include "tests/generators/TopicTestSupport.h"
#include "tests/support/TestSupport.h"
#include <gtest/gtest.h>

namespace cube_structures_print_test {

using namespace zvtest;

using CubeStructuresPrint = FileWindowTest;

void appendCubeStructuresSet(const CubeStructuresFields& fields, bool multipleChoice, int count)
{
    auto* set = new MCubeStructuresGenerator;
    set->fields = fields;
    set->setAnswerType(multipleChoice ? 1 : 0);
    appendGeneratedSet(set, count);
}

// Volumes on small dot paper, surface areas without dots, both on large paper, and a multiple
// choice set, printed with the key after the worksheet: each set's directions stand on the
// sheet and every line of each free-response answer in the key; pictures of the pages are left
// beside the test program for a person to look at.
TEST_F(CubeStructuresPrint, DirectionsAndAnswerLinesInTheKey)
{
    MainWindow window;
    MDocument& doc = theGlobalObject.document();
    zvSrand(781);
    appendCubeStructuresSet({ 1, 1, 0, 0, 0, 1, 0 }, false, 4);
    appendCubeStructuresSet({ 0, 0, 1, 0, 1, 0, 1 }, false, 4);
    appendCubeStructuresSet({ 0, 1, 0, 1, 2, 1, 2 }, false, 4);
    appendCubeStructuresSet({ 1, 0, 0, 0, 1, 1, 2 }, true, 4);

    const QString text = printedText(window, 0, 0, QStringLiteral("generators-cube-structures-page")).simplified();
    for (const char* directions : { "Find the volume of each structure.", "Find the surface area of each structure.",
             "Find the volume and surface area of each structure.", "Each cube represents one cubic unit." })
        EXPECT_TRUE(text.contains(QLatin1String(directions))) << directions;
    const qsizetype key = text.indexOf(QStringLiteral("Answers"));
    ASSERT_GT(key, 0);
    EXPECT_TRUE(text.left(key).contains(QLatin1String("Surface Area:"))) << "the choices of the last set";
    QStringList answers;
    for (int s = 0; s < 3; ++s) {
        for (int k = 0; k < doc.questionSetAt(s)->questionCount(); ++k) {
            MExpQuestion* q = doc.questionSetAt(s)->questionAt(k);
            MMathList answer = q->choice(q->answerIndex());
            for (int i = 0; i < answer.lineCount(); ++i)
                answers << answer.line(i)->toInputText().ToQString();
        }
    }
    EXPECT_EQ(answers.size(), 16);
    expectAnswersInKey(text.mid(key), answers);
    expectAnsweredSheet(firstQuestionOfEachSet(), QStringLiteral("generators-cube-structures-context.png"));
}

} // namespace cube_structures_print_test
