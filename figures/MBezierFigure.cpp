/*
 * Builds and decorates a chain of cubic Bezier pieces held in one element of a shape. Editing
 * calls go through curve() to the point list of element 0, while arrows, dots, arms and labels are
 * worked out from those points and added as further elements. Those additions are computed once
 * from the points as they stand, so the curve has to be complete before they are asked for.
 * Neighbouring pieces share an anchor, which is why the index arithmetic below works in threes.
 */
#include "figures/MBezierFigure.h"

#include "core/drawing/MPoint.h"
#include "core/util/GeometryUtils.h"
#include "figures/MCurvedFigureSupport.h"
#include "figures/MLabel.h"
#include "figures/MPointElement.h"
#include "figures/MSimpleBezierFigure.h"
#include "figures/MSimpleLineSegment.h"
#include "figures/MSimplePolygon.h"

#include <cmath>

ZV_IMPLEMENT_SERIAL(MBezierFigure, "MShape", 1)

namespace {

constexpr int kControlGreen = 0x00FF00;
// Length both corner directions are brought to before they are added.
constexpr double kCornerArm = 20;

// Direction of travel at t within the piece that starts at firstPoint. Four points must exist from
// there on, so callers check pieceCount() first and pass a multiple of 3.
MVector bezierTangentAt(const MSimpleBezierFigure& c, int firstPoint, double t)
{
    double dx = 0, dy = 0;
    cubicBezierTangent(c.pointAt(firstPoint), c.pointAt(firstPoint + 1), c.pointAt(firstPoint + 2),
        c.pointAt(firstPoint + 3), t, dx, dy);
    return MVector(dx, dy);
}

bool isZeroBezierDirection(const MVector& v)
{
    return v.x == 0 && v.y == 0;
}

} // namespace

MBezierFigure::MBezierFigure()
    : MShape(curvedfig::kGroupSuffix)
{
    addElement(new MSimpleBezierFigure(CString()));
}

MBezierFigure::MBezierFigure(const CString& name)
    : MShape(name + curvedfig::kGroupSuffix)
{
    addElement(new MSimpleBezierFigure(name));
}

// Adds no curve of its own, unlike the other constructors: element 0 is left to the assignment.
MBezierFigure::MBezierFigure(const MBezierFigure& other)
    : MShape(CString())
{
    assign(other);
}

MBezierFigure& MBezierFigure::operator=(const MBezierFigure& other)
{
    assign(other);
    return *this;
}

MBezierFigure::~MBezierFigure() = default;

void MBezierFigure::assign(const MBezierFigure& other)
{
    MShape::operator=(other);
}

void MBezierFigure::Serialize(CArchive& ar)
{
    serializeFigure(ar);
}

// The order is the file format: shape, then schema word. The check for element 0 comes last
// because the elements exist only once the shape has been read.
void MBezierFigure::serializeFigure(CArchive& ar)
{
    MShape::Serialize(ar);
    curvedfig::serializeSchema(ar);
    if (ar.IsLoading())
        curvedfig::requireFirst<MSimpleBezierFigure>(*this);
}

MSimpleBezierFigure* MBezierFigure::curve() const
{
    return dynamic_cast<MSimpleBezierFigure*>(elementAt(0));
}

void MBezierFigure::addCurve(const MPoint& start, const MPoint& c1, const MPoint& c2, const MPoint& end)
{
    if (MSimpleBezierFigure* c = curve())
        c->addCurve(start, c1, c2, end);
}

void MBezierFigure::continueCurve(const MPoint& c1, const MPoint& c2, const MPoint& end)
{
    if (MSimpleBezierFigure* c = curve())
        c->continueCurve(c1, c2, end);
}

// n pieces take 3n + 1 points, so 7 points give (7 - 1) / 3 = 2. An empty curve gives -1 / 3,
// which integer division turns into 0.
int MBezierFigure::pieceCount() const
{
    const MSimpleBezierFigure* c = curve();
    return c ? (c->pointCount() - 1) / 3 : 0;
}

// Counts a lone starting point too: 1 point gives 1 anchor but 0 pieces, 7 points give 3 anchors.
int MBezierFigure::anchorCount() const
{
    const MSimpleBezierFigure* c = curve();
    return c ? (c->pointCount() + 2) / 3 : 0;
}

// Empties the point list but keeps the element, so curve() still finds it and new pieces can be
// added.
void MBezierFigure::clearCurves()
{
    if (MSimpleBezierFigure* c = curve())
        c->points.clear();
}

void MBezierFigure::setRoundedRect(double left, double right, double top, double bottom, double radius)
{
    if (MSimpleBezierFigure* c = curve())
        c->setRoundedRect(left, right, top, bottom, radius);
}

MGeometryElement* MBezierFigure::addStartArrow(double factor)
{
    const MSimpleBezierFigure* c = curve();
    if (!c || pieceCount() < 1)
        return nullptr;
    const MPoint p0 = c->pointAt(0);
    const MPoint p1 = c->pointAt(1);
    // A control point on the start gives no direction; the curve's own does.
    const MVector direction = p0 == p1 ? -bezierTangentAt(*c, 0, 0.1) : MVector(p1, p0);
    return addArrowHead(p0, direction, factor, name + " Start Arrow");
}

MGeometryElement* MBezierFigure::addEndArrow(double factor)
{
    const MSimpleBezierFigure* c = curve();
    if (!c || pieceCount() < 1)
        return nullptr;
    // The last piece starts at n - 4, with 7 points at point 3. Its tangent is taken at 0.8, a
    // little before the tip, so the head follows the curve's approach rather than the last control
    // arm.
    const int n = c->pointCount();
    return addArrowHead(c->pointAt(n - 1), bezierTangentAt(*c, n - 4, 0.8), factor, name + " End Arrow");
}

MGeometryElement* MBezierFigure::addArrows(double factor)
{
    addStartArrow(factor);
    return addEndArrow(factor);
}

void MBezierFigure::showControlPoints()
{
    const MSimpleBezierFigure* c = curve();
    if (!c || c->pointCount() < 4)
        return;
    // Works on a copy of the points while elements are being added to the shape.
    const std::vector<MPoint> p = c->copyPoints();
    const int pieces = pieceCount();
    auto dot = [this](const MPoint& at, int width, bool green) {
        auto* d = new MPointElement(at, CString());
        d->style.setWidth(width);
        if (green)
            d->style.setColor(kControlGreen, 255);
        addElement(d);
    };
    auto arm = [this](const MPoint& a, const MPoint& b) {
        auto* s = new MSimpleLineSegment(a, b, CString());
        s->style.setColor(kControlGreen, 255).setLineStyle(1);
        addElement(s);
    };
    // Each piece draws its starting anchor only, since its end is the start of the next. Two
    // pieces give 7 dots and 4 arms, the last dot coming after the loop.
    for (int j = 0; j < pieces; ++j) {
        dot(p[3 * j], 90, false);
        dot(p[3 * j + 1], 60, true);
        dot(p[3 * j + 2], 60, true);
        arm(p[3 * j], p[3 * j + 1]);
        arm(p[3 * j + 2], p[3 * j + 3]);
    }
    dot(p[3 * pieces], 90, false);
}

MLabel* MBezierFigure::addAnchorLabel(int k, const MLabel& label, double gap, int mode, const CString& labelName)
{
    const MSimpleBezierFigure* c = curve();
    const int anchors = anchorCount();
    if (!c || k < 0 || k >= anchors || pieceCount() < 1)
        return nullptr;
    const MPoint a = c->pointAt(3 * k);
    MVector direction;
    if (k == 0) {
        direction = MVector(c->pointAt(1), a);
    } else if (k == anchors - 1) {
        direction = MVector(c->pointAt(3 * k - 1), a);
    } else {
        // Both vectors lead away from the anchor, one back along the arriving piece and one
        // forward along the leaving one. A control point lying on the anchor gives a zero vector,
        // so the tangent a little way into that piece stands in, negated for the arriving side.
        MVector in(a, c->pointAt(3 * k - 1));
        if (isZeroBezierDirection(in))
            in = -bezierTangentAt(*c, 3 * k - 3, 0.9);
        MVector out(a, c->pointAt(3 * k + 1));
        if (isZeroBezierDirection(out))
            out = bezierTangentAt(*c, 3 * k, 0.1);
        // On a smooth run the two vectors are opposite, 180 degrees apart within 1, and their sum
        // would nearly vanish. At a corner the unit vectors (-1, 0) and (0, 1) give -(-20, 20) =
        // (20, -20), pointing out of the corner; equal lengths keep the longer arm from pulling
        // the label to its side.
        if (std::fabs(in.angleTo(out) - 180) > 1)
            direction = -(in.unit() * kCornerArm + out.unit() * kCornerArm);
        else
            direction = in.rotated(90);
    }
    return addLabelAt(label, a, direction, gap, mode, labelName);
}

MLabel* MBezierFigure::addEndLabel(const MLabel& label, double gap, int mode, const CString& labelName)
{
    // Without a curve the index becomes -1, which addAnchorLabel answers with null.
    return addAnchorLabel(anchorCount() - 1, label, gap, mode, labelName);
}
