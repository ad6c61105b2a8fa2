/*
 * Derives a parabola's direction, vertex, standard form, fitting window and drawn curve from the
 * coefficients of its equation. isVertical decides which variable is squared, and the same
 * formulas then run with x and y swapped. Validity is the shared precondition: the divisions by D
 * or E need isValid first, and yAt, xAt and openingFactor leave that test to their callers.
 * drawOnGraph brings the vertex, the opening direction and the roots at a window edge together
 * into one cubic piece.
 */
#include "graphs/conics/MParabola.h"

#include "core/model/CArchive.h"
#include "core/drawing/MPoint.h"
#include "core/util/NumericUtils.h"
#include "figures/BezierFitting.h"
#include "figures/MBezierFigure.h"
#include "graphs/MGeometryGraph.h"
#include "math/objects/MBinaryRelation.h"
#include "math/objects/MOrderedPair.h"

#include <algorithm>
#include <cmath>

ZV_IMPLEMENT_SERIAL(MParabola, "MConicSection", 1)

MParabola::MParabola()
{
    resetCoefficients();
}

MParabola::~MParabola() = default;

void MParabola::Serialize(CArchive& ar)
{
    MConicSection::Serialize(ar);
    serializeClassSchema(ar);
}

bool MParabola::isVertical() const
{
    // False does not by itself mean horizontal: it is also the answer when neither or both
    // variables are squared.
    return isZero(C) && !isZero(A);
}

bool MParabola::isValid()
{
    // Exactly one squared term, and the linear term of the other variable: without it the
    // equation is a pair of parallel lines (or nothing), and with both squares it is no parabola.
    if (!coefficientsHaveValues())
        return false;
    if (isVertical())
        return !isZero(E);
    return isZero(A) && !isZero(C) && !isZero(D);
}

// Solved for y, the x² term has the factor −A / E, whose sign gives the direction. For x² − y = 0
// it is −1 / −1 = 1, so the curve opens up. False means opening down only for a valid vertical
// parabola; it also covers a horizontal one and a factor that cannot be evaluated.
bool MParabola::opensUp() const
{
    if (isZero(A) || isZero(E))
        return false;
    MExpression negA, q;
    MExpression::makeNegation(A, negA);
    MExpression::makeQuotient(negA, q, E);
    double v = 0;
    return q.evaluate(v, 0, 0) && v > 0;
}

bool MParabola::opensRight() const
{
    if (isZero(C) || isZero(D))
        return false;
    MExpression negC, q;
    MExpression::makeNegation(C, negC);
    MExpression::makeQuotient(negC, q, D);
    double v = 0;
    return q.evaluate(v, 0, 0) && v > 0;
}

double MParabola::yAt(double x) const
{
    return (valueOf(A) * x * x + valueOf(D) * x + valueOf(F)) / -valueOf(E);
}

double MParabola::xAt(double y) const
{
    return (valueOf(C) * y * y + valueOf(E) * y + valueOf(F)) / -valueOf(D);
}

// At a fixed y the equation is a quadratic in x with the constant term E y + F. For x² − y = 0 at
// y = 9 that is x² − 9 = 0, with the roots −3 and 3.
void MParabola::xValuesAt(double y, double& first, double& second)
{
    if (isValid())
        solveQuadratic(first, second, valueOf(A), valueOf(D), valueOf(E) * y + valueOf(F));
}

void MParabola::yValuesAt(double x, double& first, double& second)
{
    if (isValid())
        solveQuadratic(first, second, valueOf(C), valueOf(E), valueOf(D) * x + valueOf(F));
}

// Completes the square. For x² − 4x − y + 7 = 0 the axis is at 4 / 2 = 2 and the other coordinate
// is −7 / −1 + 16 / −4 = 3. An invalid parabola gives (0, 0), which looks like a real vertex at
// the origin, so callers test isValid first.
MOrderedPair MParabola::vertex()
{
    if (!isValid())
        return MOrderedPair(MExpression::zero(), MExpression::zero());
    // The squared variable's coordinate −L / (2·S); the other (−F) / L' + L² / ((4·L')·S).
    const bool vertical = isVertical();
    const MExpression& square = vertical ? A : C;
    const MExpression& linear = vertical ? D : E;
    const MExpression& other = vertical ? E : D;
    MExpression twoS, negL, axisCoordinate, negF, part1, ll, fourOther, denominator, part2, otherCoordinate;
    MExpression::makeProduct(MExpression::two(), twoS, square);
    MExpression::makeNegation(linear, negL);
    MExpression::makeQuotient(negL, axisCoordinate, twoS);
    MExpression::makeNegation(F, negF);
    MExpression::makeQuotient(negF, part1, other);
    MExpression::makeProduct(linear, ll, linear);
    MExpression::makeProduct(MExpression::four(), fourOther, other);
    MExpression::makeProduct(fourOther, denominator, square);
    MExpression::makeQuotient(ll, part2, denominator);
    MExpression::makeSum(part1, otherCoordinate, part2);
    if (vertical)
        return MOrderedPair(normalised(axisCoordinate), normalised(otherCoordinate));
    return MOrderedPair(normalised(otherCoordinate), normalised(axisCoordinate));
}

// This is p in y = p (x − h)² + k; it divides by E or D, so the parabola must be valid.
MExpression MParabola::openingFactor() const
{
    const bool vertical = isVertical();
    MExpression neg, q;
    MExpression::makeNegation(vertical ? A : C, neg);
    MExpression::makeQuotient(neg, q, vertical ? E : D);
    return normalised(q);
}

CString MParabola::typeName()
{
    return CString("Parabola");
}

MExpression MParabola::eccentricity()
{
    return MExpression::one();
}

MEquation MParabola::standardForm()
{
    if (!isValid())
        return MEquation(MExpression::zero(), MExpression::zero());
    const bool vertical = isVertical();
    const MOrderedPair v = vertex();
    const MExpression& inside = vertical ? v.x : v.y;
    const MExpression& outside = vertical ? v.y : v.x;
    const MExpression p = openingFactor();
    MExpression u;
    MExpression(vertical ? "x" : "y").difference(u, inside);
    u = normalised(u, 603);
    MExpression square, right;
    MExpression::makePower(u, square, MExpression::two());
    // A factor of 1 is left out, giving (x − 2)² and not 1 (x − 2)².
    if (MExpression::isNotEqual(p, MExpression::one()))
        MExpression::makeProduct(p, right, square);
    else
        right = square;
    if (isZero(inside)) {
        right = normalised(right, 603);
        right.pullOutCoefficients(false);
    }
    if (!isZero(outside)) {
        MExpression shifted;
        MExpression::makeSum(right, shifted, outside);
        right = shifted;
    }
    return MEquation(MExpression(vertical ? "y" : "x"), right);
}

// Two units either side of the vertex the curve has moved 2² × p = 4p along its axis, and the
// vertex and both those points must lie within −n to n. With the vertex (0, 3) and p = 2 that
// height is 11, so n = 10 is refused and n = 11 fits.
bool MParabola::fitsWindow(int n)
{
    if (!isValid())
        return false;
    const MOrderedPair v = vertex();
    const double h = valueOf(v.x), k = valueOf(v.y), p = valueOf(openingFactor());
    if (!(-n <= h && h <= n && -n <= k && k <= n))
        return false;
    if (isVertical()) {
        const double y = k + 4 * p;
        return h + 2 <= n && h - 2 >= -n && -n <= y && y <= n;
    }
    const double x = h + 4 * p;
    return k + 2 <= n && k - 2 >= -n && -n <= x && x <= n;
}

MGeometryGraph* MParabola::makeFittedGraph(double size)
{
    // An invalid parabola has no vertex to frame; yAt and xAt would divide by zero.
    if (!isValid())
        return nullptr;
    const MOrderedPair v = vertex();
    const double h = valueOf(v.x), k = valueOf(v.y);
    double xmin, xmax, ymin, ymax;
    if (isVertical()) {
        // The curve's height at the left edge sets the far limit, with one unit to spare. For y =
        // x² the window is −2 to 2 across and, as yAt(−2) = 4, −1 to 5 up.
        xmin = floorToInt(h - 2);
        xmax = ceilToInt(h + 2);
        if (opensUp()) {
            ymax = ceilToInt(yAt(xmin)) + 1;
            ymin = floorToInt(k - 1);
        } else {
            ymin = floorToInt(yAt(xmin)) - 1;
            ymax = ceilToInt(k + 1);
        }
    } else {
        ymin = floorToInt(k - 2);
        ymax = ceilToInt(k + 2);
        if (opensRight()) {
            xmax = ceilToInt(xAt(ymax)) + 1;
            xmin = floorToInt(h - 1);
        } else {
            xmin = floorToInt(xAt(ymax)) - 1;
            xmax = ceilToInt(h + 1);
        }
    }
    return makeGraphAround(xmin, xmax, ymin, ymax, size);
}

MGeometryElement* MParabola::drawOnGraph(MGeometryGraph* graph)
{
    if (!graph || !isValid())
        return nullptr;
    int xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    graph->getWindow(xmin, xmax, ymin, ymax);
    const MOrderedPair v = vertex();
    const double h = valueOf(v.x), k = valueOf(v.y);
    // With the vertex inside, the edge the curve opens towards lies level with it or beyond, so
    // the quadratic solved below has real roots.
    if (!(xmin <= h && h <= xmax && ymin <= k && k <= ymax))
        return nullptr;

    const bool vertical = isVertical();
    double t1 = 0, t2 = 0;
    if (vertical) {
        xValuesAt(opensUp() ? ymax : ymin, t1, t2);
        // Sorted first so that each clamp acts on its own end. For y = x² with ymax = 50 the roots
        // are near ±7.07, cut to ±5 in a window from −5 to 5.
        orderPair(t1, t2);
        t1 = std::max(t1, double(xmin));
        t2 = std::min(t2, double(xmax));
    } else {
        yValuesAt(opensRight() ? xmax : xmin, t1, t2);
        orderPair(t1, t2);
        t1 = std::max(t1, double(ymin));
        t2 = std::min(t2, double(ymax));
    }
    MPoint q[4];
    // The squared variable runs linearly with the curve parameter and the other is then quadratic
    // in it, so one cubic piece can carry the whole arc. The weights must agree with the 0.35 and
    // 0.65 passed to fitCubicBezier.
    const double ts[4] = { t1, 0.65 * t1 + 0.35 * t2, 0.35 * t1 + 0.65 * t2, t2 };
    for (int i = 0; i < 4; ++i)
        q[i] = vertical ? MPoint(ts[i], yAt(ts[i])) : MPoint(xAt(ts[i]), ts[i]);
    MPoint start = q[0], c1 = q[1], c2 = q[2], end = q[3];
    fitCubicBezier(q[0], q[1], q[2], q[3], start, c1, c2, end, 0.35, 0.65);

    auto* figure = new MBezierFigure(CString("Parabola"));
    figure->addCurve(start, c1, c2, end);
    styleCurveOnGraph(graph, figure);
    graph->addElement(figure);
    return figure;
}
