/*
 * Builds question and answer shapes for ratio, fraction and number line diagrams, with provide
 * deciding how the picture is split between them. Usually a table turns provide into two part
 * numbers, the diagram object builds once for each, and the answer is recoloured; the decimal,
 * graph and ratio table builders share out their contents by hand. The shapes come back through
 * the reference pointers. A builder that refuses an argument leaves both pointers as they were, so
 * callers should set them beforehand.
 */
#include "kit/diagrams/DiagramPairs.h"

#include "core/drawing/MIntRect.h"
#include "core/drawing/MPoint.h"
#include "core/model/CString.h"
#include "core/util/SpokenParts.h"
#include "figures/MDoubleNumberLine.h"
#include "figures/MElementStyle.h"
#include "figures/MLabel.h"
#include "figures/MRatioTapeDiagram.h"
#include "figures/MShape.h"
#include "graphs/GeometryNotation.h"
#include "graphs/MGeometryGraph.h"
#include "graphs/MMathList.h"
#include "graphs/MTable.h"
#include "kit/diagrams/DiagramPieces.h"
#include "kit/diagrams/MBatchDiagram.h"
#include "kit/diagrams/MEquivalentFractionDiagram.h"
#include "kit/diagrams/MFractionProductDiagram.h"
#include "kit/diagrams/MNumberLineDiagram.h"
#include "kit/diagrams/MUnitConversionDiagram.h"
#include "kit/ratios/RatioDiagrams.h"
#include "math/numbers/MNumber.h"
#include "math/objects/MMathObject.h"
#include "math/tree/MExpression.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kPairAnswerColour = 255;
constexpr int kPairBlue = 0xFF0000;

// Question and answer parts for provide 0, 1 and 2.
struct ProvideParts
{
    int question;
    int answer;
};
using ProvideTable = ProvideParts[3];

// Here the parts are plain consecutive numbers: 2 × provide for the question and the next one for
// the answer.
constexpr ProvideTable kPartsOfSix = { { 0, 1 }, { 2, 3 }, { 4, 5 } };
// In this table and the two below, question and answer share no bit and together give the full
// value: 3, 7 or 31. For example 3 + 28 = 31, so what one shape gets the other does not. A new row
// has to keep that split.
constexpr ProvideTable kPartsOfTwoBits = { { 0, 3 }, { 1, 2 }, { 3, 0 } };
constexpr ProvideTable kPartsOfNumberLine = { { 0, 7 }, { 3, 4 }, { 7, 0 } };
constexpr ProvideTable kPartsOfDoubleLine = { { 0, 31 }, { 3, 28 }, { 31, 0 } };

// Outside 0 to 2 this returns false and leaves parts alone. The callers then return before
// building either shape.
bool provideParts(int provide, const ProvideTable& table, ProvideParts& parts)
{
    if (provide < 0 || provide > 2)
        return false;
    parts = table[provide];
    return true;
}

// Accepts null, so a build that yields no answer shape needs no test at the call.
void colourAnswer(MShape* answer)
{
    if (answer)
        MShape::setColorRecursive(answer, kPairAnswerColour, nullptr, 1);
}

// Builds both parts of a diagram whose build takes a part number, then colours the answer.
template <class Diagram>
void makeNumberedPair(const Diagram& diagram, int provide, const ProvideTable& table, MShape*& question,
    MShape*& answer)
{
    ProvideParts parts {};
    if (!provideParts(provide, table, parts))
        return;
    question = diagram.build(parts.question);
    answer = diagram.build(parts.answer);
    colourAnswer(answer);
}

// Both counts when both are integer constants, otherwise 0 and 0.
void pairBoxCounts(const MExpression& countA, const MExpression& countB, int& a, int& b)
{
    // Both are reset together because the first count may already have been stored when the second
    // one fails; a lone count would give a lopsided diagram.
    if (!countA.asInteger(a) || !countB.asInteger(b))
        a = b = 0;
}

MExpression pairMultiple(int k, const MExpression& value, int mode)
{
    MExpression product;
    MExpression::makeProduct(MExpression(MNumber(k)), product, value);
    product.transform(mode, nullptr);
    return product;
}

// One line object builds both shapes, so they share scale and length. The money, percent and ring
// settings and the marked positions all have to be in place before the first build, or the two
// pictures would differ. The line gets the larger of a and b as its extent: 5 for a = 3 and b = 5.
void makeDoubleLinePair(int provide, int a, int b, const MExpression& topValue, const MExpression& bottomValue,
    const CString& topTitle, const CString& bottomTitle, bool topMoney, bool bottomPercent, bool largeRings,
    bool ringA, bool ringB, double inches, const ProvideParts& parts, MShape*& question, MShape*& answer)
{
    (void)provide;
    MDoubleNumberLine line(topTitle, bottomTitle, topValue, bottomValue, std::max(a, b), inches);
    line.setMoneyTop(topMoney ? 1 : 0);
    line.setPercentBottom(bottomPercent ? 1 : 0);
    line.setWideRings(largeRings ? 1 : 0);
    if (ringA)
        line.markPosition(a);
    if (ringB)
        line.markPosition(b);
    question = line.build(parts.question, false);
    answer = line.build(parts.answer, true);
    colourAnswer(answer);
}

// The larger value's whole part + 1; 1 when neither has a value.
int pairGraphLimit(const MExpression& first, const MExpression& second)
{
    double u = 0, v = 0;
    const bool hasU = first.evaluate(u, 0, 0.0) && std::isfinite(u);
    const bool hasV = second.evaluate(v, 0, 0.0) && std::isfinite(v);
    const double larger = hasU && hasV ? std::max(u, v) : hasU ? u : hasV ? v : 0;
    // Far beyond any school plane; keeps the int conversion defined.
    return int(std::clamp(std::trunc(larger), 0.0, 1.0e6)) + 1;
}

} // namespace

// The alternate group count is used only when useAlternateGroups is exactly 1. Counts that are not
// both integer constants reach the diagram as 0 and 0.
void makeBatchDiagrams(int useAlternateGroups, int provide, int alternateGroups, int groups,
    const MExpression& topCount, const MExpression& bottomCount, const CString& itemA, const CString& itemB,
    MShape*& question, MShape*& answer)
{
    int top = 0, bottom = 0;
    pairBoxCounts(topCount, bottomCount, top, bottom);
    const MBatchDiagram diagram(
        itemA, itemB, top, bottom, MExpression(MNumber(useAlternateGroups == 1 ? alternateGroups : groups)));
    makeNumberedPair(diagram, provide, kPartsOfTwoBits, question, answer);
}

// Divides x by y for order 0 or 2 and y by x for any other order: with x = 6 and y = 4 order 0
// gives 1.5, while order 1 gives 4 / 6. Both shapes are created whatever provide is, so one or
// both may stay empty.
void makeDecimalDivisionDiagrams(int provide, int order, const MExpression& x, const MExpression& y,
    const CString& unitX, const CString& unitY, MShape*& question, MShape*& answer)
{
    (void)unitX;
    (void)unitY;
    MExpression quotient;
    if (order == 0 || order == 2)
        MExpression::makeQuotient(x, quotient, y);
    else
        MExpression::makeQuotient(y, quotient, x);
    question = new MShape();
    answer = new MShape();
    const MMathList content = valueOrApproximation(quotient, 1000);
    auto* label = new MLabel(content, MPoint(0, 0), MLabel::AnchorCentreX | MLabel::AnchorCentreY, CString());
    // The label goes into one shape at most. When neither takes it, it has no owner and must be
    // deleted here.
    if (provide == ProvideNothing || provide == ProvideWorkArea)
        answer->addElement(label);
    else if (provide == ProvideFullRepresentation)
        question->addElement(label);
    else
        delete label;
    colourAnswer(answer);
}

void makeFractionProductDiagrams(int provide, const MExpression& firstNumerator, const MExpression& firstDenominator,
    const MExpression& secondNumerator, const MExpression& secondDenominator, bool middleDot, double decimalValue,
    MShape*& question, MShape*& answer)
{
    const MFractionProductDiagram diagram(
        firstNumerator, firstDenominator, secondNumerator, secondDenominator, middleDot, decimalValue);
    makeNumberedPair(diagram, provide, kPartsOfSix, question, answer);
}

void makeUnitConversionDiagrams(int provide, const MExpression& cValue, const MExpression& bValue,
    const MExpression& aValue, const MExpression& dValue, const CString& cUnit, const CString& bUnit,
    const CString& aUnit, const CString& dUnit, const CString& relation, MShape*& question, MShape*& answer)
{
    const MUnitConversionDiagram diagram(cValue, bValue, aValue, dValue, cUnit, bUnit, aUnit, dUnit, relation);
    makeNumberedPair(diagram, provide, kPartsOfSix, question, answer);
}

void makeEquivalentFractionDiagrams(int provide, const MExpression& aValue, const MExpression& cValue,
    const MExpression& eValue, const MExpression& fValue, const CString& aUnit, const CString& cUnit,
    const CString& eUnit, const CString& fUnit, const MExpression& factor, bool multiply, const CString& relation,
    MShape*& question, MShape*& answer)
{
    const MEquivalentFractionDiagram diagram(
        aValue, cValue, eValue, fValue, aUnit, cUnit, eUnit, fUnit, factor, multiply, relation);
    makeNumberedPair(diagram, provide, kPartsOfSix, question, answer);
}

void makeDoubleNumberLineDiagrams(int provide, int a, int b, const MExpression& topValue,
    const MExpression& bottomValue, const CString& topTitle, const CString& bottomTitle, bool topMoney,
    bool bottomPercent, bool largeRings, bool ringA, bool ringB, MShape*& question, MShape*& answer)
{
    ProvideParts parts {};
    if (!provideParts(provide, kPartsOfDoubleLine, parts))
        return;
    makeDoubleLinePair(provide, a, b, topValue, bottomValue, topTitle, bottomTitle, topMoney, bottomPercent,
        largeRings, ringA, ringB, 2.5, parts, question, answer);
}

void makeFractionDoubleNumberLineDiagrams(int provide, int a, int b, const MExpression& topValue,
    const MExpression& bottomValue, const CString& topTitle, const CString& bottomTitle, bool topMoney,
    bool bottomPercent, bool largeRings, bool ringA, bool ringB, int workArea, MShape*& question, MShape*& answer)
{
    // Each row again adds up to 31. Compared with the first row, the second moves 8 from the
    // answer to the question and the third moves 16.
    static constexpr ProvideParts kWorkAreas[3] = { { 3, 28 }, { 11, 20 }, { 19, 12 } };
    ProvideParts parts {};
    if (!provideParts(provide, kPartsOfDoubleLine, parts))
        return;
    // workArea is read only for this provide value, so an out-of-range one does no harm in the
    // other cases. The chosen row replaces the parts found in the general table.
    if (provide == ProvideWorkArea) {
        if (workArea < 0 || workArea > 2)
            return;
        parts = kWorkAreas[workArea];
    }
    makeDoubleLinePair(provide, a, b, topValue, bottomValue, topTitle, bottomTitle, topMoney, bottomPercent,
        largeRings, ringA, ringB, 6, parts, question, answer);
}

void makeNumberLineDiagrams(int provide, int intervals, const MExpression& step, const MExpression& jump,
    const CString& title, int labelKind, double lengthInches, MShape*& question, MShape*& answer)
{
    ProvideParts parts {};
    if (!provideParts(provide, kPartsOfNumberLine, parts))
        return;
    // The label kind must be set before the first build, since the same line object produces both
    // shapes.
    MNumberLineDiagram line(title, step, intervals, jump, lengthInches);
    line.setLabelKind(labelKind);
    question = line.build(parts.question, false);
    answer = line.build(parts.answer, true);
    colourAnswer(answer);
}

void makeRatioGraphDiagrams(int provide, bool small, const MExpression& x1, const MExpression& y1,
    const MExpression& x2, const MExpression& y2, const MExpression& ratioX, const MExpression& ratioY,
    const CString& xTitle, const CString& yTitle, MShape*& question, MShape*& answer)
{
    // Checked before the graphs are allocated, so a refused call leaves nothing to free.
    if (provide < 0 || provide > 2)
        return;
    // Both graphs get the same limits and side length, so points on the answer graph fall where
    // they would on the work graph.
    const int xMax = pairGraphLimit(x1, x2);
    const int yMax = pairGraphLimit(y1, y2);
    const double side = small ? 2000 : 2880;
    auto* work = new MGeometryGraph(0, xMax, 0, yMax, side, side, CString("Work Graph"));
    auto* answerGraph = new MGeometryGraph(0, xMax, 0, yMax, side, side, CString("Answer Graph"));
    // The axis titles go on the answer only when the student gets nothing, otherwise on the work
    // graph. The points are split differently: they are on the work graph only for the full
    // representation, so for the work area the student sees titled axes without points.
    addRatioGraphTitles(provide == ProvideNothing ? *answerGraph : *work, xTitle, yTitle);
    if (provide == ProvideFullRepresentation)
        plotRatioMultiples(*work, ratioX, ratioY, xMax, yMax, kPairBlue);
    else
        plotRatioMultiples(*answerGraph, ratioX, ratioY, xMax, yMax, kPairAnswerColour);
    colourAnswer(answerGraph);
    question = work;
    answer = answerGraph;
}

void makeRatioTableDiagrams(int provide, int givenRow, int minimumRows, const MExpression& a, const MExpression& b,
    const CString& titleA, const CString& titleB, MShape*& question, MShape*& answer)
{
    if (provide < 0 || provide > 3)
        return;
    // The 1 added is the title row. givenRow = 4 with minimumRows = 3 gives n = 5: one row of
    // titles and four of values. The clamp comes before the addition, so the limit applies to
    // value rows.
    const int n = std::clamp(std::max(givenRow, minimumRows), 0, kMaxRatioTableRows) + 1;
    // Half-filled tables are described here, by what the student fills in.
    const bool described = provide == ProvideNothing || provide == ProvideFullRepresentation;
    MShape* table = makeRatioTableShape(n, a, b, titleA, titleB, described);
    switch (provide) {
    case ProvideNothing:
        question = new MShape();
        answer = table;
        break;
    case ProvideWorkArea:
        question = table;
        // The values are taken out of the table into their own shape, which leaves the question
        // with an empty grid. The descriptions are set afterwards, one for each half.
        answer = takeRatioTableValues(*table);
        question->descriptionText = ratioTableDescription(titleA, titleB, n);
        answer->descriptionText = ratioTableAnswerDescription(titleA, titleB, a, b, n);
        break;
    case ProvideFullRepresentation:
        question = table;
        answer = new MShape();
        break;
    default: {
        question = table;
        answer = takeRatioTableValues(*table);
        // From the top down, so the indexes below stay put: the first-column values.
        for (int k = 2 * n - 4; k >= 0; k -= 2)
            if (answer->elementAt(k))
                table->addElement(answer->takeElementAt(k));
        // Only second-column values are left now, one per row, so the given row has moved to index
        // givenRow − 1: row 3 is at index 2.
        if (givenRow >= 1 && answer->elementAt(givenRow - 1))
            table->addElement(answer->takeElementAt(givenRow - 1));
        CString text;
        text.Format("A table with %i rows and 2 columns.  Row 1: ", n);
        text += titleA + ", " + titleB + ".  The " + titleA + " column is filled in: ";
        // Value row i holds i × a, so a = 2 and n = 4 list the values 2, 4 and 6.
        for (int i = 1; i < n; ++i)
            text += (i > 1 ? ", " : "") + diagramExactText(pairMultiple(i, a, 601));
        CString blank;
        // The cast is needed because a class object cannot stand for %s in a variable argument
        // list. The row is spoken as givenRow + 1 since the titles count as row 1.
        blank.Format("  The %s column is blank except row %i: ", static_cast<const char*>(titleB), givenRow + 1);
        question->descriptionText = text + "." + blank + diagramExactText(pairMultiple(givenRow, b, 601)) + ".";
        CString answerText = CString("The ") + titleB + " values filled in:";
        for (int i = 1; i < n; ++i) {
            // This value is already printed in the question's table, so it is not read out as part
            // of the answer.
            if (i == givenRow)
                continue;
            CString row;
            row.Format("  Row %i: ", i + 1);
            answerText += row + diagramExactText(pairMultiple(i, b, 601)) + ".";
        }
        answer->descriptionText = answerText;
        break;
    }
    }
    colourAnswer(answer);
}

// The label joins the figure in any case, but its spoken text is appended only to a description
// that already ends in a full stop. An empty description therefore stays empty. The label is still
// read after it has been added, so addElement must keep it alive.
void addAnswerLabel(MShape& answer, MLabel* label)
{
    answer.addElement(label);
    if (answer.descriptionText.EndsWith("."))
        appendSpokenPart(answer.descriptionText, label->description(1));
}

void makeRatioTapeDiagrams(bool percentTape, bool fixedWidth, bool oneBoxBracket, bool hundredBracket,
    int useAlternateLabels, int provide, const MMathList& alternateLabels, const MMathList& boxLabels,
    const MExpression& countA, const MExpression& countB, const CString& itemA, const CString& itemB,
    MShape*& question, MShape*& answer)
{
    ProvideParts parts {};
    if (!provideParts(provide, kPartsOfTwoBits, parts))
        return;
    int a = 0, b = 0;
    pairBoxCounts(countA, countB, a, b);
    MRatioTapeDiagram tape(percentTape, itemA, itemB, a, b, boxLabels, oneBoxBracket, hundredBracket, fixedWidth);
    // Replaced before both builds so that question and answer carry the same box labels.
    if (useAlternateLabels == 1)
        tape.boxLabel = std::make_unique<MMathList>(alternateLabels);
    question = tape.build(parts.question, false);
    // The answer keeps the colours that build gives it; no colourAnswer pass follows here.
    answer = tape.build(parts.answer, true);
}

namespace {

// Two parts of two diagrams in one figure, the second moved by (dx, dy).
template <class Diagram>
MShape* pairTwoSteps(const Diagram& first, const Diagram& second, int part, double dx, double dy)
{
    auto* figure = new MShape();
    figure->addElement(first.build(part));
    MShape* next = second.build(part);
    // Only the second step is moved. makeTwoStepPair passes the same offset for question and
    // answer, which keeps the two shapes in register.
    next->translate(dx, dy);
    figure->addElement(next);
    return figure;
}

template <class Diagram>
void makeTwoStepPair(const Diagram& first, const Diagram& second, int provide, double dx, double dy,
    MShape*& question, MShape*& answer)
{
    ProvideParts parts {};
    if (!provideParts(provide, kPartsOfSix, parts))
        return;
    question = pairTwoSteps(first, second, parts.question, dx, dy);
    answer = pairTwoSteps(first, second, parts.answer, dx, dy);
    colourAnswer(answer);
}

// The transform works on the quotient in place, so the steps below receive the transformed
// expression and not the raw fraction.
MExpression pairExpandedQuotient(const MExpression& top, const MExpression& bottom)
{
    MExpression quotient;
    MExpression::makeQuotient(top, quotient, bottom);
    quotient.transform(600, nullptr);
    return quotient;
}

} // namespace

void makeTwoStepConversionDiagrams(int provide, const MExpression& cValue1, const MExpression& bValue1,
    const MExpression& aValue1, const MExpression& dValue1, const CString& cUnit1, const CString& bUnit1,
    const CString& aUnit1, const CString& dUnit1, const MExpression& cValue2, const MExpression& bValue2,
    const MExpression& aValue2, const MExpression& dValue2, const CString& cUnit2, const CString& bUnit2,
    const CString& aUnit2, const CString& dUnit2, const CString& relation1, const CString& relation2,
    MShape*& question, MShape*& answer)
{
    const MUnitConversionDiagram first(cValue1, bValue1, aValue1, dValue1, cUnit1, bUnit1, aUnit1, dUnit1, relation1);
    const MUnitConversionDiagram second(cValue2, bValue2, aValue2, dValue2, cUnit2, bUnit2, aUnit2, dUnit2, relation2);
    makeTwoStepPair(first, second, provide, 0, -1000, question, answer);
}

void makeTwoStepEquivalentFractionDiagrams(int provide, const MExpression& aValue, const MExpression& cValue,
    const MExpression& eValue, const MExpression& fValue, const CString& aUnit, const CString& cUnit,
    const CString& eUnit, const CString& fUnit, const MExpression& factor, const CString& relation,
    MShape*& question, MShape*& answer)
{
    // The factor n / m is split into a division by m and then a multiplication by n. With 3 / 4,
    // the values 8 and 12 first become 2 and 3, then 6 and 9. A whole factor such as 5 uses m = 1,
    // so its first step leaves the values equal. Any other kind of factor returns with both
    // outputs untouched.
    MExpression n, m;
    if (factor.isInteger()) {
        n = factor;
        m = MExpression(MNumber(1));
    } else if (!factor.isConstantFraction() || !factor.numerator(n) || !factor.denominator(m)) {
        return;
    }
    double mValue = 0;
    // m divides both values and the 1 of the first factor below, so a zero or a denominator
    // without a value has to stop here.
    if (!m.evaluate(mValue, 0, 0.0) || mValue == 0)
        return;
    const MExpression aStep = pairExpandedQuotient(aValue, m);
    const MExpression cStep = pairExpandedQuotient(cValue, m);
    const MExpression firstFactor = pairExpandedQuotient(MExpression(MNumber(1)), m);
    const MEquivalentFractionDiagram first(
        aValue, cValue, aStep, cStep, aUnit, cUnit, eUnit, fUnit, firstFactor, false, relation);
    // The results of the first step are the starting values of this one. eValue and fValue are
    // shown as the caller passes them, so they have to equal aStep × n and cStep × n for the
    // picture to be consistent.
    const MEquivalentFractionDiagram second(
        aStep, cStep, eValue, fValue, aUnit, cUnit, eUnit, fUnit, n, true, relation);
    makeTwoStepPair(first, second, provide, 2000, 0, question, answer);
}
