#include "generators/equations-inequalities/MEquationsTrueOrFalseGenerator.h"

#include "core/util/RandomHelpers.h"
#include "kit/values/DrawLimit.h"
#include "kit/values/QuestionValues.h"
#include "math/numbers/MTerm.h"
#include "math/objects/MBinaryRelation.h"
#include "math/objects/MMathObject.h"
#include "math/tree/ExpressionUtils.h"

ZV_IMPLEMENT_SERIAL(MEquationsTrueOrFalseGenerator, "CObject", 1)

namespace {

// The factored simplification: one reduced number.
constexpr int kTrueOrFalseTidyMode = 601;

enum TrueOrFalseNumberType : int
{
    WholeNumbers = 0,
    MixedFractions = 1,
    ImproperFractions = 2,
    Decimals = 3
};

MExpression trueOrFalseTidied(MExpression e)
{
    e.transform(kTrueOrFalseTidyMode, nullptr);
    return e;
}

bool trueOrFalseFractionType(int numberType) { return numberType == MixedFractions || numberType == ImproperFractions; }

MExpression trueOrFalseFraction(int numerator, int denominator)
{
    MExpression q;
    MExpression::makeQuotient(MExpression(numerator), q, MExpression(denominator));
    return trueOrFalseTidied(q);
}

// A whole offset from -reach to reach, never 0.
int trueOrFalseOffset(int reach)
{
    switch (reach) {
    case 2: return randomEnabledOption5(true, true, false, true, true) - 2;
    case 3: return randomEnabledOption7(true, true, true, false, true, true, true) - 3;
    default: return randomEnabledOption11(true, true, true, true, true, false, true, true, true, true, true) - 5;
    }
}

// A positive value other than s near it: for a fraction a numerator (at least 2) up to
// fractionReach away over the same denominator, else s moved up to wholeReach. False when
// the cap is reached.
bool trueOrFalseNearbyValue(const MExpression& s, bool fractionType, int fractionReach, int wholeReach, MExpression& out)
{
    MExpression top;
    MExpression bottom;
    const bool fraction = fractionType && s.isFractionOfNumbers() && s.numerator(top) && s.denominator(bottom);
    double n = 0;
    double d = 1;
    if (fraction && !(top.evaluate(n, 0, 0.0) && bottom.evaluate(d, 0, 0.0)))
        return false;
    for (int draw = 0; draw < kMaxKitDraws; ++draw) {
        if (fraction) {
            int m = 0;
            int tries = 0;
            do {
                m = static_cast<int>(n) + trueOrFalseOffset(fractionReach);
            } while (m <= 1 && ++tries < kMaxKitDraws);
            if (m <= 1)
                return false;
            out = trueOrFalseFraction(m, static_cast<int>(d));
        } else {
            MExpression moved;
            MExpression::makeSum(s, moved, MExpression(trueOrFalseOffset(wholeReach)));
            out = trueOrFalseTidied(moved);
        }
        if (!MExpression::isEqual(out, s) && !expressionAtMost(out, MExpression::zero()))
            return true;
    }
    return false;
}

// Two numbers of the kind asked for; false when the cap is reached.
bool trueOrFalseNumbers(int numberType, int operation, MExpression& a, MExpression& b)
{
    if (numberType == WholeNumbers) {
        a = MExpression(randomInt(2, 9));
        b = MExpression(randomInt(2, 9));
        return true;
    }
    if (trueOrFalseFractionType(numberType)) {
        // Sums and differences keep one denominator, so the answer needs no common one.
        const bool sameDenominator = operation <= 1;
        const int d = sameDenominator ? randomInt(2, 9) : 0;
        for (int draw = 0; draw < kMaxKitDraws; ++draw) {
            if (sameDenominator) {
                a = trueOrFalseFraction(randomInt(2, 9), d);
                b = trueOrFalseFraction(randomInt(2, 9), d);
            } else {
                const int an = randomInt(2, 9);
                a = trueOrFalseFraction(an, randomInt(2, 9));
                const int bn = randomInt(2, 9);
                b = trueOrFalseFraction(bn, randomInt(2, 9));
            }
            if (!a.isInteger() && !b.isInteger())
                return true;
        }
        return false;
    }
    const auto decimal = [] {
        const int tenths = randomInt(1, 9);
        const int units = randomInt(1, 9);
        return MExpression(units + tenths / 10.0);
    };
    a = decimal();
    b = decimal();
    return true;
}

} // namespace

MEquationsTrueOrFalseGenerator::MEquationsTrueOrFalseGenerator()
    : MTopicGenerator(kEquationsTrueOrFalseTable, kKindCode, WrongAnswersFromBuilder)
{
}

MExpression MEquationsTrueOrFalseGenerator::variable() const { return MExpression(MTerm(variableLetter, 1)); }

MEquationsTrueOrFalseGenerator::Sides MEquationsTrueOrFalseGenerator::buildEquationForm(
    int form, int numberType, const MExpression& a, const MExpression& b, char letter)
{
    const MExpression v(MTerm(letter, 1));
    const auto sum = [](const MExpression& p, const MExpression& q) {
        MExpression out;
        MExpression::makeSum(p, out, q);
        return out;
    };
    const auto product = [](const MExpression& p, const MExpression& q) {
        MExpression out;
        MExpression::makeProduct(p, out, q);
        return out;
    };
    const auto quotient = [](const MExpression& p, const MExpression& q) {
        MExpression out;
        MExpression::makeQuotient(p, out, q);
        return out;
    };
    const auto minus = [](const MExpression& p, const MExpression& q) {
        MExpression out;
        p.difference(out, q);
        return out;
    };
    const MExpression total = trueOrFalseTidied(sum(a, b));
    const MExpression times = trueOrFalseTidied(product(a, b));
    Sides s;
    switch (form) {
    case 0: s = { sum(a, b), v, total }; break;
    case 1: s = { sum(a, v), total, b }; break;
    case 2: s = { sum(v, b), total, a }; break;
    case 3: s = { minus(total, v), a, b }; break;
    case 4: s = { minus(v, b), a, total }; break;
    case 5: s = { minus(total, b), v, a }; break;
    case 6: s = { product(a, b), v, times }; break;
    case 7: s = { product(a, v), times, b }; break;
    case 8: s = { quotient(times, a), v, b }; break;
    default: s = { quotient(v, a), b, times }; break;
    }
    // Decimals read best side by side with their variable (2.6x); two decimals side by side
    // would read as one number (2.34.2), so they keep their sign.
    if (form == 7 && numberType == Decimals)
        s.left.setPrintStyle(MExpression::ProductNoSign, false);
    if (form >= 8)
        s.left.setPrintStyle(
            trueOrFalseFractionType(numberType) ? MExpression::QuotientStackedLeaves : MExpression::QuotientInline, false);
    s.solution = trueOrFalseTidied(s.solution);
    return s;
}

void MEquationsTrueOrFalseGenerator::buildQuestion(bool answerOnly)
{
    variableLetter = pickVariableLetter("xyz");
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
    const bool alone = f.complexity == 0 || f.xIsolated == 0 || (f.xIsolated == 1 && randomChance(50));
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
    if (!trueOrFalseNumbers(f.numberType, operation, a, b))
        return false;
    Sides sides = buildEquationForm(form, f.numberType, a, b, variableLetter);
    MExpression& left = sides.left;
    MExpression& right = sides.right;
    MExpression& s = sides.solution;

    m_signatureInts = { static_cast<qint32>(MExpression::hash(left)), static_cast<qint32>(MExpression::hash(right)), 0, 0,
        0, 0 };
    if (repeatsHeldQuestion())
        return false;

    const bool mixed = f.numberType == MixedFractions;
    const bool fractionType = trueOrFalseFractionType(f.numberType);
    const MExpression v = variable();
    if (f.complexity <= 1) {
        const bool holds = randomChance(50);
        const char* word = f.complexity == 0 ? (holds ? "True" : "False") : (holds ? "Yes" : "No");
        m_answerContent = MMathList(MMathObject(word));
        MExpression tested = s;
        if (!holds && !trueOrFalseNearbyValue(s, fractionType, 3, 2, tested))
            return false;
        if (f.complexity == 0) {
            left.substitute(variableLetter, tested);
            right.substitute(variableLetter, tested);
        }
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
    lastSolution = s;
    return true;
}

MMathList MEquationsTrueOrFalseGenerator::makeWrongAnswer()
{
    if (fields.complexity <= 1) {
        const bool first = randomChance(50);
        if (fields.complexity == 0)
            return MMathList(MMathObject(first ? "True" : "False"));
        return MMathList(MMathObject(first ? "Yes" : "No"));
    }
    MExpression w;
    if (!trueOrFalseNearbyValue(lastSolution, trueOrFalseFractionType(fields.numberType), 5, 5, w)) {
        requestRestart();
        return {};
    }
    return MMathList(MMathObject(MEquation(variable(), w)));
}

void MEquationsTrueOrFalseGenerator::setDirections()
{
    setDescription("Solutions to Equations");
    const char* text = "Find a solution to the equation.";
    if (fields.complexity == 0)
        text = "State whether the numeric equation is true or false.";
    else if (fields.complexity == 1)
        text = "Determine if the value provided is a solution to the equation.";
    setGeneratedDirections(CString(text));
}
