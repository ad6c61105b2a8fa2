#pragma once

#include "core/drawing/MPoint.h"

#include <memory>
#include <vector>

class CArchive;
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
    // Null outside 0..count-1; valid until the list next grows or shrinks.
    MPoint* at(int i) const;
    void add(const MPoint& p);
    // Copies of the first or last point; false (out untouched) when the list is empty.
    bool first(MPoint& out) const;
    bool last(MPoint& out) const;
    // Copy of point i; false (out untouched) when there is none.
    bool get(int i, MPoint& out) const;
    // Overwrites point i; false when there is none.
    bool set(int i, const MPoint& p);
    // Takes ownership (the point is copied in and deleted).
    void adopt(MPoint* p);
    void reserve(int n);
    void removeAt(int i);
    void clear();
    // Hands every point to the caller and leaves the list empty.
    std::vector<MPoint> takeAll();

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
    // Held by value: figures are copied whole for every candidate question, and a heap
    // block per point made those copies cost more than the figures' drawing.
    std::vector<MPoint> m_points;
};
