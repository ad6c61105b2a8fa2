/*
 * Builds questions that pair an inequality with its graph, in one of two directions chosen by the
 * complexity setting. buildQuestion draws a solution, makes its figure, and then either hands the
 * figure over whole as the question or splits it into a bare axis and an answer overlay.
 * makeWrongAnswer and setDirections test the same setting, so the three must agree on what
 * complexity 1 means.
 */
#include "generators/equations-inequalities/MInequalitiesNumberLineGenerator.h"

#include "document/MExpQuestion.h"
#include "figures/MShape.h"
#include "graphs/MMathList.h"
#include "math/objects/MMathObject.h"

#include <memory>

ZV_IMPLEMENT_SERIAL(MInequalitiesNumberLineGenerator, "CObject", 1)

namespace {

// The lengths of the two number-line sizes, in inches.
constexpr double kSmallLineInches = 2.25;
constexpr double kLargeLineInches = 6.5;
constexpr int kRedColor = 0x0000FF;

} // namespace

MInequalitiesNumberLineGenerator::MInequalitiesNumberLineGenerator()
    : MInequalityLineGenerator(kInequalitiesNumberLineTable, kKindCode, WrongAnswersFromBuilder)
{
}

void MInequalitiesNumberLineGenerator::buildQuestion(bool answerOnly)
{
    const InequalitiesNumberLineFields& f = fields;
    MInequality solution;
    if (!drawSolution(f.numberLineSize == 1 ? kLargeLineInches : kSmallLineInches, solution))
        return;
    std::unique_ptr<MShape> full(solutionFigure(solution));
    if (!full)
        return;
    const bool graph = f.complexity == 1;
    // A graph to read is the whole figure; a graph to draw keeps the whole one for the answer.
    std::unique_ptr<MShape> work = graph ? std::make_unique<MShape>(*full) : std::move(full);
    // Stays empty when a graph is read; when one is drawn, the ray is moved into it below.
    auto answer = std::make_unique<MShape>();
    const MMathList written { MMathObject(solution) };
    if (graph) {
        // The student draws the ray on the bare axis; the ray is the answer overlay.
        m_questionContent = written;
        // The ray leaves the copy only: the figure was duplicated first, so the answer content
        // still gets axis and ray together.
        work->moveElementsNamed<MShape>(CString("Intervals"), 1, answer.get());
        m_answerContent.appendShape(full.release());
        addRelationAndOppositeNumberLineCandidates(*this, solution, kept.baseLine, f.numberLineSize, f.positiveNumbersOnly != 0);
    } else {
        m_answerContent = written;
        // The graph is itself the question here, so it stays visible, also beside the answer.
        m_current->setAlwaysShowWorkShape(1);
        m_current->setStillShowAnswerWithWorkShape(1);
        addRelationAndOppositeCandidates(*this, solution, f.positiveNumbersOnly != 0);
    }
    m_current->setWorkShape(work.release());
    MShape::setColorRecursive(answer.get(), kRedColor, nullptr, 1);
    m_current->setAnswerShape(answer.release());
    if (!answerOnly)
        setInequalitySpaceAfter(graph);
}

MMathList MInequalitiesNumberLineGenerator::makeWrongAnswer()
{
    // Wrong answers take the form of the right one: a number line when graphing, a written
    // inequality when reading.
    return wrongInequalityIn(fields.complexity == 1 ? InequalityForm::NumberLine : InequalityForm::Inequality);
}

void MInequalitiesNumberLineGenerator::setDirections()
{
    if (fields.complexity == 1) {
        setDescription("Graphing Inequalities");
        setGeneratedDirections("Graph each inequality.");
    } else {
        setDescription("Writing Inequalities from Graphs");
        setGeneratedDirections("Write an inequality for each graph.");
    }
}
