#include "app/window/MainWindow.h"
#include "core/util/MGlobalObject.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "document/assignment/MDocument.h"
#include "generators/solids/MCubeStructuresDrawingGenerator.h"
#include "graphs/MMathList.h"
#include "tests/app/window/FilePrintTestSupport.h"
#include "tests/generators/TopicTestSupport.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QSet>
#include <gtest/gtest.h>

namespace cube_structures_drawing_print_test {

using namespace zvtest;

using CubeStructuresDrawingPrint = FileWindowTest;

void appendSketchSet(const CubeStructuresDrawingFields& fields, bool multipleChoice, int count)
{
    auto* set = new MCubeStructuresDrawingGenerator;
    set->fields = fields;
    set->setAnswerType(multipleChoice ? 1 : 0);
    appendGeneratedSet(set, count);
}

// Sets of each form, free response and multiple choice, printed with the key after the
// worksheet: the directions and every question's sentence stand on the sheet, no two
// questions of a set are alike, and the key draws the sketches in red over the dot paper;
// pictures of the pages are left beside the test program for a person to look at.
TEST_F(CubeStructuresDrawingPrint, SentencesOnTheSheetAndSketchesInTheKey)
{
    MainWindow window;
    MDocument& doc = theGlobalObject.document();
    zvSrand(783);
    appendSketchSet({ 1, 1, 0 }, false, 4);
    appendSketchSet({ 2, 0, 1 }, false, 3);
    appendSketchSet({ 1, 0, 2 }, true, 2);
    appendSketchSet({ 0, 0, 3 }, true, 4);

    const QString text
        = printedText(window, 0, 0, QStringLiteral("generators-cube-structures-drawing-page")).simplified();
    EXPECT_TRUE(text.contains(QLatin1String("Use the provided isometric grid for your sketch.")));
    const qsizetype key = text.indexOf(QStringLiteral("Answers"));
    ASSERT_GT(key, 0);
    // Two columns of questions: poppler interleaves their lines, so the sentences are counted
    // by their opening.
    EXPECT_EQ(text.left(key).count(QLatin1String("Sketch a")), 13);
    for (int s = 0; s < 4; ++s) {
        QSet<QList<qint32>> signatures;
        ASSERT_GT(doc.questionSetAt(s)->questionCount(), 1) << s;
        for (int k = 0; k < doc.questionSetAt(s)->questionCount(); ++k) {
            const auto& signature = doc.questionSetAt(s)->questionAt(k)->signature();
            signatures.insert(QList<qint32>(signature.begin(), signature.end()));
        }
        EXPECT_EQ(signatures.size(), doc.questionSetAt(s)->questionCount()) << s;
    }
    expectAnsweredSheet(firstQuestionOfEachSet(), QStringLiteral("generators-cube-structures-drawing-context.png"));
}

} // namespace cube_structures_drawing_print_test
