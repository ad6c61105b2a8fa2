#include "core/util/GeometryUtils.h"
#include "core/drawing/MIntRect.h"
#include "core/drawing/MPoint.h"
#include "core/util/RandomHelpers.h"

#include <climits>
#include <cmath>
#include <gtest/gtest.h>

namespace {

MPoint curvePoint(const MPoint& p0, const MPoint& p1, const MPoint& p2, const MPoint& p3, double t)
{
    const double u = 1 - t;
    return MPoint(u * u * u * p0.x + 3 * t * u * u * p1.x + 3 * t * t * u * p2.x + t * t * t * p3.x,
        u * u * u * p0.y + 3 * t * u * u * p1.y + 3 * t * t * u * p2.y + t * t * t * p3.y);
}

// The triangle's angle opposite side a, from the law of cosines.
double angleOpposite(double a, double b, double c)
{
    return std::acos((b * b + c * c - a * a) / (2 * b * c)) * 180 / M_PI;
}

} // namespace

TEST(GeometryUtils, AnglesBetweenDirections)
{
    struct Case
    {
        double a, b, expected;
    } cases[]
        = { { 350, 10, 20 }, { 10, 350, 20 }, { 0, 180, 180 }, { -90, 90, 180 }, { 720, 45, 45 }, { 170, -170, 20 } };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(angleDifference(c.a, c.b), c.expected) << c.a << " " << c.b;
    EXPECT_DOUBLE_EQ(angleAtVertex(MPoint(1, 0), MPoint(0, 0), MPoint(0, 5)), 90);
    EXPECT_DOUBLE_EQ(angleAtVertex(MPoint(-1, 0), MPoint(0, 0), MPoint(1, 0)), 180);
    EXPECT_DOUBLE_EQ(degreesToRadians(180), M_PI);
}

TEST(GeometryUtils, AngleBisector)
{
    const MPoint a(1, 0), v(0, 0), b(0, 1);
    EXPECT_NEAR(angleBisectorDirection(a, v, b, false).angle(), 45, 1e-9);
    EXPECT_NEAR(angleBisectorDirection(a, v, b, true).angle(), -135, 1e-9);
    // The order of the rays does not change the inner bisector.
    EXPECT_NEAR(angleBisectorDirection(b, v, a, false).angle(), 45, 1e-9);
    // An angle across the negative x axis.
    EXPECT_NEAR(angleBisectorDirection(MPoint(-1, 1), v, MPoint(-1, -1), false).angle(), 180, 1e-9);
    EXPECT_NEAR(angleBisectorDirection(MPoint(-1, 1), v, MPoint(-1, -1), true).angle(), 0, 1e-9);
}

TEST(GeometryUtils, LabelBoxTouchesBothRays)
{
    const MPoint centre = fitLabelInAngle(MPoint(1000, 0), MPoint(0, 0), MPoint(0, 1000), MIntSize(100, 50), false);
    EXPECT_NEAR(centre.x, 50, 1e-9);
    EXPECT_NEAR(centre.y, 25, 1e-9);
    // On the reflex side of a right angle the box sits against the vertex, opposite the angle.
    const MPoint outside = fitLabelInAngle(MPoint(1000, 0), MPoint(0, 0), MPoint(0, 1000), MIntSize(100, 50), true);
    EXPECT_NEAR(outside.x, -50, 1e-9);
    EXPECT_NEAR(outside.y, -25, 1e-9);

    // A 60-degree angle: the lower right corner sits on the x axis, the upper left on the other ray.
    const MPoint c
        = fitLabelInAngle(MPoint(1000, 0), MPoint(0, 0), MPoint(500, 500 * std::sqrt(3.0)), MIntSize(100, 40), false);
    const MPoint lowerRight(c.x + 50, c.y - 20);
    const MPoint upperLeft(c.x - 50, c.y + 20);
    EXPECT_NEAR(lowerRight.y, 0, 1e-9);
    EXPECT_NEAR(MVector(upperLeft.x, upperLeft.y).angle(), 60, 1e-9);
    // Giving the rays the other way round places the same box.
    const MPoint swapped
        = fitLabelInAngle(MPoint(500, 500 * std::sqrt(3.0)), MPoint(0, 0), MPoint(1000, 0), MIntSize(100, 40), false);
    EXPECT_NEAR(swapped.x, c.x, 1e-9);
    EXPECT_NEAR(swapped.y, c.y, 1e-9);
}

TEST(GeometryUtils, SmallMeasures)
{
    EXPECT_DOUBLE_EQ(arcRadiusForAngle(90), 170);
    EXPECT_DOUBLE_EQ(arcRadiusForAngle(10), 600);
    EXPECT_NEAR(arcRadiusForAngle(45), 254.65, 0.01);
    EXPECT_EQ(weightedSum(2, -1, MPoint(1, 2), MPoint(3, 5)), MPoint(-1, -1));
    EXPECT_EQ(midpoint(MPoint(0, 0), MPoint(4, -6)), MPoint(2, -3));
    EXPECT_DOUBLE_EQ(halfDiagonal(MIntSize(6, 8)), 5);
}

TEST(GeometryUtils, Projection)
{
    EXPECT_EQ(projectPoint3D(120, -40, 0, 0, 0, 0), MPoint(120, -40));
    EXPECT_EQ(projectPoint3D(120, -40, 4500, 0, 0, 0), MPoint(240, -80));
    EXPECT_EQ(projectPoint3D(120, -40, 0, 4500, 0, 0), MPoint(240, -80));
    EXPECT_EQ(rotateAndProject3D(MPoint(10, 20), 4500, 0, 0), MPoint(20, 40));

    // A quarter tilt brings depth up into y; a quarter turn brings it into x.
    const MPoint tilted = projectPoint3D(0, 0, 100, 0, 90, 0);
    EXPECT_NEAR(tilted.x, 0, 1e-9);
    EXPECT_NEAR(tilted.y, 100, 1e-9);
    const MPoint turned = projectPoint3D(0, 0, 100, 0, 0, 90);
    EXPECT_NEAR(turned.x, 100, 1e-9);
    EXPECT_NEAR(turned.y, 0, 1e-9);
}

TEST(GeometryUtils, BezierBoundsAndTangent)
{
    const MPoint p0(0, 0), p1(0, 100), p2(100, 100), p3(100, 0);
    double minX, maxX, minY, maxY;
    cubicBezierBounds(p0, p1, p2, p3, minX, maxX, minY, maxY, 10);
    EXPECT_EQ(minX, 0);
    EXPECT_EQ(maxX, 100);
    EXPECT_EQ(minY, 0);
    EXPECT_NEAR(maxY, 75, 1e-9);
    // Step counts that would never advance give the end points only, and return.
    for (double steps : { 0.0, -5.0, std::nan("") }) {
        cubicBezierBounds(p0, p1, p2, p3, minX, maxX, minY, maxY, steps);
        EXPECT_EQ(maxY, 0) << steps;
        EXPECT_EQ(maxX, 100) << steps;
    }

    // A rounded corner, a straight side and a point: their control points lie in the box of
    // the end points, which is then the bounds whatever the step count.
    struct Curve
    {
        MPoint a, b, c, d;
    };
    for (const Curve& k : { Curve { { 100, 0 }, { 100, 55 }, { 55, 100 }, { 0, 100 } },
             Curve { { 0, 40 }, { 30, 40 }, { 70, 40 }, { 100, 40 } }, Curve { { 7, 7 }, { 7, 7 }, { 7, 7 }, { 7, 7 } } }) {
        double sx, sX, sy, sY;
        for (double steps : { 0.0, 10.0, 1000.0 }) {
            cubicBezierBounds(k.a, k.b, k.c, k.d, sx, sX, sy, sY, steps);
            EXPECT_EQ(sx, std::min(k.a.x, k.d.x)) << steps;
            EXPECT_EQ(sX, std::max(k.a.x, k.d.x)) << steps;
            EXPECT_EQ(sy, std::min(k.a.y, k.d.y)) << steps;
            EXPECT_EQ(sY, std::max(k.a.y, k.d.y)) << steps;
        }
    }

    double dx, dy;
    cubicBezierTangent(p0, p1, p2, p3, 0, dx, dy);
    EXPECT_DOUBLE_EQ(dx, 0);
    EXPECT_DOUBLE_EQ(dy, 300);
    cubicBezierTangent(p0, p1, p2, p3, 0.5, dx, dy);
    EXPECT_DOUBLE_EQ(dx, 150);
    EXPECT_DOUBLE_EQ(dy, 0);
}

TEST(GeometryUtils, BezierTangentThroughPoint)
{
    const MPoint p0(0, 0), p1(0, 100), p2(100, 100), p3(100, 0);
    MPoint point(-1, -1);
    double difference = -1;
    ASSERT_TRUE(bezierTangentThroughPoint(p0, p1, p2, p3, MPoint(25, 90), point, difference));
    EXPECT_EQ(difference, 0);
    // The point is a sample of the curve and its tangent runs through the target.
    bool onTangent = false;
    for (int i = 0; i <= 500; ++i) {
        const double t = i * 0.002;
        if (curvePoint(p0, p1, p2, p3, t) == point) {
            double tx, ty;
            cubicBezierTangent(p0, p1, p2, p3, t, tx, ty);
            onTangent = std::fabs(ty / tx - (90 - point.y) / (25 - point.x)) < 0.01;
        }
    }
    EXPECT_TRUE(onTangent);

    // Under the arch no tangent passes: the closest candidate comes back with its mismatch.
    EXPECT_FALSE(bezierTangentThroughPoint(p0, p1, p2, p3, MPoint(50, 10), point, difference));
    EXPECT_GT(difference, 0);
    EXPECT_LT(difference, 100000);
}

TEST(GeometryUtils, BalanceGraphRanges)
{
    struct Case
    {
        int in[4];
        int out[4];
    } cases[] = {
        { { 0, 10, 0, 2 }, { -1, 10, -5, 6 } },
        { { -3, 3, -10, 10 }, { -10, 10, -10, 10 } },
        { { -5, 5, -4, 5 }, { -5, 5, -4, 5 } },
        { { 2, 3, -8, -9 }, { -3, 5, -8, 1 } },
    };
    for (const Case& c : cases) {
        int x0 = c.in[0], x1 = c.in[1], y0 = c.in[2], y1 = c.in[3];
        balanceGraphRanges(x0, x1, y0, y1);
        EXPECT_EQ(x0, c.out[0]);
        EXPECT_EQ(x1, c.out[1]);
        EXPECT_EQ(y0, c.out[2]);
        EXPECT_EQ(y1, c.out[3]);
    }
    // Spans that differ by billions neither loop for long nor leave the int range.
    int x0 = INT_MIN, x1 = INT_MAX, y0 = -1, y1 = 1;
    balanceGraphRanges(x0, x1, y0, y1);
    EXPECT_EQ(y0, -INT_MAX);
    EXPECT_EQ(y1, INT_MAX);
    y0 = -1;
    y1 = INT_MAX;
    balanceGraphRanges(x0, x1, y0, y1);
    EXPECT_EQ(y0, -1073741824);
    EXPECT_EQ(y1, INT_MAX);
}

TEST(GeometryUtils, RandomTriangleSides)
{
    zvSrand(31);
    int a = 0, b = 0, c = 0;
    ASSERT_TRUE(randomTriangleSides(6, 6, 1, 30, a, b, c));
    EXPECT_EQ(a, 6);
    EXPECT_EQ(b, 6);
    EXPECT_EQ(c, 6);

    for (int i = 0; i < 200; ++i) {
        ASSERT_TRUE(randomTriangleSides(2, 20, 2, 25, a, b, c));
        for (int side : { a, b, c }) {
            EXPECT_EQ(side % 2, 0);
            EXPECT_GE(side, 2);
            EXPECT_LE(side, 20);
        }
        ASSERT_LT(a, b + c);
        ASSERT_LT(b, a + c);
        ASSERT_LT(c, a + b);
        for (double angle : { angleOpposite(a, b, c), angleOpposite(b, a, c), angleOpposite(c, a, b) }) {
            EXPECT_GE(angle, 25 - 1e-9);
            EXPECT_LE(angle, 155 + 1e-9);
        }
    }

    // Ranges no triangle fits report failure instead of drawing forever.
    a = b = c = -7;
    EXPECT_FALSE(randomTriangleSides(6, 6, 1, 61, a, b, c));
    EXPECT_FALSE(randomTriangleSides(0, 0, 1, 10, a, b, c));
    EXPECT_FALSE(randomTriangleSides(-9, 0, 1, 10, a, b, c));
    EXPECT_FALSE(randomTriangleSides(1, 3, 1, 70, a, b, c));
    EXPECT_EQ(a, -7);
    // A step that is not positive counts as 1.
    EXPECT_TRUE(randomTriangleSides(5, 5, 0, 10, a, b, c));
    EXPECT_EQ(a, 5);
}
