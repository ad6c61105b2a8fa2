#pragma once

class CString;
class MExpression;
class MLabel;
class MMathList;
class MMathObject;

// The school notations for figures inside text (angle, arc, circle, triangle, segment, line,
// ray, congruence), each a small drawing that stands on the text baseline and carries its
// markup as its manual-edit text, and the label builders of diagrams. Every builder returns
// a new object that owns its whole tree.

MMathList makeAngleNotation(const CString& text, bool measure);
// A prefix "m" (any case) makes a measure, "l" a length; any other prefix is shown as given.
MMathList makeArcNotation(const CString& text, const CString& prefix);
MMathList makeCircleNotation(const CString& text);
MMathList makeTriangleNotation(const CString& text);
MMathObject makeSegmentMeasureNotation(const CString& text);
// The content under a bar, with arrow heads at the chosen ends.
MMathList makeOverbarNotation(const MMathList& content, bool endArrow, bool startArrow);
MMathList makeLineNotation(const CString& name);
MMathList makeRayNotation(const CString& name);
MMathList makeSegmentNotation(const CString& name);
MMathObject makeCongruentSign();
// An integer alone; else expression = value when rounding to the nearest 1/n changes nothing,
// expression ≈ value rounded to 1/n otherwise; a text saying so when it has no value.
MMathList valueOrApproximation(MExpression expression, int n);
// The expression followed, unless the unit is empty, by a blank and the unit.
MMathList expressionWithUnit(const MExpression& expression, const CString& unit);

// A number or an expression with an optional unit, sized in points and coloured (0xBBGGRR),
// centred on (0, 0).
MLabel makeValueLabel(double value, const CString& unit, int points, int color);
MLabel makeExpressionLabel(const MExpression& expression, const CString& unit, int points, int color);
MLabel makeItalicLabel(const CString& text, int points, int color);
MLabel makeItalicLabel(char c, int points, int color);
MLabel makeFontLabel(const CString& text, int points, const CString& family);
