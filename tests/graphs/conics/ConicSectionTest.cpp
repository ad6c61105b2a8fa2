// Facts of the four conics against values worked out by hand, and the drawn curves against
// the implicit equation: every sampled point of what lands on the plane must lie on
// A x² + C y² + D x + E y + F = 0.

#include "core/drawing/MPoint.h"
#include "figures/MBezierFigure.h"
#include "figures/MShape.h"
#include "figures/MSimpleBezierFigure.h"
#include "figures/MSimpleEllipse.h"
#include "graphs/MGeometryGraph.h"
#include "graphs/conics/MConicCircle.h"
#include "graphs/conics/MEllipse.h"
#include "graphs/conics/MHyperbola.h"
#include "graphs/conics/MParabola.h"
#include "tests/graphs/conics/ConicTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

using conictest::Coefficients;
using conictest::input;
using conictest::sameEquation;
using conictest::setCoefficients;
using conictest::value;

namespace {

// Plane bounds in whole units, in the order the case tables list them: the x range first, then the
// y range.
struct Window
{
    int xmin, xmax, ymin, ymax;
};

Window windowOf(const MGeometryGraph& g)
{
    Window w {};
    g.getWindow(w.xmin, w.xmax, w.ymin, w.ymax);
    return w;
}

void expectWindow(const MGeometryGraph* g, const Window& expected)
{
    // A fatal assertion leaves only this helper, not the test that called it, so the caller goes
    // on after a null graph. The callers can do so because expectDrawnOnCurve, which they run
    // next, builds and checks a graph of its own.
    ASSERT_NE(g, nullptr);
    const Window w = windowOf(*g);
    EXPECT_EQ(w.xmin, expected.xmin);
    EXPECT_EQ(w.xmax, expected.xmax);
    EXPECT_EQ(w.ymin, expected.ymin);
    EXPECT_EQ(w.ymax, expected.ymax);
}

// The evaluated coefficients, for the independent checks.
struct Implicit
{
    // There is no b because the equation has no xy term: the axes of these conics stay parallel to
    // those of the plane.
    double a, c, d, e, f;

    explicit Implicit(const Coefficients& k)
        : a(value(MExpression(k.a)))
        , c(value(MExpression(k.c)))
        , d(value(MExpression(k.d)))
        , e(value(MExpression(k.e)))
        , f(value(MExpression(k.f)))
    {
    }
    // The residual over the gradient's length: about the distance from the curve.
    double distance(double x, double y) const
    {
        // For x² + y² - 9 = 0 and the point (3.1, 0) the residual is 0.61 and the gradient 6.2
        // long, which gives 0.098 for a true distance of 0.1. The estimate gets better the nearer
        // the point is, so it suits small tolerances. At the centre of a conic the gradient is
        // zero and the quotient has no meaning.
        const double r = a * x * x + c * y * y + d * x + e * y + f;
        return std::fabs(r) / std::hypot(2 * a * x + d, 2 * c * y + e);
    }
    // Completing the squares: centre and the right side over A and over C.
    double h() const { return -d / (2 * a); }
    double k() const { return -e / (2 * c); }
    // For the circle 1, 1, -4, 6, -12 the centre is (2, -3) and this gives 4 + 9 + 12 = 25, the
    // radius squared. Both A and C must be non-zero, so the parabola test uses distance() alone.
    double rhs() const { return a * h() * h() + c * k() * k() - f; }
};

// Plane points of the cubic pieces of a drawn curve, five per piece.
std::vector<MPoint> bezierSamples(const MBezierFigure& figure, double sx, double sy)
{
    std::vector<MPoint> out;
    const MSimpleBezierFigure* curve = figure.curve();
    if (!curve)
        return out;
    for (int j = 0; j < curve->pieceCount(); ++j) {
        // Neighbouring pieces share an anchor: piece j takes points 3j to 3j + 3, so n pieces need
        // 3n + 1 points. A shared anchor is sampled twice, once as the end of a piece and once as
        // the start of the next, which does no harm to the checks.
        const MPoint p0 = curve->pointAt(3 * j), p1 = curve->pointAt(3 * j + 1), p2 = curve->pointAt(3 * j + 2),
                     p3 = curve->pointAt(3 * j + 3);
        for (double t : { 0.0, 0.25, 0.5, 0.75, 1.0 }) {
            const double u = 1 - t;
            const double x = u * u * u * p0.x + 3 * u * u * t * p1.x + 3 * u * t * t * p2.x + t * t * t * p3.x;
            const double y = u * u * u * p0.y + 3 * u * u * t * p1.y + 3 * u * t * t * p2.y + t * t * t * p3.y;
            // Figure coordinates are counted from the plane's origin, so dividing by the scale is
            // enough and no window offset is added.
            out.emplace_back(x / sx, y / sy);
        }
    }
    return out;
}

// Every curve the conic put on the plane, sampled in plane units.
std::vector<MPoint> drawnSamples(const MGeometryGraph& g, const MGeometryElement& drawn)
{
    const Window w = windowOf(g);
    // Twips per plane unit, separately for each axis: a plane 1200 twips wide that shows -6 to 6
    // has 100 to the unit.
    const double sx = g.width / (w.xmax - w.xmin), sy = g.height / (w.ymax - w.ymin);
    std::vector<MPoint> out;
    // A std::function with a declared type, because the lambda calls itself by name for nested
    // shapes.
    std::function<void(const MGeometryElement&)> visit = [&](const MGeometryElement& e) {
        // The two curve types are tried before the general shape, so that a curve is sampled
        // itself and not searched for children. An element of another type adds no samples.
        if (auto* bezier = dynamic_cast<const MBezierFigure*>(&e)) {
            const auto s = bezierSamples(*bezier, sx, sy);
            out.insert(out.end(), s.begin(), s.end());
        } else if (auto* ellipse = dynamic_cast<const MSimpleEllipse*>(&e)) {
            const MPoint c = ellipse->centre();
            for (int i = 0; i < 24; ++i) {
                // Steps of 15 degrees round the full ellipse, from its centre and half its width
                // and height. A circle takes this path too, as its test expects an MSimpleEllipse.
                const double t = i * M_PI / 12;
                out.emplace_back((c.x + ellipse->width() / 2 * std::cos(t)) / sx,
                    (c.y + ellipse->height() / 2 * std::sin(t)) / sy);
            }
        } else if (auto* shape = dynamic_cast<const MShape*>(&e)) {
            for (int i = 0; MGeometryElement* child = shape->elementAt(i); ++i)
                visit(*child);
        }
    };
    visit(drawn);
    return out;
}

const MGeometryElement* lastElement(const MShape& shape)
{
    // Stays null for a shape without elements. The walk relies on elementAt giving null past the
    // last index. Callers take the last element to be the conic, so anything a graph added after
    // its curve would be tested in its place.
    const MGeometryElement* last = nullptr;
    for (int i = 0; const MGeometryElement* e = shape.elementAt(i); ++i)
        last = e;
    return last;
}

// Draws the conic on its fitted plane and checks every sample against the equation.
void expectDrawnOnCurve(MConicSection& conic, const Coefficients& k, double tolerance)
{
    std::unique_ptr<MGeometryGraph> g(conic.makeFittedGraph(2880));
    ASSERT_NE(g, nullptr);
    const MGeometryElement* drawn = lastElement(*g);
    ASSERT_NE(drawn, nullptr);
    const auto samples = drawnSamples(*g, *drawn);
    // Five samples are what a single cubic piece yields, as the parabola's arc does. Without this
    // check an empty list would let the loop below pass with nothing tested.
    ASSERT_GE(samples.size(), 5u);
    const Implicit eq(k);
    const Window w = windowOf(*g);
    for (const MPoint& p : samples) {
        EXPECT_LT(eq.distance(p.x, p.y), tolerance) << "(" << p.x << ", " << p.y << ")";
        // The curves may end exactly on a window edge, where the division back to plane units can
        // land a rounding error outside; the slack takes that up.
        EXPECT_GE(p.x, w.xmin - 1e-9);
        EXPECT_LE(p.x, w.xmax + 1e-9);
        EXPECT_GE(p.y, w.ymin - 1e-9);
        EXPECT_LE(p.y, w.ymax + 1e-9);
    }
}

} // namespace

TEST(ConicCircle, FactsFormsWindowsAndDrawing)
{
    struct Case
    {
        Coefficients k;
        double h, kk, r;
        const char* form;
        // Half sizes of square windows about the origin. The figures leave one unit beyond the
        // farthest reach of the curve: the first circle goes down to y = -8, so 9 fits and 8 does
        // not, and the third goes up to 1 + √2 ≈ 2.41, so 3 is still too small.
        int fitsAt, failsAt;
        // The circle's extent with one unit added and then rounded outwards. For centre (0, 1) and
        // radius √2, y runs from -0.41 to 2.41, with the margin from -1.41 to 3.41, and so the
        // window from -2 to 4.
        Window fitted;
    };
    const Case cases[] = {
        { { "1", "1", "-4", "6", "-12" }, 2, -3, 5, "(x - 2)^2 + (y + 3)^2 = 25", 9, 8, { -4, 8, -9, 3 } },
        { { "1", "1", "0", "0", "-9" }, 0, 0, 3, "x^2 + y^2 = 9", 4, 3, { -4, 4, -4, 4 } },
        { { "1", "1", "0", "-2", "-1" }, 0, 1, std::sqrt(2.0), "x^2 + (y - 1)^2 = 2", 4, 3, { -3, 3, -2, 4 } },
        { { "2", "2", "4", "0", "-16" }, -1, 0, 3, "(x + 1)^2 + y^2 = 9", 5, 4, { -5, 3, -4, 4 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        MConicCircle circle;
        setCoefficients(circle, c.k);
        ASSERT_TRUE(circle.isValid());
        EXPECT_EQ(circle.typeName(), CString("Circle"));
        EXPECT_NEAR(value(circle.centre().x), c.h, 1e-12);
        EXPECT_NEAR(value(circle.centre().y), c.kk, 1e-12);
        EXPECT_NEAR(value(circle.radius()), c.r, 1e-12);
        EXPECT_NEAR(value(circle.radiusSquared()), c.r * c.r, 1e-12);
        EXPECT_TRUE(sameEquation(circle.standardForm(), c.form)) << input(circle.standardForm());
        EXPECT_EQ(value(circle.eccentricity()), 0);
        EXPECT_TRUE(circle.fitsWindow(c.fitsAt));
        EXPECT_FALSE(circle.fitsWindow(c.failsAt));
        std::unique_ptr<MGeometryGraph> g(circle.makeFittedGraph(2880));
        expectWindow(g.get(), c.fitted);
        expectDrawnOnCurve(circle, c.k, 1e-9);
    }
    // Shift terms only where the centre is off the origin.
    MConicCircle origin;
    setCoefficients(origin, { "1", "1", "0", "0", "-9" });
    // Compares the exact text, so that a shift of zero left inside a square would show.
    EXPECT_EQ(input(origin.standardForm()), "((x) ^ 2) + ((y) ^ 2) = 9");
}

TEST(ConicCircle, DrawsOnlyInsideTheWindow)
{
    MConicCircle circle;
    setCoefficients(circle, { "1", "1", "0", "0", "-9" });
    // Touching the edges counts as inside; a window that cuts the circle draws nothing.
    std::unique_ptr<MGeometryGraph> touching(circle.makeSquareGraph(3, 1440));
    ASSERT_NE(touching, nullptr);
    EXPECT_EQ(circle.makeSquareGraph(2, 1440), nullptr);
    // The circle reaches x = -3, one unit past the left edge, while the other three sides have
    // ample room. One cut side must be enough to refuse it.
    MGeometryGraph cut(-2, 8, -8, 8, 1440, 1440, CString("P"));
    // The count is taken before the call to show that a refused conic leaves nothing behind on the
    // plane, not merely that it returns null.
    const unsigned before = cut.elementCount();
    EXPECT_EQ(circle.drawOnGraph(&cut), nullptr);
    EXPECT_EQ(cut.elementCount(), before);
    EXPECT_EQ(circle.drawOnGraph(nullptr), nullptr);

    // Drawn as one blue ellipse of diameter 2r, in figure twips.
    MGeometryGraph plane(-5, 5, -5, 5, 1000, 1000, CString("P"));
    auto* shape = dynamic_cast<MShape*>(circle.drawOnGraph(&plane));
    ASSERT_NE(shape, nullptr);
    auto* ellipse = dynamic_cast<MSimpleEllipse*>(shape->elementAt(0));
    ASSERT_NE(ellipse, nullptr);
    // The plane has 1000 twips for 10 units, so 100 to the unit, and the diameter of 6 units comes
    // to 600.
    EXPECT_NEAR(ellipse->width(), 600, 1e-9);
    EXPECT_NEAR(ellipse->height(), 600, 1e-9);
    // The ellipse's own style bits are passed back in, so the comparison pins only the other two
    // values.
    EXPECT_EQ(ellipse->style, MElementStyle(0xFF0000, 20, ellipse->style.styleBits));
    // The circle sets this flag, whereas the hyperbola and parabola tests expect it to stay 0
    // after drawing.
    EXPECT_EQ(plane.hasContent, 1);
}

TEST(ConicEllipse, FactsFormsWindowsAndDrawing)
{
    struct Case
    {
        Coefficients k;
        // a2 always belongs to x and b2 to y, whichever is longer. The third case has 4 and 25, so
        // its major axis is the vertical one.
        double h, kk, a2, b2;
        bool horizontal;
        const char* form;
        int fitsAt, failsAt;
        // More than the curve and a margin: the third ellipse covers x from -4 to 0 only, yet its
        // window runs from -8 to 4, twelve units like its height.
        Window fitted;
    };
    const Case cases[] = {
        { { "4", "9", "0", "0", "-36" }, 0, 0, 9, 4, true, "x^2/9 + y^2/4 = 1", 4, 3, { -4, 4, -4, 4 } },
        { { "1", "4", "-2", "16", "13" }, 1, -2, 4, 1, true, "(x - 1)^2/4 + (y + 2)^2 = 1", 4, 3, { -2, 4, -4, 1 } },
        { { "25", "4", "100", "-8", "4" }, -2, 1, 4, 25, false, "(x + 2)^2/4 + (y - 1)^2/25 = 1", 7, 6,
            { -8, 4, -5, 7 } },
        { { "-1", "-3", "0", "0", "12" }, 0, 0, 12, 4, true, "x^2/12 + y^2/4 = 1", 5, 4, { -5, 5, -5, 5 } },
        // A circle written as an ellipse: the major axis counts as vertical.
        { { "1", "1", "0", "0", "-4" }, 0, 0, 4, 4, false, "x^2/4 + y^2/4 = 1", 3, 2, { -3, 3, -3, 3 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        MEllipse ellipse;
        setCoefficients(ellipse, c.k);
        ASSERT_TRUE(ellipse.isValid());
        EXPECT_EQ(ellipse.typeName(), CString("Ellipse"));
        EXPECT_NEAR(value(ellipse.centre().x), c.h, 1e-12);
        EXPECT_NEAR(value(ellipse.centre().y), c.kk, 1e-12);
        EXPECT_NEAR(value(ellipse.xSemiAxisSquared()), c.a2, 1e-12);
        EXPECT_NEAR(value(ellipse.ySemiAxisSquared()), c.b2, 1e-12);
        EXPECT_EQ(ellipse.isMajorAxisHorizontal(), c.horizontal);
        EXPECT_TRUE(sameEquation(ellipse.standardForm(), c.form)) << input(ellipse.standardForm());

        // Textbook: a² = rhs / A, b² = rhs / C, c² = |a² − b²|, e = c / major semi-axis.
        const Implicit eq(c.k);
        // The signs of the coefficients cancel here. For -x² - 3y² + 12 = 0 the right side is -12,
        // and dividing by -1 and -3 gives 12 and 4, so an equation with both signs turned over
        // describes the same ellipse.
        const double a2 = eq.rhs() / eq.a, b2 = eq.rhs() / eq.c;
        EXPECT_NEAR(value(ellipse.xSemiAxis()), std::sqrt(a2), 1e-12);
        EXPECT_NEAR(value(ellipse.ySemiAxis()), std::sqrt(b2), 1e-12);
        EXPECT_NEAR(value(ellipse.focalDistance()), std::sqrt(std::fabs(a2 - b2)), 1e-12);
        // The larger square is the major one whatever its direction: 4 and 25 give √21 / 5, about
        // 0.917.
        EXPECT_NEAR(value(ellipse.eccentricity()), std::sqrt(std::fabs(a2 - b2)) / std::sqrt(std::max(a2, b2)), 1e-12);
        // Compares the table with the coefficients, not with the class, so that a slip in a
        // hand-worked centre is caught as well.
        EXPECT_NEAR(eq.h(), c.h, 1e-12);
        EXPECT_NEAR(eq.k(), c.kk, 1e-12);

        EXPECT_TRUE(ellipse.fitsWindow(c.fitsAt));
        EXPECT_FALSE(ellipse.fitsWindow(c.failsAt));
        std::unique_ptr<MGeometryGraph> g(ellipse.makeFittedGraph(2880));
        expectWindow(g.get(), c.fitted);
        expectDrawnOnCurve(ellipse, c.k, 1e-9);
    }
    MEllipse standard;
    setCoefficients(standard, { "4", "9", "0", "0", "-36" });
    EXPECT_EQ(input(standard.standardForm()), "(((x) ^ 2) / 9) + (((y) ^ 2) / 4) = 1");
    // Crossing the window edge: nothing.
    EXPECT_EQ(standard.makeGraph(-2, 4, -4, 4, 1440, 1440, 1, 1, 1, 1), nullptr);
}

TEST(ConicHyperbola, FactsFormsWindowsAndDrawingBothWays)
{
    struct Case
    {
        Coefficients k;
        bool horizontal;
        double h, kk, a2, b2;
        // The order matters: v1 lies on the positive side of the centre, to the right or above,
        // and v2 on the negative side.
        MPoint v1, v2;
        const char* form;
        int fitsAt, failsAt;
        // Each of these is a square about the hyperbola's centre: for (1, -2) it runs from -6 to 8
        // and from -9 to 5, seven units each way.
        Window fitted;
    };
    const Case cases[] = {
        { { "9", "-4", "0", "0", "-36" }, true, 0, 0, 4, 9, { 2, 0 }, { -2, 0 }, "x^2/4 - y^2/9 = 1", 6, 5,
            { -6, 6, -6, 6 } },
        { { "-1", "4", "0", "0", "-4" }, false, 0, 0, 4, 1, { 0, 1 }, { 0, -1 }, "y^2 - x^2/4 = 1", 5, 4,
            { -5, 5, -5, 5 } },
        { { "16", "-9", "-32", "-36", "-164" }, true, 1, -2, 9, 16, { 4, -2 }, { -2, -2 },
            "(x - 1)^2/9 - (y + 2)^2/16 = 1", 9, 8, { -6, 8, -9, 5 } },
        // The same curve as -4x² + 5y² - 8x - 10y - 19 = 0, written with the signs turned over.
        { { "4", "-5", "8", "10", "19" }, false, -1, 1, 5, 4, { -1, 3 }, { -1, -1 },
            "(y - 1)^2/4 - (x + 1)^2/5 = 1", 6, 5, { -7, 5, -5, 7 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        MHyperbola hyperbola;
        setCoefficients(hyperbola, c.k);
        ASSERT_TRUE(hyperbola.isValid());
        EXPECT_EQ(hyperbola.typeName(), CString("Hyperbola"));
        EXPECT_EQ(hyperbola.isHorizontal(), c.horizontal);
        EXPECT_NEAR(value(hyperbola.centre().x), c.h, 1e-12);
        EXPECT_NEAR(value(hyperbola.centre().y), c.kk, 1e-12);
        EXPECT_NEAR(value(hyperbola.xSemiAxisSquared()), c.a2, 1e-12);
        EXPECT_NEAR(value(hyperbola.ySemiAxisSquared()), c.b2, 1e-12);
        MOrderedPair v1, v2;
        hyperbola.vertices(v1, v2);
        EXPECT_NEAR(value(v1.x), c.v1.x, 1e-12);
        EXPECT_NEAR(value(v1.y), c.v1.y, 1e-12);
        EXPECT_NEAR(value(v2.x), c.v2.x, 1e-12);
        EXPECT_NEAR(value(v2.y), c.v2.y, 1e-12);
        EXPECT_TRUE(sameEquation(hyperbola.standardForm(), c.form)) << input(hyperbola.standardForm());

        // Textbook: c² = a² + b², e = c over the transverse semi-axis; the foci lie c from the
        // centre along the transverse axis, and each satisfies |d1 − d2| = 2 × transverse.
        const Implicit eq(c.k);
        // One of the two quotients is negative for a hyperbola, hence the absolute values: in the
        // first case 36 / 9 = 4 and 36 / -4 = -9. The sign tells which axis is the transverse one;
        // the table states it in its horizontal field.
        const double a2 = std::fabs(eq.rhs() / eq.a), b2 = std::fabs(eq.rhs() / eq.c);
        const double focal = std::sqrt(a2 + b2), transverse = std::sqrt(c.horizontal ? a2 : b2);
        EXPECT_NEAR(value(hyperbola.focalDistance()), focal, 1e-12);
        EXPECT_NEAR(value(hyperbola.eccentricity()), focal / transverse, 1e-12);
        const MPoint f1 = c.horizontal ? MPoint(c.h + focal, c.kk) : MPoint(c.h, c.kk + focal);
        const MPoint f2 = c.horizontal ? MPoint(c.h - focal, c.kk) : MPoint(c.h, c.kk - focal);
        // Checks the table's vertex against the foci computed here, without the class. In the
        // first case the foci lie at ±√13, about 3.606, so the distances from (2, 0) are 1.606 and
        // 5.606, and they differ by 4.
        EXPECT_NEAR(std::fabs(c.v1.distanceTo(f1) - c.v1.distanceTo(f2)), 2 * transverse, 1e-12);

        EXPECT_TRUE(hyperbola.fitsWindow(c.fitsAt));
        EXPECT_FALSE(hyperbola.fitsWindow(c.failsAt));
        std::unique_ptr<MGeometryGraph> g(hyperbola.makeFittedGraph(2880));
        expectWindow(g.get(), c.fitted);
        // Cubic pieces can only approximate a hyperbola, so the tolerance is much wider than the
        // 1e-9 used for the other conics.
        expectDrawnOnCurve(hyperbola, c.k, 2e-3);
    }
}

TEST(ConicHyperbola, BranchesRunEdgeToEdgeThroughTheVertices)
{
    MHyperbola hyperbola;
    setCoefficients(hyperbola, { "9", "-4", "0", "0", "-36" });
    int s1 = 0, s2 = 0, s3 = 0;
    hyperbola.signature(s1, s2, s3);
    EXPECT_EQ(s1, 40090);
    EXPECT_EQ(s2, 0);
    EXPECT_EQ(s3, 1);

    MGeometryGraph plane(-6, 6, -6, 6, 1200, 1200, CString("P"));
    auto* shape = dynamic_cast<MShape*>(hyperbola.drawOnGraph(&plane));
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(plane.hasContent, 0);
    // Null at index 2 means that there are no more than two branches; the loop below checks that
    // both are there.
    ASSERT_EQ(shape->elementAt(2), nullptr);
    // Where the branches meet the top and bottom edges: at y = ±6, x²/4 = 1 + 36/9 = 5, so x² =
    // 20. The plane has 100 twips to the unit.
    const double r20 = std::sqrt(20.0) * 100;
    struct Branch
    {
        MPoint start, end;
    };
    // The left branch runs from bottom to top and the right one from top to bottom. The ends are
    // compared in this order, so a reversed branch fails.
    const Branch expected[] = { { { -r20, -600 }, { -r20, 600 } }, { { r20, 600 }, { r20, -600 } } };
    for (int i = 0; i < 2; ++i) {
        auto* branch = dynamic_cast<MBezierFigure*>(shape->elementAt(i));
        ASSERT_NE(branch, nullptr);
        EXPECT_EQ(branch->pieceCount(), 32);
        const MSimpleBezierFigure* curve = branch->curve();
        // 32 pieces have 97 points, so the last index is 96. With 16 pieces to each half, the
        // vertex sits at index 48.
        const MPoint first = curve->pointAt(0), last = curve->pointAt(3 * 32);
        EXPECT_NEAR(first.x, expected[i].start.x, 1e-6);
        EXPECT_NEAR(first.y, expected[i].start.y, 1e-6);
        EXPECT_NEAR(last.x, expected[i].end.x, 1e-6);
        EXPECT_NEAR(last.y, expected[i].end.y, 1e-6);
        // The vertex is the anchor between the two halves.
        EXPECT_NEAR(std::fabs(curve->pointAt(3 * 16).x), 200, 1e-6);
        EXPECT_NEAR(curve->pointAt(3 * 16).y, 0, 1e-6);
    }

    // A vertex on the window edge is not strictly inside: nothing is drawn.
    EXPECT_EQ(hyperbola.makeSquareGraph(2, 1440), nullptr);
    // Only the vertex (-2, 0) is on an edge here, and (2, 0) is well inside. The conic is still
    // refused as a whole, so no single branch is drawn. A circle, by contrast, may touch the
    // edges.
    MGeometryGraph edge(-2, 6, -6, 6, 1440, 1440, CString("P"));
    const unsigned before = edge.elementCount();
    EXPECT_EQ(hyperbola.drawOnGraph(&edge), nullptr);
    EXPECT_EQ(edge.elementCount(), before);
}

TEST(ConicParabola, FactsFormsWindowsAndDrawingBothWays)
{
    struct Case
    {
        Coefficients k;
        // vertical speaks of the axis: A x² with a y term gives a vertical one. opensPositive then
        // means up, or right for a horizontal axis.
        bool vertical, opensPositive;
        double h, kk;
        const char* form;
        int fitsAt, failsAt;
        Window fitted;
    };
    const Case cases[] = {
        { { "1", "0", "-4", "-1", "3" }, true, true, 2, -1, "y = (x - 2)^2 - 1", 4, 3, { -1, 4, -2, 4 } },
        { { "1", "0", "0", "1", "-3" }, true, false, 0, 3, "y = -x^2 + 3", 3, 2, { -3, 3, -2, 4 } },
        { { "1", "0", "0", "-1", "0" }, true, true, 0, 0, "y = x^2", 4, 3, { -3, 3, -1, 5 } },
        { { "0", "1", "-8", "2", "17" }, false, true, 2, -1, "x = (1/8)(y + 1)^2 + 2", 3, 2, { -1, 4, -3, 1 } },
        { { "0", "1", "2", "-4", "2" }, false, false, 1, 2, "x = -(1/2)(y - 2)^2 + 1", 4, 3, { -2, 2, -1, 4 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        MParabola parabola;
        setCoefficients(parabola, c.k);
        ASSERT_TRUE(parabola.isValid());
        EXPECT_EQ(parabola.typeName(), CString("Parabola"));
        EXPECT_EQ(parabola.isVertical(), c.vertical);
        EXPECT_EQ(c.vertical ? parabola.opensUp() : parabola.opensRight(), c.opensPositive);
        // The question that belongs to the other axis is answered with false, so a parabola that
        // opens down gives false to both.
        EXPECT_FALSE(c.vertical ? parabola.opensRight() : parabola.opensUp());
        EXPECT_NEAR(value(parabola.vertex().x), c.h, 1e-12);
        EXPECT_NEAR(value(parabola.vertex().y), c.kk, 1e-12);
        EXPECT_EQ(value(parabola.eccentricity()), 1);
        EXPECT_TRUE(sameEquation(parabola.standardForm(), c.form)) << input(parabola.standardForm());

        // Textbook: the vertex is the point of the curve where the gradient is along the axis.
        const Implicit eq(c.k);
        EXPECT_LT(eq.distance(c.h, c.kk), 1e-12);
        // Along the axis means that the other part of the gradient is zero. In the first case 2 ·
        // 1 · 2 - 4 = 0 at x = 2; for a horizontal axis the y part is used.
        EXPECT_NEAR(c.vertical ? 2 * eq.a * c.h + eq.d : 2 * eq.c * c.kk + eq.e, 0, 1e-12);

        EXPECT_TRUE(parabola.fitsWindow(c.fitsAt));
        EXPECT_FALSE(parabola.fitsWindow(c.failsAt));
        std::unique_ptr<MGeometryGraph> g(parabola.makeFittedGraph(2880));
        expectWindow(g.get(), c.fitted);
        // A cubic piece can follow a parabola exactly, so only rounding is allowed for.
        expectDrawnOnCurve(parabola, c.k, 1e-9);
    }
}

TEST(ConicParabola, ArcEndsOnTheFarEdgeClampedToTheWindow)
{
    MParabola parabola;
    setCoefficients(parabola, { "1", "0", "-4", "-1", "3" });
    std::unique_ptr<MGeometryGraph> g(parabola.makeFittedGraph(2880));
    ASSERT_NE(g, nullptr);
    auto* figure = dynamic_cast<const MBezierFigure*>(lastElement(*g));
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->name, CString("Parabola Group"));
    EXPECT_EQ(figure->pieceCount(), 1);
    EXPECT_EQ(g->hasContent, 0);
    // Window -1..4 × -2..4: the far edge y = 4 meets the curve at 2 ± √5; the right end is
    // clamped to x = 4.
    const Window w = windowOf(*g);
    // The values below are worked out for this window. Should the fitting change, these assertions
    // stop the test here before it reports misleading end points.
    ASSERT_EQ(w.xmin, -1);
    ASSERT_EQ(w.ymax, 4);
    const double sx = g->width / (w.xmax - w.xmin), sy = g->height / (w.ymax - w.ymin);
    const MPoint start = figure->curve()->pointAt(0), end = figure->curve()->pointAt(3);
    // At y = 4, (x - 2)² = 5, so the arms reach the edge at about -0.236 and 4.236. The left one
    // is inside the window and is kept.
    EXPECT_NEAR(start.x / sx, 2 - std::sqrt(5.0), 1e-9);
    EXPECT_NEAR(start.y / sy, 4, 1e-9);
    EXPECT_NEAR(end.x / sx, 4, 1e-9);
    // Clamping moves the end along the curve and not along the edge: at x = 4, y = (4 - 2)² - 1 =
    // 3.
    EXPECT_NEAR(end.y / sy, 3, 1e-9);

    // An empty window or size is refused, even where the vertex would lie on it.
    MParabola origin;
    setCoefficients(origin, { "1", "0", "0", "-1", "0" });
    EXPECT_EQ(origin.makeSquareGraph(0, 1440), nullptr);
    EXPECT_EQ(origin.makeSquareGraph(3, 0), nullptr);
    EXPECT_EQ(origin.makeFittedGraph(std::nan("")), nullptr);

    // A vertex outside the window draws nothing.
    MGeometryGraph away(-5, 0, -5, 5, 1440, 1440, CString("P"));
    // Part of the left arm does cross this window, for instance at (0, 3), but the vertex (2, -1)
    // decides.
    EXPECT_EQ(parabola.drawOnGraph(&away), nullptr);
}

// The forms as printed: no shift term inside a square about the origin, no factor or divisor
// of 1, and the parabola's numeric factor in front.
TEST(ConicSection, StandardFormsPrintAsWritten)
{
    struct Case
    {
        // A plain function pointer, which a lambda without captures converts to only if the return
        // type is the same. That is why each lambda below casts to the base class.
        MConicSection* (*make)();
        Coefficients k;
        const char* latex;
    };
    const Case cases[] = {
        { [] { return static_cast<MConicSection*>(new MParabola); }, { "1", "0", "0", "-1", "0" }, "y=x^2" },
        { [] { return static_cast<MConicSection*>(new MParabola); }, { "2", "0", "0", "-1", "0" }, "y=2x^2" },
        { [] { return static_cast<MConicSection*>(new MParabola); }, { "1", "0", "-4", "-1", "3" }, "y=(x-2)^2-1" },
        { [] { return static_cast<MConicSection*>(new MParabola); }, { "0", "1", "-8", "2", "17" },
            "x=\\frac18(y+1)^2+2" },
        { [] { return static_cast<MConicSection*>(new MHyperbola); }, { "9", "-4", "0", "0", "-36" },
            "\\frac{x^2}4-\\frac{y^2}9=1" },
        { [] { return static_cast<MConicSection*>(new MHyperbola); }, { "-1", "4", "0", "0", "-4" }, "y^2-\\frac{x^2}4=1" },
        { [] { return static_cast<MConicSection*>(new MConicCircle); }, { "1", "1", "-4", "6", "-12" },
            "(x-2)^2+(y+3)^2=25" },
    };
    for (const Case& c : cases) {
        std::unique_ptr<MConicSection> conic(c.make());
        setCoefficients(*conic, c.k);
        // Compares the LaTeX text character by character, so the missing braces round a single
        // digit, as in \frac18, are part of what is expected.
        EXPECT_EQ(conic->standardForm().text(0).ToQString().toStdString(), c.latex);
    }
}

// Degenerate and unevaluable coefficients: refused everywhere, with the neutral results, and
// never a plane with NaN points or a window fitted to nothing.
TEST(ConicSection, DegenerateConicsAreRefused)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        const char* what;
        std::function<MConicSection*()> make;
        Coefficients k;
        int nanAt; // -1 none, else 0..4 for A, C, D, E, F
        // What an invalid conic still answers: 0 for a circle and 1 for a parabola, whose
        // eccentricity does not depend on the coefficients, and -1 for a hyperbola or an ellipse,
        // where it cannot be computed.
        double eccentricity;
    };
    auto circle = [] { return static_cast<MConicSection*>(new MConicCircle); };
    auto parabola = [] { return static_cast<MConicSection*>(new MParabola); };
    auto hyperbola = [] { return static_cast<MConicSection*>(new MHyperbola); };
    auto ellipse = [] { return static_cast<MConicSection*>(new MEllipse); };
    // The rows go from untouched objects to equations of the wrong kind and to curves that
    // collapse. Thus x² - 4 = 0 is a pair of vertical lines, x² - y² = 0 two crossing lines, and
    // 4x² + 9y² = 0 a single point.
    const Case cases[] = {
        { "new circle", circle, { "0", "0", "0", "0", "0" }, -1, 0 },
        { "circle A != C", circle, { "2", "3", "0", "0", "-1" }, -1, 0 },
        { "circle r^2 = -1", circle, { "1", "1", "0", "0", "1" }, -1, 0 },
        { "circle r = 0", circle, { "1", "1", "-2", "0", "1" }, -1, 0 },
        { "circle NaN F", circle, { "1", "1", "0", "0", "-4" }, 4, 0 },
        { "circle radius 10^10", circle, { "1", "1", "0", "0", "-100000000000000000000" }, -1, 0 },
        { "new parabola", parabola, { "0", "0", "0", "0", "0" }, -1, 1 },
        { "parabola without y term", parabola, { "1", "0", "0", "0", "-4" }, -1, 1 },
        { "parabola without x term", parabola, { "0", "1", "0", "3", "-4" }, -1, 1 },
        { "parabola with both squares", parabola, { "1", "1", "1", "0", "-4" }, -1, 1 },
        { "parabola NaN D", parabola, { "1", "0", "0", "-1", "0" }, 2, 1 },
        { "new hyperbola", hyperbola, { "0", "0", "0", "0", "0" }, -1, -1 },
        { "hyperbola same signs", hyperbola, { "1", "1", "0", "0", "-1" }, -1, -1 },
        { "hyperbola crossing lines", hyperbola, { "1", "-1", "0", "0", "0" }, -1, -1 },
        { "hyperbola NaN A", hyperbola, { "9", "-4", "0", "0", "-36" }, 0, -1 },
        { "new ellipse", ellipse, { "0", "0", "0", "0", "0" }, -1, -1 },
        { "ellipse opposite signs", ellipse, { "4", "-9", "0", "0", "-36" }, -1, -1 },
        { "ellipse a^2 < 0", ellipse, { "1", "1", "0", "0", "1" }, -1, -1 },
        { "ellipse a point", ellipse, { "4", "9", "0", "0", "0" }, -1, -1 },
        { "ellipse NaN E", ellipse, { "4", "9", "0", "0", "-36" }, 3, -1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<MConicSection> conic(c.make());
        setCoefficients(*conic, c.k);
        // Must keep the order A, C, D, E, F, because nanAt is an index into this array.
        MExpression* coefficient[] = { &conic->A, &conic->C, &conic->D, &conic->E, &conic->F };
        // Written after the other coefficients are set. The rows that use it hold a valid conic
        // until then, so the NaN alone must cause the refusal.
        if (c.nanAt >= 0)
            *coefficient[c.nanAt] = MExpression(nan);
        // The row is found by its label, so the two texts must be changed together; otherwise this
        // valid circle would run into the checks for invalid ones.
        if (std::string(c.what) == "circle radius 10^10") {
            // Valid, but no plane can show it.
            EXPECT_TRUE(conic->isValid());
            // The window bounds are ints, and a radius of 10^10 is beyond the range of a 32-bit
            // int.
            EXPECT_EQ(conic->makeFittedGraph(2880), nullptr);
            continue;
        }
        EXPECT_FALSE(conic->isValid());
        EXPECT_TRUE(sameEquation(conic->standardForm(), "0 = 0")) << input(conic->standardForm());
        EXPECT_EQ(value(conic->eccentricity()), c.eccentricity);
        EXPECT_EQ(conic->makeFittedGraph(2880), nullptr);
        EXPECT_EQ(conic->makeSquareGraph(10, 2880), nullptr);
        // The plane is wide enough for ordinary curves, so a null result comes from the conic and
        // not from a lack of room.
        MGeometryGraph plane(-10, 10, -10, 10, 1440, 1440, CString("P"));
        const unsigned before = plane.elementCount();
        EXPECT_EQ(conic->drawOnGraph(&plane), nullptr);
        EXPECT_EQ(plane.elementCount(), before);
    }

    // The centre of an invalid conic is (0, 0), and is not kept once the conic turns valid.
    MHyperbola h;
    // Asked before the coefficients are set on purpose: if the centre were stored on this first
    // call, the next question would still give 0 and not 1.
    EXPECT_EQ(value(h.centre().x), 0);
    setCoefficients(h, { "16", "-9", "-32", "-36", "-164" });
    EXPECT_EQ(value(h.centre().x), 1);
    MParabola p;
    EXPECT_EQ(value(p.vertex().y), 0);
    // Arbitrary marks, different from each other and from 0, to show that an invalid parabola
    // leaves both output arguments as they were.
    double first = 7, second = 8;
    p.xValuesAt(1, first, second);
    EXPECT_EQ(first, 7);
    EXPECT_EQ(second, 8);
}
