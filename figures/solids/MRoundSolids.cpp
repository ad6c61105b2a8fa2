/*
 * Draws cylinders, cones and spheres as ellipses joined by straight sides, seen at a tilt. Each
 * measuring constructor checks its measures before storing or drawing anything, settles the tilt,
 * then adds the elements in a fixed order. That order is a contract: the later queries and label
 * methods find the base, top and slant side by index and check the type with a cast. Tangent
 * points decide where the sides meet the base, and the part of a rim behind the body is drawn as
 * hidden. Serialize stores the measures after the MShape part.
 */
#include "figures/solids/MRoundSolids.h"

#include "core/model/ArchiveChecks.h"
#include "core/model/CArchive.h"
#include "core/drawing/MPoint.h"
#include "core/util/GeometryUtils.h"
#include "core/util/NumericUtils.h"
#include "core/util/RandomHelpers.h"
#include "figures/MLabel.h"
#include "figures/MLineSegment.h"
#include "figures/MSimpleEllipse.h"
#include "figures/solids/SolidMarks.h"

#include <algorithm>
#include <cmath>

ZV_IMPLEMENT_SERIAL(MCylinder, "MShape", 1)
ZV_IMPLEMENT_SERIAL(MCone, "MShape", 1)
ZV_IMPLEMENT_SERIAL(MSphere, "MShape", 1)

namespace {

constexpr int kRoundSolidSchema = 1;
// Anchor points of an ellipse as built: leftmost, top, rightmost, bottom.
constexpr int kTopAnchor = 3;
constexpr int kRightAnchor = 6;
constexpr int kBottomAnchor = 9;

// A tilt of about zero asks for a random one; any other value is kept as given. Callers check
// their measures first, so a refused solid uses up no random number.
double roundSolidTilt(double given)
{
    return nearlyEqual(given, 0, 4) ? randomInt(50, 80) : given;
}

// Height, radius and tilt as the cylinder and the cone store them.
void serializeRoundSolid(CArchive& ar, double& height, double& radius, double& tilt)
{
    if (ar.IsStoring()) {
        ar << kRoundSolidSchema << height << radius << tilt;
        return;
    }
    // The reads must follow the order of the writes above, as the values carry no names.
    readSchema(ar, kRoundSolidSchema);
    height = solidmarks::readFiniteDouble(ar);
    radius = solidmarks::readFiniteDouble(ar);
    tilt = solidmarks::readFiniteDouble(ar);
}

} // namespace

// ---- cylinder

MCylinder::MCylinder(const CString& name)
    : MShape(name)
{
}

MCylinder::MCylinder(double h, double r, double t, const CString& name)
    : MShape(name)
{
    if (!solidmarks::isPositiveMeasure(h) || !solidmarks::isPositiveMeasure(r) || !std::isfinite(t))
        return;
    height = h;
    radius = r;
    tilt = roundSolidTilt(t);
    auto* b = new MSimpleEllipse(MPoint(0, 0), 2 * r, 2 * r, name + " Base");
    auto* top = new MSimpleEllipse(MPoint(0, 0), 2 * r, 2 * r, name + " Top");
    b->project3D(0, tilt, 0);
    top->project3D(0, tilt, 0);
    // The top is raised by the full height, without shortening it for the tilt; the sides below
    // use the same height and so meet its rim.
    top->translate(0, height);
    int left = 0, right = 0, bottom = 0, topEdge = 0;
    b->getBounds(MIntPoint(0, 0), left, right, bottom, topEdge, 0);
    // The sides touch the base where a line from far below meets it: the near rim.
    MPoint p;
    double slopeError = 0;
    b->tangentPoint(3, MPoint(left + 200, -2000), p, slopeError);
    // areEllipsesTooClose expects the base at index 0 and the top at index 1.
    addElement(b);
    addElement(top);
    addElement(new MLineSegment(p, MPoint(p.x, p.y + height), name + " Left Side"));
    // The base is centred on x = 0, so the right side is the left one with the sign of x changed.
    addElement(new MLineSegment(MPoint(-p.x, p.y + height), MPoint(-p.x, p.y), name + " Right Side"));
    // The base's far half is behind the body.
    solidmarks::hideFarRim(*this, *b, MPoint(-p.x, p.y), name + " Base Near Rim");
}

MCylinder::MCylinder(const MCylinder& other)
    : MShape(other)
    , height(other.height)
    , radius(other.radius)
    , tilt(other.tilt)
{
}

MCylinder::~MCylinder() = default;

void MCylinder::Serialize(CArchive& ar)
{
    MShape::Serialize(ar);
    serializeRoundSolid(ar, height, radius, tilt);
}

bool MCylinder::areEllipsesTooClose() const
{
    const auto* b = dynamic_cast<const MSimpleEllipse*>(elementAt(0));
    const auto* top = dynamic_cast<const MSimpleEllipse*>(elementAt(1));
    if (!b || !top)
        return false;
    // Measures the gap between the base's top point and the top's bottom point. Two ellipses 100
    // high in a cylinder of height 150 leave 150 - 50 - 50 = 50, which counts as too close.
    return b->points[kTopAnchor].distanceTo(top->points[kBottomAnchor]) < 80;
}

// ---- cone

MCone::MCone(const CString& name)
    : MShape(name)
{
}

MCone::MCone(double h, double r, double t, const CString& name)
    : MShape(name)
{
    if (!solidmarks::isPositiveMeasure(h) || !solidmarks::isPositiveMeasure(r) || !std::isfinite(t))
        return;
    height = h;
    radius = r;
    tilt = roundSolidTilt(t);
    auto* b = new MSimpleEllipse(MPoint(0, 0), 2 * r, 2 * r, name + " Base");
    // The apex goes through the same tilt as the base, so unlike the cylinder's height the cone's
    // is shortened by the view.
    const MPoint top = projectPoint3D(0, 0, height, 0, tilt, 0);
    b->project3D(0, tilt, 0);
    MPoint p;
    double error = 0;
    if (!b->tangentPoint(1, top, p, error)) {
        // A steep view can put the touching point past the rightmost anchor.
        MPoint lower;
        double lowerError = 0;
        b->tangentPoint(4, top, lower, lowerError);
        // Of the two tries the one with the smaller error wins, and the first is kept on a tie.
        if (lowerError < error)
            p = lower;
    }
    addElement(b);
    // Runs from base to apex because isApexOverBase reads the apex as this element's end point.
    // That test also needs both elements added before it is called below.
    addElement(new MLineSegment(MPoint(-p.x, p.y), top, name + " Left Side"));
    addElement(new MLineSegment(top, p, name + " Right Side"));
    // Seen from above, the base's rim between the sides is behind the body; with the apex
    // over the base the rim is the outline, all of it seen.
    if (!isApexOverBase())
        solidmarks::hideFarRim(*this, *b, p, name + " Base Near Rim");
}

MCone::MCone(const MCone& other)
    : MShape(other)
    , height(other.height)
    , radius(other.radius)
    , tilt(other.tilt)
{
}

MCone::~MCone() = default;

void MCone::Serialize(CArchive& ar)
{
    MShape::Serialize(ar);
    serializeRoundSolid(ar, height, radius, tilt);
}

MSimpleEllipse* MCone::baseEllipse() const
{
    return dynamic_cast<MSimpleEllipse*>(elementAt(0));
}

MLineSegment* MCone::addRadius(const CString& radiusName)
{
    const MSimpleEllipse* b = baseEllipse();
    if (!b)
        return nullptr;
    auto* segment = new MLineSegment(b->centre(), b->points[kRightAnchor],
        radiusName.IsEmpty() ? name + " Radius" : radiusName);
    segment->style.setLineStyle(1);
    segment->style.setColor(MElementStyle::kPackedRed, 255);
    segment->propagateStyle();
    addElement(segment);
    return segment;
}

MLabel* MCone::labelRadius(const MLabel& label)
{
    const MSimpleEllipse* b = baseEllipse();
    MLineSegment* segment = addRadius(CString());
    // addRadius returns null exactly when there is no base ellipse, so this check covers b as
    // well.
    if (!segment)
        return nullptr;
    const MIntSize box = label.size();
    const double a = b->height() / 2;
    const double w = b->width() / 2;
    // Half-extents from the ellipse's centre to the label box's far corner. With a = 250, w = 400,
    // a radius of 400 and a box 100 by 60, dy is 175 and dx 275; the sum is about 0.96, so the
    // label fits. With a = 200 it is about 1.24 and the leader is used.
    const double dy = box.cy / 2.0 + 145;
    const double dx = box.cx / 2.0 + segment->length() / 2 + 25;
    // The label's box, set below the middle of the radius, fits inside the base ellipse.
    if (a > 0 && w > 0 && dy * dy / (a * a) + dx * dx / (w * w) < 1)
        return segment->addSideLabel(label, 0, 0.5, 0, 40, CString(), 0);
    const MPoint p0 = segment->pointAt(0.5) + segment->direction().unit().rotated(-90) * 25;
    // The leader grows with the base but never shrinks below the size for a half-height of 180:
    // the factor is 0.72 there and 1 at 250.
    const double k = std::max(180.0, a) * 0.004;
    const MPoint p1 = p0 + MVector(0, -200) * k;
    const MPoint p2 = p1 + MVector(50, -100) * k;
    const MPoint p3 = p2 + MVector(100, 0) * k;
    return solidmarks::addCurvedLeaderClear(*this, *this, p0, p1, p2, p3, label);
}

MLabel* MCone::labelSlantSide(const MLabel& label)
{
    auto* side = dynamic_cast<MLineSegment*>(elementAt(1));
    if (!side)
        return nullptr;
    return side->addSideLabel(label, 1, 0.4, 0, 40, CString(), 0);
}

bool MCone::isApexOverBase() const
{
    const MSimpleEllipse* b = baseEllipse();
    const auto* side = dynamic_cast<const MLineSegment*>(elementAt(1));
    if (!b)
        return false;
    const MPoint top = side ? side->endPoint() : MPoint(0, 0);
    int left = 0, right = 0, bottom = 0, topEdge = 0;
    if (!b->getBounds(MIntPoint(0, 0), left, right, bottom, topEdge, 0))
        return false;
    // Tests the ellipse's bounding box, edges included, not its curve, so an apex near a corner of
    // the box counts as over the base.
    return top.x >= left && top.x <= right && top.y >= bottom && top.y <= topEdge;
}

// ---- sphere

MSphere::MSphere(const CString& name)
    : MShape(name)
{
}

MSphere::MSphere(double r, double t, const CString& name)
    : MShape(name)
{
    if (!solidmarks::isPositiveMeasure(r) || !std::isfinite(t))
        return;
    radius = r;
    tilt = roundSolidTilt(t);
    addElement(new MSimpleEllipse(MPoint(0, 0), 2 * r, 2 * r, name + " Outline"));
    // The equator seen at the tilt: as wide as the sphere, flattened by the view.
    auto* ring = new MSimpleEllipse(MPoint(0, 0), 2 * r * std::cos(degreesToRadians(tilt)), 2 * r, name + " Ring");
    solidmarks::drawHidden(*ring);
    addElement(ring);
}

MSphere::MSphere(const MSphere& other)
    : MShape(other)
    , radius(other.radius)
    , tilt(other.tilt)
{
}

MSphere::~MSphere() = default;

void MSphere::Serialize(CArchive& ar)
{
    MShape::Serialize(ar);
    if (ar.IsStoring()) {
        // A sphere has no height to store, so it writes its own shorter record instead of using
        // serializeRoundSolid.
        ar << kRoundSolidSchema << radius << tilt;
        return;
    }
    readSchema(ar, kRoundSolidSchema);
    radius = solidmarks::readFiniteDouble(ar);
    tilt = solidmarks::readFiniteDouble(ar);
}
