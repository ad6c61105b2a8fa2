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

    // Scaling moves the position and keeps the diameter; drawing and bounds are around the
    // position cut to whole twips.
    ZV_DECLARE_GEOMETRY
    qint32 signature() const override;

    // Same place; diameter and colour do not count.
    bool isSameAs(const MPointElement& other) const;

    MPoint position;
};
