/*
 * Draws a prism from a base polygon and later answers which lines are hidden or carry the height
 * by looking at the drawn faces, not at stored flags. build settles the view angles first, because
 * both the projection and the hidden-line tests read them, then adds base, top and lateral edges
 * in that order. The accessors find these elements by position, so nothing may be inserted before
 * them. Both hidden-line tests rest on one walk round the base between its two extreme vertices.
 */
#include "figures/solids/MPrism.h"

#include "core/model/ArchiveChecks.h"
#include "core/model/CArchive.h"
#include "core/drawing/MPoint.h"
#include "core/util/GeometryUtils.h"
#include "core/util/NumericUtils.h"
#include "core/util/RandomHelpers.h"
#include "core/util/TextUtils.h"
#include "figures/MLineSegment.h"
#include "figures/MQuadrilaterals.h"
#include "figures/solids/SolidMarks.h"

#include <cmath>
#include <memory>

ZV_IMPLEMENT_SERIAL(MPrism, "MShape", 1)
ZV_IMPLEMENT_SERIAL(MRectangularPrism, "MPrism", 1)

namespace {

constexpr int kPrismSchema = 1;
// A turn-mode prism is finally leaned a little, so that its vertical edges do not read as
// a flat figure.
constexpr double kTurnViewLean = 8;

bool isZeroAngle(double degrees)
{
    return nearlyEqual(degrees, 0, 4);
}

// Vertices count from 1. One undefined coordinate would spread through the projection to the top
// and the edges.
bool hasUsableVertices(const MPolygon& polygon)
{
    if (polygon.count < 3)
        return false;
    for (int i = 1; i <= polygon.count; ++i) {
        const MPoint v = polygon.vertex(i);
        if (!std::isfinite(v.x) || !std::isfinite(v.y))
            return false;
    }
    return true;
}

} // namespace

MPrism::MPrism(const CString& name)
    : MShape(name)
{
}

MPrism::MPrism(const MPolygon& basePolygon, double h, double t, double u, const CString& name, int /*unused*/)
    : MShape(name)
{
    // The result is not passed on: after a refused build the prism simply has no faces.
    build(basePolygon, h, t, u, name);
}

MPrism::MPrism(const MPrism& other)
    : MShape(other)
    , height(other.height)
    , tilt(other.tilt)
    , turn(other.turn)
    , base(other.base)
{
}

MPrism& MPrism::operator=(const MPrism& other)
{
    if (this == &other)
        return *this;
    MShape::operator=(other);
    height = other.height;
    tilt = other.tilt;
    turn = other.turn;
    base.assign(other.base);
    return *this;
}

MPrism::~MPrism() = default;

void MPrism::Serialize(CArchive& ar)
{
    MShape::Serialize(ar);
    if (ar.IsStoring()) {
        ar << kPrismSchema << height << tilt << turn;
    } else {
        readSchema(ar, kPrismSchema);
        height = solidmarks::readFiniteDouble(ar);
        tilt = solidmarks::readFiniteDouble(ar);
        turn = solidmarks::readFiniteDouble(ar);
    }
    base.Serialize(ar);
}

bool MPrism::build(const MPolygon& basePolygon, double h, double t, double u, const CString& name)
{
    // Refused input returns before any field or element has changed.
    if (!hasUsableVertices(basePolygon) || !solidmarks::isPositiveMeasure(h) || !std::isfinite(t)
        || !std::isfinite(u))
        return false;
    height = h;
    const bool tiltGiven = !isZeroAngle(t);
    const bool turnGiven = !isZeroAngle(u);
    // A given turn always wins; with neither given, a coin decides.
    const bool tiltView = (!tiltGiven && !turnGiven && randomChance(50)) || (tiltGiven && !turnGiven);
    // One angle is kept and the other set to 0, which is how isTurnView later tells the views
    // apart. A tilt of 30 with turn 0 keeps the tilt; 30 with -40 keeps only the turn.
    if (tiltView) {
        tilt = tiltGiven ? t : randomInt(20, 65);
        turn = 0;
    } else {
        tilt = 0;
        turn = turnGiven ? u : randomInt(-50, -20);
    }
    // base keeps the flat, unprojected polygon without a name; the faces added below are projected
    // copies.
    base.assign(basePolygon);
    base.setName(CString());

    auto* b = new MPolygon(basePolygon);
    b->setName(name + " Base");
    b->project3D(0, tilt, turn);
    const MPoint shift = projectPoint3D(0, 0, height, 0, tilt, turn);
    // The top is the projected base moved by the projected height, not the base projected
    // at the height: every lateral edge comes out parallel.
    auto* top = new MPolygon(*b);
    top->setName(name + " Top");
    top->translate(shift.x, shift.y);
    addElement(b);
    addElement(top);

    const int n = b->count;
    // Edges have to be added in vertex order directly after the two faces, since edge(i) reads
    // position i + 1.
    for (int i = 1; i <= n; ++i) {
        auto* e = new MLineSegment(b->vertex(i), top->vertex(i), formatString("%s Edge %i", name.data(), i));
        addElement(e);
        // The test needs only the base face and the angles, so it already works while edges are
        // still being added.
        if (isEdgeHidden(i))
            solidmarks::drawHidden(*e);
    }
    for (int j = 1; j <= n; ++j)
        if (isBaseSideHidden(j))
            solidmarks::drawHidden(*b->side(j));
    // The lean comes after the hidden lines are chosen, so that choice is made on the upright
    // drawing. A tilt view gets no lean.
    if (!isZeroAngle(turn))
        rotate(MPoint(0, 0), kTurnViewLean);
    return true;
}

bool MPrism::isTurnView() const
{
    return isZeroAngle(tilt);
}

MPolygon* MPrism::baseFace() const
{
    return dynamic_cast<MPolygon*>(elementAt(0));
}

MPolygon* MPrism::topFace() const
{
    return dynamic_cast<MPolygon*>(elementAt(1));
}

// The base outline as a walk from one extreme vertex to the opposite one; the sides met on the way
// are the hidden ones. position takes the remainder twice because C++ remainders can be negative:
// with count 4, first 3 and step 1, vertex 1 gives -2, then 2.
struct MPrism::FarChain
{
    int count = 0;
    int first = 1;
    // +1 while side i runs from vertex i to vertex i + 1; -1 on a mirrored face, whose side i
    // runs from vertex i to vertex i - 1 and whose lateral edge i stands on vertex i - 1.
    int step = 1;
    // Sides between the two extreme vertices, counted along the walk.
    int length = 0;

    // Steps along the sides from the first extreme vertex to vertex k.
    int position(int k) const { return count > 0 ? (((k - first) * step) % count + count) % count : 0; }
};

MPrism::FarChain MPrism::farChain() const
{
    FarChain chain;
    const MPolygon* face = baseFace();
    // The count stays 0 here, and both hidden tests then answer false for every index.
    if (!face || face->count < 3)
        return chain;
    chain.count = face->count;
    // On a mirrored face side 1 ends at the last vertex instead of vertex 2, so the walk has to
    // count indices downward to keep following the sides.
    if (face->side(1)->endPoint() != face->vertex(2) && face->side(1)->endPoint() == face->vertex(face->count))
        chain.step = -1;
    int b = 1, c = 1;
    // The extremes are taken across the direction of the lateral edges: these run sideways in a
    // turn view, so lowest and highest count, and upward in a tilt view, so leftmost and rightmost
    // do.
    if (isTurnView()) {
        b = face->bottomVertexIndex();
        c = face->topVertexIndex();
    } else {
        b = face->leftVertexIndex();
        c = face->rightVertexIndex();
    }
    chain.first = b;
    chain.length = chain.position(c);
    return chain;
}

bool MPrism::isBaseSideHidden(int j) const
{
    const FarChain chain = farChain();
    if (j < 1 || j > chain.count)
        return false;
    // Side j leaves vertex j along the walk.
    return chain.position(j) < chain.length;
}

bool MPrism::isEdgeHidden(int i) const
{
    const FarChain chain = farChain();
    if (i < 1 || i > chain.count)
        return false;
    // On a mirrored face edge 1 wraps round to the last vertex.
    const int foot = chain.step > 0 ? i : (i == 1 ? chain.count : i - 1);
    const int at = chain.position(foot);
    // Both ends are left out because the edges at the extreme vertices form the outline. With four
    // vertices, first 1 and length 2, sides 1 and 2 are hidden but only the edge on vertex 2 is.
    return at > 0 && at < chain.length;
}

MLineSegment* MPrism::edge(int i) const
{
    if (i < 1)
        return nullptr;
    // Positions 0 and 1 hold the faces, so edge 1 is element 2. The index has no upper check here;
    // callers keep it within the vertex count.
    return dynamic_cast<MLineSegment*>(elementAt(i + 1));
}

MLineSegment* MPrism::heightEdge() const
{
    const int m = base.count;
    // Looks for the first visible edge beside a hidden one, which lies on the outline. If only
    // edge 3 of 4 is hidden, the change shows at i = 3 and edge 2 is returned.
    for (int i = 2; i <= m; ++i) {
        const bool before = isEdgeHidden(i - 1);
        const bool here = isEdgeHidden(i);
        if (before != here)
            return before ? edge(i) : edge(i - 1);
    }
    // With no such change, as when no edge is hidden, the edge whose start point lies furthest
    // left is taken.
    int best = 1;
    for (int i = 2; i <= m; ++i) {
        const MLineSegment* e = edge(i);
        const MLineSegment* b = edge(best);
        if (e && b && e->startPoint().x < b->startPoint().x)
            best = i;
    }
    return edge(best);
}

void MPrism::reverseEdges()
{
    for (int i = 1; i <= base.count; ++i)
        if (MLineSegment* e = edge(i))
            e->reverse();
}

bool MPrism::hasBaseSideAlongEdges(double tolerance) const
{
    const MPolygon* face = baseFace();
    if (!face)
        return false;
    for (int i = 1; i <= face->count; ++i) {
        double a = face->side(i)->direction().angle();
        if (isTurnView()) {
            // The edges lean by the final turn: compare with that, sides read both ways.
            a = normalizeDegrees(a);
            // A side at 190 degrees folds to 10, which is 2 away from the lean of 8; one at 179
            // folds to -1, which is 9 away.
            if (a > 180)
                a -= 180;
            if (a > 90)
                a -= 180;
            if (std::fabs(a - kTurnViewLean) < tolerance)
                return true;
        } else {
            a = signedDegrees(a);
            // Lateral edges are upright in this view, so a side at -88 is read as 92, 2 degrees
            // off.
            if (a < 0)
                a += 180;
            if (std::fabs(a - 90) < tolerance)
                return true;
        }
    }
    return false;
}

MLabel* MPrism::labelHeightEdge(const MLabel& label, double t, double gap, int rightSide)
{
    const MPolygon* face = baseFace();
    if (!face)
        return nullptr;
    int v = 1;
    // In a turn view the edges run sideways, so rightSide picks the upper edge there and the
    // right-hand one in a tilt view.
    if (isTurnView())
        v = rightSide ? face->topVertexIndex() : face->bottomVertexIndex();
    else
        v = rightSide ? face->rightVertexIndex() : face->leftVertexIndex();
    MLineSegment* e = edge(v);
    if (!e)
        return nullptr;
    return e->addSideLabel(label, rightSide ? 0 : 1, t, gap, 40, CString(), 0);
}

MLabel* MPrism::labelBaseOrTopSide(int i, const MLabel& label, double gap, int placement)
{
    // 2007 takes the base in every case, 2005 only while side i of the base is visible; anything
    // else goes to the top. The index fits both faces because the top is a copy of the base.
    const bool onBase = placement == 2007 || (placement == 2005 && !isBaseSideHidden(i));
    MPolygon* face = onBase ? baseFace() : topFace();
    if (!face)
        return nullptr;
    return face->addSideLabel(i, label, gap, 40, 0);
}

// ---- rectangular prism

MRectangularPrism::MRectangularPrism(const CString& name)
    : MPrism(name)
{
}

MRectangularPrism::MRectangularPrism(double rectangleHeight, double rectangleWidth, double prismHeight,
    double baseTurn, double t, double u, const CString& name, int randomTilt)
    : MPrism(name)
{
    if (!solidmarks::isPositiveMeasure(rectangleHeight) || !solidmarks::isPositiveMeasure(rectangleWidth)
        || !solidmarks::isPositiveMeasure(prismHeight) || !std::isfinite(baseTurn))
        return;
    MRectangle r(rectangleHeight, rectangleWidth, name + " Intial Base");
    r.centreAtOrigin();
    r.rotate(MPoint(0, 0), baseTurn);
    // randomTilt overrides both given angles, and the zero turn forces the tilt view.
    if (randomTilt) {
        t = randomInt(30, 80);
        u = 0;
    }
    MPrism built(r, prismHeight, t, u, name, 0);
    // The prism is built as a separate object and its elements are taken over. The angles have to
    // come along, since the hidden-line tests and isTurnView read them.
    tilt = built.tilt;
    turn = built.turn;
    moveElementsFrom(built);
}

MRectangularPrism::MRectangularPrism(
    const CString& name, double rectangleHeight, double rectangleWidth, double prismHeight)
    : MRectangularPrism(rectangleHeight, rectangleWidth, prismHeight,
          randomChance(50) ? randomInt(10, 20) : randomInt(70, 80), 50, 0, name, 0)
{
}

MRectangularPrism::~MRectangularPrism() = default;

void MRectangularPrism::Serialize(CArchive& ar)
{
    // Here the schema precedes the parent's data, the reverse of MPrism; swapping the order would
    // make stored documents unreadable.
    if (ar.IsStoring())
        ar << kPrismSchema;
    else
        readSchema(ar, kPrismSchema);
    MPrism::Serialize(ar);
}

// ---- decorations of a rectangular base

void MShape::markBaseRightAngles(double scale, int color)
{
    auto* face = dynamic_cast<MPolygon*>(elementAt(0));
    if (!face)
        return;
    // Assumes a four-cornered base, one bracket for each corner.
    for (int i = 1; i <= 4; ++i)
        face->addRightAngleBracket(i, scale, color);
}

void MShape::addBaseTicks(int countA, int countB, double scale, int color)
{
    auto* face = dynamic_cast<MPolygon*>(elementAt(0));
    if (!face || face->count < 4)
        return;
    // In perspective a tick across a side should run along the neighbouring side.
    const MVector acrossA = face->side(2)->direction().rotated(90);
    const MVector acrossB = face->side(1)->direction().rotated(90);
    // Opposite sides share a count, as equal sides of a rectangle are marked: 1 and 3 take countA,
    // 2 and 4 take countB.
    face->side(1)->addTicks(countA, 0.5, scale, color, acrossA);
    face->side(3)->addTicks(countA, 0.5, scale, color, acrossA);
    face->side(2)->addTicks(countB, 0.5, scale, color, acrossB);
    face->side(4)->addTicks(countB, 0.5, scale, color, acrossB);
}
