#include "app/window/MainWindow.h"
#include "core/util/MGlobalObject.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "document/assignment/MDocument.h"
#include "generators/area/MTrianglesGenerator.h"
#include "graphs/MMathList.h"
#include "tests/app/window/FilePrintTestSupport.h"
#include "tests/support/TestSupport.h"
#include <gtest/gtest.h>

namespace triangles_print_test {

using namespace zvtest;

using TrianglesPrint = FileWindowTest;

void appendTriangleSet(const TrianglesFields& fields, bool multipleChoice, int count)
{
    auto* set = new MTrianglesGenerator;
    set->fields = fields;
    set->setAnswerType(multipleChoice ? 1 : 0);
    appendGeneratedSet(set, count);
}

// Areas on figures, missing values on turned figures with their captions, and sentences,
// printed with the key after the worksheet: the directions and the sentences stand on the sheet,
// and each free-response answer in the key; pictures of the pages are left beside the test
// program for a person to look at.
TEST_F(TrianglesPrint, DirectionsSentencesAndAnswersInTheKey)
{
    MainWindow window;
    MDocument& doc = theGlobalObject.document();
    zvSrand(771);
    appendTriangleSet({ 3, 0, 1, 0, 0, 1, 0 }, false, 6);
    appendTriangleSet({ 5, 0, 0, 1, 1, 0, 1 }, false, 6);
    appendTriangleSet({ 4, 1, 0, 1, 0, 1, 1 }, false, 4);
    appendTriangleSet({ 3, 0, 1, 0, 0, 0, 0 }, true, 4);

    const QString text = printedText(window, 0, 0, QStringLiteral("generators-triangles-page")).simplified();
    for (const char* directions : { "Find the area of each triangle.", "Find the missing value for each triangle.",
             "Solve each problem.", "of the triangle?" })
        EXPECT_TRUE(text.contains(QLatin1String(directions))) << directions;
    EXPECT_TRUE(text.contains(QLatin1String("Area ="))) << "the missing-value captions";
    const qsizetype key = text.indexOf(QStringLiteral("Answers"));
    ASSERT_GT(key, 0);
    QStringList answers;
    for (int s = 0; s < 3; ++s) {
        for (int k = 0; k < doc.questionSetAt(s)->questionCount(); ++k) {
            MExpQuestion* q = doc.questionSetAt(s)->questionAt(k);
            answers << q->choice(q->answerIndex()).toInputText().ToQString();
        }
    }
    EXPECT_EQ(answers.size(), 16);
    expectAnswersInKey(text.mid(key), answers);
}

} // namespace triangles_print_test
