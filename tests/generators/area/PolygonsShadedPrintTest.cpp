/*
 * Prints three sets of shaded-region questions through the main window, looks for the directions
 * and the free-response answers in the printed text, then saves the document to memory and loads
 * it into a second one for comparison. The sets live in the global document, so they must be added
 * before printing, and that document must stay unchanged until the comparison is over.
 */
#include "app/window/MainWindow.h"
#include "core/util/MGlobalObject.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "document/assignment/MDocument.h"
#include "generators/area/MPolygonsGenerator.h"
#include "graphs/MMathList.h"
#include "tests/app/window/FilePrintTestSupport.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QByteArray>
#include <QtCore/QStringList>
#include <gtest/gtest.h>
#include <memory>

namespace polygons_shaded_print_test {

using namespace zvtest;

using PolygonsShadedPrint = FileWindowTest;

// Appends to the global document, so the order of the calls fixes the set numbers used later.
void appendShadedSet(const PolygonsFields& fields, bool multipleChoice, int count)
{
    auto* set = new MPolygonsGenerator;
    set->fields = fields;
    set->setAnswerType(multipleChoice ? 1 : 0);
    appendGeneratedSet(set, count);
}

// Shaded regions of one hole and of two, with and without right-angle marks, printed with the
// key after the worksheet: the directions stand on the sheet and each free-response answer in
// the key. The document saved and opened again gives every question back, holes and all.
TEST_F(PolygonsShadedPrint, DirectionsAnswersInTheKeyAndTheSetsReadBack)
{
    MainWindow window;
    MDocument& doc = theGlobalObject.document();
    zvSrand(775);
    appendShadedSet({ 1, 1, 1, 1, 0 }, false, 6);
    appendShadedSet({ 4, 0, 0, 1, 1 }, false, 6);
    appendShadedSet({ 2, 1, 1, 1, 2 }, true, 4);

    const QString text = printedText(window, 0, 0, QStringLiteral("generators-polygons-shaded-page")).simplified();
    EXPECT_TRUE(text.contains(QLatin1String("Find the area of each shaded region.")));
    EXPECT_TRUE(text.contains(QLatin1String("Assume angles that look like right angles are right angles.")));
    const qsizetype key = text.indexOf(QStringLiteral("Answers"));
    // A missing heading gives -1 and a key with no worksheet before it gives 0; both stop the test
    // here.
    ASSERT_GT(key, 0);
    QStringList answers;
    // The third set is multiple choice and is left out, which leaves 6 + 6 = 12 answers.
    for (int s = 0; s < 2; ++s) {
        for (int k = 0; k < doc.questionSetAt(s)->questionCount(); ++k) {
            MExpQuestion* q = doc.questionSetAt(s)->questionAt(k);
            answers << q->choice(q->answerIndex()).toInputText().ToQString();
        }
    }
    EXPECT_EQ(answers.size(), 12);
    // Searching from the heading onwards keeps a number on the worksheet from passing as an
    // answer.
    expectAnswersInKey(text.mid(key), answers);

    QByteArray bytes;
    ASSERT_TRUE(doc.saveToBytes(bytes));
    auto back = std::make_unique<MDocument>();
    back->reset();
    ASSERT_TRUE(back->loadFromBytes(bytes));
    ASSERT_EQ(back->questionSetCount(), 3);
    for (int s = 0; s < 3; ++s) {
        // Equal counts are asserted first, because the loop below uses the same index in both
        // documents.
        ASSERT_EQ(back->questionSetAt(s)->questionCount(), doc.questionSetAt(s)->questionCount()) << s;
        for (int k = 0; k < doc.questionSetAt(s)->questionCount(); ++k) {
            MExpQuestion* was = doc.questionSetAt(s)->questionAt(k);
            MExpQuestion* is = back->questionSetAt(s)->questionAt(k);
            EXPECT_EQ(is->signature(), was->signature()) << s << " " << k;
            EXPECT_EQ(is->getQuestion().toInputText(), was->getQuestion().toInputText()) << s << " " << k;
        }
    }
}

} // namespace polygons_shaded_print_test
