#pragma once

#include "figures/MBezierFigure.h"

// A spiral around (0, 0) whose radius grows linearly with the angle, made of Bezier pieces of
// at most a quarter turn: clockwise when the start angle is above the end angle.
class MSpiral : public MBezierFigure
{
    ZV_DECLARE_SERIAL(MSpiral)
public:
    MSpiral();
    // Angles in degrees, radii in twips. A negative radius or equal angles leave the curve
    // empty.
    MSpiral(double startAngle, double endAngle, double startRadius, double endRadius, const CString& name);
    MSpiral(const MSpiral& other);
    MSpiral& operator=(const MSpiral& other);
    ~MSpiral() override;

    void Serialize(CArchive& ar) override;
};
