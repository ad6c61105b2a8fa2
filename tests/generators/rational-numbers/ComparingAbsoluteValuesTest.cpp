/*
 * Tests the generator that asks students to compare two numbers of which at least one stands in
 * absolute value bars. The dialog and record tests show that some kind of number stays chosen,
 * with integers as the fallback. The sweep finds the two sides in the question, whose layout
 * depends on complexity: a finished statement to judge, a box to fill in, or two numbers to
 * compare. It then decides for itself whether each choice is true, using compareValues and
 * statesTruly, and expects the marked answer to be the one right choice.
 */
#include "core/model/MException.h"
#include "generators/rational-numbers/MComparingAbsoluteValuesGenerator.h"
#include "graphs/MMathList.h"
#include "math/objects/MBinaryRelation.h"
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

class ComparingAbsoluteValues : public TopicTest
{
};

TEST_F(ComparingAbsoluteValues, DialogKeepsAKindAndPresetsReturnToIntegers)
{
    MComparingAbsoluteValuesGenerator set;
    MComparingAbsoluteValuesOptions* d = set.dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Comparing with Absolute Values"));
    // The first size, or the least the layout needs.
    EXPECT_EQ(d->width(), 972);
    EXPECT_GE(d->height(), 472);
    // Mixed fractions and decimals are the two kinds switched on here, so the two clicks further
    // down leave no kind and bring on the fallback to integers.
    set.fields = { 0, 1, 0, 1, 0, 1, 0, 2 };
    set.optionsToDialog();
    showAndExpose(d);
    const auto box = [d](const char* name) { return d->findChild<QCheckBox*>(QLatin1String(name)); };
    EXPECT_TRUE(box("checkBoxNumbersMixedFractions")->isChecked());
    EXPECT_FALSE(box("checkBoxAllowEqual")->isChecked());
    EXPECT_TRUE(d->findChild<QRadioButton*>(QStringLiteral("radioButtonComplexity3"))->isChecked());

    clickIndicator(box("checkBoxNumbersMixedFractions"));
    clickIndicator(box("checkBoxNumbersDecimals"));
    EXPECT_TRUE(box("checkBoxNumbersIntegers")->isChecked()) << "the last kind unchecked brings integers back";
    EXPECT_EQ(d->fields.numbersIntegers, 1);

    for (const char* preset : { "easy", "medium", "hard" }) {
        // Both boxes are disturbed before the preset so that it has something to restore. Decimals
        // goes from off to on in each pass, because the preset before switched it off; from the
        // second pass on, the other click switches zero off.
        clickIndicator(box("checkBoxNumbersDecimals"));
        clickIndicator(box("checkBoxAllowZero"));
        QTest::mouseClick(d->findChild<QPushButton*>(QLatin1String(preset)), Qt::LeftButton);
        const int complexity = preset[0] == 'e' ? 0 : preset[0] == 'm' ? 1 : 2;
        const ComparingAbsoluteValuesFields expected { 1, 0, 0, 0, 1, 1, 1, complexity };
        // Comparing raw bytes takes in the whole struct, so a field the preset leaves unrestored
        // shows up without a check of its own.
        EXPECT_EQ(std::memcmp(&d->fields, &expected, sizeof expected), 0) << preset;
        EXPECT_FALSE(box("checkBoxNumbersDecimals")->isChecked());
    }
    EXPECT_TRUE(waitForSamplesOf(d));
}

TEST_F(ComparingAbsoluteValues, StoredRecordGoldenRoundTripNewerAndClamped)
{
    MComparingAbsoluteValuesGenerator set;
    set.fields = { 1, 0, 1, 0, 0, 1, 0, 1 };
    // After a leading 1 and the multiple choice flag come seven one-byte switches and the
    // four-byte complexity, in struct order. The flag is 0 because this set was left at free
    // response.
    const QByteArray tail = Bytes().i32(1).i32(0).u8(1).u8(0).u8(1).u8(0).u8(0).u8(1).u8(0).i32(1);
    const QByteArray record = storedRoundTrip(set, tail);
    ASSERT_FALSE(record.isEmpty());

    // No kind at all and a complexity past the last fall back to what the dialog allows.
    MComparingAbsoluteValuesGenerator clamped;
    loadSet(clamped, withTail(record, tail.size(), Bytes().i32(1).i32(1).u8(0).u8(0).u8(0).u8(0).u8(1).u8(1).u8(1).i32(9)));
    EXPECT_EQ(clamped.fields.numbersIntegers, 1);
    EXPECT_EQ(clamped.fields.complexity, 2);
    EXPECT_TRUE(clamped.isMultipleChoice());

    expectNewerAndCutRecordsRefused<MComparingAbsoluteValuesGenerator>(record, tail);
}

TEST_F(ComparingAbsoluteValues, DirectionsSayStatementWhenSidesMayBeEqual)
{
    MComparingAbsoluteValuesGenerator set;
    const char* expected[3][2] = {
        { "Is the inequality true or false?", "Is the statement true or false?" },
        { "Complete the inequality by filling in the box with a > or <.",
            "Complete the statement by filling in the box with a >, <, or =." },
        { "Write an inequality comparing the two numbers.", "Write a statement comparing the two numbers." },
    };
    // The row is the complexity and the column allowEqual. In the middle row the signs offered
    // change along with the noun, since = can be an answer only when equal sides are allowed.
    for (int c = 0; c < 3; ++c) {
        for (int equal = 0; equal < 2; ++equal) {
            set.fields.complexity = c;
            set.fields.allowEqual = equal;
            set.setDirections();
            EXPECT_EQ(set.directions().ToQString(), QLatin1String(expected[c][equal]));
        }
    }
    EXPECT_EQ(set.getDescription().ToQString(), QStringLiteral("Comparing with Absolute Values"));
}

// The relation between the two values, worked out in the test: -1, 0 or 1.
int compareValues(double a, double b) { return std::fabs(a - b) < 1e-9 ? 0 : a < b ? -1 : 1; }

// Whether the math item states something true about the two values: an equation when they
// are equal, an inequality whose sign matches their order.
bool statesTruly(const MMathObject* item)
{
    if (!item)
        return false;
    if (const MEquation* e = item->equation())
        return compareValues(valueOf(e->left), valueOf(e->right)) == 0;
    if (const MInequality* i = item->inequality()) {
        const int order = compareValues(valueOf(i->left), valueOf(i->right));
        // Equal values give order 0, which makes neither sign true, so 3 < 3 and 3 > 3 both count
        // as false. Any other relation is false as well.
        return (i->relation() == MInequality::Less && order < 0) || (i->relation() == MInequality::Greater && order > 0);
    }
    return false;
}

// Looks at the root of the expression alone, so bars nested deeper inside a side are not counted.
int barsIn(const MExpression& e) { return e.kind == MExpression::Abs ? 1 : 0; }

TEST_F(ComparingAbsoluteValues, SweepEveryAnswerTrueEveryWrongChoiceFalse)
{
    MComparingAbsoluteValuesGenerator set;
    const auto combos = sampleSettings(kComparingAbsoluteValuesTable, 16, 42);
    sweepQuestions<MComparingAbsoluteValuesGenerator, ComparingAbsoluteValuesFields>(set, combos, 4201,
        [](const ComparingAbsoluteValuesFields& f, MExpQuestion& q) -> QString {
            // The pointers a and b will point into this list, so it has to stay alive until the
            // last choice has been compared with them.
            const MMathList shown = q.getQuestion();
            const MExpression* a = nullptr;
            const MExpression* b = nullptr;
            if (f.complexity == 0) {
                const MMathObject* item = shown.itemAt(0);
                // The cast gives both arms of the conditional a common base type, as pointers to
                // the two relation classes do not convert to each other. An item that is neither
                // leaves r null and is reported below.
                const MBinaryRelation* r = item ? (item->equation() ? static_cast<const MBinaryRelation*>(item->equation())
                                                                    : item->inequality())
                                                : nullptr;
                if (!r || shown.count() != 1)
                    return QStringLiteral("no statement");
                a = &r->left;
                b = &r->right;
            } else {
                // With a box to fill in, the question has five items and the second side is at
                // index 4; with two bare numbers it has three and the side is at index 2.
                const int last = f.complexity == 1 ? 4 : 2;
                if (shown.count() != last + 1)
                    return QStringLiteral("%1 items").arg(shown.count());
                a = shown.itemAt(0)->expression();
                b = shown.itemAt(last)->expression();
                if (!a || !b)
                    return QStringLiteral("sides are not numbers");
            }
            if (barsIn(*a) + barsIn(*b) == 0)
                return QStringLiteral("no absolute value shown");
            const double va = valueOf(*a);
            const double vb = valueOf(*b);
            const int order = compareValues(va, vb);
            if (order == 0 && !f.allowEqual)
                return QStringLiteral("equal sides without allowEqual");
            // The small margin lets a true gap of 0.2 pass when subtraction falls just short: 1.2
            // - 1.0 comes out as 0.19999999999999996. Equal sides are left to the check above.
            if (order != 0 && std::fabs(va - vb) < 0.2 - 1e-9)
                return QStringLiteral("sides closer than 0.2");
            // The limit is 10 only when integers are the sole kind. Adding decimals to integers
            // brings it down to 5, so a side worth 7 is then refused even though it is whole.
            const double limit = f.numbersIntegers && !f.numbersMixedFractions && !f.numbersImproperFractions
                    && !f.numbersDecimals ? 10 : 5;
            if (std::fabs(va) > limit + 1e-9 || std::fabs(vb) > limit + 1e-9)
                return QStringLiteral("a side outside the range");

            const int count = q.choiceCount();
            // The third choice is the = sign or equation. Complexity 0 stays at two whatever
            // allowEqual says, because its choices are the words true and false.
            const int expectedCount = f.complexity != 0 && f.allowEqual ? 3 : 2;
            if (count != expectedCount)
                return QStringLiteral("%1 choices").arg(count);
            const QString distinct = choicesDistinct(q, count);
            if (!distinct.isEmpty())
                return distinct;
            for (int i = 0; i < count; ++i) {
                const MMathList& choice = q.choice(i);
                bool right = false;
                if (f.complexity == 0) {
                    const QString word = plainText(choice);
                    const MMathObject* item = shown.itemAt(0);
                    right = word == (statesTruly(item) ? QStringLiteral("true") : QStringLiteral("false"));
                    if (word != QStringLiteral("true") && word != QStringLiteral("false"))
                        return QStringLiteral("choice %1 is not true or false").arg(i);
                } else {
                    // The statement (or its first half) must have the question's sides, as shown.
                    const MMathObject* first = choice.itemAt(0);
                    const MBinaryRelation* r = first && first->equation()
                        ? static_cast<const MBinaryRelation*>(first->equation())
                        : first ? first->inequality() : nullptr;
                    if (!r || !MExpression::isEqual(r->left, *a) || !MExpression::isEqual(r->right, *b))
                        return QStringLiteral("choice %1 does not compare the sides").arg(i);
                    right = statesTruly(first);
                    // A choice of three items states the comparison twice, as in 3 < 5 and 5 > 3,
                    // with the second half at index 2. Both halves must be true or both false, or
                    // the choice would be half right.
                    if (choice.count() == 3 && statesTruly(choice.itemAt(2)) != right)
                        return QStringLiteral("the two halves of choice %1 disagree").arg(i);
                }
                // This fails in both directions, for a marked answer that is wrong and for another
                // choice that is also right, so a question that passes has exactly one right
                // choice.
                if (right != (i == q.answerIndex()))
                    return QStringLiteral("choice %1 is %2").arg(i).arg(right ? "right but not the answer" : "the answer but wrong");
            }
            return {};
        });
}

} // namespace
