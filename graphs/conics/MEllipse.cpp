/*
 * Turns the coefficients of an ellipse into semi-axes, centre, focal distance, standard form and a
 * drawing. The squared semi-axes are the normalised ratios of the base class, and the lengths,
 * orientation and focal distance build on them. Each symbolic result is cached in m_axes until the
 * next load. isValid itself fills the squared x semi-axis, while the public geometry and graph
 * methods evaluate the expressions only when they need doubles.
 */
#include "graphs/conics/MEllipse.h"

#include "core/model/CArchive.h"
#include "graphs/MGeometryGraph.h"
#include "math/objects/MBinaryRelation.h"
#include "math/tree/ExpressionUtils.h"

#include <cmath>

ZV_IMPLEMENT_SERIAL(MEllipse, "MConicSection", 1)

MEllipse::MEllipse()
{
    resetCoefficients();
}

MEllipse::~MEllipse() = default;

void MEllipse::Serialize(CArchive& ar)
{
    // Cleared before the coefficients are read, so no semi-axis or centre of the earlier ellipse
    // survives the load.
    if (!ar.IsStoring())
        m_axes.clear();
    MConicSection::Serialize(ar);
    serializeClassSchema(ar);
}

MExpression MEllipse::xSemiAxisSquared()
{
    if (!m_axes.xSemiAxisSquaredCached) {
        m_axes.xSemiAxisSquared = normalised(xSemiAxisRatio());
        m_axes.xSemiAxisSquaredCached = 1;
    }
    return m_axes.xSemiAxisSquared;
}

MExpression MEllipse::ySemiAxisSquared()
{
    if (!m_axes.ySemiAxisSquaredCached) {
        m_axes.ySemiAxisSquared = normalised(ySemiAxisRatio());
        m_axes.ySemiAxisSquaredCached = 1;
    }
    return m_axes.ySemiAxisSquared;
}

MExpression MEllipse::xSemiAxis()
{
    if (!m_axes.xSemiAxisCached) {
        m_axes.xSemiAxis = squareRoot(xSemiAxisSquared());
        m_axes.xSemiAxisCached = 1;
    }
    return m_axes.xSemiAxis;
}

MExpression MEllipse::ySemiAxis()
{
    if (!m_axes.ySemiAxisCached) {
        m_axes.ySemiAxis = squareRoot(ySemiAxisSquared());
        m_axes.ySemiAxisCached = 1;
    }
    return m_axes.ySemiAxis;
}

bool MEllipse::isMajorAxisHorizontal()
{
    // Equal semi-axes count as not horizontal. The choice makes no difference then, since the
    // focal gap is zero and both lengths agree.
    return valueOf(xSemiAxisSquared()) > valueOf(ySemiAxisSquared());
}

MExpression MEllipse::focalDistance()
{
    if (!m_axes.focalDistanceCached) {
        MExpression gap;
        // The smaller square is taken from the larger, which keeps the radicand from going
        // negative: squares 9 and 4 give √5.
        if (isMajorAxisHorizontal())
            xSemiAxisSquared().difference(gap, ySemiAxisSquared());
        else
            ySemiAxisSquared().difference(gap, xSemiAxisSquared());
        m_axes.focalDistance = squareRoot(normalised(gap));
        m_axes.focalDistanceCached = 1;
    }
    return m_axes.focalDistance;
}

MOrderedPair MEllipse::centre()
{
    if (m_axes.centreCached)
        return m_axes.centre;
    // An invalid conic gets a placeholder (0, 0) that is not cached; this test also keeps
    // axisCentre from dividing by zero.
    if (!isValid())
        return MOrderedPair(MExpression::zero(), MExpression::zero());
    axisCentre(m_axes.centre.x, m_axes.centre.y);
    m_axes.centreCached = 1;
    return m_axes.centre;
}

bool MEllipse::isValid()
{
    // The zero tests come first because xSemiAxisSquared divides by 4·A·A·C. The positive test
    // below refuses a single point (0) and an empty curve, such as x² + y² + 1 = 0 with −1.
    if (isZero(A) || isZero(C) || !coefficientsHaveValues() || !haveSameSign(A, C))
        return false;
    double a2 = 0;
    // The y semi-axis follows from the same G; with A and C of one sign both are positive together.
    return xSemiAxisSquared().evaluate(a2, 0, 0) && std::isfinite(a2) && a2 > 0;
}

bool MEllipse::fitsWindow(int n)
{
    const MOrderedPair c = centre();
    const double h = valueOf(c.x), k = valueOf(c.y);
    // Centre (1, −2) with semi-axes 3 and 2 needs x from −3 to 5 and y from −5 to 1 including the
    // unit of room, so n = 5 is the smallest that fits.
    const double m = valueOf(xSemiAxis()) + 1, q = valueOf(ySemiAxis()) + 1;
    return h - m >= -n && h + m <= n && k - q >= -n && k + q <= n;
}

CString MEllipse::typeName()
{
    return CString("Ellipse");
}

MEquation MEllipse::standardForm()
{
    if (!isValid())
        return MEquation(MExpression::zero(), MExpression::zero());
    const MOrderedPair c = centre();
    MExpression left;
    // A squared semi-axis of 1 leaves its term undivided, so no denominator of 1 appears in the
    // equation.
    MExpression::makeSum(dividedUnlessOne(shiftedSquare("x", c.x), xSemiAxisSquared()), left,
        dividedUnlessOne(shiftedSquare("y", c.y), ySemiAxisSquared()));
    return MEquation(left, MExpression::one());
}

MExpression MEllipse::eccentricity()
{
    // −1 marks an invalid ellipse; a real eccentricity lies from 0 up to but not including 1.
    // Semi-axes 3 and 2 give √5 / 3.
    if (!isValid()) {
        MExpression minusOne;
        MExpression::makeNegation(MExpression::one(), minusOne);
        return minusOne;
    }
    MExpression q;
    MExpression::makeQuotient(focalDistance(), q, isMajorAxisHorizontal() ? xSemiAxis() : ySemiAxis());
    return normalised(q);
}

MGeometryElement* MEllipse::drawOnGraph(MGeometryGraph* graph)
{
    if (!graph || !isValid())
        return nullptr;
    const MOrderedPair c = centre();
    const double h = valueOf(c.x), k = valueOf(c.y), a = valueOf(xSemiAxis()), b = valueOf(ySemiAxis());
    return addEllipseInside(graph, h, k, a, b);
}

MGeometryGraph* MEllipse::makeFittedGraph(double size)
{
    if (!isValid())
        return nullptr;
    const MOrderedPair c = centre();
    const double h = valueOf(c.x), k = valueOf(c.y);
    // The unit added on each side leaves room between the curve and the window edge before the
    // bounds are rounded outwards.
    const double m = valueOf(xSemiAxis()) + 1, q = valueOf(ySemiAxis()) + 1;
    return makeGraphAround(h - m, h + m, k - q, k + q, size);
}
