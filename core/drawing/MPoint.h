#pragma once

#include "core/model/CObject.h"

class MIntPoint;
class MVector;
class QPointF;

// A position in twips, y up: a plain value of two coordinates. Figures hold hundreds, so it
// carries no object header; a point list archives each point through MPointRecord.
class MPoint
{
public:
    MPoint() = default;
    MPoint(double x, double y)
        : x(x)
        , y(y)
    {
    }
    MPoint(const MPoint& other)
        : x(other.x)
        , y(other.y)
    {
    }
    MPoint(const MPoint& p, const MVector& v);
    // Two consecutive doubles: x then y.
    explicit MPoint(const double* xy)
        : x(xy[0])
        , y(xy[1])
    {
    }
    ~MPoint() = default;

    MPoint& operator=(const MPoint& other)
    {
        x = other.x;
        y = other.y;
        return *this;
    }

    // The point's own fields (schema, x, y), without an object record.
    void Serialize(CArchive& ar);

    // Coordinates nearly equal (4 ulps, 1e-13 near zero).
    bool operator==(const MPoint& other) const;
    bool operator!=(const MPoint& other) const { return !(*this == other); }

    // Both coordinates truncated toward zero.
    MIntPoint toPoint() const;
    QPointF toPointF() const;

    MPoint operator-(const MPoint& q) const { return MPoint(x - q.x, y - q.y); }
    MPoint operator+(const MVector& v) const;
    MPoint& operator+=(const MVector& v);
    MPoint& operator-=(const MVector& v);
    // Scales about the origin.
    MPoint& operator*=(double f);

    double distanceTo(const MPoint& q) const;
    void set(double newX, double newY)
    {
        x = newX;
        y = newY;
    }
    void swap(MPoint& q);
    // Mirror image in the line y = x.
    void swapXY();

    double x = 0;
    double y = 0;
};

// A point stored as an object of its own, as files keep the points of a figure's point list:
// the class record names "MPoint", and each point takes an object index like any object.
class MPointRecord : public CObject
{
public:
    MPointRecord() = default;
    explicit MPointRecord(const MPoint& point)
        : point(point)
    {
    }

    static CRuntimeClass classMPoint;
    const CRuntimeClass* GetRuntimeClass() const override;
    static CObject* CreateObject();
    void Serialize(CArchive& ar) override;

    // Writes the point as the record of a value no other reference names (see
    // CArchive::WriteUnsharedObject).
    static void write(CArchive& ar, const MPoint& point);

    MPoint point;
};

// A displacement in twips; archived in the same form as a point.
class MVector : public CObject
{
    ZV_DECLARE_SERIAL(MVector)
public:
    MVector() = default;
    MVector(double x, double y)
        : x(x)
        , y(y)
    {
    }
    MVector(const MVector& other)
        : CObject()
        , x(other.x)
        , y(other.y)
    {
    }
    // From the first point to the second.
    MVector(const MPoint& from, const MPoint& to)
        : x(to.x - from.x)
        , y(to.y - from.y)
    {
    }
    // Unit vector at an angle in degrees, counter-clockwise from the x axis; exactly vertical at ±90.
    explicit MVector(double degrees);
    ~MVector() override = default;

    MVector& operator=(const MVector& other)
    {
        x = other.x;
        y = other.y;
        return *this;
    }

    void Serialize(CArchive& ar) override;

    MVector operator*(double f) const { return MVector(x * f, y * f); }
    MVector operator-() const { return MVector(-x, -y); }
    MVector operator+(const MVector& w) const { return MVector(x + w.x, y + w.y); }
    // An unchanged copy when d is nearly 0.
    MVector operator/(double d) const;
    MVector& operator*=(double f);

    double length() const;
    // Direction in degrees, (-180, 180].
    double angle() const;
    // Unsigned angle between the two directions, 0..180.
    double angleTo(const MVector& w) const;
    // Length 1, or (0, 0) when the length is nearly 0.
    MVector unit() const;
    // Turned counter-clockwise about the origin.
    MVector rotated(double degrees) const;

    double x = 0;
    double y = 0;
};
