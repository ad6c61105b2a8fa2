#pragma once

#include <QtCore/QString>
#include <QtCore/QtGlobal>

#include <vector>

class CString;
class MExpQuestion;
class MExpression;
class MLabel;
class MMathList;
class MShape;

// The steps the topics with fraction side lengths (rectangles, triangles, prisms) share beyond
// the three operations on MRectanglesFractionSidesGenerator: exact values, the number texts of
// the "Fractions" setting, the figures' labels and area caption, the red worked solution and
// the wrong measures of multiple choice.

// The width of an answer, a caption and a line of worked solution, in twips.
constexpr int kFractionSideTextWidth = 8640;
// Red, packed 0xBBGGRR, for what belongs to the answer.
constexpr int kFractionSideRed = 255;

// An exact measure: numerator over a positive denominator, in lowest terms.
struct FractionSideMeasure
{
    qint64 n = 0;
    qint64 d = 1;
};

// The draw of MRectanglesFractionSidesGenerator::randomSideLength, exact: a denominator of
// 2..largest, a numerator of 1..d - 1 and a whole part of 1..largest, drawn in that order.
FractionSideMeasure randomFractionSideMeasure(int largest);

// a × b in lowest terms.
FractionSideMeasure fractionSideProduct(const FractionSideMeasure& a, const FractionSideMeasure& b);
// Whether an area or volume is of the kind the settings ask for: kind 0 a whole number, 1 a
// number that is not whole with an improper numerator below 100.
bool fractionSideMeasureOfKind(const FractionSideMeasure& m, int kind);
// Whether a length and a width make a base that is neither too long nor nearly square: the
// ratio length / width must lie from 1/4 to 4 and not strictly between 0.7 and 1.3 (compared
// exactly). A kept pair is put longer side first, so that its ratio lies from 1.3 to 4.
bool keepFractionSidePair(FractionSideMeasure& length, FractionSideMeasure& width);

// numerator / denominator in lowest terms: a whole number or a fraction (denominator > 0).
MExpression fractionSideValue(qint64 numerator, qint64 denominator);
// The value as a fraction in lowest terms with a positive denominator (1 for a whole number);
// false for anything that is not a constant rational number.
bool fractionSideParts(const MExpression& value, qint64& numerator, qint64& denominator);

// The number text by the "Fractions" setting: 0 mixed numbers (7/2 as 3 1/2), 1 improper
// fractions; the worked solutions pass 1 whatever the setting says.
CString fractionStyleText(const MExpression& value, int fractions);
// A marked-up text set at the answer width.
MMathList fractionSideTextList(const CString& text);

// A given measure: the value and the unit in 9 points, in that colour; with fractions 0 an
// improper fraction shows as a mixed number.
MLabel fractionMeasureLabel(const MExpression& value, const CString& unit, int fractions, int color);

// A caption centred 100 twips below the figure, as part of it (so it takes part in the
// figure's collision test).
void addFractionSideCaption(MShape& figure, const CString& text);
// "Area = <area> <unit>²" as that caption.
void addAreaCaption(MShape& figure, const MExpression& area, const CString& unit, int fractions);

// The worked solution shown wherever answers are: the lines in red as the answer figure, an
// empty work figure, and the answer text printed as well.
void attachWorkedSolution(MExpQuestion& question, const MMathList& work);

// A wrong value for a multiple-choice question: answer + k/D, D the answer's denominator (1
// when whole), drawn again while it is at most 1/2. k is one of eleven steps from -lowestStep
// up, the sixth left out: the area topics take lowestStep 6 (-6..4 but never -1; 0 gives the
// answer back, which the framework refuses), the prisms 5 (-5..5 but never 0). A value is
// kept when it is above 1/2 and, for an answer that is not whole, not whole either, so that
// every choice is written in the answer's form; after the kit's draw cap the value is the
// first of answer + 1/D, + 2/D, ... that is not whole.
MExpression wrongFractionMeasure(const MExpression& answer, int lowestStep = 6);
// Whether a wrong measure, written as mixed numbers, leaves the answer alone in its form where
// a value in it was within reach: the answer below 1 (a fraction) and the wrong one above (a
// mixed number), or the other way round, while a step of wrongFractionMeasure gives another
// value on the answer's side of 1. False for a whole answer, whose wrong values are whole.
bool wrongFractionMeasureCrossesOne(const MExpression& answer, const MExpression& wrong, int lowestStep = 6);
// Whether a drawn wrong measure is new to the question whose choices show the values in
// `shown` (the answer's first); a new one is added. Equal values write equal choices, which
// the question refuses, so a repeat is told from the value before its text is laid out: a
// question with few values near its answer draws many.
bool offerWrongFractionMeasure(std::vector<MExpression>& shown, const MExpression& wrong);

// The setting that lets an area topic with fraction side lengths make more distinct questions,
// in words that finish "To generate more questions, ...": a larger "Size of numbers" while the
// slider has one (numRange below 6), else fractions for two whole sides (sides 0) in the group
// titled sidesTitle; empty when neither is left.
QString fractionSideWiderChoice(int numRange, int sides, const QString& sidesTitle);
