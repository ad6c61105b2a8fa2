/*
 * Builds pyramids over regular polygons, rectangles and triangles from a few measures, and places
 * labels on them. Each measuring constructor checks its measures, stores them, makes a flat base
 * figure and hands it to buildFrom, which turns it, draws a tilt, builds the solid and may mirror
 * it. The measures stay beside the drawn elements because makeNet works from them, not from the
 * drawing. The label methods look up the base face and return null when it or the side is missing.
 * Serialize handles the MPyramid part first, then a schema number and the measures.
 */
#include "figures/solids/MPyramidEx.h"

#include "core/model/ArchiveChecks.h"
#include "core/model/CArchive.h"
#include "core/drawing/MPoint.h"
#include "core/util/GeometryUtils.h"
#include "core/util/NumericUtils.h"
#include "core/util/RandomHelpers.h"
#include "figures/MLabel.h"
#include "figures/MLineSegment.h"
#include "figures/MQuadrilaterals.h"
#include "figures/MTriangle.h"
#include "figures/solids/SolidMarks.h"
#include "figures/solids/SolidMeasures.h"

// All three name MPyramid as their base because MPyramidEx, which lies between, declares no serial
// support; the Serialize methods likewise call MPyramid directly.
ZV_IMPLEMENT_SERIAL(MPolygonPyramidEx, "MPyramid", 1)
ZV_IMPLEMENT_SERIAL(MRectangularPyramidEx, "MPyramid", 1)
ZV_IMPLEMENT_SERIAL(MTriangularPyramidEx, "MPyramid", 1)

namespace {

constexpr int kPyramidExSchema = 1;

qint32 readFlag(CArchive& ar)
{
    requireArchiveBytes(ar, 4);
    qint32 value = 0;
    ar >> value;
    return value;
}

} // namespace

// ---- shared pyramid part

MPyramidEx::MPyramidEx(const CString& name)
    : MPyramid(name)
{
}

void MPyramidEx::scale(double factor)
{
    height *= factor;
    MShape::scale(factor);
}

// A random base turn is an argument, so it is drawn before the tilt and the flip; reordering the
// draws changes the picture a given random sequence gives.
bool MPyramidEx::buildFrom(
    MPolygon& baseFigure, double baseTurn, int tiltLow, int tiltHigh, double h, bool mayFlip, bool centre)
{
    baseFigure.rotate(MPoint(0, 0), baseTurn);
    if (centre)
        baseFigure.centreAtOrigin();
    const int t = randomInt(tiltLow, tiltHigh);
    build(baseFigure, h, t, CString());
    // The short circuit matters: when no flip is allowed, no random number is used up.
    if (!mayFlip || !randomChance(50))
        return false;
    reflectInYAxis();
    return true;
}

MLabel* MPyramidEx::labelBaseSideWithLine(int i, const MLabel& label, int dimensionLine)
{
    MPolygon* face = baseFace();
    MLineSegment* side = face ? face->side(i) : nullptr;
    if (!side)
        return nullptr;
    if (!dimensionLine)
        return side->addSideLabel(label, 1, 0.5, 0, 40, CString(), 0);
    // The dimension line is the side shifted 80 units along its normal, with 30 taken off each
    // end: a side of 300 gets a line of 240. The face owns it.
    const MVector out = side->direction().unit().rotated(90) * 80;
    auto* line = new MLineSegment(side->startPoint() + out, side->endPoint() + out, CString());
    line->extendStart(-30);
    line->extendEnd(-30);
    line->addArrows(0.8, 0);
    face->addElement(line);
    return line->addSideLabel(label, 1, 0.5, 0, 40, CString(), 0);
}

MLabel* MPyramidEx::labelSlantHeightOn(
    int i, const MLabel& label, int k, double at, const MVector& bend1, const MVector& bend2, const MVector& bend3)
{
    MPolygon* face = baseFace();
    MLineSegment* side = face ? face->side(i) : nullptr;
    if (!side)
        return nullptr;
    MLineSegment* h = solidmarks::newHeightLine(apex(), side->midpoint());
    addElement(h);
    solidmarks::markRightAngle(*h, h->startPoint(), side->midpoint(), face->vertex(i));
    // The leader starts 25 units off the height, on the side k picks. The bends are steps from one
    // point to the next, not positions.
    const MVector u = h->direction().unit();
    const MPoint p0 = h->pointAt(at) + u.rotated(k * 90.0) * 25;
    const MPoint p1 = p0 + bend1;
    const MPoint p2 = p1 + bend2;
    const MPoint p3 = p2 + bend3;
    MLabel* placed = solidmarks::addCurvedLeaderClear(*this, *face, p0, p1, p2, p3, label);
    // The leader stands away from what it measures: its name tells a description what that is.
    if (placed)
        placed->setName(CString("Slant Height Label"));
    return placed;
}

// ---- pyramid over a regular polygon

MPolygonPyramidEx::MPolygonPyramidEx(const CString& name)
    : MPyramidEx(name)
{
}

MPolygonPyramidEx::MPolygonPyramidEx(int n, double s, double h, const CString& name)
    : MPyramidEx(name)
{
    // Checked before anything is stored or drawn at random, so refused measures leave the random
    // sequence untouched.
    if (!solidmeasures::isRegularBase(n, s) || !solidmarks::isPositiveMeasure(h))
        return;
    sideCount = n;
    sideLength = s;
    pyramidHeight = h;
    MPolygon figure(n, s, CString());
    mirrored = buildFrom(figure, randomInt(5, 10), 40, 65, h, true, false) ? 1 : 0;
}

MPolygonPyramidEx::~MPolygonPyramidEx() = default;

void MPolygonPyramidEx::Serialize(CArchive& ar)
{
    MPyramid::Serialize(ar);
    if (ar.IsStoring()) {
        // The flip came from a random draw and can't be worked out from the measures, so it is
        // stored too. The reads below must keep this order.
        ar << kPyramidExSchema << sideCount << sideLength << pyramidHeight << mirrored;
        return;
    }
    readSchema(ar, kPyramidExSchema);
    sideCount = solidmeasures::readSideCount(ar);
    sideLength = solidmarks::readFiniteDouble(ar);
    pyramidHeight = solidmarks::readFiniteDouble(ar);
    mirrored = readFlag(ar);
}

// ---- pyramid over a rectangle

MRectangularPyramidEx::MRectangularPyramidEx(const CString& name)
    : MPyramidEx(name)
{
}

MRectangularPyramidEx::MRectangularPyramidEx(double l, double w, double h, const CString& name)
    : MPyramidEx(name)
{
    if (!solidmarks::isPositiveMeasure(l) || !solidmarks::isPositiveMeasure(w) || !solidmarks::isPositiveMeasure(h))
        return;
    baseLength = l;
    baseWidth = w;
    pyramidHeight = h;
    MRectangle figure(l, w, CString());
    mirrored = buildFrom(figure, randomInt(35, 55), 45, 75, h, true, false) ? 1 : 0;
}

MRectangularPyramidEx::~MRectangularPyramidEx() = default;

void MRectangularPyramidEx::Serialize(CArchive& ar)
{
    MPyramid::Serialize(ar);
    if (ar.IsStoring()) {
        ar << kPyramidExSchema << baseLength << baseWidth << pyramidHeight << mirrored;
        return;
    }
    readSchema(ar, kPyramidExSchema);
    baseLength = solidmarks::readFiniteDouble(ar);
    baseWidth = solidmarks::readFiniteDouble(ar);
    pyramidHeight = solidmarks::readFiniteDouble(ar);
    mirrored = readFlag(ar);
}

MLabel* MRectangularPyramidEx::labelSlantHeight(const MLabel& label)
{
    // On a mirrored pyramid k moves the leader's start across the height and reverses its
    // horizontal steps, 300 becoming -300, while the vertical steps stay.
    const int k = mirrored ? -1 : 1;
    return labelSlantHeightOn(
        4, label, k, 0.7, MVector(300.0 * k, 250), MVector(250.0 * k, 100), MVector(100.0 * k, 0));
}

// Side 1 of the rectangle has the base length, side 4 the base width.
MLabel* MRectangularPyramidEx::labelBaseSide1(const MLabel& label, int dimensionLine)
{
    return labelBaseSideWithLine(1, label, dimensionLine);
}

MLabel* MRectangularPyramidEx::labelBaseSide4(const MLabel& label, int dimensionLine)
{
    return labelBaseSideWithLine(4, label, dimensionLine);
}

// ---- pyramid over a triangle

MTriangularPyramidEx::MTriangularPyramidEx(const CString& name)
    : MPyramidEx(name)
{
}

MTriangularPyramidEx::MTriangularPyramidEx(double a, double b, double c, double h, const CString& name)
    : MPyramidEx(name)
{
    if (!solidmeasures::isTriangle(a, b, c) || !solidmarks::isPositiveMeasure(h))
        return;
    sideA = a;
    sideB = b;
    sideC = c;
    pyramidHeight = h;
    // The arguments start with c, yet sides 1, 2 and 3 come out as a, b and c, the numbering
    // makeNet relies on.
    MTriangle figure(c, a, b, 1, CString());
    // Flipping is off here, so the result is always false and is dropped; that is why this class
    // stores no mirrored flag.
    buildFrom(figure, solidmeasures::randomTriangleTurn(figure), 45, 75, h, false, true);
}

MTriangularPyramidEx::~MTriangularPyramidEx() = default;

void MTriangularPyramidEx::Serialize(CArchive& ar)
{
    MPyramid::Serialize(ar);
    if (ar.IsStoring()) {
        ar << kPyramidExSchema << sideA << sideB << sideC << pyramidHeight;
        return;
    }
    readSchema(ar, kPyramidExSchema);
    sideA = solidmarks::readFiniteDouble(ar);
    sideB = solidmarks::readFiniteDouble(ar);
    sideC = solidmarks::readFiniteDouble(ar);
    pyramidHeight = solidmarks::readFiniteDouble(ar);
}

void MTriangularPyramidEx::scale(double factor)
{
    sideA *= factor;
    sideB *= factor;
    sideC *= factor;
    pyramidHeight *= factor;
    // The call scales the inherited height, which is separate from pyramidHeight; multiplying it
    // here as well would scale it twice.
    MPyramidEx::scale(factor);
}

MLabel* MTriangularPyramidEx::labelSlantHeight(int i, const MLabel& label, int sideFlag)
{
    const int k = sideFlag ? -1 : 1;
    return labelSlantHeightOn(
        i, label, k, 0.6, MVector(200.0 * k, 200), MVector(200.0 * k, 100), MVector(100.0 * k, 0));
}

MLabel* MTriangularPyramidEx::labelBaseSide(int i, const MLabel& label, int dimensionLine)
{
    return labelBaseSideWithLine(i, label, dimensionLine);
}
