#include "app/window/MainWindow.h"
#include "core/util/MGlobalObject.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "document/assignment/MDocument.h"
#include "generators/area/MRectanglesFractionSidesGenerator.h"
#include "graphs/MMathList.h"
#include "tests/app/window/FilePrintTestSupport.h"
#include "tests/support/TestSupport.h"
#include <gtest/gtest.h>

namespace rectangles_fraction_sides_print_test {

using namespace zvtest;

using RectanglesFractionSidesPrint = FileWindowTest;

void appendRectanglesFractionSidesSet(const RectanglesFractionSidesFields& fields, bool multipleChoice, int count)
{
    auto* set = new MRectanglesFractionSidesGenerator;
    set->fields = fields;
    set->setAnswerType(multipleChoice ? 1 : 0);
    appendGeneratedSet(set, count);
}

// Areas on figures, missing sides with their captions and worked solutions, and word
// problems, printed with the key after the worksheet: the directions and sentences stand on
// the sheet and each whole free-response answer in the key (poppler reads a stacked fraction
// as digits on two lines, so the sets checked there have whole sides); pictures of the pages
// are left beside the test program for a person to look at.
TEST_F(RectanglesFractionSidesPrint, DirectionsSentencesAndAnswersInTheKey)
{
    MainWindow window;
    MDocument& doc = theGlobalObject.document();
    zvSrand(784);
    appendRectanglesFractionSidesSet({ 4, 0, 0, 0, 0, 0, 0 }, false, 6);
    appendRectanglesFractionSidesSet({ 6, 0, 1, 0, 0, 1, 1 }, false, 6);
    appendRectanglesFractionSidesSet({ 5, 1, 0, 0, 0, 1, 1 }, false, 4);
    appendRectanglesFractionSidesSet({ 2, 0, 1, 2, 0, 1, 1 }, false, 4);
    appendRectanglesFractionSidesSet({ 1, 1, 0, 1, 1, 0, 0 }, false, 4);
    appendRectanglesFractionSidesSet({ 1, 0, 0, 2, 1, 0, 0 }, true, 4);

    const QString text = printedText(window, 0, 0, QStringLiteral("generators-rectangles-fraction-sides-page")).simplified();
    for (const char* directions : { "Find the area of each rectangle.", "Find the missing measure for each rectangle.",
             "Solve each problem.", "What is the", "Area =" })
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
    EXPECT_EQ(answers.size(), 16);
    expectAnswersInKey(text.mid(key), answers);
}

} // namespace rectangles_fraction_sides_print_test
