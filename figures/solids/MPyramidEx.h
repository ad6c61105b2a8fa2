#pragma once

#include "figures/solids/MPyramid.h"

class MLabel;
class MShape;

// Pyramids built from a few measures with a random view, shown as the solid and as its
// flattened net (see MPrismEx). Measures that give no solid are refused the same way: the
// pyramid stays empty with every measure 0, and its nets are null.
class MPyramidEx : public MPyramid
{
public:
    // The height scales with the drawing.
    void scale(double factor) override;

protected:
    explicit MPyramidEx(const CString& name);
    // Turns the base, draws the tilt, builds, and flips at random when asked; returns
    // whether it flipped.
    bool buildFrom(MPolygon& baseFigure, double baseTurn, int tiltLow, int tiltHigh, double pyramidHeight,
        bool mayFlip, bool centre);
    // A copy of the label beside side i of the base face, or beside a dimension line set off
    // outside that side; null when the face has no side i.
    MLabel* labelBaseSideWithLine(int i, const MLabel& label, int dimensionLine);
    // A red height from the apex to the middle of side i with a leader to the label,
    // bending the way k (1 or -1) says.
    MLabel* labelSlantHeightOn(int i, const MLabel& label, int k, double at, const MVector& bend1,
        const MVector& bend2, const MVector& bend3);
};

class MPolygonPyramidEx : public MPyramidEx
{
    ZV_DECLARE_SERIAL(MPolygonPyramidEx)
public:
    explicit MPolygonPyramidEx(const CString& name = CString(" Ex"));
    MPolygonPyramidEx(int sideCount, double sideLength, double pyramidHeight, const CString& name);
    ~MPolygonPyramidEx() override;

    void Serialize(CArchive& ar) override;

    // Labels: base side, apothem of the base, slant height. Layout 0 is the star, 1 the fan.
    MShape* makeNet(MLabel l1, MLabel l2, MLabel l3, int layout, MShape** bareNet) const;

    qint32 sideCount = 0;
    double sideLength = 0;
    double pyramidHeight = 0;
    qint32 mirrored = 0;
};

class MRectangularPyramidEx : public MPyramidEx
{
    ZV_DECLARE_SERIAL(MRectangularPyramidEx)
public:
    explicit MRectangularPyramidEx(const CString& name = CString(" Ex"));
    MRectangularPyramidEx(double baseLength, double baseWidth, double pyramidHeight, const CString& name);
    ~MRectangularPyramidEx() override;

    void Serialize(CArchive& ar) override;

    MLabel* labelSlantHeight(const MLabel& label);
    MLabel* labelBaseSide1(const MLabel& label, int dimensionLine);
    MLabel* labelBaseSide4(const MLabel& label, int dimensionLine);
    // Labels: base length, base width, slant heights of the faces on the length and on the
    // width sides. Layout 0 is the cross, 1 the fan; a non-zero last flag puts the base
    // labels of the cross inside the base.
    MShape* makeNet(MLabel l1, MLabel l2, MLabel l3, MLabel l4, int layout, MShape** bareNet, int labelsInside) const;

    double baseLength = 0;
    double baseWidth = 0;
    double pyramidHeight = 0;
    qint32 mirrored = 0;
};

class MTriangularPyramidEx : public MPyramidEx
{
    ZV_DECLARE_SERIAL(MTriangularPyramidEx)
public:
    explicit MTriangularPyramidEx(const CString& name = CString(" Ex"));
    // Sides a, b, c of the base triangle (its sides 1, 2, 3), pyramid height, name.
    MTriangularPyramidEx(double a, double b, double c, double pyramidHeight, const CString& name);
    ~MTriangularPyramidEx() override;

    void Serialize(CArchive& ar) override;
    // The measures scale with the drawing, so the net does too.
    void scale(double factor) override;

    MLabel* labelSlantHeight(int i, const MLabel& label, int sideFlag);
    MLabel* labelBaseSide(int i, const MLabel& label, int dimensionLine);
    // Labels: sides a, b, c, slant heights of the faces on them, the base's height from its
    // vertex 3. Layouts 0 and 1 give the same net.
    MShape* makeNet(MLabel l1, MLabel l2, MLabel l3, MLabel l4, MLabel l5, MLabel l6, MLabel l7, int layout,
        MShape** bareNet) const;

    double sideA = 0;
    double sideB = 0;
    double sideC = 0;
    double pyramidHeight = 0;
};
