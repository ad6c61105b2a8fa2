#pragma once

#include "core/drawing/MPoint.h"
#include "figures/MGeometryElement.h"

class MSimpleCircle : public MGeometryElement
{
    ZV_DECLARE_SERIAL(MSimpleCircle)
public:
    explicit MSimpleCircle(const CString& name = CString());
    MSimpleCircle(const MPoint& centre, double radius, const CString& name);
    MSimpleCircle(double cx, double cy, double radius, const CString& name);
    MSimpleCircle(const MSimpleCircle& other);
    ~MSimpleCircle() override;

    void Serialize(CArchive& ar) override;

    using MGeometryElement::translate;
    void scale(double factor) override;
    void rotate(MPoint about, double degrees) override;
    void translate(double dx, double dy) override;
    void reflect(const MSimpleLineSegment& mirror) override;
    // Only the centre moves; the radius is a length and is not projected.
    void project3D(double depth, double tilt, double turn) override;
    void transform(const MVector& u, const MVector& v) override;
    MIntSize* draw(MIntSize* size, MDrawContext* context, const MIntPoint* offset, int measureOnly) override;
    bool getBounds(MIntPoint origin, int& left, int& right, int& bottom, int& top, int ink) const override;
    qint32 signature() const override;

    // Radii exactly equal, centres nearly equal.
    bool isSameAs(const MSimpleCircle& other) const;

    MPoint centre;
    double radius = 0;
};
