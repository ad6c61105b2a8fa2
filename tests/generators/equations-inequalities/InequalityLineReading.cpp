/*
 * Reads number-line figures and one-variable inequalities back into plain values, then compares
 * them with each other and with rules for range, tick step and kind of boundary. Figures are
 * walked recursively, parts are recognised by element name, and positions come from their
 * geometry. The relation is restated as if x stood on the left, so the later checks need not know
 * which side it was written on. Readers return an empty optional when the expected form is absent;
 * checks return an empty string for agreement, otherwise the first reason found.
 */
#include "tests/generators/equations-inequalities/InequalityLineReading.h"

#include "core/drawing/MIntRect.h"
#include "core/drawing/MPoint.h"
#include "core/model/CString.h"
#include "figures/MShape.h"
#include "figures/MSimpleCircle.h"
#include "graphs/MMathList.h"
#include "math/objects/MBinaryRelation.h"
#include "math/objects/MMathObject.h"
#include <QtCore/QRegularExpression>
#include <cmath>

namespace zvtest {

namespace {

double inequalityCentreX(const MGeometryElement& e)
{
    const MIntRect r = e.boundingRect(MIntPoint(0, 0));
    // Dividing by 2.0 keeps the half unit: edges 101 and 104 give 102.5.
    return (r.left + r.right) / 2.0;
}

// Descends into nested shapes and adds to the same map, which sorts by tick value whatever the
// drawing order. Two ticks with the same value leave one entry, the later one met.
void collectTicks(MShape& figure, QMap<int, double>& ticks)
{
    static const QRegularExpression tickName(QStringLiteral("^x = (-?\\d+) Tick$"));
    // The walk ends at the first null element.
    for (int i = 0; MGeometryElement* e = figure.elementAt(i); ++i) {
        const auto m = tickName.match(e->name.ToQString());
        if (m.hasMatch())
            ticks.insert(m.captured(1).toInt(), inequalityCentreX(*e));
        if (auto* sub = dynamic_cast<MShape*>(e))
            collectTicks(*sub, ticks);
    }
}

// The circles at the ends of intervals, and the shaded lines themselves (the primitive
// "Interval k" inside each interval's group).
void collectRayParts(MShape& figure, QList<MSimpleCircle*>& circles, QList<MGeometryElement*>& segments)
{
    static const QRegularExpression intervalName(QStringLiteral("^Interval \\d+$"));
    for (int i = 0; MGeometryElement* e = figure.elementAt(i); ++i) {
        if (auto* circle = dynamic_cast<MSimpleCircle*>(e)) {
            const QString name = circle->name.ToQString();
            if (name == QLatin1String("Open Circle") || name == QLatin1String("Closed Circle"))
                circles << circle;
        }
        // A nested shape is entered and never counted itself, so a group that shares the "Interval
        // k" name does not add a second segment to the primitive inside it.
        if (auto* sub = dynamic_cast<MShape*>(e))
            collectRayParts(*sub, circles, segments);
        else if (intervalName.match(e->name.ToQString()).hasMatch())
            segments << e;
    }
}

std::optional<Rational> numberOf(const MExpression& side)
{
    CString text;
    side.toInputText(text);
    return evaluate(text.ToQString()).value;
}

bool isLoneX(const MExpression& side)
{
    CString text;
    side.toInputText(text);
    return text.ToQString().trimmed() == QLatin1String("x");
}

// Swapping the sides turns the sign round: 5 < x has relation 40 and becomes 50, x > 5. Other
// codes pass unchanged.
int mirrored(int relation)
{
    switch (relation) {
    case 40: return 50;
    case 50: return 40;
    case 60: return 70;
    case 70: return 60;
    default: return relation;
    }
}

} // namespace

std::optional<ReadInequality> readSolvedInequality(const MMathObject* item)
{
    const MInequality* inequality = item ? item->inequality() : nullptr;
    if (!inequality)
        return std::nullopt;
    const bool xLeft = isLoneX(inequality->left);
    if (!xLeft && !isLoneX(inequality->right))
        return std::nullopt;
    const MExpression& number = xLeft ? inequality->right : inequality->left;
    const auto value = numberOf(number);
    if (!value)
        return std::nullopt;
    CString text;
    number.toInputText(text);
    return ReadInequality { *value, xLeft ? inequality->relation() : mirrored(inequality->relation()), text.ToQString(), xLeft };
}

// The relation's sign as the printed page gives it.
QString printedRelation(int relation)
{
    switch (relation) {
    case 40: return QStringLiteral("<");
    case 50: return QStringLiteral(">");
    case 60: return QString(QChar(0x2264));
    default: return QString(QChar(0x2265));
    }
}

// Compares by cross multiplication instead of division: 1/2 < 2/3 becomes 3 < 4. The order is
// right only while both denominators are positive. An unknown relation never holds.
bool relationHolds(int relation, const Rational& a, const Rational& b)
{
    const __int128 left = a.num * b.den;
    const __int128 right = b.num * a.den;
    switch (relation) {
    case 40: return left < right;
    case 50: return left > right;
    case 60: return left <= right;
    case 70: return left >= right;
    default: return false;
    }
}

// Measures the first gap only, in tick values and not in x; fewer than two ticks give 0.
int ReadAxis::step() const
{
    const auto keys = tickX.keys();
    return keys.size() < 2 ? 0 : keys.at(1) - keys.at(0);
}

// Interpolates linearly between the end ticks, so it needs two at different x; readAxis refuses an
// axis with fewer than two. With -5 at 1000 and 5 at 3000, x = 2400 reads as -5 + 1400 * 10 / 2000
// = 2.
double ReadAxis::valueAt(double x) const
{
    const double x0 = tickX.first();
    const double x1 = tickX.last();
    return low() + (x - x0) * (high() - low()) / (x1 - x0);
}

std::optional<ReadAxis> readAxis(MShape& figure)
{
    ReadAxis axis;
    collectTicks(figure, axis.tickX);
    if (axis.tickX.size() < 2)
        return std::nullopt;
    return axis;
}

std::optional<ReadRay> readRay(MShape& figure)
{
    QList<MSimpleCircle*> circles;
    QList<MGeometryElement*> segments;
    collectRayParts(figure, circles, segments);
    if (circles.size() != 1 || segments.size() != 1)
        return std::nullopt;
    ReadRay ray;
    ray.circleX = circles.at(0)->centre.x;
    ray.closed = circles.at(0)->name == CString("Closed Circle");
    const QColor c = circles.at(0)->style.color;
    // Red goes in the low byte: red 255, green 128, blue 0 gives 255 + 32768 = 33023.
    ray.color = c.red() | c.green() << 8 | c.blue() << 16;
    const MIntRect r = segments.at(0)->boundingRect(MIntPoint(0, 0));
    // The segment must pass the circle's centre by more than 100 units to count as running that
    // way, so a small overlap is ignored. With the centre at 2000, a segment from 1990 to 5000
    // runs right only. Running both ways or neither gives no ray.
    const bool right = r.right > ray.circleX + 100;
    const bool left = r.left < ray.circleX - 100;
    if (right == left)
        return std::nullopt;
    ray.rightward = right;
    return ray;
}

// Looser than readRay: a lone circle or a lone segment is enough, as are several.
bool holdsRay(MShape& figure)
{
    QList<MSimpleCircle*> circles;
    QList<MGeometryElement*> segments;
    collectRayParts(figure, circles, segments);
    return !circles.isEmpty() || !segments.isEmpty();
}

MMathList lineOfList(const MMathList& list, int index)
{
    MMathList copy(list);
    if (index >= copy.lineCount())
        return {};
    // Indexes past the end have already returned, so only a negative one gets the empty list here.
    if (copy.lineCount() == 1)
        return index == 0 ? copy : MMathList();
    return *copy.line(index);
}

QString rayDisagrees(const ReadAxis& axis, const ReadRay& ray, const ReadInequality& inequality)
{
    const double value = double(inequality.value.num) / double(inequality.value.den);
    const double shown = axis.valueAt(ray.circleX);
    // The tolerance is in axis values, well under the 1/12 between a third and a quarter, so those
    // boundaries are still told apart.
    if (std::fabs(shown - value) > 0.02)
        return QStringLiteral("the circle stands at %1, the boundary is %2").arg(shown).arg(inequality.value.text());
    const bool greater = inequality.relation == 50 || inequality.relation == 70;
    const bool inclusive = inequality.relation == 60 || inequality.relation == 70;
    if (ray.rightward != greater)
        return QStringLiteral("the ray runs %1 for relation %2").arg(ray.rightward ? "right" : "left").arg(inequality.relation);
    if (ray.closed != inclusive)
        return QStringLiteral("a %1 circle for relation %2").arg(ray.closed ? "closed" : "open").arg(inequality.relation);
    return {};
}

// The half range of each "Numbers and range" choice, and the labelled tick step of a line of
// that half range, small (2.25 inches) and large (6.5 inches).
int promisedHalfRange(int numbersRange)
{
    // Indexed directly by the choice, which must be 0 to 7.
    static const int halves[] = { 5, 10, 20, 50, 5, 5, 5, 5 };
    return halves[numbersRange];
}

int promisedTickStep(int halfRange, bool large)
{
    switch (halfRange) {
    case 5: return 1;
    case 10: return large ? 1 : 2;
    case 20: return large ? 2 : 5;
    default: return large ? 5 : 10;
    }
}

// Whether the boundary is of the kind and place the settings ask for.
QString inequalityBoundaryFault(const ReadInequality& in, int numbersRange, bool positiveOnly, bool allowZero, int tick)
{
    const Rational& v = in.value;
    const int h = promisedHalfRange(numbersRange);
    // Zero is settled before the range test, which would refuse it on a positive line as the low
    // end. There it needs > or >=, since a leftward ray would have no line to run along.
    if (v.num == 0) {
        if (!allowZero)
            return QStringLiteral("a boundary of 0 without allow zero");
        if (positiveOnly && in.relation != 50 && in.relation != 70)
            return QStringLiteral("0 on a positive line with relation %1").arg(in.relation);
        return {};
    }
    // Strictly inside the line: whole numbers at least one tick, the others the part of one.
    const Rational low { positiveOnly ? 0 : -h, 1 };
    // A positive line keeps the full length but starts at 0: half range 10 gives 0 to 20 instead
    // of -10 to 10.
    const Rational high { positiveOnly ? 2 * h : h, 1 };
    if (!relationHolds(50, v, low) || !relationHolds(40, v, high))
        return QStringLiteral("%1 lies outside the line").arg(v.text());
    if (numbersRange < 4) {
        // The denominator tests here and below expect a reduced fraction; 4/2 would be refused as
        // not whole. Negative multiples pass, as -4 % 2 is 0.
        if (v.den != 1 || v.num % tick != 0)
            return QStringLiteral("%1 is no whole multiple of the tick step %2").arg(v.text()).arg(tick);
        return {};
    }
    // The value alone cannot tell 1/2 from 0.5, so the written text decides.
    const bool decimalShown = in.valueText.contains(QLatin1Char('.'));
    switch (numbersRange) {
    case 4:
        if (v.den != 2 || decimalShown)
            return QStringLiteral("%1 is not a half written as a fraction").arg(in.valueText);
        break;
    case 5:
        if ((v.den != 3 && v.den != 4) || decimalShown)
            return QStringLiteral("%1 is not a third or quarter written as a fraction").arg(in.valueText);
        break;
    case 6:
        if (v.den != 2 || !decimalShown)
            return QStringLiteral("%1 is not a half written as a decimal").arg(in.valueText);
        break;
    default:
        // Denominators 2, 5 and 10 divide 10 and pass, so 2.5 counts as tenths; whole numbers do
        // not.
        if (v.den == 1 || 10 % v.den != 0 || !decimalShown)
            return QStringLiteral("%1 is not in tenths written as a decimal").arg(in.valueText);
        break;
    }
    // The whole part is one of the ticks that leave room for the part on either side.
    if (!relationHolds(50, v, Rational { positiveOnly ? 0 : 1 - h, 1 })
        || !relationHolds(40, v, Rational { positiveOnly ? 2 * h - 1 : h - 1, 1 }))
        return QStringLiteral("%1 is too near the end of the line").arg(v.text());
    // With half range 5, a fraction gets here only strictly between -4 and 4, or between 0 and 9
    // on a positive line: 3.5 passes, 4.5 does not.
    return {};
}

// Both ends and the step must match exactly. A small positive line of half range 10 must run from
// 0 to 20 every 2.
QString inequalityAxisFault(const ReadAxis& axis, int numbersRange, bool positiveOnly, bool large)
{
    const int h = promisedHalfRange(numbersRange);
    const int low = positiveOnly ? 0 : -h;
    const int high = positiveOnly ? 2 * h : h;
    const int step = promisedTickStep(h, large);
    if (axis.low() != low || axis.high() != high || axis.step() != step)
        return QStringLiteral("ticks %1 to %2 every %3, not %4 to %5 every %6")
            .arg(axis.low()).arg(axis.high()).arg(axis.step()).arg(low).arg(high).arg(step);
    return {};
}

} // namespace zvtest
