// The flattened nets of the pyramids: the star, with every lateral face folded out onto its
// base side, and the fan, with the faces side by side round the apex and the base hanging on
// the outer edge of one of them.

#include "figures/solids/MPyramidEx.h"

#include "core/drawing/MPoint.h"
#include "core/util/GeometryUtils.h"
#include "core/util/NumericUtils.h"
#include "core/util/RandomHelpers.h"
#include "core/util/IndefiniteArticle.h"
#include "core/util/TextUtils.h"
#include "figures/MLabel.h"
#include "figures/MLineSegment.h"
#include "figures/MPointElement.h"
#include "figures/MQuadrilaterals.h"
#include "figures/MSimpleLineSegment.h"
#include "figures/MTriangle.h"
#include "figures/solids/SolidMarks.h"
#include "figures/solids/SolidMeasures.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

double degreesOfAtan(double x)
{
    return radiansToDegrees(std::atan(x));
}

// Each shape owns its elements, so the bare net gets a segment of its own instead of sharing one.
// A null bare means only the net is drawn.
void appendEdge(MShape& net, MShape* bare, const MPoint& from, const MPoint& to)
{
    net.addElement(new MSimpleLineSegment(from, to, CString()));
    if (bare)
        bare->addElement(new MSimpleLineSegment(from, to, CString()));
}

// A red height from the centroid of the base to the middle of side i, the label on its left,
// the mark towards vertex markVertex, and a dot at the centroid; all kept by the base.
void addApothem(MPolygon& base, int i, int markVertex, const MLabel& label)
{
    // An empty label suppresses the whole group: no line, no right-angle mark and no dot.
    if (solidmarks::isEmptyLabel(label))
        return;
    const MPoint c = base.centroid();
    const MPoint m = base.side(i)->midpoint();
    const MPoint v = base.vertex(markVertex);
    MLineSegment* h = solidmarks::newHeightLine(c, m);
    solidmarks::labelBeside(h, label, true);
    solidmarks::markRightAngle(*h, c, m, v);
    base.addElement(h);
    base.addElement(solidmarks::newCentreDot(c));
}

// Restyles a height of a face as a measuring line with its mark and label, which keeps clear
// of the rest of the drawing.
void showFaceHeight(const MShape& drawing, MGeometryElement* element, const MPoint& markTowards, const MLabel& label,
    const MPoint& leftIfNearer, const MPoint& otherwise)
{
    // A null or any element that is not a line segment is passed over without drawing.
    auto* h = dynamic_cast<MLineSegment*>(element);
    if (!h)
        return;
    h->style.setLineStyle(1);
    h->style.setColor(MElementStyle::kPackedRed, 255);
    h->propagateStyle();
    solidmarks::markRightAngle(*h, h->startPoint(), h->endPoint(), markTowards);
    const MPoint m = h->midpoint();
    // The label goes on the left only if the height's middle is strictly nearer to the first
    // point; a tie puts it on the other side.
    solidmarks::labelBesideHeight(drawing, h, label, m.distanceTo(leftIfNearer) < m.distanceTo(otherwise), 0.65);
}

} // namespace

// Returns a new net that the caller owns, or null for a layout above 1 or unusable measures; in
// that case *bareNet is not written. When bareNet is given, it receives a second net without
// labels and heights, also owned by the caller.
MShape* MPolygonPyramidEx::makeNet(MLabel l1, MLabel l2, MLabel l3, int layout, MShape** bareNet) const
{
    if (layout > 1 || !solidmeasures::isRegularBase(sideCount, sideLength)
        || !solidmarks::isPositiveMeasure(pyramidHeight))
        return nullptr;
    const int n = sideCount;
    const double s = sideLength;
    const double h = pyramidHeight;
    // Apothem, height and slant height form a right triangle, and so do half a side, slant height
    // and lateral edge. With n = 4, s = 200 and h = 240 the apothem is 100, the slant 260, the
    // lateral edge about 278.6 and the apex angle of a face about 42.1 degrees.
    const double apothem = s / 2 * std::tan(degreesToRadians(90 - 180.0 / n));
    const double slant = std::sqrt(apothem * apothem + h * h);
    const double lateral = std::sqrt(s * s / 4 + slant * slant);
    const double exterior = 360.0 / n;
    const double apexAngle = 2 * degreesOfAtan(s / (2 * slant));

    auto net = std::make_unique<MShape>(CString());
    // Held by a plain pointer until net->addElement takes it over, so each branch below has to
    // hand it over or delete it.
    auto* p = new MPolygon(n, s, CString());
    std::unique_ptr<MShape> bare;
    if (layout == 0) {
        if (bareNet)
            bare = std::make_unique<MShape>(*p);
        // Starts as the normal of side n, the bottom one, because the loop turns it before use.
        // For a square the first turn of -90 degrees makes it point left, out of side 1.
        MVector o(0, -slant);
        for (int i = 1; i <= n; ++i) {
            // o is then the outward normal of side i, a slant height long.
            o = o.rotated(-exterior);
            const MPoint top = p->side(i)->midpoint() + o;
            const MPoint v1 = p->vertex(i);
            const MPoint v2 = p->vertex(cycleIndex(i, 1, n));
            p->addElement(new MLineSegment(v1, top, CString()));
            p->addElement(new MLineSegment(v2, top, CString()));
            // The bare net was copied from the base before any face was added, so each face edge
            // has to be added to it separately; labels and heights go to p alone.
            if (bare) {
                bare->addElement(new MLineSegment(v1, top, CString()));
                bare->addElement(new MLineSegment(v2, top, CString()));
            }
            if (i == 1 && !solidmarks::isEmptyLabel(l3)) {
                const MPoint m = p->side(1)->midpoint();
                MLineSegment* line = solidmarks::newHeightLine(top, m);
                solidmarks::markRightAngle(*line, top, m, v1);
                p->addElement(line);
                const MVector u = line->direction().unit();
                // The leader's bends are laid out for a side of 300 and scaled with s, so at s =
                // 150 they are half as long.
                const double k = s / 300;
                const MPoint w = line->pointAt(0.75) + u.rotated(90) * 25;
                const MPoint v = w + MVector(-50, 100) * k;
                const MPoint u2 = v + MVector(-50, 50) * k;
                const MPoint t = u2 + MVector(-100, 0) * k;
                solidmarks::addCurvedLeader(*p, w, v, u2, t, l3);
            }
        }
        solidmarks::labelBeside(p->side(n - 1), l1, true);
        addApothem(*p, n, 1, l2);
        net->addElement(p);
    } else if (layout == 1) {
        const int baseFace = randomInt(1, n);
        // baseFace counts from 1 but slantFace is a loop index from 0. The slant height goes on
        // the face just before the one carrying the base, or on the third face when the base is on
        // the first: baseFace 4 gives index 2, next to the base's index 3.
        const int slantFace = baseFace == 1 ? 2 : baseFace - 2;
        if (bareNet)
            bare = std::make_unique<MShape>(CString());
        const MPoint centre(0, 0);
        MVector o(-lateral, 0);
        // The opening edge is drawn once; each pass then adds only its far edge and its outer
        // edge, so neighbouring faces share one line and n faces take 2n + 1 segments.
        appendEdge(*net, bare.get(), centre, centre + o);
        for (int i = 0; i < n; ++i) {
            const MVector previous = o;
            o = o.rotated(-apexAngle);
            appendEdge(*net, bare.get(), centre, centre + o);
            appendEdge(*net, bare.get(), centre + previous, centre + o);
            if (i == slantFace && !solidmarks::isEmptyLabel(l3)) {
                const MPoint m = midpoint(centre + previous, centre + o);
                MLineSegment* line = solidmarks::newHeightLine(centre, m);
                solidmarks::markRightAngle(*line, centre, m, centre + o);
                net->addElement(line);
                const MVector u = line->direction().unit();
                const double length = line->length();
                // These points are all measured from w, not chained. The last lies about 0.39 of
                // the slant height further along, at roughly 1.19 from the apex, so the label ends
                // up beyond the outer edge.
                const MPoint w = line->pointAt(0.8) + u.rotated(90) * 25;
                const MPoint v = w + u.rotated(60) * (length * 0.2);
                const MPoint u2 = w + u.rotated(30) * (length * 0.25);
                const MPoint t = w + u.rotated(15) * (length * 0.4);
                solidmarks::addCurvedLeader(*net, w, v, u2, t, l3);
            }
        }
        // Side n - 1 of the base onto the outer edge of face 0, then round to its face.
        p->translate(-lateral - s, 0);
        // The shift has put vertex n on the outer end of the opening edge. From there side n - 1
        // leaves at the exterior angle, while the outer edge of face 0 leaves at 90 - apexAngle /
        // 2, so the difference is the turn needed. For the square with apex angle 42.1 that is
        // about -21 degrees.
        p->rotate(p->vertex(n), 90 - apexAngle / 2 - exterior);
        p->rotate(centre, -(baseFace - 1) * apexAngle);
        if (bare)
            bare->addPolygonCopy(*p);
        net->addElement(p);
        // A face lies beyond this side, so the label is placed within the base.
        solidmarks::labelSideClear(*net, p->side(n - 1), l1, false);
        addApothem(*p, 2, 3, l2);
    } else {
        delete p;
    }
    net->descriptionText = solidmarks::netDescription(
        formatString("A flattened net: %s %i-sided polygon with a triangle attached to each side.",
            indefiniteArticleFor(formatString("%i", n)).data(), n),
        { &l1, &l2, &l3 });
    if (bareNet)
        *bareNet = bare.release();
    return net.release();
}

MShape* MRectangularPyramidEx::makeNet(
    MLabel l1, MLabel l2, MLabel l3, MLabel l4, int layout, MShape** bareNet, int labelsInside) const
{
    if (layout > 1 || !solidmarks::isPositiveMeasure(baseLength) || !solidmarks::isPositiveMeasure(baseWidth)
        || !solidmarks::isPositiveMeasure(pyramidHeight))
        return nullptr;
    const double l = baseLength, w = baseWidth, h = pyramidHeight;
    // slantL belongs to the faces on the length sides, whose foot is half a width from the centre,
    // and slantW to the others. With l = 180, w = 100 and h = 120 they are 130 and 150, and both
    // give the same lateral edge, about 158.1. alpha and beta are half the apex angles, here about
    // 34.7 and 18.4 degrees.
    const double slantL = std::sqrt(w * w / 4 + h * h);
    const double slantW = std::sqrt(l * l / 4 + h * h);
    const double lateral = std::sqrt(slantL * slantL + l * l / 4);
    const double alpha = degreesOfAtan(l / (2 * slantL));
    const double beta = degreesOfAtan(w / (2 * slantW));

    auto net = std::make_unique<MShape>(CString());
    std::unique_ptr<MShape> bare;
    auto* r = new MRectangle(l, w, CString());
    if (layout == 0) {
        const MPoint a1 = r->side(1)->midpoint() + MVector(-slantL, 0);
        const MPoint a3 = r->side(3)->midpoint() + MVector(slantL, 0);
        const MPoint a2 = r->side(2)->midpoint() + MVector(0, slantW);
        const MPoint a4 = r->side(4)->midpoint() + MVector(0, -slantW);
        const MPoint v1 = r->vertex(1), v2 = r->vertex(2), v3 = r->vertex(3), v4 = r->vertex(4);
        // No bare net is passed because it is copied from r once all eight edges are in and before
        // any label or height is added.
        appendEdge(*r, nullptr, v1, a1);
        appendEdge(*r, nullptr, v2, a1);
        appendEdge(*r, nullptr, v3, a3);
        appendEdge(*r, nullptr, v4, a3);
        appendEdge(*r, nullptr, v2, a2);
        appendEdge(*r, nullptr, v3, a2);
        appendEdge(*r, nullptr, v4, a4);
        appendEdge(*r, nullptr, v1, a4);
        if (bareNet)
            bare = std::make_unique<MShape>(*r);
        if (labelsInside) {
            solidmarks::labelSideClear(*r, r->side(2), l2, false);
            solidmarks::labelSideClear(*r, r->side(1), l1, false);
        } else {
            // Outside labels use sides 4 and 3, since the slant heights stand on the faces of
            // sides 1 and 2.
            solidmarks::labelSideClear(*r, r->side(4), l2, true);
            solidmarks::labelSideClear(*r, r->side(3), l1, true);
        }
        if (!solidmarks::isEmptyLabel(l3)) {
            const MPoint m = r->side(1)->midpoint();
            MLineSegment* line = solidmarks::newHeightLine(m, a1);
            solidmarks::labelBeside(line, l3, false, 0.2);
            solidmarks::markRightAngle(*line, a1, m, v1);
            r->addElement(line);
        }
        if (!solidmarks::isEmptyLabel(l4)) {
            const MPoint m = r->side(2)->midpoint();
            MLineSegment* line = solidmarks::newHeightLine(m, a2);
            solidmarks::markRightAngle(*line, a2, m, v2);
            r->addElement(line);
            solidmarks::labelBesideHeight(*r, line, l4, false, 0.3);
        }
        net->addElement(r);
    } else if (layout == 1) {
        const MVector q(-lateral, 0);
        const MPoint o(0, 0);
        // The first face lies evenly about the leftward axis, so p0 and p1 are half an apex angle
        // to either side of it. The rest follow clockwise by full apex angles, width and length
        // faces in turn.
        const MPoint p0 = o + q.rotated(alpha);
        const MPoint p1 = o + q.rotated(-alpha);
        const MPoint p2 = o + MVector(o, p1).rotated(-2 * beta);
        const MPoint p3 = o + MVector(o, p2).rotated(-2 * alpha);
        const MPoint p4 = o + MVector(o, p3).rotated(-2 * beta);
        appendEdge(*net, nullptr, o, p0);
        appendEdge(*net, nullptr, o, p1);
        appendEdge(*net, nullptr, p0, p1);
        appendEdge(*net, nullptr, o, p2);
        appendEdge(*net, nullptr, p1, p2);
        appendEdge(*net, nullptr, o, p3);
        appendEdge(*net, nullptr, p2, p3);
        appendEdge(*net, nullptr, o, p4);
        appendEdge(*net, nullptr, p3, p4);
        r->translate(-slantL - w, -l / 2);
        // The shift lays side 3 on the first outer edge, with vertex 3 at p1. Turning about that
        // vertex then brings side 2 onto the edge from p1 to p2, so the base hangs on a width
        // face.
        r->rotate(r->vertex(3), -(alpha + beta + 90));
        net->addElement(r);
        // Turns the fan and base together until the base is upright. It must follow addElement, or
        // the base would stay behind; the local points p0 to p4 are not turned with it.
        net->rotate(o, alpha + beta);
        if (bareNet)
            bare = std::make_unique<MShape>(*net);
        solidmarks::labelBeside(r->side(4), l2, true);
        solidmarks::labelBeside(r->side(3), l1, true);
        if (!solidmarks::isEmptyLabel(l4)) {
            const MPoint m = r->side(2)->midpoint();
            MLineSegment* line = solidmarks::newHeightLine(m, o);
            solidmarks::labelBeside(line, l4, false, 0.3);
            solidmarks::markRightAngle(*line, o, m, r->vertex(2));
            r->addElement(line);
        }
        if (!solidmarks::isEmptyLabel(l3)) {
            // p0 and p1 still hold the positions from before the net was turned, so their midpoint
            // needs the same turn.
            const MPoint m = rotatePointAbout(midpoint(p0, p1), o, alpha + beta);
            MLineSegment* line = solidmarks::newHeightLine(m, o);
            solidmarks::markRightAngle(*line, o, m, r->vertex(3));
            r->addElement(line);
            const MVector u = line->direction().unit();
            // The leader leaves towards the fan's open edge, where no other face is in the way.
            const MPoint q0 = line->pointAt(0.4) + u.rotated(-90) * 25;
            const MPoint q1 = q0 + u.rotated(-70) * (l * 0.5);
            auto* leader = new MLineSegment(q0, q1, CString());
            leader->addStartArrow(0.7, 0);
            leader->addEndLabel(l3, 40, CString());
            r->addElement(leader);
        }
    } else {
        delete r;
    }
    net->descriptionText = solidmarks::netDescription(
        CString("A flattened net: a rectangle with a triangle attached to each of its four sides."),
        { &l1, &l2, &l3, &l4 });
    if (bareNet)
        *bareNet = bare.release();
    return net.release();
}

MShape* MTriangularPyramidEx::makeNet(MLabel l1, MLabel l2, MLabel l3, MLabel l4, MLabel l5, MLabel l6, MLabel l7,
    int layout, MShape** bareNet) const
{
    if (layout > 1 || !solidmeasures::isTriangle(sideA, sideB, sideC)
        || !solidmarks::isPositiveMeasure(pyramidHeight))
        return nullptr;
    const double a = sideA, b = sideB, c = sideC, h = pyramidHeight;
    auto net = std::make_unique<MShape>(CString());
    auto* t = new MTriangle(c, a, b, 1, CString());
    // Done before the centroid and vertices are read, as every later point is worked out from
    // them.
    t->levelSide(2);
    const MPoint g = t->centroid();
    const MPoint v1 = t->vertex(1), v2 = t->vertex(2), v3 = t->vertex(3);
    // The apex stands over the centroid, so a vertex 300 away from it under a height of 400 has a
    // lateral edge of 500.
    auto lateral = [&](const MPoint& v) { return std::sqrt(g.distanceTo(v) * g.distanceTo(v) + h * h); };
    const double e1 = lateral(v1), e2 = lateral(v2), e3 = lateral(v3);
    auto cornerAngle = [](double side, double near, double far) {
        // Law of cosines for the angle at the near end of the side: side 600 with both edges 500
        // gives a cosine of 0.6, about 53.1 degrees. The clamp keeps a rounding error just past 1
        // from making acos return NaN.
        const double cosine = (side * side + near * near - far * far) / (2 * side * near);
        return radiansToDegrees(std::acos(std::clamp(cosine, -1.0, 1.0)));
    };
    const double alpha1 = cornerAngle(a, e1, e2);
    const double alpha2 = cornerAngle(b, e2, e3);
    const double alpha3 = cornerAngle(c, e3, e1);
    // Turning a side's direction counter-clockwise points out of the base.
    const MPoint apex1 = v1 + t->side(1)->direction().unit().rotated(alpha1) * e1;
    const MPoint apex2 = v2 + t->side(2)->direction().unit().rotated(alpha2) * e2;
    const MPoint apex3 = v3 + t->side(3)->direction().unit().rotated(alpha3) * e3;
    // The apex comes first in each face so that addAltitudeFromPoint1 drops the height from it
    // onto the base side.
    auto* f1 = new MTriangle(apex1, v2, v1, CString());
    auto* f2 = new MTriangle(apex2, v3, v2, CString());
    auto* f3 = new MTriangle(apex3, v1, v3, CString());
    t->addElement(f1);
    t->addElement(f2);
    t->addElement(f3);
    // Copied with the faces in place but before labels and heights, which would otherwise show up
    // in the bare net.
    std::unique_ptr<MShape> bare(bareNet ? new MShape(*t) : nullptr);

    // A side's length stands inside the base whenever the face beyond it carries its height.
    const MLabel* sideLabels[3] = { &l1, &l2, &l3 };
    const MLabel* faceHeights[3] = { &l4, &l5, &l6 };
    for (int i = 1; i <= 3; ++i)
        solidmarks::labelSideClear(*t, t->side(i), *sideLabels[i - 1], solidmarks::isEmptyLabel(*faceHeights[i - 1]));

    const MPoint mid1 = t->side(1)->midpoint();
    const MPoint mid2 = t->side(2)->midpoint();
    const MPoint mid3 = t->side(3)->midpoint();
    if (!solidmarks::isEmptyLabel(l7)) {
        MGeometryElement* altitude = t->addAltitudeFromPoint3(0);
        // A right angle at vertex 2 or 1 makes an existing side the height: nothing to draw.
        if (altitude && altitude != t->side(2) && altitude != t->side(3))
            showFaceHeight(*t, altitude, v2, l7, mid2, mid3);
    }
    // The third argument is an end of the side the height stands on, so the right-angle mark lies
    // along that side: vertex 2 serves sides 1 and 2, vertex 3 side 3.
    if (!solidmarks::isEmptyLabel(l4))
        showFaceHeight(*t, f1->addAltitudeFromPoint1(0), v2, l4, mid3, mid1);
    if (!solidmarks::isEmptyLabel(l5))
        showFaceHeight(*t, f2->addAltitudeFromPoint1(0), v2, l5, mid3, mid1);
    if (!solidmarks::isEmptyLabel(l6))
        showFaceHeight(*t, f3->addAltitudeFromPoint1(0), v3, l6, mid3, mid1);
    net->addElement(t);
    net->descriptionText = solidmarks::netDescription(
        CString("A flattened net: a triangle with a triangle attached to each of its three sides."),
        { &l1, &l2, &l3, &l4, &l5, &l6, &l7 });
    if (bareNet)
        *bareNet = bare.release();
    return net.release();
}
