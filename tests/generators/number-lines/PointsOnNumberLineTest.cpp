/*
 * Checks number-line questions from the settings dialog and the stored record through to the drawn
 * page. Six settings steer the generator, and each brace list gives them in the same order: line
 * size and orientation, zero, positive numbers, kind of number, labels, and question form (0 finds
 * the number at a dot, 1 plots a given number). The helpers at the top restate the expected range
 * and tick step of each line, so the sweep can judge a drawn figure without asking the generator.
 * Tests that make questions fix the random seed first, so a failure can be repeated.
 */
#include "app/options/MQuestionWidget.h"
#include "core/drawing/MDrawContext.h"
#include "core/drawing/MIntRect.h"
#include "core/model/MException.h"
#include "document/MExpQuestion.h"
#include "figures/MLabel.h"
#include "figures/MShape.h"
#include "figures/MSimpleCircle.h"
#include "generators/number-lines/MPointsOnNumberLineGenerator.h"
#include "graphs/MMathList.h"
#include "math/objects/MMathObject.h"
#include "math/tree/MExpression.h"
#include "tests/generators/TopicSweep.h"
#include "tests/generators/TopicTestSupport.h"
#include "tests/generators/rational-numbers/CoordinatePlaneTestSupport.h"
#include "tests/generators/rational-numbers/QuestionReading.h"
#include "tests/support/TestSupport.h"
#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <cmath>
#include <gtest/gtest.h>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace points_on_number_line_test {

using namespace zvtest;

namespace {

// Adds nothing to the shared topic fixture; it gives these tests a suite name of their own.
class PointsOnNumberLine : public TopicTest
{
};

QRadioButton* radioOf(QWidget* d, const char* name) { return widget<QRadioButton>(d, name); }
QCheckBox* checkOf(QWidget* d, const char* name) { return widget<QCheckBox>(d, name); }

// Compares raw bytes, so a setting added to the struct later is covered without a change here.
// Padding bytes would count as well, so the struct has to stay free of them for equal settings to
// compare equal.
bool sameFields(const PointsOnNumberLineFields& a, const PointsOnNumberLineFields& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// What a line of that kind and size runs to and steps by, as the worksheets draw them.
int rangeOf(int numbers) { return numbers == 1 ? 10 : numbers == 2 ? 20 : numbers == 3 ? 50 : 5; }
// The spacing depends on the kind of number and on the line size, where 1 is the large line and
// the other sizes count as small. Kind 3 runs to 50, so it steps by 5 on a large line and by 10 on
// a small one. Kinds from 4 up run to 5 and step by 1 on either.
int stepOf(int numbers, int size)
{
    const int range = rangeOf(numbers);
    if (size == 1)
        return range == 50 ? 5 : range == 20 ? 2 : 1;
    return range == 50 ? 10 : range == 20 ? 5 : range == 10 ? 2 : 1;
}

// A NaN on either side makes this false. The sweep relies on that: a figure without a readable dot
// fails the comparison instead of slipping through.
bool near(double a, double b, double tolerance = 1e-9) { return std::fabs(a - b) <= tolerance; }
// Tells whether x is a multiple of 1/times: 2.75 times 4 is 11, so it counts as quarters, while
// 2.75 times 3 is 8.25 and is not thirds. The slack is wider than the default because multiplying
// also scales the rounding error of x.
bool whole(double x, int times) { return near(x * times, std::round(x * times), 1e-6); }

TEST_F(PointsOnNumberLine, DialogShowsSettingsAndLabelsNearZeroTurnZeroOff)
{
    MPointsOnNumberLineGenerator set;
    MPointsOnNumberLineOptions* d = set.dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Numbers on a Number Line"));
    EXPECT_EQ(d->width(), 972);
    EXPECT_GE(d->height(), 656);
    // Before the first load both boxes are unchecked; the defaults then check "Allow positive numbers".
    EXPECT_FALSE(checkOf(d, "checkBoxAllowPositiveNumbers")->isChecked());
    showAndExpose(d);
    EXPECT_TRUE(checkOf(d, "checkBoxAllowPositiveNumbers")->isChecked());
    EXPECT_FALSE(checkOf(d, "checkBoxAllowZero")->isChecked());
    EXPECT_TRUE(radioOf(d, "radioButtonLargeHorizontal")->isChecked());
    EXPECT_TRUE(radioOf(d, "radioButtonNumbersInteger2")->isChecked());
    EXPECT_TRUE(radioOf(d, "radioButtonLabelAll")->isChecked());
    EXPECT_TRUE(radioOf(d, "radioButtonComplexityFindNumber")->isChecked());
    d->hide();

    // Small vertical line, zero allowed, no positives, kind 6, all labels, plot form. Apart from
    // the label setting, these differ from the defaults checked above, so a control that failed to
    // load would show.
    set.fields = { 2, 1, 0, 6, 0, 1 };
    set.optionsToDialog();
    showAndExpose(d);
    EXPECT_TRUE(radioOf(d, "radioButtonSmallVertical")->isChecked());
    EXPECT_TRUE(checkOf(d, "checkBoxAllowZero")->isChecked());
    EXPECT_FALSE(checkOf(d, "checkBoxAllowPositiveNumbers")->isChecked());
    EXPECT_TRUE(radioOf(d, "radioButtonNumbersDecimal")->isChecked()) << "index 6 sits in the second column";
    EXPECT_TRUE(radioOf(d, "radioButtonComplexityPlotOnNumberLine")->isChecked());

    // Labels near 0 only: zero is cleared and locked at once; all labels unlock it, still clear.
    clickIndicator(radioOf(d, "radioButtonLabelAFew"));
    EXPECT_FALSE(checkOf(d, "checkBoxAllowZero")->isChecked());
    EXPECT_FALSE(checkOf(d, "checkBoxAllowZero")->isEnabled());
    // The dialog's own fields follow each click at once, before anything is copied back to the
    // generator.
    EXPECT_EQ(d->fields.allowZero, 0);
    EXPECT_EQ(d->fields.labels, 1);
    clickIndicator(radioOf(d, "radioButtonLabelAll"));
    EXPECT_TRUE(checkOf(d, "checkBoxAllowZero")->isEnabled());
    EXPECT_FALSE(checkOf(d, "checkBoxAllowZero")->isChecked());
    clickIndicator(radioOf(d, "radioButtonNumbersFractionsHard"));
    EXPECT_EQ(d->fields.numbers, 5);

    struct Preset
    {
        const char* button;
        PointsOnNumberLineFields expected;
    };
    // The order matters, since each preset starts from what the last one left. The first must turn
    // positives on and move kind 5 to 7, the second moves 7 to 1, and the third changes only the
    // form from plot to find.
    for (const Preset& p : { Preset { "hard", { 2, 0, 1, 7, 0, 1 } }, Preset { "medium", { 2, 0, 1, 1, 0, 1 } },
             Preset { "easy", { 2, 0, 1, 1, 0, 0 } } }) {
        // The preset clears zero and labels near 0 alike.
        clickIndicator(radioOf(d, "radioButtonLabelAFew"));
        QTest::mouseClick(widget<QPushButton>(d, p.button), Qt::LeftButton);
        EXPECT_TRUE(sameFields(d->fields, p.expected)) << p.button;
    }
    EXPECT_TRUE(radioOf(d, "radioButtonSmallVertical")->isChecked()) << "no preset touches the line";
    EXPECT_TRUE(checkOf(d, "checkBoxAllowZero")->isEnabled());
    EXPECT_TRUE(waitForSamplesOf(d));

    // The generator's copy is checked only after this call, which brings over what the last preset
    // left in the dialog.
    set.optionsFromDialog();
    EXPECT_TRUE(sameFields(set.fields, { 2, 0, 1, 1, 0, 0 }));
}

TEST_F(PointsOnNumberLine, StoredRecordGoldenRoundTripNewerCutAndClamped)
{
    MPointsOnNumberLineGenerator set;
    set.setMultipleChoice(true);
    set.fields = { 2, 1, 0, 5, 0, 1 };
    // The last six values are the settings in field order, with zero and positives stored as
    // single bytes and the rest as 32-bit integers, 26 bytes in the whole tail. The literal pins
    // the layout, so reordering or resizing a field fails here even if saving and loading still
    // agree with each other.
    const QByteArray tail = Bytes().i32(1).i32(1).i32(2).u8(1).u8(0).i32(5).i32(0).i32(1);
    MPointsOnNumberLineGenerator back;
    const QByteArray record = storedRoundTrip(set, tail, back);
    // The cases below are built by altering this record, so there is no point in going on without
    // it.
    ASSERT_FALSE(record.isEmpty());
    EXPECT_TRUE(sameFields(back.fields, set.fields));

    // Out of range, and zero asked for on a line labelled near 0 only.
    MPointsOnNumberLineGenerator clamped;
    // The new tail has the same length as the old one, so only values change. Size 9 comes back as
    // 2, kind -4 as 0, labels 3 as 1 and form 8 as 1. Zero is valid by itself but is dropped
    // because the labels end up as 1, so that rule has to see the labels after they are brought
    // into range.
    loadSet(clamped, withTail(record, tail.size(), Bytes().i32(1).i32(7).i32(9).u8(1).u8(1).i32(-4).i32(3).i32(8)));
    EXPECT_TRUE(sameFields(clamped.fields, { 2, 0, 1, 0, 1, 1 }));
    EXPECT_EQ(clamped.answerType(), 1);
    // The repaired settings must also be usable: integers from -5 to 5 with -1, 0 and 1 labelled
    // still leave 2 to 5 on both sides to draw from.
    zvSrand(3);
    for (int i = 0; i < 20; ++i) {
        std::unique_ptr<MExpQuestion> q(clamped.makeQuestion());
        ASSERT_NE(q, nullptr);
    }

    expectNewerAndCutRecordsRefused<MPointsOnNumberLineGenerator>(record, tail);
}

TEST_F(PointsOnNumberLine, DirectionsFollowTheFormAndTheKind)
{
    MPointsOnNumberLineGenerator set;
    struct Case
    {
        int complexity;
        int numbers;
        const char* description;
        const char* directions;
    };
    const Case cases[] = {
        { 1, 5, "Plotting Numbers on a Number Line",
            "For each problem, represent the number by plotting a point on the number line." },
        { 0, 4, "Finding Numbers on a Number Line",
            "For each problem, estimate the number that is represented by the point on the number line.  Express your "
            "answer as an improper fraction." },
        { 0, 7, "Finding Numbers on a Number Line",
            "For each problem, estimate the number that is represented by the point on the number line.  Express your "
            "answer as a decimal to the nearest tenth." },
        { 0, 3, "Finding Numbers on a Number Line",
            "For each problem, find the number that is represented by the point on the number line." },
    };
    for (const Case& c : cases) {
        set.fields.complexity = c.complexity;
        set.fields.numbers = c.numbers;
        // The texts are derived from the fields, so both fields are set before this call and it is
        // repeated for each case.
        set.setDirections();
        EXPECT_STREQ(set.getDescription().data(), c.description);
        EXPECT_STREQ(set.directions().data(), c.directions);
    }
}

TEST_F(PointsOnNumberLine, NumbersAvoidTheLabelledTicksAndTheCapEndsHopelessDraws)
{
    // A small line from -10 to 10 steps by 2; labelled near 0 only, the numbers are the other ticks.
    zvSrand(11);
    for (const bool positive : { false, true }) {
        QSet<int> seen;
        for (int i = 0; i < 600; ++i) {
            MExpression x;
            // Step 2 with five ticks a side gives the line from -10 to 10. With labels near 0, the
            // ticks -2, 0 and 2 are out, which leaves four candidates on each side.
            ASSERT_TRUE(MPointsOnNumberLineGenerator::makeNumber(2, 5, false, positive, 1, 1, x));
            seen.insert(static_cast<int>(std::lround(valueOf(x))));
        }
        QSet<int> expected { -10, -8, -6, -4 };
        if (positive)
            expected += { 4, 6, 8, 10 };
        // Equality checks both directions: no labelled tick or unwanted sign was drawn, and each
        // permitted tick did turn up in the 600 draws.
        EXPECT_EQ(seen, expected) << "positive " << positive;
    }
    // One tick per side, and that tick keeps its label: nothing can be drawn.
    MExpression x;
    // Zero and positives are off, so -1 is the only candidate, and it is labelled. The call has to
    // give up and return false rather than keep drawing.
    EXPECT_FALSE(MPointsOnNumberLineGenerator::makeNumber(1, 1, false, false, 0, 1, x));
}

// Each answer is read back from what the question shows: the dot's place on the line for
// find questions, the given number and the answer figure's dot for plot questions. The
// number is of the kind, range and sign the settings ask for; the labels and the answer
// overlay are as asked; each wrong choice is the opposite or far from the answer and from 0.
TEST_F(PointsOnNumberLine, SweepAnswersAreTheNumbersAtTheDots)
{
    MPointsOnNumberLineGenerator set;
    const auto combos = sampleSettings(kPointsOnNumberLineTable, 24, 733);
    // The callback returns an empty string when a question passes and a short reason when it does
    // not. Its checks run in order, and later ones lean on what earlier ones established.
    sweepQuestions<MPointsOnNumberLineGenerator, PointsOnNumberLineFields>(set, combos, 7331,
        [](const PointsOnNumberLineFields& f, MExpQuestion& q) -> QString {
            const int range = rangeOf(f.numbers);
            const int step = stepOf(f.numbers, f.sizeAndOrientation);
            MShape* work = q.workShape();
            MShape* overlay = q.answerShape();
            if (!work || !overlay)
                return QStringLiteral("no work or answer figure");
            // The first entry is fixed for this topic and the last one checked is the form plus
            // one, so find and plot questions on the same number stay apart. Entry 1 is not pinned
            // here.
            const auto sig = q.signature();
            if (sig[0] != 733 || sig[2] != 0 || sig[3] != 0 || sig[4] != 0 || sig[5] != 0 || sig[6] != f.complexity + 1)
                return QStringLiteral("signature");

            // Where a wrong choice's number is read from.
            const auto choiceValue = [&](int i) {
                // Find questions offer written numbers, plot questions offer whole figures whose
                // dot has to be measured. Both give a plain number, so the later checks need not
                // care about the form. A choice without a figure gives NaN.
                if (f.complexity == 0)
                    return itemValue(q.choice(i).itemAt(0));
                MShape* figure = firstFigure(q.choice(i));
                return figure ? dotValue(*figure, 1, range) : NAN;
            };
            const MExpression* answer = nullptr;
            double x = NAN;
            if (f.complexity == 0) {
                if (!q.getQuestion().isEmpty())
                    return QStringLiteral("a find question shows only the line");
                answer = q.choice(q.answerIndex()).singleExpression();
                if (!answer)
                    return QStringLiteral("no number as the answer");
                x = valueOf(*answer);
                const double dot = dotValue(*work, 1, range);
                // The dot is measured from the drawing, hence the looser tolerance. It is still
                // well below the closest spacing in use: tenths lie 0.1 apart, and a third and a
                // quarter differ by about 0.083.
                if (!near(dot, x, 0.02))
                    return QStringLiteral("dot at %1, answer %2").arg(dot).arg(x);
                // Whole values are exempt because zero may be written without a decimal point. A
                // nonzero whole number is refused further down for these kinds.
                if (f.numbers >= 6 && !whole(x, 1) && !answer->isDecimalConstant())
                    return QStringLiteral("decimal answer expected");
                if ((f.numbers == 4 || f.numbers == 5) && answer->isDecimalConstant())
                    return QStringLiteral("fraction answer expected");
            } else {
                const MMathList shown = q.getQuestion();
                const MExpression* given = shown.singleExpression();
                if (!given)
                    return QStringLiteral("no number given");
                x = valueOf(*given);
                // Here a number is the failure: a dot on the work line would give the answer away.
                if (!std::isnan(dotValue(*work, 1, range)))
                    return QStringLiteral("the work line already has the dot");
                const double dot = choiceValue(q.answerIndex());
                if (!near(dot, x, 0.02))
                    return QStringLiteral("answer dot at %1 for %2").arg(dot).arg(x);
                // The cast gives null both when no such element is found and when it is another
                // kind of shape, so one test covers both. The colour comparison includes the alpha
                // of 128.
                auto* circle = dynamic_cast<MSimpleCircle*>(MShape::findElement(overlay, CString("Closed Circle"), 0));
                if (!circle || circle->style.color != QColor(255, 0, 0, 128))
                    return QStringLiteral("the overlay lacks the red, half-transparent dot");
            }

            if (f.numbers <= 3) {
                // On a small line to 50 the step is 10, so 30 passes as 3 steps and 35 fails at
                // 3.5.
                if (!whole(x / step, 1) || std::fabs(x) > range + 1e-9)
                    return QStringLiteral("%1 is not a tick of the line").arg(x);
            } else {
                // Tenths are tested as multiples of 1/10, thirds and quarters together as
                // multiples of 1/12, and the remaining kinds as halves.
                const int parts = f.numbers == 7 ? 10 : f.numbers == 5 ? 12 : 2;
                // These kinds must not yield a plain integer other than zero, and stay inside the
                // ends of the line: 4.9 is the largest tenth below 5.
                if (std::fabs(x) > 4.9 + 1e-9 || !whole(x, parts) || (whole(x, 1) && x != 0))
                    return QStringLiteral("%1 is not of the kind").arg(x);
                // Twelfths alone would be too generous: 5/12 passes the check above but is neither
                // a third nor a quarter.
                if (f.numbers == 5 && !whole(x, 3) && !whole(x, 4))
                    return QStringLiteral("%1 is neither thirds nor quarters").arg(x);
            }
            if (!f.allowPositiveNumbers && x > 0)
                return QStringLiteral("positive number %1").arg(x);
            if (!f.allowZero && x == 0)
                return QStringLiteral("zero");

            // Labels: all ticks, or only the three near 0 with the others in the red overlay.
            for (int t = -range; t <= range; t += step) {
                const bool shown = std::abs(t) <= step || f.labels == 0;
                // Each tick is labelled in exactly one of the two figures, so work and overlay
                // together give a full line without printing a label twice. With all labels on,
                // the overlay must therefore hold none.
                if (tickLabelled(*work, t) != shown || tickLabelled(*overlay, t) == shown)
                    return QStringLiteral("label of tick %1").arg(t);
                if (f.complexity == 1) {
                    // The pointer cannot be null here: without a figure the answer's dot would
                    // have read as NaN and failed the comparison above.
                    MShape* right = firstFigure(q.choice(q.answerIndex()));
                    if (tickLabelled(*right, t) != shown)
                        return QStringLiteral("answer figure label of tick %1").arg(t);
                }
            }
            // This covers the stretch between the labels as well as the ticks themselves: with
            // step 1, a half at 0.5 is refused just like 1.
            if (f.labels == 1 && std::fabs(x) <= step)
                return QStringLiteral("%1 sits at a labelled tick").arg(x);
            for (MLabel* label : overlay->labelList()) {
                // Comparing rgb() leaves the alpha out, so a label may be opaque or translucent as
                // long as it is red.
                if (label->style.color.rgb() != QColor(255, 0, 0).rgb())
                    return QStringLiteral("an overlay label is not red");
            }

            const int count = q.choiceCount();
            const QString distinct = choicesDistinct(q, count);
            if (!distinct.isEmpty())
                return distinct;
            for (int i = 0; i < count; ++i) {
                if (i == q.answerIndex())
                    continue;
                const double w = choiceValue(i);
                // Must come before the distance checks. Comparisons with NaN are false, so an
                // unreadable choice would otherwise pass as far enough away.
                if (std::isnan(w))
                    return QStringLiteral("choice %1 shows no number").arg(i);
                const bool opposite = near(w, -x, 0.02);
                // For an answer of 1.5, the choice -1.5 passes as the opposite, 2.5 passes at a
                // distance of 1, and 2 fails at 0.5. The 0.02 taken off both limits allows for
                // values measured from a figure.
                if (!opposite && (std::fabs(w - x) < 0.6 - 0.02 || std::fabs(w) < 0.2 - 0.02))
                    return QStringLiteral("wrong choice %1 too near %2 or 0").arg(w).arg(x);
                if (f.complexity == 0 && f.numbers >= 6 && !whole(w, 1)
                    && !q.choice(i).singleExpression()->isDecimalConstant())
                    return QStringLiteral("wrong choice %1 not written as a decimal").arg(w);
            }
            return {};
        });
}

// Without positive numbers the opposite is still offered in most questions, and now and then
// a positive number that is not the opposite.
TEST_F(PointsOnNumberLine, WithoutPositivesChoicesStillOfferTheOpposite)
{
    MPointsOnNumberLineGenerator set;
    // Large line to 20 with negative integers only, all labels, find form. The choices are written
    // numbers, so the exact default tolerance is enough below.
    set.fields = { 1, 0, 0, 2, 0, 0 };
    set.setAnswerType(1);
    zvSrand(21);
    int withOpposite = 0;
    int otherPositive = 0;
    constexpr int kQuestions = 200;
    for (int n = 0; n < kQuestions; ++n) {
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        ASSERT_NE(q, nullptr);
        const double x = valueOf(*q->choice(q->answerIndex()).singleExpression());
        ASSERT_LE(x, 0);
        for (int i = 0; i < q->choiceCount(); ++i) {
            const double w = itemValue(q->choice(i).itemAt(0));
            // With an answer of -14, a wrong choice of 14 counts as the opposite, 8 counts as
            // another positive, and -6 counts as neither.
            if (i != q->answerIndex() && w > 0)
                (near(w, -x) ? withOpposite : otherPositive) += 1;
        }
    }
    // The bounds are loose on purpose of chance: the opposite in more than half of the 200
    // questions, other positives present but rarer.
    EXPECT_GT(withOpposite, kQuestions / 2);
    EXPECT_GT(otherPositive, 0);
    EXPECT_LT(otherPositive, withOpposite);
}

TEST_F(PointsOnNumberLine, SameNumberSameSignatureAndSetsHoldDistinctQuestions)
{
    // Integers -5 to 5 without 0 or positives: five numbers, each a question of its own.
    MPointsOnNumberLineGenerator set;
    // The plot form matters: its text shows the number, so questions can be grouped by text. A
    // find question has no text to tell it apart.
    set.fields = { 0, 0, 0, 0, 0, 1 };
    zvSrand(7);
    QHash<QString, QList<qint32>> seen;
    collectSignaturesByText(set, 40, seen);
    EXPECT_EQ(seen.size(), 5);
    // Asks for more questions than there are numbers, so filling has to stop at five instead of
    // repeating one or looping on.
    fillSet(set, 8);
    EXPECT_EQ(set.questionCount(), 5) << "a set holds each number once";
}

// Free-response questions of each kind and line, drawn as on the sheet (150 dpi): the answer
// overlay (red labels, the red dot) shows only with the answers; without them no red ink.
TEST_F(PointsOnNumberLine, SheetShowsTheRedOverlayOnlyWithTheAnswers)
{
    const PointsOnNumberLineFields kinds[] = {
        { 1, 0, 1, 2, 1, 0 }, // find, large line, labels near 0 only
        { 0, 0, 1, 4, 0, 0 }, // find halves, small line
        { 1, 0, 0, 7, 1, 1 }, // plot tenths, labels near 0 only
        { 2, 1, 1, 5, 0, 1 }, // plot thirds or quarters on the upright line
    };
    const auto redPixels = [](const QImage& image) {
        int red = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // White paper fails on green and blue, black ink fails on red, so neither is
                // counted; opaque red is.
                red += c.red() > 150 && c.green() < 120 && c.blue() < 120;
            }
        }
        return red;
    };
    zvSrand(5);
    // The seed is set once, before both passes, so the second pass draws further questions. The
    // two sheets need not show the same numbers.
    for (const int revealed : { 0, 1 }) {
        const double scale = 150.0 / 96.0;
        QImage image(1400, 1200, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        {
            MDrawContext dc(&image);
            dc.setTwipsMapping(0, scale);
            int y = -300;
            for (const PointsOnNumberLineFields& f : kinds) {
                MPointsOnNumberLineGenerator set;
                set.fields = f;
                std::unique_ptr<MExpQuestion> q(set.makeQuestion());
                ASSERT_NE(q, nullptr);
                q->setAnswersRevealed(revealed);
                MIntSize size;
                q->printQuestion(size, dc, MIntPoint(300, y), false, true, false);
                // In this mapping y grows upwards, so moving down the page means subtracting. A
                // question 2000 units high printed at -300 puts the next one at -2700.
                y -= size.cy + 400;
            }
            // Drawing is finished and the context closed before the pixels are counted or the
            // image is saved.
            dc.end();
        }
        if (revealed) {
            EXPECT_GT(redPixels(image), 200);
            EXPECT_TRUE(saveSheet(image, QStringLiteral("points-on-number-line-answers.png")));
        } else {
            EXPECT_EQ(redPixels(image), 0);
            EXPECT_TRUE(saveSheet(image, QStringLiteral("points-on-number-line-questions.png")));
        }
    }
}

// The options preview draws a sample as a page does: a find question has no text of its own,
// only its line with the dot, and both must show.
TEST_F(PointsOnNumberLine, PreviewSampleShowsTheLineAndItsDot)
{
    MPointsOnNumberLineGenerator set;
    set.fields.complexity = 0;
    zvSrand(5);
    std::unique_ptr<MExpQuestion> q(set.makeQuestion());
    ASSERT_NE(q, nullptr);
    MQuestionWidget preview;
    // The preview gets a plain pointer. The question is declared first, so it outlives the
    // preview.
    preview.setQuestion(q.get());
    // The size hint is read after the question is set, so that it can take the question into
    // account.
    preview.resize(preview.sizeHint());
    const QImage image = preview.grab().toImage();
    int blue = 0;
    int dark = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Demands a clear lead of blue over red, which white, grey and black do not have. Pure
            // blue has a lightness of 127, so the dot is not counted as dark as well, and each
            // count stands for its own part of the drawing.
            blue += c.blue() > c.red() + 60 ? 1 : 0;
            dark += c.lightness() < 80 ? 1 : 0;
        }
    }
    EXPECT_GT(blue, 20) << "the dot";
    EXPECT_GT(dark, 200) << "the line and its tick labels";
}

} // namespace

} // namespace points_on_number_line_test
