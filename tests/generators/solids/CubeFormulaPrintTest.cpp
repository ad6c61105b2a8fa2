#include "app/window/MainWindow.h"
#include "core/util/MGlobalObject.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "document/assignment/MDocument.h"
#include "generators/solids/MCubeFormulaGenerator.h"
#include "graphs/MMathList.h"
#include "tests/app/window/FilePrintTestSupport.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QSet>
#include <gtest/gtest.h>

namespace cube_formula_print_test {

using namespace zvtest;

using CubeFormulaPrint = FileWindowTest;

MCubeFormulaGenerator* appendCubeFormulaSet(const CubeFormulaFields& fields, bool multipleChoice, int count)
{
    auto* set = new MCubeFormulaGenerator;
    set->fields = fields;
    set->setAnswerType(multipleChoice ? 1 : 0);
    appendGeneratedSet(set, count);
    return set;
}

// The sides a set's questions show, as their signatures name them.
QSet<qint32> cubeFormulaSides(MGenerator& set)
{
    QSet<qint32> sides;
    for (int k = 0; k < set.questionCount(); ++k)
        sides.insert(set.questionAt(k)->signature()[1]);
    return sides;
}

// A set of drawings holds each of the six cubes that fit the grid once, a set of figures each
// of the eleven sides once, whatever the units; with worded and net sets they print with the
// key after the worksheet, each answer in it. Pictures of the pages are left beside the test
// program for a person to look at.
TEST_F(CubeFormulaPrint, EverySizeOnceAndAnswersInTheKey)
{
    MainWindow window;
    MDocument& doc = theGlobalObject.document();
    zvSrand(782);
    MCubeFormulaGenerator* drawings = appendCubeFormulaSet({ 1, 1, 2 }, false, 6);
    MCubeFormulaGenerator* figures = appendCubeFormulaSet({ 2, 0, 0 }, false, 11);
    appendCubeFormulaSet({ 6, 1, 0 }, false, 4);
    appendCubeFormulaSet({ 3, 1, 2 }, true, 3);
    EXPECT_EQ(cubeFormulaSides(*figures).size(), 11);
    // The drawings' signatures are the kit's codes; six different ones.
    QSet<QList<qint32>> drawn;
    for (int k = 0; k < drawings->questionCount(); ++k) {
        const auto& sig = drawings->questionAt(k)->signature();
        drawn.insert(QList<qint32>(sig.begin(), sig.end()));
    }
    EXPECT_EQ(drawn.size(), 6);

    const QString text = printedText(window, 0, 0, QStringLiteral("generators-cube-formula-page")).simplified();
    for (const char* directions : { "Each small cube represents one cubic unit.", "find the volume of the provided cube.",
             "Solve each problem.", "A cube has a surface area of", "a net of a cube is provided." })
        EXPECT_TRUE(text.contains(QLatin1String(directions))) << directions;
    const qsizetype key = text.indexOf(QStringLiteral("Answers"));
    ASSERT_GT(key, 0);
    QStringList answers;
    for (int s = 0; s < 3; ++s) {
        for (int k = 0; k < doc.questionSetAt(s)->questionCount(); ++k) {
            MExpQuestion* q = doc.questionSetAt(s)->questionAt(k);
            // The two-line answers are looked for line by line.
            MMathList answer = q->choice(q->answerIndex());
            for (int l = 0; l < answer.lineCount(); ++l)
                answers << answer.line(l)->toInputText().ToQString();
        }
    }
    EXPECT_EQ(answers.size(), 27);
    expectAnswersInKey(text.mid(key), answers);
}

} // namespace cube_formula_print_test
