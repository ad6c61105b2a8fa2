#pragma once

#include "figures/MShape.h"

class MSimpleCircle;

// A circle as a figure. Built with the name N, the figure is named N + " Group" and its
// circle, element 0, is named N.
class MCircle : public MShape
{
    ZV_DECLARE_SERIAL(MCircle)
public:
    // The loading factory's figure: an empty circle named "" in a figure named " Group".
    MCircle();
    MCircle(double cx, double cy, double radius, const CString& name);
    MCircle(const MCircle& other);
    MCircle& operator=(const MCircle& other);
    ~MCircle() override;

    void Serialize(CArchive& ar) override;

    // Element 0 when it is a circle, else null; owned by the element list.
    MSimpleCircle* circle() const;
};
