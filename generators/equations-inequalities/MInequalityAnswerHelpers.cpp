/*
 * Supplies the parts from which inequality questions and their choices are made. A caller sets up
 * a line, draws a boundary in whole ticks of it and a relation, and joins them into an inequality
 * in x. Figures, written forms and candidate wrong answers are all derived from that inequality,
 * with inequalityInForm as the common step that turns one into a choice. No state is kept here:
 * the question's line and boundary live with the caller, who must fill in boundaryValue before
 * asking for a wrong inequality.
 */
#include "generators/equations-inequalities/MInequalityAnswerHelpers.h"

#include "core/util/RandomHelpers.h"
#include "document/MDeferredChoicesGenerator.h"
#include "figures/MShape.h"
#include "graphs/MInterval.h"
#include "graphs/MMathList.h"
#include "kit/values/DrawLimit.h"
#include "math/objects/MBinaryRelation.h"
#include "math/objects/MMathObject.h"
#include <cmath>
#include <memory>

namespace {

// The factored simplification: one reduced number.
constexpr int kInequalityTidyMode = 601;
// Colour values carry blue in the highest of the three bytes, so 0xFF0000 for the ray is blue and
// not red.
constexpr int kInequalityAxisColor = 0x000000;
constexpr int kInequalityRayColor = 0xFF0000;
constexpr int kInequalityOpaque = 255;
constexpr double kInequalityLabelPoints = 7.0;
// Wherever relations are walked through, this is the order.
constexpr int kInequalityRelationOrder[] = { MInequality::Greater, MInequality::GreaterOrEqual, MInequality::Less,
    MInequality::LessOrEqual };

// These numbers are the dialog's indexes and must keep their values. Indexes 0 to 3 are the
// integer ranges, of which only the last is named, as the upper end of a test.
enum InequalityNumbersRange : int
{
    IntegersLast = 3,
    FractionHalves = 4,
    FractionThirdsOrQuarters = 5,
    DecimalHalves = 6,
    DecimalTenths = 7
};

MExpression inequalityPart(int numerator, int denominator)
{
    MExpression q;
    MExpression::makeQuotient(MExpression(numerator), q, MExpression(denominator));
    return q;
}

} // namespace

// Half the span of the line, whichever way it is placed: index 2 gives 20, hence -20..20 or 0..40.
int inequalityHalfRange(int numbersRange)
{
    switch (numbersRange) {
    case 0: return 5;
    case 1: return 10;
    case 2: return 20;
    case 3: return 50;
    case FractionHalves:
    case FractionThirdsOrQuarters:
    case DecimalHalves:
    case DecimalTenths: return 5;
    default: return 50;
    }
}

// Both placements span 2h, so index 1 gives -10..10 or 0..20 at the same length. The boundary and
// its value still belong to the previous question until the caller replaces them.
void setUpInequalityLine(InequalityQuestionLine& kept, int numbersRange, bool positiveNumbersOnly, double lengthInches)
{
    const int h = inequalityHalfRange(numbersRange);
    kept.baseLine = MLineGraph();
    if (positiveNumbersOnly)
        kept.baseLine.setRange(0, 2 * h, lengthInches);
    else
        kept.baseLine.setRange(-h, h, lengthInches);
    kept.halfRange = h;
    // Has to follow setRange, because the step depends on the range and length just set.
    kept.tickStep = kept.baseLine.coarseTickStep();
}

bool randomInequalityBound(int tickStep, int ticksInHalfRange, bool allowZero, bool positiveNumbersOnly,
    int numbersRange, MExpression& out)
{
    const int n = ticksInHalfRange;
    const bool integers = numbersRange >= 0 && numbersRange <= IntegersLast;
    // Fractions and decimals keep a whole tick clear of each end, for the part added below.
    const int inset = integers ? 1 : 2;
    // Both limits count ticks, not units. With n = 5, integers get -4..4, or 1..9 on a positive
    // line; fractions and decimals get -3..3, or 1..8.
    const int low = positiveNumbersOnly ? 1 : inset - n;
    const int high = positiveNumbersOnly ? 2 * n - inset : n - inset;
    // With n = 1 a signed integer line leaves just 0..0, and 0 is not accepted as a count below,
    // so there is nothing to draw.
    if (tickStep == 0 || low > high || (low == 0 && high == 0))
        return false;
    int k = 0;
    int draws = 0;
    // Zero is redrawn here, so it can enter only through the separate small chance below, and only
    // when allowed.
    do {
        k = randomInt(low, high);
    } while (k == 0 && ++draws < kMaxKitDraws);
    if (k == 0)
        return false;
    int m = k * tickStep;
    if (allowZero && randomChance(4))
        m = 0;

    MExpression v(m);
    // A zero boundary stays a plain 0 even in the fraction and decimal ranges, with no part added.
    if (integers || m == 0) {
        out = v;
        return true;
    }
    // The part is less than 1 and the integer is at least 1 in size, so the result cannot reach 0
    // or change sign. For 2 and 1/4 the outcome is 9/4 or 7/4.
    const bool add = randomChance(50);
    MExpression part;
    switch (numbersRange) {
    case FractionThirdsOrQuarters: part = inequalityPart(1, randomChance(50) ? 3 : 4); break;
    case DecimalTenths: part = inequalityPart(randomInt(1, 9), 10); break;
    default: part = inequalityPart(1, 2); break;
    }
    MExpression moved;
    if (add)
        MExpression::makeSum(v, moved, part);
    else
        v.difference(moved, part);
    moved.transform(kInequalityTidyMode, nullptr);
    // The sum is worked out as a fraction first and only then turned into a decimal, as 2 + 3/10 =
    // 23/10 becomes 2.3.
    if (numbersRange == DecimalHalves || numbersRange == DecimalTenths) {
        double value = 0;
        if (!moved.evaluate(value, 0, 0.0))
            return false;
        moved = MExpression(value);
    }
    out = moved;
    return true;
}

int randomInequalityRelation(bool zeroOnPositiveLine)
{
    // To the left of 0 a positive line has nothing to show, so the two "less" relations are left
    // out.
    if (zeroOnPositiveLine)
        return randomChance(50) ? MInequality::Greater : MInequality::GreaterOrEqual;
    // Each chance applies to what the earlier ones left over: 25% for >, 33% of the remaining 75%
    // (about 25%) for <, and the rest is halved, so the four come out nearly even.
    if (randomChance(25))
        return MInequality::Greater;
    if (randomChance(33))
        return MInequality::Less;
    return randomChance(50) ? MInequality::GreaterOrEqual : MInequality::LessOrEqual;
}

MInequality inequalityOfX(int relation, const MExpression& boundary)
{
    return MInequality(MExpression("x"), relation, boundary);
}

bool randomWrongInequality(const InequalityQuestionLine& kept, bool allowZero, bool positiveNumbersOnly,
    int numbersRange, MInequality& out)
{
    for (int draw = 0; draw < kMaxKitDraws; ++draw) {
        MExpression w;
        // Gives up at once, since the arguments are the same for each draw and a line without room
        // will not gain any.
        if (!randomInequalityBound(kept.tickStep, kept.ticksInHalfRange(), allowZero, positiveNumbersOnly, numbersRange, w))
            return false;
        double value = 0;
        if (!w.evaluate(value, 0, 0.0))
            continue;
        // The first test keeps the choice visibly apart from the kept boundary: against 2.3, 2.8
        // is rejected and 3.1 passes. The second drops 0, even with allowZero, and values next to
        // it such as 1 - 9/10 = 0.1.
        if (std::fabs(value - kept.boundaryValue) < 0.6 || std::fabs(value) < 0.2)
            continue;
        out = inequalityOfX(randomInequalityRelation(false), w);
        return true;
    }
    return false;
}

MShape* makeInequalityFigure(const MInequality& inequality, const MLineGraph& baseLine, int numberLineSize)
{
    // The interval goes into a copy, so the caller's blank line can serve for the next choice.
    MLineGraph line(baseLine);
    line.addInterval(MInterval(inequality));
    // Both shapes are held by smart pointers, so if only one of them can be made, it is freed on
    // the early return.
    std::unique_ptr<MShape> axis(
        line.toShape(kInequalityAxisColor, kInequalityOpaque, kInequalityLabelPoints, 0, 0, numberLineSize));
    std::unique_ptr<MShape> ray(line.intervalsToShape(kInequalityRayColor, kInequalityOpaque, numberLineSize));
    if (!axis || !ray)
        return nullptr;
    MShape::setColorRecursive(ray.get(), kInequalityRayColor, nullptr, 1);
    auto* figure = new MShape;
    figure->addElement(axis.release());
    figure->addElement(ray.release());
    return figure;
}

MMathList makeInequalityNumberLine(const MInequality& inequality, const MLineGraph& baseLine, int numberLineSize)
{
    MShape* figure = makeInequalityFigure(inequality, baseLine, numberLineSize);
    if (!figure)
        return MMathList();
    return MMathList(MMathObject(figure));
}

MMathList inequalityInForm(
    const MInequality& inequality, InequalityForm form, const MLineGraph& baseLine, int numberLineSize)
{
    // Returning the written form before any drawing is what lets callers without a number line
    // pass an empty graph.
    const MMathList written = MMathList(MMathObject(inequality));
    if (form == InequalityForm::Inequality)
        return written;
    MMathList list = makeInequalityNumberLine(inequality, baseLine, numberLineSize);
    if (form == InequalityForm::NumberLineAndInequality)
        list.appendLine(written);
    return list;
}

void addInequalityCandidates(MDeferredChoicesGenerator& owner, const MInequality& correct, InequalityForm form,
    bool withOpposite, const MLineGraph& baseLine, int numberLineSize, bool positiveNumbersOnly)
{
    // One working inequality is altered in place, and each candidate is built from its current
    // state. For x >= 3 the first loop offers x > 3, x < 3 and x <= 3.
    MInequality working(correct.left, correct.relation(), correct.right);
    for (int relation : kInequalityRelationOrder) {
        if (relation == correct.relation())
            continue;
        working.setRelation(relation);
        owner.addCandidate(inequalityInForm(working, form, baseLine, numberLineSize));
    }
    // The opposite of 0 is 0 again, so the second loop would offer the correct answer as a wrong
    // one; on a positive line the opposite boundary would lie off the axis.
    if (!withOpposite || positiveNumbersOnly || MExpression::isEqual(correct.right, MExpression::zero()))
        return;
    MExpression opposite;
    MExpression::makeNegation(correct.right, opposite);
    opposite.transform(kInequalityTidyMode, nullptr);
    working.right = opposite;
    // The correct relation is not skipped this time, because the boundary differs: x >= -3 is
    // wrong when x >= 3 is right.
    for (int relation : kInequalityRelationOrder) {
        working.setRelation(relation);
        owner.addCandidate(inequalityInForm(working, form, baseLine, numberLineSize));
    }
}

void addRelationCandidates(MDeferredChoicesGenerator& owner, const MInequality& correct)
{
    // The written form reads neither the graph nor the size, so the empty graph and 0 have no
    // effect; the last flag matters only when opposites are asked for.
    addInequalityCandidates(owner, correct, InequalityForm::Inequality, false, MLineGraph(), 0, false);
}

void addRelationNumberLineCandidates(
    MDeferredChoicesGenerator& owner, const MInequality& correct, const MLineGraph& baseLine, int numberLineSize)
{
    addInequalityCandidates(owner, correct, InequalityForm::NumberLine, false, baseLine, numberLineSize, false);
}

void addRelationNumberLineAndInequalityCandidates(
    MDeferredChoicesGenerator& owner, const MInequality& correct, const MLineGraph& baseLine, int numberLineSize)
{
    addInequalityCandidates(
        owner, correct, InequalityForm::NumberLineAndInequality, false, baseLine, numberLineSize, false);
}

void addRelationAndOppositeCandidates(MDeferredChoicesGenerator& owner, const MInequality& correct, bool positiveNumbersOnly)
{
    addInequalityCandidates(owner, correct, InequalityForm::Inequality, true, MLineGraph(), 0, positiveNumbersOnly);
}

void addRelationAndOppositeNumberLineCandidates(MDeferredChoicesGenerator& owner, const MInequality& correct,
    const MLineGraph& baseLine, int numberLineSize, bool positiveNumbersOnly)
{
    // Here positiveNumbersOnly does count: when set, it cuts the candidates from seven to the
    // three with the same boundary.
    addInequalityCandidates(owner, correct, InequalityForm::NumberLine, true, baseLine, numberLineSize, positiveNumbersOnly);
}
