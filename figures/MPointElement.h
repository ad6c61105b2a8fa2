#pragma once

#include "core/drawing/MPoint.h"
#include "figures/MGeometryElement.h"

// The dot of figures: a filled disc at a point whose diameter is the style width.
class MPointElement : public MGeometryElement
{
    ZV_DECLARE_SERIAL(MPointElement)
public:
    static constexpr int kDefaultDiameter = 72;

    MPointElement();
    MPointElement(MPoint position, const CString& name);
    MPointElement(double x, double y, const CString& name);
    MPointElement(const MPointElement& other);
    ~MPointElement() override;

    void Serialize(CArchive& ar) override;

    using MGeometryElement::translate;
    // The position scales; the diameter stays.
    void scale(double factor) override;
    void rotate(MPoint centre, double degrees) override;
    void translate(double dx, double dy) override;
    void reflect(const MSimpleLineSegment& mirror) override;
    void project3D(double depth, double tilt, double turn) override;
    void transform(const MVector& u, const MVector& v) override;
    // Around the position cut to whole twips.
    MIntSize* draw(MIntSize* size, MDrawContext* context, const MIntPoint* offset, int measureOnly) override;
    bool getBounds(MIntPoint origin, int& left, int& right, int& bottom, int& top, int ink) const override;
    qint32 signature() const override;

    // Same place; diameter and colour do not count.
    bool isSameAs(const MPointElement& other) const;

    MPoint position;
};
