#include "figures/MPointList.h"

#include "core/model/CArchive.h"
#include "core/model/MException.h"
#include "core/drawing/MIntRect.h"
#include "core/drawing/MPoint.h"
#include "figures/PointOps.h"

#include <algorithm>

namespace {

// A new point costs at least a two-byte class tag and its 20-byte form.
constexpr int kMinStoredPointBytes = 22;
// Far beyond any figure; bounds the work a damaged count can ask for on a device stream.
constexpr unsigned kMaxStoredPoints = 1000000;

} // namespace

MPointList::MPointList() = default;

MPointList::MPointList(const MPointList& other) = default;

MPointList& MPointList::operator=(const MPointList& other) = default;

MPointList::~MPointList() = default;

MPoint* MPointList::at(int i) const
{
    if (i < 0 || i >= count())
        return nullptr;
    // The list has always handed out its points for change through a const list.
    return const_cast<MPoint*>(&m_points[size_t(i)]);
}

void MPointList::add(const MPoint& p)
{
    m_points.push_back(p);
}

bool MPointList::first(MPoint& out) const
{
    return get(0, out);
}

bool MPointList::last(MPoint& out) const
{
    return get(count() - 1, out);
}

bool MPointList::get(int i, MPoint& out) const
{
    const MPoint* p = at(i);
    if (!p)
        return false;
    out = *p;
    return true;
}

bool MPointList::set(int i, const MPoint& p)
{
    MPoint* target = at(i);
    if (!target)
        return false;
    *target = p;
    return true;
}

void MPointList::adopt(MPoint* p)
{
    const std::unique_ptr<MPoint> owned(p);
    m_points.push_back(*owned);
}

void MPointList::reserve(int n)
{
    if (n > 0)
        m_points.reserve(size_t(n));
}

void MPointList::removeAt(int i)
{
    if (i >= 0 && i < count())
        m_points.erase(m_points.begin() + i);
}

void MPointList::clear()
{
    m_points.clear();
}

std::vector<MPoint> MPointList::takeAll()
{
    return std::exchange(m_points, {});
}

bool MPointList::sameSequence(const MPointList& other, int n) const
{
    if (n > count() || n > other.count())
        return false;
    bool forward = true;
    bool backward = true;
    for (int i = 0; i < n && (forward || backward); ++i) {
        forward = forward && *at(i) == *other.at(i);
        backward = backward && *at(i) == *other.at(n - 1 - i);
    }
    return forward || backward;
}

void MPointList::scale(double factor)
{
    for (auto& p : m_points)
        p *= factor;
}

void MPointList::rotate(const MPoint& centre, double degrees)
{
    for (auto& p : m_points)
        pointops::rotate(p, centre, degrees);
}

void MPointList::translate(double dx, double dy)
{
    for (auto& p : m_points)
        p += MVector(dx, dy);
}

void MPointList::reflect(const MSimpleLineSegment& mirror)
{
    for (auto& p : m_points)
        pointops::reflect(p, mirror);
}

void MPointList::project3D(double depth, double tilt, double turn)
{
    for (auto& p : m_points)
        pointops::project3D(p, depth, tilt, turn);
}

void MPointList::transform(const MVector& u, const MVector& v)
{
    for (auto& p : m_points)
        pointops::transform(p, u, v);
}

bool MPointList::truncatedBounds(const MIntPoint& origin, int& left, int& right, int& bottom, int& top) const
{
    if (m_points.empty())
        return false;
    bool first = true;
    for (const auto& p : m_points) {
        const int x = pointops::truncatedShift(p.x, origin.x);
        const int y = pointops::truncatedShift(p.y, origin.y);
        if (first) {
            left = right = x;
            bottom = top = y;
            first = false;
            continue;
        }
        left = std::min(left, x);
        right = std::max(right, x);
        bottom = std::min(bottom, y);
        top = std::max(top, y);
    }
    return true;
}

void MPointList::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteCount(unsigned(m_points.size()));
        // The points are values of this list: a reader takes each as its own, so nothing
        // else in the archive refers to them.
        for (const auto& p : m_points)
            MPointRecord::write(ar, p);
        return;
    }
    const unsigned n = ar.ReadCheckedCount(kMinStoredPointBytes, kMaxStoredPoints);
    std::vector<MPoint> loaded;
    loaded.reserve(std::min<unsigned>(n, 1024));
    for (unsigned i = 0; i < n; ++i) {
        std::unique_ptr<MPointRecord> p(ar.ReadOwnedAs<MPointRecord>());
        // A point list never holds a gap; a null reference means the stream is damaged.
        if (!p)
            MArchiveCorruptData().raise();
        loaded.push_back(p->point);
        // The list keeps a copy; the archive forgets the object read, so a later reference
        // to it in a damaged stream is refused instead of reaching freed memory.
        ar.DeleteLoaded(p.release());
    }
    m_points = std::move(loaded);
}
