/*
 * Derives the geometry of a hyperbola and draws its two branches as chains of cubic Bézier pieces.
 * The sign of the x ratio decides the orientation, and the semi-axes, vertices, standard form and
 * drawing follow from that choice. drawOnGraph finds where the curve leaves the window, splits
 * each branch at its vertex and halves each part recursively; appendPiece fits one cubic per final
 * interval. Horizontal branches are followed by y and vertical ones by x, so one coordinate always
 * selects a single point of a branch. Symbolic results stay cached in m_axes until loading clears
 * them.
 */
#include "graphs/conics/MHyperbola.h"

#include "core/model/CArchive.h"
#include "core/drawing/MPoint.h"
#include "core/util/NumericUtils.h"
#include "figures/BezierFitting.h"
#include "figures/MBezierFigure.h"
#include "figures/MShape.h"
#include "graphs/MGeometryGraph.h"
#include "math/objects/MBinaryRelation.h"
#include "math/tree/ExpressionUtils.h"

#include <cmath>
#include <memory>

ZV_IMPLEMENT_SERIAL(MHyperbola, "MConicSection", 1)

namespace {

// The recursion depth starts at 2 and doubles to this limit: 2, 4, 8, 16, 32. That is four
// halvings, or 16 pieces on each side of the vertex and 32 for a branch.
constexpr int kHyperbolaBranchLimit = 32;

} // namespace

MHyperbola::MHyperbola()
{
    resetCoefficients();
}

MHyperbola::~MHyperbola() = default;

void MHyperbola::Serialize(CArchive& ar)
{
    // isValid also reads the cached squared x semi-axis, so a flag left set would judge the loaded
    // curve by the old one.
    if (!ar.IsStoring())
        m_axes.clear();
    MConicSection::Serialize(ar);
    serializeClassSchema(ar);
}

MExpression MHyperbola::xSemiAxisSquared()
{
    if (!m_axes.xSemiAxisSquaredCached) {
        MExpression v = xSemiAxisRatio();
        // One of the two ratios is negative, and it belongs to the axis that does not meet the
        // curve. For 4x² − 9y² − 36 = 0 they are 9 and −4, so x is kept and y is negated to 4.
        if (!isHorizontal()) {
            MExpression negated;
            MExpression::makeNegation(v, negated);
            v = negated;
        }
        m_axes.xSemiAxisSquared = normalised(v);
        m_axes.xSemiAxisSquaredCached = 1;
    }
    return m_axes.xSemiAxisSquared;
}

MExpression MHyperbola::ySemiAxisSquared()
{
    if (!m_axes.ySemiAxisSquaredCached) {
        MExpression v = ySemiAxisRatio();
        // The mirror of the x case: the y ratio is negative exactly when the hyperbola opens left
        // and right.
        if (isHorizontal()) {
            MExpression negated;
            MExpression::makeNegation(v, negated);
            v = negated;
        }
        m_axes.ySemiAxisSquared = normalised(v);
        m_axes.ySemiAxisSquaredCached = 1;
    }
    return m_axes.ySemiAxisSquared;
}

MExpression MHyperbola::xSemiAxis()
{
    if (!m_axes.xSemiAxisCached) {
        m_axes.xSemiAxis = squareRoot(xSemiAxisSquared());
        m_axes.xSemiAxisCached = 1;
    }
    return m_axes.xSemiAxis;
}

MExpression MHyperbola::ySemiAxis()
{
    if (!m_axes.ySemiAxisCached) {
        m_axes.ySemiAxis = squareRoot(ySemiAxisSquared());
        m_axes.ySemiAxisCached = 1;
    }
    return m_axes.ySemiAxis;
}

MExpression MHyperbola::focalDistance()
{
    if (!m_axes.focalDistanceCached) {
        MExpression sum;
        // Unlike an ellipse, the squares are added: 9 and 4 give a focal distance of √13.
        MExpression::makeSum(xSemiAxisSquared(), sum, ySemiAxisSquared());
        m_axes.focalDistance = squareRoot(normalised(sum));
        m_axes.focalDistanceCached = 1;
    }
    return m_axes.focalDistance;
}

MOrderedPair MHyperbola::centre()
{
    if (m_axes.centreCached)
        return m_axes.centre;
    // axisCentre divides by 2·A and 2·C, so an invalid conic returns (0, 0) here, uncached.
    if (!isValid())
        return MOrderedPair(MExpression::zero(), MExpression::zero());
    axisCentre(m_axes.centre.x, m_axes.centre.y);
    m_axes.centreCached = 1;
    return m_axes.centre;
}

bool MHyperbola::isValid()
{
    if (isZero(A) || isZero(C) || !coefficientsHaveValues() || haveSameSign(A, C))
        return false;
    // xSemiAxisSquared must not be called here: it asks isHorizontal, which asks isValid, and the
    // calls would never end. The cached value is used if present, otherwise G, which is zero in
    // the same cases.
    const MExpression v = m_axes.xSemiAxisSquaredCached ? m_axes.xSemiAxisSquared : semiAxisNumerator();
    double value = 0;
    // G = 0 is the pair of crossing asymptotes, not a hyperbola.
    return v.evaluate(value, 0, 0) && std::isfinite(value) && !nearlyEqual(value, 0, 4);
}

bool MHyperbola::isHorizontal()
{
    // False means either vertical or invalid, so callers that must tell them apart ask isValid
    // first. The raw ratio is evaluated below because xSemiAxisSquared has its sign removed and
    // depends on this method.
    if (!isValid())
        return false;
    double value = 0;
    return xSemiAxisRatio().evaluate(value, 0, 0) && value > 0;
}

void MHyperbola::vertices(MOrderedPair& first, MOrderedPair& second)
{
    // An invalid hyperbola leaves both arguments untouched.
    if (!isValid())
        return;
    const MOrderedPair c = centre();
    first = c;
    second = c;
    MExpression plus, minus;
    if (isHorizontal()) {
        // The first vertex is on the plus side: the right one here, the upper one in the vertical
        // case. drawOnGraph orders them again for its own use.
        MExpression::makeSum(c.x, plus, xSemiAxis());
        c.x.difference(minus, xSemiAxis());
        first.x = normalised(plus);
        second.x = normalised(minus);
    } else {
        MExpression::makeSum(c.y, plus, ySemiAxis());
        c.y.difference(minus, ySemiAxis());
        first.y = normalised(plus);
        second.y = normalised(minus);
    }
}

void MHyperbola::signature(int& first, int& second, int& third)
{
    const MOrderedPair c = centre();
    // For the example with squares 9 and 4 centred at the origin this gives 40 + 90000 = 90040,
    // then 0, then 1 for horizontal.
    first = roundToInt(valueOf(ySemiAxisSquared()) * 10 + valueOf(xSemiAxisSquared()) * 10000);
    second = roundToInt(valueOf(c.y) * 10 + valueOf(c.x) * 1000);
    third = isHorizontal() ? 1 : 0;
}

MExpression MHyperbola::eccentricity()
{
    // −1 marks an invalid conic; a real hyperbola has an eccentricity above 1, such as √13 / 3 for
    // semi-axes 3 and 2.
    if (!isValid()) {
        MExpression minusOne;
        MExpression::makeNegation(MExpression::one(), minusOne);
        return minusOne;
    }
    MExpression q;
    MExpression::makeQuotient(focalDistance(), q, isHorizontal() ? xSemiAxis() : ySemiAxis());
    return normalised(q);
}

CString MHyperbola::typeName()
{
    return CString("Hyperbola");
}

MEquation MHyperbola::standardForm()
{
    if (!isValid())
        return MEquation(MExpression::zero(), MExpression::zero());
    const MOrderedPair c = centre();
    const MExpression x = dividedUnlessOne(shiftedSquare("x", c.x), xSemiAxisSquared());
    const MExpression y = dividedUnlessOne(shiftedSquare("y", c.y), ySemiAxisSquared());
    MExpression left;
    // The term of the axis through the vertices comes first, so the right-hand side is +1 in both
    // orientations.
    if (isHorizontal())
        x.difference(left, y);
    else
        y.difference(left, x);
    return MEquation(left, MExpression::one());
}

bool MHyperbola::fitsWindow(int n)
{
    const MOrderedPair c = centre();
    const double h = valueOf(c.x), k = valueOf(c.y);
    // The branches are unbounded, so only the box of the semi-axes plus two units is tested, with
    // strict bounds. Semi-axes 3 and 2 at the origin reach 5 and 4, so n = 5 fails and n = 6 fits.
    const double m = valueOf(xSemiAxis()) + 2, q = valueOf(ySemiAxis()) + 2;
    return h - m > -n && h + m < n && k - q > -n && k + q < n;
}

MGeometryGraph* MHyperbola::makeFittedGraph(double size)
{
    if (!isValid())
        return nullptr;
    const MOrderedPair c = centre();
    const double h = valueOf(c.x), k = valueOf(c.y);
    // Three units of room put the vertices strictly inside the window, as drawOnGraph demands:
    // semi-axes 3 and 2 at the origin give −6..6 by −5..5.
    const double m = valueOf(xSemiAxis()) + 3, q = valueOf(ySemiAxis()) + 3;
    return makeGraphAround(h - m, h + m, k - q, k + q, size);
}

MVector MHyperbola::tangentAt(const MPoint& point) const
{
    const double a = valueOf(A), c = valueOf(C), d = valueOf(D), e = valueOf(E);
    // This is the gradient (2Ax + D, 2Cy + E) turned by a right angle. At the vertex (3, 0) of 4x²
    // − 9y² − 36 = 0 it is (0, −24), a vertical tangent.
    return MVector(2 * c * point.y + e, -2 * a * point.x - d);
}

int MHyperbola::xValuesAt(double y, double& first, double& second) const
{
    const double c = valueOf(C);
    // For a fixed y the equation is a quadratic in x with the y terms gathered into the constant.
    // At y = 0 the example gives 4x² − 36 = 0, hence ±3.
    return solveQuadratic(first, second, valueOf(A), valueOf(D), c * y * y + valueOf(E) * y + valueOf(F));
}

int MHyperbola::yValuesAt(double x, double& first, double& second) const
{
    const double a = valueOf(A);
    return solveQuadratic(first, second, valueOf(C), valueOf(E), a * x * x + valueOf(D) * x + valueOf(F));
}

double MHyperbola::branchRoot(double first, double second, int smaller)
{
    // The roots are sorted here, so callers need not depend on the order in which the solver
    // returns them.
    orderPair(first, second);
    return smaller ? first : second;
}

MGeometryElement* MHyperbola::drawOnGraph(MGeometryGraph* graph)
{
    if (!graph || !isValid())
        return nullptr;
    int xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    graph->getWindow(xmin, xmax, ymin, ymax);
    MOrderedPair first, second;
    vertices(first, second);
    MPoint v1(valueOf(first.x), valueOf(first.y)), v2(valueOf(second.x), valueOf(second.y));
    // A vertex on or beyond an edge would leave a branch partly or wholly outside, so nothing is
    // drawn. All refusals come before the first figure is created.
    for (const MPoint& v : { v1, v2 })
        if (!(xmin < v.x && v.x < xmax && ymin < v.y && v.y < ymax))
            return nullptr;

    double lPlus = 0, lMinus = 0, rPlus = 0, rMinus = 0, bMinus = 0, bPlus = 0, tMinus = 0, tPlus = 0;
    // Each window edge line must cut the curve twice, since the branch ends are chosen from these
    // eight points.
    if (yValuesAt(xmin, lMinus, lPlus) != 2 || yValuesAt(xmax, rMinus, rPlus) != 2
        || xValuesAt(ymin, bMinus, bPlus) != 2 || xValuesAt(ymax, tMinus, tPlus) != 2)
        return nullptr;
    orderPair(lMinus, lPlus);
    orderPair(rMinus, rPlus);
    orderPair(bMinus, bPlus);
    orderPair(tMinus, tPlus);
    const MPoint p1(xmin, lPlus), p2(xmin, lMinus), p3(xmax, rPlus), p4(xmax, rMinus), p5(bMinus, ymin),
        p6(bPlus, ymin), p7(tMinus, ymax), p8(tPlus, ymax);

    std::unique_ptr<MBezierFigure> branch1, branch2;
    if (isHorizontal()) {
        // A branch leaves through the side edge if its crossing there is within the window's
        // height, otherwise through the top or bottom. In the window −6..6 by −5..5 the example
        // meets x = ±6 at y ≈ ±3.46, so all four ends are on the sides.
        const MPoint upperLeft = lPlus <= ymax ? p1 : p7;
        const MPoint upperRight = rPlus <= ymax ? p3 : p8;
        const MPoint lowerLeft = lMinus >= ymin ? p2 : p5;
        const MPoint lowerRight = bPlus <= xmax ? p6 : p4;
        // vertices returns the right one first, but branch1 is the left branch, so v1 must become
        // the left vertex.
        if (v2.x < v1.x)
            v1.swap(v2);
        branch1.reset(branchCurveFromY(upperLeft.y, v1.y, lowerLeft.y, 1, kHyperbolaBranchLimit));
        branch2.reset(branchCurveFromY(upperRight.y, v2.y, lowerRight.y, 0, kHyperbolaBranchLimit));
    } else {
        const MPoint upperLeft = lPlus <= ymax ? p1 : p7;
        const MPoint lowerLeft = bMinus >= xmin ? p5 : p2;
        const MPoint upperRight = tPlus <= xmax ? p8 : p3;
        const MPoint lowerRight = bPlus <= xmax ? p6 : p4;
        // branch1 is the upper branch here, so v1 must be the higher vertex.
        if (v2.y > v1.y)
            v1.swap(v2);
        branch1.reset(branchCurveFromX(upperLeft.x, v1.x, upperRight.x, 1, kHyperbolaBranchLimit));
        branch2.reset(branchCurveFromX(lowerLeft.x, v2.x, lowerRight.x, 0, kHyperbolaBranchLimit));
    }

    auto* shape = new MShape(CString(""));
    for (auto* branch : { &branch1, &branch2 }) {
        // The branch is styled while the unique_ptr still owns it; release then passes it to the
        // shape.
        styleCurveOnGraph(graph, branch->get());
        shape->addElement(branch->release());
    }
    // The pieces are already mapped to figure units, so the shape goes in through addElement, not
    // through addPlaneElement as the ellipse does.
    graph->addElement(shape);
    return shape;
}

MBezierFigure* MHyperbola::branchCurveFromY(double p1, double p2, double p3, int left, int limit)
{
    auto* figure = new MBezierFigure(CString(""));
    // Any y has one point on each side of a horizontal hyperbola, so y plus the side fixes the
    // point, even at the vertex where the tangent is vertical.
    auto at = [&](double y) {
        double first = 0, second = 0;
        xValuesAt(y, first, second);
        return MPoint(branchRoot(first, second, left), y);
    };
    MPoint s = at(p3), m = at(p2), t = at(p1);
    // The left branch runs from bottom to top and the right one from top to bottom. The swap
    // precedes the tangents so that each tangent belongs to its own end.
    if (!left)
        s.swap(t);
    const MVector ts = tangentAt(s), tm = tangentAt(m), tt = tangentAt(t);
    // Both halves use the same vertex tangent, so they join smoothly there. The starting depth
    // must be positive, because doubling zero would never reach the limit.
    fitBranchFromY(s, ts, tm, m, figure, 2, limit, left);
    fitBranchFromY(m, tm, tt, t, figure, 2, limit, left);
    return figure;
}

MBezierFigure* MHyperbola::branchCurveFromX(double p1, double p2, double p3, int upper, int limit)
{
    auto* figure = new MBezierFigure(CString(""));
    auto at = [&](double x) {
        double first = 0, second = 0;
        yValuesAt(x, first, second);
        // branchRoot expects a flag for the smaller root, while upper asks for the larger one,
        // hence the negation.
        return MPoint(x, branchRoot(first, second, !upper));
    };
    MPoint s = at(p1), m = at(p2), t = at(p3);
    // The upper branch runs from left to right, the lower one from right to left.
    if (!upper)
        s.swap(t);
    const MVector ts = tangentAt(s), tm = tangentAt(m), tt = tangentAt(t);
    fitBranchFromX(s, ts, tm, m, figure, 2, limit, upper);
    fitBranchFromX(m, tm, tt, t, figure, 2, limit, upper);
    return figure;
}

void MHyperbola::fitBranchFromY(const MPoint& start, const MVector& startTangent, const MVector& endTangent,
    const MPoint& end, MBezierFigure* figure, int depth, int limit, int side)
{
    // The interval is halved in y, not in arc length, and the middle is solved from the equation,
    // so it lies on the curve.
    const double ym = (start.y + end.y) * 0.5;
    double first = 0, second = 0;
    xValuesAt(ym, first, second);
    const MPoint middle(branchRoot(first, second, side), ym);
    if (depth < limit) {
        const MVector middleTangent = tangentAt(middle);
        // The first half is done before the second because pieces are appended in the order of
        // travel; both share the tangent at the middle.
        fitBranchFromY(start, startTangent, middleTangent, middle, figure, 2 * depth, limit, side);
        fitBranchFromY(middle, middleTangent, endTangent, end, figure, 2 * depth, limit, side);
        return;
    }
    appendPiece(start, startTangent, middle, endTangent, end, figure);
}

void MHyperbola::fitBranchFromX(const MPoint& start, const MVector& startTangent, const MVector& endTangent,
    const MPoint& end, MBezierFigure* figure, int depth, int limit, int side)
{
    const double xm = (start.x + end.x) * 0.5;
    double first = 0, second = 0;
    yValuesAt(xm, first, second);
    // side is 1 for the upper branch, so it is negated to pick the larger root, as in
    // branchCurveFromX.
    const MPoint middle(xm, branchRoot(first, second, !side));
    if (depth < limit) {
        const MVector middleTangent = tangentAt(middle);
        fitBranchFromX(start, startTangent, middleTangent, middle, figure, 2 * depth, limit, side);
        fitBranchFromX(middle, middleTangent, endTangent, end, figure, 2 * depth, limit, side);
        return;
    }
    appendPiece(start, startTangent, middle, endTangent, end, figure);
}

void MHyperbola::appendPiece(const MPoint& start, const MVector& startTangent, const MPoint& middle,
    const MVector& endTangent, const MPoint& end, MBezierFigure* figure) const
{
    // The tangent formula gives a direction whose sense depends on the signs of A and C (an
    // equation multiplied by −1 is the same curve); turn both along the direction of travel.
    const MVector chord(start, end);
    auto along = [&](const MVector& t) {
        // A negative dot product means the tangent points backwards: (0, −24) on an upward chord
        // becomes (0, 24).
        return t.x * chord.x + t.y * chord.y < 0 ? MVector(-t.x, -t.y) : t;
    };
    // A piece that cannot be fitted (a degenerate tangent) falls back to its chord.
    MPoint s = start, c1(start.x + chord.x / 3, start.y + chord.y / 3),
           c2(start.x + 2 * chord.x / 3, start.y + 2 * chord.y / 3), e = end;
    fitCubicBezierTangents(start, along(startTangent), middle, along(endTangent), end, s, c1, c2, e, 0.5);
    // Only the first piece supplies its start point; later ones continue from the previous end, so
    // they must arrive in sequence.
    if (figure->pieceCount() != 0)
        figure->continueCurve(c1, c2, e);
    else
        figure->addCurve(s, c1, c2, e);
}
