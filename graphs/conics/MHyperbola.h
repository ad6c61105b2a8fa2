#pragma once

#include "graphs/conics/MConicAxes.h"
#include "graphs/conics/MConicSection.h"

class MBezierFigure;
class MPoint;
class MVector;

// The hyperbola A x² + C y² + D x + E y + F = 0, A and C of opposite signs. Each branch is drawn
// as a chain of cubic pieces that run from one window edge through the vertex to another,
// fitted by repeated halving from points and tangents of the exact curve.
class MHyperbola : public MConicSection
{
    ZV_DECLARE_SERIAL(MHyperbola)

public:
    MHyperbola();
    ~MHyperbola() override;

    void Serialize(CArchive& ar) override;

    // b² × 10 + a² × 10000, k × 10 + h × 1000, and 1 when horizontal.
    void signature(int& first, int& second, int& third) override;
    bool isValid() override;
    bool fitsWindow(int n) override;
    CString typeName() override;
    MEquation standardForm() override;
    MExpression eccentricity() override;
    MGeometryElement* drawOnGraph(MGeometryGraph* graph) override;
    MGeometryGraph* makeFittedGraph(double size) override;

    MExpression xSemiAxisSquared();
    MExpression xSemiAxis();
    MExpression ySemiAxisSquared();
    MExpression ySemiAxis();
    MExpression focalDistance();
    MOrderedPair centre();
    // The branches open left and right.
    bool isHorizontal();
    // Left unchanged when invalid.
    void vertices(MOrderedPair& first, MOrderedPair& second);

    // A direction of the tangent at a point of the curve: (2Cy + E, −2Ax − D).
    MVector tangentAt(const MPoint& point) const;
    // The real roots at the height y (resp. at x); the root count (0, 1 or 2).
    int xValuesAt(double y, double& first, double& second) const;
    int yValuesAt(double x, double& first, double& second) const;

    // One branch through three heights (resp. three x values): the caller owns the figure.
    MBezierFigure* branchCurveFromY(double p1, double p2, double p3, int left, int limit);
    MBezierFigure* branchCurveFromX(double p1, double p2, double p3, int upper, int limit);
    void fitBranchFromY(const MPoint& start, const MVector& startTangent, const MVector& endTangent, const MPoint& end,
        MBezierFigure* figure, int depth, int limit, int side);
    void fitBranchFromX(const MPoint& start, const MVector& startTangent, const MVector& endTangent, const MPoint& end,
        MBezierFigure* figure, int depth, int limit, int side);

private:
    // The root on the branch: the smaller one when smaller is set, else the larger.
    static double branchRoot(double first, double second, int smaller);
    void appendPiece(const MPoint& start, const MVector& startTangent, const MPoint& middle,
        const MVector& endTangent, const MPoint& end, MBezierFigure* figure) const;

    MConicAxes m_axes;
};
