// The print test pages of graphs, number lines, figures and vertical lists (19 to 24).
#include "core/drawing/MDrawContext.h"
#include "core/drawing/MIntRect.h"
#include "core/drawing/MLayoutBox.h"
#include "core/drawing/MPoint.h"
#include "core/drawing/MPrintable.h"
#include "figures/MArc.h"
#include "figures/MGraphFeature.h"
#include "figures/MLabel.h"
#include "figures/MLineSegment.h"
#include "figures/MLinearEquation.h"
#include "figures/MPointElement.h"
#include "figures/MPolyLine.h"
#include "figures/MPolygon.h"
#include "figures/MQuadrilaterals.h"
#include "figures/MShape.h"
#include "figures/MSpiral.h"
#include "figures/MTriangle.h"
#include "figures/solids/MPrismEx.h"
#include "figures/solids/MRoundSolids.h"
#include "graphs/MCompoundInequality.h"
#include "graphs/MGeometryGraph.h"
#include "graphs/MGraph.h"
#include "graphs/MInterval.h"
#include "graphs/MLineGraph.h"
#include "graphs/MMathList.h"
#include "graphs/MTable.h"
#include "graphs/MVerticalList.h"
#include "math/objects/MBinaryRelation.h"
#include "math/objects/MFancyText.h"
#include "math/objects/MMathObject.h"
#include "math/objects/MOrderedPair.h"
#include "math/tree/MExpression.h"
#include "present/devtools/PrintTestPageItems.h"
#include <cmath>
#include <string_view>

namespace PrintTestPages {

namespace {

// Parses the text and applies transform 605 to the result in place, the same two steps as tidied
// in PrintTestPages.cpp, so formulas in figures take the same form as those on the expression
// pages.
MExpression tidiedFigureText(const char* text)
{
    MExpression e(text);
    e.transform(605, nullptr);
    return e;
}

// Fixes everything but formula and colour, so the curves on the graph page differ in those two
// only.
MGraphFunction graphCurve(const char* text, int color)
{
    return MGraphFunction(tidiedFigureText(text), color, 25, MGraphFeature::kSolid, MGraph::Plain);
}

// Each graph gets its curves, lines and points before it is moved into items, because the local
// pointer is null after the move.
void graphItems(Items& items)
{
    auto first = std::make_unique<MGraph>(-10, 10, -10, 10, 2.0, 2.0);
    first->addFunction(graphCurve("xx/2 - 3", 0x0000FF));
    first->addFunction(graphCurve("root(3, x^2-5x+5)", 0xFF0000));
    first->addVerticalLine(MVerticalLine(-6, 0x00AA00, 25, MGraphFeature::kSolid, MGraph::Plain));
    items.push_back(std::move(first));

    auto second = std::make_unique<MGraph>(0, 10, 0, 6, 1.5, 1.5);
    second->addFunction(graphCurve("2sin(65x) + 2", 0));
    second->addFunction(graphCurve("cos(160x) + 3", 0));
    items.push_back(std::move(second));

    auto third = std::make_unique<MGraph>(-10, 10, -10, 0, 3.0, 5.0);
    third->addFunction(graphCurve("e^x - 7", 0));
    third->addLinearEquation(MLinearEquation(tidiedFigureText("-1/2"), tidiedFigureText("-3")));
    third->addPoint(MGraphPoint(MOrderedPair(MExpression(7), MExpression(-8)), 0x969696, 18, MGraphFeature::kSolid));
    items.push_back(std::move(third));
}

void lineGraphItems(Items& items)
{
    struct Line
    {
        int min;
        int max;
        double inches;
        bool hasInterval;
        MInterval interval;
    };
    // An end of 9999999.9 or its negative lies far outside the range of its line, so the interval
    // runs past that end of the line: on the line from -10 to 10 it reaches from the left end up
    // to 6.
    const Line lines[] = {
        { 0, 10, 4, true, MInterval(1, 1, 6, 0) },
        { -10, 10, 5, true, MInterval(1, -9999999.9, 6, 0) },
        { -10, 0, 3, true, MInterval(1, -8.5, 9999999.9, 0) },
        { -10, 0, 3, false, MInterval() },
        { -5, 5, 3, true, MInterval(1, -9999999.9, 9999999.9, 0) },
    };
    for (const Line& line : lines) {
        auto graph = std::make_unique<MLineGraph>(line.min, line.max, line.inches);
        // The row without an interval leaves a bare line, for comparison with the others.
        if (line.hasInterval)
            graph->addInterval(line.interval);
        items.push_back(std::move(graph));
    }
    items.push_back(std::make_unique<MCompoundInequality>(
        MExpression(10), 60, MExpression("x"), 40, tidiedFigureText("sqrt(400)")));
    items.push_back(std::make_unique<MCompoundInequality>(MInequality("2x > x - 1"), 55, MInequality("xx > x/4")));
    items.push_back(std::make_unique<MCompoundInequality>(MInequality("2y < 10"), 56, MInequality("-y < 5")));
}

void verticalListItems(Items& items)
{
    auto plain = std::make_unique<MVerticalList>();
    for (const char* line : { "Line 1", "Line 2", "Line 3" })
        plain->addLine(MMathObject(line));
    items.push_back(std::move(plain));

    const char* middles[] = { "Surround style: PAREN_BOTH", "Surround style: PAREN_LEFT", "Surround style: PAREN_RIGHT",
        "Surround style: BRACE_BOTH", "Surround style: BRACE_LEFT", "Surround style: BRACE_RIGHT" };
    // kind is both the delimiter number and, less one, the index into middles, so the two orders
    // must agree: kind 4 takes middles[3], the BRACE_BOTH text.
    for (int kind = 1; kind <= 6; ++kind) {
        auto list = std::make_unique<MVerticalList>();
        for (const char* line : { "Line 1", middles[kind - 1], "Line 3" })
            list->addLine(MMathObject(line));
        list->setDelimiterKind(kind);
        items.push_back(std::move(list));
    }

    // The rows hold an equation, styled text, a graph and a triple, so this list has to stack
    // contents of very different heights.
    auto mixed = std::make_unique<MVerticalList>();
    mixed->addLine(MMathObject(MEquation("E = mc^2")));
    mixed->addLine(MMathObject(MFancyText("Zavo Software", 0, 16, "Times New Roman", 0)));
    mixed->addLine(MMathObject(MGraph(-4, 4, -4, 4, 1.5, 1.5)));
    MOrderedNTuple triple;
    triple.setTriple(tidiedFigureText("1/x"), tidiedFigureText("1/x^2"), tidiedFigureText("1/x^3"));
    mixed->addLine(MMathObject(triple));
    items.push_back(std::move(mixed));
}

// The position stays at the origin because the callers hand the label to a labelling call of the
// cone or to the prism's net and choose no place themselves.
MLabel figureLabel(const char* text)
{
    return MLabel(text, MPoint(0, 0), 68, CString());
}

// Changes the style of this one element only; callers whose element has parts run propagateStyle
// afterwards.
void setPackedColor(MGeometryElement& element, int packed)
{
    element.style.color = MElementStyle::colorFromPacked(packed);
}

// Moves the element so that the centre of its bounds lies on the origin.
void centreOnOrigin(MGeometryElement& element)
{
    // The bounds are whole numbers, but dividing by 2.0 keeps a half unit: edges at -3 and 8 give
    // a shift of -2.5.
    const MIntRect bounds = element.boundingRect(MIntPoint(0, 0));
    element.translate(-(bounds.left + bounds.right) / 2.0, -(bounds.top + bounds.bottom) / 2.0);
}

void shapeItems(Items& items)
{
    auto triangle = std::make_unique<MTriangle>(1400, 60, 2000, CString());
    triangle->addSideLengthLabels(1, 100);
    items.push_back(std::move(triangle));

    auto spiral = std::make_unique<MSpiral>(0, 720, 180, 2100, CString());
    spiral->addEndArrow(1.0);
    spiral->showControlPoints();
    items.push_back(std::move(spiral));

    auto plane = std::make_unique<MGeometryGraph>(-8, 8, -8, 8, 4320, 4320, 1, 1, 0, 1, CString(), 1, 1, 0);
    plane->plotFunction(tidiedFigureText("5e^-(xx/6)"), 0xAA0000, 0xAA0000, 1, 0, 0, 0, 0.01, nullptr);
    plane->plotInequality(MInequality("y < x/20 - 4"), 0x0000AA, 0x0000AA, 0x0000AA, 60, 0, 0, 0, 0.01);
    items.push_back(std::move(plane));

    auto cone = std::make_unique<MCone>(1600, 400, 65, CString());
    cone->labelSlantSide(figureLabel("Slant Height"));
    cone->labelRadius(figureLabel("Radius"));
    items.push_back(std::move(cone));
}

std::unique_ptr<MShape> arcFigure()
{
    auto figure = std::make_unique<MShape>();
    // addElement takes over the new object and returns it as the base type, so the cast restores
    // the type that was just created.
    auto* arc = static_cast<MArc*>(figure->addElement(new MArc(MPoint(0, 0), 1440, 30, -30, 0, CString())));
    arc->addStartSide();
    arc->addEndSide();
    MPointElement* eye = figure->addDot(MPoint(250, 900), 0);
    eye->style.width *= 2;
    figure->addElement(new MLabel("Chomper", MPoint(1440, 0), 68, CString()));
    // Scaling comes last so that it acts on the whole group: the label's x goes from 1440 to 1152,
    // along with the arc it belongs to.
    figure->scale(0.8);
    return figure;
}

std::unique_ptr<MShape> pentagonFigure()
{
    auto figure = std::make_unique<MShape>();
    auto* pentagon = static_cast<MPolygon*>(figure->addElement(new MPolygon(5, 500, CString())));
    auto* diagonal = new MLineSegment(pentagon->vertex(1), pentagon->vertex(3), CString());
    diagonal->style.width = 40;
    setPackedColor(*diagonal, 0x00FF00);
    diagonal->propagateStyle();
    figure->addElement(diagonal);
    // Without a fourth side the pentagon is still shown, only without the perpendicular.
    if (MLineSegment* side = pentagon->side(4))
        side->addPerpendicularAt(300, 200, 0.5, 1, CString());
    return figure;
}

std::unique_ptr<MShape> hexagonsFigure()
{
    auto outer = std::make_unique<MShape>();
    auto* big = static_cast<MPolygon*>(outer->addElement(new MPolygon(6, 900, CString())));
    // Both hexagons are centred before their corners are read, so the six joining segments connect
    // matching corners of two concentric shapes.
    centreOnOrigin(*big);
    auto inner = std::make_unique<MShape>();
    auto* small = static_cast<MPolygon*>(inner->addElement(new MPolygon(6, 500, CString())));
    centreOnOrigin(*small);
    for (int i = 1; i <= 6; ++i)
        outer->addElement(new MLineSegment(big->vertex(i), small->vertex(i), CString()));
    // The outer width is spread before the inner hexagon is added, so the inner one keeps its own
    // factor of 2 and does not take the factor of 4.
    outer->style.width *= 4;
    outer->propagateStyle();
    inner->style.width *= 2;
    inner->propagateStyle();
    outer->addElement(inner.release());
    return outer;
}

std::unique_ptr<MShape> squaresFigure()
{
    auto figure = std::make_unique<MShape>();
    MSquare square(1200, CString());
    centreOnOrigin(square);
    // Scale and turn build up on the one working square, and each pass stores a copy. The first
    // copy is already at 0.9 of the size and turned by -10; the tenth is at about 0.35 and turned
    // by -100. Centring the square on the origin first keeps all copies concentric.
    for (int i = 0; i < 10; ++i) {
        square.scale(0.9);
        square.rotate(MPoint(0, 0), -10);
        figure->addElement(new MSquare(square));
    }
    return figure;
}

std::unique_ptr<MShape> prismFigure()
{
    auto figure = std::make_unique<MShape>();
    auto* prism = new MTriangularPrismEx(700, 1680, 1820, 1400, CString());
    MShape* net = prism->makeNet(figureLabel("Side 1"), figureLabel("Side 2"), figureLabel("Side 3"),
        figureLabel("Height"), figureLabel("Base"), 0, nullptr);
    figure->addElement(prism);
    const MIntRect solid = prism->boundingRect(MIntPoint(0, 0));
    // The right edge of the solid goes to x = -600 and its middle to y = 0. The arrow runs from 0
    // to 600 and the net starts at 1200, which leaves a gap of 600 on both sides of the arrow.
    prism->translate(-600 - solid.right, -(solid.top + solid.bottom) / 2.0);
    auto* arrow = new MLineSegment(0, 0, 600, 0, CString());
    arrow->addEndArrow(1.0, 0);
    figure->addElement(arrow);
    // Without a net, the solid and the arrow are shown alone.
    if (net) {
        const MIntRect laid = net->boundingRect(MIntPoint(0, 0));
        net->translate(1200 - laid.left, -(laid.top + laid.bottom) / 2.0);
        figure->addElement(net);
    }
    return figure;
}

// Returns a strand without points that the caller owns. braidFigure asks for a new pair after
// every copy, so that the next stretch starts empty.
MPolyLine* braidStrand(int width, int color)
{
    auto* strand = new MPolyLine(CString());
    strand->style.width = width;
    setPackedColor(*strand, color);
    strand->style.styleBits = 8448;
    return strand;
}

// t comes from a multiplication by 0.1 and is seldom an exact multiple, hence the tolerance.
// Samples lie 0.1 apart, so 0.01 accepts the wanted sample and not its neighbours: for a step of
// 0.5, 1.5 passes and 1.4 misses by 0.1.
bool nearMultiple(double t, double step)
{
    return std::abs(t - step * std::round(t / step)) < 0.01;
}

// Two strands crossing over each other, with rungs between them; the strand drawn on top
// changes at every copy.
std::unique_ptr<MShape> braidFigure()
{
    auto figure = std::make_unique<MShape>();
    std::unique_ptr<MPolyLine> first(braidStrand(70, 0x0505F0));
    std::unique_ptr<MPolyLine> second(braidStrand(75, 0xAA0000));
    int rungColor = 0x2AB5FD;
    bool firstOnTop = false;
    // Deriving t from a whole step keeps rounding errors from piling up. The last step is 248,
    // where t is 24.8 or 8 times 3.1, so the final stretch is copied into the figure too and no
    // points are left over.
    for (int step = 0; step * 0.1 < 24.9; ++step) {
        const double t = step * 0.1;
        const MPoint a(310 * t, 300 * std::sin(t - 0.75));
        const MPoint b(310 * t, 300 * std::cos(t));
        first->addPoint(a);
        second->addPoint(b);
        if (nearMultiple(t, 0.5)) {
            auto* rung = new MLineSegment(a, b, CString());
            rung->style.width = 20;
            rung->style.styleBits = 512;
            setPackedColor(*rung, rungColor);
            rung->propagateStyle();
            // The sum passes 0xFFFFFF at the seventh rung, but the fifty rungs keep it far below
            // the limit of int.
            rungColor += 2241365;
            figure->addElement(rung);
        }
        // Zero counts as a multiple as well, so it is excluded; each strand has a single point
        // there. The copy at 3.1 holds 32 points, and each later one holds 31.
        if (t > 0.01 && nearMultiple(t, 3.1)) {
            // The figure gets copies, since the working strands stay with their unique_ptrs until
            // the reset below. The strand added second is the one meant to lie on top.
            MPolyLine* under = new MPolyLine(firstOnTop ? *second : *first);
            MPolyLine* over = new MPolyLine(firstOnTop ? *first : *second);
            under->propagateStyle();
            over->propagateStyle();
            figure->addElement(under);
            figure->addElement(over);
            firstOnTop = !firstOnTop;
            first.reset(braidStrand(70, 0x0505F0));
            second.reset(braidStrand(75, 0xAA0000));
        }
    }
    return figure;
}

MMathList cellText(const char* text, int flags)
{
    MMathList list;
    list.append(MMathObject(MFancyText(text, flags, 10, "Times New Roman", 0)));
    return list;
}

// Runs the layout on a scratch context with a final argument of 1, the measuring pass that
// drawTestItem uses too, so the width is known before the table is drawn.
int contentWidth(MTableEntry& cell)
{
    MDrawContext measuring;
    measuring.setTwipsMapping(0, 1.0);
    MLayoutBox box;
    MIntPoint origin(0, 0);
    cell.content.layout(&box, &measuring, &origin, 1);
    return box.width();
}

std::unique_ptr<MShape> tableFigure()
{
    MTable table;
    table.resize(3, 12);
    for (int column = 1; column <= 11; ++column) {
        // A named array is needed here: constData points into it and must stay valid until
        // cellText has read the text.
        const QByteArray number = QByteArray::number(column);
        MTableEntry* cell = table.setCell(0, column, cellText(column <= 10 ? number.constData() : "Total", 0));
        const int width = column <= 10 ? 680 : 750;
        // Centres the text by sharing the spare width: a text 200 wide in a column of 680 gets 240
        // on each side. An odd remainder loses one unit to the integer division.
        const int padding = (width - contentWidth(*cell)) / 2;
        cell->leftPadding = padding;
        cell->rightPadding = padding;
        cell->backgroundColor = 0xFFF5F5;
    }
    if (MTableEntry* zedu = table.setCell(1, 0, cellText("Zedu", 1))) {
        zedu->rightPadding = 150;
        zedu->backgroundColor = 0xF5FFFF;
    }
    if (MTableEntry* vire = table.setCell(2, 0, cellText("Vire", 1)))
        vire->backgroundColor = 0xF5FFFF;
    MElementStyle thin;
    thin.width = 5;
    table.setAllBorders(thin);
    MElementStyle thick;
    thick.width = 20;
    // The thick lines follow setAllBorders, which would otherwise make them thin again. They set
    // off the header row, the name column and the total column.
    table.setHorizontalBorder(1, 0, 12, thick);
    table.setVerticalBorder(1, 0, 3, thick);
    table.setVerticalBorder(11, 0, 3, thick);
    return std::unique_ptr<MShape>(table.toShape());
}

void shape2Items(Items& items)
{
    items.push_back(arcFigure());
    items.push_back(pentagonFigure());
    items.push_back(hexagonsFigure());
    items.push_back(squaresFigure());
    items.push_back(prismFigure());
    items.push_back(braidFigure());
    // Only the table can come back null, and drawItems dereferences each entry, so a null must not
    // enter the list.
    if (std::unique_ptr<MShape> table = tableFigure())
        items.push_back(std::move(table));
}

void geoGraphItems(Items& items)
{
    auto first = std::make_unique<MGeometryGraph>(-10, 10, -10, 10, 2880, 2880, 1, 1, 0, 1, CString(), 1, 1, 0);
    first->plotFunction(tidiedFigureText("(xxx+3xx+2x)/(4xx+20x+16)"), 0xAA0000, 0xAA0000, 1, 0, 1, 1, 0.01, nullptr);
    // The main plane and the inset are both placed relative to the origin before they are joined.
    // drawFigurePage later moves the whole group, so only their offsets from each other matter.
    first->alignCorner(3);
    first->translate(-300, 0);
    MGeometryGraph inset(-4, 4, -2, 2, 2880, 3600, 1, 1, 0, 1, CString(), 1, 1, 0);
    MExpression wave = tidiedFigureText("1.5sin(4x)/4x");
    wave.setPrintStyle(91, false);
    inset.plotFunction(wave, 0x2AB5FD, 0x2AB5FD, 1, 0, 1, 1, 0.01, nullptr);
    inset.alignCorner(4);
    inset.translate(0, 2880 / 4.0);
    // The plane takes a copy, so the inset can remain a local object.
    first->addGeometryGraphCopy(inset);
    items.push_back(std::move(first));

    auto second = std::make_unique<MGeometryGraph>(-720, 720, -4, 4, 2880, 5760, 1, 1, 0, 0, CString(), 1, 1, 0);
    // The comparison goes by text, not by pointer. Four curves get lines at 0.6 of their width,
    // and the last keeps its full width; a null result is passed over.
    for (const char* curve : { "sin(x)", "2cos(x) - 1", "cos(3x+90)/2 + 2", "4cos(x/4)", "atan(x/80)/25" })
        if (MShape* drawn
            = second->plotFunction(tidiedFigureText(curve), 0x0000AA, 0x0000AA, 1, 0, 0, 0, 0.01, nullptr);
            drawn && std::string_view(curve) != "atan(x/80)/25")
            drawn->scaleLineWidths(0.6);
    items.push_back(std::move(second));

    auto third = std::make_unique<MGeometryGraph>(0, 4, -4, 0, 4320, 4320, 1, 1, 0, 1, CString(), 1, 1, 0);
    for (const char* curve :
        { "-sqrt(8-xx)", "-sqrt(9-xx)", "log(10, 2(x - 0.25)) - 1", "log(10, 2(x - 0.50)) - 1.25" })
        third->plotFunction(tidiedFigureText(curve), 0x00AA00, 0x00AA00, 1, 0, 1, 1, 0.01, nullptr);
    const MInequality system[] = { MInequality("y < x - 5"), MInequality("y >= -(x-2)(x-6)/2 - 4") };
    // The 2 is the number of entries in system and has to change with the array.
    third->plotSystemOfInequalities(system, 2, 0xAA0000, 0xAA0000, 0xAA0000, 60, 0, 0, 0, 0.01, 0);
    items.push_back(std::move(third));
}

} // namespace

// Collects the items of one page and draws them downwards from the pen. A page outside 19 to 24
// gives an empty list, so nothing is drawn and the pen stays where it was.
void drawFigurePage(MDrawContext& context, int page, MIntPoint& pen)
{
    Items items;
    switch (page) {
    case 19:
        graphItems(items);
        break;
    case 20:
        lineGraphItems(items);
        break;
    case 21:
        shapeItems(items);
        break;
    case 22:
        shape2Items(items);
        break;
    case 23:
        verticalListItems(items);
        break;
    case 24:
        geoGraphItems(items);
        break;
    default:
        break;
    }
    // A figure drawn as a printable hangs from its top-left corner at the pen.
    for (const std::unique_ptr<MPrintable>& item : items)
        if (auto* figure = dynamic_cast<MGeometryElement*>(item.get()))
            figure->alignCorner(4);
    drawItems(context, items, pen);
}

} // namespace PrintTestPages
