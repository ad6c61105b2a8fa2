/*
 * Tests the generator of equation-solution questions: its dialog, stored record, directions,
 * generated questions and printed page. Most of the work sits in eqsolCheck, which takes a
 * finished question, reads the equation back from the text the engine writes, solves it with exact
 * rationals and compares the result with the marked answer and the other choices. The small eqsol
 * helpers feed it and pass a missing value on as an empty optional. Tests that set the fields by
 * braces use one order: four operation flags (addition, subtraction, multiplication, division),
 * numberType, xIsolated, complexity.
 */
#include "app/window/MainWindow.h"
#include "core/model/MException.h"
#include "core/util/MGlobalObject.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "document/assignment/MDocument.h"
#include "generators/equations-inequalities/MEquationsTrueOrFalseGenerator.h"
#include "graphs/MMathList.h"
#include "math/objects/MBinaryRelation.h"
#include "math/objects/MMathObject.h"
#include "tests/app/window/FilePrintTestSupport.h"
#include "tests/generators/ChoiceChecks.h"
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

using namespace zvtest;

namespace {

// Adds nothing to the shared fixture; it gives the tests of this topic a suite name of their own.
class EqSolutionsTopic : public TopicTest
{
};

using EqSolFields = EquationsTrueOrFalseFields;

// The letters, decimal points and values that the checks judge are all read from this text, so a
// change in how the engine writes an expression reaches every check below.
QString eqsolInput(const MExpression& e)
{
    CString out;
    e.toInputText(out);
    return out.ToQString();
}

// The text with each fraction written as one number ("8/5", a mixed or improper number as the
// engine writes it) in parentheses, so that a factor beside it cannot bind to its denominator.
QString eqsolReadable(const MExpression& e)
{
    // The lookbehind keeps a match from starting inside a number or right after a letter, a point
    // or a closing parenthesis. In "1.5/2" the "5/2" is therefore left alone, while "8/5x" becomes
    // "(8/5)x".
    static const QRegularExpression number(QStringLiteral("(?<![\\w.)])(\\d+/\\d+)"));
    return eqsolInput(e).replace(number, QStringLiteral("(\\1)"));
}

// The exact value of one side, read from the text the engine writes, with the variable (if
// any) at the given value.
std::optional<Rational> eqsolValue(const MExpression& side, QChar letter = {}, std::optional<Rational> at = {})
{
    // Without a value for the letter the set stays empty, which is how a purely numeric side is
    // read.
    Values values;
    if (at)
        values.insert(letter, *at);
    return evaluate(eqsolReadable(side), values).value;
}

// Computes a - b as a + (-1)·b. A missing operand or a failed step gives nothing, so callers can
// chain calls and test only the final result.
std::optional<Rational> eqsolMinus(const std::optional<Rational>& a, const std::optional<Rational>& b)
{
    if (!a || !b)
        return std::nullopt;
    const auto negated = multiply(*b, *Rational::make(-1, 1));
    return negated ? add(*a, *negated) : std::nullopt;
}

// Looks at the numerator alone, so it relies on the sign being carried there and the denominator
// being positive. The distance checks in eqsolCheck rely on the same form.
bool eqsolPositive(const Rational& r) { return r.num > 0; }

// Compares the whole text, so "x" counts as the letter alone but "2x" or "x+3" does not.
bool eqsolIsVariable(const MExpression& side, QChar letter) { return eqsolInput(side) == QString(letter); }

// The operation a side shows: 0 addition, 1 subtraction, 2 multiplication, 3 division, -1 none.
int eqsolOperationOf(const MExpression& side)
{
    // The codes are also indexes into the allowed array of eqsolCheck, so both must keep the same
    // order. A difference has no kind of its own here: it is a sum whose text contains "-1".
    switch (side.kind) {
    case MExpression::Sum: return eqsolInput(side).contains(QStringLiteral("-1")) ? 1 : 0;
    case MExpression::Product: return 2;
    case MExpression::Quotient: return 3;
    default: return -1;
    }
}

// The side of a numeric equation that holds the operation: a sum or a product, else the
// quotient that is not a plain fraction of two whole numbers, else the one beside a plain number.
const MExpression& eqsolNumericOperationSide(const MEquation& eq)
{
    // Both sides are searched for a sum or product before any quotient is considered, since a
    // fraction result such as 8/5 is a quotient too and could otherwise be taken for the
    // operation.
    for (const MExpression* side : { &eq.left, &eq.right }) {
        if (side->kind == MExpression::Sum || side->kind == MExpression::Product)
            return *side;
    }
    // In (8/5) ÷ 2 = 4/5 the left quotient has a fraction as its first child and is chosen; 4/5
    // has two whole children and is passed over.
    for (const MExpression* side : { &eq.left, &eq.right }) {
        if (side->kind == MExpression::Quotient && !(side->childAt(0)->isInteger() && side->childAt(1)->isInteger()))
            return *side;
    }
    // Reached when every quotient has whole parts. For 12 ÷ 4 = 3 the left side is no leaf and is
    // returned; for 3 = 12 ÷ 4 the left side is a leaf, so the right one is. The result refers
    // into eq and must not outlive it.
    return eq.left.kind == MExpression::Leaf ? eq.right : eq.left;
}

// The one letter of a side pair, or nothing.
QChar eqsolLetter(const MEquation& eq)
{
    // The space keeps the end of one side from running into the start of the other. No letter and
    // several letters both give a null QChar, which callers test with isNull().
    const QString letters = variablesOf(eqsolInput(eq.left) + QLatin1Char(' ') + eqsolInput(eq.right));
    return letters.size() == 1 ? letters.at(0) : QChar();
}

// The solution of a one-step equation, worked out from its own sides: L - R is linear in the
// variable, so it is -f(0) / (f(1) - f(0)).
std::optional<Rational> eqsolSolve(const MEquation& eq, QChar letter)
{
    // For x + 3 = 8, f(0) = 3 - 8 = -5 and f(1) = 4 - 8 = -4, so the slope is 1 and the solution
    // is -(-5) / 1 = 5. Two points are enough only while the letter stays out of any divisor.
    const auto f0 = eqsolMinus(eqsolValue(eq.left, letter, Rational {}), eqsolValue(eq.right, letter, Rational {}));
    const auto f1 = eqsolMinus(
        eqsolValue(eq.left, letter, *Rational::make(1, 1)), eqsolValue(eq.right, letter, *Rational::make(1, 1)));
    const auto slope = eqsolMinus(f1, f0);
    // A zero slope means the letter cancels out, so there is no single solution and nothing to
    // divide by.
    if (!f0 || !slope || slope->num == 0)
        return std::nullopt;
    const auto q = divide(*f0, *slope);
    return q ? multiply(*q, *Rational::make(-1, 1)) : std::nullopt;
}

// The value a "letter = value" item names, or nothing.
std::optional<Rational> eqsolNamedValue(const MMathObject* item, QChar letter)
{
    // The letter must stand on the left: "x = 5" names 5, while "5 = x" names nothing. A null item
    // is accepted, so callers can pass one when a choice does not hold exactly one item.
    if (!item || !item->equation() || !eqsolIsVariable(item->equation()->left, letter))
        return std::nullopt;
    return eqsolValue(item->equation()->right);
}

// The text of a list made of exactly one text item, else an empty string. An answer such as "x =
// 5" is an equation item without text and so comes back empty, which the print test uses to pick
// out the word answers.
QString eqsolWord(const MMathList& list)
{
    const MMathObject* item = list.count() == 1 ? list.itemAt(0) : nullptr;
    return item && item->text() ? item->text()->ToQString() : QString();
}

// Everything a question of the topic must be, checked from what the question shows.
QString eqsolCheck(const EqSolFields& f, MExpQuestion& q)
{
    // The first rule broken returns a message and a question that keeps them all returns an empty
    // string. The equation itself is checked first, then the choices, because the later steps use
    // the letter found on the way.
    const MMathList& shown = q.getQuestion();
    const MMathObject* first = shown.count() > 0 ? shown.itemAt(0) : nullptr;
    if (!first || !first->equation())
        return QStringLiteral("no equation");
    const MEquation& eq = *first->equation();
    const QString text = eqsolInput(eq.left) + QLatin1Char('=') + eqsolInput(eq.right);

    // Numbers of the kind asked for.
    const bool fractions = f.numberType == 1 || f.numberType == 2;
    // Works in both directions: decimals must show a point, and every other number type must show
    // none.
    if ((f.numberType == 3) != text.contains(QLatin1Char('.')))
        return QStringLiteral("decimal points do not match the number type");
    // There is no reverse check for whole numbers, because a division of whole numbers may show a
    // slash as well.
    if (fractions && !text.contains(QLatin1Char('/')))
        return QStringLiteral("no fraction");

    const QChar letter = eqsolLetter(eq);
    int operation = -1;
    if (f.complexity == 0) {
        if (!letter.isNull())
            return QStringLiteral("a variable is left in a numeric equation");
        operation = eqsolOperationOf(eqsolNumericOperationSide(eq));
    } else {
        if (letter.isNull() || !QStringLiteral("xyz").contains(letter))
            return QStringLiteral("not one variable x, y or z");
        // xIsolated 0 requires the letter alone on one side and 2 forbids it; 1 accepts both, so
        // neither condition tests it.
        const bool alone = eqsolIsVariable(eq.left, letter) || eqsolIsVariable(eq.right, letter);
        if ((f.xIsolated == 0 && !alone) || (f.xIsolated == 2 && alone))
            return QStringLiteral("the variable %1 alone").arg(alone ? "stands" : "does not stand");
        // With the letter alone, the operation is on the opposite side, as in x = 3 + 5. Otherwise
        // it is on the side that contains the letter, as in x + 3 = 8.
        const MExpression& opSide = eqsolIsVariable(eq.left, letter) ? eq.right
            : eqsolIsVariable(eq.right, letter)                        ? eq.left
            : variablesOf(eqsolInput(eq.left)).isEmpty()               ? eq.right
                                                                       : eq.left;
        operation = eqsolOperationOf(opSide);
    }
    // Indexed by the code from eqsolOperationOf, so the order of the four entries matters.
    const qint32 allowed[4] = { f.operationAddition, f.operationSubtraction, f.operationMultiplication,
        f.operationDivision };
    // Fraction leaves read as quotients, so only a sum or product tells its operation apart there.
    if (operation < 0 || (!allowed[operation] && !(fractions && operation == 3)))
        return QStringLiteral("operation %1 not allowed").arg(operation);

    // Taken from the choice marked as the answer, so everything below judges the question's own
    // claim.
    const MMathList& answer = q.choice(q.answerIndex());
    const int count = q.choiceCount();
    const QString distinct = choicesDistinct(q, count);
    if (!distinct.isEmpty())
        return distinct;
    if (f.complexity <= 1) {
        const QStringList words = f.complexity == 0 ? QStringList { QStringLiteral("True"), QStringLiteral("False") }
                                                    : QStringList { QStringLiteral("Yes"), QStringLiteral("No") };
        if (count != 2)
            return QStringLiteral("%1 choices, not 2").arg(count);
        // Both lists are sorted before they are compared, so the two words may be offered in
        // either order.
        QStringList offered { eqsolWord(q.choice(0)), eqsolWord(q.choice(1)) };
        offered.sort();
        QStringList expected = words;
        expected.sort();
        if (offered != expected)
            return QStringLiteral("choices %1").arg(offered.join(QLatin1Char(',')));
        // Whether the equation is really true, worked out without looking at the marked answer.
        bool holds = false;
        if (f.complexity == 0) {
            const auto l = eqsolValue(eq.left);
            const auto r = eqsolValue(eq.right);
            if (!l || !r)
                return QStringLiteral("sides have no value");
            holds = *l == *r;
        } else {
            // A "determine if" question shows three items: the equation, the separator text and
            // the "letter = value" to be tested.
            if (shown.count() != 3 || !shown.itemAt(1)->text() || shown.itemAt(1)->text()->ToQString() != QStringLiteral(",  "))
                return QStringLiteral("not \"equation,  value\"");
            const auto tested = eqsolNamedValue(shown.itemAt(2), letter);
            const auto s = eqsolSolve(eq, letter);
            if (!tested || !s)
                return QStringLiteral("no tested value or no solution");
            if (!eqsolPositive(*tested) || !eqsolPositive(*s))
                return QStringLiteral("a value not above 0");
            // The distance is compared without dividing: more than 2 means num > 2·den on either
            // side of zero. A tested 13/2 against a solution 4 gives 5/2, and 5 > 4 is refused.
            const auto gap = eqsolMinus(tested, s);
            if (!gap || gap->num > 2 * gap->den || -gap->num > 2 * gap->den)
                return QStringLiteral("tested value %1 more than 2 from %2").arg(tested->text(), s->text());
            // The truth is reached in two ways, by substituting the tested value and by comparing
            // it with the solved one. A mismatch points at the helpers or the equation text, not
            // at the marked answer.
            holds = eqsolValue(eq.left, letter, tested) == eqsolValue(eq.right, letter, tested);
            if (holds != (*tested == *s))
                return QStringLiteral("substitution and solution disagree");
        }
        // The first word of the pair, True or Yes, belongs to an equation that holds.
        if (eqsolWord(answer) != words.at(holds ? 0 : 1))
            return QStringLiteral("answer %1, but the equation %2").arg(eqsolWord(answer), holds ? "holds" : "fails");
        return {};
    }

    // From here on the question asks for a solution, so the marked answer must itself be a "letter
    // = value" item.
    const auto s = eqsolSolve(eq, letter);
    const auto given = eqsolNamedValue(answer.count() == 1 ? answer.itemAt(0) : nullptr, letter);
    if (!s || !given)
        return QStringLiteral("no solution or no \"letter = value\" answer");
    if (!eqsolPositive(*s) || !(*given == *s))
        return QStringLiteral("answer %1, solution %2").arg(given->text(), s->text());
    // Substitutes the answer as well, so that a slip in eqsolSolve cannot confirm itself.
    if (eqsolValue(eq.left, letter, given) != eqsolValue(eq.right, letter, given))
        return QStringLiteral("the answer does not satisfy the equation");
    for (int i = 0; i < count; ++i) {
        if (i == q.answerIndex())
            continue;
        // A wrong choice must have the same form as the answer and be positive, or its look alone
        // would rule it out.
        const auto w = eqsolNamedValue(q.choice(i).count() == 1 ? q.choice(i).itemAt(0) : nullptr, letter);
        if (!w || !eqsolPositive(*w))
            return QStringLiteral("wrong choice %1 is not a positive value of the letter").arg(i);
        if (eqsolValue(eq.left, letter, w) == eqsolValue(eq.right, letter, w))
            return QStringLiteral("wrong choice %1 solves the equation").arg(i);
        // Same comparison as for a tested value, with 5 as the widest distance: 9 beside a
        // solution of 4 is accepted, 10 is refused.
        const auto gap = eqsolMinus(w, s);
        if (!gap || gap->num > 5 * gap->den || -gap->num > 5 * gap->den)
            return QStringLiteral("wrong choice %1 is far from the solution").arg(w->text());
    }
    return {};
}

TEST_F(EqSolutionsTopic, DialogExchangesItsFieldsAndKeepsItsRules)
{
    MEquationsTrueOrFalseGenerator set;
    MEquationsTrueOrFalseOptions* d = set.dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Solutions to Equations"));
    EXPECT_EQ(d->width(), 972);
    EXPECT_GE(d->height(), 490);
    set.setMultipleChoice(true);
    // Subtraction and multiplication, improper fractions, the letter isolated, a numeric equation.
    // The checks after the first click look for these same settings in the widgets.
    set.fields = { 0, 1, 1, 0, 2, 0, 0 };
    // The fields reach the widgets only through this call, so both the question type and the
    // fields have to be set before it.
    set.optionsToDialog();
    showAndExpose(d);
    EXPECT_FALSE(widget<QRadioButton>(d, "radioButtonXEither")->isEnabled()) << "the rules hold before the first click";
    clickIndicator(widget<QRadioButton>(d, "radioButtonComplexityDetermineIfSolution"));
    EXPECT_TRUE(widget<QRadioButton>(d, "multipleChoice")->isChecked());
    EXPECT_FALSE(widget<QCheckBox>(d, "checkBoxOperationAddition")->isChecked());
    EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxOperationMultiplication")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonImproperFraction")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonXIsolated")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonComplexityDetermineIfSolution")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonXEither")->isEnabled());

    // A numeric equation has no variable to place: the choice is disabled, and kept.
    clickIndicator(widget<QRadioButton>(d, "radioButtonComplexityStateIfTrueOrFalse"));
    for (const char* name : { "radioButtonXIsolated", "radioButtonXEither", "radioButtonXNotIsolated" })
        EXPECT_FALSE(widget<QRadioButton>(d, name)->isEnabled()) << name;
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonXIsolated")->isChecked());
    clickIndicator(widget<QRadioButton>(d, "radioButtonComplexityFindSolution"));
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonXNotIsolated")->isEnabled());
    EXPECT_EQ(d->fields.complexity, 2);

    // Clearing the last operation brings addition back at once.
    clickIndicator(widget<QCheckBox>(d, "checkBoxOperationSubtraction"));
    // Subtraction is already cleared, so this click removes the last operation left.
    clickIndicator(widget<QCheckBox>(d, "checkBoxOperationMultiplication"));
    EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxOperationAddition")->isChecked());
    EXPECT_EQ(d->fields.operationAddition, 1);
    EXPECT_EQ(d->fields.operationMultiplication, 0);
    clickIndicator(widget<QRadioButton>(d, "radioButtonDecimal"));
    clickIndicator(widget<QCheckBox>(d, "checkBoxOperationDivision"));
    EXPECT_EQ(d->fields.numberType, 3);
    EXPECT_TRUE(waitForSamplesOf(d));
    EXPECT_TRUE(saveSheet(d->grab().toImage(), QStringLiteral("generators-equations-true-or-false-dialog.png")));

    struct Preset
    {
        const char* button;
        EqSolFields expected;
    };
    // The order matters: medium comes last, and the values read back at the end of the test are
    // its xIsolated 2 and complexity 1.
    for (const Preset& p : { Preset { "hard", { 1, 1, 0, 0, 0, 2, 2 } }, Preset { "easy", { 1, 1, 0, 0, 0, 1, 0 } },
             Preset { "medium", { 1, 1, 0, 0, 0, 2, 1 } } }) {
        // Multiplication and mixed fractions are switched on before each preset, so the preset has
        // something to undo and cannot pass merely because the dialog already stood that way.
        clickIndicator(widget<QCheckBox>(d, "checkBoxOperationMultiplication"));
        clickIndicator(widget<QRadioButton>(d, "radioButtonMixedFraction"));
        QTest::mouseClick(widget<QPushButton>(d, p.button), Qt::LeftButton);
        // Compares the raw bytes of all the fields at once, which works only while the struct has
        // no padding.
        EXPECT_EQ(std::memcmp(&d->fields, &p.expected, sizeof p.expected), 0) << p.button;
        EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonWholeNumber")->isChecked()) << p.button;
        EXPECT_FALSE(widget<QCheckBox>(d, "checkBoxOperationMultiplication")->isChecked()) << p.button;
    }
    EXPECT_TRUE(widget<QRadioButton>(d, "multipleChoice")->isChecked()) << "no preset touches the question type";
    EXPECT_TRUE(waitForSamplesOf(d));

    // Carries the dialog's state back to the generator, the reverse of optionsToDialog.
    set.optionsFromDialog();
    EXPECT_EQ(set.fields.complexity, 1);
    EXPECT_EQ(set.fields.xIsolated, 2);
    EXPECT_TRUE(set.isMultipleChoice());
}

TEST_F(EqSolutionsTopic, StoredRecordGoldenRoundTripNewerAndClamped)
{
    MEquationsTrueOrFalseGenerator set;
    set.setMultipleChoice(true);
    set.fields = { 0, 1, 1, 0, 3, 2, 1 };
    // The four operation flags take one byte each, followed by numberType 3, xIsolated 2 and
    // complexity 1 as 32-bit values, matching the fields set above.
    const QByteArray tail = Bytes().i32(1).i32(1).u8(0).u8(1).u8(1).u8(0).i32(3).i32(2).i32(1);
    const QByteArray record = storedRoundTrip(set, tail);
    ASSERT_FALSE(record.isEmpty());

    // Out of range values come back in range; a set without an operation adds.
    MEquationsTrueOrFalseGenerator clamped;
    // Number type 9 comes back as 3, xIsolated -4 as 0 and complexity 7 as 2; with all four flags
    // at 0, addition is switched on.
    loadSet(clamped, withTail(record, tail.size(), Bytes().i32(1).i32(0).u8(0).u8(0).u8(0).u8(0).i32(9).i32(-4).i32(7)));
    const EqSolFields expected { 1, 0, 0, 0, 3, 0, 2 };
    EXPECT_EQ(std::memcmp(&clamped.fields, &expected, sizeof expected), 0);
    EXPECT_EQ(clamped.dialog()->fields.operationAddition, 1) << "a load fills its dialog";

    expectNewerAndCutRecordsRefused<MEquationsTrueOrFalseGenerator>(record, tail);
}

TEST_F(EqSolutionsTopic, DirectionsFollowTheComplexity)
{
    MEquationsTrueOrFalseGenerator set;
    const char* const directions[3] = { "State whether the numeric equation is true or false.",
        "Determine if the value provided is a solution to the equation.", "Find a solution to the equation." };
    // The complexity is the index of its directions, while the description stays the same for all
    // three.
    for (int c = 0; c < 3; ++c) {
        set.fields.complexity = c;
        set.setDirections();
        EXPECT_EQ(set.directions().ToQString(), QLatin1String(directions[c]));
        EXPECT_EQ(set.getDescription().ToQString(), QStringLiteral("Solutions to Equations"));
    }
}

// Each answer is checked from the question's own numbers, exactly: a numeric equation's sides
// compared, a tested value substituted, a solution found from the equation itself and every
// wrong choice shown to fail it.
TEST_F(EqSolutionsTopic, SweepAnswersFollowFromTheEquationShown)
{
    MEquationsTrueOrFalseGenerator set;
    // The check receives the fields along with the question, so one function serves every
    // combination of settings in the sweep.
    sweepQuestions<MEquationsTrueOrFalseGenerator, EqSolFields>(
        set, sampleSettings(kEquationsTrueOrFalseTable, 24, 756), 7561, eqsolCheck);
}

// Wrong solutions are written as the right one is: beside a mixed-number solution no wrong
// one stays an improper fraction.
TEST_F(EqSolutionsTopic, WrongSolutionsAreWrittenAsTheAnswerIs)
{
    MEquationsTrueOrFalseGenerator set;
    set.fields = { 1, 1, 1, 1, 1, 1, 2 }; // mixed numbers, find a solution
    set.setAnswerType(1);
    // A fixed seed gives the same questions on each run, so the count at the end of the test is
    // repeatable.
    zvSrand(1041);
    int mixed = 0;
    for (int i = 0; i < 80; ++i) {
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        ASSERT_NE(q, nullptr);
        const QStringList choices = choiceTexts(*q);
        // A space in the text marks an answer written as a mixed number, such as "1 3/5".
        mixed += choices.at(q->answerIndex()).contains(QLatin1Char(' ')) ? 1 : 0;
        EXPECT_EQ(choiceFormFaults(choices), QStringList()) << choices.join(QLatin1String(" | ")).toStdString();
    }
    // Guards against an empty pass: without enough mixed-number answers the form check above would
    // have had little to judge.
    EXPECT_GT(mixed, 10);
}

// The signature names the equation as built: the same two addends make the same question
// whatever their order, letter or side, different addends a different one; a set holding
// every division question there is makes no more but ends.
TEST_F(EqSolutionsTopic, SignatureNamesTheEquationAndAFullSetEndsCleanly)
{
    MEquationsTrueOrFalseGenerator set;
    set.fields = { 1, 0, 0, 0, 0, 0, 2 }; // a + b = x only
    zvSrand(756);
    // Maps each sorted pair of addends to the signature first seen for it.
    QHash<QString, QList<qint32>> byAddends;
    static const QRegularExpression digits(QStringLiteral("\\d+"));
    for (int i = 0; i < 200; ++i) {
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        ASSERT_NE(q, nullptr);
        const MMathList shown = q->getQuestion();
        const MEquation& eq = *shown.itemAt(0)->equation();
        const QChar letter = eqsolLetter(eq);
        QList<int> addends;
        // Reads the numbers from the side with the sum, which is the one opposite the lone letter.
        // Sorting them afterwards makes 3 + 5 and 5 + 3 the same key.
        for (auto it = digits.globalMatch(eqsolInput(eqsolIsVariable(eq.left, letter) ? eq.right : eq.left)); it.hasNext();)
            addends << it.next().captured().toInt();
        std::sort(addends.begin(), addends.end());
        ASSERT_EQ(addends.size(), 2);
        const QString key = QStringLiteral("%1+%2").arg(addends[0]).arg(addends[1]);
        const auto& signature = q->signature();
        const QList<qint32> sig(signature.begin(), signature.end());
        // The default argument makes the first sighting of a pair compare with itself and pass;
        // later sightings compare with the stored signature.
        EXPECT_EQ(byAddends.value(key, sig), sig) << key.toStdString();
        byAddends.insert(key, sig);
    }
    // 36 is the number of unordered pairs of eight values, equal pairs included: 8·9/2. These
    // questions are never accepted into the set, so pairs can repeat over the 200 draws.
    EXPECT_EQ(byAddends.size(), 36);
    // As many signatures as pairs means that no two pairs share one.
    EXPECT_EQ(distinctSignatureCount(byAddends), byAddends.size());

    set.fields = { 0, 0, 0, 1, 0, 0, 0 }; // (a·b) ÷ a = x as numbers: 64 pairs
    int made = 0;
    // The limit lies above the 64 expected, so a correct run ends because makeQuestion returns
    // null and not because the loop runs out.
    for (; made < 100; ++made) {
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        if (!q)
            break;
        ASSERT_EQ(set.acceptQuestion(q.get()), 1);
        // An accepted question belongs to the set, so the unique_ptr must let go of it or it would
        // be deleted twice.
        q.release();
    }
    EXPECT_EQ(made, 64);
}

// A set of each kind printed with its answer key: the directions on the sheet, each free
// answer in the key, pictures beside the test program for a person to look at.
class EqSolutionsPrint : public FileWindowTest
{
};

TEST_F(EqSolutionsPrint, SetsPrintWithTheirAnswerKey)
{
    MainWindow window;
    MDocument& doc = theGlobalObject.document();
    doc.setColumnCount(2);
    zvSrand(7560);
    // Between them the five kinds use all three complexities, and so all three directions, and all
    // four number types.
    const EqSolFields kinds[] = { { 1, 1, 0, 0, 0, 1, 0 }, { 1, 1, 1, 1, 1, 1, 1 }, { 1, 1, 1, 1, 2, 2, 2 },
        { 0, 0, 1, 1, 3, 1, 2 }, { 1, 1, 1, 1, 1, 0, 2 } };
    QStringList answers;
    for (int k = 0; k < static_cast<int>(std::size(kinds)); ++k) {
        auto* set = new MEquationsTrueOrFalseGenerator;
        set->fields = kinds[k];
        // Only the second kind, the Yes/No one, is given answer type 1.
        set->setAnswerType(k == 1 ? 1 : 0);
        appendGeneratedSet(set, 6);
        ASSERT_EQ(set->questionCount(), 6);
    }
    for (int i = 0; i < doc.questionSetCount(); ++i) {
        MGenerator* set = doc.questionSetAt(i);
        for (int k = 0; k < set->questionCount(); ++k) {
            MExpQuestion* q = set->questionAt(k);
            // Only the first kind adds to the list. Its free answers are the words True and False;
            // the Yes/No set is not free response, and the "find a solution" answers are equations
            // with no word. That is why six answers are expected.
            const QString word = eqsolWord(q->choice(q->answerIndex()));
            if (q->answerFormat() == MQuestion::FreeResponse && !word.isEmpty())
                answers << QStringLiteral("%1)%2").arg(q->number()).arg(word);
        }
    }

    const QString text = printedText(window, 0, 0, QStringLiteral("generators-equations-true-or-false-page"));
    // Splits the printed text in two: the directions must appear before the key, and the answers
    // are looked for from here on.
    const qsizetype key = text.indexOf(QStringLiteral("Answers"));
    ASSERT_GT(key, 0);
    for (const char* d : { "State whether the numeric", "Determine if the value", "Find a solution to" })
        EXPECT_TRUE(text.left(key).contains(QLatin1String(d))) << d;
    // Two decimals side by side would read as one number.
    static const QRegularExpression runTogether(QStringLiteral("\\d\\.\\d+\\.\\d"));
    // Decimals such as 1.5 and 2.3 printed without a gap would give "1.52.3", which the pattern
    // finds by its two points with only digits between them.
    EXPECT_FALSE(text.contains(runTogether)) << text.toStdString();
    QString keyText = text.mid(key);
    // The expected entries have no space between number and word, so spaces in the key are dropped
    // before the search.
    keyText.remove(QLatin1Char(' '));
    ASSERT_EQ(answers.size(), 6);
    for (const QString& a : answers)
        EXPECT_TRUE(keyText.contains(a)) << a.toStdString() << " in the key";

    printedText(window, 0, 2, QStringLiteral("generators-equations-true-or-false-in-context-page"));
}

} // namespace
