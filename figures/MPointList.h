#pragma once

#include <memory>
#include <vector>

class CArchive;
class MPoint;
class MSimpleLineSegment;
class MVector;
class MIntPoint;

// The owned point list of Bezier figures, polygons and polylines, with the operations the
// three share. Stored as an object list: the count, then each point as an object reference.
class MPointList
{
public:
    MPointList();
    MPointList(const MPointList& other);
    MPointList& operator=(const MPointList& other);
    ~MPointList();

    int count() const { return int(m_points.size()); }
    bool isEmpty() const { return m_points.empty(); }
    // Null outside 0..count-1.
    MPoint* at(int i) const;
    void add(const MPoint& p);
    // Copies of the first or last point; false (out untouched) when the list is empty.
    bool first(MPoint& out) const;
    bool last(MPoint& out) const;
    // Copy of point i; false (out untouched) when there is none.
    bool get(int i, MPoint& out) const;
    // Overwrites point i; false when there is none.
    bool set(int i, const MPoint& p);
    // Takes ownership.
    void adopt(MPoint* p);
    void removeAt(int i);
    void clear();
    // Hands every point to the caller and leaves the list empty.
    std::vector<std::unique_ptr<MPoint>> takeAll();

    // The first n points of both lists nearly equal, in the same or in the reverse order.
    bool sameSequence(const MPointList& other, int n) const;

    void scale(double factor);
    void rotate(const MPoint& centre, double degrees);
    void translate(double dx, double dy);
    void reflect(const MSimpleLineSegment& mirror);
    void project3D(double depth, double tilt, double turn);
    void transform(const MVector& u, const MVector& v);

    // Box of the points shifted by the origin and cut to whole twips; false when empty.
    bool truncatedBounds(const MIntPoint& origin, int& left, int& right, int& bottom, int& top) const;

    void Serialize(CArchive& ar);

private:
    std::vector<std::unique_ptr<MPoint>> m_points;
};
