#pragma once

#include "figures/MShape.h"

class MLineSegment;
class MPoint;
class MSimpleArc;

// A circular arc as a figure, so that the radii to its ends and labels can stand beside it.
// Built with the name N, the figure is named N + " Group" and its arc, element 0, is named N.
class MArc : public MShape
{
    ZV_DECLARE_SERIAL(MArc)
public:
    // The loading factory's figure: an empty arc named "" in a figure named " Group".
    MArc();
    // Counter-clockwise from startAngle to endAngle (degrees); with minorArc set the shorter
    // way round.
    MArc(const MPoint& centre, double radius, double startAngle, double endAngle, int minorArc, const CString& name);
    MArc(const MArc& other);
    MArc& operator=(const MArc& other);
    ~MArc() override;

    void Serialize(CArchive& ar) override;

    // Element 0 when it is an arc, else null; owned by the element list.
    MSimpleArc* arc() const;
    // The radius to the start (end) point, appended and returned; null without an arc.
    MLineSegment* addStartSide();
    MLineSegment* addEndSide();
};
