/*
 * Draws random pairs of ratios to compare and builds question and answer figures for several ways
 * of comparing them. chooseComparedRatios supplies the reduced terms p and q, the shown terms a
 * and b, and k1 and k2, the number of multiples that the number lines, tables and graphs run
 * through. The text methods work from the shown terms instead. In the figure makers, provide
 * decides where the work goes: 0 and 1 put it in the answer, 2 in the question, and with 1 the
 * lines, tables and graphs leave a partial figure in the question.
 */
#include "kit/ratios/RatioComparisons.h"

#include "core/drawing/MPoint.h"
#include "core/model/CString.h"
#include "core/util/IntegerUtils.h"
#include "core/util/RandomHelpers.h"
#include "core/util/TextUtils.h"
#include "figures/MDoubleNumberLine.h"
#include "figures/MLabel.h"
#include "figures/MShape.h"
#include "graphs/GeometryNotation.h"
#include "graphs/MGeometryGraph.h"
#include "graphs/MMathList.h"
#include "kit/diagrams/DiagramPairs.h"
#include "kit/ratios/RatioDiagrams.h"
#include "kit/values/DrawLimit.h"
#include "kit/words/NumberTexts.h"
#include "math/numbers/MNumber.h"
#include "math/objects/MMathObject.h"
#include "math/tree/MExpression.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kComparisonAnswerColour = 255;
constexpr int kComparisonBlue = 0xFF0000;
// The pair search of complexities 1 and 2 looks at multipliers below this.
constexpr int kComparisonSearchLimit = 20;

// Two reduced ratios p:q with the multipliers m that turn them into the shown ones: 3:5 with m = 2
// is shown as 6:10. k is how many multiples of the reduced ratio the figures need, which is not
// the same as m for the complexities that multiply.
struct ComparisonDraw
{
    int p1 = 0, q1 = 0, p2 = 0, q2 = 0;
    int m1 = 1, m2 = 1;
    int k1 = 1, k2 = 1;
};

int comparisonOtherMultiplier(int first)
{
    // Starting from an equal value makes the loop draw at least once. For a first multiplier from
    // 2 to 4 the result lies in that range too and differs from it.
    int second = first;
    for (int draw = 0; draw < kMaxKitDraws && second == first; ++draw)
        second = randomInt(2, 4);
    // The cap is never the way out in practice; a fixed other value keeps the two apart.
    return second == first ? (first == 2 ? 3 : 2) : second;
}

// One multiplier in [2, 4] on a random side, the other 1.
void comparisonMultiplyOneSide(int& m1, int& m2)
{
    if (randomChance(50)) {
        m1 = randomInt(2, 4);
        m2 = 1;
    } else {
        m1 = 1;
        m2 = randomInt(2, 4);
    }
}

// The smallest i + j with P1 i = P2 j or Q1 i = Q2 j for i, j below the search limit; 20
// and 20 when there is none.
void comparisonSmallestMatch(const ComparisonDraw& d, int& k1, int& k2)
{
    k1 = k2 = kComparisonSearchLimit;
    // Starts above the largest sum the loops can reach, 19 + 19 = 38, so the first match is taken.
    // The strict comparison then keeps the earlier match on a tie, the one with the smaller i.
    int best = 2 * kComparisonSearchLimit + 1;
    for (int i = 1; i < kComparisonSearchLimit; ++i)
        for (int j = 1; j < kComparisonSearchLimit; ++j)
            if ((d.p1 * i == d.p2 * j || d.q1 * i == d.q2 * j) && i + j < best) {
                best = i + j;
                k1 = i;
                k2 = j;
            }
}

// Whether the multiples up to m1 and m2 share a term at an edge (i or j is 1) or inside.
void comparisonMatchKinds(const ComparisonDraw& d, bool& edge, bool& inner)
{
    edge = inner = false;
    for (int i = 1; i <= d.m1; ++i)
        for (int j = 1; j <= d.m2; ++j) {
            if (d.p1 * i != d.p2 * j && d.q1 * i != d.q2 * j)
                continue;
            // A match at the last multiple, i = m1 or j = m2, with neither of them 1, sets no
            // flag. For an inner match both multipliers must therefore be at least 3.
            if (i == 1 || j == 1)
                edge = true;
            else if (i != d.m1 && j != d.m2)
                inner = true;
        }
}

// Tests whether the pair suits the complexity and sets k1 and k2 on the way, even for some pairs
// it rejects, so they count just after a true result. shareTerm looks at the shown terms, the
// other tests at the reduced ones.
bool comparisonAcceptedByComplexity(ComparisonDraw& d, int complexity)
{
    const bool shareTerm = d.m1 * d.p1 == d.m2 * d.p2 || d.m1 * d.q1 == d.m2 * d.q2;
    switch (complexity) {
    case RatioNoWork:
        d.k1 = d.k2 = 1;
        return shareTerm;
    case RatioMultiplyOne:
    case RatioMultiplyBoth: {
        if (shareTerm)
            return false;
        comparisonSmallestMatch(d, d.k1, d.k2);
        const bool oneIsOne = d.k1 == 1 || d.k2 == 1;
        if ((complexity == RatioMultiplyOne) != oneIsOne)
            return false;
        // 2:3 with 3:5 meets at 6 for 3 and 2, sum 5, and passes as RatioMultiplyBoth; 2:5 with
        // 6:7 meets at 6 for 3 and 1, sum 4, and passes as RatioMultiplyOne. A search without a
        // match sums to 40 and fails here.
        return d.k1 + d.k2 >= 4 && d.k1 + d.k2 <= 7;
    }
    case RatioDivideOne:
    case RatioDivideBoth:
        d.k1 = d.m1;
        d.k2 = d.m2;
        // The reduced ratios share a term that the shown ones hide: 2:3 beside 2:5 shown as 6:15
        // has the common 2 just after dividing by 3.
        return !shareTerm && (d.p1 == d.p2 || d.q1 == d.q2);
    case RatioDivideThenMultiply:
    case RatioMultiplyConsequents: {
        d.k1 = d.m1;
        d.k2 = d.m2;
        if (shareTerm)
            return false;
        bool edge = false, inner = false;
        comparisonMatchKinds(d, edge, inner);
        // 3:5 shown as 9:15 and 2:3 shown as 8:12 meet at 6, the second multiple of 3 and the
        // third of 2, which is an inner match. For RatioMultiplyConsequents both multipliers are
        // 1, so the missing shared term already settles it.
        return complexity == RatioDivideThenMultiply ? !edge && inner : !edge && !inner;
    }
    default:
        d.k1 = d.m1;
        d.k2 = d.m2;
        return true;
    }
}

// The greater ratio over the smaller lies from 1.01 to 1.5, bounds included. Compared on
// integers: in doubles 9:7 over 6:7 comes out a shade above 1.5 and was never drawn.
bool comparisonAcceptedByRelation(const ComparisonDraw& d, int relation)
{
    if (relation != SecondRatioGreater && relation != FirstRatioGreater)
        return true;
    const bool secondGreater = relation == SecondRatioGreater;
    // greater / smaller = (pg / qg) / (ps / qs) = num / den; the multipliers cancel.
    const qint64 num = secondGreater ? qint64(d.p2) * d.q1 : qint64(d.p1) * d.q2;
    const qint64 den = secondGreater ? qint64(d.q2) * d.p1 : qint64(d.q1) * d.p2;
    // For 9:7 as the greater ratio over 6:7, num is 63 and den 42, so the upper test compares 126
    // with 126 and passes. The 64-bit products leave room for the factors 100 and 101.
    return den > 0 && 100 * num >= 101 * den && 2 * num <= 3 * den;
}

// Uses one reduced ratio for both sides, so the multipliers alone tell them apart: 3:5 with 2 and
// 3 is shown as 6:10 and 9:15. RatioNoWork leaves both at 1 and shows the same ratio twice.
bool comparisonDrawEquivalent(ComparisonDraw& d, int complexity)
{
    if (!pickCoprimePair(d.p1, d.q1, complexity == RatioMultiplyConsequents))
        return false;
    d.p2 = d.p1;
    d.q2 = d.q1;
    switch (complexity) {
    case RatioNoWork:
        d.m1 = d.m2 = 1;
        break;
    case RatioMultiplyOne:
    case RatioDivideOne:
        comparisonMultiplyOneSide(d.m1, d.m2);
        break;
    case RatioMultiplyConsequents:
        d.m1 = randomChance(50) ? 2 : 1;
        // Makes the pair 1 and 2 in either order.
        d.m2 = 3 - d.m1;
        break;
    default:
        d.m1 = randomInt(2, 4);
        d.m2 = comparisonOtherMultiplier(d.m1);
        break;
    }
    d.k1 = d.m1;
    d.k2 = d.m2;
    return true;
}

// Draws two independent ratios until one attempt passes both tests. Failed picks use up attempts
// as well, and after kMaxKitDraws the caller gets false. For the multiplying complexities the
// multipliers stay 1, because k1 and k2 come from the search for a common term.
bool comparisonDrawDifferent(ComparisonDraw& d, int relation, int complexity)
{
    const bool large = complexity == RatioMultiplyConsequents;
    for (int draw = 0; draw < kMaxKitDraws; ++draw) {
        if (!pickCoprimePair(d.p1, d.q1, large) || !pickCoprimePair(d.p2, d.q2, large))
            continue;
        d.m1 = d.m2 = 1;
        if (complexity == RatioDivideOne) {
            comparisonMultiplyOneSide(d.m1, d.m2);
        } else if (complexity == RatioDivideBoth || complexity == RatioDivideThenMultiply) {
            d.m1 = randomInt(2, 4);
            d.m2 = comparisonOtherMultiplier(d.m1);
        }
        if (comparisonAcceptedByComplexity(d, complexity) && comparisonAcceptedByRelation(d, relation))
            return true;
    }
    return false;
}

MExpression comparisonInt(int value)
{
    return MExpression(MNumber(value));
}

MExpression comparisonTidyProduct(const MExpression& a, const MExpression& b)
{
    MExpression product;
    // The result goes into the middle argument, as it does in makeQuotient.
    MExpression::makeProduct(a, product, b);
    product.transform(606, nullptr);
    return product;
}

MExpression comparisonFraction(const MExpression& top, const MExpression& bottom)
{
    MExpression quotient;
    MExpression::makeQuotient(top, quotient, bottom);
    return quotient;
}

// (a m) / (b m), each product tidied, not reduced.
MExpression comparisonScaledFraction(const MExpression& a, const MExpression& b, const MExpression& m)
{
    return comparisonFraction(comparisonTidyProduct(a, m), comparisonTidyProduct(b, m));
}

void comparisonAppendText(MMathList& list, const CString& text)
{
    list.append(MMathObject(text));
}

// Writes the name and then a/b times m/m and its result, for example 2/3 times 5/5 = 10/15. The
// last fraction is left unreduced so that its denominator can be compared.
void comparisonAppendScaling(MMathList& list, const CString& name, const MExpression& a, const MExpression& b,
    const MExpression& m)
{
    comparisonAppendText(list, name + ":  ");
    list.append(MMathObject(comparisonFraction(a, b)));
    comparisonAppendText(list, CString("  \xC3\x97  "));
    list.append(MMathObject(comparisonFraction(m, m)));
    comparisonAppendText(list, CString("  =  "));
    list.append(MMathObject(comparisonScaledFraction(a, b, m)));
}

// The line of work as one centred label, in the answer for provide 0 and 1, in the question
// for provide 2.
void comparisonPlaceLine(int provide, const MMathList& line, MShape*& question, MShape*& answer)
{
    // Both shapes are created whatever provide is, so the caller gets an empty one for the side
    // without work. The label goes to one of them, or is deleted when provide is out of range.
    question = new MShape();
    answer = new MShape();
    auto* label = new MLabel(line, MPoint(0, 0), MLabel::AnchorCentreX | MLabel::AnchorCentreY, CString());
    if (provide == 0 || provide == 1)
        answer->addElement(label);
    else if (provide == 2)
        question->addElement(label);
    else
        delete label;
    MShape::setColorRecursive(answer, kComparisonAnswerColour, nullptr, 1);
}

bool comparisonProvideParts(int provide, int& questionPart, int& answerPart)
{
    // The two numbers of a row have no bit in common and add up to 31, as with 3 and 28.
    static constexpr int kParts[3][2] = { { 0, 31 }, { 3, 28 }, { 31, 0 } };
    if (provide < 0 || provide > 2)
        return false;
    questionPart = kParts[provide][0];
    answerPart = kParts[provide][1];
    return true;
}

// The larger of the two products' whole part + 1 (1 without values).
int comparisonGraphLimit(const MExpression& a, const MExpression& b)
{
    double u = 0, v = 0;
    if (!a.evaluate(u, 0, 0.0) || !std::isfinite(u))
        u = 0;
    if (!b.evaluate(v, 0, 0.0) || !std::isfinite(v))
        v = 0;
    // The added 1 carries the axis past the largest product: 12 gives 13. The clamp comes before
    // the conversion, which is undefined for a double outside the range of int; negative values
    // end up as 1.
    return int(std::clamp(std::trunc(std::max(u, v)), 0.0, 1.0e6)) + 1;
}

// Room a figure under a numbered question leaves for the number before it, and the gap
// between two tables set one below the other, in twips.
constexpr int kComparisonNumberIndent = 360;
constexpr int kComparisonTableGap = 300;

// Grows the bounds by the element's, when it has any.
void comparisonAddBounds(const MGeometryElement* element, bool& any, int& left, int& right, int& bottom, int& top)
{
    int l = 0, r = 0, b = 0, t = 0;
    if (!element || !element->getBounds(MIntPoint(0, 0), l, r, b, t, 0))
        return;
    // The first bounds replace the starting zeros instead of being compared with them; otherwise a
    // figure from 300 to 500 would count as starting at 0.
    left = any ? std::min(left, l) : l;
    right = any ? std::max(right, r) : r;
    bottom = any ? std::min(bottom, b) : b;
    top = any ? std::max(top, t) : t;
    any = true;
}

} // namespace

// The outputs are written just on success, so after false they keep what the caller had in them.
// The shown terms are the reduced ones times the multipliers and are not reduced again.
bool chooseComparedRatios(int relation, MExpression& a1, MExpression& b1, MExpression& a2, MExpression& b2,
    MExpression& p1, MExpression& q1, MExpression& p2, MExpression& q2, int& k1, int& k2, int complexity)
{
    ComparisonDraw d;
    const bool found = relation == RatiosEquivalent ? comparisonDrawEquivalent(d, complexity)
                                                     : comparisonDrawDifferent(d, relation, complexity);
    if (!found)
        return false;
    p1 = comparisonInt(d.p1);
    q1 = comparisonInt(d.q1);
    p2 = comparisonInt(d.p2);
    q2 = comparisonInt(d.q2);
    a1 = comparisonInt(d.m1 * d.p1);
    b1 = comparisonInt(d.m1 * d.q1);
    a2 = comparisonInt(d.m2 * d.p2);
    b2 = comparisonInt(d.m2 * d.q2);
    k1 = d.k1;
    k2 = d.k2;
    return true;
}

void makeDoubleNumberLineComparison(int provide, int k1, int k2, const CString& topTitle1,
    const CString& bottomTitle1, const CString& topTitle2, const CString& bottomTitle2, const MExpression& p1,
    const MExpression& q1, const MExpression& p2, const MExpression& q2, MShape*& question, MShape*& answer)
{
    int questionPart = 0, answerPart = 0;
    if (!comparisonProvideParts(provide, questionPart, answerPart))
        return;
    MDoubleNumberLine line1(topTitle1, bottomTitle1, p1, q1, k1, 2.5);
    MDoubleNumberLine line2(topTitle2, bottomTitle2, p2, q2, k2, 2.5);
    // Rings beyond the markable ticks are ignored by the lines; so is the search beyond.
    const int last1 = std::min(k1, MDoubleNumberLine::kMarkablePositions - 1);
    const int last2 = std::min(k2, MDoubleNumberLine::kMarkablePositions - 1);
    for (int i = 1; i <= last1; ++i)
        for (int j = 1; j <= last2; ++j) {
            // Positions are marked where the top terms or the bottom terms agree. With p1 = 2 and
            // p2 = 3, the third tick of the first line and the second of the other both stand at
            // 6. The marks must be set before pairOfLines runs, since it builds both figures from
            // these two lines.
            const bool same = MExpression::isEqual(comparisonTidyProduct(comparisonInt(i), p1),
                                  comparisonTidyProduct(comparisonInt(j), p2))
                || MExpression::isEqual(
                    comparisonTidyProduct(comparisonInt(i), q1), comparisonTidyProduct(comparisonInt(j), q2));
            if (same) {
                line1.markPosition(i);
                line2.markPosition(j);
            }
        }
    const auto pairOfLines = [&](int part, bool answerColour) {
        auto* figure = new MShape();
        figure->addElement(line1.build(part, answerColour));
        MShape* second = line2.build(part, answerColour);
        second->translate(0, -1400);
        figure->addElement(second);
        return figure;
    };
    question = pairOfLines(questionPart, false);
    answer = pairOfLines(answerPart, true);
    MShape::setColorRecursive(answer, kComparisonAnswerColour, nullptr, 1);
}

// With provide 0 the filled tables go to the answer, with 2 to the question. With 1 the tables
// stay in the question and their values are taken out into the answer. An out-of-range provide
// leaves question and answer as they were.
void makeTableComparison(int provide, int k1, int k2, const CString& topTitle1, const CString& bottomTitle1,
    const CString& topTitle2, const CString& bottomTitle2, const MExpression& p1, const MExpression& q1,
    const MExpression& p2, const MExpression& q2, MShape*& question, MShape*& answer)
{
    if (provide < 0 || provide > 2)
        return;
    const int rows1 = std::clamp(k1, 0, kMaxRatioTableRows) + 1;
    const int rows2 = std::clamp(k2, 0, kMaxRatioTableRows) + 1;
    MShape* table1 = makeRatioTableShape(rows1, p1, q1, topTitle1, bottomTitle1);
    MShape* table2 = makeRatioTableShape(rows2, p2, q2, topTitle2, bottomTitle2);
    MShape *question1 = nullptr, *question2 = nullptr, *answer1 = nullptr, *answer2 = nullptr;
    if (provide == 0) {
        question1 = new MShape();
        question2 = new MShape();
        answer1 = table1;
        answer2 = table2;
    } else {
        question1 = table1;
        question2 = table2;
        if (provide == 1) {
            answer1 = takeRatioTableValues(*table1);
            answer2 = takeRatioTableValues(*table2);
            question1->descriptionText = ratioTableDescription(topTitle1, bottomTitle1, rows1);
            answer1->descriptionText = ratioTableAnswerDescription(topTitle1, bottomTitle1, p1, q1, rows1);
            question2->descriptionText = ratioTableDescription(topTitle2, bottomTitle2, rows2);
            answer2->descriptionText = ratioTableAnswerDescription(topTitle2, bottomTitle2, p2, q2, rows2);
        } else {
            answer1 = new MShape();
            answer2 = new MShape();
        }
    }
    // One shift serves both figures, so that the values in the answer stay lined up with the
    // second table in the question. It follows the wider of the two first parts and adds a gap of
    // 200.
    const int shift = std::max(question1->size().cx, answer1->size().cx) + 200;
    question2->translate(shift, 0);
    answer2->translate(shift, 0);
    question = new MShape();
    question->addElement(question1);
    question->addElement(question2);
    answer = new MShape();
    answer->addElement(answer1);
    answer->addElement(answer2);
    MShape::setColorRecursive(answer, kComparisonAnswerColour, nullptr, 1);
}

// Sets the second table below the first when the pair is too wide for the page. It expects the
// two-element figures of makeTableComparison and leaves anything else alone.
void stackTableComparisonToFit(MShape* question, MShape* answer, int pageWidth)
{
    const auto isPair = [](const MShape* figure) { return figure && figure->elementAt(1) && !figure->elementAt(2); };
    if (!isPair(question) || !isPair(answer))
        return;
    bool any = false;
    int left = 0, right = 0, bottom = 0, top = 0;
    // Question and answer are measured together, because the values in one must keep their place
    // over the tables in the other.
    for (const MShape* figure : { question, answer })
        comparisonAddBounds(figure, any, left, right, bottom, top);
    if (!any || right - left + kComparisonNumberIndent <= pageWidth)
        return;
    bool anyFirst = false, anySecond = false;
    int left1 = 0, right1 = 0, bottom1 = 0, top1 = 0, left2 = 0, right2 = 0, bottom2 = 0, top2 = 0;
    for (const MShape* figure : { question, answer }) {
        comparisonAddBounds(figure->elementAt(0), anyFirst, left1, right1, bottom1, top1);
        comparisonAddBounds(figure->elementAt(1), anySecond, left2, right2, bottom2, top2);
    }
    if (!anyFirst || !anySecond)
        return;
    // Lines up the left edges and leaves the gap under the first table. With left edges 0 and
    // 4000, bottom1 = -1500 and top2 = 0, the move is -4000 across and -1800 down. Calling this
    // again would give a move of 0.
    for (MShape* figure : { question, answer })
        figure->elementAt(1)->translate(left1 - left2, bottom1 - kComparisonTableGap - top2);
}

// Both graphs get the same ranges and size, so points in the answer fall in the right spot on the
// question's axes. With provide 1 the titles go on the question and the plot on the answer;
// otherwise both go on the same graph.
void makeGraphComparison(int provide, int k1, int k2, const CString& name1, const CString& name2,
    const CString& xTitle, const CString& yTitle, const MExpression& p1, const MExpression& q1,
    const MExpression& p2, const MExpression& q2, MShape*& question, MShape*& answer)
{
    if (provide < 0 || provide > 2)
        return;
    const int xMax = comparisonGraphLimit(
        comparisonTidyProduct(comparisonInt(k1), p1), comparisonTidyProduct(comparisonInt(k2), p2));
    const int yMax = comparisonGraphLimit(
        comparisonTidyProduct(comparisonInt(k1), q1), comparisonTidyProduct(comparisonInt(k2), q2));
    auto* work = new MGeometryGraph(0, xMax, 0, yMax, 2880, 2880, CString("Work Graph"));
    auto* answerGraph = new MGeometryGraph(0, xMax, 0, yMax, 2880, 2880, CString("Answer Graph"));
    addRatioGraphTitles(provide == 0 ? *answerGraph : *work, xTitle, yTitle);
    if (provide == 2)
        plotRatioComparison(*work, p1, q1, p2, q2, k1, k2, name1, name2, kComparisonBlue);
    else
        plotRatioComparison(*answerGraph, p1, q1, p2, q2, k1, k2, name1, name2, kComparisonAnswerColour);
    // Runs after the titles and the plot are added, so with provide 0 the titles take the answer
    // colour too.
    MShape::setColorRecursive(answerGraph, kComparisonAnswerColour, nullptr, 1);
    question = work;
    answer = answerGraph;
}

void makeCommonDenominatorComparison(int provide, const CString& name1, const CString& name2, const CString&,
    const CString&, const CString&, const CString&, const CString&, const CString&, const MExpression& a1,
    const MExpression& b1, const MExpression& a2, const MExpression& b2, MShape*& question, MShape*& answer)
{
    MMathList line;
    // Each fraction is scaled by the other's denominator: 2/3 and 3/5 become 10/15 and 9/15. The
    // product need not be the smallest common denominator, as 5/6 and 3/4 become 20/24 and 18/24.
    comparisonAppendScaling(line, name1, a1, b1, b2);
    comparisonAppendText(line, CString("     "));
    comparisonAppendScaling(line, name2, a2, b2, b1);
    comparisonPlaceLine(provide, line, question, answer);
}

void makeLcmComparison(int provide, const CString& name1, const CString& name2, const CString&, const CString&,
    const CString&, const CString&, const CString&, const CString&, const MExpression& a1, const MExpression& b1,
    const MExpression& a2, const MExpression& b2, MShape*& question, MShape*& answer)
{
    int bottom1 = 0, bottom2 = 0;
    // Denominators must be whole numbers other than 0, as they are divided into the multiple
    // below. If not, question and answer are left untouched, so the caller should set them
    // beforehand.
    if (!b1.asInteger(bottom1) || !b2.asInteger(bottom2) || bottom1 == 0 || bottom2 == 0)
        return;
    const int multiple = lcm(bottom1, bottom2);
    if (multiple <= 0)
        return;
    MMathList line;
    comparisonAppendText(line, formatString("LCM of %d and %d is %d", bottom1, bottom2, multiple));
    comparisonAppendText(line, CString("     "));
    // For 5/6 and 3/4 the multiple is 12, so the factors are 2 and 3 and the results 10/12 and
    // 9/12.
    comparisonAppendScaling(line, name1, a1, b1, comparisonInt(multiple / bottom1));
    comparisonAppendText(line, CString("     "));
    comparisonAppendScaling(line, name2, a2, b2, comparisonInt(multiple / bottom2));
    comparisonPlaceLine(provide, line, question, answer);
}

void makeDecimalDivisionComparison(int provide, const CString& name1, const CString& name2, const CString&,
    const CString&, const CString&, const CString&, const CString&, const CString&, const MExpression& a1,
    const MExpression& b1, const MExpression& a2, const MExpression& b2, MShape*& question, MShape*& answer)
{
    MMathList line;
    comparisonAppendText(line, name1 + ":  ");
    // Here the quotient of the shown terms is written out for each ratio, so the two can be
    // compared without a common denominator.
    line.appendList(valueOrApproximation(comparisonFraction(a1, b1), 1000));
    comparisonAppendText(line, CString("     "));
    comparisonAppendText(line, name2 + ":  ");
    line.appendList(valueOrApproximation(comparisonFraction(a2, b2), 1000));
    comparisonPlaceLine(provide, line, question, answer);
}
