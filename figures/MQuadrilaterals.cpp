/*
 * Places the corners of four-sided figures from their measures, adds altitudes, diagonals and side
 * ticks, and draws random measures for a rhombus. Constructors append the vertices in clockwise
 * order, and the marking methods depend on the resulting numbering: side n starts at vertex n, so
 * sides n and n + 2 lie opposite each other. A random rhombus is built through the parallelogram's
 * corner routine first and checked against the bounds afterwards.
 */
#include "figures/MQuadrilaterals.h"

#include "core/drawing/MPoint.h"
#include "core/util/GeometryUtils.h"
#include "core/util/NumericUtils.h"
#include "core/util/RandomHelpers.h"
#include "figures/MLineSegment.h"

#include <cmath>
#include <memory>

ZV_IMPLEMENT_SERIAL(MRectangle, "MPolygon", 1)
ZV_IMPLEMENT_SERIAL(MSquare, "MRectangle", 1)
ZV_IMPLEMENT_SERIAL(MParallelogram, "MPolygon", 1)
ZV_IMPLEMENT_SERIAL(MRhombus, "MParallelogram", 1)
ZV_IMPLEMENT_SERIAL(MTrapezoid, "MPolygon", 1)
ZV_IMPLEMENT_SERIAL(MKite, "MPolygon", 1)
ZV_IMPLEMENT_SERIAL(MQuadrilateral, "MPolygon", 1)

namespace {

constexpr int kQuadrilateralSchema = 1;
// Angles are kept in degrees while the standard trigonometric functions use radians: multiply
// their results by this, divide their arguments by it.
constexpr double kDegreesPerRadian = 57.29577951308232;

} // namespace

// ---- rectangle and square

MRectangle::MRectangle(const CString& name)
    : MPolygon(name)
{
}

MRectangle::MRectangle(double left, double right, double top, double bottom, const CString& name)
    : MPolygon(name)
{
    // Side 1 is the top here, of length right - left; in the height and width constructor side 1
    // is the left upright.
    addVertex(MPoint(left, top));
    addVertex(MPoint(right, top));
    addVertex(MPoint(right, bottom));
    addVertex(MPoint(left, bottom));
}

MRectangle::MRectangle(double height, double width, const CString& name)
    : MPolygon(name)
{
    addVertex(MPoint(0, 0));
    addVertex(MPoint(0, height));
    addVertex(MPoint(width, height));
    addVertex(MPoint(width, 0));
}

MRectangle::MRectangle(const MRectangle& other)
    : MPolygon(CString())
{
    assign(other);
}

MRectangle& MRectangle::operator=(const MRectangle& other)
{
    assign(other);
    return *this;
}

MRectangle::~MRectangle() = default;

void MRectangle::Serialize(CArchive& ar)
{
    serializeSchemaWord(ar, kQuadrilateralSchema);
    MPolygon::Serialize(ar);
}

MSquare::MSquare(const CString& name)
    : MRectangle(name)
{
}

MSquare::MSquare(double side, const CString& name)
    : MRectangle(side, side, name)
{
}

MSquare::~MSquare() = default;

void MSquare::Serialize(CArchive& ar)
{
    // A square is stored as its own schema word, the rectangle's word, then the polygon. Changing
    // that order would make stored documents unreadable.
    serializeSchemaWord(ar, kQuadrilateralSchema);
    MRectangle::Serialize(ar);
}

// ---- parallelogram and rhombus

MParallelogram::MParallelogram(const CString& name)
    : MPolygon(name)
{
}

MParallelogram::MParallelogram(double base, double angle, double slantedSide, const CString& name)
    : MPolygon(name)
{
    addCorners(base, angle, slantedSide);
}

MParallelogram::MParallelogram(const MParallelogram& other)
    : MPolygon(CString())
{
    assign(other);
}

MParallelogram& MParallelogram::operator=(const MParallelogram& other)
{
    assign(other);
    return *this;
}

MParallelogram::~MParallelogram() = default;

// Appends corners, so the polygon must still be empty. Base 6, angle 60 and slanted side 4 give
// about (0, 0), (2, 3.46), (8, 3.46) and (6, 0).
void MParallelogram::addCorners(double base, double angle, double slantedSide)
{
    const MVector v = MVector(angle) * slantedSide;
    const MPoint origin(0, 0);
    addVertex(origin);
    addVertex(origin + v);
    addVertex(origin + v + MVector(base, 0));
    addVertex(MPoint(base, 0));
}

void MParallelogram::Serialize(CArchive& ar)
{
    serializeSchemaWord(ar, kQuadrilateralSchema);
    MPolygon::Serialize(ar);
}

MLineSegment* MParallelogram::addAltitude(int which, int bracket)
{
    if (count != 4)
        return nullptr;
    const int from = (which == 1 || which == 3) ? 1 : 2;
    double t;
    if (side(from)->length() > side(from + 1)->length())
        t = randomChance(50) ? 0 : 1;
    else
        t = angleAt(from) < 90 ? 0 : 1;
    const MPoint start = side(from)->pointAt(t);
    if (from == 1)
        return side(3)->addAltitudeFrom(start, bracket, name + " Altitude 1-3", 1.0);
    return side(4)->addAltitudeFrom(start, bracket, name + " Altitude 2-4", 1.0);
}

void MParallelogram::addSideTicks(int ticks, int color, bool equal)
{
    // With ticks 1 and unequal lengths, the slanted sides get 2 and the bases 1. The four-argument
    // calls reach the MPolygon overload, which the using declaration keeps visible.
    const int slanted = equal ? ticks : ticks + 1;
    addSideTicks(slanted, 1, 1.0, color);
    addSideTicks(ticks, 2, 1.0, color);
    addSideTicks(slanted, 3, 1.0, color);
    addSideTicks(ticks, 4, 1.0, color);
}

MRhombus::MRhombus(const CString& name)
    : MParallelogram(name)
{
}

MRhombus::MRhombus(const MRhombus& other)
    : MParallelogram(CString())
{
    assign(other);
}

MRhombus& MRhombus::operator=(const MRhombus& other)
{
    assign(other);
    return *this;
}

MRhombus::~MRhombus() = default;

void MRhombus::Serialize(CArchive& ar)
{
    serializeSchemaWord(ar, kQuadrilateralSchema);
    MParallelogram::Serialize(ar);
}

// ---- trapezoid

MTrapezoid::MTrapezoid(const CString& name)
    : MPolygon(name)
{
}

MTrapezoid::MTrapezoid(double bottom, double height, double leg, double top, double /*unused*/, const CString& name)
    : MPolygon(name)
{
    // The leg is the hypotenuse above the height. Height 3 and leg 5 give about 36.87 degrees and
    // w = (4, 3); a height above the leg would make asin return NaN and spoil vertices 2 and 3.
    const MVector w = MVector(std::asin(height / leg) * kDegreesPerRadian) * leg;
    const MPoint origin(0, 0);
    addVertex(origin);
    addVertex(origin + w);
    addVertex(origin + w + MVector(top, 0));
    addVertex(MPoint(bottom, 0));
}

MTrapezoid::MTrapezoid(const MTrapezoid& other)
    : MPolygon(CString())
{
    assign(other);
}

MTrapezoid& MTrapezoid::operator=(const MTrapezoid& other)
{
    assign(other);
    return *this;
}

MTrapezoid::~MTrapezoid() = default;

void MTrapezoid::Serialize(CArchive& ar)
{
    serializeSchemaWord(ar, kQuadrilateralSchema);
    MPolygon::Serialize(ar);
}

MLineSegment* MTrapezoid::addAltitude(double t, int bracket, double scale)
{
    if (count != 4)
        return nullptr;
    // An upright left leg already is the altitude, so the figure's own side is returned, not a new
    // segment; the caller must not delete it. The bracket argument plays no part here.
    if (nearlyEqual(t, 0) && isRightAngle(angleAt(1))) {
        addRightAngleBracket(1, scale, MElementStyle::kPackedRed);
        return side(1);
    }
    // Top and bottom are parallel, so a right angle at vertex 3 means one at vertex 4 too.
    if (nearlyEqual(t, 1) && isRightAngle(angleAt(3))) {
        // The mark goes to the foot of the upright right leg.
        addRightAngleBracket(4, scale, MElementStyle::kPackedRed);
        return side(3);
    }
    return side(4)->addAltitudeFrom(side(2)->pointAt(t), bracket, name + " Altitude 2-4", scale);
}

// ---- kite

MKite::MKite(const CString& name)
    : MPolygon(name)
{
}

MKite::MKite(double axis, double width, double d, double /*unused4*/, double /*unused5*/, const CString& name)
    : MPolygon(name)
{
    // The axis halves the angle at vertex 1. Axis 7, width 6 and d 4 give an apex angle of about
    // 73.74 degrees and s = 5.
    const double apexAngle = std::atan(width / (2 * d)) * 2 * kDegreesPerRadian;
    const double s = std::sqrt((width / 2) * (width / 2) + d * d);
    // The cross diagonal splits the angle at vertex 2 in two: in the same example 45 + 53.13 =
    // 98.13 degrees, which leaves 90 at vertex 3.
    const double sideAngle = (std::atan((2 * axis - 2 * d) / width) + std::atan(2 * d / width)) * kDegreesPerRadian;
    const double farAngle = 360 - apexAngle - 2 * sideAngle;
    // An axis shorter than d would put more than 180 degrees at vertex 3. The test is negated so
    // that NaN, as from width and d both 0, is rejected as well.
    if (!(farAngle > 0 && farAngle < 180))
        return;
    const MPoint origin(0, 0);
    const MPoint second = rotatePointAbout(MPoint(s, 0), origin, apexAngle);
    // The sides at vertex 3 by the sine rule in the triangle cut off by the axis.
    const double farSide = s * std::sin(apexAngle / 2 / kDegreesPerRadian) / std::sin(farAngle / 2 / kDegreesPerRadian);
    // Side 1 points along the apex angle, and the negative turn bends the path clockwise into side
    // 2. In the example it turns by -81.87 degrees and runs 4.24 to (5.6, 4.2), which is 7 from
    // the origin.
    const MPoint third = second + MVector(origin, second).rotated(sideAngle - 180).unit() * farSide;
    addVertex(origin);
    addVertex(second);
    addVertex(third);
    addVertex(MPoint(s, 0));
}

MKite::~MKite() = default;

void MKite::Serialize(CArchive& ar)
{
    serializeSchemaWord(ar, kQuadrilateralSchema);
    MPolygon::Serialize(ar);
}

MLineSegment* MKite::addDiagonal(int i)
{
    // Side i + 2 starts at vertex i + 2, so i = 1 draws the axis and i = 2 the cross diagonal.
    const MLineSegment* far = side(i + 2);
    auto* diagonal = new MLineSegment(vertex(i), far ? far->startPoint() : MPoint(), name + " First Diagonal");
    diagonal->style.setColor(MElementStyle::kPackedRed, 255);
    diagonal->style.setLineStyle(0x1101);
    diagonal->propagateStyle();
    addElement(diagonal);
    return diagonal;
}

double MKite::diagonalLength(int which) const
{
    if (count != 4)
        return 0;
    // Sine rule in the triangle of vertices 1, 2 and 3: the axis lies opposite the angle at 2, and
    // side 2 opposite half the angle at 1. Side 3 can be measured instead because it is as long as
    // side 2.
    if (which == 1)
        return std::sin(angleAt(2) / kDegreesPerRadian) * side(3)->length()
            / std::sin(angleAt(1) / 2 / kDegreesPerRadian);
    // Cosine rule with the equal sides at vertex 1: s = 5 and 73.74 degrees give sqrt(50 - 14) =
    // 6, the width.
    if (which == 2) {
        const double s = side(1)->length();
        return std::sqrt(2 * s * s - 2 * s * s * std::cos(angleAt(1) / kDegreesPerRadian));
    }
    return 0;
}

void MKite::addSideTicks(int ticks, int color, bool equal)
{
    const int atApex = equal ? ticks : ticks + 1;
    addSideTicks(atApex, 1, 1.0, color);
    addSideTicks(ticks, 2, 1.0, color);
    addSideTicks(ticks, 3, 1.0, color);
    addSideTicks(atApex, 4, 1.0, color);
}

// ---- quadrilateral

MQuadrilateral::MQuadrilateral(const CString& name)
    : MPolygon(name)
{
}

MQuadrilateral::~MQuadrilateral() = default;

void MQuadrilateral::Serialize(CArchive& ar)
{
    serializeSchemaWord(ar, kQuadrilateralSchema);
    MPolygon::Serialize(ar);
}

// ---- random quadrilaterals

namespace {

// Enough for any bounds that admit a solution with a fair chance per draw; bounds that admit
// none end here instead of hanging a generator.
constexpr int kMaxQuadrilateralDraws = 10000;
constexpr int kMaxRhombusDraws = 1000;

} // namespace

bool randomQuadrilateralParameters(int angles[4], int sides[4], int minAngle, int maxAngle, int minSide, int maxSide)
{
    bool found = false;
    for (int attempt = 0; attempt < kMaxQuadrilateralDraws && !found; ++attempt) {
        for (int k = 0; k < 3; ++k) {
            angles[k] = randomInt(minAngle, maxAngle);
            if (randomChance(80))
                angles[k] = roundToMultipleInt(angles[k], randomChance(65) ? 5 : 2);
        }
        // The remainder fixes the sum at 360: 70, 95 and 100 leave 95. If it falls outside the
        // bounds, all three angles are drawn again.
        angles[3] = 360 - angles[0] - angles[1] - angles[2];
        found = angles[3] >= minAngle && angles[3] <= maxAngle;
    }
    if (!found)
        return false;
    for (int k = 0; k < 4; ++k)
        sides[k] = randomInt(minSide / 50, maxSide / 50) * 50;
    return true;
}

MRhombus* makeRandomRhombus(
    int minAngle, int maxAngle, int minSide, int maxSide, bool noOddAngle, bool noNearRightAngle)
{
    int angles[4];
    int sides[4];
    for (int attempt = 0; attempt < kMaxRhombusDraws; ++attempt) {
        bool drawn = false;
        for (int draw = 0; draw < kMaxRhombusDraws && !drawn; ++draw) {
            if (!randomQuadrilateralParameters(angles, sides, minAngle, maxAngle, minSide, maxSide))
                return nullptr;
            const int g = angles[0];
            // Testing one angle covers both, since 180 - g has the same parity and the same
            // distance from 90. Exactly 85 and 95 pass.
            drawn = !(noOddAngle && g % 2 != 0) && !(noNearRightAngle && g > 85 && g < 95);
        }
        if (!drawn)
            return nullptr;
        auto rhombus = std::make_unique<MRhombus>(CString());
        // The other angle becomes 180 - angles[0], whatever the draw gave for the rest. With
        // bounds 40 to 120, a draw of 50 makes 130, so the finished figure has to be checked; a
        // rejected one is freed by the unique_ptr.
        rhombus->addCorners(sides[3], angles[0], sides[3]);
        if (rhombus->anglesAndSidesWithin(minAngle, maxAngle, minSide, maxSide))
            return rhombus.release();
    }
    return nullptr;
}
