// Prisms, pyramids and the curved solids in perspective: which edges each view hides, how
// the view is chosen, the legibility tests, labels and measures that are refused.

#include "core/model/CString.h"
#include "core/drawing/MDrawContext.h"
#include "core/drawing/MIntRect.h"
#include "core/drawing/MPoint.h"
#include "core/util/RandomHelpers.h"
#include "figures/MLabel.h"
#include "figures/MLineSegment.h"
#include "figures/MQuadrilaterals.h"
#include "figures/MSimpleBezierFigure.h"
#include "figures/MSimpleEllipse.h"
#include "figures/MTriangle.h"
#include "figures/solids/MPrismEx.h"
#include "figures/solids/MPyramidEx.h"
#include "figures/solids/MRoundSolids.h"
#include "figures/solids/SolidLegibility.h"
#include "tests/figures/FigureLegibility.h"
#include "tests/support/TestSupport.h"

#include <QtCore/QStringList>
#include <QtGui/QImage>

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int kGrey = 0x646464;

bool drawnHidden(const MGeometryElement* e)
{
    return e && (e->style.packedColor() & 0xFFFFFF) == kGrey && (e->style.styleBits & 0xF) == 1;
}

std::set<int> hiddenEdges(const MPrism& p, int n)
{
    std::set<int> out;
    for (int i = 1; i <= n; ++i) {
        EXPECT_EQ(drawnHidden(p.edge(i)), p.isEdgeHidden(i)) << "edge " << i;
        if (p.isEdgeHidden(i))
            out.insert(i);
    }
    return out;
}

std::set<int> hiddenSides(const MPolygon& face)
{
    std::set<int> out;
    for (int i = 1; i <= face.count; ++i)
        if (drawnHidden(face.side(i)))
            out.insert(i);
    return out;
}

} // namespace

TEST(SolidsInPerspective, HiddenEdgesOfPrismsAndPyramidsFromAboveAndBelow)
{
    const MTriangle triangle(MPoint(0, 0), MPoint(500, 1000), MPoint(1000, 0), CString());
    const MPolygon hexagon(6, 600, CString());
    const MRectangle square(1000, 1000, CString());
    struct Row
    {
        const char* what;
        const MPolygon* base;
        double tilt;
        double turn;
        std::set<int> edges;
        std::set<int> sides;
    };
    // From above the far vertex of the triangle and the top of the hexagon recede behind the
    // solid; seen from the side (turn) the chain from the lowest to the highest vertex does.
    const Row rows[] = {
        { "triangular prism from above", &triangle, 40, 0, { 2 }, { 1, 2 } },
        { "triangular prism from below", &triangle, -40, 0, { 2 }, { 1, 2 } },
        { "hexagonal prism from above", &hexagon, 35, 0, { 3, 4 }, { 2, 3, 4 } },
        { "hexagonal prism from below", &hexagon, -35, 0, { 3, 4 }, { 2, 3, 4 } },
        // The nearer of two top vertices projects a little higher, so it is the highest.
        { "hexagonal prism from the side", &hexagon, 0, -30, { 2, 3 }, { 1, 2, 3 } },
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        const MPrism prism(*r.base, 1200, r.tilt, r.turn, CString("P"), 0);
        ASSERT_EQ(prism.elements.GetCount(), 2 + r.base->count);
        EXPECT_EQ(hiddenSides(*prism.baseFace()), r.sides);
        // The edges are judged on the drawing as built; the side view is then leaned.
        if (r.turn == 0)
            EXPECT_EQ(hiddenEdges(prism, r.base->count), r.edges);
        else
            for (int i = 1; i <= r.base->count; ++i)
                EXPECT_EQ(drawnHidden(prism.edge(i)), r.edges.count(i) == 1) << i;
        EXPECT_TRUE(hiddenSides(*prism.topFace()).empty());
    }

    // A square pyramid: the apex rises beyond the far side from above, beyond the near side
    // from below; no edge has both sides at its foot hidden. A low apex hides nothing.
    const MPyramid above(square, 1500, 40, CString("A"));
    EXPECT_EQ(hiddenSides(*above.baseFace()), std::set<int>({ 2 }));
    const MPyramid below(square, 1500, -40, CString("B"));
    EXPECT_EQ(hiddenSides(*below.baseFace()), std::set<int>({ 4 }));
    for (int i = 1; i <= 4; ++i) {
        EXPECT_FALSE(drawnHidden(above.edge(i)));
        EXPECT_FALSE(drawnHidden(below.edge(i)));
    }
    const MPyramid low(square, 200, 40, CString("C"));
    EXPECT_TRUE(low.isApexOverBase());
    EXPECT_TRUE(hiddenSides(*low.baseFace()).empty());
    EXPECT_FALSE(above.isApexOverBase());
}

TEST(SolidsInPerspective, ViewChoiceNamesAndLean)
{
    const MRectangle r(800, 1200, CString());
    // A given turn wins over a given tilt; the side view ends leaned by 8 degrees.
    const MPrism turned(r, 1000, 40, -30, CString("T"), 0);
    EXPECT_EQ(turned.tilt, 0);
    EXPECT_EQ(turned.turn, -30);
    EXPECT_EQ(turned.baseFace()->name, CString("T Base"));
    EXPECT_EQ(turned.topFace()->name, CString("T Top"));
    EXPECT_EQ(turned.edge(3)->name, CString("T Edge 3 Group"));

    zvSrand(7);
    for (int k = 0; k < 40; ++k) {
        const MPrism random(r, 1000, 1e-14, 0, CString("R"), 0);
        if (random.turn == 0)
            EXPECT_TRUE(random.tilt >= 20 && random.tilt <= 65) << random.tilt;
        else
            EXPECT_TRUE(random.turn >= -50 && random.turn <= -20 && random.tilt == 0) << random.turn;
    }

    // A rectangular prism keeps only the view; its base sides carry the names of the
    // (misspelt, kept so) initial base.
    const MRectangularPrism box(800, 1200, 600, 15, 40, 0, CString("Box"), 0);
    EXPECT_EQ(box.height, 0);
    EXPECT_EQ(box.base.count, 0);
    EXPECT_EQ(box.tilt, 40);
    EXPECT_EQ(box.heightEdge(), box.edge(1));
    EXPECT_EQ(box.baseFace()->side(1)->name, CString("Box Intial Base Side 1 Group"));
}

TEST(SolidsInPerspective, DegenerateMeasuresBuildNothing)
{
    const MPolygon two{ CString() };
    const double nan = std::nan("");
    const MRectangle r(800, 1200, CString());
    EXPECT_EQ(MPrism(two, 1000, 40, 0, CString(), 0).elements.GetCount(), 0);
    EXPECT_EQ(MPrism(r, 0, 40, 0, CString(), 0).elements.GetCount(), 0);
    EXPECT_EQ(MPrism(r, nan, 40, 0, CString(), 0).elements.GetCount(), 0);
    EXPECT_EQ(MPyramid(r, -5, 40, CString()).elements.GetCount(), 0);
    EXPECT_EQ(MCylinder(1000, 0, 60, CString()).elements.GetCount(), 0);
    EXPECT_EQ(MCone(nan, 500, 60, CString()).elements.GetCount(), 0);
    EXPECT_EQ(MSphere(-1, 60, CString()).elements.GetCount(), 0);
    EXPECT_EQ(MPolygonPrismEx(2, 1000, 1000, CString()).elements.GetCount(), 0);
    EXPECT_EQ(MTriangularPyramidEx(1000, 1000, 2500, 900, CString()).elements.GetCount(), 0);
    const MRectangularPyramidEx flat(1000, 800, 0, CString());
    EXPECT_EQ(flat.elements.GetCount(), 0);
    EXPECT_EQ(flat.baseLength, 0);
    EXPECT_EQ(flat.makeNet(MLabel(), MLabel(), MLabel(), MLabel(), 0, nullptr, 0), nullptr);
}

TEST(SolidsInPerspective, CurvedSolids)
{
    const MSphere sphere(10, 70, CString("Sphere"));
    const auto* outline = dynamic_cast<const MSimpleEllipse*>(sphere.elementAt(0));
    const auto* ring = dynamic_cast<const MSimpleEllipse*>(sphere.elementAt(1));
    ASSERT_TRUE(outline && ring);
    EXPECT_NEAR(outline->width(), 20, 1e-9);
    EXPECT_NEAR(outline->height(), 20, 1e-9);
    EXPECT_NEAR(ring->width(), 20, 1e-9);
    EXPECT_NEAR(ring->height(), 20 * std::cos(70 * M_PI / 180), 1e-9);
    EXPECT_TRUE(drawnHidden(ring));
    EXPECT_EQ(ring->name, CString("Sphere Ring"));

    zvSrand(3);
    MCone cone(1500, 600, 0, CString("Cone"));
    EXPECT_TRUE(cone.tilt >= 50 && cone.tilt <= 80);
    MLineSegment* radius = cone.addRadius(CString());
    ASSERT_NE(radius, nullptr);
    EXPECT_EQ(radius->name, CString("Cone Radius Group"));
    EXPECT_EQ(radius->style.packedColor() & 0xFFFFFF, 0x0000FF);
    // The sides touch the base ellipse symmetrically and meet at the apex above it.
    const auto* left = dynamic_cast<const MLineSegment*>(cone.elementAt(1));
    const auto* right = dynamic_cast<const MLineSegment*>(cone.elementAt(2));
    EXPECT_EQ(left->endPoint(), right->startPoint());
    EXPECT_NEAR(left->startPoint().x, -right->endPoint().x, 1e-9);
    EXPECT_FALSE(cone.isApexOverBase());
    // Seen nearly from straight above, the apex falls inside the base.
    EXPECT_TRUE(MCone(50, 1000, 85, CString("Flat")).isApexOverBase());

    const MCylinder cylinder(1500, 600, 60, CString("Cylinder"));
    const auto* side = dynamic_cast<const MLineSegment*>(cylinder.elementAt(2));
    EXPECT_NEAR(side->length(), 1500, 1e-9);
    EXPECT_NEAR(side->startPoint().x, side->endPoint().x, 1e-9);
    EXPECT_FALSE(cylinder.areEllipsesTooClose());
    EXPECT_TRUE(MCylinder(600, 600, 60, CString()).areEllipsesTooClose());
}

TEST(SolidsInPerspective, LabelsAndDescriptions)
{
    // A label that does not fit in a flat base goes out on a leader, which grows with the base.
    MCone small(1500, 300, 70, CString("Cone"));
    const MLabel wide("a very wide radius label", MPoint(), 68, CString());
    MLabel* placed = small.labelRadius(wide);
    ASSERT_NE(placed, nullptr);
    EXPECT_GT(small.elements.GetCount(), 4) << "the leader is a figure of its own";

    MRectangularPrismEx a(1200, 800, 600, CString());
    MRectangularPrismEx b(800, 1200, 900, CString());
    const MLabel h("h", MPoint(), 68, CString());
    // Same base area, same edge.
    MLabel* onA = a.labelLateralEdge(h);
    MLabel* onB = b.labelLateralEdge(h);
    ASSERT_TRUE(onA && onB);
    EXPECT_EQ(onA->name.Find("Edge 2", 0) >= 0, onB->name.Find("Edge 2", 0) >= 0);

    EXPECT_EQ(MPrism(CString()).altText(), CString("a prism"));
    EXPECT_EQ(MRectangularPyramid(CString()).altText(), CString("a pyramid"));
    EXPECT_EQ(MSphere(CString()).altText(), CString("a sphere"));
    MPyramid pyramid(MRectangle(800, 1000, CString()), 1200, 40, CString("P"));
    // A built solid is said by its faces, which a question may ask the name of.
    EXPECT_TRUE(pyramid.description(1).StartsWith("a solid with a rectangular base and 4 triangular faces")) << pyramid.description(1).data();
}

TEST(SolidsInPerspective, RedrawingForLegibilityIsCapped)
{
    // An upright rectangle seen from above keeps its sides 1 and 3 along the lateral edges:
    // it never reads well, so the redraws stop at the cap with nothing.
    const MRectangle upright(800, 1200, CString());
    int calls = 0;
    auto never = solidlegibility::drawLegible(
        [&] {
            ++calls;
            return new MPrism(upright, 1000, 40, 0, CString(), 0);
        },
        7);
    EXPECT_EQ(never, nullptr);
    EXPECT_EQ(calls, 7);

    // Refused measures end the redraws at once.
    calls = 0;
    auto refused = solidlegibility::drawLegible([&] {
        ++calls;
        return new MRectangularPyramidEx(1000, 800, -1, CString());
    });
    EXPECT_EQ(refused, nullptr);
    EXPECT_EQ(calls, 1);

    zvSrand(5);
    auto pyramid = solidlegibility::drawLegible([] { return new MRectangularPyramidEx(1200, 900, 1500, CString()); });
    ASSERT_NE(pyramid, nullptr);
    EXPECT_FALSE(pyramid->hasNarrowAngle(12) || pyramid->isApexOverBase());
    auto cone = solidlegibility::drawLegible([] { return new MCone(1500, 700, 0, CString()); });
    ASSERT_NE(cone, nullptr);
    EXPECT_FALSE(cone->isApexOverBase());
}

TEST(SolidsInPerspective, FlippedPrismsJudgeTheirHiddenPartsAsDrawn)
{
    // Half of these come out mirrored: the tests asked later must still agree with the dashes
    // drawn at construction, so labels meant for the outside land outside.
    for (unsigned seed = 1; seed <= 24; ++seed) {
        SCOPED_TRACE(seed);
        zvSrand(seed);
        MPolygonPrismEx hexagonal(6, 700, 1600, CString("H"));
        MRectangularPrismEx box(1500, 1000, 1200, CString("R"));
        for (const MPrism* prism : { static_cast<const MPrism*>(&hexagonal), static_cast<const MPrism*>(&box) }) {
            const int n = prism->base.count;
            for (int i = 1; i <= n; ++i) {
                EXPECT_EQ(prism->isEdgeHidden(i), drawnHidden(prism->edge(i))) << "edge " << i;
                EXPECT_EQ(prism->isBaseSideHidden(i), drawnHidden(prism->baseFace()->side(i))) << "side " << i;
            }
        }
    }
}

// The height of a box: beside the middle of lateral edge 2 (on its left) or 4 (on its right),
// 50 twips out, away from the box; the edge follows the base, whatever turn, tilt and flip
// the box was drawn with.
TEST(SolidsInPerspective, BaseEdgeLabelStandsOutsideTheMiddleOfEdge2Or4)
{
    const MLabel height("12 m", MPoint(), 68, CString());
    std::set<int> edgesUsed;
    for (unsigned seed = 1; seed <= 16; ++seed) {
        SCOPED_TRACE(seed);
        zvSrand(seed);
        const double length = 800 + 100 * (seed % 5);
        MRectangularPrismEx box(length, 1000, 1200, CString("R"));
        MRectangularPrismEx turned(1000, length, 900, CString("S"));
        MLabel* placed = box.labelBaseEdge(height);
        MLabel* again = turned.labelBaseEdge(height);
        ASSERT_TRUE(placed && again);
        const int k = placed->name.Find("Edge 2") >= 0 ? 2 : 4;
        ASSERT_GE(placed->name.Find(k == 2 ? "Edge 2" : "Edge 4"), 0) << placed->name.data();
        EXPECT_GE(again->name.Find(k == 2 ? "Edge 2" : "Edge 4"), 0) << "same base area, same edge";
        edgesUsed.insert(k);

        const MLineSegment* edge = box.edge(k);
        ASSERT_NE(edge, nullptr);
        ASSERT_NE(edge->elements.GetTailPosition(), nullptr);
        const auto* last = static_cast<MGeometryElement*>(edge->elements.GetTailPosition()->data);
        EXPECT_EQ(last, static_cast<MGeometryElement*>(placed)) << "the label belongs to its edge";
        const MPoint middle = edge->pointAt(0.5);
        EXPECT_NEAR(std::hypot(placed->position.x - middle.x, placed->position.y - middle.y), 50, 1e-6);
        double cx = 0;
        double cy = 0;
        for (int i = 1; i <= 4; ++i) {
            cx += box.edge(i)->startPoint().x + box.edge(i)->endPoint().x;
            cy += box.edge(i)->startPoint().y + box.edge(i)->endPoint().y;
        }
        cx /= 8;
        cy /= 8;
        EXPECT_GT(std::hypot(placed->position.x - cx, placed->position.y - cy),
            std::hypot(middle.x - cx, middle.y - cy))
            << "outside the box";
    }
    EXPECT_EQ(edgesUsed, (std::set<int> { 2, 4 })) << "the base decides, not a fixed edge";
}

// A measure that goes out on a curved leader (a triangle's height in a prism, a slant height
// in a pyramid) is placed after the sides' measures: its leader and its text keep clear of
// them, read at the size drawn, whatever turn and tilt the solid was drawn with.
TEST(SolidsInPerspective, CurvedLeadersRunClearOfTheOtherMeasures)
{
    const auto measure = [](const char* text) { return MLabel(text, MPoint(), 68, CString()); };
    struct Case
    {
        const char* what;
        std::function<MShape*()> make;
    };
    const Case cases[] = {
        { "5-8-5 prism",
            [&] {
                auto* p = new MTriangularPrismEx(1125, 1800, 1125, 1575, CString());
                p->labelSide(1, measure("5 cm"));
                p->labelSide(2, measure("8 cm"));
                p->labelSide(3, measure("5 cm"));
                p->labelHeightEdge(measure("7 cm"));
                p->labelTriangleHeight(measure("3 cm"));
                return p;
            } },
        { "13-10-13 prism",
            [&] {
                auto* p = new MTriangularPrismEx(1800, 1385, 1800, 1246, CString());
                p->labelSide(1, measure("13 yd"));
                p->labelSide(2, measure("10 yd"));
                p->labelSide(3, measure("13 yd"));
                p->labelHeightEdge(measure("9 yd"));
                p->labelTriangleHeight(measure("12 yd"));
                return p;
            } },
        { "square pyramid",
            [&] {
                auto* p = new MRectangularPyramidEx(1800, 1800, 1350, CString());
                p->labelBaseSide1(measure("8 ft"), 0);
                p->labelBaseSide4(measure("8 ft"), 0);
                p->labelSlantHeight(measure("6 ft"));
                return p;
            } },
        { "triangular pyramid",
            [&] {
                auto* p = new MTriangularPyramidEx(1800, 1800, 1800, 1560, CString());
                p->labelBaseSide(1, measure("10 m"), 0);
                p->labelBaseSide(2, measure("10 m"), 1);
                p->labelBaseSide(3, measure("10 m"), 0);
                p->labelSlantHeight(3, measure("8.7 m"), 0);
                return p;
            } },
    };
    constexpr unsigned kSeeds = 40;
    for (const Case& c : cases) {
        int judged = 0;
        for (unsigned seed = 1; seed <= kSeeds; ++seed) {
            zvSrand(seed);
            std::unique_ptr<MShape> solid(c.make());
            // A solid whose side measures meet its edges is drawn again by its makers.
            if (solid->labelsCollide(0, 0))
                continue;
            ++judged;
            const QStringList faults = zvtest::figurelegibility::faults(*solid);
            EXPECT_TRUE(faults.isEmpty()) << c.what << ", seed " << seed << ": "
                                          << faults.join(QLatin1Char('\n')).toStdString();
        }
        EXPECT_GE(judged, int(kSeeds) / 4) << c.what;
    }

    // The prism of the first case, drawn with the seeds whose first curve ran over a side's
    // measure, beside others.
    constexpr unsigned kShown[] = { 8, 9, 28, 30 };
    constexpr int kCell = 3300;
    constexpr double kScale = 2.0;
    QImage image(int(std::size(kShown) * kCell * kScale / 15), int(kCell * kScale / 15), QImage::Format_RGB32);
    image.fill(Qt::white);
    MDrawContext context(&image);
    context.setTwipsMapping(0, kScale);
    for (size_t i = 0; i < std::size(kShown); ++i) {
        zvSrand(kShown[i]);
        std::unique_ptr<MShape> solid(cases[0].make());
        const MIntPoint corner(300 + int(i) * kCell, -300);
        MIntSize drawn;
        solid->drawAtTopLeft(&drawn, &context, &corner, 0);
    }
    context.end();
    EXPECT_TRUE(zvtest::saveSheet(image, QStringLiteral("solid-curved-leaders-clear.png")));
}

// Seen from above, the rim of a cylinder's lower base and of a cone's base is behind the body
// between the points where the outline touches it: the base is dashed and its near part,
// from the right touching point round the front to the left one, is drawn solid over it.
TEST(SolidsInPerspective, RoundSolidsDashTheFarRimOfTheirBase)
{
    struct Case
    {
        const char* what;
        std::function<MShape*(double tilt)> make;
        int rightSide; // the element whose foot is the right touching point
    };
    const Case cases[] = {
        { "cylinder", [](double tilt) -> MShape* { return new MCylinder(1500, 600, tilt, CString("C")); }, 3 },
        { "cone", [](double tilt) -> MShape* { return new MCone(1500, 600, tilt, CString("K")); }, 2 },
    };
    constexpr double kTilts[] = { 50, 65, 80 };
    constexpr int kCell = 2400;
    constexpr double kScale = 2.0;
    QImage image(int(std::size(kTilts) * kCell * kScale / 15), int(2 * kCell * kScale / 15), QImage::Format_RGB32);
    image.fill(Qt::white);
    MDrawContext context(&image);
    context.setTwipsMapping(0, kScale);
    for (size_t c = 0; c < std::size(cases); ++c) {
        for (size_t t = 0; t < std::size(kTilts); ++t) {
            SCOPED_TRACE(std::string(cases[c].what) + " at " + std::to_string(int(kTilts[t])));
            std::unique_ptr<MShape> solid(cases[c].make(kTilts[t]));
            const auto* base = dynamic_cast<const MSimpleEllipse*>(solid->elementAt(0));
            const auto* side = dynamic_cast<const MLineSegment*>(solid->elementAt(cases[c].rightSide));
            const auto* rim = dynamic_cast<const MSimpleBezierFigure*>(solid->elementAt(solid->elements.GetCount() - 1));
            ASSERT_TRUE(base && side && rim);
            EXPECT_TRUE(drawnHidden(base));
            EXPECT_FALSE(drawnHidden(rim));
            const MPoint touch = side->endPoint();
            const std::vector<MPoint> points = rim->copyPoints();
            ASSERT_GE(points.size(), 4u);
            EXPECT_LT(points.front().distanceTo(touch), 2.0);
            EXPECT_LT(points.back().distanceTo(MPoint(-touch.x, touch.y)), 2.0);
            // Round the front: through the base's lowest point, and nowhere above the touches.
            const MPoint lowest = base->points[9];
            bool passesLowest = false;
            for (const MPoint& p : points)
                passesLowest = passesLowest || p.distanceTo(lowest) < 2.0;
            EXPECT_TRUE(passesLowest);
            const MIntPoint corner(300 + int(t) * kCell, -300 - int(c) * kCell);
            MIntSize drawn;
            solid->drawAtTopLeft(&drawn, &context, &corner, 0);
        }
    }
    context.end();
    EXPECT_TRUE(zvtest::saveSheet(image, QStringLiteral("solid-round-hidden-rims.png")));
}
