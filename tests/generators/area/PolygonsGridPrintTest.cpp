#include "app/window/MainWindow.h"
#include "core/util/MGlobalObject.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "document/assignment/MDocument.h"
#include "generators/area/MPolygonsGridGenerator.h"
#include "graphs/MMathList.h"
#include "tests/app/window/FilePrintTestSupport.h"
#include "tests/support/TestSupport.h"
#include <gtest/gtest.h>

namespace polygons_grid_print_test {

using namespace zvtest;

using PolygonsGridPrint = FileWindowTest;

void appendPolygonsGridSet(int complexity, bool manyVertices, bool multipleChoice, int count)
{
    auto* set = new MPolygonsGridGenerator;
    set->fields.complexity = complexity;
    if (manyVertices) {
        set->fields.fiveVertices = set->fields.sixVertices = set->fields.sevenVertices = set->fields.eightVertices = 1;
        set->fields.integerAnswers = 0;
        set->fields.verticesInQuadrant1 = 0;
    }
    set->setAnswerType(multipleChoice ? 1 : 0);
    appendGeneratedSet(set, count);
}

// The three kinds of question printed with the key after the worksheet: the directions and
// the listed vertices stand on the sheet, and each free-response area in the key; pictures
// of the pages are left beside the test program for a person to look at.
TEST_F(PolygonsGridPrint, DirectionsVerticesAndAreasInTheKey)
{
    MainWindow window;
    MDocument& doc = theGlobalObject.document();
    zvSrand(774);
    appendPolygonsGridSet(0, false, false, 4);
    appendPolygonsGridSet(1, true, false, 4);
    appendPolygonsGridSet(2, true, false, 4);
    appendPolygonsGridSet(0, false, true, 2);

    const QString text = printedText(window, 0, 0, QStringLiteral("generators-polygons-grid-page")).simplified();
    for (const char* directions : { "Each square on the grid represents one square unit.",
             "Find the area of each polygon.", "Use the coordinate plane to sketch the polygon.", "Vertices:" })
        EXPECT_TRUE(text.contains(QLatin1String(directions))) << directions;
    const qsizetype key = text.indexOf(QStringLiteral("Answers"));
    ASSERT_GT(key, 0);
    QStringList answers;
    for (int s = 0; s < 3; ++s) {
        for (int k = 0; k < doc.questionSetAt(s)->questionCount(); ++k) {
            MExpQuestion* q = doc.questionSetAt(s)->questionAt(k);
            answers << q->choice(q->answerIndex()).toInputText().ToQString();
        }
    }
    EXPECT_EQ(answers.size(), 12);
    expectAnswersInKey(text.mid(key), answers);
}

} // namespace polygons_grid_print_test
