/*
 * Builds questions that compare two signed numbers, given as text, as dots on a number line, or as
 * lettered dots whose values are not written. buildQuestion draws two unequal numbers and keeps
 * two parallel inequalities, one of the numbers and one of the letters, with the same relation.
 * The number inequality decides what is right, and the letter one is what the student sees when
 * the dots are lettered. answerWith brings both together and adds the wrong candidates. Number and
 * sign drawing are borrowed from the absolute-value comparison, and a draw that gives no usable
 * pair sets m_restart.
 */
#include "generators/rational-numbers/MComparingNumbersGenerator.h"

#include "core/util/RandomHelpers.h"
#include "figures/MLabel.h"
#include "figures/MShape.h"
#include "generators/rational-numbers/MComparingAbsoluteValuesGenerator.h"
#include "generators/rational-numbers/NumberKindOptions.h"
#include "generators/rational-numbers/NumberLineDots.h"
#include "generators/rational-numbers/NumberLineNumbers.h"
#include "graphs/GeometryNotation.h"
#include "graphs/MLineGraph.h"
#include "math/numbers/MTerm.h"
#include "math/objects/MBinaryRelation.h"
#include "math/objects/MMathObject.h"
#include "math/tree/ExpressionUtils.h"
#include "math/tree/MExpression.h"
#include <cmath>

ZV_IMPLEMENT_SERIAL(MComparingNumbersGenerator, "CObject", 1)

namespace {

constexpr int kNumberFactored = 601;
constexpr int kNumberSimplified = 600;
constexpr int kNegationFolded = 660;

// The mode selects the simplification; the argument itself keeps the form in which it will be
// shown.
MExpression reducedCopy(const MExpression& e, int mode)
{
    MExpression copy(e);
    copy.transform(mode, nullptr);
    return copy;
}

double numericValue(const MExpression& e)
{
    double v = 0;
    e.evaluate(v, 'x', 0);
    return v;
}

// Nearly even odds: 25 percent P, 33 percent of the remaining 75 for Q, and the rest halved
// between R and S, so about a quarter each.
char drawPointLetter()
{
    if (randomChance(25))
        return 'P';
    if (randomChance(33))
        return 'Q';
    return randomChance(50) ? 'R' : 'S';
}

// Swapping the sides restates the same comparison, as in "-4 < 2 or 2 > -4".
MMathList inequalityBothWays(const MInequality& inequality)
{
    MInequality swapped(inequality);
    swapped.swapSides();
    MMathList list(MMathObject { inequality });
    list.append(MMathObject(" or "));
    list.append(MMathObject(swapped));
    return list;
}

// first, " ", box, " ", second.
MMathList withBoxBetween(const MExpression& first, const MExpression& second)
{
    MMathList list(MMathObject { first });
    list.append(MMathObject(" "));
    list.append(MMathObject(MExpression(MTerm(static_cast<unsigned char>(31), 1, 1))));
    list.append(MMathObject(" "));
    list.append(MMathObject(second));
    return list;
}

} // namespace

MComparingNumbersGenerator::MComparingNumbersGenerator()
    : MTopicGenerator(kComparingNumbersTable, kKindCode, WrongAnswersFromBuilder)
{
}

// Labels are made only when both letters are given. They are listed in the order of the values, so
// the first letter belongs to a and the second to b.
MShape* MComparingNumbersGenerator::numberLineFigure(MLineGraph& line, const MExpression& a, const MExpression& b,
    const MExpression* firstLetter, const MExpression* secondLetter, int sizeAndOrientation)
{
    QList<MLabel> labels;
    if (firstLetter && secondLetter)
        labels = { makeExpressionLabel(*firstLetter, CString(), 9, 0), makeExpressionLabel(*secondLetter, CString(), 9, 0) };
    return numberLineWithDots(line, { numericValue(a), numericValue(b) }, labels, sizeAndOrientation);
}

void MComparingNumbersGenerator::buildQuestion(bool answerOnly)
{
    const ComparingNumbersFields& f = fields;
    // Only the question of distance from 0 has a third possible answer, "same distance".
    m_choiceCount = f.complexity == 2 ? 3 : 2;
    // Lettered dots use the range of 10 for every number kind; otherwise fractions and decimals
    // narrow it to 5.
    const int range = f.provide == 2 || integersOnly(f) ? 10 : 5;
    MLineGraph line;
    int step = 1;
    // The tick step is known only once the line has its range and length. Without a line the step
    // stays 1; with a step of 2 over a range of 10, count is 5 and integers fall on even ticks.
    if (f.provide != 0) {
        line.setRange(-range, range, numberLineLength(f.sizeAndOrientation));
        step = std::max(1, line.coarseTickStep());
    }
    const int count = std::max(1, range / step);
    const auto drawKind = [&] {
        return randomEnabledOption4(f.numbersIntegers, f.numbersMixedFractions, f.numbersImproperFractions, f.numbersDecimals);
    };
    bool firstNegative = false;
    bool secondNegative = false;
    MComparingAbsoluteValuesGenerator::drawSignPattern(f.allowTwoPositives, firstNegative, secondNegative);

    MExpression a;
    MComparingAbsoluteValuesGenerator::makeNumber(step, count, f.allowZero, firstNegative, drawKind(), a);
    const MExpression aValue = reducedCopy(a, kNumberFactored);
    MExpression b;
    MExpression bValue;
    // One in five distance questions with a nonzero first number gets its opposite as the second,
    // such as -4 and 4. This overrides the second drawn sign but never yields two positives.
    if (f.complexity == 2 && randomChance(20) && !MExpression::isEqual(a, MExpression::zero())) {
        MExpression::makeNegation(a, b);
        b.transform(kNegationFolded, nullptr);
        if (a.isFractionOfConstants() && f.numbersMixedFractions && randomChance(50))
            MExpression::toMixedNumbersRandomly(randomChance(50) ? b : a, 100);
        bValue = reducedCopy(b, kNumberFactored);
    } else {
        // Here the values must differ, not the sizes, so -3 and 3 pass and can also lead to "same
        // distance". The numeric gap also stops a fraction and a decimal of equal value, whatever
        // their form.
        for (int draws = 0;; ++draws) {
            if (draws == kMaxRedraws) {
                m_restart = true;
                return;
            }
            MComparingAbsoluteValuesGenerator::makeNumber(step, count, f.allowZero, secondNegative, drawKind(), b);
            bValue = reducedCopy(b, kNumberFactored);
            if (!MExpression::isEqual(aValue, bValue) && std::fabs(numericValue(aValue) - numericValue(bValue)) >= 0.2)
                break;
        }
    }

    const char first = drawPointLetter();
    char second = first;
    // Once the redraws are used up, a fixed letter that differs from the first is taken, so the
    // loop is sure to end.
    for (int draws = 0; second == first; ++draws)
        second = draws < kMaxRedraws ? drawPointLetter() : (first == 'P' ? 'Q' : 'P');
    const MExpression firstLetter { CString(first) };
    const MExpression secondLetter { CString(second) };

    // Everything below needs a strict relation; expressionAtMost would also report Less for equal
    // values.
    if (MExpression::isEqual(aValue, bValue) || MExpression::isEqual(a, b)) {
        m_restart = true;
        return;
    }
    const int relation = expressionAtMost(aValue, bValue) ? MInequality::Less : MInequality::Greater;
    MInequality numbers(a, relation, b);
    MInequality letters(firstLetter, relation, secondLetter);
    // Half of the true or false statements are made false. Both inequalities are reversed
    // together, so the letters always claim the same thing as the numbers.
    if (f.complexity == 3 && randomChance(50)) {
        numbers.reverseRelation();
        letters.reverseRelation();
    }

    m_questionContent.clear();
    if (f.provide == 0) {
        switch (f.complexity) {
        case 3: m_questionContent = MMathList(MMathObject(numbers)); break;
        case 4: m_questionContent = withBoxBetween(a, b); break;
        // Complexity 5 asks for an inequality and lists the numbers with a comma; the which-number
        // questions offer them with "or".
        default:
            m_questionContent = MMathList(MMathObject(a));
            m_questionContent.append(MMathObject(f.complexity == 5 ? ", " : " or "));
            m_questionContent.append(MMathObject(b));
            break;
        }
    } else {
        const bool named = f.provide == 2;
        MShape* figure = numberLineFigure(line, a, b, named ? &firstLetter : nullptr, named ? &secondLetter : nullptr,
            f.sizeAndOrientation);
        // The tick labels other than 0 would give away the values behind the letters.
        if (figure && named)
            keepOnlyZeroLabel(*figure, range);
        MMathList figureLine;
        figureLine.appendShape(figure);
        // The statement or box stands on its own line under the figure, in letters if the dots are
        // lettered. The other forms need only the figure.
        if (f.complexity == 3 || f.complexity == 4) {
            m_questionContent.appendLine(figureLine);
            m_questionContent.appendLine(MMathList(MMathObject("")));
            if (f.complexity == 3)
                m_questionContent.appendLine(MMathList(named ? MMathObject(letters) : MMathObject(numbers)));
            else
                m_questionContent.appendLine(named ? withBoxBetween(firstLetter, secondLetter) : withBoxBetween(a, b));
            m_questionContent.appendLine(MMathList(MMathObject("")));
        } else {
            m_questionContent = figureLine;
        }
    }

    if (f.provide == 2)
        letterAnswer(m_answerContent, numbers, letters);
    else
        numberAnswer(m_answerContent, numbers);
    m_signatureInts = { static_cast<qint32>(MExpression::hash(a)), static_cast<qint32>(MExpression::hash(b)),
        f.complexity + 1, 0, 0, 0 };
    if (!answerOnly)
        setStandardSpaceAfter();
}

void MComparingNumbersGenerator::numberAnswer(MMathList& answer, const MInequality& numbers)
{
    answerWith(answer, numbers, numbers, MMathList(MMathObject(numbers.left)),
        MMathList(MMathObject(numbers.right)));
}

void MComparingNumbersGenerator::letterAnswer(MMathList& answer, const MInequality& numbers, const MInequality& letters)
{
    answerWith(answer, numbers, letters, MMathList(MMathObject(letters.left)),
        MMathList(MMathObject(letters.right)));
}

// Judges by numbers and displays shown, first and second, because letters have no value to
// compare. With P at -4 and R at 2, "greater" gives R with P as the candidate, while "farther from
// 0" compares 4 with 2 and gives P.
void MComparingNumbersGenerator::answerWith(MMathList& answer, const MInequality& numbers, const MInequality& shown,
    const MMathList& first, const MMathList& second)
{
    const MExpression& x = numbers.left;
    const MExpression& y = numbers.right;
    const auto oneOf = [&](bool firstOne) {
        answer = firstOne ? first : second;
        addCandidate(firstOne ? second : first);
    };
    switch (fields.complexity) {
    case 0: oneOf(expressionAtLeast(x, y)); break;
    case 1: oneOf(expressionAtMost(x, y)); break;
    // Distance is compared through simplified absolute values. Whichever of the three answers is
    // right, the other two become candidates.
    case 2: {
        MExpression xSize;
        MExpression::makeAbs(xSize, x);
        xSize.transform(kNumberSimplified, nullptr);
        MExpression ySize;
        MExpression::makeAbs(ySize, y);
        ySize.transform(kNumberSimplified, nullptr);
        const MMathList same(MMathObject("same distance"));
        if (MExpression::isEqual(xSize, ySize)) {
            answer = same;
            addCandidate(first);
            addCandidate(second);
        } else {
            oneOf(expressionAtLeast(xSize, ySize));
            addCandidate(same);
        }
        break;
    }
    case 3: {
        // Judges the inequality as displayed, after any reversal. The sides are constants, so the
        // 0 put in for x changes nothing.
        const bool holds = numbers.holdsAt(MExpression::zero(), MExpression("x"));
        answer = MMathList(MMathObject(holds ? "true" : "false"));
        addCandidate(MMathList(MMathObject(holds ? "false" : "true")));
        break;
    }
    case 4: {
        MInequality reversed(shown);
        reversed.reverseRelation();
        answer = MMathList(MMathObject(shown));
        addCandidate(MMathList(MMathObject(reversed)));
        break;
    }
    // The answer and the candidate are each written both ways, so the form of a choice does not
    // show which is right.
    default: {
        MInequality reversed(shown);
        reversed.reverseRelation();
        answer = inequalityBothWays(shown);
        addCandidate(inequalityBothWays(reversed));
        break;
    }
    }
}

// The shared step gives a plain number from 100 to 105, which lies outside the range drawn here.
MMathList MComparingNumbersGenerator::makeWrongAnswer() { return MComparingAbsoluteValuesGenerator::relationWrongAnswer(); }

void MComparingNumbersGenerator::setDirections()
{
    const int provide = fields.provide;
    const bool letters = provide == 2;
    // The three texts are for provide 0, 1 and 2 in that order; lettered dots are called values,
    // since no number is written at them.
    const auto byProvide = [provide](const char* text, const char* plotted, const char* values) {
        return CString(provide == 0 ? text : provide == 1 ? plotted : values);
    };
    switch (fields.complexity) {
    case 0:
        setDescription("Comparing Numbers");
        setGeneratedDirections(byProvide("Which number is greater?", "Which plotted number is greater?",
            "Which plotted value is greater?"));
        break;
    case 1:
        setDescription("Comparing Numbers");
        setGeneratedDirections(
            byProvide("Which number is less?", "Which plotted number is less?", "Which plotted value is less?"));
        break;
    case 2:
        setDescription("Comparing Numbers");
        setGeneratedDirections(byProvide(
            "Which number is farther from 0?  If they are the same distance from 0, write 'same distance.'",
            "Which plotted number is farther from 0?  If they are the same distance from 0, write 'same distance.'",
            "Which plotted value is farther from 0?  If they are the same distance from 0, write 'same distance.'"));
        break;
    // For the true or false and box forms the instruction is the same however the numbers are
    // given; only the description tells letters from numbers.
    case 3:
        setDescription(letters ? "Simple Inequalities" : "Numerical Inequalities");
        setGeneratedDirections("Is the inequality true or false?");
        break;
    case 4:
        setDescription(letters ? "Completing Simple Inequalities" : "Completing Numerical Inequalities");
        setGeneratedDirections("Complete the inequality by filling in the box with a > or <.");
        break;
    default:
        setDescription(letters ? "Writing Simple Inequalities" : "Writing Numerical Inequalities");
        setGeneratedDirections(byProvide("Write an inequality comparing the two numbers.",
            "Write an inequality comparing the two plotted numbers.",
            "Write an inequality comparing the two plotted values."));
        break;
    }
}
