#include "figures/MPolygon.h"

#include "core/model/ArchiveChecks.h"
#include "core/model/CArchive.h"
#include "core/util/GeometryUtils.h"
#include "core/model/MException.h"
#include "core/drawing/MPoint.h"
#include "core/util/NumericUtils.h"
#include "core/util/RandomHelpers.h"
#include "core/util/TextUtils.h"
#include "figures/MAngleRecord.h"
#include "figures/MLineSegment.h"
#include "figures/MSimpleLineSegment.h"
#include "figures/MSimplePolygon.h"

#include <cmath>

ZV_IMPLEMENT_SERIAL(MPolygon, "MShape", 1)

namespace {

constexpr int kPolygonSchema = 1;

// Twice the signed area would do for orientation; here only the size matters.
double unsignedTriangleArea(const MPoint& a, const MPoint& b, const MPoint& c)
{
    return 0.5 * std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
}

} // namespace

MPolygon::MPolygon(const CString& name)
    : MShape(name)
{
}

MPolygon::MPolygon(int sides, double sideLength, const CString& name)
    : MShape(name)
{
    const MSimplePolygon regular(sides, sideLength, 0, CString("Assisting MPolygon::MPolygon"));
    setVerticesFrom(regular);
}

MPolygon::MPolygon(const MPolygon& other)
    : MShape(CString())
{
    assign(other);
}

MPolygon& MPolygon::operator=(const MPolygon& other)
{
    assign(other);
    return *this;
}

MPolygon::~MPolygon() = default;

void MPolygon::assign(const MPolygon& other)
{
    if (this == &other)
        return;
    const qint32 sides = other.count;
    MShape::operator=(other);
    count = sides;
}

void MPolygon::Serialize(CArchive& ar)
{
    MShape::Serialize(ar);
    if (ar.IsStoring()) {
        ar << kPolygonSchema << int(count);
        return;
    }
    // The archive reads missing bytes as zero: a record cut off here would load as an
    // empty polygon instead of failing.
    if (ar.IsBuffered() && ar.BytesRemaining() < 8)
        MArchiveCorruptData().raise();
    readSchema(ar, kPolygonSchema);
    int sides = 0;
    ar >> sides;
    // Every operation takes the first `count` elements for sides: a count the list cannot
    // back, or anything but a segment figure there, is a damaged file. A side figure without
    // its line is a side that a figure hid, keeping its marks or not (the labels of a net
    // drawn over its bare copy); the segment figure's own reader allows it.
    if (sides < 0 || sides > elements.GetCount())
        MArchiveCorruptData().raise();
    count = sides;
    for (int i = 1; i <= count; ++i)
        if (!side(i))
            MArchiveCorruptData().raise();
}

void MPolygon::serializeSchemaWord(CArchive& ar, int schema)
{
    if (ar.IsStoring()) {
        ar << schema;
        return;
    }
    if (ar.IsBuffered() && ar.BytesRemaining() < 4)
        MArchiveCorruptData().raise();
    int stored = 0;
    ar >> stored;
    if (stored > schema)
        throwLoadingFutureVersion();
}

void MPolygon::reflect(const MSimpleLineSegment& mirror)
{
    MShape::reflect(mirror);
    for (int i = 1; i <= count; ++i)
        side(i)->reverse();
}

// ---- measures

double MPolygon::perimeter() const
{
    double sum = 0;
    for (int i = 1; i <= count; ++i)
        sum += side(i)->length();
    return sum;
}

double MPolygon::area() const
{
    if (count < 3)
        return 0;
    // The fan runs over the vertices rather than over the end points of the sides, so that a
    // reflected polygon, whose sides no longer chain head to tail, still gives its area.
    const MPoint first = vertex(1);
    double sum = 0;
    for (int i = 2; i < count; ++i)
        sum += unsignedTriangleArea(first, vertex(i), vertex(i + 1));
    return sum;
}

MPoint MPolygon::centroid() const
{
    if (count == 0)
        return MPoint();
    double x = 0, y = 0;
    for (int i = 1; i <= count; ++i) {
        const MPoint v = vertex(i);
        x += v.x;
        y += v.y;
    }
    return MPoint(x / count, y / count);
}

// ---- building and access

CString MPolygon::sideName(int i) const
{
    return formatString("%s Side %i", name.data(), i);
}

void MPolygon::addVertex(const MPoint& v)
{
    if (count == 0) {
        insertElement(0, new MLineSegment(v, v, sideName(1)));
        count = 1;
        return;
    }
    MLineSegment* closing = side(count);
    const MPoint firstVertex = closing->endPoint();
    closing->setEndPoint(v);
    ++count;
    insertElement(count - 1, new MLineSegment(v, firstVertex, sideName(count)));
}

void MPolygon::setVerticesFrom(const MSimplePolygon& polygon)
{
    clearSides();
    const int n = polygon.points.count();
    if (n == 0)
        return;
    MPoint first, a, b;
    polygon.getPoint(0, first);
    if (n == 1) {
        insertElement(0, new MLineSegment(first, first, sideName(1)));
        count = 1;
        return;
    }
    for (int i = 1; i < n; ++i) {
        polygon.getPoint(i - 1, a);
        polygon.getPoint(i, b);
        insertElement(i - 1, new MLineSegment(a, b, sideName(i)));
    }
    polygon.getPoint(n - 1, a);
    insertElement(n - 1, new MLineSegment(a, first, sideName(n)));
    count = n;
}

void MPolygon::clearSides()
{
    while (count > 0) {
        delete takeElementAt(0);
        --count;
    }
}

MLineSegment* MPolygon::side(int i) const
{
    if (i < 1 || i > count)
        return nullptr;
    return dynamic_cast<MLineSegment*>(elementAt(i - 1));
}

MPoint MPolygon::vertex(int i) const
{
    const MLineSegment* s = side(i);
    return s ? s->startPoint() : MPoint();
}

bool MPolygon::getVertex(int i, MPoint& out) const
{
    const MLineSegment* s = side(i);
    if (!s)
        return false;
    out = s->startPoint();
    return true;
}

MLineSegment* MPolygon::incomingSide(int i) const
{
    MLineSegment* before = side(previousIndex(i));
    MLineSegment* after = side(nextIndex(i));
    const MPoint v = vertex(i);
    if (before && before->endPoint() != v && after && after->endPoint() == v)
        return after;
    return before;
}

void MPolygon::moveVertex(int i, const MPoint& p)
{
    MLineSegment* s = side(i);
    if (!s)
        return;
    MLineSegment* other = incomingSide(i);
    s->setStartPoint(p);
    other->setEndPoint(p);
}

double MPolygon::angleAt(int i) const
{
    if (i < 1 || i > count)
        return 0;
    return angleAtVertex(vertex(previousIndex(i)), vertex(i), vertex(nextIndex(i)));
}

double MPolygon::smallestAngle() const
{
    if (count == 0)
        return 0;
    double smallest = angleAt(1);
    for (int i = 2; i <= count; ++i)
        smallest = std::min(smallest, angleAt(i));
    return smallest;
}

bool MPolygon::angleRecordAt(int i, MAngleRecord& out) const
{
    if (i < 1 || i > count || count < 3)
        return false;
    out = MAngleRecord(vertex(previousIndex(i)), vertex(i), vertex(nextIndex(i)), isConcaveAt(i) ? 1 : 0);
    return true;
}

bool MPolygon::isConcaveAt(int i) const
{
    if (i < 1 || i > count || count == 3)
        return false;
    // At a convex vertex of a clockwise polygon the midpoint of the neighbours lies inside,
    // on the right of both sides that meet there.
    const MPoint m = midpoint(vertex(previousIndex(i)), vertex(nextIndex(i)));
    return side(i)->isPointOnLeft(m) || incomingSide(i)->isPointOnLeft(m);
}

bool MPolygon::isConcave() const
{
    for (int i = 1; i <= count; ++i)
        if (isConcaveAt(i))
            return true;
    return false;
}

bool MPolygon::hasExtremeAngle(double minimum, double margin) const
{
    for (int i = 1; i <= count; ++i) {
        const double a = angleAt(i);
        if (a < minimum || a > 180 - margin)
            return true;
    }
    return false;
}

bool MPolygon::hasNearlyStraightAngle(double minimum, double tolerance) const
{
    MAngleRecord record;
    for (int i = 1; i <= count; ++i) {
        if (!angleRecordAt(i, record))
            continue;
        const double a = record.degrees();
        if (a < minimum || equalWithin(a, 180, tolerance))
            return true;
    }
    return false;
}

bool MPolygon::anglesAndSidesWithin(double minAngle, double maxAngle, double minSide, double maxSide) const
{
    for (int i = 1; i <= count; ++i) {
        const double a = angleAt(i);
        const double s = side(i)->length();
        // Written as "inside the range" so that an angle of a degenerate figure, which has
        // no value, never counts as fitting.
        if (!(a >= minAngle && a <= maxAngle && s >= minSide && s <= maxSide))
            return false;
    }
    return true;
}

bool MPolygon::isSelfIntersecting() const
{
    if (count <= 3)
        return false;
    MPoint crossing;
    for (int i = 1; i <= count; ++i)
        for (int j = i + 2; j <= count; ++j) {
            if (i == 1 && j == count)
                continue;
            if (side(i)->intersection(*side(j), crossing))
                return true;
        }
    return false;
}

bool MPolygon::isRightOfAllSides(const MPoint& p) const
{
    for (int i = 1; i <= count; ++i)
        if (side(i)->isPointOnLeft(p))
            return false;
    return true;
}

namespace {

// The first vertex whose key beats every earlier one.
template <class Better> int extremeVertex(const MPolygon& polygon, Better better)
{
    int best = 1;
    for (int i = 2; i <= polygon.count; ++i)
        if (better(polygon.vertex(i), polygon.vertex(best)))
            best = i;
    return best;
}

} // namespace

int MPolygon::topVertexIndex() const
{
    return extremeVertex(*this, [](const MPoint& a, const MPoint& b) { return a.y > b.y; });
}

int MPolygon::bottomVertexIndex() const
{
    return extremeVertex(*this, [](const MPoint& a, const MPoint& b) { return a.y < b.y; });
}

int MPolygon::leftVertexIndex() const
{
    return extremeVertex(*this, [](const MPoint& a, const MPoint& b) { return a.x < b.x; });
}

int MPolygon::rightVertexIndex() const
{
    return extremeVertex(*this, [](const MPoint& a, const MPoint& b) { return a.x > b.x; });
}

int MPolygon::longestSideIndex() const
{
    int best = 1;
    for (int i = 2; i <= count; ++i)
        if (side(i)->length() > side(best)->length())
            best = i;
    return best;
}

void MPolygon::centreAtOrigin()
{
    const MPoint c = centroid();
    translate(-c.x, -c.y);
}

void MPolygon::levelSide(int i)
{
    const MLineSegment* s = side(i);
    if (!s)
        return;
    rotate(s->startPoint(), -s->direction().angle());
}

void MPolygon::levelSideReversed(int i)
{
    const MLineSegment* s = side(i);
    if (!s)
        return;
    rotate(s->startPoint(), 180 - s->direction().angle());
}

void MPolygon::levelRandomSide(int percent)
{
    const int i = randomInt(1, count);
    if (randomChance(percent))
        levelSide(i);
    else
        levelSideReversed(i);
}
