/*
 * Shows ratios as two-column tables of multiples and as dots and lines on a coordinate plane, and
 * words the tables' spoken descriptions. One helper works out k times a term for the tables, the
 * filled-in description and the plotted series, so they agree on the values. A ratio table is
 * built as two columns of values that the general table builder turns into a figure, from which
 * the values can afterwards be split off, leaving the titles. The plane functions add to the
 * caller's graph, and nothing is kept between calls.
 */
#include "kit/ratios/RatioDiagrams.h"

#include "core/drawing/MPoint.h"
#include "core/model/CString.h"
#include "figures/MElementStyle.h"
#include "figures/MShape.h"
#include "graphs/MMathList.h"
#include "graphs/MTable.h"
#include "math/objects/MMathObject.h"
#include "math/numbers/MNumber.h"
#include "figures/MLabel.h"
#include "figures/MPointElement.h"
#include "graphs/GeometryNotation.h"
#include "graphs/MGeometryGraph.h"
#include "kit/words/NumberTexts.h"
#include "math/tree/MExpression.h"

#include <algorithm>
#include <string>

namespace {

// Plotting stops here even when the limits would let multiples of a tiny ratio run on.
constexpr int kMaxRatioMultiples = 1000;
// Twips from a named point to its name's corner: past the dot and the line's width.
constexpr double kRatioLabelStep = 80;

// The mode is passed on to transform and sets the form of the product: table cells and their
// description use 601, plotted points 606. A table and its description must keep the same mode, or
// the spoken values could differ in form from the drawn ones.
MExpression ratioMultipleOf(int k, const MExpression& value, int mode)
{
    MExpression product;
    MExpression::makeProduct(MExpression(k), product, value);
    product.transform(mode, nullptr);
    return product;
}

// Plain numbers for constants (never an exponent), the description text otherwise.
CString ratioValueText(MExpression value)
{
    double v = 0;
    // When evaluate fails, the value falls through to its description text instead of being read
    // as 0.
    if ((value.isInteger() || value.isDecimalConstant()) && value.evaluate(v, 0, 0.0))
        return plainNumberText(v);
    CString text;
    value.toDescriptionText(text, false, 0);
    return text;
}

} // namespace

CString ratioTableDescription(const CString& firstHeader, const CString& secondHeader, int rows)
{
    CString text;
    text.Format("A table with %i rows and 2 columns.  Row 1: ", rows);
    text += firstHeader + ", " + secondHeader + ".";
    // The blank rows by number: two tables beside each other would otherwise end in the same
    // sentence, heard twice with nothing to tell them apart.
    CString blank;
    // The row count includes the title row, so with one row there is nothing blank to mention and
    // no sentence is added.
    if (rows == 2)
        blank = "  Row 2 is blank.";
    else if (rows > 2)
        blank.Format("  Rows 2 to %i are blank.", rows);
    return text + blank;
}

CString ratioTableAnswerDescription(
    const CString& firstHeader, const CString& secondHeader, const MExpression& a, const MExpression& b, int rows)
{
    CString text = CString("The values filled into the ") + firstHeader + " and " + secondHeader + " table:";
    // With a = 2, b = 3 and 3 rows, k runs over 1 and 2 and gives "Row 2: 2, 3." and "Row 3: 4,
    // 6.".
    for (int k = 1; k < rows; ++k) {
        CString row;
        row.Format("  Row %i: ", k + 1);
        text += row + ratioValueText(ratioMultipleOf(k, a, 601)) + ", " + ratioValueText(ratioMultipleOf(k, b, 601))
            + ".";
    }
    return text;
}

void addRatioLine(MGeometryGraph& graph, const MExpression& a, const MExpression& b, int color)
{
    MExpression slope, line;
    // The result is the middle argument: slope becomes b ÷ a, so the ratio 2 : 3 gives the line y
    // = (3 ÷ 2) x through the point (2, 3).
    MExpression::makeQuotient(b, slope, a);
    MExpression::makeProduct(slope, line, MExpression("x"));
    graph.plotFunction(line, color, 0xFF0000, 1, 1, 1, 1, 0.01, nullptr);
}

MPointElement* addRatioPoint(
    MGeometryGraph& graph, const MExpression& x, const MExpression& y, int labelMode, const CString& label, int color)
{
    double px = 0, py = 0;
    // Both coordinates are checked before anything is allocated, so a failed call leaves the graph
    // as it was.
    if (!x.evaluate(px, 0, 0.0) || !y.evaluate(py, 0, 0.0))
        return nullptr;
    auto* point = new MPointElement(px, py, CString());
    point->style.setColor(color, 255);
    graph.addPoint(point);
    if (labelMode > 0) {
        auto* text = new MLabel(makeItalicLabel(label, 10, color));
        text->position = MPoint(px, py);
        // Up-left is clear of a rising line on its upper side, down-right on its lower side. Any
        // mode above 0 other than RatioLabelUpLeft falls to down-right.
        const MVector side = labelMode == RatioLabelUpLeft ? MVector(-1, 1) : MVector(1, -1);
        text->setDirection(side);
        graph.addLabel(text);
        // The line runs through the point: a name with its corner on the point is struck by
        // the line and covered by the dot, so it stands a step off, clear of both.
        const MVector step = side.unit() * kRatioLabelStep;
        // The diagonal is brought to unit length first, so the step is 80 twips along it, about 57
        // in each direction.
        text->translate(step.x, step.y);
    }
    return point;
}

void plotRatioMultiples(
    MGeometryGraph& graph, const MExpression& a, const MExpression& b, double xLimit, double yLimit, int color)
{
    // The first point is drawn before the limits are looked at, so (a, b) appears even when it
    // lies beyond them.
    addRatioPoint(graph, a, b, RatioNoLabel, CString(), color);
    double va = 0, vb = 0;
    // Only a ratio of positive values grows towards the limits.
    if (!a.evaluate(va, 0, 0.0) || !b.evaluate(vb, 0, 0.0) || !(va > 0) || !(vb > 0))
        return;
    // Both limits are exclusive and the first one reached ends the series. For 2 : 3 with both
    // limits 10 this adds (4, 6) and (6, 9), then stops because 4 × 3 = 12 is past the limit.
    for (int k = 2; k <= kMaxRatioMultiples && k * va < xLimit && k * vb < yLimit; ++k)
        addRatioPoint(graph, ratioMultipleOf(k, a, 606), ratioMultipleOf(k, b, 606), RatioNoLabel, CString(), color);
}

void plotRatioComparison(MGeometryGraph& graph, const MExpression& a1, const MExpression& b1, const MExpression& a2,
    const MExpression& b2, int count1, int count2, const CString& label1, const CString& label2, int color)
{
    double va1 = 0, vb1 = 0, va2 = 0, vb2 = 0;
    const bool known
        = a1.evaluate(va1, 0, 0.0) && b1.evaluate(vb1, 0, 0.0) && a2.evaluate(va2, 0, 0.0) && b2.evaluate(vb2, 0, 0.0);
    // Compares x per y of the two ratios. For 1 : 2 against 3 : 4 it is 0.5 ÷ 0.75, about 0.67:
    // below 1, so the first line is the steeper one and its name goes up-left, outside the pair of
    // lines. Equal or unevaluated ratios take the other placement, which still puts the names on
    // opposite sides.
    const double m = known ? (va1 / vb1) / (va2 / vb2) : 1.0;
    const int firstMode = m < 1 ? RatioLabelUpLeft : RatioLabelDownRight;
    const int secondMode = m < 1 ? RatioLabelDownRight : RatioLabelUpLeft;
    // Just the last dot of a series carries the name. With a count of 0 there is neither dot nor
    // name, but the ratio's line is still drawn below.
    for (int i = 1; i <= count1; ++i)
        addRatioPoint(graph, ratioMultipleOf(i, a1, 606), ratioMultipleOf(i, b1, 606),
            i == count1 ? firstMode : RatioNoLabel, label1, color);
    for (int j = 1; j <= count2; ++j)
        addRatioPoint(graph, ratioMultipleOf(j, a2, 606), ratioMultipleOf(j, b2, 606),
            j == count2 ? secondMode : RatioNoLabel, label2, color);
    addRatioLine(graph, a1, b1, color);
    addRatioLine(graph, a2, b2, color);
}

void addRatioGraphTitles(MGeometryGraph& graph, const CString& xTitle, const CString& yTitle)
{
    // The fraction is cut off: a title of 7 characters gets 10 blanks.
    const int blanks = int(1.5 * xTitle.GetLength());
    graph.setXAxisLabel(CString(std::string(size_t(blanks), ' ').c_str()) + xTitle);
    graph.setYAxisLabel(yTitle);
    graph.addAxesAndGrid(1, 1, 0, 1, 1, 1, 1);
}

MShape* makeRatioTableShape(int rows, const MExpression& a, const MExpression& b, const CString& titleA,
    const CString& titleB, bool described)
{
    QList<MExpression> columnA, columnB;
    // The title row is part of the count, so rows - 1 multiples are made. A count of 1 or less
    // leaves both columns empty and gives a table of titles alone.
    for (int i = 1; i < rows; ++i) {
        columnA << ratioMultipleOf(i, a, 601);
        columnB << ratioMultipleOf(i, b, 601);
    }
    return makeTwoColumnTableShape(titleA, titleB, columnA, columnB, described);
}

MShape* makeTwoColumnTableShape(const CString& titleA, const CString& titleB, const QList<MExpression>& columnA,
    const QList<MExpression>& columnB, bool described)
{
    // Stopping at the shorter column keeps both at() calls below within range; the surplus values
    // of a longer column are left out.
    const qsizetype rows = std::min(columnA.size(), columnB.size()) + 1;
    MTable table;
    table.resize(int(rows), 2);
    table.setCell(0, 0, MMathList(MMathObject(titleA)));
    table.setCell(0, 1, MMathList(MMathObject(titleB)));
    for (qsizetype i = 1; i < rows; ++i) {
        table.setCell(int(i), 0, MMathList(MMathObject(columnA.at(i - 1))));
        table.setCell(int(i), 1, MMathList(MMathObject(columnB.at(i - 1))));
    }
    table.setHorizontalAlignment(2);
    table.setLeftPadding(120);
    table.setRightPadding(120);
    table.setAllBorders(MElementStyle(0, 12, 0));
    MShape* shape = table.toShape(described);
    // Callers can use the result without a null check, since an empty figure stands in when the
    // table gives none.
    return shape ? shape : new MShape();
}

MShape* takeRatioTableValues(MShape& table)
{
    auto* values = new MShape();
    table.moveElementsOfType<MLabel>(values);
    // Taking element 0 moves the next label to the front, so index 0 is right both times. This
    // relies on the two titles being the first labels of the table figure; the check stops the
    // loop when it held fewer than two.
    for (int i = 0; i < 2 && values->elementAt(0); ++i)
        table.addElement(values->takeElementAt(0));
    return values;
}
