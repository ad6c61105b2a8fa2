#pragma once

#include "core/model/CString.h"

#include <vector>

class MLineSegment;

// What the labels on one segment measure. A label along it, or a measuring line as long as
// it, gives its length; several labels along it, or shorter measuring lines, give its parts; a
// label on an altitude drawn to it gives the height.
struct SegmentMeasures
{
    CString whole;
    std::vector<CString> parts;
    CString height;
    int ticks = 0;

    static SegmentMeasures of(const MLineSegment& segment, int showAnswers);

    // The lengths the labels give, as said: "6 cm", "2 cm plus 4 cm" for a length drawn in
    // parts, "6 cm, with a part of 2 cm" for a length and a part of it.
    CString text() const;
};

// "a, b and c": the items joined, the last one by its own word.
CString listedText(const std::vector<CString>& items, const char* between, const char* last);
