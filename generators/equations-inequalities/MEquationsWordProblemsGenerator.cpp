#include "generators/equations-inequalities/MEquationsWordProblemsGenerator.h"

#include "core/util/RandomHelpers.h"
#include "core/util/TextUtils.h"
#include "kit/values/QuestionValues.h"
#include "kit/words/NumberTexts.h"
#include "math/objects/MBinaryRelation.h"
#include "math/objects/MMathObject.h"
#include "math/tree/ExpressionUtils.h"
#include "math/tree/MExpression.h"

ZV_IMPLEMENT_SERIAL(MEquationsWordProblemsGenerator, "CObject", 1)

namespace {

constexpr int kEqWordFactoredSimplification = 601;
constexpr int kEqWordStackNumericFractions = 103;
// New stories tried for a wrong answer before the question is given up.
constexpr int kWrongStoryDraws = 50;

// The three equations of a story, each true exactly at the solution. Stories 0 to 6 add to
// the unknown (x + f = g), 7 to 9 take from it (x = g + f), the rest multiply it (g x = f).
void eqWordEquations(int scenario, const MExpression& f, const MExpression& g, MEquation (&e)[3])
{
    const MExpression x("x");
    MExpression a, b, c;
    if (scenario <= 6) {
        e[0] = MEquation(MExpression::makeSum(x, a, f), g);
        e[1] = MEquation(x, g.difference(b, f));
        e[2] = MEquation(g.difference(c, x), f);
    } else if (scenario <= 9) {
        e[0] = MEquation(x, MExpression::makeSum(g, a, f));
        e[1] = MEquation(x.difference(b, f), g);
        e[2] = MEquation(x.difference(c, g), f);
    } else {
        e[0] = MEquation(MExpression::makeProduct(g, a, x), f);
        e[1] = MEquation(x, MExpression::makeQuotient(f, b, g));
        e[2] = MEquation(MExpression::makeQuotient(f, c, x), g);
    }
}

} // namespace

MEquationsWordProblemsGenerator::MEquationsWordProblemsGenerator()
    : MTopicGenerator(kEquationsWordProblemsTable, kKindCode, WrongAnswersFromBuilder)
{
}

int MEquationsWordProblemsGenerator::numberKind() const
{
    switch (fields.numberType) {
    case 1: return RandomMixedNumber;
    case 2: return RandomFractionOrMixed;
    case 3: return RandomDecimal;
    default: return RandomInteger;
    }
}

void MEquationsWordProblemsGenerator::chooseUnitWord(const char* plural, const char* singular)
{
    if (unitPlural.IsEmpty()) {
        unitPlural = plural;
        unitSingular = singular;
    }
}

bool MEquationsWordProblemsGenerator::storyAndAnswer(MMathList& text, MMathList& answer, quint32& firstEquationHash)
{
    MExpression f, g, s;
    if (!tellStory(text, f, g, s))
        return false;
    MEquation e[3];
    eqWordEquations(scenario, f, g, e);
    s.transform(kEqWordFactoredSimplification, nullptr);
    if (fields.numberType == 1) {
        MExpression::toMixedNumbersRandomly(s, 100);
        for (MEquation& equation : e) {
            MExpression::toMixedNumbersRandomly(equation.left, 100);
            MExpression::toMixedNumbersRandomly(equation.right, 100);
        }
    }
    if (family == 1 && (fields.numberType == 1 || fields.numberType == 2)) {
        e[1].right.setPrintStyle(kEqWordStackNumericFractions, false);
        e[2].right.setPrintStyle(kEqWordStackNumericFractions, false);
    }
    firstEquationHash = e[0].hash();

    toldSolution = s;
    MMathList value;
    if (unitPlural == "dollars") {
        value.append(MMathObject(formatMoney(s)));
    } else {
        CString unit;
        pluralFor(s, unitSingular, unitPlural, unit);
        value.append(MMathObject(s));
        value.append(MMathObject(" "));
        value.append(MMathObject(unit));
    }
    answer = MMathList();
    if (fields.complexity == 1) {
        answer = std::move(value);
        return true;
    }
    MMathList equations { MMathObject(e[0]) };
    equations.append(MMathObject("  or  "));
    equations.append(MMathObject(e[1]));
    equations.append(MMathObject("  or  "));
    equations.append(MMathObject(e[2]));
    answer.appendLine(equations);
    answer.appendLine(MMathList(MMathObject(MEquation(MExpression("x"), s))));
    answer.appendLine(value);
    return true;
}

void MEquationsWordProblemsGenerator::buildQuestion(bool answerOnly)
{
    scenario = -1;
    unitSingular = CString();
    unitPlural = CString();
    randomPerson(personName, pronoun, possessive);
    capitalizedPronoun = capitalizeFirst(pronoun);
    family = fields.equationType == 2 ? randomInt(0, 1) : fields.equationType;

    if (family == 0) {
        switch (fields.numberType) {
        case 1:
        case 2: scenario = randomChance(50) ? 4 : 6; break;
        case 3: {
            static constexpr int kDecimalStories[] = { 0, 1, 2, 8 };
            scenario = kDecimalStories[randomInt(0, 3)];
            break;
        }
        default: scenario = randomInt(0, 9); break;
        }
    } else {
        scenario = fields.numberType == 1 || fields.numberType == 2 ? 103 : randomInt(101, 102);
    }

    quint32 hash = 0;
    if (!storyAndAnswer(m_questionContent, m_answerContent, hash)) {
        requestRestart();
        return;
    }
    answerSolution = toldSolution;
    m_signatureInts = { static_cast<qint32>(hash), scenario, 0, 0, 0, 0 };
    if (!answerOnly)
        setStandardSpaceAfter();
}

MMathList MEquationsWordProblemsGenerator::makeWrongAnswer()
{
    MMathList text, answer;
    quint32 hash = 0;
    for (int draw = 0; draw < kWrongStoryDraws; ++draw) {
        tellingWrongAnswer = true;
        const bool told = storyAndAnswer(text, answer, hash);
        tellingWrongAnswer = false;
        if (!told)
            break;
        if (MExpression::isNotEqual(toldSolution, answerSolution))
            return answer;
    }
    requestRestart();
    return {};
}

void MEquationsWordProblemsGenerator::setDirections()
{
    setDescription(CString("Equations Word Problems"));
    setGeneratedDirections(CString(fields.complexity == 1
            ? "Solve each problem."
            : "Write an equation to represent each scenario.  Then solve to answer the question."));
}
