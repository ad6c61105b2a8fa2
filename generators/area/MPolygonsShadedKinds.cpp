#include "generators/area/MPolygonsGenerator.h"

#include "core/util/NumericUtils.h"
#include "core/util/RandomHelpers.h"
#include "figures/MLabel.h"
#include "figures/MLineSegment.h"
#include "figures/MQuadrilaterals.h"
#include "figures/MTriangle.h"
#include "graphs/GeometryNotation.h"

#include <algorithm>
#include <cmath>
#include <utility>

// The shaded-region kinds 9 to 17: a shaded rectangle or right triangle with white holes cut
// out of it. Rectangles: sides 1 left (up), 2 top, 3 right (down), 4 bottom; vertices 1
// bottom-left, 2 top-left, 3 top-right, 4 bottom-right. Right triangles as made: side 1 the
// hypotenuse, 2 the vertical leg, 3 the base; vertex 3 the right angle. The outer piece's
// labels stay outside it; a hole's labels sit inside the hole and are lifted over every
// piece, so that no white fill drawn later covers them.

namespace {

constexpr int kShadedRed = 255;

// p % of the value, p drawn from low to high (both included), to the nearest whole number.
double shadedPercentOf(int low, int high, double value)
{
    return roundToInt(randomInt(low, high) / 100.0 * value);
}

// The same, raised to 3 when it comes out smaller: a hole side never shrinks to a sliver.
double shadedPercentAtLeast3(int low, int high, double value)
{
    return std::max(3.0, shadedPercentOf(low, high, value));
}

// A third of the value, to the nearest whole number, at least 3.
double shadedThirdAtLeast3(double value)
{
    return std::max(3.0, static_cast<double>(roundToInt(value / 3)));
}

// Lays a drawn pair wide: when the height is the larger the two change places, and the new
// height keeps only the whole part of the former width.
void shadedLayWide(double& width, double& height)
{
    if (height > width) {
        const double formerWidth = width;
        width = height;
        height = std::floor(formerWidth);
    }
}

// Lifts a side over every piece: a copy of it goes to the top of the figure, and the side
// stays in its piece emptied, as a hidden side does, so the piece keeps its sides in order
// and reads back from a file.
void shadedLiftSide(MShape& figure, MLineSegment& side)
{
    figure.addElement(new MLineSegment(side));
    side.deleteAllElements();
}

} // namespace

std::unique_ptr<MShape> MPolygonsGenerator::shadedKind9()
{
    Dimensions& d = dims;
    if (!drawUntil([&] {
            randomSidePair(d.w1, d.h1);
            d.w2 = shadedPercentAtLeast3(50, 80, d.w1);
            d.h2 = shadedPercentAtLeast3(50, 80, d.h1);
            return d.w2 < d.w1 - 1 && d.h2 < d.h1 - 1;
        }))
        return nullptr;
    m_area = d.w1 * d.h1 - d.w2 * d.h2;
    m_wrong = { d.w1 * d.h1 + d.w2 * d.h2, d.w2 * d.h2, 0 };

    auto figure = std::make_unique<MShape>(CString());
    MPolygon& outer = addPiece(*figure, makeRectanglePiece(d.w1, d.h1, ShadedPiece));
    MPolygon& hole = addPiece(*figure, makeRectanglePiece(d.w2, d.h2, HolePiece));
    placePiece(hole, (d.w1 - d.w2) / 2, (d.h1 - d.h2) / 2);
    scaleFigure(*figure);

    markCorners(outer, { 1, 2, 3, 4 });
    markCorners(hole, { 1, 2, 3, 4 });
    addSideValue(outer, 1, d.h1, true);
    addSideValue(outer, 2, d.w1, true);
    moveToTop(*figure, *figure, addSideValue(hole, 1, d.h2, false));
    moveToTop(*figure, *figure, addSideValue(hole, 4, d.w2, false));
    return figure;
}

std::unique_ptr<MShape> MPolygonsGenerator::shadedKind10()
{
    Dimensions& d = dims;
    randomSidePair(d.w1, d.h1);
    // One percentage for both legs: the hole is similar to half the rectangle.
    const int percent = randomInt(40, 80);
    d.w2 = roundToInt(percent / 100.0 * d.w1);
    d.h2 = roundToInt(percent / 100.0 * d.h1);
    m_area = d.w1 * d.h1 - d.w2 * d.h2 / 2;
    m_wrong = { d.w1 * d.h1 + d.w2 * d.h2 / 2, d.w2 * d.h2 / 2, 0 };

    auto figure = std::make_unique<MShape>(CString());
    MPolygon& outer = addPiece(*figure, makeRectanglePiece(d.w1, d.h1, ShadedPiece));
    MPolygon& hole = addPiece(*figure, makeTrianglePiece(std::hypot(d.w2, d.h2), d.h2, d.w2, HolePiece));
    placePiece(hole, (d.w1 - d.w2) / 2, (d.h1 - d.h2) / 2);
    scaleFigure(*figure);

    markCorners(outer, { 1, 2, 3, 4 });
    markRightAngles(hole);
    addSideValue(outer, 1, d.h1, true);
    addSideValue(outer, 2, d.w1, true);
    moveToTop(*figure, *figure, addSideValue(hole, 2, d.h2, false));
    moveToTop(*figure, *figure, addSideValue(hole, 3, d.w2, false));
    return figure;
}

std::unique_ptr<MShape> MPolygonsGenerator::shadedKind11()
{
    Dimensions& d = dims;
    double hypotenuse = 0;
    if (!drawUntil([&] {
            randomRightTriangleLegs(hypotenuse, d.w1, d.h1);
            d.w1 = std::max(d.w1, 10.0);
            d.h1 = std::max(d.h1, 10.0);
            return d.w1 >= 0.8 * d.h1 && d.w1 <= 1.25 * d.h1;
        }))
        return nullptr;
    hypotenuse = std::hypot(d.w1, d.h1);
    d.w2 = shadedThirdAtLeast3(d.w1);
    d.h2 = shadedThirdAtLeast3(d.h1);

    // The margin: the hole's top-left corner steps one unit up and one unit left at a time
    // until it would reach the hypotenuse; two thirds of that room stay between the hole and
    // the legs. n stays above 1, so the loop ends within the width.
    int n = static_cast<int>(std::floor(d.w1 - d.w2));
    int k = static_cast<int>(std::floor(d.h2));
    int steps = 0;
    do {
        --n;
        ++k;
        ++steps;
    } while (n > 1 && d.h1 / d.w1 > static_cast<double>(k) / n);
    int margin = static_cast<int>(std::floor(steps * 2.0 / 3.0));
    if (margin < 2)
        margin = 1;

    m_area = d.w1 * d.h1 / 2 - d.w2 * d.h2;
    m_wrong = { d.w1 * d.h1 / 2 + d.w2 * d.h2, d.w2 * d.h2, 0 };

    auto figure = std::make_unique<MShape>(CString());
    MPolygon& outer = addPiece(*figure, makeTrianglePiece(hypotenuse, d.h1, d.w1, ShadedPiece));
    MPolygon& hole = addPiece(*figure, makeRectanglePiece(d.w2, d.h2, HolePiece));
    placePiece(hole, d.w1 - d.w2 - margin, margin);
    scaleFigure(*figure);

    markRightAngles(outer);
    markCorners(hole, { 1, 2, 3, 4 });
    addSideValue(outer, 2, d.h1, true);
    addSideValue(outer, 3, d.w1, true);
    moveToTop(*figure, *figure, addSideValue(hole, 3, d.h2, false));
    moveToTop(*figure, *figure, addSideValue(hole, 4, d.w2, false));
    return figure;
}

std::unique_ptr<MShape> MPolygonsGenerator::shadedKind12()
{
    Dimensions& d = dims;
    double hypotenuse = 0;
    if (!drawUntil([&] {
            randomRightTriangleLegs(hypotenuse, d.w1, d.h1);
            d.w2 = roundToInt(d.w1 * 0.5);
            d.h2 = roundToInt(d.h1 * 0.5);
            return d.w2 > 2 && d.h2 > 2;
        }))
        return nullptr;
    m_area = d.w1 * d.h1 / 2 - d.w2 * d.h2 / 2;
    m_wrong = { d.w1 * d.h1 / 2 + d.w2 * d.h2 / 2, d.w2 * d.h2 / 2, 0 };

    auto figure = std::make_unique<MShape>(CString());
    MPolygon& outer = addPiece(*figure, makeTrianglePiece(hypotenuse, d.h1, d.w1, ShadedPiece));
    MPolygon& hole = addPiece(*figure, makeTrianglePiece(std::hypot(d.w2, d.h2), d.h2, d.w2, HolePiece));
    placePiece(hole, (d.w1 - d.w2) * 2 / 3, (d.h1 - d.h2) / 3);
    scaleFigure(*figure);

    markRightAngles(outer);
    markRightAngles(hole);
    addSideValue(outer, 2, d.h1, true);
    addSideValue(outer, 3, d.w1, true);
    moveToTop(*figure, *figure, addSideValue(hole, 2, d.h2, false));
    moveToTop(*figure, *figure, addSideValue(hole, 3, d.w2, false));
    return figure;
}

std::unique_ptr<MShape> MPolygonsGenerator::shadedKind13()
{
    Dimensions& d = dims;
    randomSidePair(d.w1, d.h1);
    if (d.h1 > d.w1)
        std::swap(d.w1, d.h1);
    d.w1 = std::max(d.w1, 10.0);
    // The hole is an isosceles triangle of base 2 × w2 and height h2, drawn as two halves.
    d.w2 = shadedPercentOf(30, 40, d.w1);
    d.h2 = shadedPercentOf(60, 70, d.h1);
    d.w3 = d.w2;
    d.h3 = d.h2;
    m_area = d.w1 * d.h1 - d.w2 * d.h2;
    m_wrong = { d.w1 * d.h1 + d.w2 * d.h2, (d.w2 * d.h2 + d.w2 * d.h2 / 2) / 2, 0 };

    auto figure = std::make_unique<MShape>(CString());
    MPolygon& outer = addPiece(*figure, makeRectanglePiece(d.w1, d.h1, ShadedPiece));
    const double halfHypotenuse = std::hypot(d.w2, d.h2);
    MPolygon& right = addPiece(*figure, makeTrianglePiece(halfHypotenuse, d.h2, d.w2, HolePiece));
    MPolygon& left = addPiece(*figure, makeTrianglePiece(halfHypotenuse, d.h2, d.w2, HolePiece));
    flipLeftRight(right);
    const double baseLine = (d.h1 - d.h2) / 1.6;
    placePiece(right, d.w1 / 2, baseLine);
    placePiece(left, (d.w1 - 2 * d.w2) / 2, baseLine);
    const double scale = scaleFigure(*figure);

    markCorners(outer, { 1, 2, 3, 4 });
    // The foot of the height: the right angle of the right-hand half.
    markRightAngles(right);
    // The right half's base runs left to the foot; lengthened by the other half's base it
    // spans the whole base of the hole.
    MLineSegment* base = right.side(3);
    MLineSegment* height = right.side(2);
    MLineSegment* seam = left.side(2);
    if (!base || !height || !seam)
        return nullptr;
    base->extendEnd(d.w2 * scale);

    addSideValue(outer, 1, d.h1, true);
    addSideValue(outer, 2, d.w1, true);
    MLabel heightLabel = makeValueLabel(d.h2, m_unit, 8, kShadedRed);
    moveToTop(*figure, *figure, height->addSideLabel(heightLabel, 0, 0.5, -20, 40, CString(), 0));
    moveToTop(*figure, *figure, addSideValue(right, 3, d.w3 + d.w2, true));

    // The seam between the halves is painted out with a wide white line, and the height is
    // drawn dashed over it.
    seam->style.setLineStyle(0).setColor(0xFFFFFF, 255).setWidth(20);
    seam->propagateStyle();
    shadedLiftSide(*figure, *seam);
    dashSide(right, 2);
    shadedLiftSide(*figure, *height);
    return figure;
}

std::unique_ptr<MShape> MPolygonsGenerator::shadedKind14()
{
    Dimensions& d = dims;
    randomSidePair(d.w1, d.h1);
    shadedLayWide(d.w1, d.h1);
    d.h1 = std::max(d.h1, 5.0);
    d.w1 = std::max(d.w1, 10.0);
    d.w2 = shadedThirdAtLeast3(d.w1);
    d.w3 = d.w2;
    if (!drawUntil([&] {
            d.h2 = shadedPercentAtLeast3(40, 80, d.h1);
            d.h3 = shadedPercentAtLeast3(40, 80, d.h1);
            return d.h2 <= d.h1 - 1.9 && d.h3 <= d.h1 - 1.9;
        }))
        return nullptr;
    m_area = d.w1 * d.h1 - d.w2 * d.h2 - d.w3 * d.h3;
    m_wrong = { d.w1 * d.h1 + d.w2 * d.h2 + d.w3 * d.h3, d.w2 * d.h2 + d.w3 * d.h3, 0 };

    auto figure = std::make_unique<MShape>(CString());
    MPolygon& outer = addPiece(*figure, makeRectanglePiece(d.w1, d.h1, ShadedPiece));
    MPolygon& first = addPiece(*figure, makeRectanglePiece(d.w2, d.h2, HolePiece));
    MPolygon& second = addPiece(*figure, makeRectanglePiece(d.w3, d.h3, HolePiece));
    placePiece(first, d.w1 / 4 - d.w2 / 2, (d.h1 - d.h2) / 2);
    placePiece(second, 3 * d.w1 / 4 - d.w3 / 2, (d.h1 - d.h3) / 2);
    scaleFigure(*figure);

    for (MPolygon* piece : { &outer, &first, &second })
        markCorners(*piece, { 1, 2, 3, 4 });
    addSideValue(outer, 1, d.h1, true);
    addSideValue(outer, 2, d.w1, true);
    moveToTop(*figure, *figure, addSideValue(first, 1, d.h2, false));
    moveToTop(*figure, *figure, addSideValue(first, 4, d.w2, false));
    moveToTop(*figure, *figure, addSideValue(second, 1, d.h3, false));
    moveToTop(*figure, *figure, addSideValue(second, 4, d.w3, false));
    return figure;
}

std::unique_ptr<MShape> MPolygonsGenerator::shadedKind15()
{
    Dimensions& d = dims;
    randomSidePair(d.w1, d.h1);
    d.w1 = std::max(d.w1, 10.0);
    d.h1 = std::max(d.h1, 10.0);
    d.w2 = shadedPercentOf(60, 70, d.w1);
    d.h2 = shadedPercentOf(60, 70, d.h1);
    d.w3 = shadedPercentOf(60, 70, d.w1);
    d.h3 = shadedPercentOf(60, 70, d.h1);
    m_area = d.w1 * d.h1 - d.w2 * d.h2 / 2 - d.w3 * d.h3 / 2;
    m_wrong = { d.w1 * d.h1 + d.w2 * d.h2 / 2 + d.w3 * d.h3 / 2, (d.w2 * d.h2 / 2 + d.w3 * d.h3) / 2, 0 };

    auto figure = std::make_unique<MShape>(CString());
    MPolygon& outer = addPiece(*figure, makeRectanglePiece(d.w1, d.h1, ShadedPiece));
    MPolygon& upper = addPiece(*figure, makeTrianglePiece(std::hypot(d.w2, d.h2), d.h2, d.w2, HolePiece));
    MPolygon& lower = addPiece(*figure, makeTrianglePiece(std::hypot(d.w3, d.h3), d.h3, d.w3, HolePiece));
    // A half turn: the upper hole's right angle comes to its upper left.
    flipLeftRight(upper);
    flipTopBottom(upper);
    const double mx = (d.w1 - std::max(d.w2, d.w3)) / 3;
    const double my = (d.h1 - std::max(d.h2, d.h3)) / 3;
    placePiece(lower, d.w1 - d.w3 - mx, my);
    placePiece(upper, mx, d.h1 - d.h2 - my);
    scaleFigure(*figure);

    markCorners(outer, { 1, 2, 3, 4 });
    markRightAngles(upper);
    markRightAngles(lower);
    addSideValue(outer, 1, d.h1, true);
    addSideValue(outer, 2, d.w1, true);
    moveToTop(*figure, *figure, addSideValue(upper, 2, d.h2, false));
    moveToTop(*figure, *figure, addSideValue(upper, 3, d.w2, false));
    moveToTop(*figure, *figure, addSideValue(lower, 2, d.h3, false));
    moveToTop(*figure, *figure, addSideValue(lower, 3, d.w3, false));
    return figure;
}

std::unique_ptr<MShape> MPolygonsGenerator::shadedKind16()
{
    Dimensions& d = dims;
    randomSidePair(d.w1, d.h1);
    d.w1 = std::max(d.w1, 10.0);
    d.h1 = std::max(d.h1, 10.0);
    d.w2 = shadedPercentOf(60, 70, d.w1);
    d.h2 = shadedPercentOf(60, 70, d.h1);
    d.w3 = shadedPercentAtLeast3(30, 40, d.w1);
    d.h3 = shadedPercentAtLeast3(30, 40, d.h1);
    m_area = d.w1 * d.h1 - d.w2 * d.h2 / 2 - d.w3 * d.h3;
    m_wrong = { d.w1 * d.h1 + d.w2 * d.h2 / 2 + d.w3 * d.h3, d.w1 * d.h1, d.w2 * d.h2 / 2 + d.w3 * d.h3 };

    auto figure = std::make_unique<MShape>(CString());
    MPolygon& outer = addPiece(*figure, makeRectanglePiece(d.w1, d.h1, ShadedPiece));
    MPolygon& triangle = addPiece(*figure, makeTrianglePiece(std::hypot(d.w2, d.h2), d.h2, d.w2, HolePiece));
    MPolygon& rectangle = addPiece(*figure, makeRectanglePiece(d.w3, d.h3, HolePiece));
    flipLeftRight(triangle);
    flipTopBottom(triangle);
    const double mx = (d.w1 - std::max(d.w2, d.w3)) / 3;
    const double my = (d.h1 - std::max(d.h2, d.h3)) / 3;
    placePiece(rectangle, d.w1 - d.w3 - mx, my);
    placePiece(triangle, mx, d.h1 - d.h2 - my);
    scaleFigure(*figure);

    markCorners(outer, { 1, 2, 3, 4 });
    markRightAngles(triangle);
    markCorners(rectangle, { 1, 2, 3, 4 });
    addSideValue(outer, 1, d.h1, true);
    addSideValue(outer, 2, d.w1, true);
    moveToTop(*figure, *figure, addSideValue(triangle, 2, d.h2, false));
    moveToTop(*figure, *figure, addSideValue(triangle, 3, d.w2, false));
    moveToTop(*figure, *figure, addSideValue(rectangle, 4, d.w3, false));
    moveToTop(*figure, *figure, addSideValue(rectangle, 3, d.h3, false));
    return figure;
}

std::unique_ptr<MShape> MPolygonsGenerator::shadedKind17()
{
    Dimensions& d = dims;
    const bool bottomsLevel = randomInt(0, 1) == 1;
    randomSidePair(d.w1, d.h1);
    shadedLayWide(d.w1, d.h1);
    d.h1 = std::max(d.h1, 9.0);
    d.w1 = std::max(d.w1, 10.0);
    d.w2 = shadedThirdAtLeast3(d.w1);
    d.w3 = d.w2;
    if (!drawUntil([&] {
            d.h2 = shadedPercentAtLeast3(30, 40, d.h1);
            d.h3 = shadedPercentAtLeast3(50, 80, d.h1);
            return d.h2 <= d.h1 - 1.9 && d.h3 <= d.h1 - 1.9 && d.h2 <= d.h3 - 1.9;
        }))
        return nullptr;
    m_area = d.w1 * d.h1 - d.w2 * d.h2 - d.w3 * d.h3;
    m_wrong = { d.w1 * d.h1 + d.w2 * d.h2 + d.w3 * d.h3, d.w2 * d.h2 + d.w3 * d.h3, 0 };

    // The hole is the lower part Q on the left and the taller part P on the right.
    auto figure = std::make_unique<MShape>(CString());
    MPolygon& outer = addPiece(*figure, makeRectanglePiece(d.w1, d.h1, ShadedPiece));
    MPolygon& low = addPiece(*figure, makeRectanglePiece(d.w2, d.h2, HolePiece));
    MPolygon& tall = addPiece(*figure, makeRectanglePiece(d.w3, d.h3, HolePiece));
    const double x = (d.w1 - d.w2 - d.w3) / 2;
    placePiece(tall, x + d.w2, (d.h1 - d.h3) / 2);
    placePiece(low, x, bottomsLevel ? (d.h1 - d.h3) / 2 : (d.h1 - d.h2) / 2);
    const double scale = scaleFigure(*figure);

    markCorners(outer, { 1, 2, 3, 4 });
    if (bottomsLevel)
        markCorners(low, { 1, 2, 3 });
    else
        markCorners(low, { 1, 2, 3, 4 });
    markCorners(tall, { 1, 2, 3, 4 });
    addSideValue(outer, 1, d.h1, true);
    addSideValue(outer, 2, d.w1, true);
    moveToTop(*figure, *figure, addSideValue(low, 1, d.h2, false));
    moveToTop(*figure, *figure, addSideValue(low, 2, d.w2, false));
    moveToTop(*figure, *figure, addSideValue(tall, 3, d.h3, false));
    moveToTop(*figure, *figure, addSideValue(tall, 2, d.w3, false));

    // The seam: Q's right side is painted out with a wide white line, and the part of P's
    // left side that Q shares is drawn dashed over it; the rest of P's left side stays.
    MLineSegment* lowRight = low.side(3);
    MLineSegment* shared = tall.side(1);
    if (!lowRight || !shared)
        return nullptr;
    lowRight->style.setLineStyle(0).setColor(0xFFFFFF, 255).setWidth(40);
    lowRight->propagateStyle();
    shadedLiftSide(*figure, *lowRight);
    const double overhang = (d.h3 - d.h2) * scale;
    if (bottomsLevel) {
        shared->extendEnd(-overhang);
    } else {
        shared->extendStart(-overhang / 2);
        shared->extendEnd(-overhang / 2);
    }
    dashSide(tall, 1);
    shadedLiftSide(*figure, *shared);
    return figure;
}
