#include "kit/diagrams/MDiagramMaker.h"

#include "core/drawing/MIntRect.h"
#include "core/drawing/MPoint.h"
#include "core/model/CString.h"
#include "core/util/NumericUtils.h"
#include "figures/MLabel.h"
#include "figures/MLineSegment.h"
#include "figures/MShape.h"
#include "graphs/GeometryNotation.h"
#include "math/tree/MExpression.h"

namespace {

constexpr double kAreaModelWidth = 2800;
constexpr int kAreaLabelPoints = 9;
// The least room between a partial product's ink and any line of its figure, and how far
// outside the rectangle one goes when its cell has no such room.
constexpr int kAreaLabelMargin = 3 * MShape::kLeastLabelClearance;
constexpr int kAreaLabelOutside = 160;
constexpr int kAreaLabelMode = 40;
constexpr double kAreaLabelFill = 0.85;
constexpr double kAreaCellEmpty = 0.00001;
constexpr unsigned kAreaDashed = 1;

// Ones, tenths and hundredths of a factor as the caller writes it. A character that is not
// a digit reads 0, so no text can give a negative length.
struct AreaFactorDigits
{
    int ones = 0;
    int tenths = 0;
    int hundredths = 0;
};

int areaDigitValue(const CString& text, int index)
{
    if (index < 0 || index >= text.GetLength())
        return 0;
    const char c = text.GetAt(index);
    return c >= '0' && c <= '9' ? c - '0' : 0;
}

AreaFactorDigits readAreaFactor(const CString& text)
{
    AreaFactorDigits digits;
    const int point = text.Find('.');
    if (point < 0) {
        digits.ones = areaDigitValue(text, 0);
        return digits;
    }
    digits.ones = areaDigitValue(text, point - 1);
    digits.tenths = areaDigitValue(text, point + 1);
    digits.hundredths = areaDigitValue(text, point + 2);
    return digits;
}

// The case decides the rectangle, the cell values and which dividers and edge labels exist.
// Cases 1 to 3 split ones from tenths, 4 to 6 tenths from hundredths; 0 is the fallback,
// drawn as a unit square with 1 in every cell and treated like 4 to 6 otherwise.
struct AreaModelCase
{
    int number = 0;
    double left = 1, width = 1, top = 1, height = 1;
    double topLeft = 1, topRight = 1, bottomLeft = 1, bottomRight = 1;
};

int areaCaseNumber(const AreaFactorDigits& a, const AreaFactorDigits& b)
{
    if (a.ones == 0) {
        if (a.tenths == 0 || b.ones != 0 || b.tenths == 0)
            return 0;
        if (a.hundredths == 0)
            return b.hundredths != 0 ? 5 : 0;
        return b.hundredths == 0 ? 6 : 4;
    }
    if (a.hundredths != 0 || b.ones == 0)
        return 0;
    if (a.tenths == 0)
        return b.tenths != 0 && b.hundredths == 0 ? 2 : 0;
    if (b.hundredths != 0)
        return 0;
    return b.tenths == 0 ? 3 : 1;
}

AreaModelCase areaModelCase(const AreaFactorDigits& a, const AreaFactorDigits& b)
{
    AreaModelCase c;
    c.number = areaCaseNumber(a, b);
    if (c.number == 0)
        return c;
    const bool ones = c.number <= 3;
    // The larger and the smaller place of each factor.
    const double a1 = ones ? a.ones : a.tenths;
    const double a2 = ones ? a.tenths : a.hundredths;
    const double b1 = ones ? b.ones : b.tenths;
    const double b2 = ones ? b.tenths : b.hundredths;
    const double unit = ones ? 1 : 100;
    c.left = 1000 * a1;
    c.width = 100 * (10 * a1 + a2);
    c.top = 1000 * b1;
    c.height = 100 * (10 * b1 + b2);
    c.topLeft = a1 * b1 / unit;
    c.topRight = b1 * a2 / (10 * unit);
    c.bottomLeft = b2 * a1 / (10 * unit);
    c.bottomRight = b2 * a2 / (100 * unit);
    return c;
}

MLineSegment* areaEdge(double x1, double y1, double x2, double y2)
{
    return new MLineSegment(x1, y1, x2, y2, CString());
}

MLineSegment* areaDivider(double x1, double y1, double x2, double y2)
{
    MLineSegment* divider = areaEdge(x1, y1, x2, y2);
    divider->style.setLineStyle(kAreaDashed);
    divider->propagateStyle();
    return divider;
}

// A cell of the scaled rectangle (y up) and the ways out of it that its partial product may
// take when it does not fit: through the figure's right edge or its bottom edge.
struct AreaCell
{
    double left = 0, right = 0, top = 0, bottom = 0;
    bool outRight = false;
    bool outBelow = false;
    double centreX() const { return (left + right) / 2; }
    double centreY() const { return (top + bottom) / 2; }
};

// The ink of a label, so that it can be placed by what a reader sees rather than by its
// layout box, whose descent hangs empty under the digits.
MIntRect areaLabelInk(const MLabel& label)
{
    int left = 0, right = 0, bottom = 0, top = 0;
    label.getBounds(MIntPoint(0, 0), left, right, bottom, top, 1);
    return MIntRect(left, top, right, bottom);
}

// Moves the label so that the centre of its ink lies on the point.
void centreAreaLabelInk(MLabel& label, double x, double y)
{
    const MIntRect ink = areaLabelInk(label);
    label.position.x += x - (ink.left + ink.right) / 2.0;
    label.position.y += y - (ink.top + ink.bottom) / 2.0;
}

// A partial product stands at the centre of its cell when its ink keeps a clear margin from
// every side; a cell too short for it (a thin bottom row) or too narrow (a thin right column)
// sends it outside the rectangle, beside the cell, with a leader from the cell's centre, so
// that it never touches a line of the figure. The leader carries the label's name with
// " Leader" added, so that whoever takes the label from the figure can take its leader too.
MLabel* addAreaCellLabel(MShape& shape, double value, const AreaCell& cell, const MIntRect& figure, const char* labelName)
{
    auto* label = new MLabel(makeValueLabel(value, CString(), kAreaLabelPoints, 0));
    label->setName(CString(labelName));
    label->setAnchor(MLabel::AnchorCentreX | MLabel::AnchorCentreY);
    label->position = MPoint(cell.centreX(), cell.centreY());
    const MIntRect ink = areaLabelInk(*label);
    const double inkWidth = ink.right - ink.left;
    const double inkHeight = ink.top - ink.bottom;
    const bool wideEnough = inkWidth + 2 * kAreaLabelMargin <= cell.right - cell.left;
    const bool tallEnough = inkHeight + 2 * kAreaLabelMargin <= cell.top - cell.bottom;
    const bool below = !tallEnough && cell.outBelow;
    const bool right = !below && !wideEnough && cell.outRight;
    shape.addElement(label);
    if (!below && !right) {
        centreAreaLabelInk(*label, cell.centreX(), cell.centreY());
        return label;
    }
    MPoint leaderEnd;
    if (below) {
        const double inkTop = figure.bottom - kAreaLabelOutside;
        centreAreaLabelInk(*label, cell.centreX(), inkTop - inkHeight / 2);
        leaderEnd = MPoint(cell.centreX(), inkTop + kAreaLabelMargin);
    } else {
        const double inkLeft = figure.right + kAreaLabelOutside;
        centreAreaLabelInk(*label, inkLeft + inkWidth / 2, cell.centreY());
        leaderEnd = MPoint(inkLeft - kAreaLabelMargin, cell.centreY());
    }
    shape.addElement(new MLineSegment(MPoint(cell.centreX(), cell.centreY()), leaderEnd, CString(labelName) + " Leader"));
    return label;
}

void addAreaEdgeLabel(MLineSegment& edge, const MLabel& label, int leftSide)
{
    edge.addSideLabel(label, leftSide, 0.5, 0, kAreaLabelMode, CString(), 0);
}

void addAreaValueLabel(MLineSegment& edge, double value, int leftSide)
{
    addAreaEdgeLabel(edge, makeValueLabel(value, CString(), kAreaLabelPoints, 0), leftSide);
}

CString areaDescriptionText(const MExpression& expression)
{
    MExpression copy(expression);
    CString text;
    copy.toDescriptionText(text, false, 0);
    return text;
}

} // namespace

MShape* MDiagramMaker::placeValueAreaModel(const CString& first, const CString& second, bool* labelTooWide) const
{
    const AreaFactorDigits a = readAreaFactor(first);
    const AreaFactorDigits b = readAreaFactor(second);
    const AreaModelCase c = areaModelCase(a, b);
    const bool onesCase = c.number >= 1 && c.number <= 3;
    const double L = c.left, W = c.width, T = c.top, H = c.height;

    MLineSegment* s1 = areaEdge(0, 0, L, 0);
    MLineSegment* s2 = areaEdge(L, 0, W, 0);
    MLineSegment* s3 = areaEdge(W, 0, W, -T);
    MLineSegment* s4 = areaEdge(W, -T, W, -H);
    MLineSegment* s5 = areaEdge(0, -H, L, -H);
    MLineSegment* s6 = areaEdge(L, -H, W, -H);
    MLineSegment* s7 = areaEdge(0, 0, 0, -T);
    MLineSegment* s8 = areaEdge(0, -T, 0, -H);
    auto* shape = new MShape(CString());
    for (MLineSegment* edge : { s5, s6, s3, s4, s1, s2, s7, s8 })
        shape->addElement(edge);
    if (c.number != 2 && c.number != 5)
        shape->addElement(areaDivider(L, 0, L, -H));
    if (c.number != 3 && c.number != 6)
        shape->addElement(areaDivider(0, -T, W, -T));

    const int unscaledWidth = shape->size().cx;
    shape->scaleToWidth(kAreaModelWidth);
    const double k = unscaledWidth > 0 ? double(shape->size().cx) / unscaledWidth : 1;

    const double rightWidth = k * W - k * L;
    const MIntRect figure(0, 0, roundToInt(k * W), roundToInt(-k * H));
    const AreaCell topLeft { 0, k * L, 0, -k * T, false, false };
    const AreaCell topRight { k * L, k * W, 0, -k * T, true, false };
    const AreaCell bottomLeft { 0, k * L, -k * T, -k * H, false, true };
    const AreaCell bottomRight { k * L, k * W, -k * T, -k * H, true, true };
    bool tooWide = false;
    addAreaCellLabel(*shape, c.topLeft, topLeft, figure, "Area Label Top Left");
    if (c.topRight > kAreaCellEmpty) {
        const MLabel* label = addAreaCellLabel(*shape, c.topRight, topRight, figure, "Area Label Top Right");
        tooWide = tooWide || label->size().cx > kAreaLabelFill * rightWidth;
    }
    if (c.bottomLeft > kAreaCellEmpty)
        addAreaCellLabel(*shape, c.bottomLeft, bottomLeft, figure, "Area Label Bottom Left");
    if (c.bottomRight > kAreaCellEmpty) {
        const MLabel* label = addAreaCellLabel(*shape, c.bottomRight, bottomRight, figure, "Area Label Bottom Right");
        tooWide = tooWide || label->size().cx > kAreaLabelFill * rightWidth;
    }
    if (labelTooWide)
        *labelTooWide = tooWide;

    // Edge labels name the factor parts; the fallback takes them from the actual digits.
    const double a1 = onesCase ? a.ones : a.tenths / 10.0;
    const double a2 = onesCase ? a.tenths / 10.0 : a.hundredths / 100.0;
    const double b1 = onesCase ? b.ones : b.tenths / 10.0;
    const double b2 = onesCase ? b.tenths / 10.0 : b.hundredths / 100.0;
    const bool noRightColumn = c.number == 2 || c.number == 5;
    const bool noBottomRow = c.number == 3 || c.number == 6;
    addAreaValueLabel(*s1, a1, 1);
    if (!noRightColumn)
        addAreaValueLabel(*s2, a2, 1);
    addAreaValueLabel(*s7, b1, 0);
    if (!noBottomRow)
        addAreaValueLabel(*s8, b2, 0);

    shape->descriptionText
        = CString("An area model for ") + first + " times " + second + ", split by place value into partial products.";
    return shape;
}

MShape* MDiagramMaker::distributiveAreaModel(
    const MExpression& a, const MExpression& b, const MExpression& c, const MExpression& d, int fallbackSize) const
{
    auto drawnSize = [fallbackSize](const MExpression& e) {
        int value = 0;
        return e.asInteger(value) ? value : fallbackSize;
    };
    const double x1 = 1000.0 * drawnSize(b);
    const double x2 = x1 + 1000.0 * drawnSize(c);
    const double x3 = x2 + 1000.0 * drawnSize(d);
    const double y = -1000.0 * drawnSize(a);

    MLineSegment* s1 = areaEdge(0, 0, x1, 0);
    MLineSegment* s2 = areaEdge(x1, 0, x2, 0);
    MLineSegment* s3 = areaEdge(x2, 0, x3, 0);
    MLineSegment* s7 = areaEdge(0, 0, 0, y);
    auto* shape = new MShape(CString());
    for (MLineSegment* edge : { s1, s2, s3, areaEdge(0, y, x1, y), areaEdge(x1, y, x2, y), areaEdge(x2, y, x3, y), s7,
             areaEdge(x3, 0, x3, y), areaDivider(x1, 0, x1, y), areaDivider(x2, 0, x2, y) })
        shape->addElement(edge);
    shape->scaleToWidth(kAreaModelWidth);

    auto expressionLabel
        = [](const MExpression& e) { return makeExpressionLabel(MExpression(e), CString(), kAreaLabelPoints, 0); };
    addAreaEdgeLabel(*s1, expressionLabel(b), 1);
    addAreaEdgeLabel(*s2, expressionLabel(c), 1);
    if (MExpression::isNotEqual(d, MExpression(0)))
        addAreaEdgeLabel(*s3, expressionLabel(d), 1);
    addAreaEdgeLabel(*s7, expressionLabel(a), 0);

    CString description = CString("An area model for the distributive property: ") + areaDescriptionText(a)
        + " times the quantity " + areaDescriptionText(b) + " plus " + areaDescriptionText(c);
    const CString dText = areaDescriptionText(d);
    if (!dText.IsEmpty() && dText != CString("0"))
        description += CString(" plus ") + dText;
    shape->descriptionText = description + ".";
    return shape;
}
