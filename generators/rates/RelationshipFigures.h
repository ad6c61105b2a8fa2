#pragma once

#include "math/tree/MExpression.h"

#include <array>
#include <memory>

class CString;
class MEquation;
class MGeometryGraph;
class MShape;

// The input-output tables and coordinate planes of a relationship y = f(x) over six inputs,
// as the equations-for-other-relationships topic shows them: a table whose output column the
// student completes, a plane to plot its points on, and the complete table and plane that an
// answer choice shows. Every output is f at the row's input in factored normal form; nothing
// here is stored.

using RelationshipInputs = std::array<MExpression, 6>;

// A question's figures, or a table's: each a new figure its holder owns.
struct RelationshipFigurePair
{
    std::unique_ptr<MShape> work;
    std::unique_ptr<MShape> answer;
};
struct RelationshipGraphPair
{
    std::unique_ptr<MGeometryGraph> work;
    std::unique_ptr<MGeometryGraph> answer;
};

// f at x, in factored normal form; 0 when f has more than one variable.
MExpression relationshipOutput(const MExpression& formula, const MExpression& x);
// f at each input, in the inputs' order: worked out once for a figure's table and plane.
RelationshipInputs relationshipOutputs(const MExpression& formula, const RelationshipInputs& inputs);

// The seven-row table of the inputs and their outputs under the two headings. Full
// representation (kit ProvideFullRepresentation): the whole table as work, an empty answer.
// First column (ProvideTableFirstColumn): the headings and inputs as work, the six outputs in
// red as answer, each with its spoken description.
RelationshipFigurePair makeTablePair(int mode, const RelationshipInputs& inputs, const RelationshipInputs& outputs,
    const CString& inputHeading, const CString& outputHeading);

// Planes "Work Graph" and "Answer Graph" from 0 to the last input across and from 0 to one
// past the larger output at the first and last input up (the outputs are f at the inputs),
// 2000 twips square when small, else
// 2880. Work area (ProvideWorkArea): the axes on the work plane, the six points in red on the
// answer plane. Full representation: axes and points on the work plane, and no answer plane.
RelationshipGraphPair makeGraphPair(int mode, bool small, const MExpression& formula, const RelationshipInputs& inputs,
    const RelationshipInputs& outputs, const CString& inputHeading, const CString& outputHeading);

// The question's work and answer figures for a table task (task 1 the table, 2 the table and a
// plane to its right), headed "label (letter)"; with the equation not provided (1) the
// figures sit 800 twips lower and the answer shows the equation in red above the table.
RelationshipFigurePair makeQuestionShapes(int task, int equationProvidedIndex, const MEquation& equation,
    const RelationshipInputs& inputs, const CString& inputLabel, const CString& outputLabel,
    const CString& inputVariable, const CString& outputVariable);

// The figure of an answer choice for a table task: the complete table headed by the variable
// letters, with a small plane of the points to its right for task 2, and the equation above
// when it is not provided.
std::unique_ptr<MShape> makeRelationshipAnswerFigure(int task, int equationProvidedIndex, const MEquation& equation,
    const RelationshipInputs& inputs, const CString& inputVariable, const CString& outputVariable);
