#include "core/model/CObject.h"
#include "core/model/CString.h"
#include "core/model/RuntimeClassRegistry.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "figures/MShape.h"
#include "figures/MSimpleLineSegment.h"
#include "figures/MSimplePolygon.h"
#include "generators/solids/MNetsGridCompareGenerator.h"
#include "graphs/MMathList.h"
#include "tests/generators/TopicSweep.h"
#include "tests/generators/TopicTestSupport.h"
#include "tests/support/NamedWidget.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QMetaMethod>
#include <QtCore/QPointF>
#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtTest/QTest>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <algorithm>
#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace nets_grid_compare_test {

using namespace zvtest;

namespace {

using Compare = MNetsGridCompareGenerator;
using Fields = NetsGridCompareFields;

class NetsGridCompare : public TopicTest
{
};

std::array<int, 2> compareFieldArray(const Fields& f)
{
    return { f.solid, f.complexity };
}

MNetsGridCompareOptions* compareDialogOf(Compare& set)
{
    return static_cast<MNetsGridCompareOptions*>(set.optionsDialog());
}

const char* const kCompareSolidNames[] = { "cube", "square prism", "rectangular prism", "triangular prism" };

// --- folding, worked here: each face of the arrangement is laid on a face of the solid, and
// every face hinged to a laid face turns about the hinge onto the solid face beyond that edge.

struct Vec3
{
    double x = 0, y = 0, z = 0;
    Vec3 operator+(const Vec3& o) const { return { x + o.x, y + o.y, z + o.z }; }
    Vec3 operator-(const Vec3& o) const { return { x - o.x, y - o.y, z - o.z }; }
    Vec3 operator*(double k) const { return { x * k, y * k, z * k }; }
    double dot(const Vec3& o) const { return x * o.x + y * o.y + z * o.z; }
    Vec3 cross(const Vec3& o) const { return { y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x }; }
    double length() const { return std::sqrt(dot(*this)); }
};

constexpr double kFoldTolerance = 1e-6;

bool foldNear(const Vec3& a, const Vec3& b)
{
    return (a - b).length() < kFoldTolerance;
}

// A face of the solid: its corners in order round it and its outward normal.
struct SolidFace
{
    QList<Vec3> corners;
    Vec3 normal;
};

// The box [0, a] x [0, b] x [0, c].
QList<SolidFace> foldBox(double a, double b, double c)
{
    const double dims[3] = { a, b, c };
    QList<SolidFace> faces;
    for (int axis = 0; axis < 3; ++axis) {
        const int i = (axis + 1) % 3;
        const int j = (axis + 2) % 3;
        for (int side = 0; side < 2; ++side) {
            SolidFace f;
            for (const auto& [ci, cj] : { std::pair { 0, 0 }, { 1, 0 }, { 1, 1 }, { 0, 1 } }) {
                double p[3];
                p[axis] = side * dims[axis];
                p[i] = ci * dims[i];
                p[j] = cj * dims[j];
                f.corners << Vec3 { p[0], p[1], p[2] };
            }
            double n[3] = { 0, 0, 0 };
            n[axis] = side == 0 ? -1 : 1;
            f.normal = { n[0], n[1], n[2] };
            faces << f;
        }
    }
    return faces;
}

// The right prism over the triangle (0, 0), (a, 0), (0, b), length w along z.
QList<SolidFace> foldTriangularPrism(double a, double b, double w)
{
    const double hyp = std::hypot(a, b);
    return {
        { { { 0, 0, 0 }, { a, 0, 0 }, { 0, b, 0 } }, { 0, 0, -1 } },
        { { { 0, 0, w }, { a, 0, w }, { 0, b, w } }, { 0, 0, 1 } },
        { { { 0, 0, 0 }, { a, 0, 0 }, { a, 0, w }, { 0, 0, w } }, { 0, -1, 0 } },
        { { { 0, 0, 0 }, { 0, b, 0 }, { 0, b, w }, { 0, 0, w } }, { -1, 0, 0 } },
        { { { a, 0, 0 }, { 0, b, 0 }, { 0, b, w }, { a, 0, w } }, { b / hyp, a / hyp, 0 } },
    };
}

using NetFace = QList<QPointF>;

double foldCross(const QPointF& a, const QPointF& b)
{
    return a.x() * b.y() - a.y() * b.x();
}

double foldDot(const QPointF& a, const QPointF& b)
{
    return a.x() * b.x() + a.y() * b.y();
}

// An orientation-keeping map of the grid's plane onto a plane in space: the grid point p goes
// to P, the grid direction e to the direction u, its left normal to v (u x v the normal).
struct FoldMap
{
    QPointF p, e;
    Vec3 P, u, v;
    Vec3 operator()(const QPointF& x) const
    {
        const QPointF d = x - p;
        const double along = foldDot(d, e);
        const double across = foldCross(e, d);
        return P + u * along + v * across;
    }
};

// The map taking the grid segment a-b onto A-B in the plane of the normal, or nothing when the
// two lengths differ.
std::optional<FoldMap> foldMapOnto(const QPointF& a, const QPointF& b, const Vec3& A, const Vec3& B, const Vec3& normal)
{
    const double len = std::hypot(b.x() - a.x(), b.y() - a.y());
    if (len < kFoldTolerance || std::abs((B - A).length() - len) > kFoldTolerance)
        return std::nullopt;
    FoldMap m;
    m.p = a;
    m.e = (b - a) / len;
    m.P = A;
    m.u = (B - A) * (1 / len);
    m.v = normal.cross(m.u);
    return m;
}

// The face laid by the map covers the solid face exactly.
bool foldCovers(const FoldMap& m, const NetFace& face, const SolidFace& target)
{
    if (face.size() != target.corners.size())
        return false;
    for (const QPointF& c : face) {
        const Vec3 at = m(c);
        if (std::none_of(target.corners.begin(), target.corners.end(), [&](const Vec3& t) { return foldNear(at, t); }))
            return false;
    }
    return true;
}

bool foldOnSegment(const Vec3& x, const Vec3& a, const Vec3& b)
{
    return std::abs((x - a).length() + (b - x).length() - (b - a).length()) < kFoldTolerance;
}

// Where two faces of the arrangement meet along a stretch of their sides, of positive length.
struct Hinge
{
    int first, second;
    QPointF from, to;
};

QList<Hinge> foldHinges(const QList<NetFace>& net)
{
    QList<Hinge> hinges;
    for (int i = 0; i < net.size(); ++i) {
        for (int k = i + 1; k < net.size(); ++k) {
            for (int s = 0; s < net[i].size(); ++s) {
                const QPointF a = net[i][s], b = net[i][(s + 1) % net[i].size()];
                const double len = std::hypot(b.x() - a.x(), b.y() - a.y());
                const QPointF t = (b - a) / len;
                for (int r = 0; r < net[k].size(); ++r) {
                    const QPointF c = net[k][r], d = net[k][(r + 1) % net[k].size()];
                    if (std::abs(foldCross(t, c - a)) > kFoldTolerance || std::abs(foldCross(t, d - a)) > kFoldTolerance)
                        continue;
                    const double lo = std::max(0.0, std::min(foldDot(c - a, t), foldDot(d - a, t)));
                    const double hi = std::min(len, std::max(foldDot(c - a, t), foldDot(d - a, t)));
                    if (hi - lo > kFoldTolerance)
                        hinges.append({ i, k, a + t * lo, a + t * hi });
                }
            }
        }
    }
    return hinges;
}

// Folds the arrangement from face 0 laid by the map onto solid face `start`.
bool foldFrom(const QList<NetFace>& net, const QList<Hinge>& hinges, const QList<SolidFace>& solid, const FoldMap& first,
    int start)
{
    QList<std::optional<FoldMap>> maps(net.size());
    QList<int> onFace(net.size(), -1);
    maps[0] = first;
    onFace[0] = start;
    QList<int> queue { 0 };
    for (int at = 0; at < queue.size(); ++at) {
        const int i = queue[at];
        for (const Hinge& h : hinges) {
            if (h.first != i && h.second != i)
                continue;
            const int k = h.first == i ? h.second : h.first;
            if (maps[k])
                continue;
            const Vec3 P = (*maps[i])(h.from), Q = (*maps[i])(h.to);
            // The hinge lies on an edge of the laid face; the solid face across that edge.
            int beyond = -1;
            for (int g = 0; g < solid.size() && beyond < 0; ++g) {
                if (g == onFace[i])
                    continue;
                const QList<Vec3>& c = solid[g].corners;
                for (int e = 0; e < c.size(); ++e) {
                    if (foldOnSegment(P, c[e], c[(e + 1) % c.size()]) && foldOnSegment(Q, c[e], c[(e + 1) % c.size()]))
                        beyond = g;
                }
            }
            if (beyond < 0)
                return false;
            const std::optional<FoldMap> m = foldMapOnto(h.from, h.to, P, Q, solid[beyond].normal);
            if (!m || !foldCovers(*m, net[k], solid[beyond]))
                return false;
            maps[k] = m;
            onFace[k] = beyond;
            queue << k;
        }
    }
    // One piece, every face of the solid covered once, and every hinge closes: both faces
    // put its ends at the same points.
    QList<int> used = onFace;
    std::sort(used.begin(), used.end());
    for (int g = 0; g < solid.size(); ++g) {
        if (used.value(g, -1) != g)
            return false;
    }
    for (const Hinge& h : hinges) {
        if (!foldNear((*maps[h.first])(h.from), (*maps[h.second])(h.from))
            || !foldNear((*maps[h.first])(h.to), (*maps[h.second])(h.to)))
            return false;
    }
    return true;
}

bool foldsInto(const QList<NetFace>& net, const QList<SolidFace>& solid)
{
    if (net.size() != solid.size())
        return false;
    const QList<Hinge> hinges = foldHinges(net);
    for (int g = 0; g < solid.size(); ++g) {
        const QList<Vec3>& c = solid[g].corners;
        for (int e = 0; e < c.size(); ++e) {
            for (bool reversed : { false, true }) {
                const Vec3 A = c[e], B = c[(e + 1) % c.size()];
                const std::optional<FoldMap> m
                    = foldMapOnto(net[0][0], net[0][1], reversed ? B : A, reversed ? A : B, solid[g].normal);
                if (m && foldCovers(*m, net[0], solid[g]) && foldFrom(net, hinges, solid, *m, g))
                    return true;
            }
        }
    }
    return false;
}

// The side lengths of the arrangement's faces.
QList<double> foldSideLengths(const QList<NetFace>& net)
{
    QList<double> lengths;
    for (const NetFace& f : net) {
        for (int s = 0; s < f.size(); ++s) {
            const QPointF d = f[(s + 1) % f.size()] - f[s];
            const double len = std::round(std::hypot(d.x(), d.y()));
            if (!lengths.contains(len))
                lengths << len;
        }
    }
    return lengths;
}

// Whether the arrangement folds into some solid of that kind (0 cube, 1 square prism, 2
// rectangular prism, 3 triangular prism) whose edges it shows.
bool foldsIntoSome(const QList<NetFace>& net, int kind)
{
    const QList<double> lengths = foldSideLengths(net);
    if (kind == 3) {
        for (const NetFace& f : net) {
            if (f.size() != 3)
                continue;
            // The legs of a right triangle whose legs run along the grid.
            double a = 0, b = 0;
            for (const QPointF& c : f) {
                a = std::max(a, std::abs(c.x() - f[0].x()));
                b = std::max(b, std::abs(c.y() - f[0].y()));
            }
            for (double w : lengths) {
                if (foldsInto(net, foldTriangularPrism(a, b, w)))
                    return true;
            }
        }
        return false;
    }
    for (double a : lengths) {
        for (double b : lengths) {
            for (double c : lengths) {
                const bool allowed = kind == 0 ? (a == b && b == c)
                    : kind == 1                ? (a == b && b != c)
                                               : (a < b && b < c);
                if (allowed && foldsInto(net, foldBox(a, b, c)))
                    return true;
            }
        }
    }
    return false;
}

// --- reading the question's figure back

void collectOutlines(const MShape& shape, QList<const MSimplePolygon*>& outlines, QList<const MSimpleLineSegment*>& lines)
{
    for (ListPosition pos = shape.elements.GetHeadPosition(); pos; pos = pos->next) {
        const auto* e = static_cast<const MGeometryElement*>(pos->data);
        if (const MShape* inner = e->asShape())
            collectOutlines(*inner, outlines, lines);
        else if (const auto* polygon = dynamic_cast<const MSimplePolygon*>(e); polygon && polygon->filled == 0)
            outlines << polygon;
        else if (const auto* line = dynamic_cast<const MSimpleLineSegment*>(e))
            lines << line;
    }
}

// The faces of the figure in grid squares (the grid's lower left corner at the origin, however
// the figure was turned), each corner on a grid point; fails when the figure is no 16 by 16
// grid or a corner misses the grid points.
QString readCompareNet(MExpQuestion& q, QList<NetFace>& net)
{
    MMathList shown = q.getQuestion();
    const QList<MShape*> figures = questionFigures(q, shown);
    if (figures.size() != 1)
        return QStringLiteral("%1 figures").arg(figures.size());
    QList<const MSimplePolygon*> outlines;
    QList<const MSimpleLineSegment*> lines;
    collectOutlines(*figures.first(), outlines, lines);
    if (lines.size() != 34)
        return QStringLiteral("%1 grid lines").arg(lines.size());
    double left = 1e18, right = -1e18, bottom = 1e18, top = -1e18;
    for (const MSimpleLineSegment* l : lines) {
        for (const MPoint& p : { l->startPoint, l->endPoint }) {
            left = std::min(left, p.x);
            right = std::max(right, p.x);
            bottom = std::min(bottom, p.y);
            top = std::max(top, p.y);
        }
    }
    const double square = (right - left) / Compare::kGridSquares;
    if (std::abs(right - left - (top - bottom)) > 1 || std::abs(right - left - 4200) > 2)
        return QStringLiteral("grid %1 by %2 twips").arg(right - left).arg(top - bottom);
    for (const MSimplePolygon* polygon : outlines) {
        NetFace face;
        for (int i = 0; i < polygon->points.count(); ++i) {
            const MPoint* p = polygon->points.at(i);
            const double x = (p->x - left) / square, y = (p->y - bottom) / square;
            if (std::abs(x - std::round(x)) > 0.01 || std::abs(y - std::round(y)) > 0.01)
                return QStringLiteral("corner (%1, %2) off the grid points").arg(x).arg(y);
            // A square stays free on every side.
            if (std::round(x) < 1 || std::round(x) > 15 || std::round(y) < 1 || std::round(y) > 15)
                return QStringLiteral("corner (%1, %2) at the grid's rim").arg(x).arg(y);
            face << QPointF(std::round(x), std::round(y));
        }
        net << face;
    }
    return {};
}

// The two lines of a statement, as the page says them.
QStringList statementLines(const MMathList& list)
{
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    QStringList lines;
    for (QString line : spokenLines(list))
        lines << line.remove(tag).remove(QLatin1Char('`')).simplified();
    return lines;
}

// Whether the statement says the net can be assembled, when it is one of the two statements
// about the solid.
std::optional<bool> readStatement(const MMathList& list, int solid)
{
    const QStringList lines = statementLines(list);
    const QString into = QStringLiteral("into a %1.").arg(QLatin1String(kCompareSolidNames[solid]));
    if (lines.size() != 2 || lines[1] != into)
        return std::nullopt;
    if (lines[0] == QLatin1String("The net can be assembled"))
        return true;
    if (lines[0] == QLatin1String("The net cannot be assembled"))
        return false;
    return std::nullopt;
}

// The faces of the solid, as the arrangement should show them.
int solidFaceCount(int solid)
{
    return solid == 3 ? 5 : 6;
}

// A canonical text of the arrangement as drawn, for telling different questions apart.
QString netKey(const QList<NetFace>& net)
{
    QStringList faces;
    for (const NetFace& f : net) {
        QStringList corners;
        for (const QPointF& c : f)
            corners << QStringLiteral("%1,%2").arg(c.x()).arg(c.y());
        corners.sort();
        faces << corners.join(QLatin1Char(' '));
    }
    faces.sort();
    return faces.join(QLatin1Char('|'));
}

// Checks one question; signatures maps each signature seen to the arrangement it showed.
QString compareCheckQuestion(const Fields& f, Compare& set, MExpQuestion& q, QHash<QList<qint32>, QString>& signatures)
{
    const QString directions = QStringLiteral("Determine if each net can be assembled into a %1.")
                                   .arg(QLatin1String(kCompareSolidNames[f.solid]));
    if (set.directions().ToQString() != directions)
        return QStringLiteral("directions '%1'").arg(set.directions().ToQString());

    QList<NetFace> net;
    const QString read = readCompareNet(q, net);
    if (!read.isEmpty())
        return read;
    const std::optional<bool> said = readStatement(q.choice(q.answerIndex()), f.solid);
    if (!said)
        return QStringLiteral("answer '%1'").arg(statementLines(q.choice(q.answerIndex())).join(" / "));

    // A net has the solid's faces and folds into it; an arrangement with the wrong count
    // comes only with complexity 0, and one with the right count that does not fold only with 1.
    const bool rightCount = net.size() == solidFaceCount(f.solid);
    const bool folds = rightCount && foldsIntoSome(net, f.solid);
    if (*said != folds)
        return QStringLiteral("says %1 but %2 faces %3").arg(*said ? "can" : "cannot").arg(net.size()).arg(folds ? "fold" : "do not fold");
    if (!folds && rightCount == (f.complexity == 0))
        return QStringLiteral("complexity %1 with %2 faces that do not fold").arg(f.complexity).arg(net.size());

    // Two statements, one of each, about the same solid.
    if (q.choiceCount() != 2)
        return QStringLiteral("%1 choices").arg(q.choiceCount());
    const std::optional<bool> other = readStatement(q.choice(1 - q.answerIndex()), f.solid);
    if (!other || *other == *said)
        return QStringLiteral("other choice '%1'").arg(statementLines(q.choice(1 - q.answerIndex())).join(" / "));

    // The signature: the net's code, the quarter turns, four zeros; one arrangement each among
    // the questions about one solid (a set asks about one only).
    const auto& sig = q.signature();
    if (sig.size() != 7 || sig[0] != Compare::kKindCode || sig[2] < 0 || sig[2] > 3
        || std::any_of(sig.begin() + 3, sig.end(), [](qint32 v) { return v != 0; }))
        return QStringLiteral("signature");
    QList<qint32> sigKey(sig.begin(), sig.end());
    sigKey << f.solid;
    const QString key = netKey(net);
    if (signatures.contains(sigKey) && signatures.value(sigKey) != key)
        return QStringLiteral("%1 and %2 share a signature").arg(signatures.value(sigKey), key);
    signatures.insert(sigKey, key);
    return {};
}

// Made by its class name, as the topic list and a file make it: the record says "CObject" and
// schema 1, the set's own record is it, and its dialog is the topic's, on the standard dialog,
// with the four slots the form layer knows and released with the set.
TEST_F(NetsGridCompare, RegisteredRecordMakesTheSetWithItsDialog)
{
    const CRuntimeClass* record = findRuntimeClass(CString("MNetsGridCompareGenerator"));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GetClassName(), CString("MNetsGridCompareGenerator"));
    EXPECT_EQ(record->GetBaseClassName(), CString("CObject"));
    EXPECT_EQ(record->schema(), 1);

    std::unique_ptr<CObject> made(record->CreateObject());
    auto* set = dynamic_cast<Compare*>(made.get());
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->GetRuntimeClass(), record);
    EXPECT_EQ(set->kindCode(), 780);
    EXPECT_EQ(compareFieldArray(set->fields), (std::array<int, 2> { 3, 0 }));

    QPointer<QDialog> dialog = dynamic_cast<QDialog*>(set->optionsDialog());
    ASSERT_FALSE(dialog.isNull());
    EXPECT_STREQ(dialog->metaObject()->className(), "MNetsGridCompareOptions");
    EXPECT_TRUE(dialog->inherits("MStandardQueryOptions"));
    const QMetaObject* meta = dialog->metaObject();
    QStringList ownSlots;
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        if (meta->method(i).methodType() == QMetaMethod::Slot)
            ownSlots << QString::fromLatin1(meta->method(i).methodSignature());
    }
    EXPECT_EQ(
        ownSlots, (QStringList { "optionsChanged()", "setEasyOptions()", "setMediumOptions()", "setHardOptions()" }));

    made.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull());
}

TEST_F(NetsGridCompare, DialogPresetsOneSolidAndExchange)
{
    Compare set;
    MNetsGridCompareOptions* d = compareDialogOf(set);
    showAndExpose(d);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Identifying Invalid Nets"));
    EXPECT_EQ(widget<QGroupBox>(d, "groupBox")->title(), QStringLiteral("Polyhedra"));
    EXPECT_EQ(widget<QGroupBox>(d, "groupBox_Complexity")->title(), QStringLiteral("Complexity"));
    const char* const solids[] = { "radioButtonNetCubes", "radioButtonNetSquarePrisms",
        "radioButtonNetRectangularPrisms", "radioButtonNetTriangularPrisms" };
    const char* const texts[] = { "Cubes", "Square prisms", "Rectangular prisms", "Triangular prisms" };
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(widget<QRadioButton>(d, solids[i])->text(), QLatin1String(texts[i]));
    auto* wrongCount = widget<QRadioButton>(d, "radioButtonComplexityCanFormThePolyhedra");
    auto* rightCount = widget<QRadioButton>(d, "radioButton");
    EXPECT_EQ(wrongCount->text(), QStringLiteral("Invalid nets have wrong number of faces"));
    EXPECT_EQ(rightCount->text(), QStringLiteral("Invalid nets have the correct number of faces"));
    // A new dialog: triangular prisms, wrong face counts.
    EXPECT_TRUE(widget<QRadioButton>(d, solids[3])->isChecked());
    EXPECT_TRUE(wrongCount->isChecked());

    // The solids are one radio group: each click leaves exactly that one selected.
    for (int i = 0; i < 4; ++i) {
        clickIndicator(widget<QRadioButton>(d, solids[i]));
        EXPECT_EQ(d->fields.solid, i);
        for (int j = 0; j < 4; ++j)
            EXPECT_EQ(widget<QRadioButton>(d, solids[j])->isChecked(), i == j) << i << " " << j;
    }
    clickIndicator(rightCount);
    EXPECT_EQ(d->fields.complexity, 1);
    EXPECT_FALSE(wrongCount->isChecked());

    // The presets set the solid and the complexity only; no preset chooses cubes or square prisms.
    clickIndicator(widget<QRadioButton>(d, "multipleChoice"));
    auto* quantity = widget<QLineEdit>(d, "quantity");
    quantity->setText(QStringLiteral("17"));
    struct Preset
    {
        const char* button;
        std::array<int, 2> expected;
    };
    for (const Preset& p : { Preset { "medium", { 2, 0 } }, Preset { "hard", { 3, 1 } }, Preset { "easy", { 3, 0 } } }) {
        QTest::mouseClick(widget<QPushButton>(d, p.button), Qt::LeftButton);
        EXPECT_EQ(compareFieldArray(d->fields), p.expected) << p.button;
        EXPECT_TRUE(widget<QRadioButton>(d, solids[p.expected[0]])->isChecked()) << p.button;
        EXPECT_EQ(rightCount->isChecked(), p.expected[1] == 1) << p.button;
        EXPECT_EQ(quantity->text(), QStringLiteral("17")) << p.button;
        EXPECT_TRUE(widget<QRadioButton>(d, "multipleChoice")->isChecked()) << p.button;
    }

    // The generator takes the dialog's values over, and gives its own back.
    QTest::mouseClick(widget<QPushButton>(d, "medium"), Qt::LeftButton);
    set.optionsFromDialog();
    EXPECT_EQ(compareFieldArray(set.fields), (std::array<int, 2> { 2, 0 }));
    EXPECT_TRUE(set.isMultipleChoice());
    set.fields = { 1, 1 };
    set.optionsToDialog();
    d->updateData(false);
    EXPECT_TRUE(widget<QRadioButton>(d, solids[1])->isChecked());
    EXPECT_TRUE(rightCount->isChecked());
    EXPECT_TRUE(waitForSamplesOf(d));
}

TEST_F(NetsGridCompare, StoredRecordGoldenRoundTripNewerRefusedAndClamped)
{
    Compare set;
    set.setMultipleChoice(true);
    set.fields = { 1, 1 };
    const QByteArray tail = Bytes().i32(1).i32(1).i32(1).i32(1);
    // The dialog already open shows what was read.
    Compare back;
    compareDialogOf(back);
    const QByteArray record = storedRoundTrip(set, tail, back);
    ASSERT_FALSE(record.isEmpty());
    EXPECT_EQ(compareFieldArray(back.fields), compareFieldArray(set.fields));
    EXPECT_EQ(compareFieldArray(compareDialogOf(back)->fields), compareFieldArray(set.fields));
    EXPECT_TRUE(back.isMultipleChoice());

    // Values no control can hold come back in range, and questions come.
    struct Row
    {
        int solid, complexity;
        std::array<int, 2> expected;
    };
    for (const Row& r : { Row { 9, -4, { 3, 0 } }, Row { -1, 7, { 0, 1 } } }) {
        Compare clamped;
        loadSet(clamped, withTail(record, tail.size(), Bytes().i32(1).i32(0).i32(r.solid).i32(r.complexity)));
        EXPECT_EQ(compareFieldArray(clamped.fields), r.expected);
        EXPECT_FALSE(clamped.isMultipleChoice());
        std::unique_ptr<MExpQuestion> q(clamped.makeQuestion());
        EXPECT_TRUE(q);
    }

    expectNewerAndCutRecordsRefused<Compare>(record, tail);
}

// The test's own fold knows a net from a near miss: the cross and the T of a cube fold, a
// column of four with both side squares on one side does not, nor five squares, nor a box
// face laid against the wrong edge; a triangular prism's strip folds with a triangle on each
// side, not with both on one side.
TEST_F(NetsGridCompare, FoldKnowsNetsFromNearMisses)
{
    const auto square = [](double x, double y, double w = 1, double h = 1) {
        return NetFace { { x, y }, { x, y + h }, { x + w, y + h }, { x + w, y } };
    };
    const QList<NetFace> cross { square(1, 0), square(1, 1), square(1, 2), square(1, 3), square(0, 2), square(2, 2) };
    const QList<NetFace> tee { square(1, 0), square(1, 1), square(1, 2), square(0, 3), square(1, 3), square(2, 3) };
    const QList<NetFace> oneSide { square(0, 0), square(0, 1), square(0, 2), square(0, 3), square(1, 3), square(1, 1) };
    const QList<NetFace> five { square(1, 0), square(1, 1), square(1, 2), square(1, 3), square(0, 2) };
    EXPECT_TRUE(foldsIntoSome(cross, 0));
    EXPECT_TRUE(foldsIntoSome(tee, 0));
    EXPECT_FALSE(foldsIntoSome(oneSide, 0));
    EXPECT_FALSE(foldsInto(five, foldBox(1, 1, 1)));
    // A 1 by 2 by 3 box: a column of faces 2 wide and 3, 1, 3, 1 tall, with the 1 by 3 ends
    // standing beside the first face; laid flat (3 wide, 1 tall) they meet a third of its side.
    QList<NetFace> box { square(0, 0, 2, 3), square(0, 3, 2, 1), square(0, 4, 2, 3), square(0, 7, 2, 1),
        square(-1, 0, 1, 3), square(2, 0, 1, 3) };
    EXPECT_TRUE(foldsIntoSome(box, 2));
    EXPECT_FALSE(foldsIntoSome(box, 1));
    box[4] = square(-3, 2, 3, 1);
    box[5] = square(2, 2, 3, 1);
    EXPECT_FALSE(foldsIntoSome(box, 2));
    const auto triangle = [](QPointF a, QPointF b, QPointF c) { return NetFace { a, b, c }; };
    // A strip 2 wide: rectangles 3, 4 and 5 tall from the bottom; one 3-4-5 triangle with its
    // leg 3 on the first rectangle's left side, the other with its leg 4 on the second's right
    // side, each with its right angle where those two rectangles meet.
    const QList<NetFace> strip { square(0, 0, 2, 3), square(0, 3, 2, 4), square(0, 7, 2, 5),
        triangle({ 0, 0 }, { 0, 3 }, { -4, 3 }), triangle({ 2, 3 }, { 2, 7 }, { 5, 3 }) };
    EXPECT_TRUE(foldsIntoSome(strip, 3));
    QList<NetFace> sameSide = strip;
    // Its right angle where it should be, but on the same side as the first: both make one end.
    sameSide[4] = triangle({ 0, 3 }, { 0, 7 }, { -3, 3 });
    EXPECT_FALSE(foldsIntoSome(sameSide, 3));
}

TEST_F(NetsGridCompare, DirectionsAndStatementsNameTheSolid)
{
    Compare set;
    for (int solid = 0; solid < 4; ++solid) {
        set.fields.solid = solid;
        set.setDirections();
        EXPECT_STREQ(set.getDescription().data(), "Identifying Invalid Nets");
        EXPECT_EQ(set.directions().ToQString(), QStringLiteral("Determine if each net can be assembled into a %1.")
                                                   .arg(QLatin1String(kCompareSolidNames[solid])));
        for (bool can : { true, false }) {
            EXPECT_EQ(statementLines(Compare::assemblyStatement(can, solid)),
                (QStringList { can ? "The net can be assembled" : "The net cannot be assembled",
                    QStringLiteral("into a %1.").arg(QLatin1String(kCompareSolidNames[solid])) }));
        }
    }
}

TEST_F(NetsGridCompare, UsualSpaceAfterAndAnAnsweredSheet)
{
    zvSrand(780);
    Compare set;
    const QList<Fields> forms { { 3, 0 }, { 0, 1 }, { 1, 0 }, { 2, 1 } };
    expectUsualSpaceAndAnsweredSheet(set, forms, QStringLiteral("nets-grid-compare-answered.png"), 2);
}

// Every answer worked again from the figure: the faces read off the grid, counted, and folded.
TEST_F(NetsGridCompare, SweepFoldsEveryArrangement)
{
    Compare set;
    const QList<Fields> combos = sampleSettings(kNetsGridCompareTable, 16, 780);
    QHash<QList<qint32>, QString> signatures;
    sweepQuestions<Compare, Fields>(set, combos, 781, [&](const Fields& f, MExpQuestion& q) {
        return compareCheckQuestion(f, set, q, signatures);
    });
}

// A set of thirty cube questions (few enough arrangements that repeats come often) holds no
// two with one signature, and a question with a held net code and turns is refused as a repeat.
TEST_F(NetsGridCompare, ASetHoldsNoTwoQuestionsWithOneSignature)
{
    zvSrand(30);
    Compare set;
    set.fields = { 0, 1 };
    QSet<QList<qint32>> signatures;
    for (int i = 0; i < 30; ++i) {
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        ASSERT_TRUE(q);
        signatures.insert(QList<qint32>(q->signature().begin(), q->signature().end()));
        ASSERT_EQ(set.acceptQuestion(q.get()), 1) << i;
        q.release();
    }
    EXPECT_EQ(signatures.size(), 30);
    std::unique_ptr<MExpQuestion> again(set.makeQuestion());
    ASSERT_TRUE(again);
    again->setSignature(set.questionAt(0)->signature());
    EXPECT_EQ(set.acceptQuestion(again.get()), 0);
}

// Both answers come with every solid and complexity; a box's arrangements with a wrong face
// count have a face too few or a face too many, a triangular prism's a face too few.
TEST_F(NetsGridCompare, EachSolidAndComplexityGivesBothAnswersAndEveryKindOfMiss)
{
    zvSrand(7);
    Compare set;
    for (int solid = 0; solid < 4; ++solid) {
        for (int complexity = 0; complexity < 2; ++complexity) {
            set.fields = { solid, complexity };
            QSet<int> counts;
            QSet<bool> answers;
            for (int i = 0; i < 60; ++i) {
                std::unique_ptr<MExpQuestion> q(set.makeQuestion());
                ASSERT_TRUE(q);
                QList<NetFace> net;
                ASSERT_EQ(readCompareNet(*q, net), QString());
                counts.insert(int(net.size()));
                answers.insert(readStatement(q->choice(q->answerIndex()), solid).value_or(false));
            }
            const int n = solidFaceCount(solid);
            EXPECT_EQ(answers, (QSet<bool> { true, false })) << solid << " " << complexity;
            const QSet<int> wrongCounts = solid == 3 ? QSet<int> { n - 1, n } : QSet<int> { n - 1, n, n + 1 };
            EXPECT_EQ(counts, complexity == 0 ? wrongCounts : QSet<int> { n })
                << solid << " " << complexity;
        }
    }
}

} // namespace

} // namespace nets_grid_compare_test
