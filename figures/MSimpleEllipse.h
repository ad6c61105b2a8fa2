#pragma once

#include "core/drawing/MPoint.h"
#include "figures/MGeometryElement.h"

#include <array>

// An ellipse held as four cubic Bezier quarters, so that every transformation (shear and
// 3-D turns included) changes it point by point. As built: P0 leftmost, P3 top, P6
// rightmost, P9 bottom, P12 = P0; the others are control points.
class MSimpleEllipse : public MGeometryElement
{
    ZV_DECLARE_SERIAL(MSimpleEllipse)
public:
    static constexpr int kPointCount = 13;

    explicit MSimpleEllipse(const CString& name = CString());
    // Height (vertical diameter) comes before width.
    MSimpleEllipse(MPoint centre, double height, double width, const CString& name);
    MSimpleEllipse(const MSimpleEllipse& other);
    ~MSimpleEllipse() override;

    void Serialize(CArchive& ar) override;

    ZV_DECLARE_GEOMETRY
    qint32 signature() const override;

    MPoint centre() const;
    double width() const;
    double height() const;
    // The point of one quarter whose tangent passes through `from`: 1 top to right, 2 left to
    // top, 3 bottom to left, 4 right to bottom. False for another quarter (outputs untouched)
    // and when only an approximate point was found (then in out, with its slope error).
    bool tangentPoint(int quarter, MPoint from, MPoint& out, double& error) const;
    bool isSameAs(const MSimpleEllipse& other) const;

    std::array<MPoint, kPointCount> points;
};
