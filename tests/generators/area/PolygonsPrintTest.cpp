#include "app/window/MainWindow.h"
#include "core/util/MGlobalObject.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "document/assignment/MDocument.h"
#include "generators/area/MPolygonsGenerator.h"
#include "graphs/MMathList.h"
#include "tests/app/window/FilePrintTestSupport.h"
#include "tests/support/TestSupport.h"
#include <gtest/gtest.h>

namespace polygons_print_test {

using namespace zvtest;

using PolygonsPrint = FileWindowTest;

void appendPolygonsSet(const PolygonsFields& fields, bool multipleChoice, int count)
{
    auto* set = new MPolygonsGenerator;
    set->fields = fields;
    set->setAnswerType(multipleChoice ? 1 : 0);
    appendGeneratedSet(set, count);
}

// Composite figures with and without marked right angles, printed with the key after the
// worksheet: the directions stand on the sheet and each free-response answer in the key;
// pictures of the pages are left beside the test program for a person to look at.
TEST_F(PolygonsPrint, DirectionsAndAnswersInTheKey)
{
    MainWindow window;
    MDocument& doc = theGlobalObject.document();
    zvSrand(775);
    appendPolygonsSet({ 1, 1, 1, 0, 0 }, false, 6);
    appendPolygonsSet({ 4, 0, 0, 0, 2 }, false, 6);
    appendPolygonsSet({ 1, 1, 1, 0, 1 }, true, 4);

    const QString text = printedText(window, 0, 0, QStringLiteral("generators-polygons-page")).simplified();
    for (const char* directions : { "Find the area of each polygon.",
             "Find the area of each polygon. Assume angles that look like right angles are right angles." })
        EXPECT_TRUE(text.contains(QLatin1String(directions))) << directions;
    const qsizetype key = text.indexOf(QStringLiteral("Answers"));
    ASSERT_GT(key, 0);
    QStringList answers;
    for (int s = 0; s < 2; ++s) {
        for (int k = 0; k < doc.questionSetAt(s)->questionCount(); ++k) {
            MExpQuestion* q = doc.questionSetAt(s)->questionAt(k);
            answers << q->choice(q->answerIndex()).toInputText().ToQString();
        }
    }
    EXPECT_EQ(answers.size(), 12);
    expectAnswersInKey(text.mid(key), answers);
}

} // namespace polygons_print_test
