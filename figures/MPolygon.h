#pragma once

#include "figures/MShape.h"

class MAngleRecord;
class MLabel;
class MLineSegment;
class MMathList;
class MPoint;
class MSimplePolygon;

// A closed polygon whose sides are segment figures, so that every side carries its own
// ticks, labels and altitudes. The vertices are only the start points of the sides.
//
// The first `count` elements are the sides, side i running from vertex i to vertex i + 1
// (both 1-based); marks follow them. Vertices run clockwise with y up, so the inside lies to
// the right of every directed side and a label put on a side's left lands outside.
// The polygon keeps the name N it was built with; side i is named "N Side i" (its figure
// "N Side i Group"), and the marks take names from N, so other code can find them.
class MPolygon : public MShape
{
    ZV_DECLARE_SERIAL(MPolygon)
public:
    explicit MPolygon(const CString& name = CString());
    // Regular, clockwise from the origin with the first side along -x.
    MPolygon(int sides, double sideLength, const CString& name);
    MPolygon(const MPolygon& other);
    MPolygon& operator=(const MPolygon& other);
    ~MPolygon() override;

    void Serialize(CArchive& ar) override;
    // Mirrors and then turns every side round, so the inside stays on the right. The sides
    // keep their places in the list: side i stays the same edge, now starting at the image
    // of the old vertex i + 1.
    void reflect(const MSimpleLineSegment& mirror) override;

    virtual void assign(const MPolygon& other);
    virtual double perimeter() const;
    // The sum of the fan of triangles from vertex 1: exact unless the fan folds over.
    virtual double area() const;
    // The mean of the vertices, not the centre of mass.
    virtual MPoint centroid() const;

    // --- building and access (1-based; out-of-range numbers give null, (0, 0), false or nothing)
    void addVertex(const MPoint& v);
    void setVerticesFrom(const MSimplePolygon& polygon);
    // Drops the sides and the marks on them; marks on the polygon itself stay.
    void clearSides();
    MLineSegment* side(int i) const;
    MPoint vertex(int i) const;
    bool getVertex(int i, MPoint& out) const;
    void moveVertex(int i, const MPoint& p);
    // The inner angle, 0..180, between the rays to the neighbouring vertices.
    double angleAt(int i) const;
    double smallestAngle() const;
    // Reflex at a concave vertex; false without three sides.
    bool angleRecordAt(int i, MAngleRecord& out) const;
    bool isConcaveAt(int i) const;
    bool isConcave() const;
    bool hasExtremeAngle(double minimum, double margin) const;
    // Measures the reflex angle at a concave vertex.
    bool hasNearlyStraightAngle(double minimum, double tolerance) const;
    bool anglesAndSidesWithin(double minAngle, double maxAngle, double minSide, double maxSide) const;
    bool isSelfIntersecting() const;
    // Inside or on the border of a convex polygon.
    bool isRightOfAllSides(const MPoint& p) const;
    // The first such vertex on ties; 1 for an empty polygon.
    int topVertexIndex() const;
    int bottomVertexIndex() const;
    int leftVertexIndex() const;
    int rightVertexIndex() const;
    int longestSideIndex() const;
    void centreAtOrigin();
    // Turns the whole figure about the start of side i so that the side points along +x
    // (reversed: along -x).
    void levelSide(int i);
    void levelSideReversed(int i);
    void levelRandomSide(int percent);

    // --- marks (vertex marks belong to the polygon, side marks to the side figures)
    // A width of 0 keeps the default dot.
    void addVertexDots(int width);
    using MShape::addRightAngleBracket;
    MShape* addRightAngleBracket(int i, double scale, int color);
    void addRightAngleBrackets(double scale, int color, double tolerance);
    void addAngleLabels(double precision, int bracketFlag);
    // One italic letter per vertex from letters, followed by the suffix; the letters run
    // out where the text ends.
    void addVertexLabels(const char* letters, const CString& suffix, int pointSize, int gap);
    MLabel* addVertexLabel(int i, const MLabel& label, double gap, int mode, int attach);
    MLabel* addSideLabel(int i, const MLabel& label, double gap, int mode, int attach);
    void addSideLengthLabels(double precision, double scale);
    void addSideTicks(int count, int side, double scale, int color);
    // "P (0, 0), Q (0, 3), ..." with italic letters; whole numbers when rounded is set.
    MMathList vertexCoordinateList(const char* letters, const CString& suffix, int rounded) const;

    // Number of sides, equal to the number of vertices.
    qint32 count = 0;

protected:
    // The schema word a subclass writes ahead of its base's form; a newer one is refused.
    static void serializeSchemaWord(CArchive& ar, int schema);

private:
    int previousIndex(int i) const { return i == 1 ? count : i - 1; }
    int nextIndex(int i) const { return i == count ? 1 : i + 1; }
    // The side that ends at vertex i: side i - 1, or after a reflection the side after i.
    MLineSegment* incomingSide(int i) const;
    CString sideName(int i) const;
};
