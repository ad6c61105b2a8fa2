/*
 * Tests the absolute value question generator from its settings dialog down to the questions it
 * makes. Settings go from the generator's fields to the dialog and back, and into a stored record
 * that has to survive a round trip and have out-of-range values clamped. A sweep over sampled
 * settings reads the number out of each question and works out the magnitude without asking the
 * generator. Field lists in braces go by position: line size, positives allowed, zero allowed,
 * kind of number, complexity.
 */
#include "core/model/MException.h"
#include "figures/MShape.h"
#include "generators/rational-numbers/MAbsoluteValueGenerator.h"
#include "graphs/MMathList.h"
#include "math/objects/MMathObject.h"
#include "math/tree/MExpression.h"
#include "tests/generators/TopicSweep.h"
#include "tests/generators/TopicTestSupport.h"
#include "tests/generators/rational-numbers/QuestionReading.h"
#include "tests/support/TestSupport.h"
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <cmath>
#include <gtest/gtest.h>

using namespace zvtest;

namespace {

class AbsoluteValue : public TopicTest
{
};

TEST_F(AbsoluteValue, DialogShowsItsSettingsAndPresetsKeepTheLineSize)
{
    MAbsoluteValueGenerator set;
    MAbsoluteValueOptions* d = set.dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Absolute Values"));
    // The first size, or the least the layout needs.
    EXPECT_EQ(d->width(), 972);
    EXPECT_GE(d->height(), 588);
    set.fields = { 1, 0, 1, 6, 1 };
    set.optionsToDialog();
    showAndExpose(d);
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonLargeHorizontal")->isChecked());
    EXPECT_FALSE(d->findChild<QCheckBox*>(QStringLiteral("checkBoxAllowPositive"))->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonNumbersDecimal")->isChecked()) << "index 6 sits in the second column";
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonComplexity2")->isChecked());

    // Questions without a line disable its size, which keeps its value.
    clickIndicator(widget<QRadioButton>(d, "radioButtonComplexity3"));
    EXPECT_FALSE(widget<QRadioButton>(d, "radioButtonLargeHorizontal")->isEnabled());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonLargeHorizontal")->isChecked());
    clickIndicator(widget<QRadioButton>(d, "radioButtonComplexity1"));
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonSmallHorizontal")->isEnabled());
    clickIndicator(widget<QRadioButton>(d, "radioButtonNumbersFractionsHard"));
    EXPECT_EQ(d->fields.numbers, 5);

    struct Preset
    {
        const char* button;
        AbsoluteValueFields expected;
    };
    // The order matters after the loop: easy runs last and leaves numbers at 1 and complexity at
    // 0, which the later lines expect. The leading 1 in each row is the line size set at the
    // start, not something the preset writes.
    for (const Preset& p : { Preset { "hard", { 1, 1, 1, 3, 3 } }, Preset { "medium", { 1, 1, 1, 1, 1 } },
             Preset { "easy", { 1, 1, 1, 1, 0 } } }) {
        QTest::mouseClick(d->findChild<QPushButton*>(QLatin1String(p.button)), Qt::LeftButton);
        EXPECT_EQ(std::memcmp(&d->fields, &p.expected, sizeof p.expected), 0) << p.button;
    }
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonNumbersInteger2")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonLargeHorizontal")->isChecked()) << "no preset touches the line size";
    EXPECT_TRUE(waitForSamplesOf(d));

    set.optionsFromDialog();
    EXPECT_EQ(set.fields.complexity, 0);
    EXPECT_EQ(set.fields.numbers, 1);
}

TEST_F(AbsoluteValue, StoredRecordGoldenRoundTripNewerAndClamped)
{
    MAbsoluteValueGenerator set;
    set.setMultipleChoice(true);
    set.fields = { 1, 0, 1, 7, 2 };
    // The expected end of the record is a leading 1, the multiple choice flag, then the five
    // fields in struct order. The two permissions take one byte each and the other fields four, so
    // reordering or resizing a stored field fails here.
    const QByteArray tail = Bytes().i32(1).i32(1).i32(1).u8(0).u8(1).i32(7).i32(2);
    const QByteArray record = storedRoundTrip(set, tail);
    ASSERT_FALSE(record.isEmpty());

    MAbsoluteValueGenerator clamped;
    // Bad values come back as the nearest allowed one: size 5 becomes 1, the permission byte 2
    // becomes 1, numbers 12 becomes 7 and complexity -1 becomes 0.
    loadSet(clamped, withTail(record, tail.size(), Bytes().i32(1).i32(0).i32(5).u8(2).u8(0).i32(12).i32(-1)));
    EXPECT_EQ(clamped.fields.sizeAndOrientation, 1);
    EXPECT_EQ(clamped.fields.allowPositiveNumbers, 1);
    EXPECT_EQ(clamped.fields.numbers, 7);
    EXPECT_EQ(clamped.fields.complexity, 0);

    expectNewerAndCutRecordsRefused<MAbsoluteValueGenerator>(record, tail);
}

TEST_F(AbsoluteValue, DirectionsFollowTheFormAndTheKind)
{
    MAbsoluteValueGenerator set;
    struct Case
    {
        int complexity;
        int numbers;
        const char* directions;
    };
    const Case cases[] = {
        { 0, 1, "How far is point [A] from 0?" },
        { 0, 4, "Estimate how far point [A] is from 0.  Express your answer as an improper fraction." },
        { 1, 7, "Estimate the absolute value of point [A].  Express your answer as a decimal to the nearest tenth." },
        { 1, 3, "What is the absolute value of point [A]?" },
        { 2, 5, "Find the absolute value of each number." },
        { 3, 0, "Find the value of each expression." },
    };
    // One set serves the whole table, so setDirections has to run after the fields change.
    // Complexity picks the main sentence; number kinds 4 and 7 add how to write an estimate, while
    // kind 5 adds nothing at complexity 2, where nothing is estimated.
    for (const Case& c : cases) {
        set.fields.complexity = c.complexity;
        set.fields.numbers = c.numbers;
        set.setDirections();
        EXPECT_EQ(set.directions().ToQString(), QLatin1String(c.directions));
        EXPECT_EQ(set.getDescription().ToQString(), QStringLiteral("Absolute Values"));
    }
}

// Each answer is the magnitude of the number the question shows (read from the dot's place
// on the line, or from the text), of the kind and in the range the settings ask for; no
// wrong choice has the answer's value.
TEST_F(AbsoluteValue, SweepAnswersAreTheMagnitudesOfTheNumbersShown)
{
    MAbsoluteValueGenerator set;
    const auto combos = sampleSettings(kAbsoluteValueTable, 16, 41);
    sweepQuestions<MAbsoluteValueGenerator, AbsoluteValueFields>(set, combos, 4101,
        [](const AbsoluteValueFields& f, MExpQuestion& q) -> QString {
            // The largest magnitude for the kind of number: 10, 20 and 50 for kinds 1, 2 and 3,
            // and 5 for kind 0 and for fractions and decimals. dotValue needs the same figure to
            // read the dot.
            const int range = f.numbers == 1 ? 10 : f.numbers == 2 ? 20 : f.numbers == 3 ? 50 : 5;
            const MMathList shown = q.getQuestion();
            double x = NAN;
            if (f.complexity <= 1) {
                MShape* figure = firstFigure(shown);
                if (!figure)
                    return QStringLiteral("no number line");
                x = dotValue(*figure, 1, range);
                if (dotLetter(*figure, 1) != QStringLiteral("A"))
                    return QStringLiteral("the dot is labelled \"%1\", not A").arg(dotLetter(*figure, 1));
            } else {
                const MExpression* e = shown.singleExpression();
                if (!e)
                    return QStringLiteral("no expression");
                if (f.complexity == 3 && e->kind != MExpression::Abs)
                    return QStringLiteral("not written in bars");
                // The bars come off before reading, because the value of the whole expression
                // would hide the sign. For |-4| this gives -4, so the check against positives sees
                // a negative number.
                x = valueOf(f.complexity == 3 ? *e->childAt(0) : *e);
            }
            if (std::isnan(x))
                return QStringLiteral("no number");
            if (std::fabs(x) > range + 1e-6)
                return QStringLiteral("%1 outside the range").arg(x);
            if (!f.allowPositiveNumbers && x > 1e-9)
                return QStringLiteral("positive number %1").arg(x);
            if (!f.allowZero && std::fabs(x) < 1e-9)
                return QStringLiteral("zero");
            const bool whole = std::fabs(x - std::round(x)) < 1e-6;
            if (f.numbers <= 3 && !whole)
                return QStringLiteral("%1 is not whole").arg(x);
            // Zero is whole but may turn up among fractions and decimals when it is allowed, so it
            // passes here while 2 would not. The !whole conditions below excuse zero from the
            // checks on the answer's form for the same reason.
            if (f.numbers >= 4 && whole && std::fabs(x) > 1e-9)
                return QStringLiteral("%1 is whole").arg(x);
            const MMathList& answer = q.choice(q.answerIndex());
            const MExpression* a = answer.singleExpression();
            if (!a || std::fabs(valueOf(*a) - std::fabs(x)) > 1e-6)
                return QStringLiteral("answer is not |%1|").arg(x);
            if (f.numbers >= 6 && !whole && !a->isDecimalConstant())
                return QStringLiteral("decimal answer expected");
            if ((f.numbers == 4 || f.numbers == 5) && !whole && a->isDecimalConstant())
                return QStringLiteral("fraction answer expected");
            const int count = q.choiceCount();
            const QString distinct = choicesDistinct(q, count);
            if (!distinct.isEmpty())
                return distinct;
            for (int i = 0; i < count; ++i) {
                // The number itself may be a wrong choice: for -3 the choice -3 passes, since its
                // value is not 3, while 3 written in another way is refused.
                if (i != q.answerIndex() && std::fabs(itemValue(q.choice(i).itemAt(0)) - std::fabs(x)) < 1e-9)
                    return QStringLiteral("wrong choice %1 has the answer's value").arg(i);
            }
            return {};
        });
}

TEST_F(AbsoluteValue, SameNumberSameSignatureAndSetsHoldDistinctQuestions)
{
    MAbsoluteValueGenerator set;
    set.fields = { 0, 1, 0, 0, 2 }; // ten numbers, -5 to 5 without 0
    zvSrand(7);
    QHash<QString, QList<qint32>> seen;
    collectSignaturesByText(set, 60, seen);
    EXPECT_EQ(seen.size(), 10);
    // Ten texts must give ten signatures: two numbers sharing one would lower the count, and one
    // number drawn with differing signatures would raise it. The fixed seed keeps the 60 draws the
    // same on each run.
    EXPECT_EQ(distinctSignatureCount(seen), seen.size());
}

} // namespace
