#include "generators/equations-inequalities/MInequalitiesOneStepGenerator.h"

#include "core/drawing/MIntRect.h"
#include "core/drawing/MPoint.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "figures/MLabel.h"
#include "figures/MShape.h"
#include "graphs/MMathList.h"
#include "math/objects/MMathObject.h"

#include <memory>

ZV_IMPLEMENT_SERIAL(MInequalitiesOneStepGenerator, "CObject", 1)

namespace {

constexpr double kOneStepSmallLineInches = 2.25;
constexpr double kOneStepLargeLineInches = 6.5;
constexpr int kOneStepRed = 0x0000FF;
// The factored simplification: a sum, difference, product or quotient of numbers becomes
// one reduced number.
constexpr int kOneStepSimplify = 601;
// Draws of k for a decimal quotient before the build starts over from a new solution.
constexpr int kOneStepQuotientDraws = 21;
// The written solution stands this far below the number line's axis, in twips, and at least
// this much paper below the line's numbers.
constexpr int kOneStepSolutionDrop = 400;
constexpr int kOneStepSolutionGap = 40;
// A label anchored at its centre.
constexpr int kOneStepCentredAnchor = 68;

enum OneStepOperation
{
    SolveByAdding = 0,      // x - k
    SolveBySubtracting = 1, // x + k
    SolveByMultiplying = 2, // x / k
    SolveByDividing = 3,    // x · k
};

// One side of the question: the operation with k applied to a copy of the expression.
MExpression oneStepSide(const MExpression& e, int operation, const MExpression& k)
{
    MExpression side;
    switch (operation) {
    case SolveByAdding:
        e.difference(side, k);
        break;
    case SolveBySubtracting:
        MExpression::makeSum(e, side, k);
        break;
    case SolveByMultiplying:
        MExpression::makeQuotient(e, side, k);
        break;
    default:
        MExpression::makeProduct(e, side, k);
        break;
    }
    return side;
}

} // namespace

MInequalitiesOneStepGenerator::MInequalitiesOneStepGenerator()
    : MInequalityLineGenerator(kInequalitiesOneStepTable, kKindCode, WrongAnswersFromBuilder)
{
}

void MInequalitiesOneStepGenerator::buildQuestion(bool answerOnly)
{
    const InequalitiesOneStepFields& f = fields;
    // Questions only solved take the tick step of the large line, which gives more boundaries.
    const bool graph = f.complexity != 0;
    const double length = f.numberLineSize == 0 && graph ? kOneStepSmallLineInches : kOneStepLargeLineInches;
    MInequality solution;
    MInequality question;
    if (!drawSolution(length, solution) || !buildQuestionInequality(solution, question))
        return;
    m_questionContent = MMathList(MMathObject(question));
    if (graph) {
        if (!buildGraphedAnswer(solution))
            return;
        addRelationNumberLineAndInequalityCandidates(*this, solution, kept.baseLine, f.numberLineSize);
    } else {
        m_answerContent = MMathList(MMathObject(solution));
        addRelationAndOppositeCandidates(*this, solution, f.positiveNumbersOnly != 0);
    }
    if (!answerOnly)
        setInequalitySpaceAfter(graph);
}

bool MInequalitiesOneStepGenerator::buildQuestionInequality(const MInequality& solution, MInequality& question)
{
    const InequalitiesOneStepFields& f = fields;
    const int operation = randomEnabledOption4(f.solveWithAddition != 0, f.solveWithSubtraction != 0,
        f.solveWithMultiplication != 0, f.solveWithDivision != 0);
    // A decimal divided by k must stay in tenths, as the numbers the student is given are.
    const bool tenthsQuotient = operation == SolveByMultiplying && (f.numbersRange == 6 || f.numbersRange == 7);
    MExpression left;
    MExpression right;
    for (int draw = 1;; ++draw) {
        const MExpression k(randomInt(2, 5));
        left = oneStepSide(solution.left, operation, k);
        right = oneStepSide(solution.right, operation, k);
        right.transform(kOneStepSimplify, nullptr);
        if (!tenthsQuotient || right.maxDecimalPlaces() < 2)
            break;
        if (draw == kOneStepQuotientDraws) {
            requestRestart();
            return false;
        }
    }
    left.transform(kOneStepSimplify, nullptr);
    question = MInequality(left, solution.relation(), right);
    if (f.allowVariableOnRightSide && randomChance(50))
        question.swapSides();
    return true;
}

bool MInequalitiesOneStepGenerator::buildGraphedAnswer(const MInequality& solution)
{
    std::unique_ptr<MShape> full(solutionFigure(solution));
    if (!full)
        return false;
    auto work = std::make_unique<MShape>(*full);
    auto answer = std::make_unique<MShape>();
    work->moveElementsNamed<MShape>(CString("Intervals"), 1, answer.get());

    // The solution written under the line, its left edge on the line's.
    auto written = std::make_unique<MShape>();
    written->addLabelCopy(MLabel(MMathObject(solution), MPoint(0, 0), kOneStepCentredAnchor, CString()));
    work->alignLeftEdge(*written);
    written->translate(0, -kOneStepSolutionDrop);
    // The numbers hang below the axis by what the line's dots need: the solution goes below
    // whatever the line draws, never over its numbers.
    const int overlap = written->boundingRect(MIntPoint(0, 0)).top - work->boundingRect(MIntPoint(0, 0)).bottom
        + kOneStepSolutionGap;
    if (overlap > 0)
        written->translate(0, -overlap);
    answer->addElement(written.release());

    m_answerContent.appendShape(full.release());
    m_answerContent.appendLine(MMathList(MMathObject(solution)));
    m_current->setWorkShape(work.release());
    MShape::setColorRecursive(answer.get(), kOneStepRed, nullptr, 1);
    m_current->setAnswerShape(answer.release());
    return true;
}

MMathList MInequalitiesOneStepGenerator::makeWrongAnswer()
{
    return wrongInequalityIn(fields.complexity != 0 ? InequalityForm::NumberLineAndInequality : InequalityForm::Inequality);
}

void MInequalitiesOneStepGenerator::setDirections()
{
    setDescription("Solving One-Step Inequalities");
    setGeneratedDirections(fields.complexity != 0 ? "Solve each inequality and graph its solution." : "Solve each inequality.");
}
