/*
 * Builds questions that pair a linear inequality with a picture of a tilted or balanced hanger,
 * along with their right and wrong answers. A build draws the letters, the operation and two small
 * numbers, forms both sides from them, compares the question with those already held, then draws
 * the hanger and places picture and text as question or answer. The drawn values stay in the
 * members, because the wrong answers are made from them and so need a finished build first. A step
 * that fails requests a restart instead of leaving a half-made question in use.
 */
#include "generators/equations-inequalities/MInequalitiesHangerDiagramsGenerator.h"

#include "core/model/CString.h"
#include "core/util/RandomHelpers.h"
#include "figures/MLabel.h"
#include "figures/MPolygon.h"
#include "figures/MQuadrilaterals.h"
#include "figures/MShape.h"
#include "figures/MSimpleCircle.h"
#include "figures/MTriangle.h"
#include "graphs/MMathList.h"
#include "kit/diagrams/HangerSides.h"
#include "kit/values/QuestionValues.h"
#include "math/objects/MMathObject.h"

#include <QtCore/QCoreApplication>
#include <algorithm>
#include <cmath>
#include <iterator>

ZV_IMPLEMENT_SERIAL(MInequalitiesHangerDiagramsGenerator, "CObject", 1)

namespace {

// The factored simplification: a sum or product of numbers becomes one number, x + 0 becomes x.
constexpr int kIneqHangerSimplify = 601;
// The expanded simplification, which writes a repeated variable as one term (2x).
constexpr int kIneqHangerExpand = 603;
// Every draw-again loop of this topic stops here; the chance of needing more is nil.
constexpr int kIneqHangerMaxDraws = 200;

// The parameter is a copy, so the in-place transform leaves the caller's expression as it was.
MExpression ineqHangerSimplified(MExpression e)
{
    e.transform(kIneqHangerSimplify, nullptr);
    return e;
}

// With no operation the added number is 0, and simplifying drops it, so the side reads x and not x
// + 0. Two numbers such as 3 and 4 come back as 7.
MExpression ineqHangerSum(const MExpression& a, const MExpression& b)
{
    MExpression sum;
    MExpression::makeSum(a, sum, b);
    return ineqHangerSimplified(sum);
}

MExpression ineqHangerProduct(const MExpression& a, const MExpression& b)
{
    MExpression product;
    MExpression::makeProduct(a, product, b);
    return ineqHangerSimplified(product);
}

// The letter of a one-letter variable, as a signature int.
qint32 ineqHangerLetter(const MExpression& variable)
{
    CString text;
    variable.toInputText(text);
    // Going through unsigned char keeps the code from turning negative; empty text gives 0, the
    // value the signature also uses for a side without a letter.
    return text.IsEmpty() ? 0 : static_cast<unsigned char>(text.GetAt(0));
}

// Meant for plain numbers. A failed evaluation gives 0 as well, so callers cannot tell it from a
// true zero.
double ineqHangerValue(const MExpression& e)
{
    double value = 0;
    return e.evaluate(value, 'x', 0) ? value : 0;
}

// The shapes of one side of a hanger, counted at any depth; a counted shape is not searched
// inside (a triangle is a polygon made of segments, and counts once).
struct IneqHangerShapes
{
    int circles = 0;
    int triangles = 0;
    int pentagons = 0;
    int rectangles = 0;

    // The order of the tests matters: triangles and rectangles must be caught before the general
    // polygon test, since whatever polygon reaches that test counts as a pentagon. Groups that are
    // none of these are searched in turn, and other elements are passed over. Counts add up over
    // calls, so each side needs a fresh object.
    void count(const MShape& shape)
    {
        for (ListPosition pos = shape.elements.GetHeadPosition(); pos;) {
            const auto* e = static_cast<const MGeometryElement*>(shape.elements.GetNext(pos));
            if (dynamic_cast<const MSimpleCircle*>(e))
                ++circles;
            else if (dynamic_cast<const MTriangle*>(e))
                ++triangles;
            else if (dynamic_cast<const MRectangle*>(e))
                ++rectangles;
            else if (dynamic_cast<const MPolygon*>(e))
                ++pentagons;
            else if (const auto* sub = dynamic_cast<const MShape*>(e))
                count(*sub);
        }
    }

    // Joins the kinds that occur in a fixed order, so two circles and one box read "2 circles and
    // 1 rectangle". Zero counts are left out, and a side with no counted shape reads "nothing".
    CString text() const
    {
        struct Kind
        {
            int n;
            const char* one;
            const char* many;
        };
        const Kind kinds[] = { { circles, "circle", "circles" }, { triangles, "triangle", "triangles" },
            { pentagons, "pentagon", "pentagons" }, { rectangles, "rectangle", "rectangles" } };
        CString out;
        for (const Kind& k : kinds) {
            if (k.n == 0)
                continue;
            if (!out.IsEmpty())
                out += " and ";
            CString part;
            part.Format("%i %s", k.n, k.n == 1 ? k.one : k.many);
            out += part;
        }
        return out.IsEmpty() ? CString("nothing") : out;
    }
};

CString ineqHangerPartText(MShape& hanger, const char* name)
{
    IneqHangerShapes shapes;
    // A part that is not found, or is not a group of elements, leaves all counts at zero and so
    // reads "nothing".
    if (const auto* part = dynamic_cast<const MShape*>(MShape::findElement(&hanger, CString(name), 0)))
        shapes.count(*part);
    return shapes.text();
}

} // namespace

MInequalitiesHangerDiagramsGenerator::MInequalitiesHangerDiagramsGenerator()
    : MTopicGenerator(kInequalitiesHangerDiagramsTable, kKindCode, WrongAnswersFromBuilder)
    , firstNumber(0)
    , secondNumber(0)
    , firstVariable(0)
    , secondVariable(0)
{
}

int MInequalitiesHangerDiagramsGenerator::heavierShape(const MInequality& inequality)
{
    const int relation = inequality.relation();
    if (relation != MInequality::Greater && relation != MInequality::Less)
        return 0;
    MExpression left(inequality.left);
    MExpression right(inequality.right);
    // Only the copies are expanded. A repeated variable then shows up as one term with a
    // coefficient, which the test for a lone shape below relies on.
    left.transform(kIneqHangerExpand, nullptr);
    right.transform(kIneqHangerExpand, nullptr);
    // The answer if the left side's shape is the heavier: 1 for x on the left, -1 for y. Sides
    // that do not set x against y have no answer.
    int leftShape = 0;
    if (left.hasVariable('x') && right.hasVariable('y'))
        leftShape = 1;
    else if (left.hasVariable('y') && right.hasVariable('x'))
        leftShape = -1;
    else
        return 0;
    // True for a single term that is not repeated: y passes, 2y fails on its coefficient and y + 3
    // on its term count.
    const auto lone = [](const MExpression& side) {
        int coefficient = 0;
        return side.termCount() == 1 && side.coefficientAsInteger(coefficient) && coefficient <= 1;
    };
    // Only the heavier side is tested. For x > y + 3 the left side is lone and the result is 1;
    // for x + 3 > y it is not, and the result is 0. With Less the right side is the heavier, so x
    // + 3 < y gives -1.
    if (relation == MInequality::Greater)
        return lone(left) ? leftShape : 0;
    return lone(right) ? -leftShape : 0;
}

CString MInequalitiesHangerDiagramsGenerator::weighsMoreText(int code)
{
    if (code == 1)
        return CString("A circle weighs more than a triangle.");
    if (code == -1)
        return CString("A triangle weighs more than a circle.");
    // Every code other than 1 and -1 ends here; the wording is the one the directions tell the
    // student to write.
    return CString("impossible to tell");
}

void MInequalitiesHangerDiagramsGenerator::unlabelHanger(MShape& hanger)
{
    hanger.moveElementsOfType<MLabel>(nullptr);
    CString text = CString("A hanger balance diagram: the left side holds ") + ineqHangerPartText(hanger, "Left Weight Part")
        + "; the right side holds " + ineqHangerPartText(hanger, "Right Weight Part");
    // The tilt is read back from the old description, so this must come before the text is
    // replaced. The two phrases have to match the wording of that description exactly; if neither
    // is found, as on a level hanger, no tilt is mentioned.
    if (hanger.descriptionText.Find("the left side hangs lower") >= 0)
        text += "; the left side hangs lower";
    else if (hanger.descriptionText.Find("the right side hangs lower") >= 0)
        text += "; the right side hangs lower";
    hanger.descriptionText = text + ".";
}

MShape* MInequalitiesHangerDiagramsGenerator::buildHanger(int tilt, bool variableOnLeft) const
{
    // No operation also takes the addition path: firstNumber is then 0, so the total is just
    // secondNumber.
    return operationUsed == 2 ? buildMultiplicationHanger(tilt, variableOnLeft, firstNumber, secondNumber)
                              : buildAdditionHanger(tilt, variableOnLeft, firstNumber, secondNumber);
}

MShape* MInequalitiesHangerDiagramsGenerator::buildAdditionHanger(
    int tilt, bool variableOnLeft, const MExpression& b, const MExpression& c) const
{
    // The total is what the first side weighs if the variable is worth c: b = 3 and c = 4 give 7.
    // It stands on the other side when there is one variable; with two, the second variable stands
    // there and the total is passed on only as a value.
    const MExpression total = ineqHangerSum(b, c);
    const MExpression& other = fields.numberOfVariables == 2 ? secondVariable : total;
    return buildSumHanger(firstVariable, b, ineqHangerValue(c), other, ineqHangerValue(total), variableOnLeft, tilt, false);
}

MShape* MInequalitiesHangerDiagramsGenerator::buildMultiplicationHanger(
    int tilt, bool variableOnLeft, const MExpression& b, const MExpression& c) const
{
    int n = 0;
    if (!b.asInteger(n))
        n = int(std::lround(ineqHangerValue(b)));
    // The number of copies is held within 1 to 10 and the value of one copy to at least 1, so even
    // numbers that could not be evaluated, and came back as 0, give usable arguments.
    n = std::clamp(n, 1, 10);
    const double k = std::max(1.0, std::round(ineqHangerValue(c)));
    const MExpression total = ineqHangerProduct(b, c);
    const MExpression& other = fields.numberOfVariables == 2 ? secondVariable : total;
    return buildCopiesHanger(firstVariable, n, k, other, variableOnLeft, tilt, false);
}

bool MInequalitiesHangerDiagramsGenerator::appendSolvedLine(MMathList& list, const MInequality& inequality)
{
    MInequality solved;
    // Solving comes first, so on failure the list is left without a dangling "Solved: " line.
    if (!inequality.solveLinear(solved))
        return false;
    list.appendLine(MMathList(MMathObject("Solved: ")));
    list.appendToLastLine(MMathList(MMathObject(solved)));
    return true;
}

void MInequalitiesHangerDiagramsGenerator::buildQuestion(bool answerOnly)
{
    // The which-weighs-more questions have three possible verdicts; the others have two, one for
    // each direction of the relation.
    m_choiceCount = fields.complexity == 0 || fields.complexity == 5 ? 3 : 2;
    buildInequalityQuestion();
    if (restartRequested() || answerOnly)
        return;
    setStandardSpaceAfter();
}

void MInequalitiesHangerDiagramsGenerator::buildInequalityQuestion()
{
    const InequalitiesHangerDiagramsFields& f = fields;
    const bool whichWeighsMore = f.complexity == 0 || f.complexity == 5;
    const bool balanced = f.complexity == 5;

    // The circle and the triangle are the shapes a which-weighs-more question compares.
    answerCode = 0;
    if (whichWeighsMore) {
        // Chooses which shape gets the number or the copies, so that the side with more on it is
        // not tied to the circle.
        const bool xFirst = randomChance(50);
        firstVariable = MExpression(xFirst ? "x" : "y");
        secondVariable = MExpression(xFirst ? "y" : "x");
        // The lone second shape of a balanced hanger equals the first with something added
        // or repeated, so it is the heavier.
        if (balanced)
            answerCode = xFirst ? -1 : 1;
    } else {
        // The second variable is drawn even for one-variable questions, where it goes unused; it
        // must differ from the first, or a two-variable hanger would show one shape on both sides.
        firstVariable = randomVariable("xyz");
        for (int draw = 0;; ++draw) {
            if (draw == kIneqHangerMaxDraws) {
                requestRestart();
                return;
            }
            secondVariable = randomVariableFrom("xyz");
            if (!MExpression::isEqual(secondVariable, firstVariable))
                break;
        }
    }

    // The setting 3 means either operation. The choice is kept in a member because the wrong
    // answers must draw the same kind of hanger.
    operationUsed = f.operation == 3 ? randomInt(1, 2) : f.operation;
    const bool multiply = operationUsed == 2;
    int b = 0;
    int c = 0;
    if (operationUsed == 0) {
        c = randomInt(2, 7);
    } else {
        // Within nine, so that no side outgrows its page.
        for (int draw = 0;; ++draw) {
            if (draw == kIneqHangerMaxDraws) {
                requestRestart();
                return;
            }
            // For addition 7 and 2 pass with 9, while 7 and 3 make 10 and are drawn again; for
            // multiplication 3 and 3 pass, while 3 and 4 make 12 and do not.
            b = randomInt(2, multiply ? 4 : 7);
            c = randomInt(2, multiply ? 4 : 7);
            if ((multiply ? b * c : b + c) < 10)
                break;
        }
    }
    firstNumber = MExpression(b);
    secondNumber = MExpression(c);

    // The product is left unsimplified, while the sum is simplified to drop a zero.
    MExpression sideA;
    if (multiply)
        MExpression::makeProduct(firstNumber, sideA, firstVariable);
    else
        sideA = ineqHangerSum(firstVariable, firstNumber);
    // With one variable the other side is made from both numbers, so the solution has a whole
    // bound: 3 and 2 give 3x against 6, and x against 2.
    const MExpression sideB = f.numberOfVariables == 2 ? secondVariable
        : multiply                                      ? ineqHangerProduct(firstNumber, secondNumber)
                                                        : ineqHangerSum(firstNumber, secondNumber);
    variableSideOnLeft = f.numberOfVariables == 0 || randomChance(50);
    const int relation = randomInt(0, 1) == 1 ? MInequality::Greater : MInequality::Less;

    // Cleared first, since a balanced question assigns no inequality and would otherwise keep the
    // one from the build before.
    questionInequality = MInequality();
    if (!balanced) {
        questionInequality = variableSideOnLeft ? MInequality(sideA, relation, sideB) : MInequality(sideB, relation, sideA);
        if (f.complexity == 0)
            answerCode = heavierShape(questionInequality);
        // The engine's hash gives every lone letter the same value (x + 3 and y + 3 alike), so
        // the letters on each side tell x < y from y < x, and a circle from a triangle. The
        // sides as drawn sign the question, not the order they were drawn in: x on the left
        // and y on the right is one picture, whichever letter came first.
        const bool two = f.numberOfVariables == 2;
        const MExpression& leftVariable = variableSideOnLeft ? firstVariable : secondVariable;
        const MExpression& rightVariable = variableSideOnLeft ? secondVariable : firstVariable;
        // With one variable, the side that holds just a number puts 0 in its letter slot, as its
        // letter does not appear in the question.
        m_signatureInts = { static_cast<qint32>(MExpression::hash(questionInequality.left)),
            static_cast<qint32>(MExpression::hash(questionInequality.right)), relation,
            variableSideOnLeft || two ? ineqHangerLetter(leftVariable) : 0,
            !variableSideOnLeft || two ? ineqHangerLetter(rightVariable) : 0, 0 };
    } else {
        // Here answerCode stands in for the letters: it is -1 when x came first and 1 when y did.
        m_signatureInts = { answerCode, static_cast<qint32>(MExpression::hash(sideA)),
            static_cast<qint32>(MExpression::hash(sideB)), variableSideOnLeft ? 1 : 0, 0, 0 };
    }
    // The check needs the signature set above, and comes before the hanger is built so that a
    // repeat costs no drawing.
    if (repeatsHeldQuestion()) {
        requestRestart();
        return;
    }

    // The heavier side hangs lower; the inequality is written as the hanger is drawn.
    const int tilt = balanced ? 0 : relation == MInequality::Less ? 1 : -1;
    MShape* hanger = buildHanger(tilt, variableSideOnLeft);
    if (!hanger) {
        requestRestart();
        return;
    }
    // The labels must go before the figure is handed on, as they would name the variables behind
    // the shapes.
    if (whichWeighsMore)
        unlabelHanger(*hanger);
    MMathList figure;
    figure.appendShape(hanger);
    const MMathObject written(questionInequality);

    // Cases 1 and 2 ask with the picture and answer with the inequality, 3 and 4 the other way
    // round; the default serves both which-weighs-more questions.
    switch (f.complexity) {
    case 1:
        m_questionContent = std::move(figure);
        m_answerContent = MMathList(written);
        break;
    case 2:
        m_questionContent = std::move(figure);
        m_answerContent = MMathList(MMathObject("From diagram: "));
        m_answerContent.append(written);
        if (!appendSolvedLine(m_answerContent, questionInequality))
            requestRestart();
        break;
    case 3:
        m_questionContent = MMathList(written);
        m_answerContent = std::move(figure);
        break;
    case 4:
        m_questionContent = MMathList(written);
        m_answerContent = std::move(figure);
        if (!appendSolvedLine(m_answerContent, questionInequality))
            requestRestart();
        break;
    default:
        m_questionContent = std::move(figure);
        m_answerContent = MMathList(MMathObject(weighsMoreText(answerCode)));
        break;
    }
}

// Works from the members of the last build and never changes them, so it can be called several
// times for one question.
MMathList MInequalitiesHangerDiagramsGenerator::makeWrongAnswer()
{
    // Drawn in every case, so that each wrong answer takes the same draws.
    const bool greater = randomInt(0, 1) == 1;
    // Only the relation is turned, the sides stay put: x + 3 > 7 becomes x + 3 < 7, the mistake of
    // reading the tilt backwards.
    MInequality reversed(questionInequality);
    reversed.reverseRelation();
    MMathList wrong;
    switch (fields.complexity) {
    case 1:
        wrong = MMathList(MMathObject(reversed));
        break;
    case 2:
        wrong = MMathList(MMathObject("From diagram: "));
        wrong.append(MMathObject(reversed));
        if (!appendSolvedLine(wrong, reversed)) {
            requestRestart();
            return {};
        }
        break;
    case 3:
    case 4: {
        MShape* hanger = buildHanger(greater ? 1 : -1, variableSideOnLeft);
        if (!hanger) {
            requestRestart();
            return {};
        }
        wrong.appendShape(hanger);
        if (fields.complexity == 4 && !appendSolvedLine(wrong, reversed)) {
            requestRestart();
            return {};
        }
        break;
    }
    default:
        // Draws one of the three verdicts without comparing it with answerCode.
        wrong = MMathList(MMathObject(weighsMoreText(randomInt(-1, 1))));
        break;
    }
    return wrong;
}

// The quoted names repeat the labels of the options form, so a change to the wording there must be
// made here too. For other operations the string is empty.
QString MInequalitiesHangerDiagramsGenerator::widerChoiceSetting() const
{
    // Shapes alone on a hanger make only a few different pictures.
    if (fields.operation == 0)
        return QCoreApplication::translate(
            "MInequalitiesHangerDiagramsGenerator", "choose \"Addition or multiplication\" under \"Operation\"");
    return QString();
}

void MInequalitiesHangerDiagramsGenerator::setDirections()
{
    setDescription("Inequalities with Hanger Diagrams");
    // Indexed by complexity, so the order must follow the complexity buttons of the options form.
    // A value outside the array sets no directions.
    static const char* const directions[] = {
        "An unbalanced hanger diagram is provided.  Which shape weighs more, a circle or a triangle?  If it's "
        "impossible to tell, write 'impossible to tell.'",
        "Write an inequality that matches the unbalanced hanger diagram.",
        "Write an inequality that matches the unbalanced hanger diagram.  Then write the solved inequality.",
        "Draw a hanger diagram to represent the inequality.",
        "Draw a hanger diagram to represent the inequality.  Then write the solved inequality.",
        "A balanced hanger diagram is provided.  Which shape weighs more, a circle or a triangle?  If it's "
        "impossible to tell, write 'impossible to tell.'",
    };
    if (fields.complexity >= 0 && fields.complexity < static_cast<int>(std::size(directions)))
        setGeneratedDirections(CString(directions[fields.complexity]));
}
