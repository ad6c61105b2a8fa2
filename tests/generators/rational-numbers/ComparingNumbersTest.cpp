/*
 * Tests the generator for comparing two numbers, given as text, as dots on a labelled number line
 * or as lettered dots. The dialog and record tests guard the rule that a number line goes with
 * integers only, both when clicked and when loaded. The sweep first recovers the two values from
 * the text or from the dots' places, keeping a table from letter to value for lettered dots. It
 * then checks them against the settings and judges each choice through sideValue and truly, so
 * that numbers and letters go through the same comparisons.
 */
#include "core/model/MException.h"
#include "figures/MShape.h"
#include "generators/rational-numbers/MComparingNumbersGenerator.h"
#include "graphs/MMathList.h"
#include "graphs/MVerticalList.h"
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

class ComparingNumbers : public TopicTest
{
};

TEST_F(ComparingNumbers, NumberLinesTakeIntegersOnlyAndPresetsLeaveTheSize)
{
    MComparingNumbersGenerator set;
    MComparingNumbersOptions* d = set.dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Comparing Numbers"));
    // The first size, or the least the layout needs.
    EXPECT_EQ(d->width(), 972);
    EXPECT_GE(d->height(), 666);
    set.optionsToDialog();
    showAndExpose(d);
    const auto box = [d](const char* name) { return d->findChild<QCheckBox*>(QLatin1String(name)); };
    // A new dialog: small, integers only, two numbers, greater, free response; no line, so no size.
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonSmallHorizontal")->isChecked());
    EXPECT_FALSE(widget<QRadioButton>(d, "radioButtonSmallHorizontal")->isEnabled());
    EXPECT_TRUE(box("checkBoxNumbersIntegers")->isChecked());
    EXPECT_FALSE(box("checkBoxAllowZero")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonProvideTwoNumbers")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonComplexity1")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "freeResponse")->isChecked());

    // Decimals is switched on first so that choosing a line has something to clear. Going back to
    // two numbers enables the box again but does not restore the tick, so the earlier choice is
    // lost for good.
    clickIndicator(box("checkBoxNumbersDecimals"));
    clickIndicator(widget<QRadioButton>(d, "radioButtonProvideNumberLineWithNumbers"));
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonLargeHorizontal")->isEnabled());
    EXPECT_FALSE(box("checkBoxNumbersDecimals")->isChecked());
    EXPECT_FALSE(box("checkBoxNumbersDecimals")->isEnabled());
    EXPECT_TRUE(box("checkBoxNumbersIntegers")->isChecked());
    // The size has to be picked while a line is selected, as its buttons are disabled otherwise.
    // The choice outlives the return to two numbers, and the checks after the hard and medium
    // presets rely on it.
    clickIndicator(widget<QRadioButton>(d, "radioButtonLargeHorizontal"));
    clickIndicator(widget<QRadioButton>(d, "radioButtonProvideTwoNumbers"));
    EXPECT_TRUE(box("checkBoxNumbersDecimals")->isEnabled());
    EXPECT_FALSE(box("checkBoxNumbersDecimals")->isChecked());
    EXPECT_FALSE(widget<QRadioButton>(d, "radioButtonLargeHorizontal")->isEnabled());

    clickIndicator(box("checkBoxNumbersIntegers"));
    EXPECT_TRUE(box("checkBoxNumbersIntegers")->isChecked()) << "the last kind unchecked brings integers back";

    // Zero and multiple choice are both moved off their starting state before the preset.
    // Afterwards zero must be off again while multiple choice stays, so a preset resets the number
    // settings and leaves the form of response alone.
    clickIndicator(box("checkBoxAllowZero"));
    clickIndicator(widget<QRadioButton>(d, "multipleChoice"));
    QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("hard")), Qt::LeftButton);
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonProvideNumberLineWithAB")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonComplexity6")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonLargeHorizontal")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonLargeHorizontal")->isEnabled());
    EXPECT_FALSE(box("checkBoxAllowZero")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "multipleChoice")->isChecked());
    QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("medium")), Qt::LeftButton);
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonProvideTwoNumbers")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonComplexity5")->isChecked());
    EXPECT_FALSE(widget<QRadioButton>(d, "radioButtonLargeHorizontal")->isEnabled());
    EXPECT_EQ(d->fields.sizeAndOrientation, 1);
    EXPECT_TRUE(waitForSamplesOf(d));
}

TEST_F(ComparingNumbers, StoredRecordGoldenRoundTripNewerAndClamped)
{
    MComparingNumbersGenerator set;
    set.fields = { 1, 1, 0, 0, 0, 2, 1, 0, 5 };
    // The order is a leading 1, the multiple choice flag, the size, four one-byte kinds, provide,
    // two one-byte permissions and the complexity. Provide sits between the kinds and the
    // permissions, so the one-byte fields are not a single run.
    const QByteArray tail = Bytes().i32(1).i32(0).i32(1).u8(1).u8(0).u8(0).u8(0).i32(2).u8(1).u8(0).i32(5);
    const QByteArray record = storedRoundTrip(set, tail);
    ASSERT_FALSE(record.isEmpty());

    // A line with decimals, a provide and a size past their ends: integers on a line, the last values.
    MComparingNumbersGenerator clamped;
    // Several corrections meet in this record: size 4 becomes 1, provide 3 becomes 2 and
    // complexity -2 becomes 0. Because provide 2 means a number line, decimals is then dropped and
    // integers switched on, although the record had integers off.
    loadSet(clamped,
        withTail(record, tail.size(), Bytes().i32(1).i32(0).i32(4).u8(0).u8(0).u8(0).u8(1).i32(3).u8(0).u8(1).i32(-2)));
    const ComparingNumbersFields expected { 1, 1, 0, 0, 0, 2, 0, 1, 0 };
    EXPECT_EQ(std::memcmp(&clamped.fields, &expected, sizeof expected), 0);

    expectNewerAndCutRecordsRefused<MComparingNumbersGenerator>(record, tail);
}

TEST_F(ComparingNumbers, DirectionsAndDescriptions)
{
    MComparingNumbersGenerator set;
    struct Case
    {
        int complexity;
        int provide;
        const char* description;
        const char* directions;
    };
    // Provide changes the noun: number for plain text, plotted number for a labelled line and
    // plotted value for letters. From complexity 3 on it also changes the description, Numerical
    // for numbers and Simple for letters, even where the directions stay the same, as for true or
    // false.
    const Case cases[] = {
        { 0, 0, "Comparing Numbers", "Which number is greater?" },
        { 0, 2, "Comparing Numbers", "Which plotted value is greater?" },
        { 1, 1, "Comparing Numbers", "Which plotted number is less?" },
        { 2, 0, "Comparing Numbers",
            "Which number is farther from 0?  If they are the same distance from 0, write 'same distance.'" },
        { 3, 1, "Numerical Inequalities", "Is the inequality true or false?" },
        { 3, 2, "Simple Inequalities", "Is the inequality true or false?" },
        { 4, 2, "Completing Simple Inequalities", "Complete the inequality by filling in the box with a > or <." },
        { 5, 1, "Writing Numerical Inequalities", "Write an inequality comparing the two plotted numbers." },
        { 5, 2, "Writing Simple Inequalities", "Write an inequality comparing the two plotted values." },
    };
    for (const Case& c : cases) {
        set.fields.complexity = c.complexity;
        set.fields.provide = c.provide;
        set.setDirections();
        EXPECT_EQ(set.getDescription().ToQString(), QLatin1String(c.description));
        EXPECT_EQ(set.directions().ToQString(), QLatin1String(c.directions));
    }
}

// The value of one side: a number, or the value of the dot a letter names.
double sideValue(const MExpression& e, const QHash<QString, double>& letters)
{
    // A letter has no value of its own and reads as NaN, which is what sends it on to the table. A
    // side that is neither a number nor a known letter ends as NaN too, and callers test for that.
    const double v = valueOf(e);
    if (!std::isnan(v))
        return v;
    for (auto it = letters.begin(); it != letters.end(); ++it) {
        if (MExpression::isEqual(e, MExpression(CString(it.key().toLatin1().constData()))))
            return it.value();
    }
    return NAN;
}

bool truly(const MInequality& i, const QHash<QString, double>& letters)
{
    const double a = sideValue(i.left, letters);
    const double b = sideValue(i.right, letters);
    // NaN makes both comparisons false, so a statement with an unreadable side is not true. The
    // margin also makes equal sides fail for either sign.
    return (i.relation() == MInequality::Less && a < b - 1e-9) || (i.relation() == MInequality::Greater && a > b + 1e-9);
}

TEST_F(ComparingNumbers, SweepAnswersFollowFromTheNumbersShown)
{
    MComparingNumbersGenerator set;
    const auto combos = sampleSettings(kComparingNumbersTable, 24, 43);
    sweepQuestions<MComparingNumbersGenerator, ComparingNumbersFields>(set, combos, 4301,
        [](const ComparingNumbersFields& f, MExpQuestion& q) -> QString {
            const MMathList shown = q.getQuestion();
            double va = NAN;
            double vb = NAN;
            QHash<QString, double> letters;
            // Points to the list that holds the inequality to be judged: the question itself, or
            // the line copied into third when there is a figure. That copy is declared out here so
            // the pointer stays valid in the loop over the choices.
            const MMathList* statementLine = &shown;
            MMathList third;
            const bool integersOnly = f.numbersIntegers && !f.numbersMixedFractions && !f.numbersImproperFractions
                && !f.numbersDecimals;
            // The || is evaluated before the ?:, so lettered dots or integers alone give 10 and
            // any mix with fractions or decimals gives 5.
            const int range = f.provide == 2 || integersOnly ? 10 : 5;
            if (f.provide == 0) {
                if (f.complexity == 3) {
                    const MInequality* i = shown.singleInequality();
                    if (!i)
                        return QStringLiteral("no inequality");
                    va = valueOf(i->left);
                    vb = valueOf(i->right);
                } else {
                    // Filling in a box takes five items, with the second number at index 4. The
                    // other forms take three, and the middle one is a comma when an inequality is
                    // to be written, or the word or when a number is to be picked.
                    const int last = f.complexity == 4 ? 4 : 2;
                    if (shown.count() != last + 1)
                        return QStringLiteral("%1 items").arg(shown.count());
                    va = itemValue(shown.itemAt(0));
                    vb = itemValue(shown.itemAt(last));
                    if (last == 2 && plainText(MMathList(*shown.itemAt(1))) != (f.complexity == 5 ? ", " : " or "))
                        return QStringLiteral("wrong separator");
                }
            } else {
                MShape* figure = firstFigure(shown);
                if (!figure)
                    return QStringLiteral("no number line");
                va = dotValue(*figure, 1, range);
                vb = dotValue(*figure, 2, range);
                const int step = f.sizeAndOrientation == 1 ? 1 : 2;
                for (double v : { va, vb }) {
                    // Dividing by the step must leave a whole number. With step 2, a dot at 3
                    // gives 1.5 and is refused, while -4 gives -2 and passes.
                    if (std::fabs(v / step - std::round(v / step)) > 1e-6)
                        return QStringLiteral("%1 is not on a tick of step %2").arg(v).arg(step);
                }
                if (f.provide == 2) {
                    letters.insert(dotLetter(*figure, 1), va);
                    letters.insert(dotLetter(*figure, 2), vb);
                    // The letters are keys, so two dots with the same letter would leave one entry
                    // and fail the size test. A dot without a letter would be stored under the
                    // empty key.
                    if (letters.size() != 2 || letters.contains(QString()))
                        return QStringLiteral("dots not named by two letters");
                    // With lettered dots, labels on the ticks would give the values away, so 0 is
                    // labelled and the ticks at 2 and -10 stand in for the rest.
                    if (!tickLabelled(*figure, 0) || tickLabelled(*figure, 2) || tickLabelled(*figure, -10))
                        return QStringLiteral("ticks other than 0 labelled");
                } else if (!tickLabelled(*figure, 10) || !tickLabelled(*figure, -step)) {
                    return QStringLiteral("ticks unlabelled");
                }
                // With a figure, both forms are a stack of four lines whose third, at index 2, is
                // the statement. Only complexity 3 reads it later, but the layout is required of
                // both.
                if (f.complexity == 3 || f.complexity == 4) {
                    const MVerticalList* lines = shown.itemAt(0)->verticalList();
                    if (!lines || lines->lineCount() != 4)
                        return QStringLiteral("not four lines");
                    third = *lines->lineAt(2);
                    statementLine = &third;
                }
            }
            if (std::isnan(va) || std::isnan(vb))
                return QStringLiteral("numbers unreadable");
            if (std::fabs(va) > range + 1e-9 || std::fabs(vb) > range + 1e-9)
                return QStringLiteral("outside the range");
            // Zero does not count as positive, so 0 and 5 pass here and are left to the zero
            // check.
            if (!f.allowTwoPositives && va > 0 && vb > 0)
                return QStringLiteral("two positives");
            if (!f.allowZero && (va == 0 || vb == 0))
                return QStringLiteral("zero");
            // Equal numbers are refused here as well, their gap being 0, so no choice needs an =
            // sign. Opposites such as -4 and 4 pass, and they are what makes the same distance a
            // possible answer.
            if (std::fabs(va - vb) < 0.2 - 1e-9)
                return QStringLiteral("numbers closer than 0.2");

            const int count = q.choiceCount();
            if (count != (f.complexity == 2 ? 3 : 2))
                return QStringLiteral("%1 choices").arg(count);
            const QString distinct = choicesDistinct(q, count);
            if (!distinct.isEmpty())
                return distinct;
            // What each choice names: a number or a letter, read back to its value.
            const auto named = [&](const MMathList& c) {
                // A choice made of words has no single expression and becomes NaN, which matches
                // neither number in the comparisons below.
                const MExpression* e = c.singleExpression();
                return e ? sideValue(*e, letters) : NAN;
            };
            for (int i = 0; i < count; ++i) {
                const MMathList& c = q.choice(i);
                bool right = false;
                switch (f.complexity) {
                // Order on the line decides, not size: of -7 and 2 the greater is 2 and the less
                // is -7.
                case 0: right = named(c) == std::max(va, vb); break;
                case 1: right = named(c) == std::min(va, vb); break;
                // For -7 and 2 the right choice is -7, as its distance reaches the larger one. For
                // -4 and 4 both numbers reach it, so the second condition turns them down and
                // leaves the words as the only right choice.
                case 2:
                    if (plainText(c) == QStringLiteral("same distance"))
                        right = std::fabs(std::fabs(va) - std::fabs(vb)) < 1e-9;
                    else
                        right = std::fabs(named(c)) > std::max(std::fabs(va), std::fabs(vb)) - 1e-9
                            && std::fabs(std::fabs(va) - std::fabs(vb)) > 1e-9;
                    break;
                case 3: {
                    const MInequality* statement = statementLine->singleInequality();
                    if (!statement)
                        return QStringLiteral("no inequality to judge");
                    right = plainText(c) == (truly(*statement, letters) ? QStringLiteral("true") : QStringLiteral("false"));
                    break;
                }
                // Covers complexity 4 and 5, where the choices are inequalities rather than
                // numbers or words.
                default: {
                    const MInequality* ineq = c.itemAt(0) ? c.itemAt(0)->inequality() : nullptr;
                    if (!ineq || std::isnan(sideValue(ineq->left, letters)))
                        return QStringLiteral("choice %1 is not an inequality of the shown sides").arg(i);
                    // A left side with a value of its own is a number, which would name the dot's
                    // place instead of its letter.
                    if (f.provide == 2 && !std::isnan(valueOf(ineq->left)))
                        return QStringLiteral("letters expected");
                    // Being true is not enough: the sides must also stand in the order shown. For
                    // 3 and 5 the choice 3 < 5 is right, while 5 > 3 as the first half is not.
                    right = truly(*ineq, letters) && sideValue(ineq->left, letters) == va && sideValue(ineq->right, letters) == vb;
                    // The count is tested before index 2 is read. The second half may turn the
                    // sides round, as in 5 > 3 after 3 < 5, so only its truth is compared with the
                    // first.
                    if (f.complexity == 5 && (c.count() != 3 || !c.itemAt(2)->inequality()
                                                 || truly(*c.itemAt(2)->inequality(), letters) != truly(*ineq, letters)))
                        return QStringLiteral("choice %1 is not written both ways").arg(i);
                    break;
                }
                }
                if (right != (i == q.answerIndex()))
                    return QStringLiteral("choice %1 is %2").arg(i).arg(right ? "right but not the answer" : "the answer but wrong");
            }
            return {};
        });
}

} // namespace
