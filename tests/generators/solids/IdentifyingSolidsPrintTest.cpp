#include "app/window/MainWindow.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "generators/solids/MIdentifyingSolidsGenerator.h"
#include "graphs/MMathList.h"
#include "tests/app/window/FilePrintTestSupport.h"
#include "tests/support/TestSupport.h"
#include <gtest/gtest.h>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace identifying_solids_print_test {

using namespace zvtest;

namespace {

using IdentifyingSolidsPrint = FileWindowTest;

// A set of six of the complexity, added to the document as an accepted dialog adds it; gives
// the "number)answer" entries a free-response key must show, blanks left out.
QStringList appendSolidsSet(int complexity, bool multipleChoice)
{
    auto* set = new MIdentifyingSolidsGenerator;
    set->fields = kIdentifyingSolidsTable.defaults();
    set->fields.complexity = complexity;
    set->setAnswerType(multipleChoice ? 1 : 0);
    appendGeneratedSet(set, 6);
    QStringList answers;
    for (int k = 0; k < set->questionCount() && !multipleChoice; ++k) {
        MExpQuestion* q = set->questionAt(k);
        QString answer = q->choice(q->answerIndex()).toInputText().ToQString();
        answer.remove(QLatin1Char(' '));
        answers << QStringLiteral("%1)%2").arg(q->number()).arg(answer);
    }
    return answers;
}

// Sets of every complexity, the classifying one in multiple choice, printed with the answer
// key after the worksheet, to a PDF and to pictures beside the test program for a person to
// look at: a drawn solid for each question, the key in red.
TEST_F(IdentifyingSolidsPrint, SetsPrintWithTheirAnswerKey)
{
    MainWindow window;
    zvSrand(776);
    QStringList answers;
    for (int complexity = 1; complexity < 6; ++complexity)
        answers += appendSolidsSet(complexity, false);
    appendSolidsSet(0, true);

    const QString text = printedText(window, 0, 0, QStringLiteral("generators-identifying-solids-page"));
    const qsizetype key = text.indexOf(QStringLiteral("Answers"));
    ASSERT_GT(key, 0);
    const QString sheet = text.left(key);
    EXPECT_TRUE(sheet.contains(QStringLiteral("Name each polyhedron.")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("Classify each solid as a polyhedron or a non-polyhedron.")));
    ASSERT_EQ(answers.size(), 30);
    expectAnswersInKey(text.mid(key), answers);

    printedText(window, 0, 2, QStringLiteral("generators-identifying-solids-in-context-page"));
}

} // namespace

} // namespace identifying_solids_print_test
