#pragma once

class CString;
class MExpression;
class MShape;

// Two ratios to compare and the worked comparison drawn as a question figure and an answer
// figure under the provide modes of the diagram pairs (0 nothing, 1 work area, 2 full).
// The answer figure is drawn in the answer colour; both figures are new and owned by the
// caller, and a mode a member does not draw leaves them unchanged.

// Which ratio is greater.
enum RatioRelation : int
{
    SecondRatioGreater = 0,
    RatiosEquivalent = 1,
    FirstRatioGreater = 2
};

// The options' "To find identical term" group.
enum RatioComplexity : int
{
    RatioNoWork = 0,
    RatioMultiplyOne = 1,
    RatioMultiplyBoth = 2,
    RatioDivideOne = 3,
    RatioDivideBoth = 4,
    RatioDivideThenMultiply = 5,
    RatioMultiplyConsequents = 6
};

// Draws base ratios p1:q1 and p2:q2 and their multiples a1:b1 and a2:b2 for the relation and
// complexity; k1 and k2 are the multipliers the drawings show. False, the results untouched,
// when the draw cap is reached without an accepted pair.
bool chooseComparedRatios(int relation, MExpression& a1, MExpression& b1, MExpression& a2, MExpression& b2,
    MExpression& p1, MExpression& q1, MExpression& p2, MExpression& q2, int& k1, int& k2, int complexity);

// Double number lines of p1:q1 over k1 steps and p2:q2 over k2 steps, with the ticks of
// equal terms ringed; the second line 1400 twips below the first.
void makeDoubleNumberLineComparison(int provide, int k1, int k2, const CString& topTitle1,
    const CString& bottomTitle1, const CString& topTitle2, const CString& bottomTitle2, const MExpression& p1,
    const MExpression& q1, const MExpression& p2, const MExpression& q2, MShape*& question, MShape*& answer);
// Two ratio tables side by side, of k1 and k2 multiples.
void makeTableComparison(int provide, int k1, int k2, const CString& topTitle1, const CString& bottomTitle1,
    const CString& topTitle2, const CString& bottomTitle2, const MExpression& p1, const MExpression& q1,
    const MExpression& p2, const MExpression& q2, MShape*& question, MShape*& answer);
// Long titles ("Kristin's tablespoons of orange-flavor powder") can make the two tables wider
// than a numbered question's room on a page of the width; then the second table, its question
// and answer parts together, goes below the first instead of past the page's edge.
void stackTableComparisonToFit(MShape* question, MShape* answer, int pageWidth);
// Both ratios' multiples and lines on one plane ("Work Graph" / "Answer Graph").
void makeGraphComparison(int provide, int k1, int k2, const CString& name1, const CString& name2,
    const CString& xTitle, const CString& yTitle, const MExpression& p1, const MExpression& q1,
    const MExpression& p2, const MExpression& q2, MShape*& question, MShape*& answer);
// One line of work each. The six texts after the names are not drawn. The LCM method needs
// integer second terms other than 0; with other terms it draws nothing.
void makeCommonDenominatorComparison(int provide, const CString& name1, const CString& name2, const CString& text1,
    const CString& text2, const CString& text3, const CString& text4, const CString& text5, const CString& text6,
    const MExpression& a1, const MExpression& b1, const MExpression& a2, const MExpression& b2,
    MShape*& question, MShape*& answer);
void makeLcmComparison(int provide, const CString& name1, const CString& name2, const CString& text1,
    const CString& text2, const CString& text3, const CString& text4, const CString& text5, const CString& text6,
    const MExpression& a1, const MExpression& b1, const MExpression& a2, const MExpression& b2,
    MShape*& question, MShape*& answer);
void makeDecimalDivisionComparison(int provide, const CString& name1, const CString& name2, const CString& text1,
    const CString& text2, const CString& text3, const CString& text4, const CString& text5, const CString& text6,
    const MExpression& a1, const MExpression& b1, const MExpression& a2, const MExpression& b2,
    MShape*& question, MShape*& answer);
