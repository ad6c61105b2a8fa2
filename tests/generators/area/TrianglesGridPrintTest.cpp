#include "app/window/MainWindow.h"
#include "core/util/MGlobalObject.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "document/assignment/MDocument.h"
#include "generators/area/MTrianglesGridGenerator.h"
#include "graphs/MMathList.h"
#include "tests/app/window/FilePrintTestSupport.h"
#include "tests/support/TestSupport.h"
#include <gtest/gtest.h>

namespace triangles_grid_print_test {

using namespace zvtest;

using TrianglesGridPrint = FileWindowTest;

void appendTrianglesGridSet(const TrianglesGridFields& fields, bool multipleChoice, int count)
{
    auto* set = new MTrianglesGridGenerator;
    set->fields = fields;
    set->setAnswerType(multipleChoice ? 1 : 0);
    appendGeneratedSet(set, count);
}

// Sets with each answer-key strategy, printed with the key after the worksheet: the directions
// stand on the sheet, the answer sheet holds each area, and the key in context the computations
// of the drawn strategies; pictures of the pages are left beside the test program for a person
// to look at.
TEST_F(TrianglesGridPrint, DirectionsAreasAndStrategiesInTheKey)
{
    MainWindow window;
    MDocument& doc = theGlobalObject.document();
    zvSrand(770);
    appendTrianglesGridSet({ 1, 1, 0, 0 }, false, 4);
    appendTrianglesGridSet({ 1, 0, 1, 3 }, false, 4);
    appendTrianglesGridSet({ 0, 1, 2, 1 }, false, 4);
    appendTrianglesGridSet({ 1, 0, 0, 3 }, true, 4);

    const QString text = printedText(window, 0, 0, QStringLiteral("generators-triangles-grid-page")).simplified();
    EXPECT_TRUE(text.contains(
        QLatin1String("Find the area of each triangle. Each square on the grid represents one square unit.")));
    const qsizetype key = text.indexOf(QStringLiteral("Answers"));
    ASSERT_GT(key, 0);
    const QString keyText = text.mid(key);
    QStringList answers;
    for (int s = 0; s < 3; ++s) {
        for (int k = 0; k < doc.questionSetAt(s)->questionCount(); ++k) {
            MExpQuestion* q = doc.questionSetAt(s)->questionAt(k);
            answers << q->choice(q->answerIndex()).toInputText().ToQString();
        }
    }
    EXPECT_EQ(answers.size(), 12);
    expectAnswersInKey(keyText, answers);

    // With the answers in context the key draws each strategy and writes its computation.
    const QString inContext = printedText(window, 0, 2, QStringLiteral("generators-triangles-grid-context")).simplified();
    for (const char* computation : { "triangle area =", "parallelogram area =", "rectangle area =" })
        EXPECT_TRUE(inContext.contains(QString::fromUtf8(computation))) << computation;
}

} // namespace triangles_grid_print_test
