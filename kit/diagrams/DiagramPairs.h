#pragma once

class CString;
class MExpression;
class MMathList;
class MLabel;
class MShape;

// The question figure and answer figure of one representation under the options' "Provide"
// setting: 0 "Nothing" (a blank or empty question, the whole representation as answer),
// 1 "Work area to be completed" (the frame as question, the values that complete it as
// answer), 2 "Full representation" (the whole representation as question). The answer
// figure is drawn in the answer colour.
//
// Every builder writes new figures that the caller owns into question and answer; a figure
// the mode does not produce leaves its result unchanged, so callers start both at null. A
// provide mode without a pair produces no figures.
//
// The pairs of the percent grid (makePercentGridDiagrams) and of the grouped fraction tape
// (makeFractionTapeDiagrams) are declared beside their diagrams, in MPercentGrid.h and
// MGroupedTapeDiagram.h, since those diagrams colour their own answer parts.
enum ProvideMode : int
{
    ProvideNothing = 0,
    ProvideWorkArea = 1,
    ProvideFullRepresentation = 2,
    // Ratio tables only: the first column and one value of the second given.
    ProvideTableFirstColumn = 3
};

// Box counts come from topCount and bottomCount when both are integer constants, else both
// are 0; the groups are alternateGroups when useAlternateGroups is 1.
void makeBatchDiagrams(int useAlternateGroups, int provide, int alternateGroups, int groups,
    const MExpression& topCount, const MExpression& bottomCount, const CString& itemA, const CString& itemB,
    MShape*& question, MShape*& answer);
// x ÷ y (order 0 or 2) or y ÷ x, to the nearest 1/1000; the units are not drawn.
void makeDecimalDivisionDiagrams(int provide, int order, const MExpression& x, const MExpression& y,
    const CString& unitX, const CString& unitY, MShape*& question, MShape*& answer);
void makeFractionProductDiagrams(int provide, const MExpression& firstNumerator, const MExpression& firstDenominator,
    const MExpression& secondNumerator, const MExpression& secondDenominator, bool middleDot, double decimalValue,
    MShape*& question, MShape*& answer);
void makeUnitConversionDiagrams(int provide, const MExpression& cValue, const MExpression& bValue,
    const MExpression& aValue, const MExpression& dValue, const CString& cUnit, const CString& bUnit,
    const CString& aUnit, const CString& dUnit, const CString& relation, MShape*& question, MShape*& answer);
void makeEquivalentFractionDiagrams(int provide, const MExpression& aValue, const MExpression& cValue,
    const MExpression& eValue, const MExpression& fValue, const CString& aUnit, const CString& cUnit,
    const CString& eUnit, const CString& fUnit, const MExpression& factor, bool multiply, const CString& relation,
    MShape*& question, MShape*& answer);
// Lines of max(a, b) steps, 2.5 inches long; ticks a and b ringed on request.
void makeDoubleNumberLineDiagrams(int provide, int a, int b, const MExpression& topValue,
    const MExpression& bottomValue, const CString& topTitle, const CString& bottomTitle, bool topMoney,
    bool bottomPercent, bool largeRings, bool ringA, bool ringB, MShape*& question, MShape*& answer);
// The same 6 inches long; under provide 1 the work area (0, 1 or 2) picks what the question shows.
void makeFractionDoubleNumberLineDiagrams(int provide, int a, int b, const MExpression& topValue,
    const MExpression& bottomValue, const CString& topTitle, const CString& bottomTitle, bool topMoney,
    bool bottomPercent, bool largeRings, bool ringA, bool ringB, int workArea, MShape*& question, MShape*& answer);
void makeNumberLineDiagrams(int provide, int intervals, const MExpression& step, const MExpression& jump,
    const CString& title, int labelKind, double lengthInches, MShape*& question, MShape*& answer);
// Planes "Work Graph" (question) and "Answer Graph" (answer) with the multiples of the ratio.
void makeRatioGraphDiagrams(int provide, bool small, const MExpression& x1, const MExpression& y1,
    const MExpression& x2, const MExpression& y2, const MExpression& ratioX, const MExpression& ratioY,
    const CString& xTitle, const CString& yTitle, MShape*& question, MShape*& answer);
// Adds a label to an answer figure, which owns it from then on. An answer said by a sentence of
// its own that stands alone (a table's values filled in) would not say the label: it is said
// after that sentence.
void addAnswerLabel(MShape& answer, MLabel* label);
// A two-column table of the multiples of a : b with max(givenRow, minimumRows) value rows
// (held to kMaxRatioTableRows); provide 3 is accepted as well.
void makeRatioTableDiagrams(int provide, int givenRow, int minimumRows, const MExpression& a, const MExpression& b,
    const CString& titleA, const CString& titleB, MShape*& question, MShape*& answer);
void makeRatioTapeDiagrams(bool percentTape, bool fixedWidth, bool oneBoxBracket, bool hundredBracket,
    int useAlternateLabels, int provide, const MMathList& alternateLabels, const MMathList& boxLabels,
    const MExpression& countA, const MExpression& countB, const CString& itemA, const CString& itemB,
    MShape*& question, MShape*& answer);
// Two unit-conversion steps, the second 1000 twips below the first; provide 0, 1 or 2 only.
void makeTwoStepConversionDiagrams(int provide, const MExpression& cValue1, const MExpression& bValue1,
    const MExpression& aValue1, const MExpression& dValue1, const CString& cUnit1, const CString& bUnit1,
    const CString& aUnit1, const CString& dUnit1, const MExpression& cValue2, const MExpression& bValue2,
    const MExpression& aValue2, const MExpression& dValue2, const CString& cUnit2, const CString& bUnit2,
    const CString& aUnit2, const CString& dUnit2, const CString& relation1, const CString& relation2,
    MShape*& question, MShape*& answer);
// a/c to e/f by the factor n/m in two steps, dividing by m and then multiplying by n, the
// second 2000 twips right of the first. Provide 0, 1 or 2 and a factor that is an integer or
// a fraction with a denominator other than 0; anything else produces no figures.
void makeTwoStepEquivalentFractionDiagrams(int provide, const MExpression& aValue, const MExpression& cValue,
    const MExpression& eValue, const MExpression& fValue, const CString& aUnit, const CString& cUnit,
    const CString& eUnit, const CString& fUnit, const MExpression& factor, const CString& relation,
    MShape*& question, MShape*& answer);

constexpr int kMaxRatioTableRows = 100;
