#pragma once

#include "core/drawing/MPoint.h"
#include "figures/MGeometryElement.h"

// A circular arc running counter-clockwise from startAngle to endAngle (degrees). After every
// change of the angles the start lies in (-180, 180] and the end in [start, start + 360).
class MSimpleArc : public MGeometryElement
{
    ZV_DECLARE_SERIAL(MSimpleArc)
public:
    explicit MSimpleArc(const CString& name = CString());
    // With shorterArc nonzero the arc takes the shorter way round (at most 180 degrees).
    MSimpleArc(
        const MPoint& centre, double radius, double startAngle, double endAngle, const CString& name, int shorterArc);
    MSimpleArc(const MSimpleArc& other);
    ~MSimpleArc() override;

    void Serialize(CArchive& ar) override;

    // A mirror reverses the turning sense, so the mirrored end point gives the new start.
    // An arc has no sheared form: transform changes nothing.
    ZV_DECLARE_GEOMETRY
    qint32 signature() const override;

    void endPoints(MPoint& start, MPoint& end) const;
    // Angles exactly equal and centres nearly equal; the radius is not compared.
    bool isSameAs(const MSimpleArc& other) const;

    MPoint centre;
    double radius = 0;
    double startAngle = 0;
    double endAngle = 0;

private:
    void normalize();
    // New angles from the directions of the centre to two points.
    void anglesFrom(const MPoint& startSide, const MPoint& endSide);
};
