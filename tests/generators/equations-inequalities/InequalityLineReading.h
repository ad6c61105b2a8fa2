#pragma once

#include "tests/generators/expressions/ExpressionOracle.h"
#include <QtCore/QMap>
#include <QtCore/QString>
#include <optional>

class MMathList;
class MMathObject;
class MShape;

// Reading the number-line inequality topics' questions back, with the oracle's exact numbers
// and the figures' own geometry, never the generator's working values.
namespace zvtest {

// A one-variable inequality as the page writes it: the number on the side opposite x, the
// relation read as if x stood on the left, and the text of that number.
struct ReadInequality
{
    Rational value;
    int relation = 0; // 40 <, 50 >, 60 <=, 70 >=
    QString valueText;
    bool xOnLeft = true;
    bool operator==(const ReadInequality& o) const { return value == o.value && relation == o.relation; }
};

// x REL v or v REL x from an inequality item; nothing when one side is not the lone x or
// the other no number.
std::optional<ReadInequality> readSolvedInequality(const MMathObject* item);

// The relation's sign as the printed page gives it (Unicode).
QString printedRelation(int relation);

// Whether the relation holds between a and b.
bool relationHolds(int relation, const Rational& a, const Rational& b);

// The axis of a number-line figure: its tick values with their x in twips, in order.
struct ReadAxis
{
    QMap<int, double> tickX;
    int low() const { return tickX.firstKey(); }
    int high() const { return tickX.lastKey(); }
    int step() const;
    // The value at an x, by the end ticks.
    double valueAt(double x) const;
};

// The ray of an interval figure: where its circle stands, open or closed, and which way the
// shaded part runs; and the colour of its circle (0xBBGGRR).
struct ReadRay
{
    double circleX = 0;
    bool closed = false;
    bool rightward = false;
    int color = -1;
};

// Nothing when the figure holds no tick (or no one ray, with a circle and one arrow side).
std::optional<ReadAxis> readAxis(MShape& figure);
std::optional<ReadRay> readRay(MShape& figure);
// Whether the figure holds any part of an interval.
bool holdsRay(MShape& figure);

// The line of a list (a list of one line is its own line 0); empty past the end.
MMathList lineOfList(const MMathList& list, int index);

// The inequality a ray on an axis shows: boundary within 0.02 of the value (as a double),
// relation from its direction and circle. Empty with the reason when they disagree.
QString rayDisagrees(const ReadAxis& axis, const ReadRay& ray, const ReadInequality& inequality);

// What the settings promise, worked out here: the half range of each "Numbers and range"
// choice, and the labelled tick step of a line of that half range, small (2.25 inches) or
// large (6.5 inches).
int promisedHalfRange(int numbersRange);
int promisedTickStep(int halfRange, bool large);
// Whether the boundary is of the kind and place the settings ask for (tick: the line's tick
// step); the reason when it is not.
QString inequalityBoundaryFault(const ReadInequality& in, int numbersRange, bool positiveOnly, bool allowZero, int tick);
// Whether the line runs over the range, with the tick step, that the settings ask for.
QString inequalityAxisFault(const ReadAxis& axis, int numbersRange, bool positiveOnly, bool large);

} // namespace zvtest
