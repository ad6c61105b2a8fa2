/*
 * Draws an operation and two numbers, makes a one-step equation of them and turns it into a
 * true-or-false, a yes-or-no or a solve question. The build picks the letter first, then the
 * equation, then the question and its answer, and a failed draw at any point makes the whole
 * question start over. The letter and the solution stay behind in members, so wrong answers can be
 * made only after a build and belong to the latest one.
 */
#include "generators/equations-inequalities/MEquationsTrueOrFalseGenerator.h"

#include "core/util/RandomHelpers.h"
#include "generators/equations-inequalities/OneStepForms.h"
#include "kit/values/QuestionValues.h"
#include "math/numbers/MTerm.h"
#include "math/objects/MBinaryRelation.h"
#include "math/objects/MMathObject.h"

ZV_IMPLEMENT_SERIAL(MEquationsTrueOrFalseGenerator, "CObject", 1)


MEquationsTrueOrFalseGenerator::MEquationsTrueOrFalseGenerator()
    : MTopicGenerator(kEquationsTrueOrFalseTable, kKindCode, WrongAnswersFromBuilder)
{
}

MExpression MEquationsTrueOrFalseGenerator::variable() const { return MExpression(MTerm(variableLetter, 1)); }

void MEquationsTrueOrFalseGenerator::buildQuestion(bool answerOnly)
{
    // Picked before anything else, because the equation, the substitution and later the wrong
    // answers all use this letter.
    variableLetter = pickVariableLetter("xyz");
    // True or False and Yes or No offer just two different answers; a solution to find has room
    // for five choices.
    m_choiceCount = fields.complexity <= 1 ? 2 : 5;
    if (!buildEquationQuestion()) {
        requestRestart();
        return;
    }
    if (!answerOnly)
        setStandardSpaceAfter();
}

bool MEquationsTrueOrFalseGenerator::buildEquationQuestion()
{
    const EquationsTrueOrFalseFields& f = fields;
    const int operation = randomEnabledOption4(
        f.operationAddition != 0, f.operationSubtraction != 0, f.operationMultiplication != 0, f.operationDivision != 0);
    // With complexity 0 the first test settles it, so xIsolated counts only for the other two; the
    // even draw is made only when it is 1.
    const bool alone = f.complexity == 0 || f.xIsolated == 0 || (f.xIsolated == 1 && randomChance(50));
    // Indexed by operation in the order of the flags above: addition, subtraction, multiplication,
    // division.
    static constexpr int kAloneForm[] = { 0, 5, 6, 8 };
    int form = kAloneForm[operation];
    if (!alone) {
        switch (operation) {
        case 0: form = randomInt(1, 2); break;
        case 1: form = randomInt(3, 4); break;
        case 2: form = 7; break;
        default: form = 9; break;
        }
    }
    MExpression a;
    MExpression b;
    // Sums and differences keep one denominator, so the answer needs no common one.
    if (!drawOneStepNumbers(f.numberType, operation <= 1, a, b))
        return false;
    // The three references below point into this object, so the later substitution and
    // mixed-number steps change it in place.
    OneStepSides sides = buildOneStepForm(form, f.numberType, a, b, variableLetter);
    MExpression& left = sides.left;
    MExpression& right = sides.right;
    MExpression& s = sides.solution;

    // Hashed before a value is put in and before the sides are shuffled, so the same equation with
    // another tested value or with its sides exchanged still has the same signature.
    m_signatureInts = { static_cast<qint32>(MExpression::hash(left)), static_cast<qint32>(MExpression::hash(right)), 0, 0,
        0, 0 };
    if (repeatsHeldQuestion())
        return false;

    const bool mixed = f.numberType == OneStepMixedFractions;
    const bool fractionType = isOneStepFractionType(f.numberType);
    const MExpression v = variable();
    if (f.complexity <= 1) {
        const bool holds = randomChance(50);
        const char* word = f.complexity == 0 ? (holds ? "True" : "False") : (holds ? "Yes" : "No");
        m_answerContent = MMathList(MMathObject(word));
        // Starts as the true solution and is replaced by a nearby value only when the answer is to
        // be False or No.
        MExpression tested = s;
        if (!holds && !nearbyPositiveValue(s, fractionType, 3, 2, tested))
            return false;
        // Both sides are substituted, so it does not matter which one holds the variable. With
        // sides 3 + 4 and x and a tested value of 8, the page shows 3 + 4 = 8 or 8 = 3 + 4, and
        // the answer is False.
        if (f.complexity == 0) {
            left.substitute(variableLetter, tested);
            right.substitute(variableLetter, tested);
        }
        // Comes after the substitution so that the inserted value is converted along with the
        // sides. With complexity 1 the value is printed apart from the equation and needs its own
        // conversion.
        if (mixed) {
            MExpression::toMixedNumbersRandomly(left, 100);
            MExpression::toMixedNumbersRandomly(right, 100);
            if (f.complexity == 1)
                MExpression::toMixedNumbersRandomly(tested, 100);
        }
        const MEquation equation = randomChance(50) ? MEquation(left, right) : MEquation(right, left);
        m_questionContent = MMathList(MMathObject(equation));
        if (f.complexity == 1) {
            m_questionContent.append(MMathObject(",  "));
            m_questionContent.append(MMathObject(MEquation(v, tested)));
        }
    } else {
        if (mixed) {
            MExpression::toMixedNumbersRandomly(left, 100);
            MExpression::toMixedNumbersRandomly(right, 100);
            MExpression::toMixedNumbersRandomly(s, 100);
        }
        const MEquation equation = randomChance(50) ? MEquation(left, right) : MEquation(right, left);
        m_questionContent = MMathList(MMathObject(equation));
        m_answerContent = MMathList(MMathObject(MEquation(v, s)));
    }
    // For a solve question this is already the converted form, since s was changed in place above.
    lastSolution = s;
    return true;
}

MMathList MEquationsTrueOrFalseGenerator::makeWrongAnswer()
{
    // The word is drawn evenly, without regard to which one is right.
    if (fields.complexity <= 1) {
        const bool first = randomChance(50);
        if (fields.complexity == 0)
            return MMathList(MMathObject(first ? "True" : "False"));
        return MMathList(MMathObject(first ? "Yes" : "No"));
    }
    MExpression w;
    if (!nearbyPositiveValue(lastSolution, isOneStepFractionType(fields.numberType), 5, 5, w)) {
        requestRestart();
        return {};
    }
    // Written as the solution is, or the answer would be the only mixed number.
    if (fields.numberType == OneStepMixedFractions)
        MExpression::toMixedNumbersRandomly(w, 100);
    return MMathList(MMathObject(MEquation(variable(), w)));
}

void MEquationsTrueOrFalseGenerator::setDirections()
{
    setDescription("Solutions to Equations");
    // Stands for complexity 2; the other two values replace it below.
    const char* text = "Find a solution to the equation.";
    if (fields.complexity == 0)
        text = "State whether the numeric equation is true or false.";
    else if (fields.complexity == 1)
        text = "Determine if the value provided is a solution to the equation.";
    setGeneratedDirections(CString(text));
}
