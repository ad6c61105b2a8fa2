#pragma once

#include "graphs/MLineGraph.h"
#include "math/tree/MExpression.h"

class MDeferredChoicesGenerator;
class MInequality;
class MMathList;
class MShape;

// Shared steps of the topics about one-variable inequalities x REL v: the boundary v and the
// relation drawn for a question, wrong inequalities, number-line figures of an inequality and
// candidate wrong answers that change only the relation or the sign of the boundary. Nothing
// here reads a dialog: the calling generator passes its own settings and kept line.
//
// Relations are MInequality's codes (40 <, 50 >, 60 <=, 70 >=). The "Numbers and range"
// index of the inequality dialogs: 0-3 integers over a range of 10, 20, 40 or 100; 4 halves
// and 5 thirds or quarters as fractions; 6 halves and 7 tenths as decimals.

// The half range h of a numbers-and-range index: 5, 10, 20, 50 for the integer ranges, 5 for
// fractions and decimals, 50 outside 0..7.
int inequalityHalfRange(int numbersRange);

// What a generator keeps of the question it built last, for its candidates and wrong
// choices: the blank line (range and length, no intervals), its tick step and half range,
// and the boundary with its value.
struct InequalityQuestionLine
{
    MLineGraph baseLine;
    int tickStep = 1;
    int halfRange = 5;
    MExpression boundary;
    double boundaryValue = 0.0;

    // Ticks in a half range: h / t.
    int ticksInHalfRange() const { return tickStep > 0 ? halfRange / tickStep : 0; }
};

// Sets up the kept line of a new question: -h to h (0 to 2h with positive numbers only) on a
// line lengthInches long, with the line's coarse tick step. The boundary is left alone.
void setUpInequalityLine(InequalityQuestionLine& kept, int numbersRange, bool positiveNumbersOnly, double lengthInches);

// A random boundary strictly inside the line (an integer at least one tick inside), of the
// kind the index asks for; 0 only with allowZero. False when the line has no room for one
// (fewer than two ticks in a half range), out then untouched.
bool randomInequalityBound(int tickStep, int ticksInHalfRange, bool allowZero, bool positiveNumbersOnly,
    int numbersRange, MExpression& out);

// A relation code; on a positive line with the boundary at 0 only > or >= make sense.
int randomInequalityRelation(bool zeroOnPositiveLine);

// The inequality x REL v, its left side the variable parsed from "x".
MInequality inequalityOfX(int relation, const MExpression& boundary);

// A wrong inequality for the kept question: a boundary of the same kind on the same line,
// never 0 and at least 0.6 from the kept one, and a random relation (which may be the true
// one). False when no such boundary turns up within the draw cap.
bool randomWrongInequality(const InequalityQuestionLine& kept, bool allowZero, bool positiveNumbersOnly,
    int numbersRange, MInequality& out);

// The number line of the inequality: a copy of the base line with the inequality's ray, the
// axis black with 7-point labels and the ray blue ("Intervals"), both in the size mode
// numberLineSize (0 small, 1 large). A new figure the caller owns; null for a line that
// cannot be drawn.
MShape* makeInequalityFigure(const MInequality& inequality, const MLineGraph& baseLine, int numberLineSize);
// The same figure as a one-item list; empty when the line cannot be drawn.
MMathList makeInequalityNumberLine(const MInequality& inequality, const MLineGraph& baseLine, int numberLineSize);

// How an inequality is offered as a choice.
enum class InequalityForm
{
    Inequality,              // the inequality alone
    NumberLine,              // its number line
    NumberLineAndInequality, // the number line, and the inequality on the line below
};

// The inequality in that form; baseLine is read only by the two number-line forms.
MMathList inequalityInForm(
    const MInequality& inequality, InequalityForm form, const MLineGraph& baseLine, int numberLineSize);

// Candidate wrong answers made from the correct inequality, appended to owner's candidates in
// the order >, >=, <, <=: the three other relations on the same boundary, then, with
// withOpposite, positive numbers only off and a boundary other than 0, all four relations on
// the opposite boundary. The named members below are this family's forms.
void addInequalityCandidates(MDeferredChoicesGenerator& owner, const MInequality& correct, InequalityForm form,
    bool withOpposite, const MLineGraph& baseLine, int numberLineSize, bool positiveNumbersOnly);

void addRelationCandidates(MDeferredChoicesGenerator& owner, const MInequality& correct);
void addRelationNumberLineCandidates(
    MDeferredChoicesGenerator& owner, const MInequality& correct, const MLineGraph& baseLine, int numberLineSize);
void addRelationNumberLineAndInequalityCandidates(
    MDeferredChoicesGenerator& owner, const MInequality& correct, const MLineGraph& baseLine, int numberLineSize);
void addRelationAndOppositeCandidates(MDeferredChoicesGenerator& owner, const MInequality& correct, bool positiveNumbersOnly);
void addRelationAndOppositeNumberLineCandidates(MDeferredChoicesGenerator& owner, const MInequality& correct,
    const MLineGraph& baseLine, int numberLineSize, bool positiveNumbersOnly);
