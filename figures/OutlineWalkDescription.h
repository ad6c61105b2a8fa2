#pragma once

#include "core/model/CString.h"

class MShape;

// A figure put together from polygon pieces (rectangles and triangles side by side, or a
// shaded piece with holes cut out of it) said as a listener can draw it again: each outline
// walked clockwise from its lowest left corner, every side with its direction and the measure
// labelled on it, and each dashed line inside said where it leaves the outline. A bare list of
// its measures would leave the listener unable to tell which length is which.
class OutlineWalkDescription
{
public:
    // Empty when the figure is not made of two or more polygon pieces, or what it draws does
    // not close into outlines that can be walked.
    static CString describe(const MShape& figure, int showAnswers);
};
