/*
 * Builds one-step equation questions about balanced hangers, asking either for the equation of a
 * hanger or for the hanger of an equation. buildQuestion sets the number of choices and
 * buildHangerQuestion does the rest: it draws two numbers, refuses a repeat, writes the equation,
 * draws the hanger, and makes one the question and the other the answer. It leaves the letter,
 * numbers, operation and side in members that makeWrongAnswer reads, so a build has to come first.
 * When a draw or a figure fails, a restart is requested and the method returns.
 */
#include "generators/equations-inequalities/MEquationsHangerDiagramsGenerator.h"

#include "core/model/CString.h"
#include "core/util/RandomHelpers.h"
#include "figures/MShape.h"
#include "graphs/MMathList.h"
#include "kit/diagrams/HangerSides.h"
#include "kit/values/QuestionValues.h"
#include "math/objects/MBinaryRelation.h"
#include "math/numbers/MNumber.h"
#include "math/objects/MMathObject.h"
#include "math/tree/ExpressionUtils.h"

#include <QtCore/QCoreApplication>

#include <algorithm>
#include <cmath>

ZV_IMPLEMENT_SERIAL(MEquationsHangerDiagramsGenerator, "CObject", 1)

namespace {

// The factored simplification: a sum or product of numbers becomes one reduced number.
constexpr int kEqHangerSimplify = 601;
// Every draw-again loop of this topic stops here; the chance of needing more is nil.
constexpr int kEqHangerMaxDraws = 200;

// The value is taken with x at 0. An expression that can't be evaluated counts as 0, so callers
// get a usable number and no failure flag.
double eqHangerValue(const MExpression& e)
{
    double value = 0;
    return e.evaluate(value, 'x', 0) ? value : 0;
}

// How many blocks or copies an expression counts, within what one side can hold.
int eqHangerCount(const MExpression& e)
{
    int n = 0;
    if (!e.asInteger(n))
        n = int(std::lround(eqHangerValue(e)));
    // A negative count becomes 0 and a large one kMaxWeights, so no caller asks a side for more
    // than it holds.
    return std::clamp(n, 0, MHangerDiagram::kMaxWeights);
}

// Improper fractions written as mixed numbers: quotients of whole numbers, and the reduced
// fractions that arithmetic on numbers leaves as one number.
void eqHangerMixed(MExpression& e)
{
    // A fraction that arithmetic has reduced is a single leaf, with no quotient left to convert,
    // so it is rebuilt here: 7/2 passes the test, while 3/4 and whole numbers don't.
    if (e.isLeaf() && !e.term.hasVariables(false)) {
        const MNumber n = e.term.coefficient();
        if (n.kind == MNumber::Fraction && !n.imaginary && n.denominator > 1
            && (n.numerator > n.denominator || n.numerator < -n.denominator)) {
            e = MExpression(MNumber(n.numerator, n.denominator, 1, 0));
            return;
        }
    }
    MExpression::toMixedNumbersRandomly(e, 100);
    for (int i = 0; i < e.childCount(); ++i)
        eqHangerMixed(*e.childAt(i));
}

// A total as the page writes it: one reduced number, a mixed number for mixed fractions.
MExpression& eqHangerTidy(MExpression& e, int numberType)
{
    // Works on e itself and returns the same object. Simplifying comes first because it leaves one
    // number for eqHangerMixed to recognise: 3 + 7/2 becomes 13/2, then 6 1/2 for type 2.
    e.transform(kEqHangerSimplify, nullptr);
    if (numberType == 2)
        eqHangerMixed(e);
    return e;
}

// Also joins the variable to a number, as in x + 3. Passing type 0 skips the mixed-number step,
// which makeWrongAnswer relies on to convert later.
MExpression eqHangerSum(const MExpression& a, const MExpression& b, int numberType)
{
    MExpression sum;
    MExpression::makeSum(a, sum, b);
    return eqHangerTidy(sum, numberType);
}

MExpression eqHangerProduct(const MExpression& a, const MExpression& b, int numberType)
{
    MExpression product;
    MExpression::makeProduct(a, product, b);
    return eqHangerTidy(product, numberType);
}

// The variable weighs b; its copies are sized as b to the nearest whole, at least 1.
double eqHangerVariableSize(const MExpression& b) { return std::max(1.0, std::round(eqHangerValue(b))); }

MExpression eqHangerSimpleFraction()
{
    static const int parts[5][2] = { { 1, 2 }, { 1, 3 }, { 2, 3 }, { 1, 4 }, { 3, 4 } };
    const int* p = parts[randomInt(0, 4)];
    MExpression fraction;
    MExpression::makeQuotient(MExpression(p[0]), fraction, MExpression(p[1]));
    return fraction;
}

bool eqHangerSmallLabels(int numberType) { return numberType == 2 || numberType == 3; }

// a blocks then the variable against total blocks.
MShape* eqHangerBlocksWithVariable(const MExpression& x, const MExpression& a, const MExpression& b,
    const MExpression& total, bool variableOnLeft)
{
    MHangerSide variableSide;
    MHangerSide otherSide;
    variableSide.addCopies(MExpression(1), eqHangerCount(a), 1);
    variableSide.add(x, eqHangerValue(b));
    otherSide.addCopies(MExpression(1), eqHangerCount(total), 1);
    return buildHangerOfSides(variableSide, otherSide, variableOnLeft, false, 0, false);
}

// a copies of the variable against total blocks.
MShape* eqHangerCopiesAgainstBlocks(const MExpression& x, const MExpression& a, const MExpression& total, bool variableOnLeft)
{
    MHangerSide variableSide;
    MHangerSide otherSide;
    const int copies = eqHangerCount(a);
    variableSide.addCopies(x, copies, copies);
    otherSide.addCopies(MExpression(1), eqHangerCount(total), 1);
    return buildHangerOfSides(variableSide, otherSide, variableOnLeft, false, 0, false);
}

// a copies of the variable against one box of total, balanced by the boxes' sizes.
MShape* eqHangerCopiesAgainstBox(const MExpression& x, const MExpression& a, const MExpression& b,
    const MExpression& total, bool variableOnLeft, int numberType)
{
    // Each copy is sized by the whole number nearest b, 4 for 7/2, while the box is labelled with
    // the exact total.
    return buildCopiesHanger(
        x, eqHangerCount(a), eqHangerVariableSize(b), total, variableOnLeft, 0, eqHangerSmallLabels(numberType));
}

} // namespace

MEquationsHangerDiagramsGenerator::MEquationsHangerDiagramsGenerator()
    : MTopicGenerator(kEquationsHangerDiagramsTable, kKindCode, WrongAnswersFromBuilder)
    , variable(0)
    , firstNumber(0)
    , secondNumber(0)
    , lastSolution(0)
{
}

MShape* MEquationsHangerDiagramsGenerator::buildAdditionHanger(
    const MExpression& x, const MExpression& a, const MExpression& b, bool variableOnLeft, int numberType)
{
    const MExpression total = eqHangerSum(a, b, numberType);
    return buildSumHanger(
        x, a, eqHangerValue(b), total, eqHangerValue(total), variableOnLeft, 0, eqHangerSmallLabels(numberType));
}

MShape* MEquationsHangerDiagramsGenerator::buildMultiplicationHanger(
    const MExpression& x, const MExpression& a, const MExpression& b, bool variableOnLeft, int numberType)
{
    return eqHangerCopiesAgainstBox(x, a, b, eqHangerProduct(a, b, numberType), variableOnLeft, numberType);
}

MShape* MEquationsHangerDiagramsGenerator::buildAdditionBlocksHanger(
    const MExpression& x, const MExpression& a, const MExpression& b, bool variableOnLeft)
{
    return eqHangerBlocksWithVariable(x, a, b, eqHangerSum(a, b, 0), variableOnLeft);
}

MShape* MEquationsHangerDiagramsGenerator::buildMultiplicationBlocksHanger(
    const MExpression& x, const MExpression& a, const MExpression& b, bool variableOnLeft)
{
    return eqHangerCopiesAgainstBlocks(x, a, eqHangerProduct(a, b, 0), variableOnLeft);
}

// Hangs a copies of x against a + b: where the key is x + 2 = 5, two copies hang against 5. The
// total is the key's own, so only the variable's side is wrong.
MShape* MEquationsHangerDiagramsGenerator::buildWrongMultiplicationHanger(
    const MExpression& x, const MExpression& a, const MExpression& b, bool variableOnLeft, int numberType)
{
    return eqHangerCopiesAgainstBox(x, a, b, eqHangerSum(a, b, numberType), variableOnLeft, numberType);
}

MShape* MEquationsHangerDiagramsGenerator::buildWrongMultiplicationBlocksHanger(
    const MExpression& x, const MExpression& a, const MExpression& b, bool variableOnLeft)
{
    return eqHangerCopiesAgainstBlocks(x, a, eqHangerSum(a, b, 0), variableOnLeft);
}

// The opposite swap: the key 2x = 6 turns into x beside 2 against 6, again with the key's total
// kept.
MShape* MEquationsHangerDiagramsGenerator::buildWrongAdditionHanger(
    const MExpression& x, const MExpression& a, const MExpression& b, bool variableOnLeft, int numberType)
{
    // a is a multiplier, never 0, so it always hangs beside the variable.
    return buildSumHanger(x, a, eqHangerValue(b), eqHangerProduct(a, b, numberType), eqHangerValue(a) * eqHangerValue(b),
        variableOnLeft, 0, eqHangerSmallLabels(numberType));
}

MShape* MEquationsHangerDiagramsGenerator::buildWrongAdditionBlocksHanger(
    const MExpression& x, const MExpression& a, const MExpression& b, bool variableOnLeft)
{
    return eqHangerBlocksWithVariable(x, a, b, eqHangerProduct(a, b, 0), variableOnLeft);
}

void MEquationsHangerDiagramsGenerator::buildQuestion(bool answerOnly)
{
    // makeWrongAnswer has a single wrong hanger for any one question, so there are only two
    // choices when the answer is a hanger. Equations vary enough for five.
    m_choiceCount = fields.complexity == 1 ? 2 : 5;
    buildHangerQuestion();
    if (restartRequested() || answerOnly)
        return;
    setStandardSpaceAfter();
}

void MEquationsHangerDiagramsGenerator::buildHangerQuestion()
{
    const EquationsHangerDiagramsFields& f = fields;
    // The directions name the unknown as [x] when they ask for its value, so the letter can't vary
    // then.
    variable = f.alsoFindUnknown ? MExpression("x") : randomVariable("xyz");
    // "Either" is settled here once per question. makeWrongAnswer reads operationUsed, because the
    // field may still say 3.
    operationUsed = f.operation == 3 ? randomInt(1, 2) : f.operation;
    const bool multiply = operationUsed == 2;
    const bool blocks = f.numberType == 0;

    // Unit blocks keep each side within nine blocks.
    const int high = blocks ? (multiply ? 4 : 7) : 9;
    // With blocks, the ceiling in high is the largest number that can still pair with 2: 4 for
    // products (2 × 4 = 8) and 7 for sums (2 + 7 = 9).
    int a = 0;
    int b = 0;
    for (int draw = 0;; ++draw) {
        if (draw == kEqHangerMaxDraws) {
            requestRestart();
            return;
        }
        a = randomInt(2, high);
        b = randomInt(2, high);
        if (!blocks || (multiply ? a * b : a + b) < 10)
            break;
    }
    MExpression first(a);
    MExpression second(b);
    if (f.numberType >= 2) {
        // A product of the multiplier and the value never comes out whole, so the value
        // cannot be read off by counting.
        for (int draw = 0;; ++draw) {
            if (draw == kEqHangerMaxDraws) {
                requestRestart();
                return;
            }
            const MExpression part = f.numberType == 4 ? MExpression(randomInt(1, 9) / 10.0) : eqHangerSimpleFraction();
            MExpression candidate;
            MExpression::makeSum(second, candidate, part);
            // With the multiplier 2, a candidate of 3 + 1/2 gives 7 and is drawn again; with 3 it
            // gives 21/2 and stays. Sums need no test, since a whole number plus a fractional part
            // can't come out whole.
            if (multiply) {
                MExpression product;
                MExpression::makeProduct(first, product, candidate);
                product.transform(kEqHangerSimplify, nullptr);
                if (product.isInteger())
                    continue;
            }
            second = candidate;
            break;
        }
        // Until here second is a sum such as 3 + 1/2. This makes it the one number, 7/2, that the
        // signature, the labels and the equation use.
        second.transform(kEqHangerSimplify, nullptr);
    }
    // With no operation the variable hangs alone, and a first number of 0 makes the total just b.
    // Setting it before the signature keeps the unused draw of a from making two identical
    // questions look different.
    if (operationUsed == 0)
        first = MExpression(0);

    // The signature leaves out the letter and the side: the same numbers are the same question.
    m_signatureInts = { static_cast<qint32>(MExpression::hash(first)), static_cast<qint32>(MExpression::hash(second)),
        operationUsed, 1, 0, 0 };
    // The hashes are taken again after the conversion, so the signature describes the numbers in
    // the form the question shows.
    if (f.numberType == 2) {
        eqHangerMixed(first);
        eqHangerMixed(second);
        m_signatureInts[0] = static_cast<qint32>(MExpression::hash(first));
        m_signatureInts[1] = static_cast<qint32>(MExpression::hash(second));
    }
    // Needs the finished signature, and comes before any figure is drawn, so a repeat leaves
    // nothing to dispose of.
    if (repeatsHeldQuestion()) {
        requestRestart();
        return;
    }

    MExpression variableSide;
    MExpression numberSide;
    if (multiply) {
        MExpression::makeProduct(first, variableSide, variable);
        numberSide = eqHangerProduct(first, second, f.numberType);
    } else {
        variableSide = eqHangerSum(variable, first, f.numberType);
        numberSide = eqHangerSum(first, second, f.numberType);
    }
    // Drawn once and shared by the equation, the key's hanger and the wrong answers, so the side
    // the variable is on can't give the key away.
    variableSideOnLeft = f.variablesAlwaysOnLeft || randomChance(50);
    const MEquation equation = variableSideOnLeft ? MEquation(variableSide, numberSide) : MEquation(numberSide, variableSide);

    MShape* hanger = nullptr;
    if (blocks)
        hanger = multiply ? buildMultiplicationBlocksHanger(variable, first, second, variableSideOnLeft)
                          : buildAdditionBlocksHanger(variable, first, second, variableSideOnLeft);
    else
        hanger = multiply ? buildMultiplicationHanger(variable, first, second, variableSideOnLeft, f.numberType)
                          : buildAdditionHanger(variable, first, second, variableSideOnLeft, f.numberType);
    if (!hanger) {
        requestRestart();
        return;
    }
    MMathList figure;
    figure.appendShape(hanger);
    const MMathList written { MMathObject(equation) };
    // Kept for makeWrongAnswer to compare with. The two counters start over with each build, so
    // choices made for an earlier question don't count.
    keyEquation = written;
    keyEquationRepeats = 0;
    wrongChoicesMade = 0;
    if (f.complexity == 1) {
        m_questionContent = written;
        m_answerContent = figure;
    } else {
        m_questionContent = figure;
        m_answerContent = written;
    }
    firstNumber = first;
    secondNumber = second;
    lastSolution = second;
    // Runs after keyEquation is stored, so that copy holds the equation alone, without the value
    // lines.
    if (f.alsoFindUnknown)
        appendValueLines(m_answerContent, lastSolution);
}

void MEquationsHangerDiagramsGenerator::appendValueLines(MMathList& list, const MExpression& value) const
{
    if (fields.complexity == 1)
        list.appendLine(MMathList(MMathObject("")));
    list.appendLine(MMathList(MMathObject(MEquation(variable, value))));
    if (fields.unknownWording == 1) {
        // The key's value is at least 2, so the singular can only appear beside a wrong value of
        // exactly 1.
        const bool one = MExpression::isEqual(value, MExpression::one());
        const char* unit = prefersImperialUnits() ? (one ? " ounce" : " ounces") : (one ? " gram" : " grams");
        list.appendToLastLine(MMathList(MMathObject(unit)));
    }
    list.appendLine(MMathList(MMathObject("")));
}

MMathList MEquationsHangerDiagramsGenerator::makeWrongAnswer()
{
    const EquationsHangerDiagramsFields& f = fields;
    const MExpression& a = firstNumber;
    const MExpression& b = secondNumber;
    const MExpression& x = variable;
    const bool blocks = f.numberType == 0;
    MMathList wrong;
    if (f.complexity == 1) {
        MShape* hanger = nullptr;
        switch (operationUsed) {
        case 0:
            // b hangs beside the variable and again on the other side, with the variable's own
            // value given as 0: the key x = 5 gets the picture of x + 5 = 5.
            hanger = blocks ? buildAdditionBlocksHanger(x, b, MExpression(0), variableSideOnLeft)
                            : buildAdditionHanger(x, b, MExpression(0), variableSideOnLeft, f.numberType);
            break;
        case 1:
            hanger = blocks ? buildWrongMultiplicationBlocksHanger(x, a, b, variableSideOnLeft)
                            : buildWrongMultiplicationHanger(x, a, b, variableSideOnLeft, f.numberType);
            break;
        default:
            hanger = blocks ? buildWrongAdditionBlocksHanger(x, a, b, variableSideOnLeft)
                            : buildWrongAdditionHanger(x, a, b, variableSideOnLeft, f.numberType);
            break;
        }
        if (!hanger) {
            requestRestart();
            return {};
        }
        wrong.appendShape(hanger);
    } else if (operationUsed == 0) {
        // Slips with the lone variable: b joined to it, or the total taken as 0 or 1.
        MExpression left;
        MExpression right;
        // For b = 5 the four slips are x + 5 = 0, x + 5 = 1, x + 1 = 5 and 5x = 1.
        switch (randomInt(0, 3)) {
        case 0:
            MExpression::makeSum(x, left, b);
            right = MExpression(0);
            break;
        case 1:
            MExpression::makeSum(x, left, b);
            right = MExpression(1);
            break;
        case 2:
            MExpression::makeSum(x, left, MExpression(1));
            right = b;
            break;
        default:
            MExpression::makeProduct(b, left, x);
            right = MExpression(1);
            break;
        }
        if (f.numberType == 2) {
            eqHangerMixed(left);
            eqHangerMixed(right);
        }
        wrong = MMathList(MMathObject(variableSideOnLeft ? MEquation(left, right) : MEquation(right, left)));
    } else {
        // The sum and the product of the two numbers, each beside either form of the
        // variable's side; now and then a total off by a little.
        MExpression s1 = eqHangerSum(x, a, 0);
        // For a = 3 and b = 4 the four parts are x + 3, 7, 3x and 12. They pair into x + 3 = 7, 3x
        // = 12, x + 3 = 12 and 3x = 7. Type 0 holds mixed numbers back until the totals are
        // settled.
        MExpression s2 = eqHangerSum(a, b, 0);
        MExpression p1;
        MExpression::makeProduct(a, p1, x);
        MExpression p2 = eqHangerProduct(a, b, 0);
        if (randomChance(10)) {
            s2 = eqHangerSum(s2, MExpression(randomInt(1, 6)), 0);
            p2 = eqHangerSum(p2, MExpression(randomInt(1, 6)), 0);
        }
        // Swapping inside each pair also turns the crossed pairs round: s1 is then 7 and p2 is 3x,
        // which gives 7 = 3x.
        if (!variableSideOnLeft) {
            std::swap(s1, s2);
            std::swap(p1, p2);
        }
        if (f.numberType == 2) {
            for (MExpression* e : { &s1, &s2, &p1, &p2 })
                eqHangerMixed(*e);
        }
        // The key's equation beside a wrong value is one slip, for one choice after the first
        // three (which a page showing three gives alone): more would let the equation most
        // choices share pick the key.
        for (int draw = 0; draw < kEqHangerMaxDraws; ++draw) {
            // The chained chances come to about a quarter for each pairing: 25 percent, a third of
            // the remaining 75, then half of what is left.
            const MEquation equation = randomChance(25) ? MEquation(s1, s2)
                : randomChance(33)                      ? MEquation(p1, p2)
                : randomChance(50)                      ? MEquation(s1, p2)
                                                        : MEquation(p1, s2);
            wrong = MMathList(MMathObject(equation));
            if (!f.alsoFindUnknown || !wrong.isEqual(keyEquation))
                break;
            // Two wrong choices and the key make three, so a repeat waits for the third wrong
            // choice at the earliest, and keyEquationRepeats allows no second one.
            if (keyEquationRepeats == 0 && wrongChoicesMade >= 2) {
                ++keyEquationRepeats;
                break;
            }
        }
    }

    if (f.alsoFindUnknown) {
        MExpression value;
        for (int draw = 0;; ++draw) {
            if (draw == kEqHangerMaxDraws) {
                requestRestart();
                return {};
            }
            // Option 5 is switched off, so k − 5 runs from −5 to 5 without 0 and the wrong value
            // always differs from the solution.
            const int k = randomEnabledOption11(true, true, true, true, true, false, true, true, true, true, true);
            MExpression shifted;
            MExpression::makeSum(lastSolution, shifted, MExpression(k));
            shifted.difference(value, MExpression(5));
            value.transform(kEqHangerSimplify, nullptr);
            // Only values above 0 are kept. For a solution of 2, k = 3 gives 0 and is drawn again,
            // while k = 4 gives 1 and stays.
            if (!expressionAtMost(value, MExpression(0)))
                break;
        }
        if (f.numberType == 2)
            eqHangerMixed(value);
        appendValueLines(wrong, value);
    }
    // The early returns above skip this, so only finished choices are counted.
    ++wrongChoicesMade;
    return wrong;
}

// Names the setting to change, or returns an empty string when there is none to name. If both
// cases hold, the operation is named. The quoted words repeat labels of the options dialog and
// must change with them.
QString MEquationsHangerDiagramsGenerator::widerChoiceSetting() const
{
    // A lone variable hangs beside nothing, so only its value tells hangers apart; unit blocks
    // keep each side within nine blocks.
    if (fields.operation == 0)
        return QCoreApplication::translate("MEquationsHangerDiagramsGenerator",
            "choose \"Addition or multiplication\" under \"Operation on variable\"");
    if (fields.numberType == 0)
        return QCoreApplication::translate(
            "MEquationsHangerDiagramsGenerator", "choose \"Whole number\" under \"Number type\"");
    return QString();
}

void MEquationsHangerDiagramsGenerator::setDirections()
{
    setDescription("Equations with Hanger Diagrams");
    CString text(fields.complexity != 0 ? "Draw a hanger diagram to represent the equation."
                                        : "Write an equation to represent the balanced hanger diagram.");
    // The unit follows prefersImperialUnits, as it does in appendValueLines, so directions and
    // answer agree. The [x] relies on buildHangerQuestion fixing the letter whenever the value is
    // asked for.
    if (fields.alsoFindUnknown) {
        if (fields.unknownWording == 0)
            text += "  Then find the value of [x].";
        else if (prefersImperialUnits())
            text += "  Then find the weight in ounces of the circle ([x]).";
        else
            text += "  Then find the mass in grams of the circle ([x]).";
    }
    setGeneratedDirections(text);
}
