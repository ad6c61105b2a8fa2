/*
 * Checks generated trapezoid area questions by solving them again without the generator's help.
 * trapFault is the entry point: it has the figure read back through readTrapFigure and trapWalk,
 * or the sentence matched by trapTextFault, gets a TrapQuestion filled with exact numbers, and
 * holds the answer, signature and choices against it. Faults travel as strings, and an empty
 * string means the question passed. The tests below use these readers for a broad sweep, for
 * figures that come out turned or narrow and for small wrong answers, and also cover the dialog,
 * the stored record and the printed answer key.
 */
#include "app/window/MainWindow.h"
#include "core/drawing/MIntRect.h"
#include "core/drawing/MPoint.h"
#include "core/util/MGlobalObject.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "figures/MLabel.h"
#include "figures/MLineSegment.h"
#include "figures/MShape.h"
#include "figures/MSimpleLineSegment.h"
#include "generators/area/AreaFigureSteps.h"
#include "generators/area/MTrapezoidsSixthGenerator.h"
#include "graphs/MMathList.h"
#include "tests/app/window/FilePrintTestSupport.h"
#include "tests/document/GeneratorTestSupport.h"
#include "tests/generators/ExactRational.h"
#include "tests/generators/TopicSweep.h"
#include "tests/generators/TopicTestSupport.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSlider>
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <iostream>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace trapezoids_test {

using namespace zvtest;
using Fields = TrapezoidsFields;
using Q = ExactRational;

class Trapezoids : public TopicTest
{
};

// Listed in the order of the complexity field: button c sets complexity c, and the dialog test
// indexes this array by that number in both directions.
const char* const kTrapezoidRadios[] = { "radioButtonAreaDecomposedRightTrapezoid", "radioButtonAreaDecomposedAcuteTrapezoid",
    "radioButtonFindAreaPartiallyDecomposed", "radioButtonFindAreaNotDecomposed", "radioButtonFindAreaDescription" };

// ---- reading a question back from what the page shows

QString trapPlainText(const MMathList& list)
{
    // A tag becomes a space rather than nothing, so that text on its two sides does not run
    // together; simplified() then squeezes the extra spaces. It also squeezes the double space
    // after a full stop, which trapTextFault has to allow for.
    static const QRegularExpression markup(QStringLiteral("<[^>]*>"));
    return list.accessibleText(1).ToQString().replace(QStringLiteral("&nbsp;"), QStringLiteral(" ")).replace(markup, QStringLiteral(" ")).remove(QLatin1Char('`')).simplified();
}

// "12 cm" or "24.5 in²" read as an exact number and its unit; the suffix must follow the unit.
struct TrapMeasure
{
    Q value;
    QString unit;
};

// Gives nothing when the text is not a plain number, one space and a known unit, or when what
// follows the unit differs from the suffix. With the default empty suffix "12 cm²" is refused, so
// a length cannot be mistaken for an area or the other way round.
std::optional<TrapMeasure> trapMeasure(const QString& text, const QString& suffix = {})
{
    // "mi" stands before "m" in the list of units because the rest of the text is captured freely:
    // with "m" first, "5 mi" would read as metres followed by "i". A minus sign does not match, so
    // a negative measure counts as unreadable.
    static const QRegularExpression form(QStringLiteral("^(\\d+)(?:\\.(\\d+))? (cm|km|mi|in|ft|yd|m)(.*)$"));
    const QRegularExpressionMatch m = form.match(text.trimmed());
    if (!m.hasMatch() || m.captured(4) != suffix)
        return std::nullopt;
    const QString decimals = m.captured(2);
    qint64 scale = 1;
    // The scale comes from the number of decimal digits, which keeps leading zeros right: "24.5"
    // gives 24 + 5/10 = 49/2, and "0.05" gives 0 + 5/100. No floating point is involved, so
    // measures can be compared with ==.
    for (qsizetype i = 0; i < decimals.size(); ++i)
        scale *= 10;
    return TrapMeasure { Q(m.captured(1).toLongLong()) + Q(decimals.isEmpty() ? 0 : decimals.toLongLong(), scale), m.captured(3) };
}

double trapDistance(const MPoint& a, const MPoint& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Where a label sits: on a side of the trapezoid (1..4), on an altitude, on the dimension line
// of the bottom base.
enum TrapRole
{
    // These start after 4 because roles 1 to 4 are the sides in drawing order: left leg, top base,
    // right leg, bottom base. A label inside a mark that belongs to the figure itself gets role 0,
    // which none of the checks ask for.
    OnAltitude = 5,
    OnDimension = 6
};

struct TrapLabel
{
    int role = 0;
    Q value;
    QString unit;
};

// The figure as drawn: corners, the labels by where they sit, the altitudes and right-angle
// marks.
struct TrapFigure
{
    // Corner i is where side i + 1 starts. Corners 0 and 3 are the ends of the bottom base, 1 and
    // 2 those of the top base; a turned figure keeps this numbering, so the names bottom and left
    // follow the corners and not the page.
    MPoint corner[4];
    QList<TrapLabel> labels;
    int altitudes = 0;
    // Counts the shapes that are not line segments, at whatever depth they hang.
    int brackets = 0;
    // The values come back sorted, with duplicates kept, so that two lists can be compared
    // whatever order the labels were drawn in.
    QList<Q> valuesOn(int role) const
    {
        QList<Q> out;
        for (const TrapLabel& l : labels) {
            if (l.role == role)
                out << l.value;
        }
        std::sort(out.begin(), out.end());
        return out;
    }
};

// A segment that hangs from a side: an altitude when it stands across the bottom base.
void trapWalk(const MShape& shape, int role, const MPoint& bottomDirection, TrapFigure& out, QString& fault)
{
    // Walks the tree of elements until elementAt gives null, handing each label the role of the
    // segment it hangs from. The order of the casts matters: a line segment is itself a shape, so
    // testing for MShape first would count altitudes and dimension lines as right-angle marks.
    for (int i = 0; const MGeometryElement* e = shape.elementAt(i); ++i) {
        if (const auto* label = dynamic_cast<const MLabel*>(e)) {
            const auto m = trapMeasure(trapPlainText(label->content()));
            // An unreadable label does not stop the walk. The fault is only recorded here, and
            // readTrapFigure turns it into a failure once the walk is over; with several bad
            // labels the last one is reported.
            if (!m)
                fault = QStringLiteral("label %1").arg(trapPlainText(label->content()));
            else
                out.labels << TrapLabel { role, m->value, m->unit };
        } else if (const auto* segment = dynamic_cast<const MLineSegment*>(e)) {
            const MPoint a = segment->startPoint();
            const MPoint b = segment->endPoint();
            const double length = trapDistance(a, b);
            // The direction has unit length, so this is the length of the segment's shadow on the
            // bottom base. It is close to zero for a segment at right angles to the base, at
            // whatever angle the figure is turned.
            const double along = std::abs((b.x - a.x) * bottomDirection.x + (b.y - a.y) * bottomDirection.y);
            int inner = role;
            // The tolerance grows with the segment, which makes it a limit on the angle and not on
            // a distance. Segments no longer than 1 are left out, as their direction says little.
            if (length > 1 && along < 1e-6 * length) {
                inner = OnAltitude;
                ++out.altitudes;
            } else if (role == 4) {
                // A segment under the bottom base that does not stand across it is taken for the
                // dimension line. Under any other side it passes on the role it was given.
                inner = OnDimension;
            }
            trapWalk(*segment, inner, bottomDirection, out, fault);
        } else if (const auto* inner = dynamic_cast<const MShape*>(e)) {
            ++out.brackets;
            // The shape's labels keep the role of whatever it hangs from, so a mark does not
            // change where a measure is said to sit.
            trapWalk(*inner, role, bottomDirection, out, fault);
        }
    }
}

// The fault must come in empty: after the walk a fault that is not empty means failure, so an old
// message would reject a good figure. The result holds copies of points and values, not pointers,
// and stays usable after the question's text is gone.
std::optional<TrapFigure> readTrapFigure(const MExpQuestion& q, QString& fault)
{
    const MMathList question = q.getQuestion();
    const QList<MShape*> figures = lineFigures(question);
    if (figures.size() != 1) {
        fault = QStringLiteral("%1 figures").arg(figures.size());
        return std::nullopt;
    }
    const MShape& figure = *figures.at(0);
    // Only segments directly on the figure are sides. Altitudes and dimension lines hang from a
    // side and are met later by trapWalk, so they do not disturb the count of four.
    QList<const MLineSegment*> sides;
    for (int i = 0; const MGeometryElement* e = figure.elementAt(i); ++i) {
        if (const auto* segment = dynamic_cast<const MLineSegment*>(e))
            sides << segment;
    }
    if (sides.size() != 4) {
        fault = QStringLiteral("%1 sides").arg(sides.size());
        return std::nullopt;
    }
    TrapFigure out;
    for (int i = 0; i < 4; ++i)
        out.corner[i] = sides.at(i)->startPoint();
    // The sides must form one closed loop, the fourth ending at corner 0. The later steps rely on
    // it when they take corners 0 and 3 for the bottom base and 1 and 2 for the top one.
    for (int i = 0; i < 4; ++i) {
        if (trapDistance(sides.at(i)->endPoint(), out.corner[(i + 1) % 4]) > 1e-6) {
            fault = QStringLiteral("side %1 does not end where the next begins").arg(i + 1);
            return std::nullopt;
        }
    }
    const double bottom = trapDistance(out.corner[0], out.corner[3]);
    // Unit vector along the bottom base from corner 0 to corner 3. Measuring along and across it,
    // and not along x and y, is what lets the same checks serve upright and turned figures.
    const MPoint u((out.corner[3].x - out.corner[0].x) / bottom, (out.corner[3].y - out.corner[0].y) / bottom);
    // A second pass, since the direction of the base is known only after the corners are read. The
    // side number moves on for segments alone, so a mark between two sides does not shift the
    // roles.
    for (int i = 0, side = 0; const MGeometryElement* e = figure.elementAt(i); ++i) {
        if (const auto* segment = dynamic_cast<const MLineSegment*>(e)) {
            trapWalk(*segment, ++side, u, out, fault);
        } else if (const auto* mark = dynamic_cast<const MShape*>(e)) {
            ++out.brackets;
            trapWalk(*mark, 0, u, out, fault);
        }
    }
    if (!fault.isEmpty())
        return std::nullopt;
    return out;
}

// Twice the area of the polygon of the corners, by the shoelace formula.
double trapShoelace(const MPoint (&c)[4])
{
    // Each term is the cross product of two neighbouring corners; i = 3 wraps round to corner 0
    // and closes the polygon.
    double twice = 0;
    for (int i = 0; i < 4; ++i)
        twice += c[i].x * c[(i + 1) % 4].y - c[(i + 1) % 4].x * c[i].y;
    // The sign depends on whether the corners run clockwise, so it is dropped; after the halving
    // the result is the area itself, in squared drawing units.
    return std::abs(twice) / 2;
}

double trapValue(const Q& q) { return double(q.num) / double(q.den); }

// The whole number a measure in units is, or nothing.
std::optional<Q> trapWhole(double units)
{
    // The tolerance is relative above 1 and absolute below it, so an offset of nearly zero still
    // rounds to 0. For example 7.000001 becomes 7, while 7.5 gives nothing.
    const double r = std::round(units);
    if (std::abs(units - r) > 1e-6 * std::max(1.0, r))
        return std::nullopt;
    return Q(qint64(r));
}

// What a question gives, read from its figure or its sentence.
struct TrapQuestion
{
    // The left offset is how far corner 1 lies along the bottom base from corner 0. A sentence
    // does not tell it, so leftOffsetKnown stays false there and the signature check expects 0
    // instead.
    Q bottom, top, height, leftOffset;
    bool leftOffsetKnown = false;
    QString unit;
    Q area; // the area the independent computation gives
};

// The distance from a point to a segment.
double pointToSegment(const MPoint& p, const MPoint& a, const MPoint& b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    // Where the point falls along the segment, as a fraction held between 0 and 1, so that beyond
    // an end the distance is taken to that end. From (5,3) to the segment (0,0)-(4,0) the fraction
    // 20/16 becomes 1 and the distance is that to (4,0). A segment without length counts as its
    // start point.
    const double t = length2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0) : 0.0;
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// How close a segment comes to a box: 0 when it enters the box, else the least distance of
// an end to the box or of a corner to the segment.
double segmentToBox(const MPoint& a, const MPoint& b, double l, double r, double bottom, double t)
{
    // Needs l <= r and bottom <= t, or no point would count as inside. This test comes first
    // because a segment lying wholly within the box crosses none of its edges.
    const auto inside = [&](const MPoint& p) { return p.x >= l && p.x <= r && p.y >= bottom && p.y <= t; };
    if (inside(a) || inside(b))
        return 0;
    const MPoint corners[] = { MPoint(l, bottom), MPoint(l, t), MPoint(r, t), MPoint(r, bottom) };
    double least = 1e9;
    for (int i = 0; i < 4; ++i) {
        // An edge of the box crossed: orientation tests.
        const MPoint& c = corners[i];
        const MPoint& d = corners[(i + 1) % 4];
        const auto side = [](const MPoint& p, const MPoint& q, const MPoint& x) {
            return (q.x - p.x) * (x.y - p.y) - (q.y - p.y) * (x.x - p.x);
        };
        // True when c and d lie on opposite sides of the segment and a and b on opposite sides of
        // the edge. A bare touch makes one product zero and is not a crossing, but then one of the
        // distances measured here comes out as zero.
        if (side(a, b, c) * side(a, b, d) < 0 && side(c, d, a) * side(c, d, b) < 0)
            return 0;
        least = std::min(least, pointToSegment(c, a, b));
    }
    const auto toBox = [&](const MPoint& p) {
        // How far the point lies outside the box on each axis, 0 when it is within that span. For
        // a box from (10,0) to (20,5) the point (23,9) gives 3 and 4, a distance of 5.
        const double dx = std::max({ l - p.x, 0.0, p.x - r });
        const double dy = std::max({ bottom - p.y, 0.0, p.y - t });
        return std::hypot(dx, dy);
    };
    return std::min({ least, toBox(a), toBox(b) });
}

// The height's measure wedged between its altitude and a side beside it: of the lines that
// do not run along the bases, the altitude it labels is the nearest; the next nearest must
// leave room to spare (three times the least clearance). Empty when it is not wedged.
QString wedgedHeight(const MExpQuestion& q, const TrapFigure& fig)
{
    // Labels are picked out below by their value, so another measure that happens to equal the
    // height is held to the same room.
    const QList<Q> heights = fig.valuesOn(OnAltitude);
    const MPoint& c0 = fig.corner[0];
    const MPoint& c3 = fig.corner[3];
    const double baseX = c3.x - c0.x, baseY = c3.y - c0.y;
    const MMathList question = q.getQuestion();
    for (const MShape* figure : lineFigures(question)) {
        for (const MLabel* label : figure->labelList()) {
            const auto m = trapMeasure(trapPlainText(label->content()));
            int l = 0, r = 0, b = 0, t = 0;
            if (!m || !heights.contains(m->value) || !label->getBounds(MIntPoint(0, 0), l, r, b, t, 0))
                continue;
            std::vector<double> gaps;
            for (const MSimpleLineSegment* line : figure->simpleSegmentList()) {
                const double dx = line->endPoint.x - line->startPoint.x, dy = line->endPoint.y - line->startPoint.y;
                // The cross product over both lengths is the sine of the angle between line and
                // base. Nearly zero means parallel, which leaves out the two bases and the
                // dimension line and keeps the legs and altitudes.
                if (std::abs(dx * baseY - dy * baseX) < 1e-6 * std::hypot(dx, dy) * std::hypot(baseX, baseY))
                    continue;
                gaps.push_back(segmentToBox(line->startPoint, line->endPoint, l, r, b, t));
            }
            if (gaps.size() < 2)
                continue;
            // Only the two smallest gaps need to be in order: the first belongs to the labelled
            // altitude, the second to its closest neighbour. The first is not judged here, since
            // trapFigureFault already holds it to the least clearance.
            std::partial_sort(gaps.begin(), gaps.begin() + 2, gaps.end());
            if (gaps[1] < 3 * MShape::kLeastLabelClearance)
                return QStringLiteral("%1 lies %2 twips from a side").arg(trapPlainText(label->content())).arg(gaps[1]);
        }
    }
    return QString();
}

// Meant for the forms with a figure. It checks the clearances, then recovers the measures from the
// drawing, then compares the labels with them, so a wrong label and a wrong drawing both show up.
// The caller's read is filled on the way and is complete only when the returned string is empty.
QString trapFigureFault(const Fields& f, const MExpQuestion& q, TrapQuestion& read)
{
    QString fault;
    const auto fig = readTrapFigure(q, fault);
    if (!fig)
        return fault;
    // No measure touches a line of the figure: a line's width and a half of paper at least.
    // The figures belong to the question's text, which is kept alive while they are read.
    const MMathList question = q.getQuestion();
    for (const MShape* figure : lineFigures(question)) {
        for (const MLabel* label : figure->labelList()) {
            int l = 0, r = 0, b = 0, t = 0;
            // A label that gives no bounds has nothing to measure and is passed over.
            if (!label->getBounds(MIntPoint(0, 0), l, r, b, t, 0))
                continue;
            for (const MSimpleLineSegment* line : figure->simpleSegmentList()) {
                const double gap = segmentToBox(line->startPoint, line->endPoint, l, r, b, t);
                if (gap < MShape::kLeastLabelClearance)
                    return QStringLiteral("%1 lies %2 twips from a line").arg(trapPlainText(label->content())).arg(gap);
            }
        }
    }
    for (const TrapLabel& l : fig->labels) {
        if (l.unit != fig->labels.at(0).unit)
            return QStringLiteral("two units");
    }
    read.unit = fig->labels.isEmpty() ? QString() : fig->labels.at(0).unit;
    // The top base has to carry exactly one measure, because it sets the scale by which everything
    // else in the drawing is read.
    const QList<Q> tops = fig->valuesOn(2);
    if (tops.size() != 1)
        return QStringLiteral("%1 labels on the top base").arg(tops.size());
    read.top = tops.at(0);

    // The drawing at the scale of the top base's label: every measure a whole number of units.
    const MPoint (&c)[4] = fig->corner;
    // Drawing units per unit of measure. If a top base labelled 4 is drawn 1200 long the scale is
    // 300, and a bottom base drawn 2100 long then has to be 7.
    const double scale = trapDistance(c[1], c[2]) / trapValue(read.top);
    const double bottomLength = trapDistance(c[0], c[3]);
    const MPoint u((c[3].x - c[0].x) / bottomLength, (c[3].y - c[0].y) / bottomLength);
    // The left leg projected on the bottom base; the next line does the same for the right leg. An
    // upright leg gives 0.
    const double left = ((c[1].x - c[0].x) * u.x + (c[1].y - c[0].y) * u.y) / scale;
    const double right = ((c[3].x - c[2].x) * u.x + (c[3].y - c[2].y) * u.y) / scale;
    // The cross product with the unit vector is the distance of corner 1 from the line of the
    // bottom base. A figure turned upside down flips its sign, hence the absolute value.
    const double rise = std::abs((c[1].x - c[0].x) * u.y - (c[1].y - c[0].y) * u.x) / scale;
    // The same height taken at the other end of the top base. The two have to agree within the
    // tolerance below, which is the check that the bases run parallel.
    const double riseRight = std::abs((c[2].x - c[3].x) * u.y - (c[2].y - c[3].y) * u.x) / scale;
    const auto b = trapWhole(bottomLength / scale);
    const auto h = trapWhole(rise);
    const auto lo = trapWhole(left);
    const auto ro = trapWhole(right);
    if (!b || !h || !lo || !ro || std::abs(rise - riseRight) > 1e-6 * rise)
        return QStringLiteral("drawn %1 by %2 with offsets %3 and %4 units").arg(bottomLength / scale).arg(rise).arg(left).arg(right);
    // Left offset, top base and right offset must fill the bottom base exactly: 2 + 3 + 1 for a
    // base of 6, for instance. The numbers are exact by now, so no tolerance is needed.
    if (*lo + read.top + *ro != *b)
        return QStringLiteral("the pieces of the bottom base do not add up");
    // Bottom base, height and offset are taken from the drawing and not from their labels; the
    // labels are compared with them in the switch below.
    read.bottom = *b;
    read.height = *h;
    read.leftOffset = *lo;
    read.leftOffsetKnown = true;

    const QList<Q> heights = fig->valuesOn(OnAltitude);
    const QList<Q> pieces = fig->valuesOn(4);
    const QList<Q> dimension = fig->valuesOn(OnDimension);
    // Sorts the wanted values to match the order valuesOn gives, so callers may list them in any
    // order. A match returns an empty string, which is why several results can simply be joined
    // with + and tested once at the end.
    const auto expect = [](const QList<Q>& got, QList<Q> wanted, const char* what) {
        std::sort(wanted.begin(), wanted.end());
        if (got == wanted)
            return QString();
        QStringList g;
        for (const Q& v : got)
            g << v.text();
        return QStringLiteral("%1 labelled %2").arg(QLatin1String(what), g.join(QLatin1Char(',')));
    };
    const Q zero(0);
    const Q half(1, 2);
    QString wrong;
    switch (f.complexity) {
    case 0: {
        // A rectangle and one right triangle, its leg upright on the other side.
        if ((*lo == zero) == (*ro == zero))
            return QStringLiteral("offsets %1 and %2 with a right trapezoid asked for").arg(lo->text(), ro->text());
        // Exactly one offset is zero at this point, so the larger one is the base of the triangle.
        const Q cut = std::max(*lo, *ro);
        wrong = expect(pieces, { read.top, cut }, "bottom pieces") + expect(heights, { *h }, "altitude")
            + expect(dimension, {}, "dimension");
        if (fig->altitudes != 1)
            wrong += QStringLiteral("%1 altitudes").arg(fig->altitudes);
        // Rectangle plus triangle: a top base of 4, a cut of 3 and a height of 5 give 20 + 7.5 =
        // 27.5.
        read.area = read.top * read.height + cut * read.height * half;
        break;
    }
    case 1:
        if (*lo == zero || *ro == zero)
            return QStringLiteral("an upright leg");
        // Two altitudes are drawn but the height is written only once, so a second label on the
        // other altitude would be a fault.
        wrong = expect(pieces, { *lo, read.top, *ro }, "bottom pieces") + expect(heights, { *h }, "altitudes")
            + expect(dimension, {}, "dimension");
        if (fig->altitudes != 2)
            wrong += QStringLiteral("%1 altitudes").arg(fig->altitudes);
        // Rectangle and two triangles: offsets 1 and 2 with a top base of 3 and a height of 4 give
        // 12 + 2 + 4 = 18.
        read.area = read.top * read.height + *lo * read.height * half + *ro * read.height * half;
        break;
    case 2: {
        if (*lo == zero || *ro == zero)
            return QStringLiteral("an upright leg");
        // Only the larger triangle is cut off, the right one on a tie.
        const Q cut = *lo > *ro ? *lo : *ro;
        // The piece left of the bottom base has no label of its own, so the whole base has to be
        // given on the dimension line for the question to be solvable.
        wrong = expect(pieces, { cut }, "bottom pieces") + expect(heights, { *h }, "altitude")
            + expect(dimension, { *b }, "dimension");
        if (fig->altitudes != 1)
            wrong += QStringLiteral("%1 altitudes").arg(fig->altitudes);
        // The cut-off triangle plus the right trapezoid that remains, whose bases are bottom minus
        // cut and top. With bases 8 and 3, a cut of 3 and a height of 4 that is 6 + 16 = 22, the
        // same as (8 + 3) * 4 / 2.
        read.area = cut * read.height * half + (read.bottom - cut + read.top) * read.height * half;
        break;
    }
    // The undivided trapezoid, and the one form with a figure where the legs may be upright or
    // slanted.
    default:
        if (*lo == zero || *ro == zero) {
            // The upright leg is the height, marked and labelled; no altitude is drawn.
            wrong = expect(fig->valuesOn(*lo == zero ? 1 : 3), { *h }, "upright leg") + expect(pieces, { *b }, "bottom")
                + expect(heights, {}, "altitude");
            if (fig->altitudes != 0 || fig->brackets != 1)
                wrong += QStringLiteral("%1 altitudes, %2 marks").arg(fig->altitudes).arg(fig->brackets);
        } else {
            // With both legs slanted an altitude has to be drawn to show the height, and the
            // base's measure moves to the dimension line.
            wrong = expect(pieces, {}, "bottom pieces") + expect(heights, { *h }, "altitude")
                + expect(dimension, { *b }, "dimension");
            if (fig->altitudes != 1)
                wrong += QStringLiteral("%1 altitudes").arg(fig->altitudes);
        }
        read.area = (read.bottom + read.top) * read.height * half;
        break;
    }
    if (!wrong.isEmpty())
        return wrong;
    // The labels' area is the drawn one.
    const double drawn = trapShoelace(c) / (scale * scale);
    // Ties the drawn polygon to the number: the shoelace area is divided by the square of the
    // scale to give square units, and the tolerance is relative because those are floating point.
    if (std::abs(drawn - trapValue(read.area)) > 1e-6 * drawn)
        return QStringLiteral("drawn area %1 against %2 from the labels").arg(drawn).arg(read.area.text());
    return {};
}

QString trapTextFault(const MExpQuestion& q, TrapQuestion& read)
{
    // Each measure is caught as two words, number and unit, and judged afterwards by trapMeasure.
    // The pattern is anchored at both ends, so added or missing words fail it.
    static const QRegularExpression form(QStringLiteral(
        "^A trapezoid has bases of (\\S+ \\S+) and (\\S+ \\S+), and a height of (\\S+ \\S+)\\.  What is the area of the trapezoid\\?$"));
    // trapPlainText has squeezed the double space between the sentences to one; it is put back so
    // that the pattern matches.
    const QString text = trapPlainText(q.getQuestion()).replace(QStringLiteral(". What"), QStringLiteral(".  What"));
    const QRegularExpressionMatch m = form.match(text);
    const MMathList question = q.getQuestion();
    // The sentence form must not carry a figure, so a figure fails the question even when the
    // wording fits.
    if (!m.hasMatch() || !lineFigures(question).isEmpty())
        return QStringLiteral("text \"%1\"").arg(text);
    const auto b = trapMeasure(m.captured(1));
    const auto t = trapMeasure(m.captured(2));
    const auto h = trapMeasure(m.captured(3));
    if (!b || !t || !h || b->unit != t->unit || b->unit != h->unit)
        return QStringLiteral("measures in \"%1\"").arg(text);
    read.bottom = b->value;
    read.top = t->value;
    read.height = h->value;
    read.unit = b->unit;
    // leftOffsetKnown is left false, as bases and height alone do not fix the slant of the legs.
    read.area = (read.bottom + read.top) * read.height * Q(1, 2);
    return {};
}

// Returns an empty string for a good question, else the first fault found. The shape is read first
// because each later check compares something with the measures in read.
QString trapFault(const Fields& f, MExpQuestion& q)
{
    TrapQuestion read;
    const bool described = f.complexity == MTrapezoidsSixthOptions::kDescription;
    const QString shapeFault = described ? trapTextFault(q, read) : trapFigureFault(f, q, read);
    if (!shapeFault.isEmpty())
        return shapeFault;

    // Bottom base and height 3..largest, the base the longer and at most four times the
    // height; a top base a quarter to a half of the bottom one, rounded. Making the area whole
    // may lengthen the bottom base by one unit.
    const Q largest(largestNumberForSize(f.numRange));
    // One unit of slack, granted only when the area must be whole. It loosens the upper limit of
    // the bottom base and the two limits that compare the base with the height and the top base.
    const Q extra(f.integersOnly ? 1 : 0);
    const Q& b = read.bottom;
    const Q& h = read.height;
    const Q& t = read.top;
    // The limits are multiplied out to stay exact, with the rounding of the top base allowed for.
    // For a bottom base of 7 without slack, 2t <= 8 and 4t >= 5 leave a top base of 2 to 4; with
    // slack 1 passes too.
    if (!b.whole() || !h.whole() || !t.whole() || h < Q(3) || b < h || b > largest + extra || h * Q(4) < b - extra
        || t < Q(1) || t * Q(2) > b + Q(1) || t * Q(4) < b - extra - Q(2))
        return QStringLiteral("bases %1 and %2, height %3 for the largest number %4").arg(b.text(), t.text(), h.text(), largest.text());
    if (f.integersOnly && !read.area.whole())
        return QStringLiteral("area %1 with integers only").arg(read.area.text());
    // Compares the sum of the pieces, as the figure cuts them, with the trapezoid formula. For the
    // forms that are not cut up both sides are the same computation.
    if (read.area != (b + t) * h * Q(1, 2))
        return QStringLiteral("the pieces make %1").arg(read.area.text());

    // The answer must end in the square sign, and its unit must be the one the lengths are given
    // in: "24.5 in²" for lengths in inches.
    const auto answer = trapMeasure(trapPlainText(q.choice(q.answerIndex())), QStringLiteral("²"));
    if (!answer || answer->unit != read.unit || answer->value != read.area)
        return QStringLiteral("answer %1 for %2").arg(trapPlainText(q.choice(q.answerIndex())), read.area.text());

    // The signature holds the kind code, then top base, height, bottom base and left offset in
    // tenths, then the complexity and 0. Top 3, height 4, bottom 7 and offset 1 are stored as 30,
    // 40, 70 and 10. The print test below reads entries 1 to 3 by position.
    const auto& sig = q.signature();
    if (sig.at(0) != MTrapezoidsSixthGenerator::kKindCode || Q(sig.at(1)) != t * Q(10) || Q(sig.at(2)) != h * Q(10)
        || Q(sig.at(3)) != b * Q(10) || sig.at(5) != f.complexity || sig.at(6) != 0
        || Q(sig.at(4)) != (read.leftOffsetKnown ? read.leftOffset * Q(10) : Q(0)))
        return QStringLiteral("signature");

    // The choices are looked at for this answer format alone; in any other format the checks end
    // with the signature.
    if (q.answerFormat() == 8) {
        if (const QString distinct = choicesDistinct(q, q.choicesShown()); !distinct.isEmpty())
            return distinct;
        for (int i = 0; i < q.choicesShown(); ++i) {
            if (i == q.answerIndex())
                continue;
            const auto wrong = trapMeasure(trapPlainText(q.choice(i)), QStringLiteral("²"));
            // A wrong choice has to be readable, in the same unit, different in value from the
            // area and at least one half. Comparing exact values catches a right answer that is
            // merely written differently.
            if (!wrong || wrong->unit != read.unit || wrong->value == read.area || wrong->value < Q(1, 2))
                return QStringLiteral("wrong choice %1").arg(trapPlainText(q.choice(i)));
        }
    }
    return {};
}

// ---- the dialog

TEST_F(Trapezoids, DialogShowsTheLargestNumberPresetsAndRotationOnlyForFigures)
{
    MTrapezoidsSixthGenerator set;
    MTrapezoidsSixthOptions* d = set.dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Area of Trapezoids"));
    showAndExpose(d);
    auto* slider = widget<QSlider>(d, "numRange");
    auto* shown = widget<QLabel>(d, "rangeLabel");
    auto* integers = widget<QCheckBox>(d, "checkBoxIntegersOnly");
    auto* rotation = widget<QCheckBox>(d, "checkBoxAllowRotation");
    EXPECT_EQ(slider->minimum(), 0);
    EXPECT_EQ(slider->maximum(), 8);
    EXPECT_EQ(slider->value(), 3);
    EXPECT_EQ(shown->text(), QStringLiteral("7"));
    EXPECT_TRUE(integers->isChecked());
    EXPECT_FALSE(rotation->isChecked());
    EXPECT_EQ(integers->text(), QStringLiteral("Answer always an integer"));
    EXPECT_EQ(rotation->text(), QStringLiteral("Rotate some trapezoids"));
    EXPECT_EQ(widget<QLabel>(d, "label_3")->text(), QStringLiteral("Size of numbers:"));
    EXPECT_TRUE(widget<QRadioButton>(d, kTrapezoidRadios[0])->isChecked());
    EXPECT_EQ(widget<QRadioButton>(d, kTrapezoidRadios[2])->text(),
        QStringLiteral("An acute trapezoid with only one right triangle decomposed"));
    EXPECT_EQ(widget<QRadioButton>(d, kTrapezoidRadios[4])->text(), QStringLiteral("A description of a trapezoid, with bases and height"));

    // Slider positions are steps and not the numbers themselves: 0, 5 and 8 stand for largest
    // numbers of 4, 10 and 50, and the label shows the number while the field keeps the step.
    for (const auto& [position, largest] : { std::pair { 0, "4" }, std::pair { 5, "10" }, std::pair { 8, "50" } }) {
        slider->setValue(position);
        d->optionsChanged();
        EXPECT_EQ(shown->text(), QLatin1String(largest)) << position;
        EXPECT_EQ(d->fields.numRange, position);
    }

    // Each form of question through its radio button; a sentence has no figure to turn.
    for (int c = 0; c < 5; ++c) {
        clickIndicator(widget<QRadioButton>(d, kTrapezoidRadios[c]));
        EXPECT_EQ(d->fields.complexity, c);
        EXPECT_EQ(rotation->isEnabled(), c != 4) << c;
    }
    // The box was checked, so this click clears it. The loop above ended on the sentence form,
    // which is why rotation is still disabled here.
    clickIndicator(integers);
    EXPECT_EQ(d->fields.integersOnly, 0);
    EXPECT_FALSE(rotation->isEnabled());

    struct Preset
    {
        const char* button;
        Fields fields;
    };
    // The fields are numRange, integersOnly, allowRotation and complexity, in that order. Medium
    // comes last on purpose of the checks after the loop, which expect complexity 1 from the set.
    for (const Preset& p : { Preset { "hard", { 3, 1, 1, 2 } }, Preset { "easy", { 3, 1, 0, 0 } }, Preset { "medium", { 3, 1, 0, 1 } } }) {
        // Moves the slider off 3 so that the preset has something to put back. The click on the
        // box flips it: it goes on in the first pass, having been cleared above, and off in the
        // two that follow.
        slider->setValue(7);
        clickIndicator(integers);
        QTest::mouseClick(d->findChild<QPushButton*>(QLatin1String(p.button)), Qt::LeftButton);
        // Compares the whole structure byte by byte, so a field that the button fails to set shows
        // up as well.
        EXPECT_EQ(std::memcmp(&d->fields, &p.fields, sizeof p.fields), 0) << p.button;
        EXPECT_EQ(slider->value(), 3) << p.button;
        EXPECT_TRUE(integers->isChecked()) << p.button;
        EXPECT_EQ(rotation->isChecked(), p.fields.allowRotation == 1) << p.button;
        EXPECT_TRUE(rotation->isEnabled()) << p.button;
        EXPECT_TRUE(widget<QRadioButton>(d, kTrapezoidRadios[p.fields.complexity])->isChecked()) << p.button;
        EXPECT_EQ(shown->text(), QStringLiteral("7"));
    }
    EXPECT_TRUE(waitForSamplesOf(d));
    EXPECT_TRUE(saveSheet(d->grab().toImage(), QStringLiteral("generators-trapezoids-dialog.png")));

    // What the dialog holds is what the set builds from and stores.
    set.optionsFromDialog();
    EXPECT_EQ(set.fields.complexity, 1);
    // The other direction: a change made in the set has to reach the dialog's own copy of the
    // fields.
    set.fields.numRange = 6;
    set.optionsToDialog();
    EXPECT_EQ(d->fields.numRange, 6);
}

// ---- the stored record

TEST_F(Trapezoids, StoredRecordGoldenRoundTripNewerAndClamped)
{
    MTrapezoidsSixthGenerator set;
    set.setMultipleChoice(true);
    set.fields = { 6, 0, 1, 4 };
    // The last four integers are the fields, in the order they are declared in the initializer
    // above.
    const QByteArray tail = Bytes().i32(1).i32(1).i32(6).i32(0).i32(1).i32(4);
    const QByteArray record = storedRoundTrip(set, tail);
    ASSERT_FALSE(record.isEmpty());

    // Whatever a file holds, the set keeps to what its dialog could have made.
    MTrapezoidsSixthGenerator clamped;
    // The dialog is created before loading, so that the check below can tell whether loading
    // updates a dialog that already exists.
    ASSERT_NE(clamped.dialog(), nullptr);
    // Each field is put out of its range: 9 must come down to 8, -3 up to 0, 7 down to 1 and 5
    // down to 4.
    loadSet(clamped, withTail(record, tail.size(), Bytes().i32(1).i32(0).i32(9).i32(-3).i32(7).i32(5)));
    const Fields expected { 8, 0, 1, 4 };
    EXPECT_EQ(std::memcmp(&clamped.fields, &expected, sizeof expected), 0);
    EXPECT_EQ(clamped.dialog()->fields.numRange, 8) << "the loaded settings reach the dialog";
    EXPECT_EQ(clamped.answerType(), 0);

    expectNewerAndCutRecordsRefused<MTrapezoidsSixthGenerator>(record, tail);
}

TEST_F(Trapezoids, DirectionsFollowTheComplexity)
{
    MTrapezoidsSixthGenerator set;
    for (int c = 0; c < 5; ++c) {
        set.fields = { 3, 1, 1, c };
        // Called again after each change of the fields, as the directions read below depend on the
        // complexity.
        set.setDirections();
        EXPECT_EQ(set.directions().ToQString(),
            QLatin1String(c == 4 ? "Solve each problem." : "Find the area of each trapezoid.")) << c;
        EXPECT_EQ(set.getDescription().ToQString(), QStringLiteral("Finding Areas of Trapezoids"));
    }
}

// ---- the questions

TEST_F(Trapezoids, SweepEveryAnswerFromTheFiguresAndTexts)
{
    SettingsGuard guard;
    MTrapezoidsSixthGenerator set;
    auto combos = sampleSettings(kTrapezoidsTable, 24, 772);
    // The narrowest and widest sizes, odd areas allowed and turned, in every form.
    for (int c = 0; c < 5; ++c)
        combos << Fields { 0, 0, 1, c } << Fields { 0, 1, 0, c } << Fields { 8, 0, 1, c };
    int checked = 0;
    // Either system: all seven units come up.
    theGlobalObject.preferences.Units = 0;
    // The callback hands back trapFault's message, empty for a good question. The counter only
    // feeds the line printed at the end.
    sweepQuestions<MTrapezoidsSixthGenerator, Fields>(set, combos, 7720, [&checked](const Fields& f, MExpQuestion& q) {
        ++checked;
        return trapFault(f, q);
    });
    std::cout << "[ sweep    ] " << checked << " questions checked" << std::endl;
}

// The bottom base passes the largest number only to make the area whole; without that rule
// halves appear; a turned figure keeps its bottom base at the top.
TEST_F(Trapezoids, WholeAreasHalvesAndTurnsComeOnlyWhenAsked)
{
    MTrapezoidsSixthGenerator set;
    zvSrand(19);
    struct Case
    {
        Fields fields;
        bool pastLargest;
        bool halves;
        bool turned;
    };
    // The flags are compared both ways: over the 200 questions of a case a true one must turn up
    // at least once, a false one not at all. None of the cases is the sentence form, since the
    // loop reads a figure from each question.
    for (const Case& c : { Case { { 0, 1, 0, 1 }, true, false, false }, Case { { 0, 0, 1, 1 }, false, true, true },
             Case { { 2, 0, 0, 3 }, false, true, false }, Case { { 2, 1, 1, 0 }, true, false, true } }) {
        bool sawPast = false;
        bool sawHalf = false;
        int turned = 0;
        const int total = 200;
        set.fields = c.fields;
        for (int i = 0; i < total; ++i) {
            std::unique_ptr<MExpQuestion> q(set.makeQuestion());
            ASSERT_TRUE(q);
            TrapQuestion read;
            ASSERT_EQ(trapFigureFault(set.fields, *q, read), QString());
            sawPast = sawPast || read.bottom > Q(largestNumberForSize(set.fields.numRange));
            sawHalf = sawHalf || !read.area.whole();
            const MMathList question = q->getQuestion();
            const QList<MShape*> figures = lineFigures(question);
            // Element 3 is the bottom base, which relies on the four sides being the figure's
            // first elements.
            const auto* bottom = dynamic_cast<const MLineSegment*>(figures.at(0)->elementAt(3));
            ASSERT_NE(bottom, nullptr);
            // The base is drawn from corner 3 back to corner 0, so in an unturned figure it runs
            // from right to left. Running from left to right means the figure is upside down, and
            // each such figure adds 1.
            turned += bottom->startPoint().x < bottom->endPoint().x;
        }
        EXPECT_EQ(sawPast, c.pastLargest) << c.fields.numRange << " " << c.fields.complexity;
        EXPECT_EQ(sawHalf, c.halves) << c.fields.numRange << " " << c.fields.complexity;
        if (c.turned) {
            // With 200 questions this allows 67 to 132 turned ones, a wide band around half.
            EXPECT_GT(turned, total / 3);
            EXPECT_LT(turned, total * 2 / 3);
        } else {
            EXPECT_EQ(turned, 0);
        }
    }
}

// Right trapezoids whose rectangle beside the height is the narrowest drawn: the height's
// measure keeps clear of the side next to it, with room to spare. The narrowest found are saved answered for a
// person to look at.
TEST_F(Trapezoids, ANarrowRectangleLeavesTheHeightClearOfItsSide)
{
    MTrapezoidsSixthGenerator set;
    zvSrand(47);
    // Keeps a narrowness ratio beside each question and owns the questions, so it has to outlive
    // the list of plain pointers made from it below.
    std::vector<std::pair<double, std::unique_ptr<MExpQuestion>>> narrow;
    for (int complexity = 0; complexity < 5; ++complexity) {
        set.fields = { 0, 0, 0, complexity };
        for (int i = 0; i < 60; ++i) {
            std::unique_ptr<MExpQuestion> q(set.makeQuestion());
            ASSERT_TRUE(q);
            // Forms in words alone have no figure.
            if (lineFigures(q->getQuestion()).isEmpty())
                continue;
            TrapQuestion read;
            ASSERT_EQ(trapFigureFault(set.fields, *q, read), QString());
            QString fault;
            const auto fig = readTrapFigure(*q, fault);
            ASSERT_TRUE(fig) << fault.toStdString();
            if (fig->altitudes == 0 || fig->valuesOn(OnAltitude).isEmpty())
                continue;
            // A leg square to the bottom base makes it a right trapezoid; its top base is then
            // the rectangle's width.
            const MPoint* c = fig->corner;
            // The dot product over both lengths is the cosine of the angle between a leg and the
            // bottom base; nearly zero means a right angle.
            const auto square = [&](int a, int b) {
                return std::abs((c[b].x - c[a].x) * (c[3].x - c[0].x) + (c[b].y - c[a].y) * (c[3].y - c[0].y))
                    < 1e-6 * trapDistance(c[a], c[b]) * trapDistance(c[0], c[3]);
            };
            // In effect just complexity 0 gets past this point: trapFigureFault refuses upright
            // legs for 1 and 2, an upright leg in 3 comes without an altitude, and 4 has no
            // figure.
            if (!square(0, 1) && !square(2, 3))
                continue;
            EXPECT_EQ(wedgedHeight(*q, *fig).toStdString(), "") << complexity << ", question " << i;
            // Top base over left leg, so a small ratio means a narrow rectangle; the left leg is
            // the height itself when it is the upright one. The question is moved away here, after
            // its last use, while the corners stay valid because fig holds its own copies.
            narrow.emplace_back(trapDistance(c[1], c[2]) / trapDistance(c[0], c[1]), std::move(q));
        }
    }
    // The four narrowest are taken by index below, so fewer would read past the end.
    ASSERT_GE(narrow.size(), 4u) << "right trapezoids with their height measured";
    // Orders by the ratio alone. Comparing whole pairs would settle ties by pointer address, which
    // can differ from run to run.
    std::sort(narrow.begin(), narrow.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QList<MExpQuestion*> shown;
    for (std::size_t i = 0; i < 4; ++i)
        shown << narrow[i].second.get();
    expectAnsweredSheet(shown, QStringLiteral("generators-trapezoids-narrow-rectangles.png"));
}

TEST_F(Trapezoids, WrongAnswersNeverReadBelowAHalf)
{
    // Small areas at the smallest size (6 square units for 3 by 3 with a top of 1): guesses
    // moved far down land under a half and are raised to 1.
    MTrapezoidsSixthGenerator set;
    set.fields = { 0, 1, 0, 4 };
    set.setAnswerType(1);
    zvSrand(5);
    // Collects the number part of each wrong choice, the text before the first space: "12 cm²" is
    // kept as "12".
    QSet<QString> wrongs;
    for (int i = 0; i < 120; ++i) {
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        ASSERT_TRUE(q);
        ASSERT_EQ(trapFault(set.fields, *q), QString());
        for (int k = 0; k < q->choicesShown(); ++k) {
            if (k != q->answerIndex())
                wrongs << trapPlainText(q->choice(k)).section(QLatin1Char(' '), 0, 0);
        }
    }
    // A 1 has to turn up, or the run would not show that low guesses are raised at all; the
    // absence of 0 alone could be luck.
    EXPECT_TRUE(wrongs.contains(QStringLiteral("1")));
    EXPECT_FALSE(wrongs.contains(QStringLiteral("0")));
}

TEST_F(Trapezoids, UsualSpaceAfterAndAnAnsweredSheet)
{
    MTrapezoidsSixthGenerator set;
    zvSrand(31);
    expectUsualSpaceAndAnsweredSheet(set, QList<Fields> { { 3, 1, 0, 0 }, { 4, 0, 1, 2 }, { 3, 1, 1, 3 }, { 5, 0, 0, 4 } },
        QStringLiteral("generators-trapezoids-answered.png"));
}

// ---- on paper

using TrapezoidsPrint = FileWindowTest;

TEST_F(TrapezoidsPrint, SetsPrintWithTheirAnswersInTheKeyAndNoRepeats)
{
    SettingsGuard guard;
    MainWindow window;
    zvSrand(772);
    QStringList answers;
    const QList<std::pair<Fields, int>> sets { { { 3, 1, 0, 0 }, 30 }, { { 4, 0, 1, 1 }, 4 }, { { 3, 1, 1, 3 }, 4 }, { { 1, 0, 0, 4 }, 8 } };
    for (const auto& [fields, count] : sets) {
        auto* set = new MTrapezoidsSixthGenerator;
        set->fields = fields;
        appendGeneratedSet(set, count);
        ASSERT_EQ(set->questionCount(), count);
        // A set drops duplicates, so its size equals the number of questions only when no
        // signature repeats.
        QSet<QList<qint32>> signatures;
        // A sentence shows only the bases and the height: no two sentences repeat them.
        QSet<QList<qint32>> givenNumbers;
        for (int i = 0; i < set->questionCount(); ++i) {
            MExpQuestion* q = set->questionAt(i);
            signatures.insert(QList<qint32>(q->signature().begin(), q->signature().end()));
            // Entries 1 to 3 are top base, height and bottom base, all that a reader of the
            // sentence gets to see.
            if (fields.complexity == MTrapezoidsSixthOptions::kDescription)
                givenNumbers.insert({ q->signature()[1], q->signature()[2], q->signature()[3] });
            // Number, bracket and right choice are joined without a space, and the list runs on
            // through the four sets, so the key is checked for the whole document at once.
            answers << QStringLiteral("%1)").arg(q->number()) + q->choice(q->answerIndex()).accessibleText(1).ToQString();
        }
        EXPECT_EQ(signatures.size(), count) << "no two questions of a set alike";
        if (fields.complexity == MTrapezoidsSixthOptions::kDescription)
            EXPECT_EQ(givenNumbers.size(), count);
    }
    const QString text = printedText(window, 0, 0, QStringLiteral("generators-trapezoids-key"));
    // Splits the printed text at the first "Answers". The directions are then sought only before
    // it and the answers only after it, so text in one part cannot stand in for the other.
    const qsizetype key = text.indexOf(QStringLiteral("Answers"));
    ASSERT_GT(key, 0) << "an answer key follows the worksheet";
    const QString sheet = text.left(key).simplified();
    EXPECT_TRUE(sheet.contains(QStringLiteral("Find the area of each trapezoid.")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("Solve each problem.")));
    // Two columns interleave on the page text, so only the start of the question is sought.
    EXPECT_TRUE(sheet.contains(QStringLiteral("What is the area of the")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("A trapezoid has bases of")));
    expectAnswersInKey(text.mid(key), answers);
}

} // namespace trapezoids_test
