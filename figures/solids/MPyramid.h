#pragma once

#include "figures/MPolygon.h"

class MLabel;
class MLineSegment;

// A pyramid drawn in perspective from above: the projected base and one edge from each base
// vertex to the apex over the base's centroid, hidden parts in grey dashes.
//
// Elements: name + " Base" (MPolygon), then "%s Edge %i" (MLineSegment, from base vertex i
// to the apex). All are owned by the shape.
class MPyramid : public MShape
{
    ZV_DECLARE_SERIAL(MPyramid)
public:
    explicit MPyramid(const CString& name = CString());
    // Base, height, tilt (zero: chosen at random), name.
    MPyramid(const MPolygon& base, double height, double tilt, const CString& name);
    MPyramid(const MPyramid& other);
    MPyramid& operator=(const MPyramid& other);
    ~MPyramid() override;

    void Serialize(CArchive& ar) override;

    // False, leaving the pyramid as it was and drawing no random number, for a base of fewer
    // than three vertices or a height or tilt that is not a usable number.
    bool build(const MPolygon& base, double height, double tilt, const CString& name);

    // The end of the first edge; (0, 0) without one.
    virtual MPoint apex() const;
    MPolygon* baseFace() const;
    // Null when there is no such edge; owned by the pyramid.
    MLineSegment* edge(int i) const;
    // Two neighbouring base vertices seen from the apex at no more than the limit (degrees).
    bool hasNarrowAngle(double limit) const;
    bool isApexOverBase() const;

    double height = 0;
    double tilt = 0;
    // The unprojected base as given, with an empty name.
    MPolygon base;
};

// A pyramid over a rectangle turned in the plane, centred on the origin. Keeps height 0 and
// an empty base; only the tilt is taken over from the pyramid that was built.
class MRectangularPyramid : public MPyramid
{
    ZV_DECLARE_SERIAL(MRectangularPyramid)
public:
    explicit MRectangularPyramid(const CString& name = CString());
    // Rectangle height and width, pyramid height, base turn, tilt, name.
    MRectangularPyramid(double rectangleHeight, double rectangleWidth, double pyramidHeight, double baseTurn,
        double tilt, const CString& name);
    ~MRectangularPyramid() override;

    void Serialize(CArchive& ar) override;
};
