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

    // Projecting moves only the centre; the radius is a length and is not projected.
    ZV_DECLARE_GEOMETRY
    qint32 signature() const override;

    // Radii exactly equal, centres nearly equal.
    bool isSameAs(const MSimpleCircle& other) const;

    MPoint centre;
    double radius = 0;
};
