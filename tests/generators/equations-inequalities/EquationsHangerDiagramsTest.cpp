/*
 * Draws hanger-diagram questions, reads the printed figure and equation back into exact rationals,
 * and checks that each stands for the other. Equation texts become two linear sides, figure labels
 * become the letters and boxes of each side, and eqHangerFault compares the two before it looks at
 * the solution, the value line and the wrong choices. The remaining tests cover the dialog, the
 * stored record, the directions, repeated questions and printing. Tests that change the global
 * preferences make a SettingsGuard first. Where a test draws from a seed, the seed is set before
 * the first question.
 */
#include "app/window/MainWindow.h"
#include "core/model/MException.h"
#include "core/util/MGlobalObject.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "document/assignment/MDocument.h"
#include "figures/MLabel.h"
#include "figures/MQuadrilaterals.h"
#include "figures/MShape.h"
#include "generators/equations-inequalities/MEquationsHangerDiagramsGenerator.h"
#include "graphs/MMathList.h"
#include "graphs/MVerticalList.h"
#include "math/numbers/MNumber.h"
#include "math/objects/MBinaryRelation.h"
#include "math/objects/MMathObject.h"
#include "math/tree/MExpression.h"
#include "tests/app/window/FilePrintTestSupport.h"
#include "tests/document/GeneratorTestSupport.h"
#include "tests/generators/TopicSweep.h"
#include "tests/generators/TopicTestSupport.h"
#include "tests/generators/expressions/ExpressionOracle.h"
#include "tests/generators/rational-numbers/CoordinatePlaneTestSupport.h"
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
#include <optional>

namespace eq_hanger_test {

using namespace zvtest;
using Fields = EquationsHangerDiagramsFields;

class EquationsHangerDiagrams : public TopicTest
{
};

// ---- reading a question back, with the oracle's exact rationals and never the engine

// c·x + k as two exact numbers.
struct EqHangerLinear
{
    // Equality compares both numbers, and Rational {} serves as zero throughout, so a side without
    // the letter has the coefficient Rational {}.
    Rational coefficient;
    Rational constant;
    bool operator==(const EqHangerLinear&) const = default;
    QString text() const { return coefficient.text() + QStringLiteral("x + ") + constant.text(); }
};

// An equation as the page shows it: its two sides and the letter they use.
struct EqHangerEquation
{
    EqHangerLinear left;
    EqHangerLinear right;
    QChar letter;
    // The texts are kept beside the exact values because 3.5 and 7/2 are the same rational; only
    // the text tells which form the page shows.
    QString leftText;
    QString rightText;
};

// A mixed number prints as "6 2/3"; the reader takes juxtaposition as a product, so the
// whole part is joined to its fraction by a plus sign first.
QString eqHangerReadable(QString text)
{
    static const QRegularExpression mixed(QStringLiteral("(\\d) (\\d+) ?/ ?(\\d+)"));
    text.replace(mixed, QStringLiteral("(\\1 + \\2/\\3)"));
    return text;
}

// Empty when the text has no value, which callers treat as a figure or equation they cannot read.
std::optional<Rational> eqHangerNumber(const QString& text)
{
    return evaluate(eqHangerReadable(text)).value;
}

// Finds the two numbers by sampling instead of parsing: the value at 0 is the constant, and the
// value at 1 less that constant is the coefficient. For 3x + 4 the samples are 4 and 7, giving 3
// and 4. The side must be linear in the letter for this to hold.
std::optional<EqHangerLinear> eqHangerSide(const QString& text, QChar letter)
{
    const QString readable = eqHangerReadable(text);
    const auto at0 = evaluate(readable, { { letter, Rational {} } }).value;
    const auto at1 = evaluate(readable, { { letter, Rational { 1, 1 } } }).value;
    if (!at0 || !at1)
        return std::nullopt;
    // There is no separate subtraction here: the constant is negated and added, and an empty
    // result is passed on.
    const auto slope = add(*at1, Rational { -at0->num, at0->den });
    if (!slope)
        return std::nullopt;
    return EqHangerLinear { *slope, *at0 };
}

// A null item, an item that is not an equation, or a side that cannot be evaluated all give an
// empty result, so callers need just one test before using the equation.
std::optional<EqHangerEquation> eqHangerEquation(const MMathObject* item)
{
    const MEquation* e = item ? item->equation() : nullptr;
    if (!e)
        return std::nullopt;
    EqHangerEquation out;
    CString leftInput;
    CString rightInput;
    e->left.toInputText(leftInput);
    e->right.toInputText(rightInput);
    out.leftText = leftInput.ToQString();
    out.rightText = rightInput.ToQString();
    // Both sides are searched together, since the letter may stand on either. An equation with no
    // letter, or with two different ones, is refused because the sides are sampled in a single
    // letter.
    const QString letters = variablesOf(out.leftText + out.rightText);
    if (letters.size() != 1)
        return std::nullopt;
    out.letter = letters.at(0);
    const auto left = eqHangerSide(out.leftText, out.letter);
    const auto right = eqHangerSide(out.rightText, out.letter);
    if (!left || !right)
        return std::nullopt;
    out.left = *left;
    out.right = *right;
    return out;
}

// One side of a drawn hanger: the letters of its shapes and the numbers on its boxes, read
// from the labels the figure carries.
struct EqHangerSideRead
{
    // Holds the texts of the variable labels run together, so three shapes labeled x read as "xxx"
    // and the length is the count.
    QString variables;
    // boxes and boxTexts grow together and share their indexes. boxHeights is filled from the
    // rectangles instead of the labels, so its order is that of the drawn elements.
    QList<Rational> boxes;
    QStringList boxTexts;
    QList<int> boxHeights; // in twips
};

struct EqHangerRead
{
    EqHangerSideRead left;
    EqHangerSideRead right;
    int level = 0; // the bottoms of the two parts, in twips, differ by this
};

// Looks only at the part's own elements, not deeper ones. A missing part gives an empty result,
// which differs from a part that is there but holds nothing.
std::optional<EqHangerSideRead> eqHangerReadPart(MShape& hanger, const char* name)
{
    auto* part = dynamic_cast<MShape*>(MShape::findElement(&hanger, CString(name), 0));
    if (!part)
        return std::nullopt;
    EqHangerSideRead side;
    for (unsigned i = 0; i < part->elementCount(); ++i) {
        MGeometryElement* element = part->elementAt(static_cast<int>(i));
        // Rectangles give heights and labels give contents in two separate tests; an element that
        // is neither is passed over.
        if (dynamic_cast<MRectangle*>(element))
            side.boxHeights << element->size().cy;
        auto* label = dynamic_cast<MLabel*>(element);
        if (!label)
            continue;
        const QString text = label->content().toInputText().ToQString().trimmed();
        // The label's name, not its text, marks a variable, so a letter is never tried as a
        // number.
        if (label->name == CString("AVariable")) {
            side.variables += text;
            continue;
        }
        // One unreadable number fails the whole side. Skipping it would leave a lighter side that
        // might still match some equation.
        const auto value = eqHangerNumber(text);
        if (!value)
            return std::nullopt;
        side.boxes << *value;
        side.boxTexts << text;
    }
    return side;
}

std::optional<EqHangerRead> eqHangerReadFigure(const MMathList& list)
{
    // The name is checked as well as the presence of a figure, so another kind of figure in the
    // list is not read as a hanger.
    MShape* figure = firstFigure(list);
    if (!figure || figure->name != CString("Hanger Diagram"))
        return std::nullopt;
    const auto left = eqHangerReadPart(*figure, "Left Weight Part");
    const auto right = eqHangerReadPart(*figure, "Right Weight Part");
    if (!left || !right)
        return std::nullopt;
    return EqHangerRead { *left, *right };
}

// Adds up what hangs on a side: "x" with three boxes of 1 gives x + 3, and "xx" with no boxes
// gives 2x + 0. A shape with a letter other than the equation's makes the result empty. An empty
// side weighs 0x + 0.
std::optional<EqHangerLinear> eqHangerWeightOf(const EqHangerSideRead& side, QChar letter)
{
    EqHangerLinear total { Rational {}, Rational {} };
    for (QChar v : side.variables) {
        if (v != letter)
            return std::nullopt;
        total.coefficient = *add(total.coefficient, Rational { 1, 1 });
    }
    for (const Rational& box : side.boxes)
        total.constant = *add(total.constant, box);
    return total;
}

// The line of a list (a list without appended lines is its own line 0); empty past the end.
MMathList eqHangerLine(const MMathList& list, int index)
{
    // Works on a copy, which leaves the caller's list as it was.
    MMathList copy(list);
    if (index >= copy.lineCount())
        return {};
    if (copy.lineCount() == 1)
        return index == 0 ? copy : MMathList();
    // Returned by value, because the line belongs to the local copy, which ends with this
    // function.
    return *copy.line(index);
}

// The value the answer gives (x = v, with its unit word), or why it cannot be read.
struct EqHangerValueLine
{
    // Filled exactly when failure is empty, so callers look at failure before they dereference it.
    std::optional<Rational> value;
    QString unit;
    QString failure;
};

EqHangerValueLine eqHangerValueLine(const MMathList& choice, int complexity)
{
    const int first = complexity == 1 ? 1 : 0;
    const int lines = MMathList(choice).lineCount();
    if (lines != first + 3)
        return { std::nullopt, {}, QStringLiteral("%1 lines").arg(lines) };
    if (complexity == 1 && eqHangerLine(choice, 1).toInputText().ToQString().trimmed() != QString())
        return { std::nullopt, {}, QStringLiteral("no empty line above the value") };
    if (eqHangerLine(choice, first + 2).toInputText().ToQString().trimmed() != QString())
        return { std::nullopt, {}, QStringLiteral("no empty line below the value") };
    const MMathList line = eqHangerLine(choice, first + 1);
    const auto eq = eqHangerEquation(line.itemAt(0));
    if (!eq || eq->letter != QLatin1Char('x') || eq->leftText.trimmed() != QStringLiteral("x"))
        return { std::nullopt, {}, QStringLiteral("the value line is not x = v") };
    // Items after the equation form the unit. The text is not trimmed, so the space before the
    // word takes part in the comparison with eqHangerUnitWord.
    QString unit;
    for (int i = 1; i < line.count(); ++i)
        unit += line.itemAt(i)->toInputText().ToQString();
    return { eq->right.constant, unit, {} };
}

// The word starts with a space because it follows the number directly. Only a value of exactly 1
// takes the singular, so 5/2 reads " grams" or " ounces"; wording 0 has no unit at all.
QString eqHangerUnitWord(const Fields& f, const Rational& value)
{
    if (f.unknownWording == 0)
        return {};
    const bool one = value == Rational { 1, 1 };
    if (theGlobalObject.preferences.Units.load() == 2)
        return one ? QStringLiteral(" ounce") : QStringLiteral(" ounces");
    return one ? QStringLiteral(" gram") : QStringLiteral(" grams");
}

// Relies on the rational being in lowest terms: 4/2 has to arrive as 2/1 to count as whole.
bool eqHangerWhole(const Rational& r) { return r.den == 1; }

// The whole check of one question: the figure and the equation stand for one another, the
// numbers are of the kind and size the settings ask for, the value is the solution, and
// every wrong choice is wrong.
QString eqHangerFault(const Fields& f, MExpQuestion& q)
{
    // Returns the first fault found, or an empty string when the question passes. The order
    // matters: the readings are tested before they are dereferenced, and the checks on numbers
    // assume that the figure and the equation have already been found to agree.
    const MMathList answer = q.choice(q.answerIndex());
    // Complexity 0 shows the figure and asks for the equation, and the other way round otherwise.
    // Sorting the two lists out here lets the checks that follow ignore which one was the
    // question.
    const MMathList figureList = f.complexity == 0 ? q.getQuestion() : eqHangerLine(answer, 0);
    const MMathList equationList = f.complexity == 0 ? eqHangerLine(answer, 0) : q.getQuestion();
    const auto hanger = eqHangerReadFigure(figureList);
    if (!hanger)
        return QStringLiteral("no hanger to read");
    const auto eq = eqHangerEquation(equationList.itemAt(0));
    if (!eq || equationList.count() != 1)
        return QStringLiteral("no equation to read");
    // The value line is accepted only as x = v, so an equation in another letter could not go with
    // it.
    if (f.alsoFindUnknown && eq->letter != QLatin1Char('x'))
        return QStringLiteral("the letter is %1, not x").arg(eq->letter);

    // The side of the variable: the figure hangs it where the equation writes it.
    const bool variableLeft = eq->left.coefficient != Rational {};
    // The two tests are equal when both sides have the letter or neither has, so this one
    // comparison refuses both cases.
    if ((eq->left.coefficient != Rational {}) == (eq->right.coefficient != Rational {}))
        return QStringLiteral("the variable is not on one side");
    if (f.variablesAlwaysOnLeft && !variableLeft)
        return QStringLiteral("the variable's side is on the right");
    const auto hangLeft = eqHangerWeightOf(hanger->left, eq->letter);
    const auto hangRight = eqHangerWeightOf(hanger->right, eq->letter);
    if (!hangLeft || !hangRight)
        return QStringLiteral("the hanger uses another letter than %1").arg(eq->letter);
    // From here on the sides go by their role instead of left and right, so 7 = x + 3 and x + 3 =
    // 7 pass through the same checks.
    const EqHangerLinear& variableSide = variableLeft ? eq->left : eq->right;
    const EqHangerLinear& numberSide = variableLeft ? eq->right : eq->left;
    const EqHangerSideRead& hungVariables = variableLeft ? hanger->left : hanger->right;
    const EqHangerSideRead& hungNumbers = variableLeft ? hanger->right : hanger->left;

    // Blocks stand for the sides as their count; numbered boxes by their labels.
    if (!(*hangLeft == eq->left) || !(*hangRight == eq->right))
        return QStringLiteral("the hanger reads %1 = %2, the equation %3 = %4")
            .arg(hangLeft->text(), hangRight->text(), eq->left.text(), eq->right.text());
    if (!hungNumbers.variables.isEmpty())
        return QStringLiteral("the variable hangs on both sides");
    if (f.numberType == 0) {
        // With number type 0 a number is shown by how many blocks hang, so each block has to weigh
        // exactly 1.
        for (const Rational& box : hungVariables.boxes + hungNumbers.boxes) {
            if (!(box == Rational { 1, 1 }))
                return QStringLiteral("a block weighs %1").arg(box.text());
        }
        // The variable shapes count towards the nine as well: x + 3 = 7 hangs four pieces on one
        // side and seven on the other.
        if (hungNumbers.boxes.size() > 9 || hungVariables.boxes.size() + hungVariables.variables.size() > 9)
            return QStringLiteral("more than nine blocks on a side");
    } else if (hungNumbers.boxes.size() != 1 || hungVariables.boxes.size() > 1) {
        // The number side has one box. The variable side has one for a sum and none for a product
        // or a lone variable.
        return QStringLiteral("numbered boxes expected, one to a number");
    }

    // The operation, the numbers and the solution, from the equation's own numbers.
    const Rational a = variableSide.coefficient == Rational { 1, 1 } ? variableSide.constant : variableSide.coefficient;
    // A coefficient other than 1 marks a product. So x + 3 gives a = 3 as a sum, 4x gives a = 4 as
    // a product, and a lone x gives a = 0 and counts as neither.
    const bool multiply = !(variableSide.coefficient == Rational { 1, 1 });
    const bool none = !multiply && variableSide.constant == Rational {};
    // Codes are those of the operation setting: 0 none, 1 addition, 2 multiplication. Setting 3
    // takes either of the last two but not a lone variable.
    const int operation = none ? 0 : multiply ? 2 : 1;
    if (multiply && !(variableSide.constant == Rational {}))
        return QStringLiteral("a product with a constant");
    if (f.operation != 3 ? operation != f.operation : operation == 0)
        return QStringLiteral("operation %1 under setting %2").arg(operation).arg(f.operation);
    // The number joined to the variable is whole for every number type; fractions and decimals
    // enter through the solution. A lone variable has no such number and skips the test.
    if (!none && (!eqHangerWhole(a) || a.num < 2 || a.num > 9))
        return QStringLiteral("the number with the variable is %1").arg(a.text());
    // Solves by taking the constant from the number side and dividing by the coefficient: x + 3 =
    // 7 gives 4, and 2x = 20/3 gives 10/3.
    const auto difference = add(numberSide.constant, Rational { -variableSide.constant.num, variableSide.constant.den });
    const auto solution = difference ? divide(*difference, variableSide.coefficient) : std::nullopt;
    if (!solution)
        return QStringLiteral("no solution");
    const Rational b = *solution;
    // The range is 2 up to but not including 10, tested by multiplying with the denominator to
    // stay in whole numbers. For 10/3 that is 10 against 6 and 30, which passes.
    if (b.num < 2 * b.den || b.num >= 10 * b.den)
        return QStringLiteral("the solution %1 is out of range").arg(b.text());
    // Types 0 and 1 need a whole solution, and the higher types need one that is not whole.
    if ((f.numberType <= 1) != eqHangerWhole(b))
        return QStringLiteral("the solution %1 under number type %2").arg(b.text()).arg(f.numberType);
    // A fractional solution can still give a whole product, as 3 times 20/3 gives 20, and the
    // equation would then show no fraction or decimal.
    if (f.numberType >= 2 && multiply && eqHangerWhole(numberSide.constant))
        return QStringLiteral("the product %1 is whole").arg(numberSide.constant.text());
    if (f.numberType == 0 && (multiply ? numberSide.constant.num >= 10 : numberSide.constant.num >= 10))
        return QStringLiteral("%1 blocks").arg(numberSide.constant.text());
    // The written form is needed for this test, since the exact value does not tell a decimal from
    // a fraction.
    const QString numberText = variableLeft ? eq->rightText : eq->leftText;
    if (f.numberType == 4 && !numberText.contains(QLatin1Char('.')))
        return QStringLiteral("%1 is not a decimal").arg(numberText);
    if (f.numberType == 2 || f.numberType == 3) {
        // Written as a mixed number exactly when mixed fractions were asked for.
        const MEquation* shownEquation = equationList.itemAt(0)->equation();
        // Mixed and improper fractions are equal in value, so the kind of number is taken from the
        // expression itself. The leaf test comes first, because only a single term is asked for
        // its coefficient.
        const MExpression& number = variableLeft ? shownEquation->right : shownEquation->left;
        const bool mixed = number.isLeaf() && number.term.coefficient().kind == MNumber::Mixed;
        if (mixed != (f.numberType == 2))
            return QStringLiteral("%1 under number type %2").arg(numberText).arg(f.numberType);
    }

    if (f.alsoFindUnknown) {
        const EqHangerValueLine shown = eqHangerValueLine(answer, f.complexity);
        if (!shown.failure.isEmpty())
            return shown.failure;
        if (!(*shown.value == b))
            return QStringLiteral("the value given is %1, not %2").arg(shown.value->text(), b.text());
        if (shown.unit != eqHangerUnitWord(f, b))
            return QStringLiteral("unit word \"%1\"").arg(shown.unit);
    } else if (MMathList(answer).lineCount() != 1) {
        return QStringLiteral("lines beyond the answer");
    }

    // Wrong choices: a figure or an equation that does not stand for the other, or a wrong value.
    const int count = q.choiceCount();
    // A question that asks for a drawing has one wrong hanger beside the answer; a question that
    // asks for the equation has four wrong ones.
    if (count != (f.complexity == 1 ? 2 : 5))
        return QStringLiteral("%1 choices").arg(count);
    const QString distinct = choicesDistinct(q, count);
    if (!distinct.isEmpty())
        return distinct;
    // The key's equation beside a wrong value is one slip; in more choices it marks the key.
    int keyEquationRepeats = 0;
    for (int i = 0; i < count; ++i) {
        if (i == q.answerIndex())
            continue;
        const MMathList& choice = q.choice(i);
        // Tells whether the choice would be a correct answer. It is set from the figure or
        // equation first and, when a value is asked, stays true only if that value is right too.
        bool represents = false;
        if (f.complexity == 1) {
            const auto wrongHanger = eqHangerReadFigure(eqHangerLine(choice, 0));
            if (!wrongHanger)
                return QStringLiteral("choice %1 has no hanger").arg(i);
            // A hanger with a different letter gives no weight and therefore does not stand for
            // the equation. It is a valid wrong choice, not a fault.
            const auto l = eqHangerWeightOf(wrongHanger->left, eq->letter);
            const auto r = eqHangerWeightOf(wrongHanger->right, eq->letter);
            represents = l && r && *l == eq->left && *r == eq->right;
        } else {
            const auto wrongEq = eqHangerEquation(eqHangerLine(choice, 0).itemAt(0));
            if (!wrongEq)
                return QStringLiteral("choice %1 has no equation").arg(i);
            represents = wrongEq->letter == eq->letter && wrongEq->left == eq->left && wrongEq->right == eq->right;
            // Counted before the value is looked at, so the key's equation beside a wrong value is
            // included.
            keyEquationRepeats += represents;
        }
        if (f.alsoFindUnknown) {
            const EqHangerValueLine wrongValue = eqHangerValueLine(choice, f.complexity);
            if (!wrongValue.failure.isEmpty())
                return QStringLiteral("choice %1: %2").arg(i).arg(wrongValue.failure);
            // Even a wrong value must be above zero, as the weight of a hung shape would be.
            if (wrongValue.value->num <= 0)
                return QStringLiteral("choice %1 gives %2").arg(i).arg(wrongValue.value->text());
            // The word has to agree with the choice's own value, not the answer's: a wrong value
            // of 1 takes the singular.
            if (wrongValue.unit != eqHangerUnitWord(f, *wrongValue.value))
                return QStringLiteral("choice %1: unit word \"%2\"").arg(i).arg(wrongValue.unit);
            represents = represents && *wrongValue.value == b;
        }
        if (represents)
            return QStringLiteral("choice %1 is right too").arg(i);
    }
    if (keyEquationRepeats > 1)
        return QStringLiteral("the key's equation in %1 wrong choices").arg(keyEquationRepeats);
    if (q.spaceAfter() != usualSpaceAfter(q, q.answerFormat() == MQuestion::MultipleChoice))
        return QStringLiteral("space after %1").arg(q.spaceAfter());
    return {};
}

// ---- the dialog

TEST_F(EquationsHangerDiagrams, DialogEnablesShowsAndPresetsItsSettings)
{
    MEquationsHangerDiagramsGenerator set;
    MEquationsHangerDiagramsOptions* d = set.dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Equations with Hanger Diagrams"));
    EXPECT_EQ(d->width(), 972);
    EXPECT_GE(d->height(), 588);
    // The fields stand in the order operation, number type, wording, variables on the left, also
    // find, complexity. The other braced settings in these tests use the same order.
    set.fields = { 2, 3, 1, 0, 1, 1 };
    set.optionsToDialog();
    showAndExpose(d);
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonOperationMultiplication")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonNumberTypeImproperFraction")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonWordingWeights")->isChecked());
    EXPECT_FALSE(widget<QCheckBox>(d, "checkBoxVariablesAlwaysOnLeftSide")->isChecked());
    EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxAlsoFindUnknown")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonComplexityGivenEquationDrawHangerDiagram")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonWordingValue")->isEnabled());

    // No operation: nothing to find; the wording rests, keeping its choice.
    clickIndicator(widget<QRadioButton>(d, "radioButtonOperationNone"));
    EXPECT_FALSE(widget<QCheckBox>(d, "checkBoxAlsoFindUnknown")->isEnabled());
    EXPECT_FALSE(widget<QCheckBox>(d, "checkBoxAlsoFindUnknown")->isChecked());
    // Choosing None clears the stored setting as well as the check mark, so the question cannot
    // ask for a value that the equation already states.
    EXPECT_EQ(d->fields.alsoFindUnknown, 0);
    EXPECT_FALSE(widget<QRadioButton>(d, "radioButtonWordingValue")->isEnabled());
    EXPECT_FALSE(widget<QRadioButton>(d, "radioButtonWordingWeights")->isEnabled());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonWordingWeights")->isChecked());
    clickIndicator(widget<QRadioButton>(d, "radioButtonOperationAddition"));
    EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxAlsoFindUnknown")->isEnabled());
    // Going back to an operation frees the box but does not bring the earlier check mark back; it
    // has to be clicked again.
    EXPECT_FALSE(widget<QCheckBox>(d, "checkBoxAlsoFindUnknown")->isChecked());
    clickIndicator(widget<QCheckBox>(d, "checkBoxAlsoFindUnknown"));
    // The wording needs both an operation and the check mark, so it becomes available only now.
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonWordingWeights")->isEnabled());
    clickIndicator(widget<QRadioButton>(d, "radioButtonNumberTypeDecimal"));
    EXPECT_EQ(d->fields.numberType, 4);
    EXPECT_EQ(d->fields.operation, 1);

    // Presets leave the question type and the wording; Medium and Hard check "Also find"
    // even after None was chosen.
    clickIndicator(widget<QRadioButton>(d, "radioButtonOperationNone"));
    struct Preset
    {
        const char* button;
        Fields expected;
    };
    // Easy stands between the other two because it clears "Also find": Medium then has to set it
    // again and cannot merely inherit it from Hard. The wording stays 1 in all three.
    for (const Preset& p : { Preset { "hard", { 3, 1, 1, 0, 1, 0 } }, Preset { "easy", { 3, 0, 1, 1, 0, 0 } },
             Preset { "medium", { 3, 0, 1, 1, 1, 0 } } }) {
        QTest::mouseClick(d->findChild<QPushButton*>(QLatin1String(p.button)), Qt::LeftButton);
        // Compares the whole struct as bytes, which covers every field at once. Any padding
        // between fields would be compared too, so a change to the layout of Fields matters here.
        EXPECT_EQ(std::memcmp(&d->fields, &p.expected, sizeof p.expected), 0) << p.button;
        EXPECT_EQ(widget<QCheckBox>(d, "checkBoxAlsoFindUnknown")->isChecked(), p.expected.alsoFindUnknown != 0);
        EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxAlsoFindUnknown")->isEnabled());
    }
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonWordingWeights")->isChecked());
    // The picture is taken after the samples have come, so that it shows them.
    EXPECT_TRUE(waitForSamplesOf(d));
    EXPECT_TRUE(saveSheet(d->grab().toImage(), QStringLiteral("generators-equations-hanger-dialog.png")));

    // Medium was the last preset clicked, so the set receives its values, with "Also find" on.
    set.optionsFromDialog();
    EXPECT_EQ(std::memcmp(&set.fields, &d->fields, sizeof(Fields)), 0);
    EXPECT_EQ(set.fields.alsoFindUnknown, 1);
}

// ---- the stored record

TEST_F(EquationsHangerDiagrams, StoredRecordGoldenRoundTripNewerAndClamped)
{
    MEquationsHangerDiagramsGenerator set;
    set.setMultipleChoice(true);
    set.fields = { 2, 4, 1, 0, 1, 1 };
    // After two leading numbers the settings follow in field order, with the two check boxes as
    // single bytes and the rest as 32-bit numbers. A change to the stored order or width breaks
    // this comparison.
    const QByteArray tail = Bytes().i32(1).i32(1).i32(2).i32(4).i32(1).u8(0).u8(1).i32(1);
    const QByteArray record = storedRoundTrip(set, tail);
    ASSERT_FALSE(record.isEmpty());

    // Out of range, and the value asked of a lone variable: the file cannot hold what the
    // dialog could not.
    MEquationsHangerDiagramsGenerator clamped;
    loadSet(clamped, withTail(record, tail.size(), Bytes().i32(1).i32(0).i32(-4).i32(9).i32(7).u8(1).u8(1).i32(5)));
    // Each number is brought to its nearest limit: operation -4 to 0, number type 9 to 4, wording
    // 7 to 1, complexity 5 to 1. "Also find" was in range but falls to 0 because the operation
    // became none.
    const Fields expected { 0, 4, 1, 1, 0, 1 };
    EXPECT_EQ(std::memcmp(&clamped.fields, &expected, sizeof expected), 0);
    EXPECT_EQ(clamped.dialog()->fields.alsoFindUnknown, 0) << "the loaded settings reach the dialog";

    expectNewerAndCutRecordsRefused<MEquationsHangerDiagramsGenerator>(record, tail);
}

TEST_F(EquationsHangerDiagrams, DirectionsFollowComplexityWordingAndUnits)
{
    SettingsGuard guard;
    MEquationsHangerDiagramsGenerator set;
    struct Case
    {
        int complexity;
        int alsoFind;
        int wording;
        int units;
        const char* directions;
    };
    // The wording counts only when the value is asked: the first case has wording 1 and still says
    // nothing of a weight. Units 2 speaks of weight in ounces and units 1 of mass in grams.
    const Case cases[] = {
        { 0, 0, 1, 2, "Write an equation to represent the balanced hanger diagram." },
        { 1, 0, 0, 1, "Draw a hanger diagram to represent the equation." },
        { 0, 1, 0, 2, "Write an equation to represent the balanced hanger diagram.  Then find the value of [x]." },
        { 1, 1, 1, 2, "Draw a hanger diagram to represent the equation.  Then find the weight in ounces of the circle ([x])." },
        { 0, 1, 1, 1, "Write an equation to represent the balanced hanger diagram.  Then find the mass in grams of the circle ([x])." },
    };
    for (const Case& c : cases) {
        theGlobalObject.preferences.Units = c.units;
        set.fields = { 1, 1, c.wording, 1, c.alsoFind, c.complexity };
        // The text is built from the fields and units of the moment, so both are set before this
        // call.
        set.setDirections();
        EXPECT_EQ(set.directions().ToQString(), QLatin1String(c.directions));
        EXPECT_EQ(set.getDescription().ToQString(), QStringLiteral("Equations with Hanger Diagrams"));
    }
}

// ---- the questions

// Unit blocks keep each side within nine: 21 sums and 6 products make the 27 questions of the
// first settings. A short set names what widens the choice.
TEST_F(EquationsHangerDiagrams, AShortSetNamesTheSettingThatWidensIt)
{
    struct Case
    {
        qint32 operation;
        qint32 numberType;
        const char* setting;
    };
    // With both numbers at least 2 and at most nine blocks, sums allow 6 + 5 + 4 + 3 + 2 + 1 = 21
    // pairs as the added number goes from 2 to 7. Products allow 2 times 2, 3 or 4, 3 times 2 or
    // 3, and 4 times 2, which makes 6. The last case is already wide enough and names no setting.
    const Case cases[] = {
        { 3, 0, "choose \"Whole number\" under \"Number type\"" },
        { 2, 0, "choose \"Whole number\" under \"Number type\"" },
        { 0, 1, "choose \"Addition or multiplication\" under \"Operation on variable\"" },
        { 3, 1, "" },
    };
    for (const Case& c : cases) {
        // A new set for each case leaves the other fields at their defaults and carries nothing
        // over.
        MEquationsHangerDiagramsGenerator set;
        set.fields.operation = c.operation;
        set.fields.numberType = c.numberType;
        EXPECT_EQ(set.widerChoiceSetting(), QString::fromUtf8(c.setting)) << c.operation << " " << c.numberType;
    }
}

TEST_F(EquationsHangerDiagrams, SweepFiguresAndEquationsStandForEachOther)
{
    SettingsGuard guard;
    MEquationsHangerDiagramsGenerator set;
    const auto combos = sampleSettings(kEquationsHangerDiagramsTable, 16, 758);
    int checked = 0;
    // The unit words of the weights in ounces; the directions test covers grams.
    theGlobalObject.preferences.Units = 2;
    // The check hands back a fault text, empty when the question passes. The counter only feeds
    // the line printed at the end and includes questions that fail.
    sweepQuestions<MEquationsHangerDiagramsGenerator, Fields>(set, combos, 7580, [&checked](const Fields& f, MExpQuestion& q) {
        ++checked;
        return eqHangerFault(f, q);
    });
    std::cout << "[ sweep    ] " << checked << " questions checked" << std::endl;
}

// The examples of the topic's description, through the reader: the figures and equations
// the numbers must give.
TEST_F(EquationsHangerDiagrams, KnownNumbersGiveTheirFiguresAndEquations)
{
    SettingsGuard guard;
    // Set before the draws, because the equation and the figure's description are compared word
    // for word, letter included.
    theGlobalObject.preferences.VariablePreference = 1;
    MEquationsHangerDiagramsGenerator set;
    struct Case
    {
        Fields fields;
        const char* equation;      // as the page writes it, with x
        const char* description;   // of the hanger figure
    };
    // The draws are random; each case keeps drawing until its equation comes.
    const Case cases[] = {
        { { 1, 0, 0, 1, 0, 0 }, "x + 3 = 7",
            "A hanger balance diagram: the left side holds a circle labeled x, a box labeled 1, a box labeled 1, a box "
            "labeled 1; the right side holds a box labeled 1, a box labeled 1, a box labeled 1, a box labeled 1, a box "
            "labeled 1, a box labeled 1, a box labeled 1." },
        { { 1, 1, 0, 1, 0, 1 }, "x + 3 = 8",
            "A hanger balance diagram: the left side holds a circle labeled x, a box labeled 3; the right side holds a "
            "box labeled 8." },
        { { 0, 1, 0, 1, 0, 0 }, "x = 5",
            "A hanger balance diagram: the left side holds a circle labeled x; the right side holds a box labeled 5." },
    };
    for (const Case& c : cases) {
        set.fields = c.fields;
        // Seeding again for each case keeps its draws independent of how many the case before it
        // needed.
        zvSrand(3);
        bool found = false;
        // The limit of 2000 draws makes a case that never comes fail at the end of the loop
        // instead of running on. Questions that do not match are freed at each turn.
        for (int i = 0; i < 2000 && !found; ++i) {
            std::unique_ptr<MExpQuestion> q(set.makeQuestion());
            ASSERT_TRUE(q);
            const MMathList equation = c.fields.complexity == 0 ? eqHangerLine(q->choice(q->answerIndex()), 0) : q->getQuestion();
            if (equation.toInputText().ToQString() != QLatin1String(c.equation))
                continue;
            found = true;
            const MMathList figure = c.fields.complexity == 0 ? q->getQuestion() : eqHangerLine(q->choice(q->answerIndex()), 0);
            EXPECT_EQ(firstFigure(figure)->descriptionText.ToQString(), QLatin1String(c.description));
        }
        EXPECT_TRUE(found) << c.equation;
    }
}

// The wrong hanger of a lone variable hangs b beside a weightless variable against b; its
// boxes keep the scale of a box weighing b instead of growing with b.
TEST_F(EquationsHangerDiagrams, WeightlessVariableLeavesTheBoxesTheirUsualSize)
{
    MEquationsHangerDiagramsGenerator set;
    // A lone variable with whole numbers, asked as an equation to draw: the hangers are then the
    // choices, and each one can be measured.
    set.fields = { 0, 1, 0, 1, 0, 1 };
    set.setAnswerType(1);
    zvSrand(5);
    for (int i = 0; i < 6; ++i) {
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        ASSERT_TRUE(q);
        ASSERT_EQ(q->choiceCount(), 2);
        const auto right = eqHangerReadFigure(q->choice(q->answerIndex()));
        // With exactly two choices, 1 less the answer's index is the wrong one: 0 gives 1 and 1
        // gives 0. The count is asserted above for this reason.
        const auto wrong = eqHangerReadFigure(q->choice(1 - q->answerIndex()));
        ASSERT_TRUE(right && wrong);
        // One rectangle on each side is required first, so that comparing the lists compares two
        // single boxes and at(0) below has something to read.
        ASSERT_EQ(wrong->left.boxHeights.size(), 1);
        ASSERT_EQ(wrong->right.boxHeights.size(), 1);
        EXPECT_EQ(wrong->left.boxes, wrong->right.boxes) << "b beside the variable against b";
        EXPECT_EQ(wrong->left.boxHeights, wrong->right.boxHeights);
        EXPECT_EQ(wrong->right.boxHeights, right->right.boxHeights) << "the box of b as the answer draws it";
        // 600 twips are 30 points, since a point has 20 twips.
        EXPECT_LT(wrong->right.boxHeights.at(0), 600) << "one box, not b boxes, high";
    }
}

// The signature names the numbers and the operation, not the letter nor the side; a set
// asking more questions of a setting than it has ends instead of drawing for ever.
TEST_F(EquationsHangerDiagrams, SignaturesFollowTheNumbersAndAnExhaustedSettingEnds)
{
    MEquationsHangerDiagramsGenerator set;
    // The variable may fall on either side here, so the same numbers can come up both ways round,
    // and complexity 1 makes the equation the question itself.
    set.fields = { 1, 1, 0, 0, 0, 1 };
    zvSrand(21);
    QHash<QString, QList<qint32>> seen;
    for (int i = 0; i < 120; ++i) {
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        ASSERT_TRUE(q);
        const auto eq = eqHangerEquation(q->getQuestion().itemAt(0));
        ASSERT_TRUE(eq);
        const bool left = eq->left.coefficient != Rational {};
        // The variable's side always goes first, so x + 3 = 7 and 7 = x + 3 share one key.
        // EqHangerLinear writes x whatever the letter was, so the letter does not enter the key
        // either.
        const QString key = (left ? eq->left : eq->right).text() + QLatin1Char('=') + (left ? eq->right : eq->left).text();
        // Copied out, because the question and its signature are gone at the end of this turn.
        const QList<qint32> signature(q->signature().begin(), q->signature().end());
        if (seen.contains(key))
            EXPECT_EQ(seen.value(key), signature) << key.toStdString();
        seen.insert(key, signature);
    }
    // Makes sure the draws were varied enough for the comparison to mean something.
    EXPECT_GT(seen.size(), 30);
    // The loop showed that equal numbers give equal signatures; this shows the converse, that
    // different numbers never share one.
    EXPECT_EQ(distinctSignatureCount(seen), seen.size());

    // A lone variable of unit blocks has six questions (2 to 7).
    MEquationsHangerDiagramsGenerator lone;
    lone.fields = { 0, 0, 0, 1, 0, 0 };
    zvSrand(22);
    int accepted = 0;
    for (int i = 0; i < 10; ++i)
        accepted += lone.acceptQuestion(lone.makeQuestion());
    // Ten attempts at six questions leave four that are not accepted, and the loop still ends.
    EXPECT_EQ(accepted, 6);
    EXPECT_EQ(lone.questionCount(), 6);
}

// ---- on paper

using EquationsHangerDiagramsPrint = FileWindowTest;

// Sets added as a teacher adds them, printed with the answer key to a PDF and to pictures
// beside the test program for a person to look at.
TEST_F(EquationsHangerDiagramsPrint, SetsPrintWithTheirAnswersInTheKey)
{
    SettingsGuard guard;
    MainWindow window;
    zvSrand(758);
    QStringList answers;
    const std::pair<Fields, bool> sets[] = { { { 3, 0, 1, 1, 1, 0 }, false }, { { 3, 2, 0, 0, 1, 1 }, false },
        { { 3, 4, 0, 1, 0, 1 }, true }, { { 3, 3, 0, 1, 0, 0 }, true } };
    for (const auto& [fields, multipleChoice] : sets) {
        // Made with new and handed to appendGeneratedSet; the test keeps using the pointer but
        // does not delete it.
        auto* set = new MEquationsHangerDiagramsGenerator;
        set->fields = fields;
        set->setAnswerType(multipleChoice ? 1 : 0);
        appendGeneratedSet(set, 4);
        ASSERT_EQ(set->questionCount(), 4);
        for (int i = 0; i < set->questionCount(); ++i) {
            MExpQuestion* q = set->questionAt(i);
            if (!multipleChoice && fields.complexity == 0)
                answers << QStringLiteral("%1)").arg(q->number())
                        + eqHangerLine(q->choice(q->answerIndex()), 0).toInputText().ToQString().remove(QLatin1Char('*'));
        }
    }

    const QString text = printedText(window, 0, 0, QStringLiteral("generators-equations-hanger-key"));
    const qsizetype key = text.indexOf(QStringLiteral("Answers"));
    ASSERT_GT(key, 0) << "an answer key follows the worksheet";
    // The directions are sought before the key's heading and the answers after it, so neither can
    // be matched by text from the other part.
    EXPECT_TRUE(text.left(key).contains(QStringLiteral("Write an equation to represent the balanced hanger diagram.")));
    expectAnswersInKey(text.mid(key), answers);

    // The answers in context, red, for a person to look at.
    expectAnsweredSheet(firstQuestionOfEachSet(), QStringLiteral("generators-equations-hanger-context.png"));
}

} // namespace eq_hanger_test
