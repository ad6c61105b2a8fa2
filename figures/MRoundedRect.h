#pragma once

#include "figures/MBezierFigure.h"

// A Bezier figure whose curve is a rounded rectangle. Builders may delete the outline and
// keep what else the figure holds (a tape diagram's answer overlay keeps only the shading and
// label of each box); the curve is always found afresh as element 0, so the figure then
// simply has none, also after a copy or a load.
class MRoundedRect : public MBezierFigure
{
    ZV_DECLARE_SERIAL(MRoundedRect)
public:
    MRoundedRect();
    MRoundedRect(double left, double right, double top, double bottom, double radius, const CString& name);
    ~MRoundedRect() override;

    void Serialize(CArchive& ar) override;
};
