/*
 * Holds the coefficient record and the steps shared by axis-parallel conics: storing, exact
 * symbolic algebra, evaluation to doubles, and building a plane with the curve on it. The
 * semi-axis ratios and the centre come from completing the squares; the derived kinds normalise,
 * cache and interpret them. Graph creation runs from makeGraphAround or makeSquareGraph through
 * makeGraph to the virtual drawOnGraph, and a curve that is not drawn discards the plane. The
 * divisions need non-zero A and C, which the kinds establish in isValid.
 */
#include "graphs/conics/MConicSection.h"

#include "core/model/ArchiveChecks.h"
#include "core/model/CArchive.h"
#include "core/util/GeometryUtils.h"
#include "core/util/NumericUtils.h"
#include "core/drawing/MPoint.h"
#include "figures/MBezierFigure.h"
#include "figures/MSimpleEllipse.h"
#include "graphs/MGeometryGraph.h"

#include <cmath>
#include <memory>

namespace {

constexpr qint32 kConicBaseSchema = 2;
constexpr qint32 kConicClassSchema = 1;
// Beyond this a fitted window would only show a speck of the curve, and the integer window
// arithmetic would near the int range.
constexpr double kConicWindowLimit = 1.0e6;

} // namespace

MConicSection::MConicSection() = default;

MConicSection::~MConicSection() = default;

void MConicSection::resetCoefficients()
{
    for (MExpression* e : { &A, &D, &C, &E, &F, &sixth })
        *e = MExpression::zero();
}

void MConicSection::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kConicBaseSchema << A << D << C << E << F << sixth;
        return;
    }
    const qint32 schema = readSchema(ar, kConicBaseSchema);
    // Read whole before anything is replaced, so a record cut short leaves the conic as it was.
    MExpression read[6];
    const int count = schema >= 2 ? 6 : 5;
    // The stored order is A, D, C, E, F, not alphabetical, and must stay the same as in the
    // writing branch above.
    for (int i = 0; i < count; ++i)
        ar >> read[i];
    A = read[0];
    D = read[1];
    C = read[2];
    E = read[3];
    F = read[4];
    // A schema 1 record ends after F, so sixth is set to zero rather than keeping a value from
    // before the load.
    sixth = count == 6 ? read[5] : MExpression::zero();
}

void MConicSection::serializeClassSchema(CArchive& ar)
{
    if (ar.IsStoring())
        ar << kConicClassSchema;
    else
        readSchema(ar, kConicClassSchema);
}

void MConicSection::signature(int& first, int& second, int& third)
{
    // Each of the first two integers packs a squared and a linear coefficient: A = 1, D = −6 gives
    // 100000 − 600 = 99400. Different conics can share a signature, since A = 0, D = 1000 equals A
    // = 1, D = 0.
    const double a = valueOf(A), d = valueOf(D), c = valueOf(C), e = valueOf(E), f = valueOf(F);
    first = roundToInt(d * 100 + a * 100000);
    second = roundToInt(e * 100 + c * 100000);
    third = roundToInt(f * 1000);
}

MGeometryGraph* MConicSection::makeSquareGraph(int n, double size)
{
    return makeGraph(-n, n, -n, n, size, size, 1, 1, 1, 1);
}

MGeometryGraph* MConicSection::makeGraph(int xmin, int xmax, int ymin, int ymax, double height, double width,
    int showAxisLabels, int showGrid, int equalScale, int showTickLabels)
{
    // An empty window or size cannot map the curve to the figure: nothing would be drawn in
    // its place but a curve left in plane units.
    if (xmin >= xmax || ymin >= ymax || !(height > 0) || !(width > 0) || !std::isfinite(height)
        || !std::isfinite(width))
        return nullptr;
    // The plane stays in the unique_ptr until the curve is on it, so a refusal by drawOnGraph
    // frees it; release then hands it to the caller.
    auto graph = std::make_unique<MGeometryGraph>(
        xmin, xmax, ymin, ymax, height, width, showAxisLabels, showGrid, equalScale, showTickLabels, CString(""), 1, 1, 0);
    if (!drawOnGraph(graph.get()))
        return nullptr;
    return graph.release();
}

bool MConicSection::coefficientsHaveValues() const
{
    // valueOf would turn a missing value into 0 silently; here it must be told apart, so evaluate
    // is asked directly. sixth is not checked because no derived value uses it.
    for (const MExpression* e : { &A, &D, &C, &E, &F }) {
        double v = 0;
        if (!e->evaluate(v, 0, 0) || !std::isfinite(v))
            return false;
    }
    return true;
}

MGeometryGraph* MConicSection::makeGraphAround(double x0, double x1, double y0, double y1, double size)
{
    // The ends are checked as doubles, before the conversion to int. Rounding goes outwards, so
    // −2.5..8.2 becomes −3..9 and no part of the requested window is lost.
    for (double v : { x0, x1, y0, y1 })
        if (!std::isfinite(v) || std::fabs(v) > kConicWindowLimit)
            return nullptr;
    int xmin = floorToInt(x0), xmax = ceilToInt(x1), ymin = floorToInt(y0), ymax = ceilToInt(y1);
    balanceGraphRanges(xmin, xmax, ymin, ymax);
    return makeGraph(xmin, xmax, ymin, ymax, size, size, 1, 1, 1, 1);
}

MGeometryElement* MConicSection::addEllipseInside(MGeometryGraph* graph, double h, double k, double a, double b)
{
    int xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    graph->getWindow(xmin, xmax, ymin, ymax);
    // Written as a negated conjunction so that a NaN in any operand also refuses the ellipse.
    if (!(h - a >= xmin && h + a <= xmax && k - b >= ymin && k + b <= ymax))
        return nullptr;
    // The ellipse takes full axes, not semi-axes, with the extent along y before the one along x.
    auto* ellipse = new MSimpleEllipse(MPoint(h, k), 2 * b, 2 * a, CString(""));
    ellipse->style.setColor(0xFF0000, 255).setWidth(20);
    return graph->addPlaneElement(new MShape(ellipse, CString("")));
}

void MConicSection::styleCurveOnGraph(MGeometryGraph* graph, MBezierFigure* figure)
{
    graph->mapElementToFigure(figure);
    figure->addArrows(1.0);
    // The style is set on the figure after the arrow heads are added, and propagateStyle comes
    // last so that it passes on the final colour and width.
    figure->style.setColor(0xFF0000, 255).setWidth(20);
    figure->propagateStyle();
}

MExpression MConicSection::semiAxisNumerator() const
{
    // Completing the squares gives A(x − h)² + C(y − k)² = G / (4AC). For 4x² + 9y² − 8x + 36y + 4
    // = 0, G = 576 + 5184 − 576 = 5184.
    MExpression dd, ddc, ae, aee, fourA, fourAC, fourACF, sum, g;
    MExpression::makeProduct(D, dd, D);
    MExpression::makeProduct(dd, ddc, C);
    MExpression::makeProduct(A, ae, E);
    MExpression::makeProduct(ae, aee, E);
    MExpression::makeProduct(MExpression::four(), fourA, A);
    MExpression::makeProduct(fourA, fourAC, C);
    MExpression::makeProduct(fourAC, fourACF, F);
    MExpression::makeSum(ddc, sum, aee);
    sum.difference(g, fourACF);
    return g;
}

MExpression MConicSection::xSemiAxisRatio() const
{
    // Dividing G / (4AC) by A leaves the number under (x − h)². In the example above it is 5184 /
    // 576 = 9; the sign is kept, and a hyperbola relies on it.
    MExpression fourA, fourAA, denominator, q;
    MExpression::makeProduct(MExpression::four(), fourA, A);
    MExpression::makeProduct(fourA, fourAA, A);
    MExpression::makeProduct(fourAA, denominator, C);
    MExpression::makeQuotient(semiAxisNumerator(), q, denominator);
    return q;
}

MExpression MConicSection::ySemiAxisRatio() const
{
    // The same division by C gives the number under (y − k)², here 5184 / 1296 = 4.
    MExpression fourA, fourAC, denominator, q;
    MExpression::makeProduct(MExpression::four(), fourA, A);
    MExpression::makeProduct(fourA, fourAC, C);
    MExpression::makeProduct(fourAC, denominator, C);
    MExpression::makeQuotient(semiAxisNumerator(), q, denominator);
    return q;
}

void MConicSection::axisCentre(MExpression& h, MExpression& k) const
{
    // h and k may be a caller's cached fields, so they are written even if A or C is zero; callers
    // check isValid first. The example gives 8 / 8 = 1 and −36 / 18 = −2.
    MExpression twoA, twoC, negD, negE;
    MExpression::makeProduct(MExpression::two(), twoA, A);
    MExpression::makeProduct(MExpression::two(), twoC, C);
    MExpression::makeNegation(D, negD);
    MExpression::makeNegation(E, negE);
    MExpression::makeQuotient(negD, h, twoA);
    MExpression::makeQuotient(negE, k, twoC);
    h = normalised(h);
    k = normalised(k);
}

MExpression MConicSection::squareRoot(const MExpression& radicand)
{
    MExpression root;
    MExpression::makeRoot(root, MExpression::two(), radicand);
    return normalised(root);
}

MExpression MConicSection::normalised(MExpression e, int mode)
{
    e.transform(mode, nullptr);
    return e;
}

double MConicSection::valueOf(const MExpression& e)
{
    double v = 0;
    // A result of 0 can mean zero or no finite value, so code that must know the difference checks
    // isValid or evaluate beforehand.
    if (!e.evaluate(v, 0, 0) || !std::isfinite(v))
        return 0;
    return v;
}

bool MConicSection::isZero(const MExpression& e)
{
    return MExpression::isEqual(e, MExpression::zero());
}

MExpression MConicSection::shiftedSquare(const char* variable, const MExpression& centre)
{
    MExpression shift, base, square;
    MExpression::makeNegation(centre, shift);
    // Normalising resolves the double negation of a negative centre, so −2 yields a shift of 2 and
    // the base y + 2. It also lets the zero test below recognise a vanished shift.
    shift = normalised(shift);
    const MExpression v(variable);
    if (isZero(shift))
        base = v;
    else
        MExpression::makeSum(v, base, shift);
    MExpression::makePower(base, square, MExpression::two());
    return square;
}

MExpression MConicSection::dividedUnlessOne(const MExpression& term, const MExpression& divisor)
{
    if (MExpression::isEqual(divisor, MExpression::one()))
        return term;
    MExpression q;
    MExpression::makeQuotient(term, q, divisor);
    return q;
}
