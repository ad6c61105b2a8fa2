#pragma once

#include "figures/MPolygon.h"

// The quadrilaterals: polygons whose constructors place the four vertices, clockwise, from
// the measures a question gives, with the few marks that belong to one kind. Each kind is
// its own class so that descriptions can name it.

class MRectangle : public MPolygon
{
    ZV_DECLARE_SERIAL(MRectangle)
public:
    explicit MRectangle(const CString& name = CString());
    // top is the larger y: (left, top), (right, top), (right, bottom), (left, bottom).
    MRectangle(double left, double right, double top, double bottom, const CString& name);
    // (0, 0), (0, height), (width, height), (width, 0).
    MRectangle(double height, double width, const CString& name);
    MRectangle(const MRectangle& other);
    MRectangle& operator=(const MRectangle& other);
    ~MRectangle() override;

    void Serialize(CArchive& ar) override;
};

// Copied as a rectangle when it is an element of another figure.
class MSquare : public MRectangle
{
    ZV_DECLARE_SERIAL(MSquare)
public:
    explicit MSquare(const CString& name = CString());
    MSquare(double side, const CString& name);
    ~MSquare() override;

    void Serialize(CArchive& ar) override;
};

class MParallelogram : public MPolygon
{
    ZV_DECLARE_SERIAL(MParallelogram)
public:
    explicit MParallelogram(const CString& name = CString());
    // Base b along +x, the slanted side s at angle degrees: (0, 0), v, v + (b, 0), (b, 0).
    MParallelogram(double base, double angle, double slantedSide, const CString& name);
    MParallelogram(const MParallelogram& other);
    MParallelogram& operator=(const MParallelogram& other);
    ~MParallelogram() override;

    void Serialize(CArchive& ar) override;

    // Between sides 1 and 3 (which 1 or 3) or sides 2 and 4 (any other value), from an end
    // of the starting side; added to the target side's figure. Null without four sides.
    MLineSegment* addAltitude(int which, int bracket);
    using MPolygon::addSideTicks;
    // count ticks on sides 2 and 4, one more on sides 1 and 3 unless all sides are equal.
    void addSideTicks(int count, int color, bool equal);

protected:
    void addCorners(double base, double angle, double slantedSide);
};

class MRhombus;
// A new rhombus, owned by the caller, with angles and sides within the bounds; null when a
// bounded number of draws finds none.
MRhombus* makeRandomRhombus(
    int minAngle, int maxAngle, int minSide, int maxSide, bool noOddAngle, bool noNearRightAngle);

// Copied as a parallelogram when it is an element of another figure.
class MRhombus : public MParallelogram
{
    ZV_DECLARE_SERIAL(MRhombus)
public:
    explicit MRhombus(const CString& name = CString());
    MRhombus(const MRhombus& other);
    MRhombus& operator=(const MRhombus& other);
    ~MRhombus() override;

    void Serialize(CArchive& ar) override;

private:
    friend MRhombus* makeRandomRhombus(int, int, int, int, bool, bool);
};

class MTrapezoid : public MPolygon
{
    ZV_DECLARE_SERIAL(MTrapezoid)
public:
    explicit MTrapezoid(const CString& name = CString());
    // Bottom base, height, slanted left leg, top base; the fifth value is not read. The
    // height must not exceed the leg.
    MTrapezoid(double bottom, double height, double leg, double top, double unused, const CString& name);
    MTrapezoid(const MTrapezoid& other);
    MTrapezoid& operator=(const MTrapezoid& other);
    ~MTrapezoid() override;

    void Serialize(CArchive& ar) override;

    // From the point at t along the top (side 2) down to the bottom (side 4). At an end
    // whose leg already stands upright, that leg is returned with a red right-angle mark.
    MLineSegment* addAltitude(double t, int bracket, double scale);
};

// Copied as a plain polygon when it is an element of another figure.
class MKite : public MPolygon
{
    ZV_DECLARE_SERIAL(MKite)
public:
    explicit MKite(const CString& name = CString());
    // Axis length (vertex 1 to vertex 3), width across, and the distance from vertex 1 to
    // where the diagonals cross; the fourth and fifth values are not read. Left empty when
    // the measures give no angle between 0 and 180 at vertex 3.
    MKite(double axis, double width, double apexToCrossing, double unused4, double unused5, const CString& name);
    ~MKite() override;

    void Serialize(CArchive& ar) override;

    // From vertex i to vertex i + 2, red and dashed; always named N + " First Diagonal".
    MLineSegment* addDiagonal(int i);
    // 1: the axis, 2: the cross diagonal, anything else 0.
    double diagonalLength(int which) const;
    using MPolygon::addSideTicks;
    // count ticks on the sides at vertex 3, one more on the sides at vertex 1 unless equal.
    void addSideTicks(int count, int color, bool equal);
};

// Loaded and copied from stored documents; it has no constructor with content.
class MQuadrilateral : public MPolygon
{
    ZV_DECLARE_SERIAL(MQuadrilateral)
public:
    explicit MQuadrilateral(const CString& name = CString());
    ~MQuadrilateral() override;

    void Serialize(CArchive& ar) override;
};

// Random angles (in whole degrees, summing to 360) and sides (multiples of 50 twips) of a
// quadrilateral; false when a bounded number of draws finds no fourth angle in range.
bool randomQuadrilateralParameters(int angles[4], int sides[4], int minAngle, int maxAngle, int minSide, int maxSide);
