#include "app/window/MainWindow.h"
#include "core/util/MGlobalObject.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "document/assignment/MDocument.h"
#include "graphs/MMathList.h"
#include "generators/equations-inequalities/MEquationsTapeDiagramsGenerator.h"
#include "tests/app/window/FilePrintTestSupport.h"
#include "tests/support/TestSupport.h"
#include <gtest/gtest.h>

namespace equations_tape_diagrams_print_test {

using namespace zvtest;

using EquationsTapeDiagramsPrint = FileWindowTest;

// A set of six with the given settings, added to the document as a teacher's accepted
// dialog adds it.
void appendTapeEquationSet(const EquationsTapeDiagramsFields& fields, bool multipleChoice)
{
    auto* set = new MEquationsTapeDiagramsGenerator;
    set->fields = fields;
    set->setAnswerType(multipleChoice ? 1 : 0);
    appendGeneratedSet(set, 6);
}

// Tapes to draw and tapes to judge, in free response, printed with the key after the
// worksheet: the drawn tapes and the values stand in the key, and pictures of the pages
// are left beside the test program for a person to look at.
TEST_F(EquationsTapeDiagramsPrint, DrawnTapesStandInTheKey)
{
    MainWindow window;
    MDocument& doc = theGlobalObject.document();
    doc.setColumnCount(1);
    zvSrand(757);
    appendTapeEquationSet({ 1, 1, 1, 1, 1, 1, 1, 1, 1, 1 }, false);
    appendTapeEquationSet({ 1, 1, 1, 1, 1, 1, 1, 1, 1, 0 }, false);

    const QString text = printedText(window, 0, 0, QStringLiteral("generators-equations-tape-page"));
    EXPECT_TRUE(text.contains(QStringLiteral("Draw a tape diagram to represent the equation.")));
    const qsizetype key = text.indexOf(QStringLiteral("Answers"));
    ASSERT_GT(key, 0);
    const QString answers = text.mid(key);
    QString compact = answers;
    compact.remove(QLatin1Char(' '));
    EXPECT_TRUE(compact.contains(QStringLiteral("Yes")) || compact.contains(QStringLiteral("No")));
    // Under each drawn tape the key gives the value of the unknown ("x = 7").
    for (int k = 0; k < 6; ++k) {
        MExpQuestion* q = doc.questionSetAt(0)->questionAt(k);
        MMathList answer = q->choice(q->answerIndex());
        ASSERT_NE(answer.line(1), nullptr);
        QString value = answer.line(1)->toInputText().ToQString();
        value.remove(QLatin1Char(' '));
        EXPECT_TRUE(compact.contains(value)) << value.toStdString();
    }
}

} // namespace equations_tape_diagrams_print_test
