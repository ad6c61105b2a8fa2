/*
 * Turns a handful of measures into a drawn prism over a regular polygon, a triangle or a
 * rectangle. Each measuring constructor checks its numbers, stores them, makes the flat base
 * figure and hands it to buildFrom, which picks the view and draws the solid through build. Labels
 * are then hung on the drawn edges and faces, so they depend on a build that succeeded. The stored
 * measures travel through Serialize after the MPrism part, in one fixed order per class.
 */
#include "figures/solids/MPrismEx.h"

#include "core/model/ArchiveChecks.h"
#include "core/model/CArchive.h"
#include "core/model/MException.h"
#include "core/drawing/MPoint.h"
#include "core/util/GeometryUtils.h"
#include "core/util/NumericUtils.h"
#include "core/util/RandomHelpers.h"
#include "figures/MLabel.h"
#include "figures/MLineSegment.h"
#include "figures/MQuadrilaterals.h"
#include "figures/MSimpleLineSegment.h"
#include "figures/MTriangle.h"
#include "figures/solids/SolidMarks.h"
#include "figures/solids/SolidMeasures.h"

ZV_IMPLEMENT_SERIAL(MPolygonPrismEx, "MPrism", 1)
ZV_IMPLEMENT_SERIAL(MTriangularPrismEx, "MPrism", 1)
ZV_IMPLEMENT_SERIAL(MRectangularPrismEx, "MPrism", 1)

namespace {

// Shared by the three Serialize methods: raising it for a new field in one class also changes what
// the other two write and expect.
constexpr int kPrismExSchema = 1;

} // namespace

// ---- shared prism part

MPrismEx::MPrismEx(const CString& name)
    : MPrism(name)
{
}

// Random draws run in the order turn, tilt, flip, the turn being drawn by the caller while it
// prepares the arguments. With mayFlip false the chance is not drawn at all, so a triangular prism
// uses one number fewer here.
void MPrismEx::buildFrom(
    MPolygon& baseFigure, double baseTurn, int tiltLow, int tiltHigh, double h, bool mayFlip)
{
    // Turns the caller's own figure, which build then keeps as the unprojected base; lengths and
    // ratios measured on that base later are untouched by the turn.
    baseFigure.rotate(MPoint(0, 0), baseTurn);
    const int t = randomInt(tiltLow, tiltHigh);
    build(baseFigure, h, t, 0, CString());
    if (mayFlip && randomChance(50))
        reflectInYAxis();
}

void MPrismEx::reflect(const MSimpleLineSegment& mirror)
{
    MShape::reflect(mirror);
    reverseEdges();
}

// Hides the longer labelHeightEdge of MPrism, which callers holding one of these classes must
// qualify as MPrism::labelHeightEdge.
MLabel* MPrismEx::labelHeightEdge(const MLabel& label)
{
    MLineSegment* e = heightEdge();
    return e ? e->addSideLabel(label, 1, 0.5, 0, 40, CString(), 0) : nullptr;
}

MLabel* MPrismEx::labelSide(int i, const MLabel& label)
{
    MPolygon* face = i == 2 ? topFace() : baseFace();
    MLineSegment* side = face ? face->side(i) : nullptr;
    return side ? side->addSideLabel(label, 1, 0.5, 0, 40, CString(), 0) : nullptr;
}

MLabel* MPrismEx::labelBaseSide1(const MLabel& label)
{
    MPolygon* face = baseFace();
    MLineSegment* side = face ? face->side(1) : nullptr;
    return side ? side->addSideLabel(label, 1, 0.5, 0, 40, CString(), 0) : nullptr;
}

MLabel* MPrismEx::labelBaseSide4(const MLabel& label)
{
    MPolygon* face = baseFace();
    MLineSegment* side = face ? face->side(4) : nullptr;
    return side ? side->addSideLabel(label, 1, 0.5, 0, 40, CString(), 0) : nullptr;
}

// ---- prism over a regular polygon

MPolygonPrismEx::MPolygonPrismEx(const CString& name)
    : MPrismEx(name)
{
}

MPolygonPrismEx::MPolygonPrismEx(int n, double s, double h, const CString& name)
    : MPrismEx(name)
{
    if (!solidmeasures::isRegularBase(n, s) || !solidmarks::isPositiveMeasure(h))
        return;
    sideCount = n;
    sideLength = s;
    prismHeight = h;
    MPolygon figure(n, s, CString());
    buildFrom(figure, randomInt(5, 10), 40, 65, h, true);
}

MPolygonPrismEx::~MPolygonPrismEx() = default;

void MPolygonPrismEx::Serialize(CArchive& ar)
{
    MPrism::Serialize(ar);
    if (ar.IsStoring()) {
        ar << kPrismExSchema << sideCount << sideLength << prismHeight;
        return;
    }
    readSchema(ar, kPrismExSchema);
    sideCount = solidmeasures::readSideCount(ar);
    sideLength = solidmarks::readFiniteDouble(ar);
    prismHeight = solidmarks::readFiniteDouble(ar);
}

// ---- prism over a triangle

MTriangularPrismEx::MTriangularPrismEx(const CString& name)
    : MPrismEx(name)
{
}

MTriangularPrismEx::MTriangularPrismEx(double a, double b, double c, double length, const CString& name)
    : MPrismEx(name)
{
    if (!solidmeasures::isTriangle(a, b, c) || !solidmarks::isPositiveMeasure(length))
        return;
    sideA = a;
    sideB = b;
    sideC = c;
    prismLength = length;
    // MTriangle takes c first, yet c becomes side 3, with a and b as sides 1 and 2; the height
    // label and the nets count on that numbering.
    MTriangle figure(c, a, b, 1, CString());
    buildFrom(figure, solidmeasures::randomTriangleTurn(figure), 45, 75, length, false);
}

MTriangularPrismEx::~MTriangularPrismEx() = default;

void MTriangularPrismEx::Serialize(CArchive& ar)
{
    MPrism::Serialize(ar);
    if (ar.IsStoring()) {
        ar << kPrismExSchema << sideA << sideB << sideC << prismLength;
        return;
    }
    readSchema(ar, kPrismExSchema);
    sideA = solidmarks::readFiniteDouble(ar);
    sideB = solidmarks::readFiniteDouble(ar);
    sideC = solidmarks::readFiniteDouble(ar);
    prismLength = solidmarks::readFiniteDouble(ar);
}

MLabel* MTriangularPrismEx::labelTriangleHeight(const MLabel& label)
{
    MPolygon* face = baseFace();
    if (!face || face->count != 3 || base.count != 3)
        return nullptr;
    const MTriangle unprojected(base.vertex(1), base.vertex(2), base.vertex(3), CString());
    // The projected drawing does not keep the right angle, so the foot is found on the unprojected
    // base as a ratio along side 2 and carried over to the drawn side. With a = 13, b = 14, c = 15
    // the foot lies 5 from vertex 2, a ratio of 5/14.
    const double f = unprojected.altitudeFootRatio(1);
    const MPoint foot = face->side(2)->pointAt(f);
    MLineSegment* h = solidmarks::newHeightLine(face->vertex(1), foot);
    addElement(h);
    solidmarks::markRightAngle(*h, h->startPoint(), foot, face->vertex(3));
    const MVector u = h->direction().unit();
    // The leader is scaled by x, the drawn gap from the foot to vertex 2. For x = 50, p1 lies 15
    // from p0, p3 is 65 back along side 2 and 15 to the right, and p2 is halfway between them.
    const double x = foot.distanceTo(face->vertex(2));
    const MVector s = face->side(2)->direction().unit();
    const MPoint p0 = h->pointAt(0.7) + u.rotated(90) * 25;
    const MPoint p1 = p0 + u.rotated(80) * (x * 0.3);
    const MPoint p3 = p0 + s * (-x * 1.3) + MVector(1, 0) * (x * 0.3);
    const MPoint p2 = midpoint(p1, p3);
    MLabel* placed = solidmarks::addCurvedLeaderClear(*this, *face, p0, p1, p2, p3, label);
    // The leader stands away from what it measures: its name tells a description what that is.
    if (placed)
        placed->setName(CString("Height Label"));
    return placed;
}

// ---- prism over a rectangle

MRectangularPrismEx::MRectangularPrismEx(const CString& name)
    : MPrismEx(name)
{
}

MRectangularPrismEx::MRectangularPrismEx(double l, double w, double h, const CString& name)
    : MPrismEx(name)
{
    if (!solidmarks::isPositiveMeasure(l) || !solidmarks::isPositiveMeasure(w) || !solidmarks::isPositiveMeasure(h))
        return;
    baseLength = l;
    baseWidth = w;
    prismHeight = h;
    MRectangle figure(l, w, CString());
    buildFrom(figure, randomInt(35, 55), 45, 75, h, true);
}

MRectangularPrismEx::~MRectangularPrismEx() = default;

void MRectangularPrismEx::Serialize(CArchive& ar)
{
    MPrism::Serialize(ar);
    if (ar.IsStoring()) {
        ar << kPrismExSchema << baseLength << baseWidth << prismHeight;
        return;
    }
    readSchema(ar, kPrismExSchema);
    baseLength = solidmarks::readFiniteDouble(ar);
    baseWidth = solidmarks::readFiniteDouble(ar);
    prismHeight = solidmarks::readFiniteDouble(ar);
}

// The seed is the rounded area of the unprojected base, so areas 12.2 and 12.4 both seed with 12
// and pick the same edge, whatever the tilt.
MLabel* MRectangularPrismEx::labelLateralEdge(const MLabel& label)
{
    // A fixed function of the base area: the same base always labels the same edge.
    const int q = roundToInt(pseudoRandomFraction(roundToInt(base.area())));
    MLineSegment* e = edge(q == 0 ? 2 : 4);
    return e ? e->addSideLabel(label, q == 0 ? 1 : 0, 0.5, 0, 40, CString(), 0) : nullptr;
}
