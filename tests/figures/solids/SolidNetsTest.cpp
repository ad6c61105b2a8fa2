// Nets of the prisms and pyramids, checked by their geometry: the faces are traced from the
// drawn segments as the faces of a plane graph, so a face that does not meet its neighbour
// edge to edge, or that overlaps another, shows up as a wrong face count or a wrong area.

#include "core/model/CObList.h"
#include "core/model/CString.h"
#include "core/drawing/MDrawContext.h"
#include "core/drawing/MIntRect.h"
#include "core/drawing/MPoint.h"
#include "core/util/RandomHelpers.h"
#include "figures/MLabel.h"
#include "figures/MLabelClearance.h"
#include "figures/solids/SolidMarks.h"
#include "figures/MSimpleLineSegment.h"
#include "figures/solids/MPrismEx.h"
#include "figures/solids/MPyramidEx.h"
#include "graphs/MMathList.h"
#include "tests/support/TestSupport.h"

#include <QtGui/QImage>
#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace solid_nets_test {

namespace {

using Key = std::pair<long long, long long>;

Key keyOf(const MPoint& p)
{
    return { std::llround(p.x * 100), std::llround(p.y * 100) };
}

struct TracedNet
{
    int faces = 0;
    double area = 0;
    int components = 0;
    // Edges used by two faces: each joins two faces along its whole length.
    int sharedEdges = 0;
    bool someEdgeInThreeFaces = false;
};

// Faces of the plane graph of the net's segments: walk every directed edge, turning at each
// vertex to the next edge clockwise; every closed walk but the outer one is a face.
TracedNet traceNet(const MShape& net)
{
    CObList list;
    net.collectSimpleLineSegments(list);
    std::map<Key, MPoint> points;
    std::set<std::pair<Key, Key>> edges;
    for (ListPosition pos = list.GetHeadPosition(); pos; pos = pos->next) {
        const auto* s = static_cast<const MSimpleLineSegment*>(pos->data);
        const Key a = keyOf(s->startPoint), b = keyOf(s->endPoint);
        if (a == b)
            continue;
        points[a] = s->startPoint;
        points[b] = s->endPoint;
        edges.insert({ std::min(a, b), std::max(a, b) });
    }
    std::map<Key, std::vector<Key>> around;
    for (const auto& [a, b] : edges) {
        around[a].push_back(b);
        around[b].push_back(a);
    }
    for (auto& [v, list2] : around) {
        const MPoint c = points[v];
        std::sort(list2.begin(), list2.end(), [&](const Key& p, const Key& q) {
            return std::atan2(points[p].y - c.y, points[p].x - c.x) < std::atan2(points[q].y - c.y, points[q].x - c.x);
        });
    }
    TracedNet out;
    std::set<std::pair<Key, Key>> walked;
    std::map<std::pair<Key, Key>, int> faceUse;
    std::vector<double> areas;
    std::vector<std::vector<std::pair<Key, Key>>> cycles;
    for (const auto& [a, b] : edges) {
        for (auto start : { std::make_pair(a, b), std::make_pair(b, a) }) {
            if (walked.count(start))
                continue;
            double twiceArea = 0;
            std::vector<std::pair<Key, Key>> cycle;
            auto e = start;
            for (int guard = 0; guard < 10000 && !walked.count(e); ++guard) {
                walked.insert(e);
                cycle.push_back(e);
                const MPoint p = points[e.first], q = points[e.second];
                twiceArea += p.x * q.y - q.x * p.y;
                const auto& ring = around[e.second];
                const auto back = std::find(ring.begin(), ring.end(), e.first);
                const size_t i = size_t(back - ring.begin());
                e = { e.second, ring[(i + ring.size() - 1) % ring.size()] };
            }
            areas.push_back(twiceArea / 2);
            cycles.push_back(cycle);
        }
    }
    // Walking clockwise turns, faces come out counter-clockwise (positive); the outer walk of
    // each connected piece is the one negative cycle.
    for (size_t k = 0; k < areas.size(); ++k) {
        if (areas[k] > 0) {
            ++out.faces;
            out.area += areas[k];
            for (const auto& [p, q] : cycles[k])
                ++faceUse[{ std::min(p, q), std::max(p, q) }];
        } else {
            ++out.components;
        }
    }
    for (const auto& [edge, uses] : faceUse) {
        if (uses == 2)
            ++out.sharedEdges;
        if (uses > 2)
            out.someEdgeInThreeFaces = true;
    }
    return out;
}

double heron(double a, double b, double c)
{
    const double s = (a + b + c) / 2;
    return std::sqrt(s * (s - a) * (s - b) * (s - c));
}

double regularArea(int n, double s)
{
    return n * s * s / (4 * std::tan(M_PI / n));
}

// The surface of a pyramid over the triangle a, b, c (sides 1, 2, 3) with the apex over
// the centroid, from coordinates of its own.
double triangularPyramidSurface(double a, double b, double c, double h)
{
    const double cosine = (a * a + c * c - b * b) / (2 * a * c);
    const MPoint v1(0, 0), v2(a, 0), v3(c * cosine, c * std::sqrt(1 - cosine * cosine));
    const MPoint g((v1.x + v2.x + v3.x) / 3, (v1.y + v2.y + v3.y) / 3);
    auto edge = [&](const MPoint& v) { return std::sqrt(std::pow(g.distanceTo(v), 2) + h * h); };
    return heron(a, b, c) + heron(a, edge(v1), edge(v2)) + heron(b, edge(v2), edge(v3)) + heron(c, edge(v3), edge(v1));
}

struct NetCase
{
    const char* what;
    int layout;
    int faces;
    double surface;
    std::function<MShape*(MShape**)> make;
};

// A plain-text label that describes itself by its text.
MLabel tag(const char* text)
{
    MLabel label(text, MPoint(), 68, CString());
    label.descriptionText = text;
    return label;
}

std::vector<NetCase> netCases()
{
    std::vector<NetCase> cases;
    for (int layout = 0; layout <= 2; ++layout) {
        for (auto [n, s, h] : { std::tuple { 5, 1000.0, 1500.0 }, { 6, 700.0, 2000.0 }, { 3, 1200.0, 900.0 } })
            cases.push_back({ "polygon prism", layout, n + 2, 2 * regularArea(n, s) + n * s * h,
                [n = n, s = s, h = h, layout](MShape** bare) {
                    MPolygonPrismEx p(n, s, h, CString());
                    return p.makeNet(tag("s"), tag("h"), tag("a"), layout, bare);
                } });
        for (auto [a, b, c, l] : { std::tuple { 3000.0, 4000.0, 5000.0, 2000.0 }, { 1500.0, 1300.0, 1100.0, 2500.0 },
                 { 900.0, 2000.0, 1500.0, 1000.0 } })
            cases.push_back({ "triangular prism", layout, 5, 2 * heron(a, b, c) + (a + b + c) * l,
                [a = a, b = b, c = c, l = l, layout](MShape** bare) {
                    MTriangularPrismEx p(a, b, c, l, CString());
                    return p.makeNet(tag("a"), tag("b"), tag("c"), tag("l"), tag("h"), layout, bare);
                } });
    }
    for (int layout = 0; layout <= 1; ++layout) {
        for (auto [l, w, h] : { std::tuple { 1200.0, 800.0, 600.0 }, { 700.0, 700.0, 1500.0 } })
            cases.push_back({ "rectangular prism", layout, 6, 2 * (l * w + l * h + w * h),
                [l = l, w = w, h = h, layout](MShape** bare) {
                    MRectangularPrismEx p(l, w, h, CString());
                    return p.makeNet(tag("l"), tag("w"), tag("h"), layout, bare);
                } });
        for (auto [n, s, h] : { std::tuple { 4, 1000.0, 1500.0 }, { 5, 800.0, 1200.0 }, { 6, 600.0, 1600.0 },
                 { 3, 1000.0, 1000.0 } }) {
            const double apothem = s / (2 * std::tan(M_PI / n));
            const double slant = std::hypot(apothem, h);
            cases.push_back({ "polygon pyramid", layout, n + 1, regularArea(n, s) + n * s * slant / 2,
                [n = n, s = s, h = h, layout](MShape** bare) {
                    MPolygonPyramidEx p(n, s, h, CString());
                    return p.makeNet(tag("s"), tag("a"), tag("l"), layout, bare);
                } });
        }
        for (auto [l, w, h] : { std::tuple { 1200.0, 800.0, 1000.0 }, { 900.0, 1400.0, 700.0 } })
            cases.push_back({ "rectangular pyramid", layout, 5,
                l * w + l * std::hypot(w / 2, h) + w * std::hypot(l / 2, h), [l = l, w = w, h = h, layout](MShape** bare) {
                    MRectangularPyramidEx p(l, w, h, CString());
                    return p.makeNet(tag("l"), tag("w"), tag("s"), tag("t"), layout, bare, layout);
                } });
        for (auto [a, b, c, h] : { std::tuple { 1300.0, 1400.0, 1500.0, 1200.0 }, { 1000.0, 1000.0, 1000.0, 800.0 },
                 { 900.0, 1600.0, 1200.0, 1500.0 } })
            cases.push_back({ "triangular pyramid", layout, 4, triangularPyramidSurface(a, b, c, h),
                [a = a, b = b, c = c, h = h, layout](MShape** bare) {
                    MTriangularPyramidEx p(a, b, c, h, CString());
                    return p.makeNet(
                        tag("a"), tag("b"), tag("c"), tag("p"), tag("q"), tag("r"), tag("k"), layout, bare);
                } });
    }
    return cases;
}

} // namespace

TEST(SolidNets, FacesMeetEdgeToEdgeAndCoverTheSurface)
{
    zvSrand(11);
    for (const NetCase& c : netCases()) {
        for (int draw = 0; draw < 4; ++draw) {
            SCOPED_TRACE(std::string(c.what) + " layout " + std::to_string(c.layout));
            MShape* bareOut = nullptr;
            std::unique_ptr<MShape> net(c.make(&bareOut));
            std::unique_ptr<MShape> bare(bareOut);
            ASSERT_TRUE(net && bare);
            const TracedNet traced = traceNet(*bare);
            EXPECT_EQ(traced.components, 1);
            EXPECT_EQ(traced.faces, c.faces);
            EXPECT_NEAR(traced.area, c.surface, c.surface * 1e-6);
            EXPECT_GE(traced.sharedEdges, c.faces - 1);
            EXPECT_FALSE(traced.someEdgeInThreeFaces);
            // Labels, heights and marks ride on the net only.
            EXPECT_TRUE(bare->labelList().isEmpty());
            EXPECT_FALSE(net->labelList().isEmpty());
        }
    }
}

TEST(SolidNets, LayoutsBeyondTheKnownOnesGiveNothing)
{
    MShape* bare = reinterpret_cast<MShape*>(0x1);
    MPolygonPrismEx a(5, 1000, 1000, CString());
    EXPECT_EQ(a.makeNet(tag("x"), tag("y"), tag("z"), 3, &bare), nullptr);
    MRectangularPrismEx b(1000, 800, 600, CString());
    EXPECT_EQ(b.makeNet(tag("x"), tag("y"), tag("z"), 2, &bare), nullptr);
    MPolygonPyramidEx c(5, 1000, 1000, CString());
    EXPECT_EQ(c.makeNet(tag("x"), tag("y"), tag("z"), 2, &bare), nullptr);
    EXPECT_EQ(bare, reinterpret_cast<MShape*>(0x1)) << "the bare net pointer is left alone";
}

TEST(SolidNets, Descriptions)
{
    const MLabel none;
    MPolygonPrismEx prism(5, 1000, 1500, CString());
    std::unique_ptr<MShape> plain(prism.makeNet(none, none, none, 2, nullptr));
    EXPECT_EQ(plain->descriptionText,
        CString("A flattened net: 5 rectangles side by side, with a 5-sided polygon attached above and below."));
    EXPECT_TRUE(plain->labelList().isEmpty());

    std::unique_ptr<MShape> labelled(prism.makeNet(tag("4 cm"), none, tag("3 cm"), 2, nullptr));
    EXPECT_EQ(labelled->descriptionText,
        CString("A flattened net: 5 rectangles side by side, with a 5-sided polygon attached above and below.  "
                "Labeled measurements: 4 cm, 3 cm."));
    // A cube's net is six squares, its one edge said once however many edges carry it.
    MRectangularPrismEx cube(800, 800, 800, CString());
    std::unique_ptr<MShape> cubeNet(cube.makeNet(tag("6 in"), tag("6 in"), tag("6 in"), 0, nullptr));
    ASSERT_NE(cubeNet, nullptr);
    EXPECT_EQ(cubeNet->descriptionText, CString("A flattened net of six squares.  Labeled measurements: 6 in."));

    MTriangularPrismEx tri(3000, 4000, 5000, 2000, CString());
    MRectangularPrismEx box(1200, 800, 600, CString());
    MPolygonPyramidEx pyr(6, 800, 1200, CString());
    MRectangularPyramidEx rp(1200, 800, 1000, CString());
    MTriangularPyramidEx tp(1300, 1400, 1500, 1200, CString());
    const std::pair<std::unique_ptr<MShape>, const char*> sentences[] = {
        { std::unique_ptr<MShape>(tri.makeNet(none, none, none, none, none, 0, nullptr)),
            "A flattened net: three rectangles side by side, with a triangle attached above and a triangle attached "
            "below." },
        { std::unique_ptr<MShape>(box.makeNet(none, none, none, 0, nullptr)), "A flattened net of six rectangles." },
        { std::unique_ptr<MShape>(pyr.makeNet(none, none, none, 1, nullptr)),
            "A flattened net: a 6-sided polygon with a triangle attached to each side." },
        { std::unique_ptr<MShape>(rp.makeNet(none, none, none, none, 0, nullptr, 0)),
            "A flattened net: a rectangle with a triangle attached to each of its four sides." },
        { std::unique_ptr<MShape>(tp.makeNet(none, none, none, none, none, none, none, 0, nullptr)),
            "A flattened net: a triangle with a triangle attached to each of its three sides." },
    };
    for (const auto& [net, sentence] : sentences) {
        ASSERT_NE(net, nullptr);
        EXPECT_EQ(net->descriptionText, CString(sentence));
        EXPECT_EQ(net->description(1), CString(sentence));
    }
}

TEST(SolidNets, MeasuresScaleOnlyWhereTheyShould)
{
    MTriangularPyramidEx tp(1300, 1400, 1500, 1200, CString());
    tp.scale(2);
    EXPECT_EQ(tp.sideA, 2600);
    EXPECT_EQ(tp.pyramidHeight, 2400);
    MRectangularPyramidEx rp(1200, 800, 1000, CString());
    const double drawnHeight = rp.height;
    rp.scale(2);
    EXPECT_EQ(rp.baseLength, 1200);
    EXPECT_EQ(rp.height, 2 * drawnHeight);
}

TEST(SolidNets, RightAngledBaseDrawsNoSecondHeight)
{
    // Right-angled at vertex 2 (sides a = 3000 and b = 4000 meet there): the height from
    // vertex 3 is side 2 itself, so it is not drawn, yet its text is still described.
    MTriangularPyramidEx tp(3000, 4000, 5000, 1500, CString());
    const MLabel none;
    std::unique_ptr<MShape> net(tp.makeNet(none, none, none, none, none, none, tag("k"), 0, nullptr));
    EXPECT_TRUE(net->labelList().isEmpty());
    EXPECT_TRUE(net->descriptionText.EndsWith("Labeled measurements: k."));
}

// Faces narrower than their measures, as a net shrunk beside its solid has them: each measure
// keeps clear of every line, arrowhead and dot and of the other measures, the ones that do not
// fit standing outside on a leader that crosses no other leader, and every measure is still
// there. Among them a square pyramid of base 2 and slant height 6 and a 13-13-10 prism, at the
// size a worksheet draws them beside their solids.
TEST(SolidNets, MeasuresWiderThanTheirFacesStandOutsideOnLeaders)
{
    zvSrand(120);
    const MLabel none;
    struct Case
    {
        const char* what;
        int measures;
        std::function<MShape*()> make;
        // Whether every measure finds a roomy place: a side inside the net whose faces are all
        // narrower than its measure has none, since no leader crosses the net to get out; it
        // stands beside its side (where the net's faults may name it, and a question draws
        // another net).
        bool placeable = true;
    };
    const Case cases[] = {
        { "rectangular prism", 7,
            [&] {
                const MRectangularPrismEx p(320, 260, 640, CString());
                return p.makeNet(tag("12 km"), tag("9.5 km"), tag("17 km"), 0, nullptr);
            },
            false },
        { "triangular prism", 8,
            [&] {
                const MTriangularPrismEx p(330, 440, 550, 700, CString());
                return p.makeNet(tag("15 yd"), tag("20 yd"), tag("25 yd"), tag("13.5 yd"), none, 2, nullptr);
            },
            false },
        { "isosceles prism", 9,
            [&] {
                const MTriangularPrismEx p(500, 600, 500, 900, CString());
                return p.makeNet(tag("5 mi"), tag("6 mi"), tag("5 mi"), tag("9 mi"), tag("4 mi"), 2, nullptr);
            } },
        { "square pyramid", 3,
            [&] {
                const MRectangularPyramidEx p(380, 380, 1400, CString());
                return p.makeNet(tag("19 cm"), tag("19 cm"), none, tag("71 cm"), 0, nullptr, 1);
            },
            false },
        { "thin square pyramid", 3,
            [&] {
                const MRectangularPyramidEx p(288, 288, 852, CString());
                return p.makeNet(tag("2 ft"), tag("2 ft"), none, tag("6 ft"), 0, nullptr, 1);
            },
            false },
        { "13-13-10 prism", 9,
            [&] {
                const MTriangularPrismEx p(936, 720, 936, 648, CString());
                return p.makeNet(tag("13 km"), tag("10 km"), tag("13 km"), tag("9 km"), tag("12 km"), 2, nullptr);
            } },
        { "triangular pyramid", 4,
            [&] {
                const MTriangularPyramidEx p(420, 420, 420, 340, CString());
                return p.makeNet(tag("7 ft"), tag("7 ft"), tag("7 ft"), none, none, tag("6.1 ft"), none, 0, nullptr);
            },
            false },
    };
    // The nets in rows of four in a picture beside the test program, at twice the screen's scale.
    constexpr int kCell = 3400;
    constexpr int kPerRow = 4;
    constexpr double kScale = 2.0;
    const int rows = int((std::size(cases) + kPerRow - 1) / kPerRow);
    QImage image(int(kPerRow * kCell * kScale / 15), int(rows * kCell * kScale / 15), QImage::Format_RGB32);
    image.fill(Qt::white);
    MDrawContext context(&image);
    context.setTwipsMapping(0, kScale);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        std::unique_ptr<MShape> net(c.make());
        ASSERT_NE(net, nullptr);
        EXPECT_EQ(net->labelList().size(), c.measures);
        const MLabelClearance clearance(*net);
        // No leader crosses the net, whether a clear place was found or not.
        EXPECT_EQ(clearance.leaderLineFaults().join(QLatin1Char('\n')).toStdString(), "");
        if (c.placeable)
            EXPECT_EQ(solidmarks::netMeasureFaults(*net).join(QLatin1Char('\n')).toStdString(), "");
        // A measure that stays inside its face has room about it, not only the least clearance:
        // one that just clears the lines reads as filling the face.
        for (const MLabel* label : c.placeable ? net->labelList() : QList<MLabel*>()) {
            MIntRect box;
            ASSERT_TRUE(MLabelClearance::labelBox(*label, box));
            const int room = std::abs(box.top - box.bottom) / 5;
            if (!clearance.insideFace(MPoint((box.left + box.right) / 2.0, (box.top + box.bottom) / 2.0)))
                continue;
            const MIntRect roomy(std::min(box.left, box.right) - room, std::max(box.top, box.bottom) + room,
                std::max(box.left, box.right) + room, std::min(box.top, box.bottom) - room);
            EXPECT_FALSE(clearance.boxMeetsInk(roomy))
                << "'" << label->content().toDescriptionText().ToQString().toStdString() << "' fills its face";
        }
        const MIntPoint corner(200 + int(i % kPerRow) * kCell, -200 - int(i / kPerRow) * kCell);
        MIntSize drawn;
        net->drawAtTopLeft(&drawn, &context, &corner, 0);
    }
    context.end();
    EXPECT_TRUE(zvtest::saveSheet(image, QStringLiteral("solid-nets-narrow-faces.png")));
}

} // namespace solid_nets_test
