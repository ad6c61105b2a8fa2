/*
 * Builds the figures for questions on the area of a composite polygon, one function for each kind.
 * Each draws random dimensions until they suit its shape, records the true area and some plausible
 * wrong ones, then assembles rectangles and right triangles into one figure. Pieces are placed in
 * the question's own units; scaleFigure then fits the figure to a fixed width, and cuts to sides
 * come after it, in scaled lengths. Where pieces meet, one line is dashed and its duplicates are
 * hidden. A null result means that no draw fitted, and fillQuestion then gives up so that the
 * question is restarted.
 */
#include "generators/area/MPolygonsGenerator.h"

#include "core/drawing/MPoint.h"
#include "core/util/RandomHelpers.h"
#include "figures/MLabel.h"
#include "figures/MLineSegment.h"
#include "figures/MQuadrilaterals.h"
#include "figures/MTriangle.h"
#include "graphs/GeometryNotation.h"

#include <array>
#include <cmath>
#include <utility>

// The composite kinds 0 to 8: polygons put together from rectangles and right triangles.
// Rectangles: sides 1 left (up), 2 top, 3 right (down), 4 bottom; vertices 1 bottom-left,
// 2 top-left, 3 top-right, 4 bottom-right. Right triangles as made: side 1 the hypotenuse,
// 2 the vertical leg (down), 3 the base (left); vertex 3 the right angle.

namespace {

// The whole part of a drawn value is even.
bool polygonsWholePartEven(double value)
{
    // Only the floor is tested: 8 and 8.5 pass, 7.5 does not. Half of a whole number that passes
    // is whole again, while 8.5 gives 4.25.
    return static_cast<long long>(std::floor(value)) % 2 == 0;
}

} // namespace

// Two rectangles side by side on one baseline. Their heights must differ by a ratio of at least
// 1.25 so that the step shows: 10 beside 8 is accepted, 9 beside 8 is drawn again.
std::unique_ptr<MShape> MPolygonsGenerator::compositeKind0()
{
    Dimensions& d = dims;
    if (!drawUntil([&] {
            randomSidePair(d.w1, d.h1);
            randomSidePair(d.w2, d.h2);
            return !(d.h1 < 1.25 * d.h2 && d.h1 > 0.8 * d.h2);
        }))
        return nullptr;
    m_area = d.w1 * d.h1 + d.w2 * d.h2;
    // The slips are squaring each width and pairing each height with the other rectangle's width.
    // A slot left at 0 is no candidate: fillQuestion skips it and makeWrongAnswer draws again.
    m_wrong = { d.w1 * d.w1 + d.w2 * d.w2, d.h1 * d.w2 + d.h2 * d.w1, 0 };

    auto figure = std::make_unique<MShape>(CString());
    MPolygon& a = addPiece(*figure, makeRectanglePiece(d.w1, d.h1, PlainPiece));
    MPolygon& b = addPiece(*figure, makeRectanglePiece(d.w2, d.h2, PlainPiece));
    placePiece(b, d.w1, 0);
    // Scaling comes after the placing, which is in question units. The returned factor turns a
    // length such as h1 into the figure's scaled units for the cuts below.
    const double scale = scaleFigure(*figure);

    markCorners(a, { 1, 2, 3, 4 });
    // Vertex 1 is left out because it coincides with the first rectangle's vertex 4, already
    // marked.
    markCorners(b, { 2, 3, 4 });
    addSideValue(a, 1, d.h1, true);
    addSideValue(a, 2, d.w1, true);
    addSideValue(b, 2, d.w2, true);
    addSideValue(b, 3, d.h2, true);
    // The lower rectangle's inner side divides; the taller one's keeps only its step.
    if (d.h1 < d.h2) {
        shortenSideStart(b, 1, d.h1 * scale);
        dashOrHideSide(a, 3);
    } else {
        // Side 3 runs downward, so cutting its end by the lower height leaves just the step at the
        // top.
        shortenSideEnd(a, 3, d.h2 * scale);
        dashOrHideSide(b, 1);
    }
    return figure;
}

// The pieces are references into the figure that owns them, so a row must not outlive its figure.
struct MPolygonsGenerator::RectangleRow
{
    MPolygon& left;
    MPolygon& middle;
    MPolygon& right;
    double scale;
};

// Shared by kinds 1 and 2, which must have settled all six dimensions first. The middle height
// gets no label here: each caller labels one step, from which it can be worked out.
MPolygonsGenerator::RectangleRow MPolygonsGenerator::rowOfThreeRectangles(MShape& figure)
{
    const Dimensions& d = dims;
    m_area = d.w1 * d.h1 + d.w2 * d.h2 + d.w3 * d.h3;
    // The first slip forgets the middle rectangle; the second multiplies widths by heights of the
    // wrong rectangles.
    m_wrong = { d.w1 * d.h1 + d.w3 * d.h3, d.w3 * d.h2 + d.h1 * d.w2 + d.h3 * d.w1, 0 };
    MPolygon& left = addPiece(figure, makeRectanglePiece(d.w1, d.h1, PlainPiece));
    MPolygon& middle = addPiece(figure, makeRectanglePiece(d.w2, d.h2, PlainPiece));
    MPolygon& right = addPiece(figure, makeRectanglePiece(d.w3, d.h3, PlainPiece));
    placePiece(middle, d.w1, 0);
    placePiece(right, d.w1 + d.w2, 0);
    const double scale = scaleFigure(figure);
    markCorners(left, { 1, 2, 3, 4 });
    markCorners(right, { 1, 2, 3, 4 });
    markCorners(middle, { 2, 3 });
    addSideValue(left, 1, d.h1, true);
    addSideValue(left, 2, d.w1, true);
    addSideValue(middle, 2, d.w2, true);
    addSideValue(right, 2, d.w3, true);
    addSideValue(right, 3, d.h3, true);
    return { left, middle, right, scale };
}

std::unique_ptr<MShape> MPolygonsGenerator::compositeKind1()
{
    Dimensions& d = dims;
    if (!drawUntil([&] {
            randomSidePair(d.w1, d.h1);
            randomSidePair(d.w2, d.h2);
            randomSidePair(d.w3, d.h3);
            // The middle must be clearly the tallest, and at least one neighbour less than half
            // its height. With a middle of 10, outer heights 7 and 4 pass, but 7 and 5 are
            // refused.
            return !(d.h1 >= 0.8 * d.h2 || d.h3 >= 0.8 * d.h2 || (d.h1 >= 0.5 * d.h2 && d.h3 >= 0.5 * d.h2));
        }))
        return nullptr;
    auto figure = std::make_unique<MShape>(CString());
    const auto [a, b, e, scale] = rowOfThreeRectangles(*figure);
    // Side 1 runs up and side 3 down, so cutting the start of one and the end of the other leaves
    // the two steps above the neighbours. The cuts precede the step's label, which goes halfway
    // along what remains. For heights 7, 10 and 4 the label reads 6, and 4 + 6 gives the middle
    // height.
    shortenSideStart(b, 1, d.h1 * scale);
    shortenSideEnd(b, 3, d.h3 * scale);
    // The step above the lower of the outer rectangles.
    if (d.h1 > d.h3)
        addSideValue(b, 3, d.h2 - d.h3, true);
    else
        addSideValue(b, 1, d.h2 - d.h1, true);
    dashOrHideSide(a, 3);
    dashOrHideSide(e, 1);
    return figure;
}

std::unique_ptr<MShape> MPolygonsGenerator::compositeKind2()
{
    Dimensions& d = dims;
    if (!drawUntil([&] {
            randomSidePair(d.w1, d.h1);
            randomSidePair(d.w2, d.h2);
            randomSidePair(d.w3, d.h3);
            // Only the widths move: the middle one becomes the widest.
            if (d.w1 > d.w2)
                std::swap(d.w1, d.w2);
            // After the first swap w2 is the larger of the first two, so this one makes it the
            // largest of all: 6, 4, 9 becomes 4, 6, 9 and then 4, 9, 6.
            if (d.w3 > d.w2)
                std::swap(d.w2, d.w3);
            // Both outer rectangles must rise more than a quarter above the middle, one of them
            // more than half, and their heights must differ. Over a middle of 4, heights 6 and 8
            // pass; 5 and 8 fail.
            return !(d.h1 == d.h3 || d.h1 <= 1.25 * d.h2 || d.h3 <= 1.25 * d.h2
                || (d.h1 <= 1.5 * d.h2 && d.h3 <= 1.5 * d.h2));
        }))
        return nullptr;
    auto figure = std::make_unique<MShape>(CString());
    const auto [a, b, e, scale] = rowOfThreeRectangles(*figure);
    // Here the outer rectangles keep the steps, so their inner sides lose the part that lies
    // against the middle one.
    shortenSideEnd(a, 3, d.h2 * scale);
    shortenSideStart(e, 1, d.h2 * scale);
    // The step above the middle, on the side of the taller outer rectangle.
    if (d.h1 > d.h3)
        addSideValue(a, 3, d.h1 - d.h2, true);
    else
        addSideValue(e, 1, d.h3 - d.h2, true);
    dashOrHideSide(b, 1);
    dashOrHideSide(b, 3);
    return figure;
}

// A right triangle, a rectangle of the same height and a taller rectangle, from left to right.
std::unique_ptr<MShape> MPolygonsGenerator::compositeKind3()
{
    Dimensions& d = dims;
    double hypotenuse = 0;
    if (!drawUntil([&] {
            randomRightTriangleLegs(hypotenuse, d.w1, d.h1);
            randomSidePair(d.w2, d.h2);
            randomSidePair(d.w3, d.h3);
            // Exact comparison works because drawn sides are whole numbers or halves, which
            // doubles hold exactly.
            return d.h1 == d.h2 && d.h2 < 0.71 * d.h3;
        }))
        return nullptr;
    m_area = d.w1 * d.h1 / 2 + d.w2 * d.h2 + d.w3 * d.h3;
    // The first slip halves the rectangle instead of the triangle, the second halves nothing.
    m_wrong = { d.w1 * d.h1 + d.w2 * d.h2 / 2 + d.w3 * d.h3, d.w1 * d.h1 + d.w2 * d.h2 + d.w3 * d.h3, 0 };

    auto figure = std::make_unique<MShape>(CString());
    MPolygon& t = addPiece(*figure, makeTrianglePiece(hypotenuse, d.h1, d.w1, PlainPiece));
    MPolygon& b = addPiece(*figure, makeRectanglePiece(d.w2, d.h2, PlainPiece));
    MPolygon& e = addPiece(*figure, makeRectanglePiece(d.w3, d.h3, PlainPiece));
    placePiece(b, d.w1, 0);
    placePiece(e, d.w1 + d.w2, 0);
    const double scale = scaleFigure(*figure);

    markRightAngles(t);
    markCorners(b, { 2, 3, 4 });
    markCorners(e, { 2, 3, 4 });
    shortenSideStart(e, 1, d.h2 * scale);
    // The triangle's height is dashed whether or not right angles are marked, since it carries a
    // value the solver needs. Its label is red like the line and falls inside the neighbouring
    // rectangle.
    dashSide(t, 2);
    addSideValue(t, 2, d.h1, true, true);
    addSideValue(t, 3, d.w1, false);
    addSideValue(b, 2, d.w2, true);
    addSideValue(e, 2, d.w3, true);
    addSideValue(e, 3, d.h3, true);
    dashOrHideSide(b, 3);
    // This side lies on the triangle's dashed leg; left solid, it would cover the dashes.
    hideSide(b, 1);
    return figure;
}

// A wide rectangle with a right triangle and a smaller rectangle side by side on top. The
// triangle's base has no label: it is the full width less the upper rectangle's, as in 9 - 4 = 5.
std::unique_ptr<MShape> MPolygonsGenerator::compositeKind4()
{
    Dimensions& d = dims;
    double hypotenuse = 0;
    if (!drawUntil([&] {
            randomRightTriangleLegs(hypotenuse, d.w1, d.h1);
            randomSidePair(d.w2, d.h2);
            randomSidePair(d.w3, d.h3);
            // The upper pieces must share a height and together span the lower one exactly, or the
            // outline would have extra steps.
            return d.h1 == d.h2 && d.w3 == d.w1 + d.w2;
        }))
        return nullptr;
    m_area = d.w1 * d.h1 / 2 + d.w2 * d.h2 + d.w3 * d.h3;
    m_wrong = { d.w1 * d.h1 + d.w2 * d.h2 / 2 + d.w3 * d.h3, d.w1 * d.h1 + d.w2 * d.h2 + d.w3 * d.h3, 0 };

    auto figure = std::make_unique<MShape>(CString());
    MPolygon& e = addPiece(*figure, makeRectanglePiece(d.w3, d.h3, PlainPiece));
    MPolygon& t = addPiece(*figure, makeTrianglePiece(hypotenuse, d.h1, d.w1, PlainPiece));
    MPolygon& b = addPiece(*figure, makeRectanglePiece(d.w2, d.h2, PlainPiece));
    placePiece(t, 0, d.h3);
    placePiece(b, d.w1, d.h3);
    scaleFigure(*figure);

    markRightAngles(t);
    markCorners(b, { 2, 3, 4 });
    markCorners(e, { 1, 2, 4 });
    dashSide(t, 2);
    dashSide(e, 2);
    addSideValue(t, 2, d.h1, true, true);
    addSideValue(b, 2, d.w2, true);
    addSideValue(e, 4, d.w3, true);
    addSideValue(e, 1, d.h3, true);
    // These three sides coincide with the two dashed dividing lines, so they go.
    hideSide(b, 1);
    hideSide(t, 3);
    hideSide(b, 4);
    return figure;
}

// A rectangle with one right triangle on its top and another against its left side. Each triangle
// may be mirrored, which moves its right angle to the other end of the shared side.
std::unique_ptr<MShape> MPolygonsGenerator::compositeKind5()
{
    Dimensions& d = dims;
    double hypotenuse1 = 0;
    double hypotenuse2 = 0;
    if (!drawUntil([&] {
            randomRightTriangleLegs(hypotenuse1, d.w1, d.h1);
            randomSidePair(d.w2, d.h2);
            randomRightTriangleLegs(hypotenuse2, d.w3, d.h3);
            return d.w1 == d.w2 && d.h2 == d.h3;
        }))
        return nullptr;
    m_area = d.w1 * d.h1 / 2 + d.w2 * d.h2 + d.w3 * d.h3 / 2;
    // The first slip halves the rectangle but not the upper triangle; the second halves all three
    // parts.
    m_wrong = { d.w1 * d.h1 + d.w2 * d.h2 / 2 + d.w3 * d.h3 / 2, d.w1 * d.h1 / 2 + d.w2 * d.h2 / 2 + d.w3 * d.h3 / 2, 0 };

    const bool flip1 = randomChance(50);
    const bool flip2 = randomChance(50);
    auto figure = std::make_unique<MShape>(CString());
    MPolygon& t1 = addPiece(*figure, makeTrianglePiece(hypotenuse1, d.h1, d.w1, PlainPiece));
    if (flip1)
        flipLeftRight(t1);
    MPolygon& e = addPiece(*figure, makeRectanglePiece(d.w2, d.h2, PlainPiece));
    MPolygon& t2 = addPiece(*figure, makeTrianglePiece(hypotenuse2, d.h3, d.w3, PlainPiece));
    if (flip2)
        flipTopBottom(t2);
    placePiece(t1, d.w3, d.h2);
    placePiece(e, d.w3, 0);
    scaleFigure(*figure);

    // A corner of the rectangle that a triangle's right angle already marks gets no mark.
    if (flip2)
        markCorners(e, { 1 });
    // Unflipped, the triangles mark corners 3 and 1, leaving corner 2 to the rectangle. Flipping
    // the upper one moves its mark to 2 and frees 3; flipping the left one moves its mark to 2 and
    // frees 1.
    if (flip1)
        markCorners(e, { 3 });
    else if (!flip2)
        markCorners(e, { 2 });
    markCorners(e, { 4 });
    markRightAngles(t1);
    markRightAngles(t2);
    dashSide(e, 1);
    dashSide(e, 2);
    // Unflipped, the triangle's leg and the rectangle's right side form one straight line, so both
    // heights are written inside, the rectangle's at its dashed left side. The same holds for the
    // widths along the bottom further down.
    if (flip1) {
        addSideValue(t1, 2, d.h1, true);
        addSideValue(e, 3, d.h2, true);
    } else {
        addSideValue(t1, 2, d.h1, false);
        addSideValue(e, 1, d.h2, false, true);
    }
    if (flip2) {
        addSideValue(t2, 3, d.w3, true);
        addSideValue(e, 4, d.w2, true);
    } else {
        addSideValue(t2, 3, d.w3, false);
        addSideValue(e, 2, d.w2, false, true);
    }
    hideSide(t2, 2);
    hideSide(t1, 3);
    return figure;
}

// An isosceles triangle resting on a narrower rectangle, built from two mirrored right triangles.
std::unique_ptr<MShape> MPolygonsGenerator::compositeKind6()
{
    Dimensions& d = dims;
    double hypotenuse = 0;
    // Each part's own redraw folds into one: the parts are drawn independently, so refusing
    // them together keeps the same choice among the accepted ones.
    if (!drawUntil([&] {
            randomSidePair(d.w1, d.h1);
            if (d.w1 > d.h1)
                std::swap(d.w1, d.h1);
            double p = 0;
            double q = 0;
            randomRightTriangleLegs(hypotenuse, p, q);
            // p and q are twice the legs of each half, so even whole parts keep the halves whole
            // for whole draws. The last condition makes the base p overhang the rectangle.
            d.w2 = d.w3 = p / 2;
            d.h2 = d.h3 = q / 2;
            return polygonsWholePartEven(d.w1) && polygonsWholePartEven(p) && polygonsWholePartEven(q)
                && d.w1 < 2 * d.w2;
        }))
        return nullptr;
    hypotenuse /= 2;
    // Two halves of w2 * h2 / 2 make w2 * h2. With p = 10, q = 8 and a 6 by 9 rectangle, that is
    // 20 + 54 = 74; the slip counts one half and gets 64.
    m_area = d.w2 * d.h2 + d.w1 * d.h1;
    m_wrong = { d.w2 * d.h2 / 2 + d.w1 * d.h1, 0, 0 };

    auto figure = std::make_unique<MShape>(CString());
    MPolygon& g = addPiece(*figure, makeRectanglePiece(d.w1, d.h1, PlainPiece));
    MPolygon& f = addPiece(*figure, makeTrianglePiece(hypotenuse, d.h2, d.w2, PlainPiece));
    MPolygon& mirrored = addPiece(*figure, makeTrianglePiece(hypotenuse, d.h2, d.w2, PlainPiece));
    flipLeftRight(mirrored);
    placePiece(g, d.w2 - d.w1 / 2, 0);
    placePiece(f, 0, d.h1);
    placePiece(mirrored, d.w2, d.h1);
    const double scale = scaleFigure(*figure);

    markCorners(g, { 1, 2, 3, 4 });
    markRightAngles(f);
    addSideValue(g, 4, d.w1, true);
    addSideValue(g, 1, d.h1, true);
    dashSide(g, 2);
    // Each half of the triangle's base keeps only the part that overhangs the rectangle.
    shortenSideStart(f, 3, d.w1 / 2 * scale);
    // Both bases run clockwise, to the left: the first half's starts at the middle and the
    // mirrored one's ends there, hence the different ends cut. With the numbers above, 5 - 3 = 2
    // is left on each side.
    shortenSideEnd(mirrored, 3, d.w1 / 2 * scale);
    addSideValue(f, 3, d.w2 - d.w1 / 2, true);
    addSideValue(mirrored, 3, d.w2 - d.w1 / 2, true);
    addSideValue(f, 2, d.h2, true, true);
    dashSide(f, 2);
    hideSide(mirrored, 2);
    return figure;
}

// A square with an isosceles triangle on each side, its base the whole side.
std::unique_ptr<MShape> MPolygonsGenerator::compositeKind7()
{
    Dimensions& d = dims;
    const int low = m_largest / 3;
    if (!drawUntil([&] {
            d.w1 = randomInt(low, m_largest);
            if (fields.integersOnly == 0 && randomChance(20))
                d.w1 += 0.5;
            d.h1 = d.w1;
            double hypotenuse = 0;
            double p = 0;
            double q = 0;
            randomRightTriangleLegs(hypotenuse, p, q);
            d.w2 = p / 2;
            d.h2 = q / 2;
            // The triangle's base p must equal the square's side, and its height lie between a
            // quarter and half of that side: for 12, a height of 4 passes and 3 does not.
            return polygonsWholePartEven(p) && polygonsWholePartEven(q) && d.w1 == 2 * d.w2 && d.w2 > d.h2
                && d.h2 > d.w2 / 2;
        }))
        return nullptr;
    // For side 12 and height 4 this is 144 + 96 = 240; the slip counts half of the triangles' area
    // and gets 192.
    m_area = d.w1 * d.w1 + 8 * d.w2 * d.h2 / 2;
    m_wrong = { d.w1 * d.w1 + 4 * d.w2 * d.h2 / 2, 0, 0 };

    const double hypotenuse = std::sqrt(d.w2 * d.w2 + d.h2 * d.h2);
    // The square starts at (h2, h2) to leave room for the left and bottom triangles. So top is its
    // far edge and middle its centre, on both axes.
    const double top = d.h2 + d.w1;
    const double middle = d.h2 + d.w2;
    auto figure = std::make_unique<MShape>(CString());
    MPolygon& square = addPiece(*figure, makeRectanglePiece(d.w1, d.w1, PlainPiece));
    placePiece(square, d.h2, d.h2);

    // Two halves of an isosceles triangle on each side of the square, back to back along its
    // height; the first of each pair is the one whose height is drawn.
    struct Half
    {
        bool flipLeftRight, flipTopBottom;
        double degrees;
        bool flipAfterTurn;
    };
    // The order of the rows must match corners below, and in each pair the drawn half must come
    // first, because the labelling takes the even indices.
    static constexpr Half kHalves[8] = {
        { false, false, 0, false }, { true, false, 0, false },     // top
        { false, false, -90, false }, { true, false, -90, false }, // right
        { true, true, 0, false }, { false, true, 0, false },       // bottom
        { false, false, 90, false }, { false, false, 90, true },   // left
    };
    // Where the lower-left corner of each half's box lies.
    const MPoint corners[8] = { { d.h2, top }, { middle, top }, { top, middle }, { top, d.h2 }, { middle, 0 },
        { d.h2, 0 }, { 0, d.h2 }, { 0, middle } };
    std::array<MPolygon*, 8> halves {};
    for (int i = 0; i < 8; ++i) {
        const Half& h = kHalves[i];
        MPolygon& half = addPiece(*figure, makeTrianglePiece(hypotenuse, d.h2, d.w2, PlainPiece));
        if (h.flipLeftRight)
            flipLeftRight(half);
        if (h.flipTopBottom)
            flipTopBottom(half);
        if (h.degrees != 0)
            half.rotate(MPoint(0, 0), h.degrees);
        if (h.flipAfterTurn)
            flipTopBottom(half);
        // Placing comes last: it goes by the box after the turn, which for the side triangles is
        // h2 wide and w2 high.
        placePiece(half, corners[i].x, corners[i].y);
        halves[static_cast<size_t>(i)] = &half;
    }
    const double scale = scaleFigure(*figure);
    const MPoint centre(middle * scale, middle * scale);

    markCorners(square, { 1, 2, 3, 4 });
    for (int side = 1; side <= 4; ++side)
        dashSide(square, side);
    addSideValue(square, 3, d.w1, false, true);
    addSideValue(square, 4, d.w1, false, true);
    for (int pair = 0; pair < 4; ++pair) {
        MPolygon& drawn = *halves[static_cast<size_t>(2 * pair)];
        markRightAngles(drawn);
        // The label stands beside the height, first at 0.4 of it from the square in the half
        // whose height is not drawn (the right-angle mark at the foot lies inside the drawn
        // half), else nearer the middle or the square, else in the drawn half: a short height
        // leaves a narrow triangle, whose slanted side would cross the label.
        MLineSegment* height = drawn.side(2);
        const MPoint start = height->startPoint();
        const MPoint end = height->endPoint();
        const auto distance = [&centre](const MPoint& p) { return std::hypot(p.x - centre.x, p.y - centre.y); };
        // Turns and flips may leave the height running either way, so the end nearer the centre is
        // looked up. A label 0.4 from the square sits at 0.6 when the line starts at the tip.
        const bool startAtSquare = distance(start) < distance(end);
        const MPoint apex = drawn.vertex(1);
        // A cross product tells on which side of the height the drawn half lies: positive means
        // left. For the top triangle, a height from (0, 4) to (0, 0) with vertex 1 at (-6, 0)
        // gives -24, so the undrawn half is on the left, side 1.
        const double apexLeftward = (end.x - start.x) * (apex.y - start.y) - (end.y - start.y) * (apex.x - start.x);
        const int undrawnHalf = apexLeftward > 0 ? 0 : 1;
        MLabel label = makeValueLabel(d.h2, m_unit, 9, 0);
        label.setTextColor(255);
        MLabel* placed = nullptr;
        for (const int side : { undrawnHalf, 1 - undrawnHalf }) {
            for (const double fromSquare : { 0.4, 0.5, 0.3, 0.6, 0.2 }) {
                placed = height->addSideLabel(
                    label, side, startAtSquare ? fromSquare : 1 - fromSquare, -40, 40, CString(), 0);
                if (!placed || inkClearOfLines(*figure, *placed))
                    break;
                // A rejected label is taken out of the height before it is deleted; otherwise it
                // would stay in the figure beside the next try.
                delete height->removeElement(placed);
                placed = nullptr;
            }
            if (placed)
                break;
        }
        // Nowhere clear: where it first stood, which the question's check then refuses.
        if (!placed)
            height->addSideLabel(label, undrawnHalf, startAtSquare ? 0.4 : 0.6, -40, 40, CString(), 0);
        dashSide(drawn, 2);
        hideSide(*halves[static_cast<size_t>(2 * pair + 1)], 2);
    }
    // The bases lie on the square's dashed sides and would cover them.
    for (MPolygon* half : halves)
        hideSide(*half, 3);
    return figure;
}

// A rectangle with a pointed end on its left and right, each made of two right triangles stacked
// tip to tip.
std::unique_ptr<MShape> MPolygonsGenerator::compositeKind8()
{
    Dimensions& d = dims;
    double hypotenuse = 0;
    if (!drawUntil([&] {
            double w = 0;
            double h = 0;
            randomSidePair(w, h);
            d.w1 = 2 * w;
            d.h1 = 2 * h;
            double p = 0;
            double q = 0;
            randomRightTriangleLegs(hypotenuse, p, q);
            d.w2 = d.w3 = p;
            d.h2 = d.h3 = q;
            // Two stacked triangles must fill the rectangle's height exactly. Their own height is
            // not labelled, being half of that value.
            return d.h1 == 2 * q;
        }))
        return nullptr;
    // With w1 = 10, h1 = 8 and legs 6 and 4 this is 48 + 80 = 128; the slip counts two triangles
    // and gets 104.
    m_area = 4 * d.w2 * d.h2 / 2 + d.w1 * d.h1;
    m_wrong = { 2 * d.w2 * d.h2 / 2 + d.w1 * d.h1, 0, 0 };

    auto figure = std::make_unique<MShape>(CString());
    MPolygon& r = addPiece(*figure, makeRectanglePiece(d.w1, d.h1, PlainPiece));
    MPolygon& t1 = addPiece(*figure, makeTrianglePiece(hypotenuse, d.h2, d.w2, PlainPiece));
    MPolygon& t2 = addPiece(*figure, makeTrianglePiece(hypotenuse, d.h2, d.w2, PlainPiece));
    MPolygon& t3 = addPiece(*figure, makeTrianglePiece(hypotenuse, d.h2, d.w2, PlainPiece));
    MPolygon& t4 = addPiece(*figure, makeTrianglePiece(hypotenuse, d.h2, d.w2, PlainPiece));
    flipLeftRight(t2);
    flipTopBottom(t3);
    flipLeftRight(t4);
    flipTopBottom(t4);
    // The third triangle needs no placing: it is made at the origin, and its flip is about the
    // middle of its own box.
    placePiece(r, d.w2, 0);
    placePiece(t1, 0, d.h2);
    placePiece(t2, d.w2 + d.w1, d.h2);
    placePiece(t4, d.w2 + d.w1, 0);
    scaleFigure(*figure);

    markCorners(r, { 1, 2, 3, 4 });
    markRightAngles(t1);
    markRightAngles(t2);
    dashSide(r, 1);
    dashSide(r, 3);
    dashSide(t1, 3);
    dashSide(t2, 3);
    addSideValue(r, 4, d.w1, true);
    addSideValue(r, 1, d.h1, false, true);
    addSideValue(t1, 3, d.w2, false, true);
    addSideValue(t2, 3, d.w2, false, true);
    // The vertical legs lie on the rectangle's dashed sides, and the lower bases on the dashed
    // upper ones, so just one line of each remains.
    for (MPolygon* t : { &t1, &t2, &t3, &t4 })
        hideSide(*t, 2);
    hideSide(t3, 3);
    hideSide(t4, 3);
    return figure;
}
