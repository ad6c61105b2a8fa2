/*
 * Holds what a function graph draws as archivable data: a vertical line, a function or a point.
 * The base keeps the colour, width and line style and turns them into a Qt pen and brush; the
 * derived classes add an x value, an expression or an ordered pair. Storing runs from the base
 * outward, each level writing its schema number ahead of its fields, and reading must follow the
 * same order. The comparisons look past colour, width and line style.
 */
#include "figures/MGraphFeature.h"

#include "core/model/ArchiveChecks.h"
#include "core/model/CArchive.h"
#include "core/model/MException.h"
#include "figures/MElementStyle.h"
#include "math/numbers/MNumber.h"
#include "math/numbers/MTerm.h"

#include <QtGui/QBrush>
#include <QtGui/QColor>
#include <QtGui/QPen>

ZV_IMPLEMENT_SERIAL(MGraphFeature, "CObject", 1)
ZV_IMPLEMENT_SERIAL(MVerticalLine, "MGraphFeature", 1)
ZV_IMPLEMENT_SERIAL(MGraphFunction, "MGraphFeature", 1)
ZV_IMPLEMENT_SERIAL(MGraphPoint, "MGraphFeature", 1)

namespace {

constexpr int kFeatureSchema = 1;
constexpr int kVerticalLineSchema = 1;
constexpr int kFunctionSchema = 1;
constexpr int kPointSchema = 1;
constexpr int kDashed = 20;
constexpr int kLess = 40;
constexpr int kGreater = 50;

} // namespace

MGraphFeature::MGraphFeature() = default;

MGraphFeature::MGraphFeature(int color, int width, int lineStyle)
    : color(color)
    , width(width)
    , lineStyle(lineStyle)
{
}

MGraphFeature::MGraphFeature(const MGraphFeature& other)
    : CObject()
    , color(other.color)
    , width(other.width)
    , lineStyle(other.lineStyle)
{
}

// Self-assignment needs no guard, as the fields are plain numbers.
MGraphFeature& MGraphFeature::operator=(const MGraphFeature& other)
{
    color = other.color;
    width = other.width;
    lineStyle = other.lineStyle;
    return *this;
}

MGraphFeature::~MGraphFeature() = default;

void MGraphFeature::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kFeatureSchema << color << width << lineStyle;
        return;
    }
    readSchema(ar, kFeatureSchema);
    ar >> color >> width >> lineStyle;
}

QPen MGraphFeature::pen() const
{
    QPen pen;
    pen.setColor(MElementStyle::colorFromPacked(color));
    // Qt treats a width of 0 as a cosmetic pen, one pixel wide at every scale.
    pen.setWidth(width);
    pen.setJoinStyle(Qt::MiterJoin);
    pen.setCapStyle(Qt::FlatCap);
    pen.setStyle(lineStyle == kSolid ? Qt::SolidLine : Qt::DashLine);
    return pen;
}

QBrush MGraphFeature::brush() const
{
    return QBrush(MElementStyle::colorFromPacked(color), lineStyle == kSolid ? Qt::SolidPattern : Qt::CrossPattern);
}

MVerticalLine::MVerticalLine() = default;

// The relation overrides the style asked for: kind 40 with style 10 stores 20, while kind 90 keeps
// 10. This happens on construction, so changing kind later leaves lineStyle as it was.
MVerticalLine::MVerticalLine(double x, int color, int width, int lineStyle, int kind)
    : MGraphFeature(color, width, (kind == kLess || kind == kGreater) ? kDashed : lineStyle)
    , x(x)
    , kind(kind)
{
}

MVerticalLine::MVerticalLine(const MVerticalLine& other)
    : MGraphFeature(other)
    , x(other.x)
    , kind(other.kind)
{
}

MVerticalLine::~MVerticalLine() = default;

void MVerticalLine::Serialize(CArchive& ar)
{
    MGraphFeature::Serialize(ar);
    if (ar.IsStoring()) {
        ar << kVerticalLineSchema << x << kind;
        return;
    }
    readSchema(ar, kVerticalLineSchema);
    ar >> x >> kind;
}

bool MVerticalLine::operator==(const MVerticalLine& other) const
{
    // The relation is not compared either, so lines for x < 2 and x > 2 count as equal.
    return x == other.x;
}

MGraphFunction::MGraphFunction()
    : expression(1)
{
}

MGraphFunction::MGraphFunction(const MExpression& expression, int color, int width, int lineStyle, int mode)
    : MGraphFeature(color, width, lineStyle)
    , expression(expression)
    , mode(mode)
{
    // Here expression is the parameter, which hides the member. Both calls pass the same flags, so
    // that the variable counted is the one listed. 3t + 2 is kept and sets variable to t; x + y is
    // replaced by 1, and variable stays 0.
    const int count = expression.countVariables(true, true);
    if (count >= 2) {
        this->expression = MExpression(1);
    } else if (count == 1) {
        int listed = 0;
        const std::unique_ptr<char[]> symbols = expression.listVariables(listed, true, true);
        if (listed > 0)
            variable = symbols[0];
    }
}

MGraphFunction::MGraphFunction(const MGraphFunction& other)
    : MGraphFeature(other)
    , expression(other.expression)
    , variable(other.variable)
    , mode(other.mode)
{
}

MGraphFunction::~MGraphFunction() = default;

void MGraphFunction::Serialize(CArchive& ar)
{
    MGraphFeature::Serialize(ar);
    if (ar.IsStoring()) {
        ar << kFunctionSchema;
        ar << expression;
        ar << variable << mode;
        return;
    }
    readSchema(ar, kFunctionSchema);
    // The variable is read back rather than found again, so it has to be stored in step with the
    // expression.
    ar >> expression;
    ar >> variable >> mode;
}

bool MGraphFunction::evaluate(double x, double& out) const
{
    // substitute changes the expression it is called on, so a copy keeps the function ready for
    // the next x. For 3t + 2 and x = 4, t is replaced by 4 and out becomes 14. A constant has no
    // variable to replace and is evaluated as it stands.
    MExpression copy(expression);
    if (variable)
        copy.substitute(variable, MExpression(MTerm(MNumber(x, 0))));
    return copy.evaluate(out, 0, 0);
}

bool MGraphFunction::isSameFunction(const MGraphFunction& other) const
{
    if (mode != other.mode)
        return false;
    const MExpression x("x");
    // Copies of both sides are rewritten in x, so the letter used does not matter: 3t + 1 and 3x +
    // 1 match. A constant has nothing to rename.
    MExpression mine(expression);
    MExpression theirs(other.expression);
    if (variable)
        mine.substitute(variable, x);
    if (other.variable)
        theirs.substitute(other.variable, x);
    return MExpression::isEqual(mine, theirs);
}

MGraphPoint::MGraphPoint() = default;

MGraphPoint::MGraphPoint(const MOrderedPair& pair, int color, int width, int lineStyle)
    : MGraphFeature(color, width, lineStyle)
    , pair(pair)
{
}

MGraphPoint::MGraphPoint(const MGraphPoint& other)
    : MGraphFeature(other)
    , pair(other.pair)
{
}

MGraphPoint::~MGraphPoint() = default;

void MGraphPoint::Serialize(CArchive& ar)
{
    MGraphFeature::Serialize(ar);
    if (ar.IsStoring()) {
        ar << kPointSchema;
        pair.Serialize(ar);
        return;
    }
    readSchema(ar, kPointSchema);
    pair.Serialize(ar);
}

bool MGraphPoint::operator==(const MGraphPoint& other) const
{
    // MOrderedPair decides when coordinates match; the point adds no tolerance of its own.
    return pair == other.pair;
}
