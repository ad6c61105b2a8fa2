#pragma once

#include "generators/equations-inequalities/MInequalityAnswerHelpers.h"
#include "generators/frame/MTopicGenerator.h"
#include "math/objects/MBinaryRelation.h"

// The steps the topics built on a solution x REL v drawn for a number line share (writing
// and graphing inequalities, one-step inequalities): the line and its boundary, the
// signature, the space after and the wrong choices. Their fields name the line's settings
// alike: numberLineSize, allowZero, positiveNumbersOnly, numbersRange and complexity.
template <class Options> class MInequalityLineGenerator : public MTopicGenerator<Options>
{
protected:
    using MTopicGenerator<Options>::MTopicGenerator;

    // Sets up the kept line (lengthInches long) and draws the solution x REL v on it, signed
    // with the kind code and the boundary, the relation and the complexity. False when the
    // build must start over: no boundary fits, or the set already holds this solution.
    bool drawSolution(double lengthInches, MInequality& solution)
    {
        const auto& f = this->fields;
        setUpInequalityLine(kept, f.numbersRange, f.positiveNumbersOnly != 0, lengthInches);
        MExpression boundary;
        if (!randomInequalityBound(kept.tickStep, kept.ticksInHalfRange(), f.allowZero != 0, f.positiveNumbersOnly != 0,
                f.numbersRange, boundary)
            || !boundary.evaluate(kept.boundaryValue, 'x', 0)) {
            this->requestRestart();
            return false;
        }
        kept.boundary = boundary;
        const bool zeroOnPositiveLine = f.positiveNumbersOnly && MExpression::isEqual(boundary, MExpression::zero());
        solution = inequalityOfX(randomInequalityRelation(zeroOnPositiveLine), boundary);
        // The operation and the side of a one-step question take no part: one solution is
        // one question of a set.
        this->m_signatureInts = { static_cast<qint32>(MExpression::hash(boundary)), solution.relation(), 0, 0, 0,
            f.complexity + 1 };
        if (this->repeatsHeldQuestion()) {
            this->requestRestart();
            return false;
        }
        return true;
    }

    // The figure of the solution on the kept line, owned by the caller; null (and a restart
    // asked) when the line cannot be drawn.
    MShape* solutionFigure(const MInequality& solution)
    {
        MShape* figure = makeInequalityFigure(solution, kept.baseLine, this->fields.numberLineSize);
        if (!figure)
            this->requestRestart();
        return figure;
    }

    // Graphing questions and multiple choice leave the usual 250 twips; a written answer
    // leaves room to write it, more for fractions, which stand taller.
    void setInequalitySpaceAfter(bool graphed)
    {
        const int range = this->fields.numbersRange;
        this->setSpaceAfter(this->answerType() != 0 || graphed ? 250 : (range == 4 || range == 5) ? 1000 : 500);
    }

    // A wrong inequality for the current question, in the form the answer takes; asks a
    // restart (and gives an empty list) when none could be drawn.
    MMathList wrongInequalityIn(InequalityForm form)
    {
        const auto& f = this->fields;
        MInequality wrong;
        if (!randomWrongInequality(kept, f.allowZero != 0, f.positiveNumbersOnly != 0, f.numbersRange, wrong)) {
            this->requestRestart();
            return {};
        }
        return inequalityInForm(wrong, form, kept.baseLine, f.numberLineSize);
    }

    // Of the last build, for the candidates and wrong choices; never stored.
    InequalityQuestionLine kept;
};
