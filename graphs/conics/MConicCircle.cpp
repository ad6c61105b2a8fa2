/*
 * Derives the radius, centre, standard form and drawing of a circle from its coefficients.
 * radiusSquared is the base of the chain: isValid judges it, radius takes its square root, and
 * standardForm uses it as the right-hand side. Symbolic results are kept behind flags, which
 * loading clears. Drawing and fitting first ask isValid, then work with the evaluated doubles.
 */
#include "graphs/conics/MConicCircle.h"

#include "core/model/CArchive.h"
#include "graphs/MGeometryGraph.h"
#include "math/objects/MBinaryRelation.h"

#include <cmath>

ZV_IMPLEMENT_SERIAL(MConicCircle, "MConicSection", 1)

MConicCircle::MConicCircle()
{
    resetCoefficients();
}

MConicCircle::~MConicCircle() = default;

void MConicCircle::Serialize(CArchive& ar)
{
    // The flags drop before the base reads new coefficients; otherwise the old radius and centre
    // would be returned for the loaded circle.
    if (!ar.IsStoring())
        m_radiusCached = m_radiusSquaredCached = m_centreCached = 0;
    MConicSection::Serialize(ar);
    serializeClassSchema(ar);
}

MExpression MConicCircle::radiusSquared()
{
    if (!m_radiusSquaredCached) {
        // ((D·D + E·E) − (4·A)·F) / ((4·A)·A)
        MExpression dd, ee, sum, fourA, fourAF, numerator, denominator, q;
        // The middle argument of each make call receives the result. For x² + y² − 6x + 4y − 3 = 0
        // the quotient is (36 + 16 + 12) / 4 = 16.
        MExpression::makeProduct(D, dd, D);
        MExpression::makeProduct(E, ee, E);
        MExpression::makeSum(dd, sum, ee);
        MExpression::makeProduct(MExpression::four(), fourA, A);
        MExpression::makeProduct(fourA, fourAF, F);
        sum.difference(numerator, fourAF);
        MExpression::makeProduct(fourA, denominator, A);
        MExpression::makeQuotient(numerator, q, denominator);
        m_radiusSquared = normalised(q);
        m_radiusSquaredCached = 1;
    }
    return m_radiusSquared;
}

MExpression MConicCircle::radius()
{
    if (!m_radiusCached) {
        m_radius = squareRoot(radiusSquared());
        m_radiusCached = 1;
    }
    return m_radius;
}

MOrderedPair MConicCircle::centre()
{
    if (m_centreCached)
        return m_centre;
    // The (0, 0) of an invalid circle is returned without being cached.
    if (!isValid())
        return MOrderedPair(MExpression::zero(), MExpression::zero());
    MExpression twoA, negD, negE, h, k;
    MExpression::makeProduct(MExpression::two(), twoA, A);
    MExpression::makeNegation(D, negD);
    MExpression::makeNegation(E, negE);
    MExpression::makeQuotient(negD, h, twoA);
    MExpression::makeQuotient(negE, k, twoA);
    m_centre = MOrderedPair(normalised(h), normalised(k));
    m_centreCached = 1;
    return m_centre;
}

bool MConicCircle::isValid()
{
    // A must be known to be non-zero before radiusSquared divides by 4·A·A. The test below then
    // refuses a zero or imaginary radius.
    if (MExpression::isNotEqual(A, C) || isZero(A) || !coefficientsHaveValues())
        return false;
    double r2 = 0;
    return radiusSquared().evaluate(r2, 0, 0) && std::isfinite(r2) && r2 > 0;
}

bool MConicCircle::fitsWindow(int n)
{
    const MOrderedPair c = centre();
    const double h = valueOf(c.x), k = valueOf(c.y);
    // One unit of room is added: centre (3, −2) with radius 4 needs x up to 8 and y down to −7, so
    // n = 8 fits and n = 7 does not.
    const double m = valueOf(radius()) + 1;
    return h - m >= -n && h + m <= n && k - m >= -n && k + m <= n;
}

CString MConicCircle::typeName()
{
    return CString("Circle");
}

MEquation MConicCircle::standardForm()
{
    if (!isValid())
        return MEquation(MExpression::zero(), MExpression::zero());
    const MOrderedPair c = centre();
    MExpression left;
    MExpression::makeSum(shiftedSquare("x", c.x), left, shiftedSquare("y", c.y));
    return MEquation(left, radiusSquared());
}

MExpression MConicCircle::eccentricity()
{
    return MExpression::zero();
}

MGeometryElement* MConicCircle::drawOnGraph(MGeometryGraph* graph)
{
    if (!graph || !isValid())
        return nullptr;
    const MOrderedPair c = centre();
    const double r = valueOf(radius());
    return addEllipseInside(graph, valueOf(c.x), valueOf(c.y), r, r);
}

MGeometryGraph* MConicCircle::makeFittedGraph(double size)
{
    if (!isValid())
        return nullptr;
    const MOrderedPair c = centre();
    const double h = valueOf(c.x), k = valueOf(c.y), m = valueOf(radius()) + 1;
    return makeGraphAround(h - m, h + m, k - m, k + m, size);
}
