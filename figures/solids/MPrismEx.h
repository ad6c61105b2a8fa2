#pragma once

#include "figures/solids/MPrism.h"

class MLabel;
class MShape;

// Prisms built from a few measures with a random view, shown twice in net and surface-area
// questions: as the solid with some measurements on it, and as its flattened net. The
// measures are kept, so a net can be built at any time; the drawing is never read back.
//
// Measures that give no solid (a length not above zero or not a number, fewer than three
// sides, sides that close no triangle) are refused: the solid stays empty with every measure
// 0, and its nets are null.
class MPrismEx : public MPrism
{
public:
    // Mirrors every element, then turns the lateral edges round so that each still runs
    // from its top end to its base end as seen.
    void reflect(const MSimpleLineSegment& mirror) override;

    // Each adds a copy of the label to the solid and returns it; null when there is no such
    // edge or side.
    MLabel* labelHeightEdge(const MLabel& label);
    // Side 2 of the top face, any other side of the base face.
    MLabel* labelSide(int i, const MLabel& label);
    MLabel* labelBaseSide1(const MLabel& label);
    MLabel* labelBaseSide4(const MLabel& label);

protected:
    explicit MPrismEx(const CString& name);
    // Turns the base by the given angle, draws the tilt, builds, and flips at random when
    // asked; the order of the random draws is part of the contract.
    void buildFrom(MPolygon& baseFigure, double baseTurn, int tiltLow, int tiltHigh, double prismHeight, bool mayFlip);
};

class MPolygonPrismEx : public MPrismEx
{
    ZV_DECLARE_SERIAL(MPolygonPrismEx)
public:
    explicit MPolygonPrismEx(const CString& name = CString(" Ex"));
    MPolygonPrismEx(int sideCount, double sideLength, double prismHeight, const CString& name);
    ~MPolygonPrismEx() override;

    void Serialize(CArchive& ar) override;

    // Labels: base side, prism height, apothem of the polygon face. Layout 0 puts both
    // polygons at one random rectangle, 1 each at its own, 2 both at the middle one; null for
    // a larger layout or measures that give no solid. The caller owns the net and the bare net.
    MShape* makeNet(MLabel l1, MLabel l2, MLabel l3, int layout, MShape** bareNet) const;

    qint32 sideCount = 0;
    double sideLength = 0;
    double prismHeight = 0;
};

class MTriangularPrismEx : public MPrismEx
{
    ZV_DECLARE_SERIAL(MTriangularPrismEx)
public:
    explicit MTriangularPrismEx(const CString& name = CString(" Ex"));
    // Sides a, b, c of the base triangle (its sides 1, 2, 3), prism length, name.
    MTriangularPrismEx(double a, double b, double c, double prismLength, const CString& name);
    ~MTriangularPrismEx() override;

    void Serialize(CArchive& ar) override;

    // A red height of the base face from its vertex 1, with a leader to the label.
    MLabel* labelTriangleHeight(const MLabel& label);
    // Labels: sides a, b, c, prism length, height of the triangle. Layout 0 attaches both
    // triangles by their longest side, 1 each by a random side, 2 both by side b.
    MShape* makeNet(MLabel l1, MLabel l2, MLabel l3, MLabel l4, MLabel l5, int layout, MShape** bareNet) const;

    double sideA = 0;
    double sideB = 0;
    double sideC = 0;
    double prismLength = 0;
};

class MRectangularPrismEx : public MPrismEx
{
    ZV_DECLARE_SERIAL(MRectangularPrismEx)
public:
    explicit MRectangularPrismEx(const CString& name = CString(" Ex"));
    MRectangularPrismEx(double baseLength, double baseWidth, double prismHeight, const CString& name);
    ~MRectangularPrismEx() override;

    void Serialize(CArchive& ar) override;

    // On lateral edge 2 or 4, the same edge for every base of the same area.
    MLabel* labelLateralEdge(const MLabel& label);
    // The name the solid-geometry topics use for the height's label.
    MLabel* labelBaseEdge(const MLabel& label) { return labelLateralEdge(label); }
    // Labels: base length, base width, prism height. Layout 0 puts the end faces at the
    // second rectangle from the left, 1 each at a random one.
    MShape* makeNet(MLabel l1, MLabel l2, MLabel l3, int layout, MShape** bareNet) const;

    double baseLength = 0;
    double baseWidth = 0;
    double prismHeight = 0;
};
