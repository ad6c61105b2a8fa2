#include "generators/equations-inequalities/MEquationsWordProblemsGenerator.h"

#include "core/util/MGlobalObject.h"
#include "core/util/RandomHelpers.h"
#include "core/util/TextUtils.h"
#include "kit/values/QuestionValues.h"
#include "kit/values/ValueForm.h"
#include "kit/words/NumberTexts.h"
#include "math/objects/MBinaryRelation.h"
#include "math/objects/MMathObject.h"
#include "math/tree/ExpressionUtils.h"
#include "math/tree/MExpression.h"

#include <algorithm>
#include <cmath>
#include <utility>

ZV_IMPLEMENT_SERIAL(MEquationsWordProblemsGenerator, "CObject", 1)

namespace {

constexpr int kEqWordFactoredSimplification = 601;
constexpr int kEqWordStackNumericFractions = 103;
// New stories tried for a wrong answer before the question is given up.
constexpr int kWrongStoryDraws = 50;

// How an equation ties the unknown to the numbers p and q: x + p = q, x - p = q, p x = q or
// x / p = q. A story's own equation is one of the first three; the others, and p and q in
// each other's places, are the mistakes a student makes in writing it.
enum class EqWordForm
{
    Add,
    Subtract,
    Multiply,
    Divide
};

// The three equations of a form, each true exactly at its solution.
void eqWordEquations(EqWordForm form, const MExpression& p, const MExpression& q, MEquation (&e)[3])
{
    const MExpression x("x");
    MExpression a, b, c;
    switch (form) {
    case EqWordForm::Add:
        e[0] = MEquation(MExpression::makeSum(x, a, p), q);
        e[1] = MEquation(x, q.difference(b, p));
        e[2] = MEquation(q.difference(c, x), p);
        break;
    case EqWordForm::Subtract:
        e[0] = MEquation(x, MExpression::makeSum(q, a, p));
        e[1] = MEquation(x.difference(b, p), q);
        e[2] = MEquation(x.difference(c, q), p);
        break;
    case EqWordForm::Multiply:
        e[0] = MEquation(MExpression::makeProduct(p, a, x), q);
        e[1] = MEquation(x, MExpression::makeQuotient(q, b, p));
        e[2] = MEquation(MExpression::makeQuotient(q, c, x), p);
        break;
    case EqWordForm::Divide:
        e[0] = MEquation(MExpression::makeQuotient(x, a, p), q);
        e[1] = MEquation(x, MExpression::makeProduct(q, b, p));
        e[2] = MEquation(MExpression::makeQuotient(x, c, q), p);
        break;
    }
}

// The solution of a form's equation, not yet in its printed form.
MExpression eqWordSolution(EqWordForm form, const MExpression& p, const MExpression& q)
{
    MExpression s;
    switch (form) {
    case EqWordForm::Add: q.difference(s, p); break;
    case EqWordForm::Subtract: MExpression::makeSum(q, s, p); break;
    case EqWordForm::Multiply: MExpression::makeQuotient(q, s, p); break;
    case EqWordForm::Divide: MExpression::makeProduct(q, s, p); break;
    }
    s.transform(kEqWordFactoredSimplification, nullptr);
    return s;
}

// Stories 0 to 6 add to the unknown (x + f = g), 7 to 9 take from it (x = g + f), the rest
// multiply it (g x = f).
EqWordForm eqWordStoryForm(int scenario)
{
    return scenario <= 6 ? EqWordForm::Add : scenario <= 9 ? EqWordForm::Subtract : EqWordForm::Multiply;
}

// The form of a worked value, where a decimal of more places than the story's numbers ever
// have is a quotient cut off, no answer a student writes.
ValueForm eqWordValueForm(const MExpression& value, double& number)
{
    if (!value.evaluate(number, 'x', 0))
        return ValueForm::Other;
    const ValueForm form = valueForm(value);
    const double scaled = number * 1000;
    if (form == ValueForm::Decimal && std::abs(scaled - std::round(scaled)) > 1e-6)
        return ValueForm::Other;
    return form;
}

// The value a choice ends on, as the page writes it: its last line ("$7.11", "7/9 cups").
CString eqWordValueText(MMathList answer)
{
    const int lines = answer.lineCount();
    return lines > 1 ? answer.line(lines - 1)->toInputText() : answer.toInputText();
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
    const EqWordForm form = eqWordStoryForm(scenario);
    toldP = form == EqWordForm::Multiply ? g : f;
    toldQ = form == EqWordForm::Multiply ? f : g;
    MEquation e[3];
    eqWordEquations(form, toldP, toldQ, e);
    s.transform(kEqWordFactoredSimplification, nullptr);
    answer = answerList(e, s);
    firstEquationHash = e[0].hash();
    toldSolution = s;
    return true;
}

MMathList MEquationsWordProblemsGenerator::answerList(MEquation (&e)[3], MExpression& s) const
{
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
    if (fields.complexity == 1)
        return value;
    MMathList equations { MMathObject(e[0]) };
    equations.append(MMathObject("  or  "));
    equations.append(MMathObject(e[1]));
    equations.append(MMathObject("  or  "));
    equations.append(MMathObject(e[2]));
    MMathList answer;
    answer.appendLine(equations);
    answer.appendLine(MMathList(MMathObject(MEquation(MExpression("x"), s))));
    answer.appendLine(value);
    return answer;
}

void MEquationsWordProblemsGenerator::makeStoryWrongAnswers()
{
    storyWrongAnswers.clear();
    const EqWordForm keyForm = eqWordStoryForm(scenario);
    const MExpression& p = answerP;
    const MExpression& q = answerQ;
    double keyValue = 0;
    // The key's value as worked here, before the number type's printed form.
    const ValueForm keyValueForm = eqWordValueForm(eqWordSolution(keyForm, p, q), keyValue);
    // A story of fractions has fraction answers a student could give, even where its own
    // answer comes out whole.
    const bool fractionStory = fields.numberType == 1 || fields.numberType == 2;
    // A wrong step takes the story's two numbers no further than together: a product of
    // them (an age of 748 years, 400 of the 40 balls won) is no answer the story allows.
    double pValue = 0;
    double qValue = 0;
    const double reach = p.evaluate(pValue, 'x', 0) && q.evaluate(qValue, 'x', 0) ? pValue + qValue : 0;
    // Every form with the story's two numbers either way round; a value is taken once, and
    // only when it is as a student could answer the story (above zero, within the story's
    // reach, in the key's form).
    struct Wrong
    {
        EqWordForm form;
        bool swapped;
        MExpression value;
        double number;
    };
    QList<Wrong> wrongs;
    QList<double> taken { keyValue };
    // A story of decimals whose mistakes all leave the key's form ($19.17 less $11.17 is $8,
    // the sum $30.34) has the other form's answers too: else no wrong choice would be built
    // from the story.
    const auto takeMistakes = [&](bool eitherDecimalForm) {
        for (EqWordForm form : { EqWordForm::Add, EqWordForm::Subtract, EqWordForm::Multiply, EqWordForm::Divide }) {
            for (bool swapped : { false, true }) {
                const MExpression& first = swapped ? q : p;
                const MExpression& second = swapped ? p : q;
                MExpression value = eqWordSolution(form, first, second);
                double number = 0;
                const ValueForm valueForm = eqWordValueForm(value, number);
                const auto decimalOrWhole = [](ValueForm f) { return f == ValueForm::Whole || f == ValueForm::Decimal; };
                const bool asAnswered = valueForm == keyValueForm
                    || (fractionStory && keyValueForm == ValueForm::Whole && valueForm == ValueForm::Fraction)
                    || (eitherDecimalForm && decimalOrWhole(keyValueForm) && decimalOrWhole(valueForm));
                if (!asAnswered || number <= 0 || number > reach + 1e-9)
                    continue;
                bool seen = false;
                for (double t : taken)
                    seen = seen || std::abs(t - number) < 1e-9;
                if (seen)
                    continue;
                taken << number;
                wrongs.append({ form, swapped, std::move(value), number });
            }
        }
    };
    takeMistakes(false);
    if (wrongs.isEmpty() && fields.numberType == 3)
        takeMistakes(true);
    // Each mistaken equation with its own solution, and the story's own equations solved by
    // one mistaken step: the key's equations in one wrong choice only, so that no equation is
    // the commonest by being the key's. In a random order so that neither kind tells the key
    // by its place.
    // A choice writes a fraction unless the story's numbers, its equations' sides and its
    // value are whole: a fraction story's numbers may come out whole, its key with them.
    const bool wholeNumbers = valueForm(p) == ValueForm::Whole && valueForm(q) == ValueForm::Whole;
    const auto writesFraction = [wholeNumbers](EqWordForm form, const MExpression& value) {
        double number = 0;
        return !wholeNumbers || form == EqWordForm::Multiply || form == EqWordForm::Divide
            || eqWordValueForm(value, number) != ValueForm::Whole;
    };
    // Money of whole dollars is written without cents, every other amount with them: a key
    // of whole dollars among mistakes that all come to cents ($8 covering 8/9 of the cost:
    // $7.11, $0.11) is the one choice a student tells by its form.
    const auto wholeMoney = [this](double number) {
        return unitPlural == "dollars" && std::abs(number - std::round(number)) < 1e-9;
    };
    const bool wholeMoneyKey = wholeMoney(keyValue);
    bool wholeMoneyWrong = false;
    QList<bool> fractions;
    QList<bool> whole;
    for (const Wrong& w : wrongs) {
        MEquation e[3];
        eqWordEquations(w.form, w.swapped ? q : p, w.swapped ? p : q, e);
        MExpression s = w.value;
        storyWrongAnswers.append(answerList(e, s));
        fractions << writesFraction(w.form, w.value);
        whole << wholeMoney(w.number);
        wholeMoneyWrong = wholeMoneyWrong || whole.last();
    }
    // There the story's own equation solved with its number beside x dropped (8/9 x = 8
    // read as x = 8) is the mistaken step: it keeps to the story's numbers and whole dollars.
    const bool droppedStep = wholeMoneyKey && !wholeMoneyWrong && wholeMoney(qValue) && qValue > 0
        && std::none_of(taken.begin(), taken.end(), [qValue](double t) { return std::abs(t - qValue) < 1e-9; });
    if (!wrongs.isEmpty() || droppedStep) {
        MEquation own[3];
        eqWordEquations(keyForm, p, q, own);
        const Wrong* source = droppedStep ? nullptr : &wrongs[randomInt(0, static_cast<int>(wrongs.size()) - 1)];
        MExpression miscomputed = source ? source->value : q;
        fractions << writesFraction(keyForm, miscomputed);
        whole << wholeMoney(source ? source->number : qValue);
        storyWrongAnswers.append(answerList(own, miscomputed));
    }
    for (int i = static_cast<int>(storyWrongAnswers.size()) - 1; i > 0; --i) {
        const int j = randomInt(0, i);
        storyWrongAnswers.swapItemsAt(i, j);
        fractions.swapItemsAt(i, j);
        whole.swapItemsAt(i, j);
    }
    // The page shows the first wrong choices made (in an order of its own): where none of
    // those is in the key's form and a later one is, that one is shown instead, so that the key
    // is not the one choice a student tells by a fraction or by none, or by dollars without cents.
    const int shownWrongs = std::min(theGlobalObject.preferences.NumChoices.load(), choiceCount()) - 1;
    const bool keyFraction = writesFraction(keyForm, eqWordSolution(keyForm, p, q));
    qsizetype alike = -1;
    for (qsizetype i = 0; i < fractions.size() && alike < 0; ++i) {
        if (fractions[i] == keyFraction && (!wholeMoneyKey || whole[i]))
            alike = i;
    }
    if (alike < 0)
        alike = fractions.indexOf(keyFraction);
    if (shownWrongs > 0 && alike >= shownWrongs)
        storyWrongAnswers.swapItemsAt(0, alike);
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
    answerP = toldP;
    answerQ = toldQ;
    storyWrongAnswers.clear();
    storyWrongAnswersMade = false;
    givenValues = { eqWordValueText(m_answerContent) };
    m_signatureInts = { static_cast<qint32>(hash), scenario, 0, 0, 0, 0 };
    if (!answerOnly)
        setStandardSpaceAfter();
}

MMathList MEquationsWordProblemsGenerator::makeWrongAnswer()
{
    if (fields.complexity != 1) {
        // The equations show the story's numbers, so a wrong choice is built from them too:
        // a story of new numbers would leave the key the one choice that matches the text.
        if (!storyWrongAnswersMade) {
            makeStoryWrongAnswers();
            storyWrongAnswersMade = true;
        }
        // Numbers the mistakes cannot tell apart (or values no student would give) leave a
        // wrong choice to another story, as a value alone has.
        while (!storyWrongAnswers.isEmpty()) {
            MMathList wrong = storyWrongAnswers.takeFirst();
            if (givesNewValue(wrong))
                return wrong;
        }
    }
    // Another story's numbers are taken within the question's own reach (its two numbers
    // together, or its answer): an equation of 71 years beside a story of 13 is dropped on
    // sight. When no story within the reach comes, the one of the smallest numbers is taken.
    const auto magnitude = [](const MExpression& e) {
        double v = 0;
        return e.evaluate(v, 'x', 0) ? std::abs(v) : 0.0;
    };
    const double reach = std::max(magnitude(answerP) + magnitude(answerQ), magnitude(answerSolution));
    MMathList text, answer, nearest;
    double nearestSize = 0;
    quint32 hash = 0;
    for (int draw = 0; draw < kWrongStoryDraws; ++draw) {
        tellingWrongAnswer = true;
        const bool told = storyAndAnswer(text, answer, hash);
        tellingWrongAnswer = false;
        if (!told)
            break;
        if (!MExpression::isNotEqual(toldSolution, answerSolution) || givenValues.contains(eqWordValueText(answer)))
            continue;
        const double size = std::max({ magnitude(toldP), magnitude(toldQ), magnitude(toldSolution) });
        if (size <= reach + 1e-9 && givesNewValue(answer))
            return answer;
        if (nearest.isEmpty() || size < nearestSize) {
            nearest = answer;
            nearestSize = size;
        }
    }
    if (!nearest.isEmpty() && givesNewValue(nearest))
        return nearest;
    requestRestart();
    return {};
}

bool MEquationsWordProblemsGenerator::givesNewValue(const MMathList& choice)
{
    const CString value = eqWordValueText(choice);
    if (givenValues.contains(value))
        return false;
    givenValues << value;
    return true;
}

void MEquationsWordProblemsGenerator::setDirections()
{
    setDescription(CString("Equations Word Problems"));
    setGeneratedDirections(CString(fields.complexity == 1
            ? "Solve each problem."
            : "Write an equation to represent each scenario.  Then solve to answer the question."));
}
