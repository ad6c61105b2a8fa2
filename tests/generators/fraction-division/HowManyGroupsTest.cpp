/*
 * Tests the topic that asks how many groups a total makes, from its dialog and stored record to
 * the questions it builds. The dialog edits its own copy of the fields: optionsToDialog fills it
 * and optionsFromDialog brings it back to the generator. The sweep hands each generated question
 * to howManyGroupsCheck, which works the answer out again from the numbers in the question text
 * and returns a description of the first fault, or an empty string. The remaining tests cover
 * directions, signatures, spacing, impossible kinds and the multiple-choice answers.
 */
#include "core/model/MException.h"
#include "generators/fraction-division/MFractionDivisionHowManyGroupsGenerator.h"
#include "graphs/MMathList.h"
#include "tests/generators/TopicSweep.h"
#include "tests/generators/TopicTestSupport.h"
#include "tests/generators/fraction-division/FractionDivisionWordChecks.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QElapsedTimer>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <cstring>
#include <gtest/gtest.h>

using namespace zvtest;

namespace {

// Adds nothing to TopicTest; the name of its own groups these tests in the test report.
class HowManyGroups : public TopicTest
{
};

using HowManyGroupsFields = FractionDivisionWordFields;

// Compares the bytes, so a newly added field is covered without a change here. This needs the
// struct to stay plain data without gaps between its fields.
bool howManyGroupsSame(const HowManyGroupsFields& a, const HowManyGroupsFields& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

QRadioButton* howManyGroupsRadio(QWidget* d, const char* name)
{
    return widget<QRadioButton>(d, name);
}

TEST_F(HowManyGroups, DialogKeepsItsKindsConsistentAndPresetsSetThem)
{
    MFractionDivisionHowManyGroupsGenerator set;
    MFractionDivisionHowManyGroupsOptions* d = set.dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("How Many Groups/Times?"));
    EXPECT_GE(d->width(), 972);
    EXPECT_GE(d->height(), 635);
    // Values other than the dialog's first choices, so that the checks below show that
    // optionsToDialog really carried them over.
    set.fields.representation = 2;
    set.fields.provide = 2;
    set.fields.fractionForm = 1;
    set.optionsToDialog();
    showAndExpose(d);
    EXPECT_TRUE(howManyGroupsRadio(d, "radioButtonWordingWordProblems")->isChecked());
    EXPECT_TRUE(howManyGroupsRadio(d, "radioButtonRepresentNumberLine")->isChecked());
    EXPECT_TRUE(howManyGroupsRadio(d, "radioButtonProvideFullRepresentation")->isChecked());
    EXPECT_TRUE(howManyGroupsRadio(d, "radioButtonFractionsImproper")->isChecked());
    EXPECT_FALSE(widget<QCheckBox>(d, "checkBoxAllowCommonDenominators")->isEnabled()) << "all kinds whole";

    // A fractional total of whole amounts is a fractional number of groups.
    clickIndicator(howManyGroupsRadio(d, "radioButtonProductFraction"));
    // For example 7/2 in groups of 2 makes 7/4 groups. The number of groups is the result of the
    // division, so it is the setting that gives way when the other two rule it out.
    EXPECT_TRUE(howManyGroupsRadio(d, "radioButtonNumberOfGroupsFraction")->isChecked());
    EXPECT_FALSE(howManyGroupsRadio(d, "radioButtonNumberOfGroupsWholeNumber")->isEnabled());
    clickIndicator(howManyGroupsRadio(d, "radioButtonAmountInEachGroupUnitFraction"));
    EXPECT_TRUE(howManyGroupsRadio(d, "radioButtonNumberOfGroupsWholeNumber")->isEnabled());
    // Opening the whole-number choice again does not select it; the fractional count chosen by the
    // earlier rule stays.
    EXPECT_TRUE(howManyGroupsRadio(d, "radioButtonNumberOfGroupsFraction")->isChecked());
    // With equal denominators n/d ÷ 1/d is n, a whole number. A fractional count of unit fractions
    // therefore rules them out already, and the box would change nothing.
    EXPECT_FALSE(widget<QCheckBox>(d, "checkBoxAllowCommonDenominators")->isEnabled()) << "kinds 1, 1, 1";
    // A whole total of unit fractions is a whole number of groups.
    clickIndicator(howManyGroupsRadio(d, "radioButtonProductWholeNumber"));
    // For example 3 ÷ 1/4 = 12: dividing a whole number by 1/d multiplies it by d.
    EXPECT_TRUE(howManyGroupsRadio(d, "radioButtonNumberOfGroupsWholeNumber")->isChecked());
    EXPECT_FALSE(howManyGroupsRadio(d, "radioButtonNumberOfGroupsFraction")->isEnabled());
    EXPECT_EQ(d->fields.numberOfGroups, 0);

    // The bare division has no equations to write.
    clickIndicator(widget<QCheckBox>(d, "checkBoxMultiplicationEquation"));
    clickIndicator(widget<QCheckBox>(d, "checkBoxDivisionEquation"));
    // Each equation field is 0 or 1, so a sum of 2 means both are on, and 0 further down means
    // both are off.
    EXPECT_EQ(d->fields.multiplicationEquation + d->fields.divisionEquation, 2);
    clickIndicator(howManyGroupsRadio(d, "radioButtonWordingJustMath"));
    EXPECT_FALSE(widget<QCheckBox>(d, "checkBoxMultiplicationEquation")->isChecked());
    EXPECT_FALSE(widget<QCheckBox>(d, "checkBoxDivisionEquation")->isEnabled());
    EXPECT_EQ(d->fields.multiplicationEquation + d->fields.divisionEquation, 0);

    // Without a diagram there is nothing to provide; the choice stays.
    clickIndicator(howManyGroupsRadio(d, "radioButtonRepresentAny"));
    EXPECT_FALSE(howManyGroupsRadio(d, "radioButtonProvideFullRepresentation")->isEnabled());
    EXPECT_TRUE(howManyGroupsRadio(d, "radioButtonProvideFullRepresentation")->isChecked());
    // The field keeps its value along with the greyed button, so choosing a diagram again brings
    // back the earlier choice.
    EXPECT_EQ(d->fields.provide, 2);

    struct Preset
    {
        const char* button;
        // In field order: provide, multiplication, division, wording, representation, fraction
        // form, common denominators, groups, amount, total. The leading 2 and the fraction form 1
        // were set at the start of the test, and the representation 0 came from the last click, so
        // they show what a preset leaves alone. The wording 3 replaces the bare division chosen
        // above.
        HowManyGroupsFields expected;
    };
    // Presets leave provide, equations, representation and fraction form alone.
    for (const Preset& p : { Preset { "hard", { 2, 0, 0, 3, 0, 1, 0, 1, 2, 1 } },
             Preset { "medium", { 2, 0, 0, 3, 0, 1, 0, 0, 1, 1 } }, Preset { "easy", { 2, 0, 0, 3, 0, 1, 0, 0, 0, 0 } } }) {
        QTest::mouseClick(d->findChild<QPushButton*>(QLatin1String(p.button)), Qt::LeftButton);
        EXPECT_TRUE(howManyGroupsSame(d->fields, p.expected)) << p.button;
        if (std::strcmp(p.button, "easy") != 0)
            EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxAllowCommonDenominators")->isEnabled()) << p.button;
        EXPECT_FALSE(widget<QCheckBox>(d, "checkBoxAllowCommonDenominators")->isChecked()) << p.button;
    }
    // The loop ended on the easy preset, whose whole-number kinds leave the box greyed out. Hard
    // enables it again, so the click can take effect.
    QTest::mouseClick(d->findChild<QPushButton*>(QLatin1String("hard")), Qt::LeftButton);
    clickIndicator(widget<QCheckBox>(d, "checkBoxAllowCommonDenominators"));
    EXPECT_TRUE(waitForSamplesOf(d));
    set.optionsFromDialog();
    // The same as the hard preset but for the seventh value, the box just checked, now in the
    // generator's own fields.
    EXPECT_TRUE(howManyGroupsSame(set.fields, { 2, 0, 0, 3, 0, 1, 1, 1, 2, 1 }));
}

TEST_F(HowManyGroups, StoredRecordGoldenRoundTripNewerAndClamped)
{
    MFractionDivisionHowManyGroupsGenerator set;
    set.setMultipleChoice(true);
    // Most of the values are not zero, so a field that is dropped or read from the wrong place is
    // likely to show up in the comparison.
    set.fields = { 2, 1, 0, 1, 3, 1, 1, 1, 2, 1 };
    // After two leading integers come the ten fields in struct order: the two equations and the
    // common denominators as one byte each, the others as four. That makes 39 bytes, and the tails
    // below have the same layout and length.
    const QByteArray tail
        = Bytes().i32(1).i32(1).i32(2).u8(1).u8(0).i32(1).i32(3).i32(1).u8(1).i32(1).i32(2).i32(1);
    const QByteArray record = storedRoundTrip(set, tail);
    ASSERT_FALSE(record.isEmpty());

    struct Case
    {
        QByteArray tail;
        HowManyGroupsFields expected;
        const char* why;
    };
    // In the first case provide 9 becomes 2, wording -2 becomes 0, representation 8 becomes 3,
    // fraction form 5 becomes 1, groups 4 becomes 1, amount 7 becomes 2 and total -1 becomes 0. In
    // the last two cases the values are in range but do not fit together, and the number of groups
    // is changed to suit the total and the amount.
    const Case cases[] = {
        { Bytes().i32(1).i32(0).i32(9).u8(1).u8(1).i32(-2).i32(8).i32(5).u8(0).i32(4).i32(7).i32(-1),
            { 2, 1, 1, 0, 3, 1, 0, 1, 2, 0 }, "each value into its range" },
        { Bytes().i32(1).i32(0).i32(1).u8(1).u8(1).i32(9).i32(1).i32(0).u8(1).i32(0).i32(2).i32(0),
            { 1, 0, 0, 4, 1, 0, 0, 0, 2, 0 }, "the bare division has no equations, a whole total no common denominators" },
        { Bytes().i32(1).i32(0).i32(1).u8(0).u8(0).i32(3).i32(0).i32(0).u8(1).i32(0).i32(0).i32(1),
            { 1, 0, 0, 3, 0, 0, 0, 1, 0, 1 }, "a fractional total of whole amounts is a fractional count" },
        { Bytes().i32(1).i32(0).i32(1).u8(0).u8(0).i32(3).i32(0).i32(0).u8(0).i32(1).i32(1).i32(0),
            { 1, 0, 0, 3, 0, 0, 0, 0, 1, 0 }, "a whole total of unit fractions is a whole count" },
    };
    for (const Case& c : cases) {
        MFractionDivisionHowManyGroupsGenerator loaded;
        // Only the topic's own part at the end is replaced; the front of the record stays as it
        // was really stored.
        loadSet(loaded, withTail(record, tail.size(), c.tail));
        EXPECT_TRUE(howManyGroupsSame(loaded.fields, c.expected)) << c.why;
        // Loading must leave kinds that some problem can have, since makeQuestion finds no
        // question for the others.
        EXPECT_TRUE(fractionDivisionKindsAdmitProblem(loaded.fields)) << c.why;
    }

    expectNewerAndCutRecordsRefused<MFractionDivisionHowManyGroupsGenerator>(record, tail);
}

TEST_F(HowManyGroups, DirectionsAddTheAnswerFormForFractionalCounts)
{
    MFractionDivisionHowManyGroupsGenerator set;
    set.fields.numberOfGroups = 1;
    set.fields.totalAmount = 1;
    set.fields.fractionForm = 1;
    set.fields.representation = 2;
    set.fields.provide = 2;
    // The directions are built by this call, so it is repeated after the fields change and before
    // the text is read.
    set.setDirections();
    EXPECT_EQ(set.directions().ToQString(),
        QStringLiteral("Solve each problem.  Express your answer as an improper fraction.  A number line is provided."));
    EXPECT_EQ(set.getDescription().ToQString(), QStringLiteral("Dividing Fractions - How Many Groups/Times?"));
    set.fields.fractionForm = 0;
    // Provide is still 2, but without a diagram the sentence about the provided number line must
    // go.
    set.fields.representation = 0;
    set.setDirections();
    EXPECT_EQ(set.directions().ToQString(), QStringLiteral("Solve each problem.  Express your answer as a mixed number."));
    // A whole count has neither a mixed nor an improper form, so the sentence about the answer's
    // form must go as well.
    set.fields.numberOfGroups = 0;
    set.setDirections();
    EXPECT_EQ(set.directions().ToQString(), QStringLiteral("Solve each problem."));
}

// The question's own two numbers give the answer: the number of groups is the larger over the
// smaller (it is always above 1). The diagram counts back to them: boxes of the unit fraction
// make the total, the shaded ones the amount in each group; the lines' labels reach them.
QString howManyGroupsCheck(const HowManyGroupsFields& f, MExpQuestion& q)
{
    MMathList stem = q.getQuestion();
    const QList<ExactRational> shown = fdwNumbersIn(stem);
    if (shown.size() < 2)
        return QStringLiteral("the question shows %1 numbers").arg(shown.size());
    // The wordings may name either number first, so the two are sorted by size. With 6 and 18 in
    // any order, the total is 18, the amount 6 and the number of groups 3.
    const ExactRational x = shown.at(0);
    const ExactRational y = shown.at(1);
    const ExactRational total = x < y ? y : x;
    const ExactRational amount = x < y ? x : y;
    const ExactRational groups = total / amount;
    const MMathList answer = q.choice(q.answerIndex());
    const QList<ExactRational> answered = fdwNumbersIn(answer);
    // The comparison is exact, with no rounding, and a second number in the answer is a fault too.
    if (answered.size() != 1 || !(answered.first() == groups))
        return QStringLiteral("answer is not %1 / %2 = %3").arg(total.text(), amount.text(), groups.text());
    // For the groups and the total a setting of 0 means whole and 1 a fraction, so both must agree
    // with what the numbers turned out to be.
    if (groups.whole() != (f.numberOfGroups == 0) || total.whole() != (f.totalAmount == 0))
        return QStringLiteral("kinds of %1 and %2 differ from the settings").arg(groups.text(), total.text());
    // Kind 0 is whole, kind 1 has numerator 1 over a denominator above 1, and kind 2 is a fraction
    // below 1 with a larger numerator. 2/3 is of kind 2, while 5/4 is of none.
    const bool amountKindRight = f.amountInEachGroup == 0 ? amount.whole()
        : f.amountInEachGroup == 1                        ? amount.num == 1 && amount.den > 1
                                                          : amount.num > 1 && !amount.whole() && amount < ExactRational(1);
    if (!amountKindRight)
        return QStringLiteral("amount %1 is not of kind %2").arg(amount.text()).arg(f.amountInEachGroup);
    if (f.fractionForm == 1 && !groups.whole() && !fdwWritesImproper(answer))
        return QStringLiteral("improper answer expected");
    const QString unit = fdwAnswerUnit(answer);
    if (f.wording != HowManyGroupsWordProblems && !unit.isEmpty())
        return QStringLiteral("unit \"%1\" outside a word problem").arg(unit);
    if (unit == QLatin1String("groups"))
        return QStringLiteral("the bare noun groups is written");

    const FdwDiagram d = fdwReadDiagram(q);
    // An equation to write brings figures of its own even without a diagram, so figures are a
    // fault only when no equation is asked for.
    if (f.representation == 0 && d.figures > 0 && !f.multiplicationEquation && !f.divisionEquation)
        return QStringLiteral("figures without a diagram or equations");
    if (f.representation == 1) {
        if (d.boxes < 3 || d.boxes > 20 || d.shaded < 1)
            return QStringLiteral("tape of %1 boxes, %2 shaded").arg(d.boxes).arg(d.shaded);
        // The total split over the boxes gives the value of one box, and the shaded boxes must add
        // up to the amount. For 3/2 in groups of 2/3, 9 boxes are 1/6 each and 4 shaded ones make
        // 4/6 = 2/3. The value of a box must also stand on a label.
        const ExactRational unitFraction = total / ExactRational(d.boxes);
        if (!(unitFraction * ExactRational(d.shaded) == amount) || !d.labels(double(unitFraction.num) / unitFraction.den))
            return QStringLiteral("tape of %1 boxes, %2 shaded, does not show %3 in groups of %4")
                .arg(d.boxes).arg(d.shaded).arg(total.text(), amount.text());
    }
    // Labels are read as doubles, so the exact values are converted only for this comparison,
    // which labels() makes with a small tolerance.
    const auto value = [](const ExactRational& r) { return double(r.num) / double(r.den); };
    if (f.representation >= 2 && !(d.labels(value(total)) && d.labels(value(amount))))
        return QStringLiteral("the line's labels miss %1 or %2").arg(total.text(), amount.text());
    // The second line of a double number line counts groups, so it must show one group as well as
    // the full count.
    if (f.representation == 3 && !(d.labels(value(groups)) && d.labels(1)))
        return QStringLiteral("the group line's labels miss %1 or 1").arg(groups.text());

    const int count = q.choiceCount();
    const QString distinct = choicesDistinct(q, count);
    if (!distinct.isEmpty())
        return distinct;
    for (int i = 0; i < count; ++i) {
        const QList<ExactRational> wrong = fdwNumbersIn(q.choice(i));
        // Compared by value, so a wrong choice of 5/3 beside a key of 1 2/3 is caught although the
        // two look different.
        if (i != q.answerIndex() && wrong.size() == 1 && wrong.first() == groups)
            return QStringLiteral("wrong choice %1 has the answer's value").arg(i);
    }
    return {};
}

TEST_F(HowManyGroups, SweepAnswersComeFromTheQuestionsOwnNumbers)
{
    MFractionDivisionHowManyGroupsGenerator set;
    const auto combos = sampleSettings(kFractionDivisionHowManyGroupsTable, 24, 713);
    sweepQuestions<MFractionDivisionHowManyGroupsGenerator, HowManyGroupsFields>(set, combos, 7131, howManyGroupsCheck);
}

TEST_F(HowManyGroups, SameNumbersSameSignatureAndSetsHoldDistinctQuestions)
{
    MFractionDivisionHowManyGroupsGenerator set;
    set.fields.wording = HowManyGroupsBareDivision; // the numbers alone tell questions apart
    // The seed matters here: the count below expects every possible division to turn up in the
    // run.
    zvSrand(17);
    QHash<QString, QList<qint32>> seen;
    collectSignaturesByText(set, 80, seen);
    // Whole amounts 2 to 9 in whole counts from 3 with totals up to 20: 8 + 4 + 3 + 2 + 1.
    EXPECT_EQ(seen.size(), 18);
    // Fewer signatures than texts would mean that two different divisions pass for the same
    // question.
    EXPECT_EQ(distinctSignatureCount(seen), seen.size());
}

// Multiple choice leaves 250 twips whatever the answer; free response the answer's height and
// 400, also under a work figure.
TEST_F(HowManyGroups, SpaceAfterFollowsTheAnswerType)
{
    MFractionDivisionHowManyGroupsGenerator set;
    zvSrand(5);
    // The first settings are a word problem with a tape to complete and both equations, which
    // gives a work figure; the second are a bare division with neither.
    for (const HowManyGroupsFields& f : { HowManyGroupsFields { 1, 1, 1, 3, 1, 0, 0, 1, 2, 1 },
             HowManyGroupsFields { 1, 0, 0, 4, 0, 1, 0, 1, 1, 1 } }) {
        set.fields = f;
        for (int mc : { 0, 1 }) {
            set.setAnswerType(mc);
            // The caller owns the question that makeQuestion returns. The answer type must be set
            // before, as the space is settled while the question is built.
            std::unique_ptr<MExpQuestion> q(set.makeQuestion());
            ASSERT_NE(q, nullptr);
            EXPECT_EQ(q->spaceAfter(), usualSpaceAfter(*q, mc));
        }
    }
}

// Kinds that admit no problem (a file cannot hold them: loading settles them) end the build
// at once instead of drawing for ever.
TEST_F(HowManyGroups, KindsThatAdmitNoProblemGiveUpCleanly)
{
    MFractionDivisionHowManyGroupsGenerator set;
    // A whole number of whole amounts cannot make a fractional total. The fields are written
    // directly because the dialog and loading would both change the number of groups.
    set.fields.totalAmount = 1;
    set.fields.amountInEachGroup = 0;
    set.fields.numberOfGroups = 0;
    QElapsedTimer clock;
    clock.start();
    std::unique_ptr<MExpQuestion> q(set.makeQuestion());
    // A null question is how the generator reports that it found no problem, so callers have to
    // check for it.
    EXPECT_EQ(q, nullptr);
    EXPECT_LT(clock.elapsed(), 5000);
}

// Mixed numbers' parts are the story's numbers after cancelling (1 1/3 ÷ 5/6 = 1 3/5): a wrong
// choice is made of them too, and the wrong choices beside a mixed key are mixed numbers (the
// seeds drew a key alone in both at first).
TEST_F(HowManyGroups, NoShownChoiceTellsTheKeyByItsNumbersOrItsForm)
{
    const QString fault = fdwFirstGiveawayAtHard("MFractionDivisionHowManyGroupsGenerator", { 3308, 13114, 4417 });
    EXPECT_TRUE(fault.isEmpty()) << fault.toStdString();
}

} // namespace
