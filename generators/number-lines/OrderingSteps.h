#pragma once

#include "math/tree/MExpression.h"
#include <QtCore/QtGlobal>
#include <array>

class CString;
class MMathList;
struct OrderingFields;

// The steps both ordering topics share: drawing four to ten different signed numbers
// (some inside absolute-value bars for the one topic), never shown in order; the answer
// list in either direction with commas or a symbol; a near-miss wrong order; the directions.

// The most numbers a question lists, and the room the lists have.
constexpr int kMaxOrderedNumbers = 10;
constexpr int kOrderingSlots = 20;
using OrderingSlots = std::array<MExpression, kOrderingSlots>;

// One question's numbers: in the order shown and sorted by value (ascending), as written.
struct OrderingDraw
{
    OrderingSlots shown;
    OrderingSlots sorted;
    int count = 0;
};

// Caps of the draw-until loops. A place rejected this often starts the list over (new
// bars, every number again, the same signs); so many lists, or sign patterns without both
// signs, give the build up.
constexpr int kMaxPlaceDraws = 1000;
constexpr int kMaxListDraws = 100;
constexpr int kMaxSignPatternDraws = 100;

// Magnitudes are drawn from 1 .. bound - 1: twice as many values as numbers for integers
// of one sign, as many for integers of either sign, 1..9 or 1..4 for the other kinds.
int orderingMagnitudeBound(const OrderingFields& f);

// A number of the kind (0 integer, 1 mixed number, 2 improper fraction, 3 decimal) made from
// a magnitude below bound, negative when asked. With bars it is written inside an absolute
// value; without, it becomes 0 in 2 percent of the draws when zero is allowed.
MExpression makeOrderingNumber(int bound, bool allowZero, bool negative, int kind, bool withBars);

// Draws a question's numbers by the fields: values at least 0.2 apart, never shown sorted in
// either direction. False when a cap ran out.
bool drawOrderingNumbers(const OrderingFields& f, bool withBars, OrderingDraw& draw);

// The first count numbers from the first (ascending) or from the last, joined by ", ",
// " < " (ascending with symbols) or " > " (descending with symbols).
MMathList orderedList(const OrderingSlots& sorted, int count, bool ascending, bool withSymbols);
// The answer list of a draw by the complexity: ascending for 0 and 1, with symbols for 1 and 3.
MMathList orderingAnswer(const OrderingSlots& sorted, int count, int complexity);
// The question list: the numbers in the order shown, joined by ", ".
MMathList orderingQuestion(const OrderingDraw& draw);
// The hashes of the first five numbers shown (a four-number question's fifth is 0), then
// the complexity + 1.
std::array<qint32, 6> orderingSignature(const OrderingDraw& draw, int complexity);

// The answer with two numbers exchanged: usually two neighbours, otherwise any two.
MMathList swappedOrder(const OrderingFields& f, const OrderingSlots& sorted);

// "Order the numbers from least to greatest." and the like, with the sentence about the
// symbol for the complexities that use one.
CString orderingDirections(const OrderingFields& f);
