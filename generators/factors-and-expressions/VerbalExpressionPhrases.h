#pragma once

#include "core/model/CString.h"
#include "math/tree/MExpression.h"
#include <QtCore/QList>

class MMathObject;

// The seventeen phrase switches both writing-expressions topics keep, in their stored order.
// A topic's fields struct derives from this and adds its one own field.
struct VerbalPhraseFields
{
    qint32 m_bSum;         // 3 "the sum of X and Y"
    qint32 m_bMoreThan;    // 1 "Y more than X"
    qint32 m_bIncreasedBy; // 0 "X increased by Y"
    qint32 m_bPlus;        // 2 "X plus Y"
    qint32 m_bQuotient;    // 11 "the quotient of X and Y"
    qint32 m_bDividedBy;   // 12 "X divided by Y"
    qint32 m_bHalf;        // 13 "half of X"
    qint32 m_bDifference;  // 8 "the difference of X and Y"
    qint32 m_bLessThan;    // 9 "Y less than X"
    qint32 m_bDecreasedBy; // 7 "X decreased by Y"
    qint32 m_bMinus;       // 10 "X minus Y"
    qint32 m_bProduct;     // 4 "the product of X and Y"
    qint32 m_bTimes;       // 5 "X times Y"
    qint32 m_bTwice;       // 6 "twice X"
    qint32 m_bSquared;     // 14 "X squared"
    qint32 m_bCubed;       // 15 "X cubed"
    qint32 m_bToTheNth;    // 17 "X raised to the power of Y"
};

// One operand of a phrase: the words it puts into the phrase, the expression it puts into
// the answer, and the number it adds to the signature (0 for the variable).
struct VerbalOperand
{
    CString text;
    MExpression expression;
    qint32 value = 0;

    static VerbalOperand number(int n);
};

struct VerbalPhrase
{
    CString text;
    MExpression expression;
};

// The phrase vocabulary and the wrong-choice rules of the writing-expressions topics. Each
// phrase has a code (0 to 15 and 17) in one of five operation groups: addition 0-3,
// multiplication 4-6, subtraction 7-10, division 11-13, power 14-17.
namespace VerbalPhrases {

inline constexpr int kPhraseCodes[] = { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 17 };

// The operation group of a code: 0 addition, 1 multiplication, 2 subtraction, 3 division, 4 power.
int groupOf(int code);

// The two numbers both topics draw for a phrase of codes 0 to 15: a difference stays
// positive, a quotient whole; "twice" and "half of" take 2 as Y, "squared" 2 and "cubed" 3.
void drawNumbers(int code, VerbalOperand& x, VerbalOperand& y);

// The codes the switches enable, in increasing order; empty when none is set.
QList<int> enabledPhrases(const VerbalPhraseFields& f);

// One row of the vocabulary: the words and the expression of the phrase for X and Y.
VerbalPhrase buildPhrase(int code, const VerbalOperand& x, const VerbalOperand& y);

// A code of another operation group; -1 in the all but impossible case that the draw-again
// loop reaches its cap.
int pickOtherPhrase(int code);

// One wrong choice of a question, given the operation groups its key (first) and its earlier
// wrong choices took, to which it adds its own: with reversed the phrase's operands reversed
// under its own operation, else another operation, in either order, of a group not yet taken
// while one is free. A choice takes multiplicationStyle as the print style of its whole tree
// unless that is 0. False only when the operation draw gave up.
bool makeWrongChoice(int code, const VerbalOperand& x, const VerbalOperand& y, int multiplicationStyle, bool reversed,
    QList<int>& takenGroups, MMathObject& out);

} // namespace VerbalPhrases
