#include "core/drawing/MPoint.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "figures/MShape.h"
#include "generators/area/MPolygonsGenerator.h"
#include "graphs/MMathList.h"
#include "tests/generators/ExactRational.h"
#include "tests/generators/TopicSweep.h"
#include "tests/generators/TopicTestSupport.h"
#include "tests/generators/area/PolygonPiecesTestSupport.h"
#include "tests/generators/rational-numbers/CoordinatePlaneTestSupport.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace polygons_shaded_test {

using namespace zvtest;
using namespace polygon_pieces;

namespace {

using Fields = PolygonsFields;

class PolygonsShaded : public TopicTest
{
};

// What each shaded kind draws: the corners of its shaded piece, the corners of each hole in
// drawing order, and the hole labels it shows (both legs or sides of every hole; the
// isosceles hole of kind 13 shows its height and its whole base).
struct ShadedShape
{
    int kind;
    int outerCorners;
    QList<int> holeCorners;
    int holeLabels;
};

const ShadedShape kShadedShapes[] = {
    { 9, 4, { 4 }, 2 },
    { 10, 4, { 3 }, 2 },
    { 11, 3, { 4 }, 2 },
    { 12, 3, { 3 }, 2 },
    { 13, 4, { 3, 3 }, 2 },
    { 14, 4, { 4, 4 }, 4 },
    { 15, 4, { 3, 3 }, 4 },
    { 16, 4, { 3, 4 }, 4 },
    { 17, 4, { 4, 4 }, 4 },
};

const ShadedShape* shadedShapeOf(int kind)
{
    for (const ShadedShape& s : kShadedShapes) {
        if (s.kind == kind)
            return &s;
    }
    return nullptr;
}

// Twice the signed area of the triangle a, b, c: positive when c lies left of a → b.
double shadedCross(const MPoint& a, const MPoint& b, const MPoint& c)
{
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Within a convex piece or on its outline (in twips, a hundredth of a twip to spare).
bool shadedWithin(const QList<MPoint>& convex, const MPoint& p)
{
    bool left = false, right = false;
    for (qsizetype i = 0; i < convex.size(); ++i) {
        const MPoint& a = convex[i];
        const MPoint& b = convex[(i + 1) % convex.size()];
        const double length = std::hypot(b.x - a.x, b.y - a.y);
        const double side = shadedCross(a, b, p) / length;
        left = left || side > 0.01;
        right = right || side < -0.01;
    }
    return !(left && right);
}

// Two convex pieces whose insides meet: no side of either separates them (they may share a
// line or touch).
bool shadedInsidesMeet(const QList<MPoint>& a, const QList<MPoint>& b)
{
    for (const QList<MPoint>* piece : { &a, &b }) {
        for (qsizetype i = 0; i < piece->size(); ++i) {
            const MPoint& p = (*piece)[i];
            const MPoint& q = (*piece)[(i + 1) % piece->size()];
            const double nx = p.y - q.y, ny = q.x - p.x;
            const double length = std::hypot(nx, ny);
            double aLow = 1e300, aHigh = -1e300, bLow = 1e300, bHigh = -1e300;
            for (const MPoint& v : a) {
                aLow = std::min(aLow, (v.x * nx + v.y * ny) / length);
                aHigh = std::max(aHigh, (v.x * nx + v.y * ny) / length);
            }
            for (const MPoint& v : b) {
                bLow = std::min(bLow, (v.x * nx + v.y * ny) / length);
                bHigh = std::max(bHigh, (v.x * nx + v.y * ny) / length);
            }
            if (aHigh <= bLow + 0.01 || bHigh <= aLow + 0.01)
                return false;
        }
    }
    return true;
}

// The lengths a hole label may name: a side of a hole, or the whole width or height that the
// holes span together (the base of a hole drawn as two halves).
QList<double> shadedHoleLengths(const QList<DrawnPiece>& holes)
{
    QList<double> lengths;
    double left = 1e300, right = -1e300, bottom = 1e300, top = -1e300;
    for (const DrawnPiece& hole : holes) {
        for (qsizetype i = 0; i < hole.corners.size(); ++i) {
            const MPoint& a = hole.corners[i];
            const MPoint& b = hole.corners[(i + 1) % hole.corners.size()];
            lengths << std::hypot(b.x - a.x, b.y - a.y);
            left = std::min(left, a.x);
            right = std::max(right, a.x);
            bottom = std::min(bottom, a.y);
            top = std::max(top, a.y);
        }
    }
    lengths << right - left << top - bottom;
    return lengths;
}

// The shaded piece and its holes as the figure draws them: one shaded piece first, every hole
// within it, no two holes overlapping, each hole label naming a length of the holes, the shape
// of the kind, and a signature that names the measures shown. (The answer, the shaded piece
// less its holes, is checked with the composite figures' answers.)
QString shadedCheckFigure(MExpQuestion& q)
{
    MMathList shown = q.getQuestion();
    const QList<MShape*> figures = questionFigures(q, shown);
    if (figures.size() != 1)
        return QStringLiteral("%1 figures").arg(figures.size());
    const MShape& figure = *figures.first();
    const int kind = q.signature()[1];
    const ShadedShape* shape = shadedShapeOf(kind);
    if (!shape)
        return QStringLiteral("kind %1 is no shaded kind").arg(kind);

    QList<DrawnPiece> pieces;
    if (const QString read = drawnPieces(figure, pieces); !read.isEmpty())
        return read;
    if (pieces.size() != shape->holeCorners.size() + 1 || pieces.first().role != PieceRole::Shaded)
        return QStringLiteral("kind %1: %2 pieces, the first not shaded or more").arg(kind).arg(pieces.size());
    const QList<MPoint>& outer = pieces.first().corners;
    if (outer.size() != shape->outerCorners)
        return QStringLiteral("kind %1: a shaded piece of %2 corners").arg(kind).arg(outer.size());
    const QList<DrawnPiece> holes = pieces.mid(1);
    for (qsizetype h = 0; h < holes.size(); ++h) {
        if (holes[h].role != PieceRole::Hole || holes[h].corners.size() != shape->holeCorners[h])
            return QStringLiteral("kind %1: hole %2 has %3 corners").arg(kind).arg(h).arg(holes[h].corners.size());
        for (const MPoint& p : holes[h].corners) {
            if (!shadedWithin(outer, p))
                return QStringLiteral("kind %1: hole %2 reaches out of the shaded piece").arg(kind).arg(h);
        }
        for (qsizetype g = 0; g < h; ++g) {
            if (shadedInsidesMeet(holes[g].corners, holes[h].corners))
                return QStringLiteral("kind %1: holes %2 and %3 overlap").arg(kind).arg(g).arg(h);
        }
    }

    // The outer piece's two labels stay on its sides and give the scale; each hole label,
    // lifted over the pieces, names a length of the holes at that scale.
    QList<DrawnLabel> labels;
    QString error;
    if (!collectLabels(figure, labels, error))
        return error;
    double scale = 0;
    QList<DrawnLabel> holeLabels;
    for (const DrawnLabel& l : labels) {
        if (l.lineLength >= 0)
            scale = l.lineLength / (double(l.value.num) / l.value.den);
        else
            holeLabels << l;
    }
    if (labels.size() - holeLabels.size() != 2 || holeLabels.size() != shape->holeLabels)
        return QStringLiteral("kind %1: %2 labels on the shaded piece, %3 on the holes")
            .arg(kind)
            .arg(labels.size() - holeLabels.size())
            .arg(holeLabels.size());
    const QList<double> lengths = shadedHoleLengths(holes);
    int red = 0;
    for (const DrawnLabel& l : holeLabels) {
        const double drawn = scale * double(l.value.num) / l.value.den;
        if (std::none_of(lengths.begin(), lengths.end(), [&](double length) { return std::abs(length - drawn) <= 1e-6 * length; }))
            return QStringLiteral("kind %1: hole label %2 names no length of the holes").arg(kind).arg(l.value.text());
        red += l.red ? 1 : 0;
    }
    // Only the height of the isosceles hole is red.
    if (red != (kind == 13 ? 1 : 0))
        return QStringLiteral("kind %1: %2 red hole labels").arg(kind).arg(red);

    // The signature names the shaded piece's two measures and the first hole's (of the
    // isosceles hole: its height and half its base), in tenths.
    const auto tenths = [](const ExactRational& v) { return (v * ExactRational(10)).num; };
    const auto& sig = q.signature();
    QList<qint64> outerNamed { sig[2], sig[3] };
    QList<qint64> outerShown;
    for (const DrawnLabel& l : labels) {
        if (l.lineLength >= 0)
            outerShown << tenths(l.value);
    }
    std::sort(outerNamed.begin(), outerNamed.end());
    std::sort(outerShown.begin(), outerShown.end());
    bool holeNamed = true;
    if (kind == 13) {
        for (const DrawnLabel& l : holeLabels)
            holeNamed = holeNamed && (l.red ? tenths(l.value) == sig[4] : tenths(l.value) == 2 * sig[5]);
    } else {
        for (const qint32 named : { sig[4], sig[5] })
            holeNamed = holeNamed
                && std::any_of(holeLabels.begin(), holeLabels.end(), [&](const DrawnLabel& l) { return tenths(l.value) == named; });
    }
    if (outerNamed != outerShown || !holeNamed)
        return QStringLiteral("kind %1: the signature names other measures").arg(kind);
    return {};
}

// The kinds' own rules, read from the dimensions the signature names (tenths).
QString shadedCheckKindRules(MExpQuestion& q)
{
    const auto& s = q.signature();
    const double h1 = s[2] / 10.0, w1 = s[3] / 10.0, h2 = s[4] / 10.0, w2 = s[5] / 10.0;
    switch (s[1]) {
    case 9:
        if (w2 >= w1 - 1 || h2 >= h1 - 1 || w2 < 3 || h2 < 3)
            return QStringLiteral("hole %1 x %2 in %3 x %4").arg(w2).arg(h2).arg(w1).arg(h1);
        break;
    case 11:
        if (w1 < 10 || h1 < 10 || w1 < 0.8 * h1 || w1 > 1.25 * h1)
            return QStringLiteral("triangle %1 x %2 not nearly isosceles").arg(w1).arg(h1);
        break;
    case 13:
        // The second half repeats the first: w3 + h3 is w2 + h2.
        if (s[6] != s[4] + s[5] || w1 < h1 || w1 < 10)
            return QStringLiteral("isosceles hole %1, %2 in %3 x %4").arg(w2).arg(h2).arg(w1).arg(h1);
        break;
    case 14:
    case 17:
        if (w1 < 10 || h1 < (s[1] == 14 ? 5 : 9) || (h1 > w1 && h1 != std::floor(h1)))
            return QStringLiteral("rectangle %1 x %2").arg(w1).arg(h1);
        break;
    default: break;
    }
    return {};
}

// The settings the dialog allows with find set to the shaded regions.
QList<Fields> shadedSettings(int count, unsigned seed)
{
    QList<Fields> combos = sampleSettings(kPolygonsTable, count, seed);
    for (Fields& f : combos)
        f.find = 1;
    return combos;
}

TEST_F(PolygonsShaded, SweepHolesLieInTheShadedPieceAsTheirLabelsSay)
{
    MPolygonsGenerator set;
    sweepQuestions<MPolygonsGenerator, Fields>(set, shadedSettings(24, 112), 113, [&](const Fields& f, MExpQuestion& q) {
        QString failure = f.find == 1 ? shadedCheckFigure(q) : QStringLiteral("find %1").arg(f.find);
        return failure.isEmpty() ? shadedCheckKindRules(q) : failure;
    });
}

// "Fewer" draws the five kinds of one hole (or of one isosceles hole), "More" the four kinds of
// two, "Either" all nine; at the smallest size and the largest, whole or not.
TEST_F(PolygonsShaded, EachNumberOfShapesDrawsItsKinds)
{
    zvSrand(17);
    MPolygonsGenerator set;
    struct Row
    {
        Fields fields;
        QSet<int> kinds;
    };
    for (const Row& r : { Row { { 0, 1, 1, 1, 0 }, { 9, 10, 11, 12, 13 } }, Row { { 6, 0, 0, 1, 1 }, { 14, 15, 16, 17 } },
             Row { { 3, 1, 0, 1, 2 }, { 9, 10, 11, 12, 13, 14, 15, 16, 17 } } }) {
        set.fields = r.fields;
        QSet<int> kinds;
        for (int i = 0; i < 160; ++i) {
            std::unique_ptr<MExpQuestion> q(set.makeQuestion());
            ASSERT_TRUE(q);
            kinds.insert(q->signature()[1]);
        }
        EXPECT_EQ(kinds, r.kinds) << r.fields.sizeIndex << " " << r.fields.numberOfShapes;
    }
}

// A filled set of shaded regions never holds two questions of one signature; spaces and the
// answered sheet as usual, with and without right-angle marks.
TEST_F(PolygonsShaded, DistinctSetUsualSpaceAndAnAnsweredSheet)
{
    zvSrand(21);
    MPolygonsGenerator set;
    set.fields.find = 1;
    set.fields.numberOfShapes = 2;
    fillSet(set, 30);
    ASSERT_EQ(set.questionCount(), 30);
    QSet<QList<qint32>> signatures;
    for (int i = 0; i < set.questionCount(); ++i) {
        const auto& sig = set.questionAt(i)->signature();
        signatures.insert(QList<qint32>(sig.begin(), sig.end()));
    }
    EXPECT_EQ(signatures.size(), 30);

    MPolygonsGenerator sheet;
    const QList<Fields> forms { { 1, 1, 1, 1, 0 }, { 5, 0, 0, 1, 1 } };
    expectUsualSpaceAndAnsweredSheet(sheet, forms, QStringLiteral("polygons-shaded-answered.png"), 2);
}

} // namespace

} // namespace polygons_shaded_test
