/*
 * Tests the generator that has students either write an inequality for a ray on a number line or
 * graph a written one. Complexity decides which: 0 gives a graph to read, 1 an inequality to
 * graph. ineqLineFault judges a single question by reading the inequality, axis and ray back from
 * it and returning the first disagreement as text, or an empty string when they fit. The sweep
 * feeds it questions from sampled settings. The other tests cover the dialog, the stored record,
 * the directions, the boundaries, the signatures and the printed key.
 */
#include "app/window/MainWindow.h"
#include "core/model/MException.h"
#include "core/util/MGlobalObject.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "document/assignment/MDocument.h"
#include "figures/MShape.h"
#include "generators/equations-inequalities/MInequalitiesNumberLineGenerator.h"
#include "graphs/MMathList.h"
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

namespace ineq_number_line_test {

using namespace zvtest;
using Fields = InequalitiesNumberLineFields;

// Adds nothing to TopicTest; it gives the dialog, record and question tests a suite name of their
// own, apart from the printing test, which runs on another fixture.
class InequalitiesNumberLine : public TopicTest
{
};

// Object names the dialog test looks its widgets up by. These four number choices are open while
// graphing and closed while reading a graph.
const char* const kFractionAndDecimalRadios[] = { "radioButtonNumbersFraction", "radioButtonNumbersFractionsHard",
    "radioButtonNumbersDecimal", "radioButtonNumbersDecimalEasy" };

// The whole check of one question, from what the page shows.
QString ineqLineFault(const Fields& f, MExpQuestion& q)
{
    // The two kinds of question mirror each other. When graphing, the inequality is the question
    // and the answer choice holds a figure; when reading, the answer choice holds the inequality
    // and the figure is the work shape.
    const bool graph = f.complexity == 1;
    const MMathList answer = q.choice(q.answerIndex());
    const MMathList written = graph ? q.getQuestion() : answer;
    // Exactly one item must be there before itemAt(0) is read below.
    if (written.count() != 1)
        return QStringLiteral("%1 items where the inequality stands").arg(written.count());
    if (!graph && !q.getQuestion().isEmpty())
        return QStringLiteral("a question list beside the graph");
    const auto in = readSolvedInequality(written.itemAt(0));
    if (!in)
        return QStringLiteral("no inequality x REL v to read");
    // An equivalent form with x on the right, such as 3 < x for x > 3, still counts as a fault.
    if (!in->xOnLeft)
        return QStringLiteral("x is not on the left");

    // The figure the student reads (with its ray) or the one the key draws.
    MShape* work = q.workShape();
    MShape* overlay = q.answerShape();
    if (!work || !overlay)
        return QStringLiteral("no work or answer figure");
    // The figure with the complete ray sits in the answer choice when graphing and is the work
    // shape itself when reading.
    MShape* full = graph ? firstFigure(answer) : work;
    if (!full)
        return QStringLiteral("no number line with the ray");
    const auto axis = readAxis(*full);
    const auto ray = readRay(*full);
    if (!axis || !ray)
        return QStringLiteral("no axis or ray to read");
    // From here each check runs only if the one before found nothing, so the text returned names
    // the first cause. The axis is judged first because its step then serves to judge the
    // boundary.
    QString fault = inequalityAxisFault(*axis, f.numbersRange, f.positiveNumbersOnly, f.numberLineSize == 1);
    if (fault.isEmpty())
        fault = inequalityBoundaryFault(*in, f.numbersRange, f.positiveNumbersOnly, f.allowZero, axis->step());
    // rayDisagrees gives an empty string when the ray shows the inequality, so further down an
    // empty result can also mean a fault, where a ray ought to differ.
    if (fault.isEmpty())
        fault = rayDisagrees(*axis, *ray, *in);
    if (!fault.isEmpty())
        return fault;
    // Colours keep blue in the high byte and red in the low one: 0xFF0000 is blue here and
    // 0x0000FF is red.
    if (ray->color != 0xFF0000)
        return QStringLiteral("the ray is drawn in %1, not blue").arg(ray->color, 0, 16);
    if (graph) {
        // The student draws on the bare axis; the key lays the ray over it in red.
        const auto bare = readAxis(*work);
        const auto red = readRay(*overlay);
        // The test for missing values comes first, since bare and red are dereferenced in the next
        // check.
        if (holdsRay(*work) || !bare || !red)
            return QStringLiteral("the work figure holds a ray, or the overlay none");
        // The red ray is measured against the axis of the bare work figure, because that is the
        // line it is laid over.
        if (red->color != 0x0000FF || !rayDisagrees(*bare, *red, *in).isEmpty())
            return QStringLiteral("the red overlay is not the answer's ray");
    } else {
        // When reading, the ray belongs to the work shape, so an overlay with a ray of its own is
        // a fault. Both flags must be set, as the student cannot answer without the graph.
        if (holdsRay(*overlay) || !q.alwaysShowWorkShape() || !q.stillShowAnswerWithWorkShape())
            return QStringLiteral("the graph to read is not always shown");
        if (MMathList(answer).lineCount() != 1)
            return QStringLiteral("lines beyond the inequality");
    }

    // Wrong choices show, or are, another inequality.
    if (q.answerFormat() == MQuestion::MultipleChoice) {
        const int count = q.choiceCount();
        // The right answer and four wrong ones.
        if (count != 5)
            return QStringLiteral("%1 choices").arg(count);
        fault = choicesDistinct(q, count);
        if (!fault.isEmpty())
            return fault;
        for (int i = 0; i < count; ++i) {
            if (i == q.answerIndex())
                continue;
            const MMathList& choice = q.choice(i);
            if (graph) {
                MShape* figure = firstFigure(choice);
                // A choice without a figure yields no axis and no ray, and so falls into the same
                // fault as a figure that cannot be read.
                const auto wrongAxis = figure ? readAxis(*figure) : std::nullopt;
                const auto wrongRay = figure ? readRay(*figure) : std::nullopt;
                if (!wrongAxis || !wrongRay || !inequalityAxisFault(*wrongAxis, f.numbersRange, f.positiveNumbersOnly, f.numberLineSize == 1).isEmpty())
                    return QStringLiteral("choice %1 is no number line of the question's line").arg(i);
                // The wrong ray is held against the right inequality on the choice's own axis.
                // Agreement would give the question two right answers.
                if (rayDisagrees(*wrongAxis, *wrongRay, *in).isEmpty())
                    return QStringLiteral("choice %1 graphs the answer too").arg(i);
            } else {
                const auto wrong = readSolvedInequality(choice.itemAt(0));
                if (!wrong || choice.count() != 1)
                    return QStringLiteral("choice %1 is no inequality").arg(i);
                if (*wrong == *in)
                    return QStringLiteral("choice %1 is the answer too").arg(i);
            }
        }
    }
    const bool mc = q.answerFormat() == MQuestion::MultipleChoice;
    // Multiple choice or graphing takes 250 whatever the range. Otherwise ranges 4 and 5 take 1000
    // and the rest 500: a free-response graph to read with range 1 gets 500, and the same question
    // as multiple choice gets 250.
    const int space = mc || graph ? 250 : (f.numbersRange == 4 || f.numbersRange == 5) ? 1000 : 500;
    if (q.spaceAfter() != space)
        return QStringLiteral("space after %1, not %2").arg(q.spaceAfter()).arg(space);
    return {};
}

// ---- the dialog

TEST_F(InequalitiesNumberLine, DialogShowsEnablesAndPresetsItsSettings)
{
    MInequalitiesNumberLineGenerator set;
    MInequalitiesNumberLineOptions* d = set.dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Writing and Graphing Inequalities"));
    EXPECT_EQ(d->width(), 972);
    EXPECT_GE(d->height(), 536);
    // Fills the controls from the set's untouched fields, so the checks that follow pin down the
    // defaults.
    set.optionsToDialog();
    showAndExpose(d);
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonSmallHorizontal")->isChecked());
    EXPECT_FALSE(widget<QCheckBox>(d, "checkBoxAllowZero")->isChecked());
    EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxPositiveNumbersOnly")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonNumbersInteger2")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonComplexityFindNumber")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "freeResponse")->isChecked());
    EXPECT_EQ(widget<QRadioButton>(d, "radioButtonNumbersDecimalEasy")->text(),
        QStringLiteral("Decimals, multiples of 0.1, range 10"));
    for (const char* name : kFractionAndDecimalRadios)
        EXPECT_FALSE(widget<QRadioButton>(d, name)->isEnabled()) << name;

    // Graphing offers fractions and decimals; going back to reading a graph takes integers,
    // range 10, and closes them again; graphing once more keeps that choice.
    clickIndicator(widget<QRadioButton>(d, "radioButtonComplexityPlotOnNumberLine"));
    for (const char* name : kFractionAndDecimalRadios)
        EXPECT_TRUE(widget<QRadioButton>(d, name)->isEnabled()) << name;
    // Opening the extra number choices must not move the selection.
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonNumbersInteger2")->isChecked());
    // Picks a number choice that reading does not offer, so that the switch back has something to
    // undo. The range goes from 5 to 0, not to the 1 that was selected at the start.
    clickIndicator(widget<QRadioButton>(d, "radioButtonNumbersFractionsHard"));
    EXPECT_EQ(d->fields.numbersRange, 5);
    clickIndicator(widget<QRadioButton>(d, "radioButtonComplexityFindNumber"));
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonNumbersInteger1")->isChecked());
    EXPECT_EQ(d->fields.numbersRange, 0);
    for (const char* name : kFractionAndDecimalRadios)
        EXPECT_FALSE(widget<QRadioButton>(d, name)->isEnabled()) << name;
    clickIndicator(widget<QRadioButton>(d, "radioButtonComplexityPlotOnNumberLine"));
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonNumbersInteger1")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonNumbersDecimal")->isEnabled());

    // Presets leave the line's size as the teacher chose it.
    clickIndicator(widget<QRadioButton>(d, "radioButtonLargeHorizontal"));
    // Zero starts unticked, so this click turns it on. The presets below expect 0 in that field
    // and therefore have to clear it, while the line size must stay at 1.
    clickIndicator(widget<QCheckBox>(d, "checkBoxAllowZero"));
    struct Preset
    {
        const char* button;
        Fields expected;
    };
    // The fields run size, allowZero, positiveNumbersOnly, numbersRange, complexity. Hard, { 1, 0,
    // 1, 7, 1 }, is thus a large line, no zero, positive numbers, range 7, graphing. Easy stands
    // between the two graphing presets, so the fraction and decimal choices must close and then
    // open again.
    for (const Preset& p : { Preset { "hard", { 1, 0, 1, 7, 1 } }, Preset { "easy", { 1, 0, 1, 1, 0 } },
             Preset { "medium", { 1, 0, 1, 1, 1 } } }) {
        QTest::mouseClick(d->findChild<QPushButton*>(QLatin1String(p.button)), Qt::LeftButton);
        // Compares the whole struct, so a field added to it is covered here as well.
        EXPECT_EQ(std::memcmp(&d->fields, &p.expected, sizeof p.expected), 0) << p.button;
        EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonLargeHorizontal")->isChecked()) << p.button;
        EXPECT_EQ(widget<QRadioButton>(d, "radioButtonNumbersDecimalEasy")->isEnabled(), p.expected.complexity == 1)
            << p.button;
    }
    EXPECT_TRUE(waitForSamplesOf(d));
    EXPECT_TRUE(saveSheet(d->grab().toImage(), QStringLiteral("generators-inequalities-number-line-dialog.png")));

    // The way back from the dialog: after the last preset, medium, the set must hold what the
    // dialog holds.
    set.optionsFromDialog();
    EXPECT_EQ(std::memcmp(&set.fields, &d->fields, sizeof(Fields)), 0);
}

// ---- the stored record

TEST_F(InequalitiesNumberLine, StoredRecordGoldenRoundTripNewerAndClamped)
{
    MInequalitiesNumberLineGenerator set;
    set.setMultipleChoice(true);
    set.fields = { 1, 1, 0, 5, 1 };
    // The tail ends with the five fields in order: size 1, zero flag 1, positive flag 0, range 5,
    // complexity 1. The flags take one byte each and the numbers four, so a change of width or
    // order shows up here.
    const QByteArray tail = Bytes().i32(1).i32(1).i32(1).u8(1).u8(0).i32(5).i32(1);
    const QByteArray record = storedRoundTrip(set, tail);
    ASSERT_FALSE(record.isEmpty());

    // Out of range, and a graph to read with decimals on it: the file cannot hold what the
    // dialog could not.
    MInequalitiesNumberLineGenerator clamped;
    // Size 4 comes down to 1 and complexity -3 up to 0. Complexity 0 is a graph to read, which
    // does not offer range 6, so the range falls back to 0.
    loadSet(clamped, withTail(record, tail.size(), Bytes().i32(1).i32(0).i32(4).u8(1).u8(1).i32(6).i32(-3)));
    const Fields expected { 1, 1, 1, 0, 0 };
    EXPECT_EQ(std::memcmp(&clamped.fields, &expected, sizeof expected), 0);
    MInequalitiesNumberLineGenerator wide;
    // Complexity 1 allows the higher ranges, so 12 is cut to the top value, 7, and not sent back
    // to 0.
    loadSet(wide, withTail(record, tail.size(), Bytes().i32(1).i32(0).i32(0).u8(0).u8(1).i32(12).i32(1)));
    EXPECT_EQ(wide.fields.numbersRange, 7);

    expectNewerAndCutRecordsRefused<MInequalitiesNumberLineGenerator>(record, tail);
}

TEST_F(InequalitiesNumberLine, DirectionsFollowTheComplexity)
{
    MInequalitiesNumberLineGenerator set;
    set.fields.complexity = 0;
    // The complexity is written straight into the fields, so the directions are rebuilt by hand
    // after each change.
    set.setDirections();
    EXPECT_EQ(set.directions().ToQString(), QStringLiteral("Write an inequality for each graph."));
    EXPECT_EQ(set.getDescription().ToQString(), QStringLiteral("Writing Inequalities from Graphs"));
    set.fields.complexity = 1;
    set.setDirections();
    EXPECT_EQ(set.directions().ToQString(), QStringLiteral("Graph each inequality."));
    EXPECT_EQ(set.getDescription().ToQString(), QStringLiteral("Graphing Inequalities"));
}

// ---- the questions

TEST_F(InequalitiesNumberLine, SweepGraphsAndInequalitiesAgree)
{
    MInequalitiesNumberLineGenerator set;
    const auto combos = sampleSettings(kInequalitiesNumberLineTable, 24, 761);
    int checked = 0;
    // The lambda returns the fault text for one question and counts through a reference, so the
    // total can be printed after the sweep.
    sweepQuestions<MInequalitiesNumberLineGenerator, Fields>(set, combos, 7610, [&checked](const Fields& f, MExpQuestion& q) {
        ++checked;
        return ineqLineFault(f, q);
    });
    std::cout << "[ sweep    ] " << checked << " questions checked" << std::endl;
}

// Every boundary a setting allows turns up, and no other: the line's ticks, one tick in from
// either end, without 0 unless asked for.
TEST_F(InequalitiesNumberLine, BoundariesCoverTheTicksInsideTheLine)
{
    MInequalitiesNumberLineGenerator set;
    struct Case
    {
        Fields fields;
        std::set<int> expected;
    };
    // Builds the expected boundaries with both ends included: range(2, 18, 2, false) gives 2, 4
    // and so on to 18, nine values, and range(-40, 40, 10, false) gives eight, as 0 is left out.
    const auto range = [](int from, int to, int step, bool withZero) {
        std::set<int> values;
        for (int v = from; v <= to; v += step)
            if (v != 0 || withZero)
                values.insert(v);
        return values;
    };
    const Case cases[] = {
        { { 0, 0, 1, 1, 0 }, range(2, 18, 2, false) },   // the defaults: 0 to 20 by 2
        { { 1, 0, 1, 1, 0 }, range(1, 19, 1, false) },   // large: by 1
        { { 1, 0, 0, 1, 1 }, range(-9, 9, 1, false) },   // -10 to 10
        { { 0, 0, 0, 3, 0 }, range(-40, 40, 10, false) }, // -50 to 50 by 10
        { { 0, 1, 1, 0, 0 }, range(0, 9, 1, true) },     // 0 to 10, zero allowed
    };
    // A fixed seed, so that a boundary missed in one run is missed in the next one too.
    zvSrand(17);
    for (const Case& c : cases) {
        set.fields = c.fields;
        std::set<int> seen;
        // The largest case expects 19 boundaries, so 150 draws leave each of them plenty of
        // chances to turn up.
        for (int i = 0; i < 150; ++i) {
            std::unique_ptr<MExpQuestion> q(set.makeQuestion());
            ASSERT_TRUE(q);
            const MMathList written = c.fields.complexity == 1 ? q->getQuestion() : q->choice(q->answerIndex());
            const auto in = readSolvedInequality(written.itemAt(0));
            ASSERT_TRUE(in);
            // Only the numerator goes into the set, which stands for the value only while the
            // denominator is 1.
            ASSERT_EQ(in->value.den, 1);
            seen.insert(int(in->value.num));
            // Of the cases above, the last one allows 0 on a positive line. There the boundary is
            // the end of the line itself, and just two relation codes are accepted with it.
            if (in->value.num == 0 && c.fields.positiveNumbersOnly)
                EXPECT_TRUE(in->relation == 50 || in->relation == 70) << "0 on a positive line";
        }
        // Comparing whole sets catches a missing boundary as well as an extra one. As c refers
        // into the array, the subtraction gives the index of the case.
        EXPECT_EQ(seen, c.expected) << "settings " << (&c - cases);
    }
}

// The signature names the boundary, the relation and the complexity; a setting's questions
// run out cleanly.
TEST_F(InequalitiesNumberLine, SignaturesNameTheInequalityAndAFullSetEnds)
{
    MInequalitiesNumberLineGenerator set;
    // Graphing questions: the question's text is the inequality itself.
    set.fields = { 0, 0, 0, 1, 1 };
    zvSrand(23);
    QHash<QString, QList<qint32>> seen;
    collectSignaturesByText(set, 150, seen);
    // Makes sure the comparison below rests on a good number of different inequalities.
    EXPECT_GT(seen.size(), 30);
    // Two texts sharing a signature, or one text with several, would upset this balance.
    EXPECT_EQ(distinctSignatureCount(seen), seen.size());

    // Integers, range 10, positive, no zero: nine boundaries and four relations.
    MInequalitiesNumberLineGenerator small;
    small.fields = { 0, 0, 1, 0, 0 };
    zvSrand(24);
    int accepted = 0;
    // There are 9 times 4, so 36, different questions. The 60 tries go 24 beyond that, and each
    // surplus try must end in a null question or a refusal, not in an accepted repeat.
    for (int i = 0; i < 60; ++i)
        if (MExpQuestion* q = small.makeQuestion())
            accepted += small.acceptQuestion(q);
    EXPECT_EQ(accepted, 36);
}

// ---- on paper

using InequalitiesNumberLinePrint = FileWindowTest;

TEST_F(InequalitiesNumberLinePrint, SetsPrintWithTheirAnswersInTheKey)
{
    // Declared before the window and so destroyed after it.
    SettingsGuard guard;
    MainWindow window;
    zvSrand(761);
    QStringList answers;
    // One set to read and three to graph, the last of them multiple choice, so both directions
    // appear on the worksheet.
    const std::pair<Fields, bool> sets[] = { { { 0, 0, 1, 1, 0 }, false }, { { 1, 1, 0, 2, 0 }, false },
        { { 0, 0, 1, 5, 1 }, false }, { { 1, 0, 0, 7, 1 }, true } };
    for (const auto& [fields, multipleChoice] : sets) {
        auto* set = new MInequalitiesNumberLineGenerator;
        set->fields = fields;
        set->setAnswerType(multipleChoice ? 1 : 0);
        appendGeneratedSet(set, 4);
        ASSERT_EQ(set->questionCount(), 4);
        for (int i = 0; i < set->questionCount(); ++i) {
            MExpQuestion* q = set->questionAt(i);
            // The answer to a graphing question is a figure, with no inequality to look for in the
            // printed text, so the first set alone supplies the expected answers.
            if (fields.complexity == 0) {
                const auto in = readSolvedInequality(q->choice(q->answerIndex()).itemAt(0));
                ASSERT_TRUE(in);
                // Built without spaces: question 3 gives "3)x", then the printed relation, then
                // the value. The number is read after the set has been appended.
                answers << QStringLiteral("%1)x%2%3").arg(q->number()).arg(printedRelation(in->relation), in->valueText);
            }
        }
    }

    const QString text = printedText(window, 0, 0, QStringLiteral("generators-inequalities-number-line-key"));
    // Splits the text into worksheet and key. A missing heading gives -1 and a key with nothing
    // before it gives 0; both fail the check below.
    const qsizetype key = text.indexOf(QStringLiteral("Answers"));
    ASSERT_GT(key, 0) << "an answer key follows the worksheet";
    // Directions are sought before the key and answers after it, so neither can be satisfied by
    // text from the wrong part.
    EXPECT_TRUE(text.left(key).contains(QStringLiteral("Write an inequality for each graph.")));
    EXPECT_TRUE(text.left(key).contains(QStringLiteral("Graph each inequality.")));
    expectAnswersInKey(text.mid(key), answers);

    expectAnsweredSheet(firstQuestionOfEachSet(), QStringLiteral("generators-inequalities-number-line-context.png"));
}

} // namespace ineq_number_line_test
