#pragma once

class CString;
class MExpression;
class MGeometryElement;
struct MValueInterval;

// The number formats and curve sentences of coordinate-plane descriptions.

// A whole number without decimals, anything else (NaN included) as "%g".
CString numberText(double value);
// "(x, y)".
CString pointText(double x, double y);
// A grid step for an axis kind: 2 degrees, 3 radians in multiples of π, else units.
CString stepText(double step, int kind);

// The spoken description of the curve of a function over a window: "a line passing through
// ...", "a curve passing approximately through ...", "a horizontal line at y = 7". ofX is 1
// for y = f(x), 0 for x = f(y); the domain (may be null) narrows the sampled range; a
// non-empty style word ("solid", "dashed") stands before the noun. Empty when the function
// has more than one variable or a constant has no value.
CString describeCurveInWindow(const MExpression& function, int ofX, int xmin, int xmax, int ymin, int ymax,
    const MValueInterval* domain, const char* styleWord);

// The item a plane's description gives a figure drawn on it: a point ("a point at (1, 2)"), a
// polygon figure, shaded when it holds a filled outline, with its vertices and their letters
// ("a shaded polygon with vertices at A (1, 1), B (1, 5), and C (4, 1)"), a filled outline
// ("a shaded region with corners at ..."), an open one ("a polygon with vertices at ...") or
// a path ("a path through ..."). Empty for anything else: axes, grid lines, labels and the
// groups the plane's own plots make, which describe themselves. sx and sy are the plane's
// twips per unit.
CString drawnElementItem(const MGeometryElement& element, double sx, double sy);
