#include "figures/solids/SolidLegibility.h"

#include "core/drawing/MPoint.h"
#include "figures/MPolygon.h"
#include "figures/solids/MPrism.h"
#include "figures/solids/MPyramid.h"
#include "figures/solids/MRoundSolids.h"

#include <algorithm>
#include <cmath>

namespace solidlegibility {

namespace {

// How far the drawn apex stands out beyond the drawn base, as a share of the base's own
// depth in that direction; negative when the apex is over the base.
double apexRise(const MPyramid& pyramid)
{
    const MPolygon* face = pyramid.baseFace();
    if (!face || face->count < 3)
        return -1;
    // The middle of the base's corners, as a reader finds the middle of what is drawn.
    MPoint centre(0, 0);
    for (int i = 1; i <= face->count; ++i) {
        centre.x += face->vertex(i).x / face->count;
        centre.y += face->vertex(i).y / face->count;
    }
    const MPoint top = pyramid.apex();
    const double dx = top.x - centre.x, dy = top.y - centre.y;
    const double length = std::hypot(dx, dy);
    if (length <= 0)
        return -1;
    // Every distance is measured along the line from the base's centre to the apex.
    double nearest = 0, furthest = 0;
    for (int i = 1; i <= face->count; ++i) {
        const MPoint v = face->vertex(i);
        const double along = ((v.x - centre.x) * dx + (v.y - centre.y) * dy) / length;
        nearest = i == 1 ? along : std::min(nearest, along);
        furthest = i == 1 ? along : std::max(furthest, along);
    }
    const double depth = furthest - nearest;
    return depth > 0 ? (length - furthest) / depth : -1;
}

} // namespace

bool readsBadly(const MPrism& prism)
{
    return prism.hasBaseSideAlongEdges(8);
}

bool readsBadly(const MPyramid& pyramid)
{
    // Over a four-sided base, lateral edges to an apex barely past the base run where the
    // base's diagonals would: the solid reads as a flat quadrilateral. Over more sides the
    // fan of edges still reads as a solid, and the narrow-angle rule keeps those views apart.
    const MPolygon* face = pyramid.baseFace();
    const bool quadrilateral = face && face->count == 4;
    return pyramid.hasNarrowAngle(12) || pyramid.isApexOverBase()
        || (quadrilateral && apexRise(pyramid) < kLeastApexRise);
}

bool readsBadly(const MCylinder& cylinder)
{
    return cylinder.areEllipsesTooClose();
}

bool readsBadly(const MCone& cone)
{
    return cone.isApexOverBase();
}

} // namespace solidlegibility
