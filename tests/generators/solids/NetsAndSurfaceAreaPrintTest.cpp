#include "app/window/MainWindow.h"
#include "core/util/MGlobalObject.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "document/assignment/MDocument.h"
#include "generators/solids/MNetsAndSurfaceAreaOfPolyhedraGenerator.h"
#include "graphs/MMathList.h"
#include "tests/app/window/FilePrintTestSupport.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QSet>
#include <gtest/gtest.h>

namespace nets_and_surface_area_print_test {

using namespace zvtest;

using NetsAndSurfaceAreaPrint = FileWindowTest;

MNetsAndSurfaceAreaOfPolyhedraGenerator* appendNetsSet(const NetsAndSurfaceAreaFields& fields, bool multipleChoice, int count)
{
    auto* set = new MNetsAndSurfaceAreaOfPolyhedraGenerator;
    set->fields = fields;
    set->setAnswerType(multipleChoice ? 1 : 0);
    appendGeneratedSet(set, count);
    return set;
}

// Sets of each form print with their directions, no two questions of a set alike, and the
// key after the worksheet holds each surface area. Pictures of the pages are left beside the
// test program for a person to look at (the nets to label show labelled in the key).
TEST_F(NetsAndSurfaceAreaPrint, EachFormWithItsDirectionsAndTheAreasInTheKey)
{
    MainWindow window;
    MDocument& doc = theGlobalObject.document();
    zvSrand(778);
    appendNetsSet({ 1, 1, 2, 2 }, false, 8);
    appendNetsSet({ 0, 1, 4, 1 }, true, 4);
    appendNetsSet({ 0, 1, 3, 2 }, true, 4);
    appendNetsSet({ 1, 1, 0, 0 }, false, 3);
    for (int s = 0; s < 4; ++s) {
        MGenerator* set = doc.questionSetAt(s);
        QSet<QList<qint32>> signatures;
        for (int k = 0; k < set->questionCount(); ++k) {
            const auto& sig = set->questionAt(k)->signature();
            signatures.insert(QList<qint32>(sig.begin(), sig.end()));
        }
        EXPECT_EQ(signatures.size(), set->questionCount()) << "set " << s;
    }
    ASSERT_EQ(doc.questionSetAt(0)->questionCount(), 8);

    const QString text = printedText(window, 0, 0, QStringLiteral("generators-nets-surface-area-page")).simplified();
    for (const char* directions : { "Find the surface area of each rectangular prism.",
             "Sketch a net and find the surface area of each square pyramid.",
             "All faces of the triangular pyramid are identical equilateral triangles.",
             "For each triangular prism, copy the measurements onto the net." })
        EXPECT_TRUE(text.contains(QLatin1String(directions))) << directions;
    const qsizetype key = text.indexOf(QStringLiteral("Answers"));
    ASSERT_GT(key, 0);
    // The multiple-choice sets give letters there; the free-response areas their values.
    QStringList answers;
    for (int k = 0; k < doc.questionSetAt(0)->questionCount(); ++k) {
        MExpQuestion* q = doc.questionSetAt(0)->questionAt(k);
        answers << q->choice(q->answerIndex()).toInputText().ToQString();
    }
    expectAnswersInKey(text.mid(key), answers);
}

} // namespace nets_and_surface_area_print_test
