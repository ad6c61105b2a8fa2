#pragma once

#include "figures/MPolygon.h"

class MLabel;
class MLineSegment;

// A prism drawn in perspective: the projected base, the top (the base shifted by the
// projected height), and one lateral edge per base vertex, with the edges and base sides the
// solid hides drawn in grey dashes. The numbers that produced the drawing are kept so that
// labels can go on the visible side and generators can turn down a drawing that reads badly.
//
// Elements: name + " Base" (MPolygon), name + " Top" (MPolygon), "%s Edge %i" (MLineSegment,
// from base vertex i to top vertex i). All are owned by the shape.
class MPrism : public MShape
{
    ZV_DECLARE_SERIAL(MPrism)
public:
    explicit MPrism(const CString& name = CString());
    // Base, height, tilt, turn, name; the trailing number is not read. A tilt or turn of zero
    // is chosen at random.
    MPrism(const MPolygon& base, double height, double tilt, double turn, const CString& name, int unused);
    MPrism(const MPrism& other);
    MPrism& operator=(const MPrism& other);
    ~MPrism() override;

    void Serialize(CArchive& ar) override;

    // False, leaving the prism as it was and drawing no random number, for a base of fewer
    // than three vertices or a height, tilt or turn that is not a usable number.
    bool build(const MPolygon& base, double height, double tilt, double turn, const CString& name);

    // 1-based; the side or edge on the far side of the solid.
    bool isBaseSideHidden(int i) const;
    bool isEdgeHidden(int i) const;
    // Null when there is no such edge; owned by the prism.
    MLineSegment* edge(int i) const;
    MLineSegment* heightEdge() const;
    MPolygon* baseFace() const;
    MPolygon* topFace() const;
    void reverseEdges();
    // Some side of the projected base runs nearly along the lateral edges.
    bool hasBaseSideAlongEdges(double tolerance) const;

    // Copies of the label, placed beside an edge or a side; null when there is none.
    MLabel* labelHeightEdge(const MLabel& label, double t, double gap, int rightSide);
    // Placement 2007 labels the base; 2005 the base where that side shows, else the top.
    MLabel* labelBaseOrTopSide(int i, const MLabel& label, double gap, int placement);

    double height = 0;
    // One of tilt and turn is zero: tilt views the base from above, turn from the side.
    double tilt = 0;
    double turn = 0;
    // The unprojected base as given, with an empty name.
    MPolygon base;

private:
    bool isTurnView() const;
    struct FarChain;
    // The far side of the base face: the walk along its sides from one extreme vertex to the
    // other, as the sides run (a mirrored face runs its vertex numbers backwards).
    FarChain farChain() const;
};

// A prism over a rectangle turned in the plane, centred on the origin. Keeps height 0 and an
// empty base; only the view is taken over from the prism that was built.
class MRectangularPrism : public MPrism
{
    ZV_DECLARE_SERIAL(MRectangularPrism)
public:
    explicit MRectangularPrism(const CString& name = CString());
    // Rectangle height and width, prism height, base turn, tilt, turn, name; a non-zero flag
    // draws the tilt (30..80) and drops the turn.
    MRectangularPrism(double rectangleHeight, double rectangleWidth, double prismHeight, double baseTurn, double tilt,
        double turn, const CString& name, int randomTilt);
    // Base turned 10..20 or 70..80 degrees, seen from above at tilt 50.
    MRectangularPrism(const CString& name, double rectangleHeight, double rectangleWidth, double prismHeight);
    ~MRectangularPrism() override;

    void Serialize(CArchive& ar) override;
};
