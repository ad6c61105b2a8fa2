#include "app/window/MainWindow.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "generators/solids/MNetsPolyhedraGenerator.h"
#include "graphs/MMathList.h"
#include "tests/app/window/FilePrintTestSupport.h"
#include "tests/support/TestSupport.h"
#include <gtest/gtest.h>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace nets_polyhedra_print_test {

using namespace zvtest;

namespace {

using NetsPolyhedraPrint = FileWindowTest;

// A set of six of the complexity over all eight solids, added to the document as an
// accepted dialog adds it; gives the "number)answer" entries a free-response key of named
// solids must show, blanks left out.
QStringList appendNetsSet(int complexity, bool multipleChoice)
{
    auto* set = new MNetsPolyhedraGenerator;
    NetsPolyhedraFields& f = set->fields;
    f = kNetsPolyhedraTable.defaults();
    f.pentagonalPrism = f.hexagonalPrism = f.pentagonalPyramid = f.hexagonalPyramid = 1;
    f.creativeNets = complexity != 2 ? 1 : 0;
    f.complexity = complexity;
    set->setAnswerType(multipleChoice ? 1 : 0);
    appendGeneratedSet(set, 6);
    QStringList answers;
    for (int k = 0; k < set->questionCount() && complexity == 0 && !multipleChoice; ++k) {
        MExpQuestion* q = set->questionAt(k);
        QString answer = q->choice(q->answerIndex()).toInputText().ToQString();
        answer.remove(QLatin1Char(' '));
        answers << QStringLiteral("%1)%2").arg(q->number()).arg(answer);
    }
    return answers;
}

// Sets of every complexity, one of them in multiple choice, printed with the answer key after
// the worksheet, to a PDF and to pictures beside the test program for a person to look at:
// a net or a solid for each question, the key in red.
TEST_F(NetsPolyhedraPrint, SetsPrintWithTheirAnswerKey)
{
    MainWindow window;
    zvSrand(777);
    const QStringList answers = appendNetsSet(0, false);
    appendNetsSet(1, true);
    appendNetsSet(2, false);

    const QString text = printedText(window, 0, 0, QStringLiteral("generators-nets-polyhedra-page"));
    const qsizetype key = text.indexOf(QStringLiteral("Answers"));
    ASSERT_GT(key, 0);
    const QString sheet = text.left(key);
    EXPECT_TRUE(sheet.contains(
        QStringLiteral("For each problem, identify the polyhedron that can be assembled from the given net.")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("For each problem, sketch a possible net of the given polyhedron.")));
    ASSERT_EQ(answers.size(), 6);
    expectAnswersInKey(text.mid(key), answers);

    printedText(window, 0, 2, QStringLiteral("generators-nets-polyhedra-in-context-page"));
}

} // namespace

} // namespace nets_polyhedra_print_test
