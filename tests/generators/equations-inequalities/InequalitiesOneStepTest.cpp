/*
 * Checks the generator of one-step inequalities such as x + 3 < 8 from the outside: its dialog,
 * stored record, directions, drawn questions and printed page. readOneStepQuestion turns a shown
 * question into exact rationals and a relation, oneStepOperation names the step that solves it,
 * and oneStepFault sets both against the answer, the figures and the wrong choices, returning an
 * empty string when all agree. The sweep and the right-side test run that whole check on each
 * question, while the others read only the parts they need. Tests that call makeQuestion seed the
 * random source first, so a failing draw can be repeated.
 */
#include "app/window/MainWindow.h"
#include "core/util/MGlobalObject.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "document/assignment/MDocument.h"
#include "figures/MLabel.h"
#include "figures/MShape.h"
#include "generators/equations-inequalities/MInequalitiesOneStepGenerator.h"
#include "graphs/MMathList.h"
#include "math/objects/MBinaryRelation.h"
#include "math/objects/MMathObject.h"
#include "tests/document/GeneratorTestSupport.h"
#include "tests/app/window/FilePrintTestSupport.h"
#include "tests/generators/TopicSweep.h"
#include "tests/generators/TopicTestSupport.h"
#include "tests/generators/equations-inequalities/InequalityLineReading.h"
#include "tests/generators/rational-numbers/QuestionReading.h"
#include "tests/support/TestSupport.h"
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <gtest/gtest.h>
#include <cstring>
#include <iostream>
#include <memory>
#include <set>

namespace ineq_one_step_test {

using namespace zvtest;
using Fields = InequalitiesOneStepFields;

// The empty subclass gives these tests a suite name of their own while they share the TopicTest
// fixture.
class InequalitiesOneStep : public TopicTest
{
};

// ---- reading the question back

QString oneStepInput(const MExpression& e)
{
    CString out;
    e.toInputText(out);
    return out.ToQString();
}

// A question a·x + b REL c as the page writes it, read with the oracle; the relation as if
// the variable's side stood on the left.
struct OneStepQuestion
{
    // The coefficients describe the side with the variable, whatever form it was written in: x - 3
    // has a = 1 and b = -3, and x/4 has a = 1/4 and b = 0.
    Rational a;
    Rational b;
    Rational c;
    // Codes 40 and 50 are the two strict relations; 60 and 70 are the two that also hold at
    // equality.
    int relation = 0;
    bool variableLeft = true;
    // The number side is kept as text too, because the count of decimal places is lost once it
    // becomes a rational: 2.5 and 2.50 are the same value.
    QString numberText;

    // Whether the question holds at x, worked out from its own numbers.
    bool holdsAt(const Rational& x) const { return relationHolds(relation, *add(*multiply(a, x), b), c); }
};

// Swapping the two sides swaps 40 with 50 and 60 with 70, so strictness is kept. Any other code
// comes back unchanged.
int oneStepMirrored(int relation)
{
    return relation == 40 ? 50 : relation == 50 ? 40 : relation == 60 ? 70 : relation == 70 ? 60 : relation;
}

// Returns nothing unless the list holds a single inequality with x as the only variable on one
// side and a bare number on the other. The coefficients are found by evaluating the variable's
// side at two points rather than by walking its expression tree, which works because a one-step
// question is linear in x.
std::optional<OneStepQuestion> readOneStepQuestion(const MMathList& list)
{
    const MInequality* inequality = list.count() == 1 ? list.itemAt(0)->inequality() : nullptr;
    if (!inequality)
        return std::nullopt;
    const QString left = oneStepInput(inequality->left);
    const QString right = oneStepInput(inequality->right);
    OneStepQuestion q;
    // The text comparison asks for exactly the letter x, so a side with another letter, or with
    // several, does not count as the variable's side.
    q.variableLeft = variablesOf(left) == QLatin1String("x");
    if (!q.variableLeft && variablesOf(right) != QLatin1String("x"))
        return std::nullopt;
    const QString variableSide = q.variableLeft ? left : right;
    q.numberText = q.variableLeft ? right : left;
    if (!variablesOf(q.numberText).isEmpty())
        return std::nullopt;
    // At x = 0 only b is left and at x = 1 the side is a + b. For x - 3 the two values are -3 and
    // -2.
    const auto at0 = evaluate(variableSide, { { QLatin1Char('x'), Rational {} } }).value;
    const auto at1 = evaluate(variableSide, { { QLatin1Char('x'), Rational { 1, 1 } } }).value;
    const auto c = evaluate(q.numberText).value;
    if (!at0 || !at1 || !c)
        return std::nullopt;
    q.b = *at0;
    // Taking the value at 0 from the value at 1 leaves a: for x - 3 that is -2 + 3 = 1. The
    // subtraction is done by adding the negated numerator over the same denominator.
    q.a = *add(*at1, Rational { -at0->num, at0->den });
    q.c = *c;
    // A question such as 8 > x + 3 is stored as x + 3 < 8, so the later checks need not ask which
    // side the variable was on.
    q.relation = q.variableLeft ? inequality->relation() : oneStepMirrored(inequality->relation());
    return q;
}

// The operation that solves the question (0 adding, 1 subtracting, 2 multiplying, 3
// dividing) and its k, or -1 when the question is no one-step question with k from 2 to 5.
std::pair<int, int> oneStepOperation(const OneStepQuestion& q)
{
    // k must be a whole number from 2 to 5. Because 1 is outside that range, a question with a = 1
    // can match only the two tests on b, and the four cases cannot overlap.
    const auto whole = [](const Rational& r) { return r.den == 1 && r.num >= 2 && r.num <= 5; };
    // x - 3 has b = -3, so adding k = 3 solves it.
    if (q.a == Rational { 1, 1 } && q.b.den == 1 && whole(Rational { -q.b.num, 1 }))
        return { 0, int(-q.b.num) };
    if (q.a == Rational { 1, 1 } && whole(q.b))
        return { 1, int(q.b.num) };
    // x/4 has a = 1/4, so k is read from the denominator and the solving step is multiplying by 4.
    if (q.b == Rational {} && q.a.num == 1 && whole(Rational { q.a.den, 1 }))
        return { 2, int(q.a.den) };
    // Here the coefficient itself is k: 5x has a = 5 and is solved by dividing by 5.
    if (q.b == Rational {} && whole(q.a))
        return { 3, int(q.a.num) };
    return { -1, 0 };
}

// The whole check of one question: the solution solves the question exactly at its boundary
// and on both sides of it, the numbers are of the kind and place asked for, and the graph,
// the overlay and the wrong choices agree with it.
QString oneStepFault(const Fields& f, MExpQuestion& q)
{
    // Any complexity other than 0 asks for a graph, which changes the number of answer lines, the
    // figures expected and the space after the question.
    const bool graph = f.complexity != 0;
    const auto question = readOneStepQuestion(q.getQuestion());
    if (!question)
        return QStringLiteral("no one-variable inequality to read");
    if (!question->variableLeft && !f.allowVariableOnRightSide)
        return QStringLiteral("the variable stands on the right");
    const auto [operation, k] = oneStepOperation(*question);
    // The order matches the codes from oneStepOperation, since the code is used as the index. The
    // test for a negative code has to come first in the condition below, or -1 would index before
    // the array.
    const bool enabled[] = { f.solveWithAddition != 0, f.solveWithSubtraction != 0, f.solveWithMultiplication != 0,
        f.solveWithDivision != 0 };
    if (operation < 0 || !enabled[operation])
        return QStringLiteral("operation %1 (k %2) is not asked for").arg(operation).arg(k);

    // A graphed answer takes two lines and the written solution is read from the second; a
    // question only solved has that solution as its single line.
    const MMathList answer = q.choice(q.answerIndex());
    if (MMathList(answer).lineCount() != (graph ? 2 : 1))
        return QStringLiteral("%1 answer lines").arg(MMathList(answer).lineCount());
    const MMathList solutionLine = lineOfList(answer, graph ? 1 : 0);
    const auto solution = solutionLine.count() == 1 ? readSolvedInequality(solutionLine.itemAt(0)) : std::nullopt;
    // The answer is written with x on the left even when the question has it on the right.
    if (!solution || !solution->xOnLeft)
        return QStringLiteral("no solution x REL v to read");

    // The boundary makes the two sides equal; a little to either side the question holds
    // exactly where the solution does.
    const Rational& v = solution->value;
    // For x + 3 < 8 the solution x < 5 passes because 5 + 3 equals 8. The comparison is between
    // rationals, so no tolerance is needed.
    if (!(*add(*multiply(question->a, v), question->b) == question->c))
        return QStringLiteral("the sides differ at the boundary %1").arg(v.text());
    // The near steps catch a relation pointing the wrong way and the far ones confirm it away from
    // the boundary. With x + 3 < 8 and x < 5, both hold at 4.999 and both fail at 5.001.
    for (const Rational& step : { Rational { 1, 1000 }, Rational { -1, 1000 }, Rational { 7, 3 }, Rational { -7, 3 } }) {
        const Rational x = *add(v, step);
        if (question->holdsAt(x) != relationHolds(solution->relation, x, v))
            return QStringLiteral("at %1 the question and the solution disagree").arg(x.text());
    }
    // The steps to either side cannot tell < from <=, so the boundary itself is tried as well: at
    // 5, x + 3 < 8 fails and x + 3 <= 8 would hold.
    if (question->holdsAt(v) != relationHolds(solution->relation, v, v))
        return QStringLiteral("at the boundary the question and the solution disagree");

    // A question without a graph is held to the large line's tick step whatever size is set, as
    // there is no small line to limit its boundary.
    const bool large = f.numberLineSize == 1 || !graph;
    const int h = promisedHalfRange(f.numbersRange);
    QString fault = inequalityBoundaryFault(*solution, f.numbersRange, f.positiveNumbersOnly, f.allowZero,
        promisedTickStep(h, large));
    if (!fault.isEmpty())
        return fault;
    // The part after the first point may hold one digit: 12.5 passes, while 3.25 leaves "25" and
    // is reported. This checks the question's own number, which the boundary check above does not
    // see.
    if ((f.numbersRange == 6 || f.numbersRange == 7) && question->numberText.contains(QLatin1Char('.'))
        && question->numberText.section(QLatin1Char('.'), 1).size() > 1)
        return QStringLiteral("%1 has more than one decimal place").arg(question->numberText);

    if (graph) {
        // Three figures take part: the answer's complete graph, the bare line printed with the
        // question, and the overlay drawn over that line when answers are shown.
        MShape* full = firstFigure(answer);
        MShape* work = q.workShape();
        MShape* overlay = q.answerShape();
        if (!full || !work || !overlay)
            return QStringLiteral("no number line, work or overlay figure");
        const auto axis = readAxis(*full);
        const auto ray = readRay(*full);
        if (!axis || !ray)
            return QStringLiteral("no axis or ray to read");
        // The axis must suit the settings before the ray is judged, because the ray's place is
        // read against that axis.
        fault = inequalityAxisFault(*axis, f.numbersRange, f.positiveNumbersOnly, large);
        if (fault.isEmpty())
            fault = rayDisagrees(*axis, *ray, *solution);
        if (!fault.isEmpty())
            return fault;
        // The overlay's ray is compared with the axis of the work figure, not of the answer's
        // graph, since that is the line it has to fit. The work figure itself must show no ray, or
        // the question would give its answer away.
        const auto bare = readAxis(*work);
        const auto red = readRay(*overlay);
        if (holdsRay(*work) || !bare || !red || red->color != 0x0000FF || !rayDisagrees(*bare, *red, *solution).isEmpty())
            return QStringLiteral("the overlay is not the answer's ray in red over the bare axis");
        // The solution written in red under the line, from its left edge.
        const QList<MLabel*> labels = overlay->labelList();
        // The size is tested first, so at(0) is reached only when there is a label. A label that
        // cannot be read gives an empty optional, which never equals the solution found above.
        if (labels.size() != 1 || !labels.at(0)->content().itemAt(0)
            || !(readSolvedInequality(labels.at(0)->content().itemAt(0)) == solution))
            return QStringLiteral("the overlay does not write the solution");
        // Both boxes are taken from the same origin, so their coordinates can be compared
        // directly. The label may be off the line's left edge by up to 2 units, and its top may
        // not lie below the line's foot.
        const MIntRect label = labels.at(0)->boundingRect(MIntPoint(0, 0));
        const MIntRect line = work->boundingRect(MIntPoint(0, 0));
        if (std::abs(label.left - line.left) > 2 || label.top > line.bottom)
            return QStringLiteral("the written solution stands at %1, %2; the line's left edge is %3, its foot %4")
                .arg(label.left).arg(label.top).arg(line.left).arg(line.bottom);
    }

    if (q.answerFormat() == MQuestion::MultipleChoice) {
        const int count = q.choiceCount();
        if (count != 5)
            return QStringLiteral("%1 choices").arg(count);
        fault = choicesDistinct(q, count);
        if (!fault.isEmpty())
            return fault;
        // Each wrong choice must be readable, must differ from the solution once read back, and in
        // graph mode must show the ray of the inequality it writes. A choice is therefore wrong as
        // a whole, not merely inconsistent.
        for (int i = 0; i < count; ++i) {
            if (i == q.answerIndex())
                continue;
            const MMathList& choice = q.choice(i);
            const MMathList written = lineOfList(choice, graph ? 1 : 0);
            const auto wrong = written.count() == 1 ? readSolvedInequality(written.itemAt(0)) : std::nullopt;
            if (!wrong)
                return QStringLiteral("choice %1 writes no inequality").arg(i);
            if (*wrong == *solution)
                return QStringLiteral("choice %1 is the answer too").arg(i);
            if (graph) {
                // The figure may be missing, so the axis and the ray are read only when there is
                // one; an empty result then reports the choice.
                MShape* figure = firstFigure(choice);
                const auto wrongAxis = figure ? readAxis(*figure) : std::nullopt;
                const auto wrongRay = figure ? readRay(*figure) : std::nullopt;
                if (!wrongAxis || !wrongRay || !rayDisagrees(*wrongAxis, *wrongRay, *wrong).isEmpty())
                    return QStringLiteral("choice %1 graphs another inequality than it writes").arg(i);
            }
        }
    }
    const bool mc = q.answerFormat() == MQuestion::MultipleChoice;
    // Multiple choice or a graph gives 250 whatever the numbers are. Otherwise ranges 4 and 5 give
    // 1000 and the remaining ranges 500, so range 4 solved on paper without a graph needs 1000.
    const int space = mc || graph ? 250 : (f.numbersRange == 4 || f.numbersRange == 5) ? 1000 : 500;
    if (q.spaceAfter() != space)
        return QStringLiteral("space after %1, not %2").arg(q.spaceAfter()).arg(space);
    return {};
}

// ---- the dialog

TEST_F(InequalitiesOneStep, DialogShowsEnablesAndPresetsItsSettings)
{
    MInequalitiesOneStepGenerator set;
    MInequalitiesOneStepOptions* d = set.dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Solving and Graphing One-Step Inequalities"));
    EXPECT_EQ(d->width(), 972);
    EXPECT_GE(d->height(), 618);
    // The generator's fields reach the widgets only through this call, so it comes before the
    // defaults are read from them.
    set.optionsToDialog();
    showAndExpose(d);
    EXPECT_FALSE(widget<QCheckBox>(d, "checkBoxAdd")->isChecked());
    EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxSubtract")->isChecked());
    EXPECT_FALSE(widget<QCheckBox>(d, "checkBoxMultiply")->isChecked());
    EXPECT_FALSE(widget<QCheckBox>(d, "checkBoxDivide")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonSmallHorizontal")->isChecked());
    EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxPositiveNumbersOnly")->isChecked());
    EXPECT_FALSE(widget<QCheckBox>(d, "checkBoxAllowZero")->isChecked());
    EXPECT_FALSE(widget<QCheckBox>(d, "checkBoxAllowVariableRightSide")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonNumbersInteger2")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonComplexitySolveAndGraph")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "freeResponse")->isChecked());
    EXPECT_EQ(widget<QRadioButton>(d, "radioButtonNumbersDecimalEasy")->text(),
        QStringLiteral("Decimals, multiples of 0.1, range 10"));

    // Clearing the last step brings addition back, whichever step was cleared.
    clickIndicator(widget<QCheckBox>(d, "checkBoxSubtract"));
    EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxAdd")->isChecked());
    EXPECT_EQ(d->fields.solveWithAddition, 1);
    EXPECT_EQ(d->fields.solveWithSubtraction, 0);
    // Division goes on first so that addition can be cleared without leaving the set empty.
    // Clearing division then removes the last step, and it is addition that returns, not the step
    // just cleared.
    clickIndicator(widget<QCheckBox>(d, "checkBoxDivide"));
    clickIndicator(widget<QCheckBox>(d, "checkBoxAdd"));
    clickIndicator(widget<QCheckBox>(d, "checkBoxDivide"));
    EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxAdd")->isChecked());
    EXPECT_FALSE(widget<QCheckBox>(d, "checkBoxDivide")->isChecked());

    // Solving only has no line to size: the size rests, keeping its choice.
    clickIndicator(widget<QRadioButton>(d, "radioButtonLargeHorizontal"));
    clickIndicator(widget<QRadioButton>(d, "radioButtonComplexitySolve"));
    EXPECT_FALSE(widget<QRadioButton>(d, "radioButtonSmallHorizontal")->isEnabled());
    EXPECT_FALSE(widget<QRadioButton>(d, "radioButtonLargeHorizontal")->isEnabled());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonLargeHorizontal")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonNumbersFraction")->isEnabled());
    clickIndicator(widget<QRadioButton>(d, "radioButtonComplexitySolveAndGraph"));
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonLargeHorizontal")->isEnabled());

    // The presets differ in the steps only, keep the size and graph the solution.
    clickIndicator(widget<QRadioButton>(d, "radioButtonComplexitySolve"));
    clickIndicator(widget<QRadioButton>(d, "radioButtonNumbersDecimal"));
    clickIndicator(widget<QCheckBox>(d, "checkBoxAllowVariableRightSide"));
    struct Preset
    {
        const char* button;
        Fields expected;
    };
    // The order hard, easy, medium makes each preset change steps the one before it had set: easy
    // must clear three, and medium must bring addition back.
    for (const Preset& p : { Preset { "hard", { 1, 1, 1, 1, 1, 0, 1, 0, 1, 1 } },
             Preset { "easy", { 0, 1, 0, 0, 1, 0, 1, 0, 1, 1 } }, Preset { "medium", { 1, 1, 0, 0, 1, 0, 1, 0, 1, 1 } } }) {
        QTest::mouseClick(d->findChild<QPushButton*>(QLatin1String(p.button)), Qt::LeftButton);
        // Comparing the whole structure also catches a change in a field that the widget checks
        // below do not look at.
        EXPECT_EQ(std::memcmp(&d->fields, &p.expected, sizeof p.expected), 0) << p.button;
        EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonLargeHorizontal")->isChecked()) << p.button;
        EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonLargeHorizontal")->isEnabled()) << p.button;
        EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonComplexitySolveAndGraph")->isChecked()) << p.button;
    }
    EXPECT_TRUE(waitForSamplesOf(d));
    EXPECT_TRUE(saveSheet(d->grab().toImage(), QStringLiteral("generators-inequalities-one-step-dialog.png")));

    set.optionsFromDialog();
    EXPECT_EQ(std::memcmp(&set.fields, &d->fields, sizeof(Fields)), 0);
}

// ---- the stored record

TEST_F(InequalitiesOneStep, StoredRecordGoldenRoundTripNewerAndClamped)
{
    MInequalitiesOneStepGenerator set;
    set.setMultipleChoice(true);
    set.fields = { 1, 0, 1, 0, 1, 1, 0, 1, 6, 0 };
    // After two leading integers the fields follow in their declared order. The four steps and the
    // three number and side flags take one byte each; the complexity, the range and the line size
    // are written with i32.
    const QByteArray tail = Bytes().i32(1).i32(1).u8(1).u8(0).u8(1).u8(0).i32(1).u8(1).u8(0).u8(1).i32(6).i32(0);
    const QByteArray record = storedRoundTrip(set, tail);
    ASSERT_FALSE(record.isEmpty());

    // No step at all, and values past their ranges: addition comes back, as in the dialog.
    MInequalitiesOneStepGenerator clamped;
    // A complexity of -1 comes back as 0, a range of 9 as 7 and a line size of 4 as 1: each goes
    // to the nearest end of its range instead of to a default.
    loadSet(clamped,
        withTail(record, tail.size(), Bytes().i32(1).i32(0).u8(0).u8(0).u8(0).u8(0).i32(-1).u8(0).u8(1).u8(0).i32(9).i32(4)));
    const Fields expected { 1, 0, 0, 0, 0, 0, 1, 0, 7, 1 };
    EXPECT_EQ(std::memcmp(&clamped.fields, &expected, sizeof expected), 0);

    expectNewerAndCutRecordsRefused<MInequalitiesOneStepGenerator>(record, tail);
}

TEST_F(InequalitiesOneStep, DirectionsFollowTheComplexity)
{
    MInequalitiesOneStepGenerator set;
    for (int complexity : { 0, 1 }) {
        set.fields.complexity = complexity;
        // The directions are made anew from the complexity by this call; the description stays the
        // same for both.
        set.setDirections();
        EXPECT_EQ(set.directions().ToQString(), complexity ? QStringLiteral("Solve each inequality and graph its solution.")
                                                           : QStringLiteral("Solve each inequality."));
        EXPECT_EQ(set.getDescription().ToQString(), QStringLiteral("Solving One-Step Inequalities"));
    }
}

// ---- the questions

TEST_F(InequalitiesOneStep, SweepSolutionsSolveTheirQuestions)
{
    MInequalitiesOneStepGenerator set;
    auto combos = sampleSettings(kInequalitiesOneStepTable, 28, 763);
    // Decimals in tenths divided by k, whose quotients must stay in tenths.
    combos << Fields { 0, 0, 1, 0, 0, 0, 0, 1, 7, 1 } << Fields { 0, 0, 1, 0, 1, 1, 1, 0, 7, 0 };
    int checked = 0;
    sweepQuestions<MInequalitiesOneStepGenerator, Fields>(set, combos, 7630, [&checked](const Fields& f, MExpQuestion& q) {
        ++checked;
        return oneStepFault(f, q);
    });
    std::cout << "[ sweep    ] " << checked << " questions checked" << std::endl;
}

// The defaults subtract k from 2 to 5 from an even boundary 2 to 18 on the small line; a
// question only solved takes the large line's ticks, 1 to 19.
TEST_F(InequalitiesOneStep, DefaultsDrawTheirStepsAndBoundaries)
{
    MInequalitiesOneStepGenerator set;
    std::set<int> ks;
    std::set<int> graphed;
    std::set<int> solved;
    zvSrand(31);
    // The random source is seeded once before both passes, so the draws of the second pass depend
    // on how many the first one used.
    for (int complexity : { 1, 0 }) {
        set.fields = kInequalitiesOneStepTable.defaults();
        set.fields.complexity = complexity;
        for (int i = 0; i < 150; ++i) {
            std::unique_ptr<MExpQuestion> q(set.makeQuestion());
            ASSERT_TRUE(q);
            const auto question = readOneStepQuestion(q->getQuestion());
            ASSERT_TRUE(question);
            const auto [operation, k] = oneStepOperation(*question);
            ASSERT_EQ(operation, 1);
            ks.insert(k);
            // The complexity serves as the line index: 1 skips the line with the graph, and 0
            // takes the only line there is.
            const MMathList line = lineOfList(q->choice(q->answerIndex()), complexity);
            const auto solution = readSolvedInequality(line.itemAt(0));
            ASSERT_TRUE(solution && solution->value.den == 1);
            (complexity ? graphed : solved).insert(int(solution->value.num));
        }
    }
    EXPECT_EQ(ks, (std::set<int> { 2, 3, 4, 5 }));
    EXPECT_EQ(graphed, (std::set<int> { 2, 4, 6, 8, 10, 12, 14, 16, 18 }));
    std::set<int> oneToNineteen;
    for (int v = 1; v <= 19; ++v)
        oneToNineteen.insert(v);
    EXPECT_EQ(solved, oneToNineteen);
}

// With the variable allowed on the right about half the questions put it there, mirroring
// the relation; the answer keeps x on the left.
TEST_F(InequalitiesOneStep, VariableOnTheRightMirrorsTheRelation)
{
    MInequalitiesOneStepGenerator set;
    set.fields = { 1, 1, 0, 0, 0, 0, 0, 1, 0, 0 };
    zvSrand(37);
    int right = 0;
    for (int i = 0; i < 200; ++i) {
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        ASSERT_TRUE(q);
        // The whole check runs here because it compares the mirrored relation with the answer; a
        // question that put x on the right without turning its relation would disagree just beside
        // the boundary.
        ASSERT_EQ(oneStepFault(set.fields, *q), QString());
        right += readOneStepQuestion(q->getQuestion())->variableLeft ? 0 : 1;
    }
    // An even chance gives 100 of 200 with a standard deviation near 7, so the limits lie about
    // four deviations out on each side.
    EXPECT_GT(right, 70);
    EXPECT_LT(right, 130);
}

// One solution is one question, whatever the step that hides it: the signature names the
// boundary, the relation and the complexity only.
TEST_F(InequalitiesOneStep, SignaturesNameTheSolutionNotTheStep)
{
    MInequalitiesOneStepGenerator set;
    set.fields = { 1, 1, 1, 1, 0, 0, 1, 0, 0, 0 };
    zvSrand(41);
    QHash<QString, QList<qint32>> bySolution;
    QSet<QString> questions;
    for (int i = 0; i < 200; ++i) {
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        ASSERT_TRUE(q);
        const QString solution = q->choice(q->answerIndex()).toInputText().ToQString();
        const QList<qint32> signature(q->signature().begin(), q->signature().end());
        // A solution met again must carry the signature stored for it, even if the question now
        // hides it behind another step. The count after the loop checks the reverse, that
        // different solutions have different signatures.
        if (bySolution.contains(solution))
            EXPECT_EQ(bySolution.value(solution), signature) << solution.toStdString();
        bySolution.insert(solution, signature);
        questions.insert(q->getQuestion().toInputText().ToQString());
    }
    EXPECT_EQ(distinctSignatureCount(bySolution), bySolution.size());
    EXPECT_GT(questions.size(), bySolution.size()) << "some solutions came with different steps";

    // Integers, range 10, positive without zero, solved only: 1 to 9 on the large line's
    // ticks, and four relations.
    MInequalitiesOneStepGenerator small;
    small.fields = { 1, 1, 1, 1, 0, 0, 1, 0, 0, 0 };
    zvSrand(42);
    int accepted = 0;
    // Nine boundaries times four relations make 36 solutions. The 60 tries leave room to go beyond
    // that, so the count shows both that the whole stock is reached and that no solution is
    // accepted twice.
    for (int i = 0; i < 60; ++i)
        if (MExpQuestion* q = small.makeQuestion())
            accepted += small.acceptQuestion(q);
    EXPECT_EQ(accepted, 36);
}

// ---- on paper

using InequalitiesOneStepPrint = FileWindowTest;

TEST_F(InequalitiesOneStepPrint, SetsPrintWithTheirAnswersInTheKey)
{
    SettingsGuard guard;
    MainWindow window;
    zvSrand(763);
    QStringList answers;
    // Only the second set asks for a graph, and only the last is multiple choice. The two wordings
    // of the directions looked for below therefore come from different sets.
    const std::pair<Fields, bool> sets[] = { { { 0, 1, 0, 0, 0, 0, 1, 0, 1, 1 }, false },
        { { 1, 1, 1, 1, 1, 0, 0, 1, 4, 1 }, false }, { { 1, 0, 1, 0, 0, 1, 0, 1, 7, 0 }, false },
        { { 1, 1, 0, 0, 0, 0, 1, 0, 0, 1 }, true } };
    for (const auto& [fields, multipleChoice] : sets) {
        auto* set = new MInequalitiesOneStepGenerator;
        set->fields = fields;
        set->setAnswerType(multipleChoice ? 1 : 0);
        appendGeneratedSet(set, 4);
        ASSERT_EQ(set->questionCount(), 4);
        // The multiple choice set is left out of the list of answers, which holds only solutions
        // written out in full.
        for (int i = 0; i < set->questionCount() && !multipleChoice; ++i) {
            MExpQuestion* q = set->questionAt(i);
            const auto in = readSolvedInequality(lineOfList(q->choice(q->answerIndex()), fields.complexity).itemAt(0));
            ASSERT_TRUE(in);
            // A fraction prints stacked, which the page's text does not give as one word.
            if (in->value.den == 1 || in->valueText.contains(QLatin1Char('.')))
                answers << QStringLiteral("x%1%2").arg(printedRelation(in->relation), in->valueText);
        }
    }

    const QString text = printedText(window, 0, 0, QStringLiteral("generators-inequalities-one-step-key"));
    // The heading splits the text, so that directions are looked for only before it and answers
    // only after it.
    const qsizetype key = text.indexOf(QStringLiteral("Answers"));
    ASSERT_GT(key, 0) << "an answer key follows the worksheet";
    EXPECT_TRUE(text.left(key).contains(QStringLiteral("Solve each inequality and graph its solution.")));
    // The full stop matters: the longer directions go on after "inequality", so they cannot
    // satisfy this search.
    EXPECT_TRUE(text.left(key).contains(QStringLiteral("Solve each inequality.")));
    expectAnswersInKey(text.mid(key), answers);

    expectAnsweredSheet(firstQuestionOfEachSet(), QStringLiteral("generators-inequalities-one-step-context.png"));
}

} // namespace ineq_one_step_test
