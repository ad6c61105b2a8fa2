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

    using MGeometryElement::translate;
    void scale(double factor) override;
    void rotate(MPoint about, double degrees) override;
    void translate(double dx, double dy) override;
    // A mirror reverses the turning sense, so the mirrored end point gives the new start.
    void reflect(const MSimpleLineSegment& mirror) override;
    void project3D(double depth, double tilt, double turn) override;
    // An arc has no sheared form: nothing changes.
    void transform(const MVector& u, const MVector& v) override;
    MIntSize* draw(MIntSize* size, MDrawContext* context, const MIntPoint* offset, int measureOnly) override;
    bool getBounds(MIntPoint origin, int& left, int& right, int& bottom, int& top, int ink) const override;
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
