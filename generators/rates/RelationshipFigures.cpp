/*
 * Turns an equation and a list of inputs into the figures of a table-and-graph question: the work
 * and answer shapes for the page, and one complete figure for the answer. The equation's right
 * side is evaluated at the inputs once, and the same outputs then feed the table and the graph
 * points, so the two agree. The table builder moves values between two shapes, while the graph
 * builder creates separate planes with equal limits. Task 2 joins table and graph, and other tasks
 * use the table alone. Figures are built near the origin and positioned before they are handed
 * into their parent shapes.
 */
#include "generators/rates/RelationshipFigures.h"

#include "core/drawing/MPoint.h"
#include "core/model/CString.h"
#include "figures/MElementStyle.h"
#include "figures/MLabel.h"
#include "figures/MPointElement.h"
#include "figures/MShape.h"
#include "graphs/MGeometryGraph.h"
#include "graphs/MMathList.h"
#include "kit/diagrams/DiagramPairs.h"
#include "kit/ratios/RatioDiagrams.h"
#include "math/objects/MBinaryRelation.h"
#include "math/objects/MMathObject.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kRelationshipAnswerColour = 255;
// The figures of an unstated equation sit this far down, under the equation.
constexpr double kEquationDrop = -800;
constexpr double kGraphGap = 300;

CString relationshipPlainText(const MExpression& value)
{
    // The description is taken from a copy, so the caller's expression stays as it was.
    MExpression copy(value);
    CString text;
    copy.toDescriptionText(text, false, 0);
    return text;
}

// The number a table value stands for; false when it has none.
bool relationshipNumber(const MExpression& value, double& out)
{
    // A value that evaluates to infinity or NaN counts as having no number, which keeps it out of
    // the limits and the points.
    return value.evaluate(out, 0, 0.0) && std::isfinite(out);
}

// A whole plane limit from a value: truncated, and held far inside the int range.
int relationshipLimit(double value)
{
    // Truncation goes toward zero, so 4.7 gives 4 and -4.7 gives -4. The clamp has to come before
    // the cast, because converting a double outside the int range is undefined.
    return int(std::clamp(std::trunc(value), -1.0e6, 1.0e6));
}

CString relationshipHeading(const CString& label, const CString& variable)
{
    return label + " (" + variable + ")";
}

// The equation centred on the origin in a label, red when it is an answer.
MLabel relationshipEquationLabel(const MEquation& equation, bool answerColour)
{
    MMathList content((MMathObject(equation)));
    if (answerColour)
        content.setTextColor(kRelationshipAnswerColour);
    return MLabel(content, MPoint(0, 0), MLabel::AnchorCentreX | MLabel::AnchorCentreY, CString());
}

// The planes (the answer's, when there is one), taken together, 300 twips right of the table
// and level with its top.
void placeGraphsBeside(const MShape& table, MGeometryGraph& work, MGeometryGraph* answer)
{
    // Grouping the planes gives both the same shift, so a point on the answer plane stays over its
    // place on the work plane.
    MShape group;
    group.addElement(&work);
    if (answer)
        group.addElement(answer);
    table.placeRight(group, kGraphGap);
    table.alignTopEdge(group);
    // The group only placed them: hand them back without deleting any.
    while (group.elementAt(0))
        group.takeElementAt(0);
}

} // namespace

MExpression relationshipOutput(const MExpression& formula, const MExpression& x)
{
    MExpression value;
    formula.substituteSingleVariable(value, x);
    // The substituted expression is reduced with the same transform that proportionalEquation
    // applies to its coefficient.
    value.transform(601, nullptr);
    return value;
}

RelationshipInputs relationshipOutputs(const MExpression& formula, const RelationshipInputs& inputs)
{
    RelationshipInputs outputs;
    // Output i belongs to input i; the tables, the descriptions and the points all rely on this
    // pairing.
    for (size_t i = 0; i < inputs.size(); ++i)
        outputs[i] = relationshipOutput(formula, inputs[i]);
    return outputs;
}

// Only the half-filled mode splits the table between the two shapes; in other modes the answer
// stays an empty shape, never null.
RelationshipFigurePair makeTablePair(int mode, const RelationshipInputs& inputs, const RelationshipInputs& outputs,
    const CString& inputHeading, const CString& outputHeading)
{
    const QList<MExpression> inputColumn(inputs.begin(), inputs.end());
    const QList<MExpression> outputColumn(outputs.begin(), outputs.end());
    // A half-filled table is described below, by what the student fills in.
    const bool halfFilled = mode == ProvideTableFirstColumn;
    RelationshipFigurePair pair { std::unique_ptr<MShape>(makeTwoColumnTableShape(
                                      inputHeading, outputHeading, inputColumn, outputColumn, !halfFilled)),
        std::make_unique<MShape>(CString()) };
    if (halfFilled) {
        // Every value leaves the table, row by row and left to right, and the headings return;
        // then, from the last input up so the indexes below stay put, the inputs.
        pair.answer.reset(takeRatioTableValues(*pair.work));
        // The values lie flat, the input of row i at 2i and its output at 2i + 1. With three
        // inputs k runs 4, 2, 0, and the outputs are what remains in the answer.
        for (int k = 2 * int(inputs.size()) - 2; k >= 0; k -= 2) {
            if (pair.answer->elementAt(k))
                pair.work->addElement(pair.answer->takeElementAt(k));
        }
        CString work;
        // The heading row is counted too, so five inputs make six rows.
        work.Format("A table with %i rows and 2 columns.  Row 1: ", int(inputs.size()) + 1);
        work += inputHeading + ", " + outputHeading + ".  The " + inputHeading + " column is filled in: ";
        for (size_t i = 0; i < inputs.size(); ++i)
            work += (i > 0 ? ", " : "") + relationshipPlainText(inputs[i]);
        pair.work->descriptionText = work + ".  The " + outputHeading + " column is blank.";
        CString answer = CString("The ") + outputHeading + " values filled in:";
        for (int i = 0; i < outputColumn.size(); ++i) {
            CString row;
            // Row 1 holds the headings, so the output at index 0 is announced as row 2.
            row.Format("  Row %i: ", i + 2);
            answer += row + relationshipPlainText(outputColumn.at(i)) + ".";
        }
        pair.answer->descriptionText = answer;
    }
    // Colouring waits until the inputs have gone back to the work table; done earlier, it would
    // turn them red as well.
    MShape::setColorRecursive(pair.answer.get(), kRelationshipAnswerColour, nullptr, 1);
    return pair;
}

RelationshipGraphPair makeGraphPair(int mode, bool small, const MExpression& formula, const RelationshipInputs& inputs,
    const RelationshipInputs& outputs, const CString& inputHeading, const CString& outputHeading)
{
    // f at a whole window limit: the output already worked out when the input is that number.
    const auto outputAtLimit = [&](int limit, size_t at) {
        int whole = 0;
        // An input of 7/2 gives the limit 3, which is not that input, so f(3) is worked out
        // afresh; an input of 5 reuses its stored output.
        return inputs[at].asInteger(whole) && whole == limit ? outputs[at]
                                                             : relationshipOutput(formula, MExpression(limit));
    };
    double last = 0, first = 0, atFirst = 0, atLast = 0;
    relationshipNumber(inputs.back(), last);
    // The right limit comes from the last input alone, so the inputs are expected in ascending
    // order.
    const int xMax = relationshipLimit(last);
    relationshipNumber(inputs.front(), first);
    relationshipNumber(outputAtLimit(relationshipLimit(first), 0), atFirst);
    relationshipNumber(outputAtLimit(xMax, inputs.size() - 1), atLast);
    // Looking at both ends covers rising and falling lines; a formula that peaks between them is
    // not measured there. Adding 1 before truncating keeps the top above the larger end: 11.5
    // gives 12.5, then 12.
    const int yMax = relationshipLimit(std::max(atFirst, atLast) + 1);
    const double side = small ? 2000 : 2880;
    RelationshipGraphPair pair { std::make_unique<MGeometryGraph>(0, xMax, 0, yMax, side, side, CString("Work Graph")),
        nullptr };
    // A complete plane has nothing left to answer.
    if (mode == ProvideWorkArea)
        pair.answer = std::make_unique<MGeometryGraph>(0, xMax, 0, yMax, side, side, CString("Answer Graph"));
    addRatioGraphTitles(*pair.work, inputHeading, outputHeading);
    for (size_t i = 0; i < inputs.size(); ++i) {
        double px = 0, py = 0;
        // A pair without a finite number gets no point, though its row stays in the table.
        if (!relationshipNumber(inputs[i], px) || !relationshipNumber(outputs[i], py))
            continue;
        auto* point = new MPointElement(px, py, CString());
        if (mode == ProvideWorkArea) {
            // The answer plane exists in exactly this mode, so it needs no null test here.
            point->style.setColor(kRelationshipAnswerColour, 255);
            pair.answer->addPoint(point);
        } else {
            pair.work->addPoint(point);
        }
    }
    if (pair.answer)
        MShape::setColorRecursive(pair.answer.get(), kRelationshipAnswerColour, nullptr, 1);
    return pair;
}

RelationshipFigurePair makeQuestionShapes(int task, int equationProvidedIndex, const MEquation& equation,
    const RelationshipInputs& inputs, const CString& inputLabel, const CString& outputLabel,
    const CString& inputVariable, const CString& outputVariable)
{
    const CString inputHeading = relationshipHeading(inputLabel, inputVariable);
    const CString outputHeading = relationshipHeading(outputLabel, outputVariable);
    const bool written = equationProvidedIndex == 1;
    const RelationshipInputs outputs = relationshipOutputs(equation.right, inputs);
    RelationshipFigurePair table = makeTablePair(ProvideTableFirstColumn, inputs, outputs, inputHeading, outputHeading);
    RelationshipFigurePair shapes;
    if (task == 2) {
        RelationshipGraphPair graphs
            = makeGraphPair(ProvideWorkArea, false, equation.right, inputs, outputs, inputHeading, outputHeading);
        // The planes are lined up with the table before the drop; afterwards all four figures move
        // by the same amount and stay level.
        placeGraphsBeside(*table.work, *graphs.work, graphs.answer.get());
        if (written) {
            for (MShape* s : { table.work.get(), table.answer.get() })
                s->translate(0, kEquationDrop);
            graphs.work->translate(0, kEquationDrop);
            graphs.answer->translate(0, kEquationDrop);
        }
        shapes.work = std::make_unique<MShape>(CString());
        // Ownership passes to the parent shape, hence the release of each pointer.
        shapes.work->addElement(table.work.release());
        shapes.work->addElement(graphs.work.release());
        shapes.answer = std::make_unique<MShape>(CString());
        shapes.answer->addElement(table.answer.release());
        shapes.answer->addElement(graphs.answer.release());
    } else {
        // A table alone sits lower whether or not the equation is stated.
        table.work->translate(0, kEquationDrop);
        table.answer->translate(0, kEquationDrop);
        shapes = std::move(table);
    }
    // The student writes the equation in this case, so it appears only in the answer, centred on
    // the origin above the lowered figures.
    if (written)
        addAnswerLabel(*shapes.answer, new MLabel(relationshipEquationLabel(equation, true)));
    return shapes;
}

std::unique_ptr<MShape> makeRelationshipAnswerFigure(int task, int equationProvidedIndex, const MEquation& equation,
    const RelationshipInputs& inputs, const CString& inputVariable, const CString& outputVariable)
{
    const bool written = equationProvidedIndex == 1;
    const RelationshipInputs outputs = relationshipOutputs(equation.right, inputs);
    RelationshipFigurePair table
        = makeTablePair(ProvideFullRepresentation, inputs, outputs, inputVariable, outputVariable);
    std::unique_ptr<MShape> figure;
    if (task == 2) {
        RelationshipGraphPair graphs = makeGraphPair(
            ProvideFullRepresentation, true, equation.right, inputs, outputs, inputVariable, outputVariable);
        placeGraphsBeside(*table.work, *graphs.work, nullptr);
        if (written) {
            table.work->translate(0, kEquationDrop);
            graphs.work->translate(0, kEquationDrop);
        }
        figure = std::make_unique<MShape>(CString());
        figure->addElement(table.work.release());
        figure->addElement(graphs.work.release());
    } else {
        // Unlike the question's lone table, this one moves down only when the equation has to fit
        // above it.
        if (written)
            table.work->translate(0, kEquationDrop);
        figure = std::move(table.work);
    }
    if (written) {
        auto equationShape = std::make_unique<MShape>(CString());
        equationShape->addLabelCopy(relationshipEquationLabel(equation, false));
        // The equation is aligned before it joins the figure, so the left edge is measured from
        // the table and graph alone.
        figure->alignLeftEdge(*equationShape);
        figure->addElement(equationShape.release());
    }
    return figure;
}
