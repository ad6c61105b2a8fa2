/*
 * Asks whether a numeric inequality is true, or whether a given value solves an inequality with a
 * variable. buildQuestion picks the letter and runs one attempt; buildInequalityQuestion draws the
 * numbers, builds two equal sides with their known solution, and puts that solution or a nearby
 * value to the test. exactlyHolds then settles the answer from the values before they are
 * rewritten as mixed numbers. When an attempt returns false, the whole build is restarted with
 * fresh draws.
 */
#include "generators/equations-inequalities/MInequalitiesTrueOrFalseGenerator.h"

#include "core/util/RandomHelpers.h"
#include "generators/equations-inequalities/OneStepForms.h"
#include "graphs/MMathList.h"
#include "kit/values/QuestionValues.h"
#include "math/numbers/MNumber.h"
#include "math/numbers/MTerm.h"
#include "math/objects/MBinaryRelation.h"
#include "math/objects/MMathObject.h"

#include <QtCore/QCoreApplication>

ZV_IMPLEMENT_SERIAL(MInequalitiesTrueOrFalseGenerator, "CObject", 1)

namespace {

// The expanded simplification, which brings a numeric difference to one number.
constexpr int kIneqTrueOrFalseExpandMode = 600;

// The form of an operation (0 none, 1 addition, 2 subtraction, 3 multiplication, 4 division)
// with the variable alone, or not alone.
int ineqTrueOrFalseForm(int operation, bool alone)
{
    // Indexed by operation, so the order must stay none, addition, subtraction, multiplication,
    // division. Subtraction, for example, gives form 5 here, but form 3 or 4 when the variable is
    // not alone.
    static constexpr int kAloneForm[] = { 10, 0, 5, 6, 8 };
    if (alone)
        return kAloneForm[operation];
    switch (operation) {
    case 1: return randomInt(1, 2);
    case 2: return randomInt(3, 4);
    case 3: return 7;
    case 4: return 9;
    default: return 10;
    }
}

// The chained draws come out nearly even: 25% greater, 33% of the remaining 75% (about 25%)
// greater or equal, and the last half split between the other two.
int ineqTrueOrFalseRelation()
{
    if (randomChance(25))
        return MInequality::Greater;
    if (randomChance(33))
        return MInequality::GreaterOrEqual;
    return randomChance(50) ? MInequality::Less : MInequality::LessOrEqual;
}

} // namespace

MInequalitiesTrueOrFalseGenerator::MInequalitiesTrueOrFalseGenerator()
    : MTopicGenerator(kInequalitiesTrueOrFalseTable, kKindCode, WrongAnswersFromBuilder)
{
}

std::optional<bool> MInequalitiesTrueOrFalseGenerator::exactlyHolds(
    const MExpression& left, int relation, const MExpression& right)
{
    // The relation is read from the sign of left minus right: 5 against 7 gives -2, so "less"
    // holds and "greater" does not.
    MExpression d;
    left.difference(d, right);
    d.transform(kIneqTrueOrFalseExpandMode, nullptr);
    // A leftover variable or an unreduced expression has no sign to read, so no verdict is given.
    if (!d.isLeaf() || d.term.hasVariables(false))
        return std::nullopt;
    // Undefined and imaginary values are turned away before the sign is taken, since they have no
    // order.
    const MNumber n = d.term.coefficient();
    if (n.kind == MNumber::Undefined || n.imaginary)
        return std::nullopt;
    const int sign = n.isZero() ? 0 : n.isNegative() ? -1 : 1;
    switch (relation) {
    case MInequality::Less: return sign < 0;
    case MInequality::Greater: return sign > 0;
    case MInequality::LessOrEqual: return sign <= 0;
    case MInequality::GreaterOrEqual: return sign >= 0;
    default: return std::nullopt;
    }
}

void MInequalitiesTrueOrFalseGenerator::buildQuestion(bool answerOnly)
{
    // Chosen before the attempt, because the forms and the later substitutions both use this
    // letter.
    variableLetter = pickVariableLetter("xyz");
    // The answer is one of two words, True or False, or Yes or No.
    m_choiceCount = 2;
    if (!buildInequalityQuestion()) {
        requestRestart();
        return;
    }
    if (!answerOnly)
        setStandardSpaceAfter();
}

bool MInequalitiesTrueOrFalseGenerator::buildInequalityQuestion()
{
    const InequalitiesTrueOrFalseFields& f = fields;
    const int operation = randomEnabledOption5(f.operationNone != 0, f.operationAddition != 0,
        f.operationSubtraction != 0, f.operationMultiplication != 0, f.operationDivision != 0);
    // xIsolated matters only when a value is tested: 0 puts the variable alone on the left, 1
    // alone on a random side, 2 takes the forms where it is not alone. Numeric inequalities use
    // the isolating forms.
    const bool alone = f.complexity == 0 || f.xIsolated != 2;
    const bool variableLeft = alone && (f.complexity == 0 || f.xIsolated == 0);
    const int form = ineqTrueOrFalseForm(operation, alone);

    MExpression a;
    MExpression b;
    // Sums and differences keep one denominator, so the boundary needs no common one.
    if (!drawOneStepNumbers(f.numberType, operation == 1 || operation == 2, a, b))
        return false;
    OneStepSides sides = buildOneStepForm(form, f.numberType, a, b, variableLetter);
    // These are references, so the substitution in the numeric case changes the sides themselves.
    MExpression& left = sides.left;
    MExpression& right = sides.right;
    const MExpression& s = sides.solution;

    // Taken while the variable is still in the sides. The relation, the tested value and the order
    // of the sides are left out, so questions that differ only in those share a signature.
    m_signatureInts = { static_cast<qint32>(MExpression::hash(left)), static_cast<qint32>(MExpression::hash(right)), 0, 0,
        0, 0 };
    if (repeatsHeldQuestion())
        return false;

    // One time in five the boundary itself is tested, where only the "or equal" relations hold:
    // with x + 4 against 11, the value 7 makes both sides 11.
    MExpression tested = s;
    if (!randomChance(20) && !nearbyPositiveValue(s, isOneStepFractionType(f.numberType), 3, 2, tested))
        return false;

    const bool mixed = f.numberType == OneStepMixedFractions;
    const MExpression variable(MTerm(variableLetter, 1));
    std::optional<bool> holds;
    if (f.complexity == 0) {
        left.substitute(variableLetter, tested);
        right.substitute(variableLetter, tested);
        // Decided before the mixed numbers are written, on the very values they show.
        const int relation = ineqTrueOrFalseRelation();
        // Exchanging the sides does not turn the relation round, so it can change the verdict: 5 >
        // 7 is false, 7 > 5 is true. The check below therefore uses the exchanged order.
        const bool swap = randomChance(50);
        const MInequality inequality = swap ? MInequality(right, relation, left) : MInequality(left, relation, right);
        holds = exactlyHolds(inequality.left, relation, inequality.right);
        MInequality shown = inequality;
        if (mixed) {
            MExpression::toMixedNumbersRandomly(shown.left, 100);
            MExpression::toMixedNumbersRandomly(shown.right, 100);
        }
        m_questionContent = MMathList(MMathObject(shown));
    } else {
        // The variable stands alone as the second side of every form that isolates it.
        const bool secondFirst = variableLeft || randomChance(50);
        const int relation = ineqTrueOrFalseRelation();
        MInequality inequality = secondFirst ? MInequality(right, relation, left) : MInequality(left, relation, right);
        // The value goes into copies, because the question still has to show the variable.
        MExpression atLeft = inequality.left;
        MExpression atRight = inequality.right;
        atLeft.substitute(variableLetter, tested);
        atRight.substitute(variableLetter, tested);
        holds = exactlyHolds(atLeft, relation, atRight);
        if (mixed) {
            MExpression::toMixedNumbersRandomly(inequality.left, 100);
            MExpression::toMixedNumbersRandomly(inequality.right, 100);
            // The tested value is printed too, so it is written in the same style as the sides.
            MExpression::toMixedNumbersRandomly(tested, 100);
        }
        m_questionContent = MMathList(MMathObject(inequality));
        // The question then reads like x + 4 > 11,  x = 8.
        m_questionContent.append(MMathObject(",  "));
        m_questionContent.append(MMathObject(MEquation(variable, tested)));
    }
    // Tests for a missing verdict, not a false one; a verdict of false is a valid question
    // answered False or No.
    if (!holds)
        return false;
    const char* word = f.complexity == 0 ? (*holds ? "True" : "False") : (*holds ? "Yes" : "No");
    m_answerContent = MMathList(MMathObject(word));
    return true;
}

MMathList MInequalitiesTrueOrFalseGenerator::makeWrongAnswer()
{
    // The words must match those buildInequalityQuestion writes as the answer.
    const bool first = randomChance(50);
    if (fields.complexity == 0)
        return MMathList(MMathObject(first ? "True" : "False"));
    return MMathList(MMathObject(first ? "Yes" : "No"));
}

QString MInequalitiesTrueOrFalseGenerator::widerChoiceSetting() const
{
    // The numbers of one form give its questions; a variable alone against a number has few.
    const bool onlyNone = fields.operationAddition == 0 && fields.operationSubtraction == 0
        && fields.operationMultiplication == 0 && fields.operationDivision == 0;
    // With no operation chosen, the questions are a variable or value against a number, so adding
    // operations widens the choice most directly; otherwise the number type is suggested.
    if (onlyNone)
        return QCoreApplication::translate(
            "MInequalitiesTrueOrFalseGenerator", "choose more operations under \"Operation in inequality\"");
    return QCoreApplication::translate(
        "MInequalitiesTrueOrFalseGenerator", "choose another number type under \"Number type\"");
}

void MInequalitiesTrueOrFalseGenerator::setDirections()
{
    setDescription("Solutions to Inequalities");
    setGeneratedDirections(CString(fields.complexity == 0 ? "State whether the numeric inequality is true or false."
                                                          : "Determine if the value provided is a solution to the inequality."));
}
