/*
 * Turns names, expressions and values into math text for geometry questions. Signs such as the
 * angle, arc or overbar are drawn as small figures beside or over an italic name, then set on the
 * text baseline, most of them tagged with bracketed markup that says what they mean. The value
 * functions instead build equations, approximations, or labels centred on the origin. Lengths are
 * in twips with y growing upward, and each figure passes by ownership into the list or object
 * returned.
 */
#include "graphs/GeometryNotation.h"

#include "core/model/CString.h"
#include "core/util/MGlobalObject.h"
#include "core/drawing/MIntRect.h"
#include "core/drawing/MPoint.h"
#include "core/util/NumericUtils.h"
#include "core/drawing/TextMeasure.h"
#include "figures/MLabel.h"
#include "figures/MLineSegment.h"
#include "figures/MPointElement.h"
#include "figures/MShape.h"
#include "figures/MSimpleBezierFigure.h"
#include "figures/MSimpleCircle.h"
#include "figures/MSimpleLineSegment.h"
#include "figures/MSimplePolyLine.h"
#include "figures/MSimplePolygon.h"
#include "graphs/MMathList.h"
#include "math/objects/MBinaryRelation.h"
#include "math/tree/MExpression.h"
#include "math/objects/MFancyText.h"
#include "math/objects/MMathObject.h"
#include "math/numbers/MNumber.h"
#include "math/numbers/MTerm.h"

#include <memory>

namespace {

// Notation strokes: solid, flat caps, miter joins, 8 twips.
constexpr unsigned kStrokeBits = 0x2200;
constexpr int kStrokeWidth = 8;

MMathList italicText(const CString& text)
{
    MMathList list { MMathObject(text) };
    list.setItalic(1);
    return list;
}

// A label of italic text, created centred on its point and then given its final anchor.
MLabel* italicLabel(const CString& text, const MPoint& at, int anchor)
{
    // The caller owns the label until a shape's addElement takes it.
    auto* label = new MLabel(italicText(text), at, 68, CString());
    label->setAnchor(anchor);
    return label;
}

// Returns the element it was given, so a new one can be styled and kept or added in a single
// expression.
template <class T> T* stroke(T* element)
{
    element->style.setLineStyle(kStrokeBits).setWidth(kStrokeWidth);
    return element;
}

// Stands the figure on the text baseline, tags it with its markup and hands it to a list.
MMathList inText(std::unique_ptr<MShape> shape, const CString& tag)
{
    shape->verticalAlignment = 3;
    shape->setManualEdit(tag);
    MMathList list;
    list.appendShape(shape.release());
    return list;
}

// The bar is the main figure and the label becomes its element, so both move together. A start
// arrow shifts the left end from 6 to 21. Without arrows, text 300 wide gets a bar from 6 to 320.
std::unique_ptr<MLineSegment> overbar(const MMathList& content, bool endArrow, bool startArrow)
{
    auto label = std::make_unique<MLabel>(content, MPoint(0, 0), 68, CString());
    label->setAnchor(17);
    const MIntSize size = label->size();
    int x1 = startArrow ? 21 : 6;
    int x2 = size.cx + 20;
    // A short text still gets a bar of about 114 twips.
    if (size.cx < 100) {
        // Both ends grow equally, which keeps the bar's position over the text: at width 60, d is
        // 20 and the bar runs from -14 to 100, 114 long. Integer division can make an odd width
        // come out one shorter.
        const int d = (100 - size.cx) / 2;
        x1 -= d;
        x2 += d;
    }
    const int y = size.cy - 60;
    auto bar = std::make_unique<MLineSegment>(MPoint(x1, y), MPoint(x2, y), CString());
    bar->segment()->style.setLineStyle(0x100).setWidth(kStrokeWidth);
    if (endArrow)
        bar->addEndArrow(0.4, 0);
    if (startArrow)
        bar->addStartArrow(0.4, 0);
    bar->addElement(label.release());
    bar->verticalAlignment = 3;
    return bar;
}

// The keyword appears only in the markup, as in [ray AB]; the arrows alone decide what is drawn,
// so callers must keep the two in step.
MMathList overbarNotation(const CString& name, bool endArrow, bool startArrow, const char* keyword)
{
    auto bar = overbar(italicText(name), endArrow, startArrow);
    return inText(std::move(bar), CString("[") + keyword + " " + name + "]");
}

// A list of the content and, unless empty, its unit (a blank before it except for the
// degree sign), sized and coloured, in a label centred on (0, 0).
MLabel labelWithUnit(MMathList list, const CString& unit, int points, int color)
{
    if (!unit.IsEmpty()) {
        // A unit of cm becomes a blank and cm, while a degree sign, or a unit that already begins
        // with a blank, is added as it stands.
        const bool tight = unit == CString("\xC2\xB0") || unit.StartsWith(" ");
        list.append(MMathObject(tight ? unit : CString(" ") + unit));
    }
    // Size and colour are set after the unit has joined the list, so that it gets them too. A size
    // of 12 points is passed as -240.
    list.setTextSize(points * -20);
    list.setTextColor(color);
    return MLabel(list, MPoint(0, 0), 68, CString());
}

MMathObject figureItem(std::unique_ptr<MShape> shape)
{
    return MMathObject(shape.release());
}

MLabel fancyLabel(const CString& text, int flags, int points, const CString& family, int color)
{
    return MLabel(MMathObject(MFancyText(text, flags, points, family, color)), MPoint(0, 0), 68, CString());
}

} // namespace

// Draws the sign as one open line through its vertex at the origin, with the name anchored at 155,
// 15 past the end of the lower arm. With measure set, an m goes before the sign and the markup
// reads [measure of angle ABC] instead of [angle ABC].
MMathList makeAngleNotation(const CString& text, bool measure)
{
    auto shape = std::make_unique<MShape>(CString());
    auto* sign = stroke(new MSimplePolyLine(CString()));
    sign->addPoint(MPoint(140, 0));
    sign->addPoint(MPoint(0, 0));
    sign->addPoint(MPoint(120, 130));
    // The lift clears the baseline: the lower arm, 8 wide and centred on y 7, covers 3 to 11.
    sign->translate(0, 7);
    shape->addElement(sign);
    shape->addElement(italicLabel(text, MPoint(155, 0), 17));
    if (measure)
        shape->addElement(italicLabel(CString("m"), MPoint(-10, 0), 18));
    return inText(std::move(shape), CString(measure ? "[measure of angle " : "[angle ") + text + "]");
}

MMathList makeTriangleNotation(const CString& text)
{
    auto shape = std::make_unique<MShape>(CString());
    // A polygon closes itself, so three corners are enough where the angle sign needs an open
    // line.
    auto* outline = stroke(new MSimplePolygon(0, CString()));
    outline->addPoint(MPoint(0, 0));
    outline->addPoint(MPoint(70, 150));
    outline->addPoint(MPoint(140, 0));
    outline->translate(0, 7);
    shape->addElement(outline);
    shape->addElement(italicLabel(text, MPoint(155, 0), 17));
    return inText(std::move(shape), CString("[triangle ") + text + "]");
}

MMathList makeCircleNotation(const CString& text)
{
    auto shape = std::make_unique<MShape>(CString());
    // The circle lies left of the origin, where the name is anchored. With radius 75 and half the
    // stroke, 4, its outer edge reaches from x -158 to exactly 0, and its lowest point is y 4.
    shape->addElement(stroke(new MSimpleCircle(MPoint(-79, 83), 75, CString())));
    auto* dot = new MPointElement(MPoint(-79, 83), CString());
    dot->style.setWidth(12);
    shape->addElement(dot);
    shape->addElement(italicLabel(text, MPoint(0, 0), 17));
    return inText(std::move(shape), CString("[circle ") + text + "]");
}

// Draws a curve over the name, with an optional prefix such as m to its left. The curve is sized
// from the label, so the label is made first and held by a smart pointer until the shape takes it.
MMathList makeArcNotation(const CString& text, const CString& prefix)
{
    std::unique_ptr<MLabel> label(italicLabel(text, MPoint(0, 0), 17));
    // The arc spans the painted text, not its advance box.
    const MLayoutBox ink = label->content().inkBox();
    const double a = ink.ascent();
    const MPoint start(0, a + 32);
    const MPoint end(ink.width() + 20, a + 32);
    // Half the difference is the midpoint only because start.x is 0; moving the start would need
    // its x added here.
    const MPoint apex((end.x - start.x) / 2, a + 87);
    // Each control point lies 12/20 of the way from its end of the arc to the apex. With ink 280
    // wide and ascent 150, the ends are (0, 182) and (300, 182), the apex (150, 237) and the
    // controls (90, 215) and (210, 215). The curve itself peaks near 207, below the apex.
    const MPoint c1((12 * apex.x + 8 * start.x) / 20, (12 * apex.y + 8 * start.y) / 20);
    const MPoint c2((12 * apex.x + 8 * end.x) / 20, (12 * apex.y + 8 * end.y) / 20);

    auto shape = std::make_unique<MShape>(CString());
    auto* arc = stroke(new MSimpleBezierFigure(CString()));
    arc->addCurve(start, c1, c2, end);
    shape->addElement(arc);
    if (!prefix.IsEmpty())
        shape->addElement(italicLabel(prefix, MPoint(-10, 0), 18));
    shape->addElement(label.release());
    // Case does not matter here, so M also reads as measure. A prefix other than m or l is still
    // drawn, but the markup then says only arc.
    const char* keyword = prefix.CompareNoCase("m") == 0 ? "[measure of arc "
        : prefix.CompareNoCase("l") == 0                 ? "[length of arc "
                                                         : "[arc ";
    return inText(std::move(shape), CString(keyword) + text + "]");
}

// The drawing is just the italic name with no bar, so the markup alone tells it from ordinary
// italic text.
MMathObject makeSegmentMeasureNotation(const CString& text)
{
    auto shape = std::make_unique<MShape>(CString());
    shape->addElement(new MLabel(italicText(text), MPoint(0, 0), 17, CString()));
    shape->verticalAlignment = 3;
    shape->setManualEdit(CString("[measure of segment ") + text + "]");
    return figureItem(std::move(shape));
}

// Takes ready-made content rather than a name, and so skips inText: the figure carries no markup.
MMathList makeOverbarNotation(const MMathList& content, bool endArrow, bool startArrow)
{
    MMathList list;
    list.appendShape(overbar(content, endArrow, startArrow).release());
    return list;
}

MMathList makeLineNotation(const CString& name)
{
    return overbarNotation(name, true, true, "line");
}

MMathList makeRayNotation(const CString& name)
{
    // Only the right end gets an arrow, so the first letter of the name stands at the ray's
    // endpoint.
    return overbarNotation(name, true, false, "ray");
}

MMathList makeSegmentNotation(const CString& name)
{
    return overbarNotation(name, false, false, "segment");
}

MMathObject makeCongruentSign()
{
    // Relaxed order is enough, as only the flag's own value matters. It picks the font; the
    // character is the same either way.
    const bool unicode = theGlobalObject.unicodeSymbolOutput.load(std::memory_order_relaxed);
    const MFancyText sign(
        CString(symbolToUnicode(81).toUtf8().constData()), 0, 12, CString(unicode ? "Times New Roman" : "Symbol"), 0);
    auto shape = std::make_unique<MShape>(CString());
    shape->addElement(new MLabel(MMathList { MMathObject(sign) }, MPoint(0, 0), 17, CString()));
    shape->verticalAlignment = 3;
    shape->setManualEdit(CString("[congruent]"));
    return figureItem(std::move(shape));
}

// Shows an integer alone, since an equation would only repeat it. Otherwise the value is rounded:
// if that hardly changes it, the result is an equation with the unrounded value, else an
// approximation with the rounded one. Where rounding leaves one decimal, 1/2 gives 1/2 = 0.5 and
// 1/3 gives 1/3 ≈ 0.3.
MMathList valueOrApproximation(MExpression expression, int n)
{
    if (expression.isInteger())
        return MMathList { MMathObject(expression) };
    double v = 0;
    // An expression without a numeric value yields a message as text, so the caller still gets a
    // list with one item.
    if (!expression.evaluate(v, 0, 0))
        return MMathList { MMathObject("Expression not numeric") };
    const double r = roundToFraction(v, n);
    if (nearlyEqual(r, v, 4))
        return MMathList { MMathObject(MEquation(expression, MExpression(MTerm(MNumber(v, 0))))) };
    return MMathList { MMathObject(MApproximation(expression, MExpression(MTerm(MNumber(r, 0))))) };
}

MMathList expressionWithUnit(const MExpression& expression, const CString& unit)
{
    MMathList list { MMathObject(expression) };
    // Unlike labelWithUnit, this puts a blank before whatever unit it is given.
    if (!unit.IsEmpty())
        list.append(MMathObject(CString(" ") + unit));
    return list;
}

MLabel makeValueLabel(double value, const CString& unit, int points, int color)
{
    // The number is wrapped as an expression so that it is set as math, like the content of
    // makeExpressionLabel.
    return labelWithUnit(MMathList { MMathObject(MExpression(MTerm(MNumber(value, 0)))) }, unit, points, color);
}

MLabel makeExpressionLabel(const MExpression& expression, const CString& unit, int points, int color)
{
    return labelWithUnit(MMathList { MMathObject(expression) }, unit, points, color);
}

MLabel makeItalicLabel(const CString& text, int points, int color)
{
    return fancyLabel(text, 2, points, CString("Times New Roman"), color);
}

MLabel makeItalicLabel(char c, int points, int color)
{
    return makeItalicLabel(CString(c), points, color);
}

MLabel makeFontLabel(const CString& text, int points, const CString& family)
{
    return fancyLabel(text, 0, points, family, 0);
}
