#pragma once

#include "core/model/CObject.h"
#include "core/model/CString.h"
#include "math/tree/MExpression.h"

class MBezierFigure;
class MEquation;
class MGeometryElement;
class MGeometryGraph;

// A conic A x² + C y² + D x + E y + F = 0 with axes parallel to the coordinate axes, its
// coefficients kept exact so that fractions and radicals survive into the standard form.
// Derived values are computed symbolically and normalised; windows and drawing evaluate them
// and work in doubles. Only stored documents create conics, by class name. The coefficients are
// filled once, before any derived value is read: the kinds that cache derived values do not
// refresh them when a coefficient changes afterwards (loading does).
class MConicSection : public CObject
{
public:
    MConicSection();
    ~MConicSection() override;
    MConicSection(const MConicSection&) = delete;
    MConicSection& operator=(const MConicSection&) = delete;

    // The base form only; each kind adds its own schema word after it.
    void Serialize(CArchive& ar) override;

    // Three summary integers from the evaluated coefficients (0 for one that has no value).
    virtual void signature(int& first, int& second, int& third);
    virtual bool isValid() = 0;
    // Whether the key points of the curve fit the square window [-n, n] × [-n, n].
    virtual bool fitsWindow(int n) = 0;
    virtual CString typeName() = 0;
    virtual MEquation standardForm() = 0;
    virtual MExpression eccentricity() = 0;
    // Each returns a new plane that the caller owns, or null when the curve is not drawn (also
    // for an empty window or a size that is not positive).
    virtual MGeometryGraph* makeSquareGraph(int n, double size);
    virtual MGeometryGraph* makeGraph(int xmin, int xmax, int ymin, int ymax, double height, double width,
        int showAxisLabels, int showGrid, int equalScale, int showTickLabels);
    // What was added (owned by the graph), or null, having added nothing.
    virtual MGeometryElement* drawOnGraph(MGeometryGraph* graph) = 0;
    virtual MGeometryGraph* makeFittedGraph(double size) = 0;

    void resetCoefficients();

    MExpression A;
    MExpression D;
    MExpression C;
    MExpression E;
    MExpression F;
    // Stored since base schema 2; nothing reads it.
    MExpression sixth;

protected:
    // The kind's own schema word: written as 1, refused above 1.
    static void serializeClassSchema(CArchive& ar);
    // All five coefficients evaluate to finite numbers; a conic whose coefficients have no
    // value is never valid, so nothing downstream meets NaN.
    bool coefficientsHaveValues() const;
    // makeGraph on the window floor(x0)..ceil(x1) × floor(y0)..ceil(y1), balanced; null when an
    // end is not finite or lies beyond the range a plane can show.
    MGeometryGraph* makeGraphAround(double x0, double x1, double y0, double y1, double size);
    // The ellipse of semi-axes a (along x) and b about (h, k) as a blue outline, added when it
    // lies inside the graph's window (edges included); null otherwise.
    static MGeometryElement* addEllipseInside(MGeometryGraph* graph, double h, double k, double a, double b);
    // A curve in plane units made ready for the graph: mapped to figure twips, arrow heads at
    // both ends, drawn blue 20 twips wide.
    static void styleCurveOnGraph(MGeometryGraph* graph, MBezierFigure* figure);
    // G = D²C + AE² − 4ACF, the numerator of the squared semi-axes.
    MExpression semiAxisNumerator() const;
    // G / (((4·A)·A)·C) and G / (((4·A)·C)·C), not yet normalised.
    MExpression xSemiAxisRatio() const;
    MExpression ySemiAxisRatio() const;
    // The centre of a conic with two squared terms: −D / (2·A), −E / (2·C), normalised.
    void axisCentre(MExpression& h, MExpression& k) const;

    // Shared symbolic steps.
    static MExpression normalised(MExpression e, int mode = 600);
    static double valueOf(const MExpression& e);
    static bool isZero(const MExpression& e);
    // (v + shift)², or v² when shift is 0; shift = −centre, normalised.
    static MExpression shiftedSquare(const char* variable, const MExpression& centre);
    // term / divisor, or term alone when the divisor is 1.
    static MExpression dividedUnlessOne(const MExpression& term, const MExpression& divisor);
    // The square root (index 2), normalised.
    static MExpression squareRoot(const MExpression& radicand);
};
