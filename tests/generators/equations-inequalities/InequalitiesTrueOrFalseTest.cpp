/*
 * Checks the generator that asks whether a numeric inequality is true, or whether a given value
 * solves an inequality in one variable. The helpers turn the shown expressions into text, read
 * that text as exact rationals and reduce both sides to the sign of their difference, from which
 * ineqsolCheck works out the expected word by itself. The sweep applies that check over many
 * settings, and further tests cover the dialog's rules, stored records, exact ties, the spread of
 * the draws, signatures and printing. The global document and the variable preference are shared
 * state, touched by the printing test and the signature test.
 */
#include "app/window/MainWindow.h"
#include "core/model/MException.h"
#include "core/util/MGlobalObject.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "document/assignment/MDocument.h"
#include "generators/equations-inequalities/MInequalitiesTrueOrFalseGenerator.h"
#include "graphs/MMathList.h"
#include "math/objects/MBinaryRelation.h"
#include "math/objects/MMathObject.h"
#include "tests/app/window/FilePrintTestSupport.h"
#include "tests/generators/TopicSweep.h"
#include "tests/generators/TopicTestSupport.h"
#include "tests/generators/expressions/ExpressionOracle.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QRegularExpression>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>

namespace InequalitiesTrueOrFalseTest {

using namespace zvtest;

// The empty subclass serves only to give these tests their own suite name.
class IneqSolutionsTopic : public TopicTest
{
};

using IneqSolFields = InequalitiesTrueOrFalseFields;

QString ineqsolInput(const MExpression& e)
{
    CString out;
    e.toInputText(out);
    return out.ToQString();
}

// The text with each fraction written as one number in parentheses, so that a factor beside
// it cannot bind to its denominator, and a mixed number "2 1/3" read as 2 + 1/3.
QString ineqsolReadable(const MExpression& e)
{
    // The lookbehind keeps a match from starting inside a longer number or right after a point, a
    // closing parenthesis or a slash.
    static const QRegularExpression mixed(QStringLiteral("(?<![\\w.)/])(\\d+) (\\d+/\\d+)"));
    // An opening parenthesis is also ruled out before the fraction, so one that is already wrapped
    // is not wrapped again.
    static const QRegularExpression number(QStringLiteral("(?<![\\w.)(])(\\d+/\\d+)"));
    QString text = ineqsolInput(e);
    // Mixed numbers have to go first. "2 1/3" becomes "(2+1/3)" and then "(2+(1/3))"; in the other
    // order the fraction would be wrapped alone, and the mixed pattern would no longer find the
    // pair.
    text.replace(mixed, QStringLiteral("(\\1+\\2)"));
    return text.replace(number, QStringLiteral("(\\1)"));
}

// A numeric side needs only the first argument. For a side with a variable, the letter and its
// value are passed together; without a value the letter stays unbound. The result is empty when
// the text cannot be evaluated.
std::optional<Rational> ineqsolValue(const MExpression& side, QChar letter = {}, std::optional<Rational> at = {})
{
    Values values;
    if (at)
        values.insert(letter, *at);
    return evaluate(ineqsolReadable(side), values).value;
}

// The sign of a - b, on exact rationals.
std::optional<int> ineqsolCompare(const std::optional<Rational>& a, const std::optional<Rational>& b)
{
    if (!a || !b)
        return std::nullopt;
    // The difference is formed as a + b·(-1). For 7.3 - 4.2 against 3.1 it is 31/10 - 31/10 = 0,
    // an exact tie.
    const auto d = add(*a, *multiply(*b, *Rational::make(-1, 1)));
    if (!d)
        return std::nullopt;
    // Only the numerator is looked at, which relies on a rational carrying its sign there and not
    // in the denominator.
    return d->num == 0 ? 0 : d->num < 0 ? -1 : 1;
}

// The sign is that of left minus right. GreaterOrEqual falls to the default branch, and so would
// an unknown code, which is why ineqsolCheck rejects other relations before it calls this.
bool ineqsolHolds(int relation, int sign)
{
    switch (relation) {
    case MInequality::Less: return sign < 0;
    case MInequality::Greater: return sign > 0;
    case MInequality::LessOrEqual: return sign <= 0;
    default: return sign >= 0;
    }
}

// The side must be the letter and nothing else: x passes, while x + 1 or 2x does not.
bool ineqsolIsVariable(const MExpression& side, QChar letter) { return ineqsolInput(side) == QString(letter); }

QChar ineqsolLetter(const MInequality& in)
{
    // The space keeps the end of one side from running into the start of the other. No letter, or
    // more than one, gives a null QChar, which ineqsolCheck takes as the mark of a numeric
    // inequality.
    const QString letters = variablesOf(ineqsolInput(in.left) + QLatin1Char(' ') + ineqsolInput(in.right));
    return letters.size() == 1 ? letters.at(0) : QChar();
}

QString ineqsolWord(const MMathList& list)
{
    const MMathObject* item = list.count() == 1 ? list.itemAt(0) : nullptr;
    // A list with several items, or an item that is not text, gives an empty string, which then
    // matches none of the expected words.
    return item && item->text() ? item->text()->ToQString() : QString();
}

// The operation a side shows: 1 addition, 2 subtraction, 3 multiplication, 4 division, 0 a
// plain number or variable. Among fractions a quotient of two whole numbers is a number.
int ineqsolOperationOf(const MExpression& side, bool fractions)
{
    switch (side.kind) {
    // A difference has no kind of its own here: it is a Sum whose input text contains "-1", and
    // that text is what tells it from an addition.
    case MExpression::Sum: return ineqsolInput(side).contains(QStringLiteral("-1")) ? 2 : 1;
    case MExpression::Product: return 3;
    // With fraction settings 3/4 is a number, code 0, while a quotient with a fraction in either
    // part is a division, code 4. With other number types every quotient counts as a division.
    case MExpression::Quotient: return fractions && side.childAt(0)->isInteger() && side.childAt(1)->isInteger() ? 0 : 4;
    default: return 0;
    }
}

// Everything a question of the topic must be, checked from what the question shows: the
// inequality's sides read back as exact rationals, compared under the relation shown.
QString ineqsolCheck(const IneqSolFields& f, MExpQuestion& q)
{
    // The list is tested for being empty before its first item is taken, and the item for being an
    // inequality before it is read.
    const MMathList& shown = q.getQuestion();
    const MMathObject* first = shown.count() > 0 ? shown.itemAt(0) : nullptr;
    if (!first || !first->inequality())
        return QStringLiteral("no inequality");
    const MInequality& in = *first->inequality();
    const int relation = in.relation();
    if (relation != 40 && relation != 50 && relation != 60 && relation != 70)
        return QStringLiteral("relation %1").arg(relation);
    const QString text = ineqsolInput(in.left) + QLatin1Char('?') + ineqsolInput(in.right);
    const bool fractions = f.numberType == 1 || f.numberType == 2;
    // The comparison of two truth values works both ways: decimals must show a point, and the
    // other number types must not show one.
    if ((f.numberType == 3) != text.contains(QLatin1Char('.')))
        return QStringLiteral("decimal points do not match the number type");
    if (fractions && !text.contains(QLatin1Char('/')))
        return QStringLiteral("no fraction");

    const QChar letter = ineqsolLetter(in);
    int operation = 0;
    std::optional<int> sign;
    if (f.complexity == 0) {
        if (!letter.isNull() || shown.count() != 1)
            return QStringLiteral("not one numeric inequality");
        // A plain side has code 0, so the larger code belongs to the side that shows an operation:
        // 3 + 4 against 9 gives max(1, 0) = 1.
        operation = std::max(ineqsolOperationOf(in.left, fractions), ineqsolOperationOf(in.right, fractions));
        sign = ineqsolCompare(ineqsolValue(in.left), ineqsolValue(in.right));
    } else {
        if (letter.isNull() || !QStringLiteral("xyz").contains(letter))
            return QStringLiteral("not one variable x, y or z");
        const bool leftAlone = ineqsolIsVariable(in.left, letter);
        const bool alone = leftAlone || ineqsolIsVariable(in.right, letter);
        // Placement 0 wants the variable alone on the left, 1 wants it alone on either side, and 2
        // wants it alone on neither.
        if ((f.xIsolated == 0 && !leftAlone) || (f.xIsolated == 2 && alone) || (f.xIsolated == 1 && !alone))
            return QStringLiteral("the variable stands in the wrong place");
        operation = std::max(ineqsolOperationOf(in.left, fractions), ineqsolOperationOf(in.right, fractions));
        // The question is three items: the inequality, a text holding the comma and two spaces,
        // and an equation that names the tested value. The count is checked first because the
        // items after it are taken by index.
        if (shown.count() != 3 || !shown.itemAt(1)->text() || shown.itemAt(1)->text()->ToQString() != QStringLiteral(",  "))
            return QStringLiteral("not \"inequality,  value\"");
        const MEquation* named = shown.itemAt(2)->equation();
        if (!named || !ineqsolIsVariable(named->left, letter))
            return QStringLiteral("no \"letter = value\"");
        // The tested value is read from the equation on the page, so the answer is judged by what
        // a student sees and not by what the generator kept.
        const auto tested = ineqsolValue(named->right);
        if (!tested || tested->num <= 0)
            return QStringLiteral("tested value not above 0");
        // The tested value is put into both sides, so it does not matter which one holds the
        // variable. For x + 2 < 7 with x = 4 the sides are 6 and 7, and the sign is -1.
        sign = ineqsolCompare(ineqsolValue(in.left, letter, tested), ineqsolValue(in.right, letter, tested));
        // The boundary: where the two sides meet, L - R being linear in the variable.
        const auto f0 = ineqsolCompare(ineqsolValue(in.left, letter, Rational {}), ineqsolValue(in.right, letter, Rational {}));
        // Only the presence of a result is used here: both sides must also have a value with the
        // variable at 0.
        if (!f0)
            return QStringLiteral("sides have no value");
    }
    // The entries stand in the order of the operation codes 0 to 4, as the code found above is the
    // index.
    const qint32 allowed[5] = { f.operationNone, f.operationAddition, f.operationSubtraction, f.operationMultiplication,
        f.operationDivision };
    // A fraction leaf reads as a quotient; a mixed number as a sum.
    if (!allowed[operation] && !(fractions && (operation == 0 || operation == 1 || operation == 4)))
        return QStringLiteral("operation %1 not allowed").arg(operation);
    if (!sign)
        return QStringLiteral("sides have no value");

    const int count = q.choiceCount();
    if (count != 2)
        return QStringLiteral("%1 choices, not 2").arg(count);
    const QString distinct = choicesDistinct(q, count);
    if (!distinct.isEmpty())
        return distinct;
    // The word for an inequality that holds stands first. The lookup of the expected answer at the
    // end depends on that order.
    const QStringList words = f.complexity == 0 ? QStringList { QStringLiteral("True"), QStringLiteral("False") }
                                                : QStringList { QStringLiteral("Yes"), QStringLiteral("No") };
    QStringList offered { ineqsolWord(q.choice(0)), ineqsolWord(q.choice(1)) };
    // The two choices may come in either order, so sorted copies are compared; words itself is
    // left unsorted for the lookup below.
    offered.sort();
    QStringList expected = words;
    expected.sort();
    if (offered != expected)
        return QStringLiteral("choices %1").arg(offered.join(QLatin1Char(',')));
    const bool holds = ineqsolHolds(relation, *sign);
    // The word at the answer index is compared with the verdict worked out from the sides, so a
    // correct pair of choices with the wrong one marked is still reported.
    if (ineqsolWord(q.choice(q.answerIndex())) != words.at(holds ? 0 : 1))
        return QStringLiteral("answer %1, but the inequality %2").arg(ineqsolWord(q.choice(q.answerIndex())), holds ? "holds" : "fails");
    return {};
}

TEST_F(IneqSolutionsTopic, DialogExchangesItsFieldsAndKeepsItsRules)
{
    MInequalitiesTrueOrFalseGenerator set;
    MInequalitiesTrueOrFalseOptions* d = set.dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Solutions to Inequalities"));
    set.setMultipleChoice(true);
    // The values are the five operations from none to division, then number type, placement and
    // complexity. None together with multiplication is allowed here because the variable stands
    // alone on the left.
    set.fields = { 1, 0, 0, 1, 0, 2, 0, 1 };
    set.optionsToDialog();
    showAndExpose(d);
    EXPECT_TRUE(widget<QRadioButton>(d, "multipleChoice")->isChecked());
    EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxOperationNone")->isChecked());
    EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxOperationMultiplication")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonImproperFraction")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonXIsolatedLeft")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonComplexityDetermineIfSolution")->isChecked());
    EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxOperationNone")->isEnabled());

    // Either side or not alone: "None" is cleared and disabled.
    clickIndicator(widget<QRadioButton>(d, "radioButtonXIsolatedEither"));
    EXPECT_FALSE(widget<QCheckBox>(d, "checkBoxOperationNone")->isChecked());
    EXPECT_FALSE(widget<QCheckBox>(d, "checkBoxOperationNone")->isEnabled());
    // The fields are read straight after the click, without optionsFromDialog, so the dialog has
    // to keep them up to date itself.
    EXPECT_EQ(d->fields.operationNone, 0);
    EXPECT_EQ(d->fields.xIsolated, 1);

    // A numeric inequality: the placement is disabled and kept, "None" enabled again.
    clickIndicator(widget<QRadioButton>(d, "radioButtonComplexityStateIfTrueOrFalse"));
    for (const char* name : { "radioButtonXIsolatedLeft", "radioButtonXIsolatedEither", "radioButtonXNotIsolated" })
        EXPECT_FALSE(widget<QRadioButton>(d, name)->isEnabled()) << name;
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonXIsolatedEither")->isChecked());
    EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxOperationNone")->isEnabled());
    clickIndicator(widget<QCheckBox>(d, "checkBoxOperationNone"));
    EXPECT_EQ(d->fields.operationNone, 1);

    // Clearing the last operation brings addition back at once.
    clickIndicator(widget<QCheckBox>(d, "checkBoxOperationNone"));
    clickIndicator(widget<QCheckBox>(d, "checkBoxOperationMultiplication"));
    EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxOperationAddition")->isChecked());
    EXPECT_EQ(d->fields.operationAddition, 1);

    // None as the only operation, then "No": addition takes its place.
    clickIndicator(widget<QCheckBox>(d, "checkBoxOperationNone"));
    clickIndicator(widget<QCheckBox>(d, "checkBoxOperationAddition"));
    clickIndicator(widget<QRadioButton>(d, "radioButtonComplexityDetermineIfSolution"));
    EXPECT_FALSE(widget<QCheckBox>(d, "checkBoxOperationNone")->isChecked());
    EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxOperationAddition")->isChecked());
    clickIndicator(widget<QRadioButton>(d, "radioButtonDecimal"));
    EXPECT_EQ(d->fields.numberType, 3);
    EXPECT_TRUE(waitForSamplesOf(d));
    EXPECT_TRUE(saveSheet(d->grab().toImage(), QStringLiteral("generators-inequalities-true-or-false-dialog.png")));

    struct Preset
    {
        const char* button;
        IneqSolFields expected;
    };
    for (const Preset& p : { Preset { "hard", { 0, 1, 1, 0, 0, 0, 2, 1 } }, Preset { "easy", { 1, 0, 0, 0, 0, 0, 0, 0 } },
             Preset { "medium", { 1, 0, 0, 0, 0, 0, 0, 1 } } }) {
        // Both clicks move the dialog away from the presets, which expect whole numbers and no
        // division. As each preset leaves division unchecked, the same click checks it again on
        // the next round.
        clickIndicator(widget<QCheckBox>(d, "checkBoxOperationDivision"));
        clickIndicator(widget<QRadioButton>(d, "radioButtonMixedFraction"));
        QTest::mouseClick(widget<QPushButton>(d, p.button), Qt::LeftButton);
        EXPECT_EQ(std::memcmp(&d->fields, &p.expected, sizeof p.expected), 0) << p.button;
        EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonWholeNumber")->isChecked()) << p.button;
        EXPECT_FALSE(widget<QCheckBox>(d, "checkBoxOperationDivision")->isChecked()) << p.button;
        EXPECT_EQ(widget<QCheckBox>(d, "checkBoxOperationNone")->isChecked(), p.expected.operationNone != 0) << p.button;
    }
    EXPECT_TRUE(widget<QRadioButton>(d, "multipleChoice")->isChecked()) << "no preset touches the question type";
    EXPECT_TRUE(waitForSamplesOf(d));

    // Medium was the last preset, so its complexity 1 and placement 0 are what must reach the
    // generator.
    set.optionsFromDialog();
    EXPECT_EQ(set.fields.complexity, 1);
    EXPECT_EQ(set.fields.xIsolated, 0);
    EXPECT_TRUE(set.isMultipleChoice());
}

TEST_F(IneqSolutionsTopic, StoredRecordGoldenRoundTripNewerAndClamped)
{
    MInequalitiesTrueOrFalseGenerator set;
    set.setMultipleChoice(true);
    set.fields = { 0, 1, 1, 0, 1, 3, 2, 1 };
    // Two leading integers come first, then one byte for each of the five operations, then the
    // number type, the placement and the complexity written with i32.
    const QByteArray tail = Bytes().i32(1).i32(1).u8(0).u8(1).u8(1).u8(0).u8(1).i32(3).i32(2).i32(1);
    const QByteArray record = storedRoundTrip(set, tail);
    ASSERT_FALSE(record.isEmpty());

    // Out-of-range values come back in range; "None" beside a variable that is not alone on
    // the left goes, and a set left without an operation adds.
    MInequalitiesTrueOrFalseGenerator clamped;
    // The dialog is asked for before loading, so that the load has one to fill; the check after
    // the second load looks at it.
    ASSERT_NE(clamped.dialog(), nullptr);
    loadSet(clamped,
        withTail(record, tail.size(), Bytes().i32(1).i32(0).u8(1).u8(0).u8(0).u8(0).u8(0).i32(9).i32(-4).i32(7)));
    // Number type 9 becomes 3, placement -4 becomes 0 and complexity 7 becomes 1. "None" stays,
    // because the clamped placement is the one that allows it.
    IneqSolFields expected { 1, 0, 0, 0, 0, 3, 0, 1 };
    EXPECT_EQ(std::memcmp(&clamped.fields, &expected, sizeof expected), 0);
    loadSet(clamped,
        withTail(record, tail.size(), Bytes().i32(1).i32(0).u8(1).u8(0).u8(0).u8(0).u8(0).i32(0).i32(1).i32(1)));
    // Two rules act in turn: placement 1 removes "None", and the empty set that results gets
    // addition. Testing for an empty set before removing "None" would leave no operation at all.
    expected = { 0, 1, 0, 0, 0, 0, 1, 1 };
    EXPECT_EQ(std::memcmp(&clamped.fields, &expected, sizeof expected), 0);
    EXPECT_EQ(clamped.dialog()->fields.operationAddition, 1) << "a load fills its dialog";

    expectNewerAndCutRecordsRefused<MInequalitiesTrueOrFalseGenerator>(record, tail);
}

TEST_F(IneqSolutionsTopic, DirectionsFollowTheComplexity)
{
    MInequalitiesTrueOrFalseGenerator set;
    const char* const directions[2] = { "State whether the numeric inequality is true or false.",
        "Determine if the value provided is a solution to the inequality." };
    for (int c = 0; c < 2; ++c) {
        set.fields.complexity = c;
        set.setDirections();
        EXPECT_EQ(set.directions().ToQString(), QLatin1String(directions[c]));
        EXPECT_EQ(set.getDescription().ToQString(), QStringLiteral("Solutions to Inequalities"));
    }
}

// Ties over tenths are ties: a difference of tenths equal to the other side holds under <=
// and >= and fails under < and >, whatever the doubles say.
TEST_F(IneqSolutionsTopic, TruthOverTenthsIsDecidedExactly)
{
    struct Case
    {
        const char* left;
        const char* right;
        int relation;
        bool holds;
    };
    // In doubles 0.1 + 0.2 comes out slightly above 0.3, so a comparison of doubles would call
    // "greater" true. As rationals both sides are 3/10. The thirds check the same for a sum that
    // has no finite decimal form.
    const Case cases[] = {
        { "7.3 - 4.2", "3.1", MInequality::LessOrEqual, true },
        { "7.3 - 4.2", "3.1", MInequality::GreaterOrEqual, true },
        { "7.3 - 4.2", "3.1", MInequality::Less, false },
        { "7.3 - 4.2", "3.1", MInequality::Greater, false },
        { "0.1 + 0.2", "0.3", MInequality::Greater, false },
        { "0.3", "0.1 + 0.2", MInequality::LessOrEqual, true },
        { "4.2 * 1.1", "4.62", MInequality::GreaterOrEqual, true },
        { "4.62 / 4.2", "1.1", MInequality::Less, false },
        { "1/3 + 1/3 + 1/3", "1", MInequality::GreaterOrEqual, true },
        { "9.8 - 9.7", "0.1", MInequality::Greater, false },
        { "2.1", "2.2 - 0.1", MInequality::Less, false },
        { "5.1", "5", MInequality::Greater, true },
    };
    for (const Case& c : cases) {
        const auto holds = MInequalitiesTrueOrFalseGenerator::exactlyHolds(MExpression(c.left), c.relation, MExpression(c.right));
        // An empty result means that a side could not be evaluated, which is not the same as a
        // false inequality, so it is ruled out before the value is read.
        ASSERT_TRUE(holds.has_value()) << c.left;
        EXPECT_EQ(*holds, c.holds) << c.left << " " << c.relation << " " << c.right;
    }
    // A side with a variable has no value by itself, so the answer is empty and not false.
    EXPECT_FALSE(MInequalitiesTrueOrFalseGenerator::exactlyHolds(MExpression("x + 1"), 60, MExpression("2")).has_value());
}

// Each answer is checked from the question's own numbers, exactly: the sides of a numeric
// inequality compared, or the tested value substituted into both sides.
TEST_F(IneqSolutionsTopic, SweepAnswersFollowFromTheInequalityShown)
{
    MInequalitiesTrueOrFalseGenerator set;
    sweepQuestions<MInequalitiesTrueOrFalseGenerator, IneqSolFields>(
        set, sampleSettings(kInequalitiesTrueOrFalseTable, 32, 760), 7601, ineqsolCheck);
}

// The shape of the draws: the tested value is the boundary about one time in five, and with
// whole numbers a boundary test holds exactly under <= and >=; the variable stands first
// with "Yes (left side)" and on either side with "Yes (either side)"; numeric questions use
// only the forms that isolate the variable.
TEST_F(IneqSolutionsTopic, TestedValuesAndPlacesFollowTheSettings)
{
    MInequalitiesTrueOrFalseGenerator set;
    zvSrand(760);
    // All four operations are on, with whole numbers and the variable alone on either side.
    // Because one side is the bare variable, the other side's value is the boundary itself.
    set.fields = { 0, 1, 1, 1, 1, 0, 1, 1 };
    int atBoundary = 0;
    int variableFirst = 0;
    const int draws = 1500;
    for (int i = 0; i < draws; ++i) {
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        ASSERT_NE(q, nullptr);
        const MMathList shown = q->getQuestion();
        const MInequality& in = *shown.itemAt(0)->inequality();
        const QChar letter = ineqsolLetter(in);
        const bool first = ineqsolIsVariable(in.left, letter);
        ASSERT_TRUE(first || ineqsolIsVariable(in.right, letter));
        variableFirst += first ? 1 : 0;
        // With the variable on one side, the side opposite is a plain calculation, and comparing
        // the tested value with its result shows whether the boundary was drawn.
        const MExpression& alone = first ? in.right : in.left;
        const auto tested = ineqsolValue(shown.itemAt(2)->equation()->right);
        const auto sign = ineqsolCompare(tested, ineqsolValue(alone));
        ASSERT_TRUE(sign);
        if (*sign == 0) {
            ++atBoundary;
            // At the boundary the two sides are equal, so only 60 and 70 hold and call for "Yes";
            // 40 and 50 call for "No".
            const bool inclusive = in.relation() == 60 || in.relation() == 70;
            EXPECT_EQ(ineqsolWord(q->choice(q->answerIndex())), QLatin1String(inclusive ? "Yes" : "No"));
        }
    }
    // The limits are 300 give or take 60 out of 1500. At a chance of one in five the standard
    // deviation is about 15, so the band is close to four deviations wide on each side.
    EXPECT_NEAR(atBoundary, draws / 5, draws / 25);
    // This allows 750 give or take 100, about five standard deviations at an even chance.
    EXPECT_NEAR(variableFirst, draws / 2, draws / 15);

    set.fields = { 1, 1, 1, 1, 1, 3, 0, 1 };
    // The fields were set directly, past the dialog and the loader, so the table's rules are
    // applied by hand.
    set.table().clamp(set.fields);
    for (int i = 0; i < 300; ++i) {
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        ASSERT_NE(q, nullptr);
        const MMathList shown = q->getQuestion();
        const MInequality& in = *shown.itemAt(0)->inequality();
        EXPECT_TRUE(ineqsolIsVariable(in.left, ineqsolLetter(in))) << "the variable stands first";
    }
}

// The signature names the inequality as built: the same numbers make the same question
// whatever the relation, the tested value or the order of the sides; a set holding every
// question there is makes no more but ends.
TEST_F(IneqSolutionsTopic, SignatureIgnoresRelationValueAndSideAndAFullSetEnds)
{
    MInequalitiesTrueOrFalseGenerator set;
    set.fields = { 0, 1, 0, 0, 0, 0, 0, 0 }; // a + b against a value
    zvSrand(7600);
    QHash<QString, QList<qint32>> byAddends;
    static const QRegularExpression digits(QStringLiteral("\\d+"));
    for (int i = 0; i < 300; ++i) {
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        ASSERT_NE(q, nullptr);
        const MMathList shown = q->getQuestion();
        const MInequality& in = *shown.itemAt(0)->inequality();
        // The sum may be on either side of the relation, so it is found by its kind and not by its
        // place.
        const MExpression& sum = in.left.kind == MExpression::Sum ? in.left : in.right;
        QList<int> addends;
        for (auto it = digits.globalMatch(ineqsolInput(sum)); it.hasNext();)
            addends << it.next().captured().toInt();
        ASSERT_EQ(addends.size(), 2);
        // Sorting makes 2 + 7 and 7 + 2 share the key "2+7", as they are meant to count as one
        // question.
        std::sort(addends.begin(), addends.end());
        const QString key = QStringLiteral("%1+%2").arg(addends[0]).arg(addends[1]);
        const auto& signature = q->signature();
        const QList<qint32> sig(signature.begin(), signature.end());
        // For a key not met before, value returns the signature passed as its default, so the
        // first draw compares equal to itself and only a repeat is really tested.
        EXPECT_EQ(byAddends.value(key, sig), sig) << key.toStdString();
        byAddends.insert(key, sig);
    }
    EXPECT_EQ(byAddends.size(), 36);
    // The loop shows that equal addends share a signature; this shows that different addends do
    // not.
    EXPECT_EQ(distinctSignatureCount(byAddends), byAddends.size());

    // A number against the variable: eight numbers and the letter x.
    const int preference = theGlobalObject.preferences.VariablePreference.load();
    // The preference is global, so the old value is kept and stored again after the loop. Holding
    // it at one letter leaves the number as the only thing that can vary.
    theGlobalObject.preferences.VariablePreference.store(1);
    set.fields = { 1, 0, 0, 0, 0, 0, 0, 0 };
    int made = 0;
    // The limit of 40 only stops a generator that never runs out. The expected way out is the null
    // question after the eighth.
    for (; made < 40; ++made) {
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        if (!q)
            break;
        ASSERT_EQ(set.acceptQuestion(q.get()), 1);
        // The set keeps a question it has accepted, so the unique_ptr must let go of it, or the
        // question would be deleted at the end of the round while the set still holds it.
        q.release();
    }
    theGlobalObject.preferences.VariablePreference.store(preference);
    EXPECT_EQ(made, 8);
}

TEST_F(IneqSolutionsTopic, UsualSpaceAfterAndAnsweredSheet)
{
    MInequalitiesTrueOrFalseGenerator set;
    zvSrand(7602);
    expectUsualSpaceAndAnsweredSheet(set,
        QList<IneqSolFields> { { 1, 1, 0, 0, 0, 0, 0, 0 }, { 0, 1, 1, 1, 1, 1, 2, 1 }, { 0, 0, 0, 1, 1, 3, 1, 1 } },
        QStringLiteral("generators-inequalities-true-or-false-answered.png"));
}

// A set of each kind printed with its answer key: the directions on the sheet, each free
// answer in the key, pictures beside the test program for a person to look at.
class IneqSolutionsPrint : public FileWindowTest
{
};

// Sets of four kinds go into the global document, and the answers expected in the key are gathered
// from the questions themselves before the text of the printed page is searched.
TEST_F(IneqSolutionsPrint, SetsPrintWithTheirAnswerKey)
{
    MainWindow window;
    MDocument& doc = theGlobalObject.document();
    doc.setColumnCount(2);
    zvSrand(7603);
    const IneqSolFields kinds[] = { { 1, 1, 0, 0, 0, 0, 0, 0 }, { 0, 1, 1, 1, 1, 1, 2, 1 }, { 0, 0, 1, 1, 1, 3, 1, 1 },
        { 1, 0, 0, 1, 1, 2, 0, 0 } };
    QStringList answers;
    for (int k = 0; k < static_cast<int>(std::size(kinds)); ++k) {
        // The set is handed to the document by appendGeneratedSet and is not deleted here.
        auto* set = new MInequalitiesTrueOrFalseGenerator;
        set->fields = kinds[k];
        // Only the second set is multiple choice; the other three, with six questions each, give
        // the 18 answers counted below.
        set->setAnswerType(k == 1 ? 1 : 0);
        appendGeneratedSet(set, 6);
        ASSERT_EQ(set->questionCount(), 6);
    }
    // The answers include question numbers, so they are collected in a second pass, once all the
    // sets are in the document.
    for (int i = 0; i < doc.questionSetCount(); ++i) {
        MGenerator* set = doc.questionSetAt(i);
        for (int k = 0; k < set->questionCount(); ++k) {
            MExpQuestion* q = set->questionAt(k);
            const QString word = ineqsolWord(q->choice(q->answerIndex()));
            if (q->answerFormat() == MQuestion::FreeResponse && !word.isEmpty())
                answers << QStringLiteral("%1)%2").arg(q->number()).arg(word);
        }
    }

    const QString text = printedText(window, 0, 0, QStringLiteral("generators-inequalities-true-or-false-page"));
    const qsizetype key = text.indexOf(QStringLiteral("Answers"));
    ASSERT_GT(key, 0);
    for (const char* d : { "State whether the numeric inequality", "Determine if the value provided" })
        EXPECT_TRUE(text.left(key).contains(QLatin1String(d))) << d;
    // The pattern finds two decimals printed with no gap between them: 3.5 followed by 4.2 would
    // read 3.54.2, a digit, a point, digits and a second point.
    static const QRegularExpression runTogether(QStringLiteral("\\d\\.\\d+\\.\\d"));
    EXPECT_FALSE(text.contains(runTogether)) << text.toStdString();
    QString keyText = text.mid(key);
    // The expected entries, such as 7)True, have no spaces, so spaces are dropped from the key's
    // text before the search.
    keyText.remove(QLatin1Char(' '));
    // The count is checked because a free answer without a word is skipped in the loop above and
    // would otherwise go unnoticed.
    ASSERT_EQ(answers.size(), 18);
    for (const QString& a : answers)
        EXPECT_TRUE(keyText.contains(a)) << a.toStdString() << " in the key";

    printedText(window, 0, 2, QStringLiteral("generators-inequalities-true-or-false-in-context-page"));
}

} // namespace InequalitiesTrueOrFalseTest
