#pragma once

#include "figures/MSimpleBezierFigure.h"

// A closed curve of straight pieces and quarter circles.
class MSimpleRoundedRect : public MSimpleBezierFigure
{
    ZV_DECLARE_SERIAL(MSimpleRoundedRect)
public:
    MSimpleRoundedRect();
    MSimpleRoundedRect(double left, double right, double top, double bottom, double radius, const CString& name);
    // Height first: spans 0..width and 0..height.
    MSimpleRoundedRect(double height, double width, double radius, const CString& name);
    MSimpleRoundedRect(const MSimpleRoundedRect& other);
    ~MSimpleRoundedRect() override;

    void Serialize(CArchive& ar) override;
};
