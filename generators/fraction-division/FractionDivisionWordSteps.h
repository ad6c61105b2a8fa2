#pragma once

#include "core/model/CString.h"
#include "graphs/MMathList.h"
#include "math/tree/MExpression.h"

#include <QtCore/QString>

class MExpQuestion;
struct FractionDivisionWordFields;
template <class Fields> class MOptionTable;

// The steps of a fraction-division word problem that do not depend on the topic: one
// problem drawn for the settings, its texts, the answer, the diagram with its equations, and
// the directions. A topic gives its question form (0 how many groups, 1 how much in each
// group) and the few values in which it differs.

// One problem: total = amount in each group × number of groups. The unit fraction divides the
// amount and the total into whole counts of units.
struct FractionDivisionProblem
{
    MExpression amountInEachGroup;
    MExpression numberOfGroups;
    MExpression total;
    MExpression unitFraction;
    MExpression totalInUnits;
    MExpression groupInUnits;
    // One item: the unit fraction, the label of every box of a tape diagram.
    MMathList unitList;
};

// Draws a problem of the kinds the settings ask for, with the unit count of the total from
// 3 to 20; false when the kit's draw cap runs out first (settings that admit no problem).
bool drawFractionDivisionProblem(const FractionDivisionWordFields& f, int questionForm, FractionDivisionProblem& out);

// The setting that lets the topic's settings make the most distinct questions beyond those
// they make now, in words that finish "To generate more questions, ...": "Allow common
// denominators" or one other kind in the complexity row that the topic's table (its rules)
// lets stand alone. Empty when no one such change allows more.
QString fractionDivisionWiderChoice(
    const FractionDivisionWordFields& f, int questionForm, const MOptionTable<FractionDivisionWordFields>& table);

// The answer of the question form: the number of groups (0) or the amount in each group.
const MExpression& fractionDivisionQuotient(const FractionDivisionProblem& p, int questionForm);

// The texts of one problem, as the kit writes them for setText.
struct FractionDivisionTexts
{
    CString unitSingular;  // "cup"; empty outside word problems
    CString unitPlural;    // "cups"
    CString groupPlural;   // "groups" outside word problems
    CString groupSingular; // "group"
    CString material;      // "lemonade"; empty outside word problems
    CString multiplicationEquation;
    CString divisionEquation;
    CString question;
};

// False, with the texts unusable, when a number has no text.
bool makeFractionDivisionTexts(int wordingCode, int questionForm, bool keepImproper, const FractionDivisionProblem& p,
    FractionDivisionTexts& out);

// The answer: the number's word-problem text (improper fractions with keepImproper, else
// mixed numbers) and, when unit is not empty, a blank and the unit.
MMathList formatFractionDivisionAnswer(const MExpression& quotient, bool keepImproper, const CString& unit);

// The mistakes a student makes with a division's own numbers: slip 0 the division the wrong
// way round (the divisor over the dividend, written improper as the student writes it),
// slip 1 the multiplication in its place (written as keepImproper says). False when that
// slip is no choice beside the key: not positive, past reach, or told apart unsolved by its
// form (a fraction beside a whole number, a mixed number beside a fraction without one).
bool fractionDivisionSlip(int slip, const MExpression& dividend, const MExpression& divisor, const MExpression& key,
    bool keepImproper, double reach, MExpression& wrong, bool& writtenImproper);

// How a topic's diagrams split into work and answer under "Work area to be completed".
struct FractionDivisionDiagramModes
{
    // Tape: 1 the group brackets are the answer, 0 the shaded group and box labels are.
    int tapeMode = 1;
    // Double number line: 1 the group line's labels are the answer, 2 the amount line's.
    int doubleLineMode = 1;
    // The label of the double number line's group line.
    CString groupLineLabel;
};

// Gives the question its diagram (in the question text under "Full representation", else as
// work and answer figures) and, when asked, the equations in red under the figures.
void placeFractionDivisionFigures(MExpQuestion& question, MMathList& questionContent,
    const FractionDivisionWordFields& f, const FractionDivisionProblem& p, const FractionDivisionTexts& t,
    const FractionDivisionDiagramModes& modes);

// The set's directions: what to write and draw, then the topic's extra sentence (starting with
// its own two blanks), then the sentence saying which diagram is provided.
CString fractionDivisionDirections(const FractionDivisionWordFields& f, const CString& extraSentence);
