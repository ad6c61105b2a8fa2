// Adding copies of polygon figures and planes to a figure, and the bounding rectangle that
// every element can make of itself.

#include "figures/MShape.h"

#include "core/drawing/MIntRect.h"
#include "figures/MQuadrilaterals.h"
#include "figures/MTriangle.h"
#include "graphs/MGeometryGraph.h"

namespace {

template <class T> T* appendCopy(CObList& elements, const T& original)
{
    auto* copy = new T(original);
    elements.AddTail(copy);
    return copy;
}

} // namespace

MPolygon* MShape::addPolygonCopy(const MPolygon& polygon)
{
    return appendCopy(elements, polygon);
}

MTriangle* MShape::addTriangleCopy(const MTriangle& triangle)
{
    return appendCopy(elements, triangle);
}

MRectangle* MShape::addRectangleCopy(const MRectangle& rectangle)
{
    return appendCopy(elements, rectangle);
}

MGeometryGraph* MShape::addGeometryGraphCopy(const MGeometryGraph& graph)
{
    return appendCopy(elements, graph);
}

MRectangle* MGeometryElement::makeBoundingRectangle(
    int horizontalMargin, int verticalMargin, const CString& rectangleName) const
{
    const MIntRect box = boundingRect(MIntPoint(0, 0));
    const int dx = horizontalMargin / 2;
    const int dy = verticalMargin / 2;
    // In doubles, so that a margin at the edge of the int range cannot overflow.
    return new MRectangle(
        double(box.left) - dx, double(box.right) + dx, double(box.top) + dy, double(box.bottom) - dy, rectangleName);
}
