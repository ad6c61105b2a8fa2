#pragma once

#include "core/model/CString.h"
#include "graphs/MMathList.h"
#include "math/tree/MExpression.h"

#include <QtCore/QList>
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

// The whole numbers a student reads in a number written in the word-problem form (a mixed
// number's three, a fraction's two, a whole number's one), in the order written.
QList<qint64> fractionDivisionWrittenParts(const MExpression& value, bool keepImproper);

// How many distinct numbers of story a number written in that form shares, ones counted only
// with countOnes: a choice made of two of a question's numbers reads as built from it.
int fractionDivisionSharedParts(
    const MExpression& value, bool keepImproper, const QList<qint64>& story, bool countOnes);

// Whether a wrong answer is made of the story's numbers the way the key is: written with two
// of them wherever the key is, counting ones (every unit fraction writes one) and not.
bool fractionDivisionMadeOfStoryAsKey(const MExpression& wrong, bool wrongImproper, const MExpression& key,
    bool keepImproper, const QList<qint64>& story);

// How well the answer of a fresh problem stands as a wrong choice beside the key, written as
// keepImproper says, given the values taken (the key's and the wrong choices' made so far):
// 3 when it fits, 2 when it would but for wantStory, 1 when it is no choice yet, else 0. It
// fits as none of the values taken, in the key's form (a mixed number beside a mixed key, a
// fraction without a whole part beside one without), and, where the key holds none of the
// story's numbers, not made of two of them, the one choice a student would then match by its
// numbers. With wantStory it fits only made of the story's numbers as the key is, so that
// matching the numbers finds the key no more than a wrong choice.
int fractionDivisionFreshWrongRank(const MExpression& fresh, const MExpression& key, bool keepImproper,
    const QList<qint64>& story, const QList<double>& taken, bool wantStory);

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
