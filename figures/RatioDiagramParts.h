#pragma once

class CString;
class MShape;

// What both ratio diagrams share: a row title in its own shape, its text in 12-point
// "Times New Roman" with the baseline's left end at the origin, then moved left of its row.
// The shape is new and owned by the caller; width is the title's width.
MShape* makeRatioRowTitle(const CString& text, const CString& titleName, const CString& shapeName, int ink,
    int& width);

// The ink of a ratio diagram: answer red or black, packed 0xBBGGRR.
inline int ratioDiagramInk(bool answer)
{
    return answer ? 0x0000FF : 0;
}
