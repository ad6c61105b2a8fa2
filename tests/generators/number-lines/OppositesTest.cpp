/*
 * Puts the generator of opposite-number questions through its paths: the dialog, the stored
 * record, the directions and the questions themselves. Settings travel as an OppositesFields
 * struct, from dialog to set, from set to bytes and back, and the tests compare it whole. For the
 * questions, the helpers read the printed number, work out the answer on their own and return a
 * failure text, empty when all is well. A null figure or a NaN dot value means that nothing is
 * there. Draws are random but seeded just before use, so a failing run can be repeated.
 */
#include "core/drawing/MDrawContext.h"
#include "core/drawing/MIntRect.h"
#include "core/model/MException.h"
#include "document/MExpQuestion.h"
#include "figures/MLabel.h"
#include "figures/MShape.h"
#include "figures/MSimpleCircle.h"
#include "generators/number-lines/MOppositesGenerator.h"
#include "graphs/MMathList.h"
#include "graphs/MVerticalList.h"
#include "math/objects/MFancyText.h"
#include "math/objects/MMathObject.h"
#include "math/tree/MExpression.h"
#include "tests/generators/TopicSweep.h"
#include "tests/generators/TopicTestSupport.h"
#include "tests/generators/rational-numbers/QuestionReading.h"
#include "tests/support/TestSupport.h"
#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <cmath>
#include <gtest/gtest.h>

using namespace zvtest;

namespace {

// Adds nothing to TopicTest: it gives these tests a suite name of their own, and each of them
// starts from a fresh fixture object.
class Opposites : public TopicTest
{
};

// The topic's part of the stored record: schema, question type, then the five settings.
QByteArray oppositesTail(qint32 schema, qint32 type, qint32 size, unsigned zero, qint32 numbers, qint32 complexity,
    unsigned plot)
{
    // The order here is the order in the record, and the widths count as well: five 4-byte numbers
    // and two single bytes, 5 * 4 + 2 = 22.
    return Bytes().i32(schema).i32(type).i32(size).u8(zero).i32(numbers).i32(complexity).u8(plot);
}
// Has to equal the length of what oppositesTail builds, because the clamping test uses it to tell
// how much of a record's end to replace. A setting added to the tail changes both.
constexpr int kTailSize = 22;

TEST_F(Opposites, DialogKeepsZeroForThePlainOppositeWithoutALine)
{
    // The steps below build on each other: a click leaves the dialog in the state that the next
    // step starts from, so moving a block changes what it checks.
    MOppositesGenerator set;
    MOppositesOptions* d = set.dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Opposites of Numbers"));
    EXPECT_EQ(d->width(), 972);
    EXPECT_GE(d->height(), 640);
    set.optionsToDialog();
    showAndExpose(d);
    // Looks a check box up by its object name. Qt answers null for a name the form does not have,
    // and the checks use the result directly, so the names must match the form's exactly.
    const auto box = [d](const char* name) { return d->findChild<QCheckBox*>(QLatin1String(name)); };

    // A new dialog: -5 to 5 on a small line, the plain opposite, plotted, so no zero.
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonNumbersInteger1")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonSmallHorizontal")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonSmallHorizontal")->isEnabled());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonComplexity1")->isChecked());
    EXPECT_TRUE(box("checkBoxAlsoPlot")->isChecked());
    EXPECT_FALSE(box("checkBoxAllowZero")->isChecked());
    EXPECT_FALSE(box("checkBoxAllowZero")->isEnabled());

    // Without the line: zero may be chosen (still unchecked), the line's size has no meaning.
    clickIndicator(box("checkBoxAlsoPlot"));
    // Enabling the box must not check it as well: the user still has to ask for zero, which the
    // click further down does before looking at the field.
    EXPECT_TRUE(box("checkBoxAllowZero")->isEnabled());
    EXPECT_FALSE(box("checkBoxAllowZero")->isChecked());
    EXPECT_FALSE(widget<QRadioButton>(d, "radioButtonSmallHorizontal")->isEnabled());
    EXPECT_FALSE(widget<QRadioButton>(d, "radioButtonLargeHorizontal")->isEnabled());
    clickIndicator(box("checkBoxAllowZero"));
    EXPECT_EQ(d->fields.allowZero, 1);

    // Either form with two minus signs clears zero and disables it, line or not.
    for (const char* complexity : { "radioButtonComplexity2", "radioButtonComplexity3" }) {
        // Back to the plain opposite first, because zero can only be checked there. The previous
        // round left the dialog on a form with two minus signs, where the box is disabled.
        clickIndicator(widget<QRadioButton>(d, "radioButtonComplexity1"));
        // In the first round zero is still checked from the step above, and a click would clear
        // it. In the second round the form with two minus signs has cleared it, so it has to be
        // checked again for the test to mean anything.
        if (!box("checkBoxAllowZero")->isChecked())
            clickIndicator(box("checkBoxAllowZero"));
        clickIndicator(widget<QRadioButton>(d, complexity));
        EXPECT_FALSE(box("checkBoxAllowZero")->isChecked()) << complexity;
        EXPECT_FALSE(box("checkBoxAllowZero")->isEnabled()) << complexity;
        EXPECT_EQ(d->fields.allowZero, 0) << complexity;
    }
    // The line comes back before its size is chosen: without it the size buttons are disabled, as
    // checked above, and the click on the large line would do nothing.
    clickIndicator(box("checkBoxAlsoPlot"));
    clickIndicator(widget<QRadioButton>(d, "radioButtonLargeHorizontal"));
    clickIndicator(widget<QRadioButton>(d, "radioButtonNumbersDecimalEasy"));
    EXPECT_EQ(d->fields.numbers, 7) << "index 7 sits last in the second column";
    EXPECT_EQ(d->fields.sizeAndOrientation, 1);

    // A preset's button and the settings it must leave, in the struct's order: line size, zero,
    // numbers, complexity, plot. The size is 1 in all three because the large line was chosen just
    // before.
    struct Preset
    {
        const char* button;
        OppositesFields expected;
    };
    // The order makes the plot setting change with each click: it is on before the loop, then
    // medium turns it off, easy turns it on and hard turns it off again. A preset that forgot to
    // set it would be caught.
    for (const Preset& p : { Preset { "medium", { 1, 0, 1, 1, 0 } }, Preset { "easy", { 1, 0, 0, 0, 1 } },
             Preset { "hard", { 1, 0, 3, 2, 0 } } }) {
        QTest::mouseClick(d->findChild<QPushButton*>(QLatin1String(p.button)), Qt::LeftButton);
        // Comparing the bytes covers the five settings in one check, so a preset that disturbs one
        // it should leave alone fails too.
        EXPECT_EQ(std::memcmp(&d->fields, &p.expected, sizeof p.expected), 0) << p.button;
        EXPECT_EQ(box("checkBoxAlsoPlot")->isChecked(), p.expected.alsoPlot != 0) << p.button;
        EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonLargeHorizontal")->isChecked()) << "no preset touches the line size";
    }
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonNumbersInteger4")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonComplexity3")->isChecked());
    EXPECT_TRUE(waitForSamplesOf(d));

    // Until this call the clicks have changed only the dialog's own copy of the settings; this
    // brings them into the set.
    set.optionsFromDialog();
    EXPECT_EQ(std::memcmp(&set.fields, &d->fields, sizeof set.fields), 0);
}

TEST_F(Opposites, StoredRecordGoldenRoundTripNewerCutAndClamped)
{
    MOppositesGenerator set;
    // Multiple choice is what puts the 1 in the tail's question type; the clamping cases below use
    // 0 there.
    set.setMultipleChoice(true);
    set.fields = { 1, 0, 6, 2, 1 };
    const QByteArray tail = oppositesTail(1, 1, 1, 0, 6, 2, 1);
    ASSERT_EQ(tail.size(), kTailSize);
    MOppositesGenerator back;
    // Asking for the dialog creates it before the record is loaded, so the later check shows that
    // loading also refreshes a dialog that already exists.
    ASSERT_NE(back.dialog(), nullptr);
    const QByteArray record = storedRoundTrip(set, tail, back);
    ASSERT_FALSE(record.isEmpty());
    EXPECT_EQ(std::memcmp(&back.dialog()->fields, &set.fields, sizeof set.fields), 0) << "loading fills the dialog";

    expectNewerAndCutRecordsRefused<MOppositesGenerator>(record, tail);

    // Out of range, and zero asked for where the dialog would refuse it: clamped, then usable.
    struct Case
    {
        QByteArray tail;
        OppositesFields expected;
    };
    // First row: size 9 becomes 1, numbers 12 becomes 7, complexity -3 becomes 0, and zero is
    // dropped because the line is plotted. Second row: size -1 becomes 0, and zero is dropped for
    // the two minus signs although there is no line. Third row: a plain opposite without a line,
    // so zero stays.
    const Case cases[] = {
        { oppositesTail(1, 0, 9, 1, 12, -3, 1), { 1, 0, 7, 0, 1 } },
        { oppositesTail(1, 0, -1, 1, 3, 2, 0), { 0, 0, 3, 2, 0 } },
        { oppositesTail(1, 0, 0, 1, 0, 0, 0), { 0, 1, 0, 0, 0 } },
    };
    for (const Case& c : cases) {
        // A new set for each case, so that no value left by the case before can pass for a clamped
        // one.
        MOppositesGenerator clamped;
        // Only the topic's own bytes are exchanged; the part of the record before them stays as it
        // was really written, so the load gets as far as the settings.
        loadSet(clamped, withTail(record, kTailSize, c.tail));
        EXPECT_EQ(std::memcmp(&clamped.fields, &c.expected, sizeof c.expected), 0) << toHex(c.tail);
        // The caller owns a question that was made and not handed to a set, hence the unique_ptr.
        std::unique_ptr<MExpQuestion> q(clamped.makeQuestion());
        EXPECT_NE(q, nullptr) << toHex(c.tail);
    }
}

TEST_F(Opposites, DirectionsFollowTheComplexityAndThePlot)
{
    MOppositesGenerator set;
    // Begins with two spaces because it is appended to the first sentence as it stands. Shared by
    // the two complexities that ask for an opposite, since they plot two dots.
    const QString both = QStringLiteral("  Then, plot the provided number and its opposite on the number line.  "
                                        "Label the provided number as [A] and its opposite as [B].");
    struct Case
    {
        int complexity;
        const char* description;
        QString directions;
        QString plotted;
    };
    // Row 1 has its own plotting sentence: a simplified number has the same value as the one
    // given, so there is a single dot and no letters to explain.
    const Case cases[] = {
        { 0, "Opposites of Numbers", QStringLiteral("Find the opposite of the number."), both },
        { 1, "Simplifying Double Negatives", QStringLiteral("Simplify the number."),
            QStringLiteral("  Then, plot the number on the number line.") },
        { 2, "Opposites of Numbers with Double Negatives",
            QStringLiteral("Simplify the number and then find its opposite."), both },
    };
    for (const Case& c : cases) {
        for (int plot : { 0, 1 }) {
            set.fields.complexity = c.complexity;
            set.fields.alsoPlot = plot;
            // The directions are built from the settings by this call, so it has to follow the two
            // assignments. The description is checked with and without the plot because it must
            // not depend on it.
            set.setDirections();
            EXPECT_EQ(set.getDescription().ToQString(), QLatin1String(c.description));
            EXPECT_EQ(set.directions().ToQString(), plot ? c.directions + c.plotted : c.directions);
        }
    }
}

// The tick step of a line of that half range and size, as a teacher would count the ticks.
int expectedTickStep(int range, int size)
{
    // Example: on the small line from -20 to 20 the ticks are 5 apart, so a plotted number can be
    // 5, 10, 15 or 20 and their opposites; on the large one they are 2 apart. The default covers
    // -5 to 5, with a tick at each whole number.
    switch (range) {
    case 10: return size == 1 ? 1 : 2;
    case 20: return size == 1 ? 2 : 5;
    case 50: return size == 1 ? 5 : 10;
    default: return 1;
    }
}

// Compares the quotient with its nearest whole number, because decimals are not exact in doubles:
// 0.3 / 0.1 comes out just below 3 and must still count. The unit must not be zero.
bool isMultipleOf(double x, double unit) { return std::fabs(x / unit - std::round(x / unit)) < 1e-6; }

// The dots (and their letters) of a figure: value and letter of dot 1 and 2; NaN when missing.
QString checkDots(MShape& figure, int range, int complexity, double x)
{
    // Returns the first thing wrong as text, or an empty string. The NaN test is needed beside the
    // distance test, since a comparison with NaN is false and a missing dot would otherwise pass.
    const double a = dotValue(figure, 1, range);
    if (std::isnan(a) || std::fabs(a - x) > 1e-6)
        return QStringLiteral("dot 1 at %1, not %2").arg(a).arg(x);
    const double b = dotValue(figure, 2, range);
    // A simplification has one dot, at x itself, and no letter, as there is no second dot to tell
    // it from.
    if (complexity == 1) {
        if (!std::isnan(b))
            return QStringLiteral("a second dot for a simplification");
        if (!dotLetter(figure, 1).isEmpty())
            return QStringLiteral("the only dot carries a letter");
        return {};
    }
    // The second dot belongs at -x, so the sum must vanish: with x = 3 and the dot at -3, b + x is
    // 0.
    if (std::isnan(b) || std::fabs(b + x) > 1e-6)
        return QStringLiteral("dot 2 at %1, not %2").arg(b).arg(-x);
    if (dotLetter(figure, 1) != QStringLiteral("A") || dotLetter(figure, 2) != QStringLiteral("B"))
        return QStringLiteral("dots lettered %1 and %2").arg(dotLetter(figure, 1), dotLetter(figure, 2));
    return {};
}

// The answer's text part (the first line when a figure follows) and its figure, if any.
MMathList answerTextOf(const MMathList& choice, MShape** figure)
{
    *figure = nullptr;
    // A single line is text alone: the figure stays null, which is how callers learn that this
    // choice has none.
    if (choice.lineCount() <= 1)
        return choice;
    MVerticalList* lines = choice.itemAt(0)->verticalList();
    if (MMathList* second = lines->lineAt(1))
        *figure = second->singleShape();
    return *lines->lineAt(0);
}

// What the text answer must say for the number x shown: the opposite, x itself, or both named.
QString checkAnswerText(const MMathList& text, int complexity, int numbers, double x)
{
    // The two lists run in step: the expression at a place in numbersShown must have the value at
    // the same place in values.
    QList<double> values;
    QList<const MExpression*> numbersShown;
    // Both results are named here, so the text has four items: label, number, label, number. For x
    // = 2.5 it reads "Simplified: 2.5, Opposite: -2.5".
    if (complexity == 2) {
        if (text.count() != 4 || plainText(MMathList(*text.itemAt(0))) != QStringLiteral("Simplified: ")
            || plainText(MMathList(*text.itemAt(2))) != QStringLiteral(", Opposite: "))
            return QStringLiteral("not \"Simplified: s, Opposite: o\"");
        numbersShown = { text.itemAt(1)->expression(), text.itemAt(3)->expression() };
        values = { x, -x };
    } else {
        numbersShown = { text.singleExpression() };
        values = { complexity == 0 ? -x : x };
    }
    for (int i = 0; i < values.size(); ++i) {
        const MExpression* e = numbersShown.at(i);
        // A missing expression counts as a wrong answer, so callers can pass on a choice of the
        // wrong shape without looking at it first.
        if (!e || std::fabs(valueOf(*e) - values.at(i)) > 1e-9)
            return QStringLiteral("answer part %1 is not %2").arg(i).arg(values.at(i));
        // Numbers settings 4 and 5 call for fractions, 6 and 7 for decimals. A whole value is let
        // through, as it is written the same way in both.
        const bool whole = isMultipleOf(values.at(i), 1);
        if (numbers >= 6 && !whole && !e->isDecimalConstant())
            return QStringLiteral("decimal answer expected");
        if ((numbers == 4 || numbers == 5) && !whole && e->isDecimalConstant())
            return QStringLiteral("fraction answer expected");
    }
    return {};
}

// Each question read back as a student would: the number shown (its form and kind), the
// answer worked out from it, the dots of the line against the ticks, the red overlay, and
// the wrong choices.
TEST_F(Opposites, SweepAnswersAreWorkedOutFromTheNumberShown)
{
    MOppositesGenerator set;
    auto combos = sampleSettings(kOppositesTable, 40, 735);
    // Zero needs the plain opposite without a line, which a random sample seldom draws.
    combos << OppositesFields { 0, 1, 1, 0, 0 } << OppositesFields { 1, 0, 5, 2, 1 } << OppositesFields { 0, 0, 2, 1, 1 };
    // The callback stops at the first failure and returns it as text. Its checks go from the
    // number shown to the answer, then the figures, then the wrong choices, and the later ones
    // rely on x having been read properly.
    sweepQuestions<MOppositesGenerator, OppositesFields>(set, combos, 7351,
        [](const OppositesFields& f, MExpQuestion& q) -> QString {
            // Settings 1, 2 and 3 widen the line to 10, 20 and 50; setting 0 and the fractions and
            // decimals, 4 to 7, stay within 5.
            const int range = f.numbers == 1 ? 10 : f.numbers == 2 ? 20 : f.numbers == 3 ? 50 : 5;
            // Kept in a local because shown points into it.
            const MMathList question = q.getQuestion();
            const MExpression* shown = question.singleExpression();
            if (!shown)
                return QStringLiteral("no number shown");
            const double x = valueOf(*shown);
            // As printed (ascii math, without its delimiters).
            const QString text = question.delimitedText(1).ToQString().remove(QLatin1Char('`'));
            if (std::isnan(x))
                return QStringLiteral("no value");
            // Zero only has to be permitted. It has no sign to write and belongs to no kind of
            // number, so the checks of form and step are for the others.
            if (x == 0) {
                if (!f.allowZero)
                    return QStringLiteral("zero");
            } else {
                // With two minus signs the value is that of the number inside: -(-4) reads as 4,
                // so x must be positive. A negative x would mean one minus sign too many or too
                // few.
                if (f.complexity != 0) {
                    if (x <= 0 || !text.startsWith(QStringLiteral("-(-")))
                        return QStringLiteral("\"%1\" is not -(-v) with v above 0").arg(text);
                } else if (text.startsWith(QStringLiteral("-(-"))) {
                    return QStringLiteral("plain opposite written with two minus signs");
                }
                const bool whole = isMultipleOf(x, 1);
                if (f.numbers <= 3) {
                    // A plotted number must fall on a tick so that it can be marked exactly;
                    // without a line any whole number in the range will do.
                    const int step = f.alsoPlot ? expectedTickStep(range, f.sizeAndOrientation) : 1;
                    if (!whole || !isMultipleOf(x, step) || std::fabs(x) > range)
                        return QStringLiteral("%1 is not a multiple of %2 within %3").arg(x).arg(step).arg(range);
                } else {
                    // A unit of 0 stands for setting 5, where no single step fits: thirds and
                    // quarters are tested apart. 2/3 passes because three times it is 2, and 1.25
                    // because four times it is 5.
                    const double unit = f.numbers == 4 || f.numbers == 6 ? 0.5 : f.numbers == 7 ? 0.1 : 0;
                    const bool onUnit = unit > 0 ? isMultipleOf(x, unit) : isMultipleOf(x * 3, 1) || isMultipleOf(x * 4, 1);
                    if (whole || !onUnit || std::fabs(x) >= 5)
                        return QStringLiteral("%1 is not a non-whole number of its kind inside -5..5").arg(x);
                    // Checked on the question only for the plain opposite, where the number stands
                    // by itself. For the other two forms the kind is checked on the answer, in
                    // checkAnswerText.
                    if ((f.numbers >= 6) != shown->isDecimalConstant() && f.complexity == 0)
                        return QStringLiteral("%1 written in the wrong kind").arg(text);
                }
            }

            MShape* answerFigure = nullptr;
            const MMathList& answer = q.choice(q.answerIndex());
            QString failure = checkAnswerText(answerTextOf(answer, &answerFigure), f.complexity, f.numbers, x);
            if (!failure.isEmpty())
                return failure;
            if (f.alsoPlot) {
                if (!answerFigure)
                    return QStringLiteral("the answer has no line");
                failure = checkDots(*answerFigure, range, f.complexity, x);
                if (!failure.isEmpty())
                    return QStringLiteral("answer line: ") + failure;
                // The work figure is what the student gets and the overlay is what is laid on it
                // to show the answer: the first must hold no dots, the second must add them in the
                // right places.
                MShape* work = q.workShape();
                MShape* overlay = q.answerShape();
                if (!work || !overlay)
                    return QStringLiteral("no work or answer figure");
                if (!std::isnan(dotValue(*work, 1, range)) || !tickLabelled(*work, range))
                    return QStringLiteral("the work line is not the bare labelled line");
                // The overlay laid over the line shows the dots where the answer has them.
                MShape together(*work);
                // The overlay goes onto a copy, so the question's own line stays bare. Its dots
                // can then be read by the same checkDots as the answer's figure.
                together.addShapeCopy(*overlay);
                failure = checkDots(together, range, f.complexity, x);
                if (!failure.isEmpty())
                    return QStringLiteral("overlay: ") + failure;
                // Finds the first dot's group by name and the circle inside it. A cast of null
                // gives null, so a missing group or circle ends up in the one test below.
                auto* dot = dynamic_cast<MShape*>(MShape::findElement(overlay, CString("Interval 1 Group"), 0));
                auto* circle = dot ? dynamic_cast<MSimpleCircle*>(MShape::findElement(dot, CString("Closed Circle"), 0))
                                   : nullptr;
                if (!circle || circle->style.color != QColor(255, 0, 0, 128))
                    return QStringLiteral("the overlay's dot is not half-transparent red");
                // Everything the overlay writes is red, the letters' own styled text included.
                for (MLabel* l : overlay->labelList()) {
                    for (int i = 0; i < l->content().count(); ++i) {
                        const MMathObject* item = l->content().itemAt(i);
                        // An item with fancy text has a colour of its own there, and that is the
                        // one to look at; the item's plain colour could be right while the letter
                        // is not.
                        const int colour = item->fancyText() ? item->fancyText()->textColor : item->textColor();
                        if (colour != 255)
                            return QStringLiteral("overlay text \"%1\" is not red").arg(item->toInputText().ToQString());
                    }
                }
                // The answer text must come last in the overlay: it is found by that place here
                // and again in the picture test.
                auto* textFigure = dynamic_cast<MShape*>(overlay->elementAt(overlay->elements.GetCount() - 1));
                MLabel* label = textFigure ? dynamic_cast<MLabel*>(textFigure->elementAt(0)) : nullptr;
                if (!label || !(label->content() == *answer.itemAt(0)->verticalList()->lineAt(0)))
                    return QStringLiteral("the overlay's last element is not the answer text");
                // Bounds are whole twips, so a centred label may round one twip either way.
                if (std::fabs(label->position.y + 600) > 1e-6
                    || std::abs(textFigure->boundingRect(MIntPoint(0, 0)).left - work->boundingRect(MIntPoint(0, 0)).left) > 1)
                    return QStringLiteral("the answer text is not 600 under the line, left-aligned with it");
            } else if (answerFigure || q.workShape()) {
                // Without plotting, neither the answer nor the question may bring a figure along.
                return QStringLiteral("a figure without plotting");
            }

            if (q.choiceCount() <= 1)
                return {};
            failure = choicesDistinct(q, q.choiceCount());
            if (!failure.isEmpty())
                return failure;
            bool givenOffered = false;
            for (int i = 0; i < q.choiceCount(); ++i) {
                if (i == q.answerIndex())
                    continue;
                MShape* figure = nullptr;
                const MMathList choiceText = answerTextOf(q.choice(i), &figure);
                // A wrong choice may share the right text if its dots are wrong, or the right dots
                // if its text is wrong. Only when both are right does the question have a second
                // correct answer.
                if (checkAnswerText(choiceText, f.complexity, f.numbers, x).isEmpty()
                    && (!figure || checkDots(*figure, range, f.complexity, x).isEmpty()))
                    return QStringLiteral("wrong choice %1 is right").arg(i);
                // Giving the number back unchanged is the slip this choice stands for: for -3 the
                // answer is 3, and -3 has to be on offer. Zero is excused below because it is its
                // own opposite.
                if (f.complexity == 0 && choiceText.singleExpression()
                    && std::fabs(valueOf(*choiceText.singleExpression()) - x) < 1e-9)
                    givenOffered = true;
            }
            if (f.complexity == 0 && x != 0 && !givenOffered)
                return QStringLiteral("the given number itself is not offered");
            return {};
        });
}

// Zero comes one time in fifty where it is allowed, too seldom for the sweep's few questions
// per setting to be sure of meeting it: drawn here until it comes.
TEST_F(Opposites, ZeroIsDrawnWhereItIsAllowed)
{
    MOppositesGenerator set;
    set.fields = OppositesFields { 0, 1, 1, 0, 0 };
    zvSrand(7352);
    bool zero = false;
    // At one in fifty, the chance of 1,000 draws without a zero is about two in a billion, so a
    // failure here points to the generator and not to bad luck.
    for (int i = 0; i < 1000 && !zero; ++i) {
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        ASSERT_NE(q, nullptr);
        const MMathList question = q->getQuestion();
        const MExpression* shown = question.singleExpression();
        ASSERT_NE(shown, nullptr);
        zero = valueOf(*shown) == 0;
    }
    EXPECT_TRUE(zero) << "zero never drawn in 1,000 questions where it is allowed";
}

// Next to 1 or -1 the numbers a step or two away run out at the line's middle: the five
// choices still keep within three times the number asked about (4 for -(-1) is no slip).
TEST_F(Opposites, FiveChoicesBesideOneStayNearIt)
{
    for (const qint32 complexity : { 0, 1 }) {
        MOppositesGenerator set;
        set.fields = OppositesFields { 0, 0, 0, complexity, 0 }; // ten numbers, -5 to 5 without 0
        set.setMultipleChoice(true);
        zvSrand(4410 + complexity);
        int ones = 0;
        for (int i = 0; i < 300; ++i) {
            std::unique_ptr<MExpQuestion> q(set.makeQuestion());
            ASSERT_NE(q, nullptr);
            // The answer is a copy kept for the whole round, since its expression is read through
            // a pointer. It is 1 or -1 just when the number asked about is, for either complexity.
            const MMathList key = q->choice(q->answerIndex());
            ASSERT_NE(key.singleExpression(), nullptr);
            if (std::fabs(valueOf(*key.singleExpression())) != 1)
                continue;
            ++ones;
            ASSERT_EQ(q->choiceCount(), 5);
            for (int c = 0; c < q->choiceCount(); ++c) {
                const MMathList choice = q->choice(c);
                ASSERT_NE(choice.singleExpression(), nullptr);
                EXPECT_LE(std::fabs(valueOf(*choice.singleExpression())), 3)
                    << "complexity " << complexity << ": " << choice.toInputText().ToQString().toStdString();
            }
        }
        // Guards the loop above, which skips the other answers: if no 1 or -1 ever came, its
        // checks would pass without having run. If the numbers come evenly, about 60 of the 300
        // are expected.
        EXPECT_GT(ones, 10) << "complexity " << complexity;
    }
}

// The question's line and, beside it, the line with its red answer overlay, for each
// complexity on both sizes: a picture for a person, and the answer text clear of the line.
TEST_F(Opposites, AnswerOverlayPicture)
{
    constexpr int kRowHeight = 1400;
    constexpr int kColumnWidth = 10000;
    constexpr double kScale = 1.5;
    // Three rows on the small line, then three on the large one; within each group the complexity
    // goes 0, 1, 2 and the kind of number changes.
    const OppositesFields rows[] = {
        { 0, 0, 0, 0, 1 }, { 0, 0, 4, 1, 1 }, { 0, 0, 7, 2, 1 },
        { 1, 0, 2, 0, 1 }, { 1, 0, 5, 1, 1 }, { 1, 0, 3, 2, 1 },
    };
    // 1440 twips to the inch over 96 * 1.5 = 144 pixels gives 10 twips to a pixel, so the sheet is
    // 2000 pixels wide and, with six rows, 840 high.
    const double twipsPerPixel = 1440.0 / (96 * kScale);
    QImage image(int(2 * kColumnWidth / twipsPerPixel), int(std::size(rows) * kRowHeight / twipsPerPixel),
        QImage::Format_RGB32);
    image.fill(Qt::white);
    MOppositesGenerator set;
    zvSrand(735);
    // Declared outside the drawing block so that the questions, and the figures they own, outlive
    // the context that draws them.
    std::vector<std::unique_ptr<MExpQuestion>> questions;
    {
        MDrawContext context(&image);
        context.setTwipsMapping(0, kScale);
        for (size_t i = 0; i < std::size(rows); ++i) {
            set.fields = rows[i];
            questions.emplace_back(set.makeQuestion());
            MExpQuestion* q = questions.back().get();
            ASSERT_TRUE(q && q->workShape() && q->answerShape()) << i;
            const MIntRect line = q->workShape()->boundingRect(MIntPoint(0, 0));
            auto* text = dynamic_cast<MShape*>(q->answerShape()->elementAt(q->answerShape()->elements.GetCount() - 1));
            ASSERT_NE(text, nullptr);
            // The y axis points up, so text under the line has its top at a smaller y than the
            // line's bottom.
            EXPECT_LT(text->boundingRect(MIntPoint(0, 0)).top, line.bottom) << "row " << i << ": text under the line";
            MShape both;
            both.addShapeCopy(*q->workShape());
            both.addShapeCopy(*q->answerShape());
            // Rows go down the sheet, which means towards negative y: row 0 starts at -200, row 1
            // at -1600, row 5 at -7200.
            const int top = -200 - int(i) * kRowHeight;
            MIntSize size;
            const MIntPoint left(200, top);
            q->workShape()->drawAtTopLeft(&size, &context, &left, 0);
            const MIntPoint right(200 + kColumnWidth, top);
            both.drawAtTopLeft(&size, &context, &right, 0);
            // The size comes from the last drawing, the line with its overlay. It must stay under
            // the row height or it would run into the next row.
            EXPECT_LT(size.cy, kRowHeight) << "row " << i;
        }
        // Drawing is ended before the image is saved, so that the file holds the finished picture.
        context.end();
    }
    EXPECT_TRUE(saveSheet(image, QStringLiteral("opposites-answer-overlay.png")));
}

TEST_F(Opposites, SameNumberSameSignatureAndSetsHoldDistinctQuestions)
{
    MOppositesGenerator set;
    set.fields = { 0, 0, 0, 0, 0 }; // ten numbers, -5 to 5 without 0
    zvSrand(11);
    QHash<QString, QList<qint32>> seen;
    // Collects the signatures under the printed text of their question. With ten texts and as many
    // signatures, no two numbers share one and no number has two.
    collectSignaturesByText(set, 80, seen);
    EXPECT_EQ(seen.size(), 10);
    EXPECT_EQ(distinctSignatureCount(seen), seen.size());
}

// A set that holds some of the ten numbers its options allow: a build that draws one of them
// starts again before it draws any figure, so the set is handed no repeat to refuse; once it
// holds all ten, making a question gives up with null, and asking for a replacement keeps
// the question that was there.
TEST_F(Opposites, RepeatsOfHeldQuestionsAreDrawnAgainBeforeTheirFigures)
{
    MOppositesGenerator set;
    set.fields = { 0, 0, 0, 0, 1 }; // ten numbers, -5 to 5 without 0, plotted
    zvSrand(12);
    for (int i = 0; i < 10; ++i) {
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        ASSERT_NE(q, nullptr) << i;
        // Plotting is switched on so that each question does have a figure, the part that a repeat
        // must not reach.
        ASSERT_TRUE(q->workShape()) << i;
        EXPECT_FALSE(set.isDuplicateQuestion(q.get())) << i;
        ASSERT_EQ(set.acceptQuestion(q.get()), 1) << i;
        // Once accepted, the question belongs to the set, so the unique_ptr has to let go or it
        // would be deleted twice. If the assertion above fails, the test returns with the question
        // still owned here.
        q.release();
    }
    std::unique_ptr<MExpQuestion> more(set.makeQuestion());
    EXPECT_EQ(more, nullptr);
    MExpQuestion* first = set.questionAt(0);
    // The same pointer must come back: the held question is neither deleted nor exchanged when no
    // other can be made.
    EXPECT_EQ(set.regenerateQuestion(first), first);
}

} // namespace
